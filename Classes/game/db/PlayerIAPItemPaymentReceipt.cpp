/*
 * Builds receipt records and the table that stores them. A record starts as an ordinary database
 * record, then gets its four texts and the status New. The table creates blank records of this
 * kind for the base class, which uses them for the column list and for rows it loads. Game code
 * shares one table through the singleton registry.
 */
#include "game/db/PlayerIAPItemPaymentReceipt.h"

#include "engine/core/Autorelease.h"
#include "framework/core/cSingleton.h"

cDBRecordPlayerIAPItemPaymentReceipt* cDBRecordPlayerIAPItemPaymentReceipt::create(const std::string& playerRecordId,
                                                                                   const std::string& productId,
                                                                                   const std::string& receipt,
                                                                                   const std::string& signature) {
  auto* record = new cDBRecordPlayerIAPItemPaymentReceipt();
  record->init(playerRecordId, productId, receipt, signature);
  return engine::autoreleased(record);
}

bool cDBRecordPlayerIAPItemPaymentReceipt::init(const std::string& playerRecordId, const std::string& productId,
                                                const std::string& receipt, const std::string& signature) {
  // The base part is set up first; the setters below need it ready.
  if (!cDBRecord::init()) return false;
  setText("playerRecordId", playerRecordId);
  setText("productId", productId);
  setText("receipt", receipt);
  setText("signature", signature);
  setStatus(IAPItemPaymentReceiptStatus::New);
  return true;
}

cDBRecord* cDBTablePlayerIAPItemPaymentReceipt::createRecord() {
  // Blank texts send the record through the same init() as a real receipt. Its status New is
  // replaced when a loaded row brings its own.
  return cDBRecordPlayerIAPItemPaymentReceipt::create("", "", "", "");
}

cDBTablePlayerIAPItemPaymentReceipt* cDBTablePlayerIAPItemPaymentReceipt::create() {
  auto* table = new cDBTablePlayerIAPItemPaymentReceipt();
  table->init();
  return engine::autoreleased(table);
}

cDBTablePlayerIAPItemPaymentReceipt* cDBTablePlayerIAPItemPaymentReceipt::sharedDBTablePlayerIAPItemPaymentReceipt() {
  cSingleton* registry = cSingleton::sharedSingleton();
  // Only this lookup makes the table shared; each direct call of create() gives a separate table
  // with its own records.
  if (auto* shared = registry->getObjectAs<cDBTablePlayerIAPItemPaymentReceipt>(kSingletonName)) return shared;
  auto* shared = create();
  registry->setObject(shared, kSingletonName);
  return shared;
}
