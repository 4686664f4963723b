// Store products, purchases and receipt redemption. Every receipt is filed in the
// encrypted table before anything else happens to it, and every row still new is
// sent to the backend, which alone grants; a row is never granted twice because the
// backend answers "alreadyRedeemed" for a receipt it has settled.
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "framework/app/cApplication.h"
#include "framework/services/cIAPItem.h"
#include "game/GameLogic.h"
#include "game/analytics/AnalyticsUtils.h"
#include "game/db/PlayerIAPItemPaymentReceipt.h"
#include "game/flow/ReplyReading.h"
#include "game/flow/VersionText.h"
#include "model/CardDef.h"
#include "model/cGamePlayer.h"

using engine::Array;
using engine::Dictionary;
using Status = IAPItemPaymentReceiptStatus;

namespace {

cDBTablePlayerIAPItemPaymentReceipt& receipts() {
  return *cDBTablePlayerIAPItemPaymentReceipt::sharedDBTablePlayerIAPItemPaymentReceipt();
}

// Two receipts are the same purchase only if both text and signature agree. Product and player are
// not compared.
bool sameReceipt(const cDBRecordPlayerIAPItemPaymentReceipt& row, const std::string& receipt,
                 const std::string& signature) {
  return row.getReceipt() == receipt && row.getSignature() == signature;
}

// Gives two decimals, so 4.99 becomes "4.99" and 5 becomes "5.00".
std::string formatMoney(float amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(amount));
  return text;
}

}  // namespace

// Works in two stages under one action: the backend says which products exist and what they
// contain, then the platform's store supplies its item for each. The action ends in
// onProductsReceived or onProductsEmpty.
void GameLogic::requestIAPData() {
  if (!startAction("requestIAPData")) return;
  // Emptied before the query goes out, so the product lists are empty while the request runs and
  // old and new products never mix.
  _iapDefs.clear();
  const std::string project = cApplication::sharedApplication()->getProjectVersion();
  Dictionary* query = Dictionary::create();
  query->setString("keys", "productId,item,priceUSD,discount,availableVersion");
  // Versions are compared here, as versions: the backend would compare them as text.
  query->setString("where", "{\"platform\":\"Android\",\"enable\":true}");
  query->setString("limit", "1000");
  sendClassQuery("requestIAPData", query, [this, project](Array* rows, int) {
    // The query's reply ended the action; it runs on until the platform answers.
    resumeAction("requestIAPData");
    std::vector<std::string> ids;
    for (const auto& value : reply_reading::elements(rows)) {
      const auto* row = dynamic_cast<const Dictionary*>(value.get());
      // A product that needs a newer application is left out: with project version 1.9, a row
      // available from 1.10 is skipped.
      if (!row || version_text::compare(row->getString("availableVersion"), project) > 0) continue;
      IAPDef product;
      product.setProductId(row->getString("productId"));
      product.setPriceUSD(row->getFloat("priceUSD"));
      product.setDiscount(row->getFloat("discount"));
      // The contents may be absent from a row; the card list below is then taken as null, and the
      // product is still listed.
      const Dictionary* item = row->getDictionary("item");
      product.setGem(reply_reading::readInt(item, "gem"));
      product.setGold(reply_reading::readInt(item, "gold"));
      product.setToken(reply_reading::readInt(item, "token"));
      std::vector<CardDef*> cards;
      for (const auto& pair : reply_reading::elements(item ? item->getArray("cards") : nullptr))
        if (CardDef* card = reply_reading::pairCard(pair.get())) cards.push_back(card);
      product.setCardDefs(cards);
      ids.push_back(product.getProductId());
      _iapDefs.push_back(product);
    }
    cApplication* application = cApplication::sharedApplication();
    // Both listeners are in place before the store is asked, so an immediate answer is not lost.
    // Only one of the two events is expected, and its handler removes the other listener, which
    // would otherwise stay for a later request.
    application->addOneTimeEvent(kAppEventProductsReceived, this, event_handler(GameLogic::onProductsReceived));
    application->addOneTimeEvent(kAppEventProductsEmpty, this, event_handler(GameLogic::onProductsEmpty));
    application->queryIAPItem(ids);
  });
}

