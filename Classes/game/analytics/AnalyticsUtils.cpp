/*
 * Turns player activities into analytics events and hands them to the platform's bridge. Most
 * functions write a debug line, build one text value and pass it to send, which wraps it in a
 * dictionary and goes through logCustomEvent. Amounts and battle numbers become part of the
 * value's text, so the wording of a format string is what tells reports apart. No totals are kept
 * here: one call reports one occurrence, and counting is left to the receiving side.
 */
#include "game/analytics/AnalyticsUtils.h"

#include "engine/core/Dictionary.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "framework/app/cApplication.h"
#include "framework/services/cAnalyticsBridge.h"

namespace {

constexpr const char* kTag = "analytics";

// One event with its one parameter.
void send(const char* name, const char* key, const std::string& value) {
  // The dictionary belongs to this call and is released on return, so a receiver that wants it for
  // longer needs its own reference or copy.
  auto parameters = engine::makeRef<engine::Dictionary>();
  parameters->setString(key, value);
  AnalyticsUtils::logCustomEvent(name, *parameters);
}

}  // namespace

void AnalyticsUtils::logCustomEvent(const std::string& name) {
  cApplication::sharedApplication()->analytics().logCustomEvent(name);
}

void AnalyticsUtils::logCustomEvent(const std::string& name, const engine::Dictionary& parameters) {
  cApplication::sharedApplication()->analytics().logCustomEvent(name, parameters);
}

// Passes the item itself to the bridge's purchase call instead of going through send, so it has no
// text value and no debug line.
void AnalyticsUtils::logPurchaseEvent(const cIAPItem& item) {
  cApplication::sharedApplication()->analytics().logPurchaseEvent(item);
}

// Shares its event name with logSkillDistribution; the parameter key and the value's prefix keep
// the two apart. A count of 12 gives "vardin_unlock_12".
void AnalyticsUtils::logCardDistribution(int count) {
  ENGINE_LOGD(kTag, "logCardDistribution(%d)", count);
  send("CARD_DISTRIBUTION", "Vardin distribution", engine::stringFormat("vardin_unlock_%d", count));
}

void AnalyticsUtils::logSkillDistribution(int count) {
  ENGINE_LOGD(kTag, "logSkillDistribution(%d)", count);
  send("CARD_DISTRIBUTION", "Skill distribution", engine::stringFormat("vardin_skill_%d", count));
}

void AnalyticsUtils::logDrawCard(bool isGold, bool isTen) {
  ENGINE_LOGD(kTag, "logDrawCard(%d, %d)", isGold, isTen);
  // The values are the reported event texts as the analytics reports know them.
  const char* value = isGold ? (isTen ? "spend_gold_320_drawcard" : "spend_gold_2880_drawcard")
                             : (isTen ? "spend_gem_96_drawcard" : "spend_gem_860_drawcard");
  send("DRAW_CARD", "Type", value);
}

// The two numbers are joined into one, the second padded to two digits: 1 and 5 give
// "spend_dust_105_dustshop". The second must stay within 0 to 99 for the text to be unambiguous,
// since 1 and 100 would read 1100, just like 11 and 0.
void AnalyticsUtils::logDustShop(int a, int b) {
  ENGINE_LOGD(kTag, "logDustShop(%d, %d)", a, b);
  send("DUST_SHOP", "Type", engine::stringFormat("spend_dust_%d%02d_dustshop", a, b));
}

// One purchase makes two events, the dust spent and the token earned. Both amounts are fixed text,
// so they don't follow a change of price made elsewhere.
void AnalyticsUtils::logBuyTokenByDust() {
  ENGINE_LOGD(kTag, "logBuyTokenByDust()");
  send("DUST_SHOP", "Type", "spend_dust_400_dustshop");
  send("DUST_SHOP", "Type", "earn_token_20_dustshop");
}

// Joined as in logDustShop: 2 and 0 give "spend_token_200_deckbuy", where the padding keeps the
// second number's place.
void AnalyticsUtils::logBuyCard(int a, int b) {
  ENGINE_LOGD(kTag, "logBuyCard(%d, %d)", a, b);
  send("DECK_ACTIVITIES", "BuyCard", engine::stringFormat("spend_token_%d%02d_deckbuy", a, b));
}

void AnalyticsUtils::logSellCard(int a, int b) {
  ENGINE_LOGD(kTag, "logSellCard(%d, %d)", a, b);
  send("DECK_ACTIVITIES", "SellCard", engine::stringFormat("earn_dust_%d%02d_decksell", a, b));
}

// The reward text is inserted as it comes, so "gem_5" gives "earn_gem_5_dailylogin"; an empty one
// would leave two underscores in a row.
void AnalyticsUtils::logDailyLogin(const std::string& reward) {
  ENGINE_LOGD(kTag, "logDailyLogin(%s)", reward.c_str());
  send("BATTLE_ACTIVITIES", "Type", engine::stringFormat("earn_%s_dailylogin", reward.c_str()));
}

void AnalyticsUtils::logDailyWinThree() {
  ENGINE_LOGD(kTag, "logDailyWinThree()");
  send("BATTLE_ACTIVITIES", "Type", "earn_card_win3games");
}

void AnalyticsUtils::logDailyFriendGame(int dust) {
  ENGINE_LOGD(kTag, "logDailyFriendGame(%d)", dust);
  send("BATTLE_ACTIVITIES", "Type", engine::stringFormat("earn_dust_%d_friendgames", dust));
}

void AnalyticsUtils::logLevelUp(int tokens) {
  ENGINE_LOGD(kTag, "logLevelUp(%d)", tokens);
  send("BATTLE_ACTIVITIES", "Type", engine::stringFormat("earn_token_%d_levelup", tokens));
}

