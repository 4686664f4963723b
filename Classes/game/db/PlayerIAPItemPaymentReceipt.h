#pragma once
// The purchase receipts kept until the backend has settled them.

#include <string>

#include "engine/core/Numbers.h"
#include "game/db/DBRecord.h"
#include "game/db/DBTable.h"

enum class IAPItemPaymentReceiptStatus {
  New = 0,              // not settled yet
  Duplicate = 1,        // same receipt and signature as an earlier row
  AlreadyRedeemed = 2,  // settled by the backend
  VerifyFail = 3,       // rejected by the backend's verification
  Deprecated = 4,       // the backend no longer sells the product: never granted, not sent again
};

class cDBRecordPlayerIAPItemPaymentReceipt : public cDBRecord {
 public:
  // A new receipt with status New (autoreleased).
  static cDBRecordPlayerIAPItemPaymentReceipt* create(const std::string& playerRecordId, const std::string& productId,
                                                      const std::string& receipt, const std::string& signature);
  virtual bool init(const std::string& playerRecordId, const std::string& productId, const std::string& receipt,
                    const std::string& signature);

  std::string getPlayerRecordId() const { return getText("playerRecordId"); }
  std::string getProductId() const { return getText("productId"); }
  std::string getReceipt() const { return getText("receipt"); }
  std::string getSignature() const { return getText("signature"); }
  IAPItemPaymentReceiptStatus getStatus() const {
    return static_cast<IAPItemPaymentReceiptStatus>(engine::saturatingInt(getNumber("status")));
  }
  void setStatus(IAPItemPaymentReceiptStatus status) { setNumber("status", static_cast<int>(status)); }

 private:
  using cDBRecord::init;
};

class cDBTablePlayerIAPItemPaymentReceipt : public cDBTablePlayerData {
 public:
  static constexpr const char* kTableName = "Z_PlayerIAPItemPaymentReceipt";
  static constexpr const char* kFileName = "imageData15.zip";
  static constexpr const char* kSingletonName = "DBTablePlayerIAPItemPaymentReceipt";

  // The one shared table, made on first use.
  static cDBTablePlayerIAPItemPaymentReceipt* sharedDBTablePlayerIAPItemPaymentReceipt();
  static cDBTablePlayerIAPItemPaymentReceipt* create();

  std::string getTableName() const override { return kTableName; }
  std::string getFakeName() const override { return kFileName; }
  cDBRecord* createRecord() override;

  cDBRecordPlayerIAPItemPaymentReceipt* getReceiptRecord(std::size_t index) const {
    return static_cast<cDBRecordPlayerIAPItemPaymentReceipt*>(getRecord(index));
  }
};
