// Card draws, the dust shop and deck edits: the backend decides, the replies mirror the
// outcome into the player model with the prices known here.
#include <algorithm>

#include "engine/core/Value.h"
#include "game/GameLogic.h"
#include "game/analytics/AnalyticsUtils.h"
#include "game/config/NewGameConfig.h"
#include "game/flow/ReplyReading.h"
#include "model/CardDef.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/cGamePlayer.h"

using engine::Array;
using engine::Dictionary;

namespace {

// Seven days in seconds, 604800. It is 64-bit so that multiplying it by a number of periods in
// requestDrawEventHero stays in 64-bit arithmetic.
constexpr int64_t kDrawEventPeriod = 7 * 86400;
// With no campaign running or planned, how long the answer holds before the game asks again.
constexpr int64_t kNoDrawEventRecheck = 3600;

cPlayerCardInventory& cards() { return *cGamePlayer::singleton()->getPlayerCardInventory(); }

// Shared by the sell and buy requests. Their reply handlers read the same two keys back from the
// sent dictionary, so a key renamed here must be renamed there too.
Dictionary* heroCardParams(int heroId, int cardNum) {
  Dictionary* params = Dictionary::create();
  params->setInteger("heroId", heroId);
  params->setInteger("cardNum", cardNum);
  return params;
}

}  // namespace

// The first price above zero wins, so zero or less in the remote config means "not set". For ten
// gem draws with the discount on, a discount price of 0 and a regular remote price of 250, the
// result is 250; with both at 0 it is the GameConfig price. Gold has no discount step, so the flag
// is ignored there.
int GameLogic::drawCardsPrice(bool isGold, int count, bool discounted) {
  const NewGameConfig& remote = *NewGameConfig::Singleton();
  // Apart from the remote gold price, which is looked up by the count itself, a count other than 1
  // gets the ten-draw price: a count of 5 would be charged as 10.
  const bool one = count == 1;
  if (isGold) {
    if (const int price = remote.getDrawCardsGoldPrice(count); price > 0) return price;
    return one ? GameConfig::Singleton()->getDrawGold1() : GameConfig::Singleton()->getDrawGold10();
  }
  if (discounted) {
    if (const int price = one ? remote.getDrawCardsDiscountGem1() : remote.getDrawCardsDiscountGem10(); price > 0)
      return price;
  }
  if (const int price = one ? remote.getDrawCardsGem1() : remote.getDrawCardsGem10(); price > 0) return price;
  return one ? GameConfig::Singleton()->getDrawGem1() : GameConfig::Singleton()->getDrawGem10();
}

bool GameLogic::isDrawCardsDiscountOpen() const {
  return !tutorialMode && NewGameConfig::Singleton()->isDrawCardsDiscountActive(getCurrentDateTime());
}

void GameLogic::drawCards(bool isGold, int count) {
  if (!startAction("drawCards")) return;
  // Logged after the startAction guard, so a draw refused there is neither counted nor sent.
  AnalyticsUtils::logDrawCard(isGold, count == 10);
  Dictionary* params = Dictionary::create();
  params->setBool("isGold", isGold);
  params->setInteger("drawCount", count);
  sendCloudFunction("drawCards", params, [this](Dictionary* sent, Dictionary* result) {
    // The list holds one draw only. It is emptied before the reply is read, so even a reply
    // without cards leaves nothing of the previous draw for the listeners of DrawCardsSuccess.
    _lastDrawnCards.clear();
    for (const auto& pair : reply_reading::elements(result ? result->getArray("drawnCardAr") : nullptr)) {
      CardDef* card = reply_reading::pairCard(pair.get());
      // An entry that gives no card is passed over and the rest of the draw still counts. The
      // price below is taken once for the whole draw, whatever number of entries could be read.
      if (!card) continue;
      _lastDrawnCards.push_back(card);
      if (card->getCardIndex() == 0) AnalyticsUtils::logCardDistribution(card->getOwnerHeroId());
      reply_reading::grantCard(card);
      AnalyticsUtils::logSkillDistribution(card->getCardId());
    }
    // Currency and count come from the request as it was sent, because the reply is only read for
    // the drawn cards.
    const bool gold = sent->getBool("isGold");
    const int drawCount = static_cast<int>(sent->getInteger("drawCount"));
    // The price the shop showed: the same fallbacks, and no discount in the tutorial.
    const int price = drawCardsPrice(gold, drawCount, isDrawCardsDiscountOpen());
    // The backend checked the funds; a local value behind it never goes below zero.
    cGamePlayer* player = cGamePlayer::singleton();
    if (gold)
      player->setGold(std::max(0, player->getGold() - price));
    else
      player->setGem(std::max(0, player->getGem() - price));
    // Sent last, when the drawn list, the card inventory and the balance are all up to date for
    // listeners that read them.
    dispatchEvent(GameLogicEvent::DrawCardsSuccess);
  });
}