void GameLogic::onProductsReceived(engine::Ref*) {
  cApplication* application = cApplication::sharedApplication();
  application->removeEvent(kAppEventProductsEmpty, this, event_handler(GameLogic::onProductsEmpty));
  // Ended before the event is raised, because isIAPDataReady is false while the action runs and a
  // listener may ask for the products at once.
  endAction("requestIAPData");
  engine::Dictionary* items = application->getIAPItems();
  // Matched by product id, not by position. A product the store does not know keeps no item and is
  // left out by productsContaining.
  for (IAPDef& product : _iapDefs)
    if (auto* item = dynamic_cast<cIAPItem*>(items->objectForKey(product.getProductId()))) product.setIAPItem(item);
  dispatchEvent(GameLogicEvent::RequestIAPDataSuccess);
}

void GameLogic::onProductsEmpty(engine::Ref*) {
  // The store could list none of the products: the request ends with no products ready.
  cApplication::sharedApplication()->removeEvent(kAppEventProductsReceived, this,
                                                 event_handler(GameLogic::onProductsReceived));
  // The backend's products stay in the list without store items. isIAPDataReady can therefore be
  // true while getIAPList and getIAPSalePackage return nothing.
  endAction("requestIAPData");
  engine::log("[GameLogic]: The store listed none of the products.");
  dispatchEvent(GameLogicEvent::RequestIAPDataSuccess);
}

bool GameLogic::isIAPDataReady() const { return !isActionInProgress("requestIAPData") && !_iapDefs.empty(); }

// Filters by a piece of the store's product id, so "gemlist" finds an id such as "gemlist_3". The
// result holds copies, which stay valid when the list is rebuilt.
std::vector<IAPDef> GameLogic::productsContaining(const char* marker) const {
  std::vector<IAPDef> found;
  if (!isIAPDataReady()) return found;
  for (const IAPDef& product : _iapDefs)
    if (product.getIAPItem() && product.getIAPItem()->productId.find(marker) != std::string::npos)
      found.push_back(product);
  return found;
}

std::vector<IAPDef> GameLogic::getIAPList() const { return productsContaining("gemlist"); }
std::vector<IAPDef> GameLogic::getIAPSalePackage() const { return productsContaining("starterpack"); }

bool GameLogic::hasBoughtIAPSalePackage(const IAPDef& offer) const {
  return getIAPPurchaseCount(offer.getProductId()) > 0;
}

// The action stays open beyond the store's answer: a failure ends it in onPurchaseFailed, a
// receipt only after the redemption has run through.
void GameLogic::buyIAP(const std::string& productId) {
  if (!startAction("buyIAP")) return;
  cApplication* application = cApplication::sharedApplication();
  application->addOneTimeEvent(kAppEventPurchaseFailed, this, event_handler(GameLogic::onPurchaseFailed));
  application->addOneTimeEvent(kAppEventReceiptAdded, this, event_handler(GameLogic::onReceiptAdded));
  application->buyIAPItem(productId);
}

void GameLogic::onPurchaseFailed(engine::Ref*) {
  // The purchase is over, so the listener for its receipt is taken away; left in place, it would
  // answer a later receipt as well.
  cApplication::sharedApplication()->removeEvent(kAppEventReceiptAdded, this, event_handler(GameLogic::onReceiptAdded));
  endAction("buyIAP");
  dispatchEvent(GameLogicEvent::BuyIAPFail);
}

void GameLogic::onReceiptAdded(engine::Ref*) {
  cApplication::sharedApplication()->removeEvent(kAppEventPurchaseFailed, this,
                                                 event_handler(GameLogic::onPurchaseFailed));
  // Filing comes first, so a purchase cut off during the redemption is still on disk for the next
  // start.
  saveIAPItemPaymentReceipt();
  // Every row still new goes to the backend, not only this purchase's.
  redeemIAPItem(0);
}

// The start-up side of the redemption: it picks up rows that an earlier run filed but did not
// settle, together with receipts the platform still holds.
void GameLogic::proceedIncompletedIAPItem() {
  if (!startAction("proceedIncompletedIAPItem")) return;
  // Emptied before the load, so that the table holds what is on disk and no row from memory stands
  // beside its stored copy.
  receipts().removeAllRecords();
  receipts().fromLocalDB();
  saveIAPItemPaymentReceipt();
  redeemIAPItem(0);
}

