// The player data: the whole player state from the backend into the player model.
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "framework/app/cApplication.h"
#include "framework/services/CrashlyticsUtils.h"
#include "game/GameLogic.h"
#include "game/GameSettings.h"
#include "game/flow/ReplyReading.h"
#include "model/CardDef.h"
#include "model/HeroDefInventory.h"
#include "model/cGamePlayer.h"

using engine::Array;
using engine::Dictionary;
using reply_reading::readDate;
using reply_reading::readInt;

namespace {

// A key the reply should carry but does not leaves the model's value as it is.
bool has(const Dictionary* user, const char* key) {
  // Only the presence of the key is tested, not its value: a gold of 0 is present and overwrites
  // the model.
  if (user->containsKey(key)) return true;
  engine::log("[GameLogic]: Player data without \"%s\"; the value stays.", key);
  return false;
}

void applyUser(const Dictionary* user, GameLogic& logic) {
  cGamePlayer* p = cGamePlayer::singleton();
  if (has(user, "createdAt"))
    logic.setAccountCreatedDateTime(GameLogic::convertParseStrToDateTime(user->getString("createdAt")));
  if (has(user, "playerId")) p->setPlayerId(readInt(user, "playerId"));
  // Not guarded by has(): this field, like the dates and reward fields below, is written on each
  // load, so a missing key does not keep the old value.
  p->setGameCenterId(user->getString("gameCenterId"));
  if (has(user, "score")) p->setScore(readInt(user, "score"));
  if (has(user, "leagueId")) p->setLeagueId(readInt(user, "leagueId"));
  if (has(user, "topLeagueId")) p->setTopLeagueId(readInt(user, "topLeagueId"));
  if (has(user, "displayName")) p->setDisplayName(user->getString("displayName"));
  if (has(user, "gold")) p->setGold(readInt(user, "gold"));
  if (has(user, "gem")) p->setGem(readInt(user, "gem"));
  if (has(user, "token")) p->setSkillToken(readInt(user, "token"));
  if (has(user, "dust")) p->setDust(readInt(user, "dust"));
  // The "last" amounts are set after the current ones, so the two are equal after a load and the
  // loaded balance does not appear as a gain. They are copied from the model, so this also holds
  // when a key was missing.
  p->setLastGold(p->getGold());
  p->setLastGem(p->getGem());
  p->setLastSkillToken(p->getSkillToken());
  p->setLastDust(p->getDust());
  p->setFullStaminaEndDateTime(readDate(user, "fullStaminaEndDate"));
  p->setLastGetLeagueDailyRewardDateTime(readDate(user, "lastGetLeagueDailyRewardDate"));
  p->setLastGetWinLeagueBattleRewardDateTime(readDate(user, "lastGetWinLeagueBattleRewardDate"));
  p->setLastGetPlayFriendBattleRewardDateTime(readDate(user, "lastGetPlayFriendBattleRewardDate"));
  if (has(user, "todayBattleCount")) p->setTodayBattleCount(readInt(user, "todayBattleCount"));
  if (has(user, "todayWinBattleCount")) p->setTodayWinBattleCount(readInt(user, "todayWinBattleCount"));
  if (has(user, "todayFriendBattleCount")) p->setTodayFriendBattleCount(readInt(user, "todayFriendBattleCount"));
  // The league of the last daily reward has a key of its own; the top league stands in
  // only for a backend that does not name it.
  p->setLastDailyRewardLeagueId(readInt(user, "lastDailyRewardLeagueId", readInt(user, "topLeagueId")));
  p->setLastLeagueDailyRewardExpiryDateTime(readDate(user, "lastLeagueDailyRewardExpiryDate"));
  if (has(user, "missionPlayBattleGemBattleCount"))
    p->setMissionPlayBattleGemProgress(readInt(user, "missionPlayBattleGemBattleCount"));
  if (has(user, "missionWinBattleGemProgress"))
    p->setMissionWinBattleGemProgress(readInt(user, "missionWinBattleGemProgress"));
  if (has(user, "missionWinBattleGemClaimedId"))
    p->setMissionWinBattleGemClaimedId(readInt(user, "missionWinBattleGemClaimedId"));
  p->setLastGetDailyLoginRewardCampaignId(user->getString("lastGetDailyLoginRewardCampaignId"));
  p->setLastGetDailyLoginRewardIndex(readInt(user, "lastGetDailyLoginRewardIndex"));
  p->setLastGetDailyLoginRewardDateTime(readDate(user, "lastGetDailyLoginRewardDateTime"));
  p->setLastGetShareVideoRewardDateTime(readDate(user, "lastRedeemShareVideoRewardDate"));
  const Dictionary* winReward = user->getDictionary("winLeagueBattleReward");
  const Array* cards = winReward ? winReward->getArray("cards") : nullptr;
  // Only the first card of the list is used. With no reward, no list or an empty list the field
  // becomes null, which removes a reward left from an earlier load.
  p->setWinLeagueBattleRewardCard(cards && cards->count() > 0 ? reply_reading::pairCard(cards->objectAtIndex(0))
                                                              : nullptr);
  p->setWinLeagueBattleRewardExpiryDateTime(readDate(user, "winLeagueBattleRewardExpiryDate"));
  const Dictionary* friendReward = user->getDictionary("playFriendBattleReward");
  p->setPlayFriendBattleRewardDust(readInt(friendReward, "dust"));
  p->setPlayFriendBattleRewardExpiryDateTime(readDate(user, "playFriendBattleRewardExpiryDate"));
  if (has(user, "latestClearPVEBattleId")) p->setLatestClearPVEBattleId(readInt(user, "latestClearPVEBattleId"));
  // The score is reported only when the reply carried the count, so an unrefreshed local value is
  // not sent to the leaderboard.
  if (has(user, "totalWinBattleCount")) {
    p->setTotalWinBattleCount(readInt(user, "totalWinBattleCount"));
    cApplication::sharedApplication()->reportLeaderboardScore(game_settings::read(game_settings::kLeaderboardId),
                                                              p->getTotalWinBattleCount());
  }
  if (const Array* cleared = user->getArray("clearPVEMapBattleIdAr")) {
    // Works on a copy of the model's list: the ids from the reply are added behind those already
    // there and the result is set back in one call. Without the key the list stays as it is.
    std::vector<int> ids = p->getClearPVEMapBattleIdAr();
    for (const auto& id : *cleared) ids.push_back(static_cast<int>(engine::toInt64(id.get())));
    p->setClearPVEMapBattleIdAr(ids);
  }
  logic.setLastBattleStartDateTime(readDate(user, "battleStartDate"));
  logic.setLastFriendBattleDateTime(readDate(user, "lastFriendBattleDate"));
}

void applyHeroes(const Array* heroes) {
  cGamePlayer* p = cGamePlayer::singleton();
  for (const auto& value : reply_reading::elements(heroes)) {
    const auto* entry = dynamic_cast<const Dictionary*>(value.get());
    cHero* hero = entry ? p->getPlayerHeroInventory()->find(readInt(entry, "heroId")) : nullptr;
    // A row that is not a dictionary, or that names a hero the inventory does not have, is
    // skipped; the other rows are still applied.
    if (!hero) continue;
    hero->addHeroExp(readInt(entry, "exp"));
    // Level and last experience are updated after the experience has been added, so both calls run
    // on the new amount.
    hero->updateHeroLevel();
    hero->updateLastHeroExp();
    for (int index = 1; index <= kHeroCardSlotCount; ++index) {
      const CardDef* card = hero->getHeroDef()->getCard(index - 1);
      // Sets the owned number outright, where the shop handlers add or subtract a difference. The
      // keys count from 1 and the slots from 0, so "card3Qty" goes to the card in slot 2.
      if (card)
        p->getPlayerCardInventory()->updatePlayerCardToQuantity(card,
                                                                readInt(entry, "card" + std::to_string(index) + "Qty"));
    }
  }
}

void applyVariations(const Array* variations) {
  cGamePlayer* p = cGamePlayer::singleton();
  for (const auto& value : reply_reading::elements(variations)) {
    const auto* entry = dynamic_cast<const Dictionary*>(value.get());
    cHero* hero = entry ? p->getPlayerHeroInventory()->find(readInt(entry, "heroId")) : nullptr;
    cHeroVariation* deck = hero ? hero->getVariation(readInt(entry, "variationIndex")) : nullptr;
    if (!deck) continue;
    // The deck is emptied first because the loop below equips copy by copy. Without this, a deck
    // holding two copies of a card and a reply asking for two would have two more equipped on top.
    deck->unequipCardAll();
    for (int index = 1; index <= kHeroCardSlotCount; ++index) {
      CardDef* card = hero->getHeroDef()->getCard(index - 1);
      const int copies = readInt(entry, "card" + std::to_string(index));
      // The number under "card1", "card2" and so on is how many copies to equip, one call for
      // each. An empty slot or a count of zero or less equips nothing.
      for (int copy = 0; card && copy < copies; ++copy) deck->equipCard(card);
    }
  }
}

}  // namespace