// The amount is part of the fixed text and is not read from the configuration.
void AnalyticsUtils::logReFillStamina() {
  ENGINE_LOGD(kTag, "logReFillStamina()");
  send("REFILL_STAMINA", "Type", "spend_gem_20");
}

void AnalyticsUtils::logPveUnlock(int battle) {
  ENGINE_LOGD(kTag, "logPveUnlock(%d)", battle);
  send("ACADEMY", "Type", engine::stringFormat("pve_%d_unlock", battle));
}

// The number says which battle was played, not how often: battle 4 sends "pve_4_battle_count" once
// per call.
void AnalyticsUtils::logPveBattleCount(int battle) {
  ENGINE_LOGD(kTag, "logPveBattleCount(%d)", battle);
  send("ACADEMY", "Type", engine::stringFormat("pve_%d_battle_count", battle));
}

void AnalyticsUtils::logPveBattleWinCount(int battle) {
  ENGINE_LOGD(kTag, "logPveBattleWinCount(%d)", battle);
  send("ACADEMY", "Type", engine::stringFormat("pve_%d_win_count", battle));
}

// Sends two events, tokens first although gold is the first argument. A zero amount is not left
// out: 0 gold still sends "earn_gold_0_academy".
void AnalyticsUtils::logPveBattleEarnGoldAndToken(int gold, int tokens) {
  ENGINE_LOGD(kTag, "logPveBattleEarnGoldAndToken(%d, %d)", gold, tokens);
  send("ACADEMY", "Type", engine::stringFormat("earn_token_%d_academy", tokens));
  send("ACADEMY", "Type", engine::stringFormat("earn_gold_%d_academy", gold));
}

// The value is the same text as in logPveUnlock; only the event name, CAMPAIGN instead of ACADEMY,
// separates map battles from the others. The two map counters below follow the same pattern.
void AnalyticsUtils::logPveMapUnlock(int battle) {
  ENGINE_LOGD(kTag, "logPveMapUnlock(%d)", battle);
  send("CAMPAIGN", "Type", engine::stringFormat("pve_%d_unlock", battle));
}

void AnalyticsUtils::logPveMapBattleCount(int battle) {
  ENGINE_LOGD(kTag, "logPveMapBattleCount(%d)", battle);
  send("CAMPAIGN", "Type", engine::stringFormat("pve_%d_battle_count", battle));
}

void AnalyticsUtils::logPveMapBattleWinCount(int battle) {
  ENGINE_LOGD(kTag, "logPveMapBattleWinCount(%d)", battle);
  send("CAMPAIGN", "Type", engine::stringFormat("pve_%d_win_count", battle));
}

void AnalyticsUtils::logPvpBattlePlayCount() {
  ENGINE_LOGD(kTag, "logPvpBattlePlayCount()");
  send("LEAGUES", "Type", "pvp_battle_count");
}

void AnalyticsUtils::logPvpBattleWinCount() {
  ENGINE_LOGD(kTag, "logPvpBattleWinCount()");
  send("LEAGUES", "Type", "pvp_win_count");
}

// The league name becomes part of the value, so "silver" is reported as "pvp_silver". A renamed
// league therefore starts a new value in the reports.
void AnalyticsUtils::logPvpBattleLeagues(const std::string& league) {
  ENGINE_LOGD(kTag, "logPvpBattleLeagues(%s)", league.c_str());
  send("LEAGUES", "Type", engine::stringFormat("pvp_%s", league.c_str()));
}

void AnalyticsUtils::logPvpBattleLeaguesBonus(const std::string& bonus) {
  ENGINE_LOGD(kTag, "logPvpBattleLeaguesBonus(%s)", bonus.c_str());
  send("LEAGUES", "Type", engine::stringFormat("earn_%s_bonus", bonus.c_str()));
}

// The suffix "win" marks league gold: 50 gives "earn_gold_50_win", where the academy's value ends
// in "academy".
void AnalyticsUtils::logPvpBattleLeaguesEarnGold(int gold) {
  ENGINE_LOGD(kTag, "logPvpBattleLeaguesEarnGold(%d)", gold);
  send("LEAGUES", "Type", engine::stringFormat("earn_gold_%d_win", gold));
}

// The league stands in the middle of the value: "silver" gives "pvp_silver_fakeplay_count", and
// logPvpFakePlayWin gives "pvp_silver_fakewin_count".
void AnalyticsUtils::logPvpFakePlayCount(const std::string& league) {
  ENGINE_LOGD(kTag, "logPvpFakePlayCount(%s)", league.c_str());
  send("FRIEND_ACCEPT", "Type", engine::stringFormat("pvp_%s_fakeplay_count", league.c_str()));
}

void AnalyticsUtils::logPvpFakePlayWin(const std::string& league) {
  ENGINE_LOGD(kTag, "logPvpFakePlayWin(%s)", league.c_str());
  send("FRIEND_ACCEPT", "Type", engine::stringFormat("pvp_%s_fakewin_count", league.c_str()));
}

void AnalyticsUtils::logFriendAccept() {
  ENGINE_LOGD(kTag, "logFriendAccept()");
  send("FRIEND_ACCEPT", "Type", "friend_accept");
}

void AnalyticsUtils::logFriendBattleCount() {
  ENGINE_LOGD(kTag, "logFriendBattleCount()");
  send("FRIEND_BATTLE", "Type", "friend_battle_count");
}

void AnalyticsUtils::logGetBannerGems(int gems) {
  ENGINE_LOGD(kTag, "logGetBannerGems(%d)", gems);
  send("FRIEND_ACCEPT", "Type", engine::stringFormat("earn_missionreward_%d", gems));
}