void GameLogic::saveIAPItemPaymentReceipt() {
  engine::Array* pending = cApplication::sharedApplication()->getNewIAPItemPaymentReceipts();
  const std::string playerId = std::to_string(cGamePlayer::singleton()->getPlayerId());
  for (const auto& value : *pending) {
    const auto* receipt = dynamic_cast<const cIAPItemPaymentReceipt*>(value.get());
    if (!receipt) continue;
    bool filed = false;
    // The table is read again for each receipt and so includes rows added in this very pass; a
    // receipt listed twice by the platform is filed once.
    for (std::size_t index = 0; index < receipts().getRecordCount() && !filed; ++index)
      filed = sameReceipt(*receipts().getReceiptRecord(index), receipt->receipt, receipt->signature);
    if (filed) continue;
    receipts().addRecord(cDBRecordPlayerIAPItemPaymentReceipt::create(playerId, receipt->productId, receipt->receipt,
                                                                      receipt->signature));
  }
  // Filed receipts leave the platform's list; a failed save keeps them there for the next try.
  if (receipts().toLocalDB()) pending->removeAllObjects();
}

// Sends at most one row and returns; the reply handler calls it again for the rows behind. With
// the states new, settled, new, row 0 is sent, its reply leads past row 1 to row 2, and the reply
// to that one ends the redemption.
void GameLogic::redeemIAPItem(std::size_t index) {
  for (; index < receipts().getRecordCount(); ++index) {
    cDBRecordPlayerIAPItemPaymentReceipt* row = receipts().getReceiptRecord(index);
    if (row->getStatus() != Status::New) continue;
    // Only earlier rows are compared, so of two equal ones the first is sent and the second is
    // marked. The mark is saved at once and keeps the row from being looked at again.
    bool duplicate = false;
    for (std::size_t earlier = 0; earlier < index && !duplicate; ++earlier)
      duplicate = sameReceipt(*receipts().getReceiptRecord(earlier), row->getReceipt(), row->getSignature());
    if (duplicate) {
      row->setStatus(Status::Duplicate);
      receipts().toLocalDB();
      continue;
    }
    Dictionary* params = mergeCloudCodeHeader(Dictionary::create());
    params->setString("productId", row->getProductId());
    params->setString("receipt", row->getReceipt());
    params->setString("signature", row->getSignature());
    // A purchase in progress uses this entry too: request name, attempts and pause are those of
    // the start-up redemption, whichever action is open.
    const GameLogicAction& action = actionOf("proceedIncompletedIAPItem");
    engine::RefPtr<GameLogic> self(this);
    // The row is found again by its id: a reload of the table meanwhile makes new records.
    const std::string recordId = row->getRecordId();
    _backend->parseCloudFunction(
        std::string(action.request), params,
        [self, recordId](Dictionary*, engine::Ref* result) {
          if (self->handleCloudCodeHeader(result) != 0) {
            // The row stays new and is sent again at the next start. The purchase ends
            // with the failure event already raised; the start-up chain goes on.
            self->endAction("buyIAP");
            // With the purchase already ended above, this can only close the start-up action, so
            // no BuyIAPSuccess follows the failure.
            self->endRedemption();
            return;
          }
          self->onRedeemIAPItem(recordId, dynamic_cast<Dictionary*>(result));
        },
        action.attempts, action.pause);
    return;
  }
  // Reached when no row from the index on needs sending, which includes an empty table.
  endRedemption();
}

// Closes whichever of the two actions is open, or both. Each is ended before its event, so a
// listener can start the same action again.
void GameLogic::endRedemption() {
  if (isActionInProgress("proceedIncompletedIAPItem")) {
    endAction("proceedIncompletedIAPItem");
    dispatchEvent(GameLogicEvent::ProceedIncompletedIAPItemSuccess);
  }
  if (isActionInProgress("buyIAP")) {
    endAction("buyIAP");
    dispatchEvent(GameLogicEvent::BuyIAPSuccess);
  }
}

