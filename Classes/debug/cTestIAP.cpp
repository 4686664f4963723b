/*
 * Shows store products and sale packages as buttons and passes a tap on to the game logic as a
 * purchase. If the product data is not ready, the screen requests it and builds the buttons on the
 * success event. Taps are matched to products by position, so buttons and product ids must be
 * added in step.
 */
#include "debug/cTestIAP.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "framework/app/cApplication.h"
#include "framework/services/cIAPItem.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/CardDef.h"
#include "model/PlayerRecords.h"

namespace {
GameLogic* logic() { return GameLogic::Singleton(); }
}  // namespace

void cTestIAP::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  setUp("Test In-App Purchase", true, 1);
  printLog("Request In-App Purchase Data...", kYellow);
  // The request line is printed before this test because buildButtons rewrites the last log line
  // on both paths.
  if (logic()->isIAPDataReady()) {
    buildButtons();
    return;
  }
  logic()->addEvent(GameLogicEvent::RequestIAPDataSuccess, this, event_handler(cTestIAP::onDataReady), true, true);
  logic()->requestIAPData();
}

void cTestIAP::onDataReady(engine::Ref*) { buildButtons(); }

std::string cTestIAP::label(const IAPDef& product, bool boughtSalePackage) {
  // With no store item, the heading falls back to the product id and an empty price.
  const cIAPItem* item = product.getIAPItem();
  std::string text = (item ? item->title : product.getProductId()) + " (" + (item ? item->priceText : "") + ")\n";
  if (boughtSalePackage) return text + "The item cannot be bought again.";
  // Zero amounts are left out: 50 gems, no gold, no tokens and one card named A read "Gem x 50, A
  // x 1".
  if (product.getGem() > 0) text += engine::stringFormat("Gem x %d, ", product.getGem());
  if (product.getGold() > 0) text += engine::stringFormat("Gold x %d, ", product.getGold());
  if (product.getToken() > 0) text += engine::stringFormat("Token x %d, ", product.getToken());
  const auto& cards = product.getCardDefs();
  for (size_t i = 0; i < cards.size(); ++i) text += (i ? ", " : "") + cards[i]->getName() + " x 1";
  return text;
}

void cTestIAP::buildButtons() {
  editLastLog("Request In-App Purchase Data Success.", kGreen);
  for (const IAPDef& product : logic()->getIAPList()) {
    createTestBtn(label(product, false), &cTestIAP::onClickBuy);
    mProductIds.push_back(product.getProductId());
  }
  for (const IAPDef& package : logic()->getIAPSalePackage()) {
    const bool bought = logic()->hasBoughtIAPSalePackage(package);
    cButton* button = createTestBtn(label(package, bought), &cTestIAP::onClickBuy);
    button->setEnabled(!bought);
    mProductIds.push_back(package.getProductId());
  }
}

void cTestIAP::onClickBuy(cButton* sender) {
  const auto& buttons = getTestButtons();
  // An unknown sender yields the list's size, which the next check rejects.
  const size_t index = static_cast<size_t>(std::find(buttons.begin(), buttons.end(), sender) - buttons.begin());
  if (index >= mProductIds.size()) return;
  logic()->addEvent(GameLogicEvent::BuyIAPSuccess, this, event_handler(cTestIAP::onBought), true, true);
  logic()->buyIAP(mProductIds[index]);
}

// Reopening this same screen asks again which sale packages are bought, so their buttons are up to
// date.
void cTestIAP::onBought(engine::Ref*) { cApplication::sharedApplication()->switchLayerTo(kScreenId); }
