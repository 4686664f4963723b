#pragma once
// The purchase test screen (screen 9): one button per store product and sale package;
// a purchase goes through the store and the backend's receipt check like any other.

#include <string>
#include <vector>

#include "debug/cTestUIBase.h"

class IAPDef;

class cTestIAP : public cTestUIBase {
 public:
  static constexpr int kScreenId = 9;
  cTestIAP() : cTestUIBase(kScreenId) {}
  void onInit(engine::Ref* argument) override;
  void onClickBuy(cButton* sender);

  // A product's button text: name, price, then what it gives or why it cannot be bought.
  static std::string label(const IAPDef& product, bool boughtSalePackage);

 private:
  void onDataReady(engine::Ref* sender);
  void onBought(engine::Ref* sender);
  void buildButtons();

  std::vector<std::string> mProductIds;  // by button index
};