void GameLogic::requestDrawEventHero() {
  if (!startAction("requestDrawEventHero")) return;
  Dictionary* query = Dictionary::create();
  query->setString("limit", "1000");
  // The minus sign asks for descending order, so the campaign with the latest start date comes
  // first.
  query->setString("order", "-startDate");
  sendClassQuery("requestDrawEventHero", query, [this](Array* rows, int) {
    const cDateTime now = getCurrentDateTime();
    const Dictionary* later = nullptr;
    if (const Dictionary* row = reply_reading::runningCampaign(rows, now, &later)) {
      const cDateTime start = reply_reading::readDate(row, "startDate");
      // A planned campaign cuts the running one short: the answer expires when the next one
      // starts, and the period arithmetic below is not used.
      if (later) {
        _drawEventExpiry = reply_reading::readDate(later, "startDate");
      } else {
        // The campaign runs in periods from its start: it ends with the running one.
        const int64_t elapsed = (now - start).getTotalSecond();
        // The whole periods already passed, plus one, give the end of the current period. Ten days
        // after the start, 864000 / 604800 is 1, so the expiry is start plus 14 days. At exactly
        // seven days the quotient is already 1, so the expiry again falls at day 14 and not at the
        // present moment.
        _drawEventExpiry = start + cDuration((elapsed / kDrawEventPeriod + 1) * kDrawEventPeriod);
      }
      _drawEventHero = HeroDefInventory::Singleton()->find(reply_reading::readInt(row, "heroId"));
      _drawEventYoutubeId = row->getString("youtubeId");
    } else {
      // None runs: an ended campaign's hero and video go, and the answer holds until the next
      // one starts (the shop asks again once the expiry has passed, every frame otherwise).
      _drawEventHero = nullptr;
      _drawEventYoutubeId.clear();
      _drawEventExpiry = later ? reply_reading::readDate(later, "startDate") : now + cDuration(kNoDrawEventRecheck);
    }
    dispatchEvent(GameLogicEvent::RequestDrawEventHeroSuccess);
  });
}

void GameLogic::editHeroCards(int heroId, int variationIndex, int count1, int count2, int count3, int count4,
                              int count5, int count6, int count7, int count8) {
  if (!startAction("editHeroCards")) return;
  Dictionary* params = Dictionary::create();
  params->setInteger("heroId", heroId);
  params->setInteger("variationIndex", variationIndex);
  // Gathered in an array so that one loop can build the keys. The array counts from 0 and the keys
  // from 1: counts[0] goes out as "card1Count" and counts[7] as "card8Count".
  const int counts[] = {count1, count2, count3, count4, count5, count6, count7, count8};
  for (int index = 0; index < 8; ++index)
    params->setInteger("card" + std::to_string(index + 1) + "Count", counts[index]);
  // The reply handler only announces success. The deck in the player model is not touched here.
  sendCloudFunction("editHeroCards", params,
                    [this](Dictionary*, Dictionary*) { dispatchEvent(GameLogicEvent::EditHeroCardsSuccess); });
}

void GameLogic::confirmHeroTeam(const std::vector<int>& heroIds) {
  if (!startAction("confirmHeroTeam")) return;
  Dictionary* params = Dictionary::create();
  Array* ids = Array::create();
  // The ids go out in the caller's order, with duplicates kept; an empty vector sends an empty
  // array.
  for (int id : heroIds) ids->addObject(engine::Integer::create(id));
  params->setObject(ids, "heroIdAr");
  sendCloudFunction("confirmHeroTeam", params,
                    [this](Dictionary*, Dictionary*) { dispatchEvent(GameLogicEvent::ConfirmHeroTeamSuccess); });
}