void GameLogic::onRedeemIAPItem(const std::string& recordId, Dictionary* result) {
  std::size_t index = 0;
  while (index < receipts().getRecordCount() && receipts().getReceiptRecord(index)->getRecordId() != recordId) ++index;
  // An index equal to the count means that the search above found nothing.
  if (index == receipts().getRecordCount()) {
    engine::log("[GameLogic]: The redeemed receipt is no longer filed; the redemption ends.");
    endRedemption();
    return;
  }
  cDBRecordPlayerIAPItemPaymentReceipt* row = receipts().getReceiptRecord(index);
  // The presence of the key decides, not its value. A receipt settled earlier grants nothing here;
  // its row only leaves the new state.
  if (result && result->containsKey("alreadyRedeemed")) {
    row->setStatus(Status::AlreadyRedeemed);
    receipts().toLocalDB();
  } else if (result && result->containsKey("itemDeprecated")) {
    // The backend will never grant it: settled, not sent at every start for ever.
    row->setStatus(Status::Deprecated);
    receipts().toLocalDB();
  } else if (result && result->containsKey("verifyFail")) {
    // A failed verification is final for this row: it is no longer new, so later redemptions pass
    // over it.
    row->setStatus(Status::VerifyFail);
    receipts().toLocalDB();
  } else {
    // The contents come from the product list built by requestIAPData, not from the reply. The
    // loop stops at the first match, so one receipt grants one product.
    for (const IAPDef& product : _iapDefs)
      if (product.getProductId() == row->getProductId()) {
        grantProduct(product);
        break;
      }
    ++_iapPurchaseCounts[row->getProductId()];
    // Granted means settled by the backend: the row is not sent again.
    row->setStatus(Status::AlreadyRedeemed);
    receipts().toLocalDB();
  }
  // Goes on behind the place where the row was found now, which may differ from where it stood
  // when it was sent.
  redeemIAPItem(index + 1);
}

void GameLogic::grantProduct(const IAPDef& product) {
  cGamePlayer* p = cGamePlayer::singleton();
  // The balances are noted before anything is added: with 100 gems and a product of 50, the last
  // value is 100 and the new one 150.
  p->setLastGem(p->getGem());
  p->setLastGold(p->getGold());
  p->addGem(product.getGem());
  p->addGold(product.getGold());
  p->addToken(product.getToken());
  for (CardDef* card : product.getCardDefs()) {
    const cHero* hero = p->getPlayerHeroInventory()->find(card->getOwnerHeroId());
    // An empty first deck is taken as the sign that the hero is not unlocked yet. The unlocking
    // comes before the card is added; for a hero that is not found, only the card is added.
    const cHeroVariation* deck = hero ? hero->getVariation(0) : nullptr;
    if (deck && deck->getEquipCardCount() == 0) reply_reading::unlockHeroWithFirstCard(card->getOwnerHeroId());
    p->getPlayerCardInventory()->updatePlayerCardByQuantity(card, 1);
  }
  const cIAPItem* item = product.getIAPItem();
  // From here on there are only reports, which need the store's item. The player has received
  // everything by now, so a product without an item is granted but not reported.
  if (!item) return;
  AnalyticsUtils::logPurchaseEvent(*item);
  Dictionary* bundle = Dictionary::create();
  bundle->setString("Country", item->countryCode);
  bundle->setString("IAP package", item->productId);
  // This is the price from the backend's row, while the country and the package name come from the
  // store's item.
  bundle->setString("IAP revenue", formatMoney(product.getPriceUSD()));
  AnalyticsUtils::logCustomEvent("IAP_BUNDLE", *bundle);
  auto* settings = engine::UserDefault::getInstance();
  // A missing setting counts as true, so the first purchase on this installation is reported and
  // the flag is then cleared for good.
  if (settings->getBoolForKey("first_purchase", true)) {
    Dictionary* first = Dictionary::create();
    first->setString("DaysPlayed", std::to_string(getDaysPlayed()));
    first->setString("leagues", getLeague(p->getLeagueId()).getName());
    AnalyticsUtils::logCustomEvent("FIRST_PURCHASE", *first);
    settings->setBoolForKey("first_purchase", false);
    settings->flush();
  }
  std::string type;
  // The last matching line wins: a product with 100 gems and 500 gold is reported as
  // "earn_gold_500_iappurchase", and tokens take precedence over both.
  if (product.getGem() > 0) type = "earn_gem_" + std::to_string(product.getGem()) + "_iappurchase";
  if (product.getGold() > 0) type = "earn_gold_" + std::to_string(product.getGold()) + "_iappurchase";
  if (product.getToken() > 0) type = "earn_token_" + std::to_string(product.getToken()) + "_iappurchase";
  Dictionary* gems = Dictionary::create();
  gems->setString("IAP Type", type);
  AnalyticsUtils::logCustomEvent("GEMPURCHASE", *gems);
}