void GameLogic::requestPlayerData() {
  if (!startAction("requestPlayerData")) return;
  sendCloudFunction("requestPlayerData", nullptr, [this](Dictionary*, Dictionary* result) { applyPlayerData(result); });
}

void GameLogic::applyPlayerData(Dictionary* result) {
  const Dictionary* user = result ? result->getDictionary("user") : nullptr;
  // Checked before anything is written, so a reply without the user part leaves the whole model as
  // it was and ends in ActionFail.
  if (!user) {
    engine::log("[GameLogic]: Player data without \"user\"; nothing applied.");
    dispatchEvent(GameLogicEvent::ActionFail);
    return;
  }
  applyUser(user, *this);
  // Heroes are applied before their variations, so the card quantities are already in the
  // inventory when the decks are filled.
  applyHeroes(result->getArray("heroAr"));
  applyVariations(result->getArray("heroVariationAr"));
  // Cleared even when the reply has no counts, so products from an earlier load do not linger, for
  // instance after a change of account.
  _iapPurchaseCounts.clear();
  if (const Dictionary* counts = result->getDictionary("playerIAPAr"))
    for (const auto& entry : *counts)
      _iapPurchaseCounts[entry.key.toString()] = static_cast<int>(engine::toInt64(entry.value.get()));
  // Setting the expiry to the present makes the draw-event answer count as run out, so the
  // campaign is asked for again after each load.
  _drawEventExpiry = getCurrentDateTime();
  cGamePlayer* p = cGamePlayer::singleton();
  p->setType(user->getString("type"));
  if (user->getBool("getRatingReward")) setTutorialTriggerStep(4, 6);
  updatePushNotification();
  // Comes after applyUser, so crash reports carry the id and name that were just loaded.
  CrashlyticsUtils::sharedCrashlytics()->setStringValue(
      "Player Info", "PlayerId(" + std::to_string(p->getPlayerId()) + ") DisplayName(" + p->getDisplayName() + ")");
  dispatchEvent(GameLogicEvent::RequestPlayerDataSuccess);
}

// A product that the last applied player data did not list counts as never bought and gives 0.
int GameLogic::getIAPPurchaseCount(const std::string& productId) const {
  auto found = _iapPurchaseCounts.find(productId);
  return found == _iapPurchaseCounts.end() ? 0 : found->second;
}