void GameLogic::sellOneCard(int heroId, int cardNum) {
  if (!startAction("sellOneCard")) return;
  AnalyticsUtils::logSellCard(heroId, cardNum);
  sendCloudFunction("sellOneCard", heroCardParams(heroId, cardNum), [this](Dictionary* sent, Dictionary*) {
    // Dust and card count change together or not at all: if the hero and card number lead to no
    // card, both stay as they are, and the success event is still sent.
    if (CardDef* card = reply_reading::heroCard(static_cast<int>(sent->getInteger("heroId")),
                                                static_cast<int>(sent->getInteger("cardNum")))) {
      cGamePlayer::singleton()->addDust(card->getDustSell());
      cards().updatePlayerCardByQuantity(card, -1);
    }
    dispatchEvent(GameLogicEvent::SellOneCardSuccess);
  });
}

void GameLogic::sellAllCards() {
  if (!startAction("sellAllCards")) return;
  // The request names no cards and the reply is not read, so the sale is worked out again here
  // from the local inventory and the deck limits.
  sendCloudFunction("sellAllCards", nullptr, [this](Dictionary*, Dictionary*) {
    int total = 0;
    for (cHero* hero : cGamePlayer::singleton()->getPlayerHeroInventory()->getVector()) {
      const HeroDef* def = hero->getHeroDef();
      for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
        CardDef* card = def->getCard(slot);
        if (!card) continue;
        // The copies to keep are the largest number that any one variation allows, not the sum,
        // since the variations share the same copies. With limits of 2 and 3, needed is 3; owning
        // 7 leaves a surplus of 4, which at 5 dust each adds 20. A hero without variations keeps
        // needed at 0, so all copies are surplus.
        int needed = 0;
        for (int variation = 0; variation < def->getHeroVariationDefCount(); ++variation)
          needed = std::max(needed, def->getCardMaxQuantity(slot, variation));
        const int surplus = cards().getCardCount(card) - needed;
        if (surplus <= 0) continue;
        cards().updatePlayerCardByQuantity(card, -surplus);
        total += surplus * card->getDustSell();
      }
    }
    // The dust is added once, after all heroes have been gone through, so the total reaches the
    // player in a single step.
    cGamePlayer::singleton()->addDust(total);
    dispatchEvent(GameLogicEvent::SellAllCardsSuccess);
  });
}

void GameLogic::buyCardByDust(int heroId, int cardNum) {
  if (!startAction("buyCardByDust")) return;
  AnalyticsUtils::logBuyCard(heroId, cardNum);
  sendCloudFunction("buyCardByDust", heroCardParams(heroId, cardNum), [this](Dictionary* sent, Dictionary*) {
    if (CardDef* card = reply_reading::heroCard(static_cast<int>(sent->getInteger("heroId")),
                                                static_cast<int>(sent->getInteger("cardNum")))) {
      cGamePlayer* player = cGamePlayer::singleton();
      player->setDust(player->getDust() - card->getDustBuy());
      // The opposite of sellOneCard: the buying price is taken off and one copy is added, both
      // inside the check that the card was found.
      cards().updatePlayerCardByQuantity(card, 1);
      AnalyticsUtils::logSkillDistribution(card->getCardId());
      // Looked up after the copy has been added, so the hero's card count used for the analytics
      // event can include this purchase.
      const HeroDef* hero = HeroDefInventory::Singleton()->find(card->getOwnerHeroId());
      if (hero && hero->getCardCount() == 10) AnalyticsUtils::logCardDistribution(hero->getId());
    }
    dispatchEvent(GameLogicEvent::BuyCardByDustSuccess);
  });
}

void GameLogic::buyTokenByDust() {
  if (!startAction("buyTokenByDust")) return;
  AnalyticsUtils::logBuyTokenByDust();
  sendCloudFunction("buyTokenByDust", nullptr, [this](Dictionary*, Dictionary*) {
    cGamePlayer* player = cGamePlayer::singleton();
    const GameConfig& config = *GameConfig::Singleton();
    // Cost and pack size both come from GameConfig, as the reply carries neither. Both are applied
    // before the event, so listeners see the new dust and token amounts together.
    player->setDust(player->getDust() - config.getDustShopDustCost());
    player->addToken(config.getDustShopTokenPack());
    dispatchEvent(GameLogicEvent::BuyTokenByDustSuccess);
  });
}
