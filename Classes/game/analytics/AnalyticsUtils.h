/*
 * Offers a set of static functions that need no instance and share no state. Callers pass plain
 * numbers or texts and get no result back, so a failure to report stays unseen by them.
 */
#pragma once
// The player activities reported to the analytics service: one function per activity,
// each sending an event name with one text parameter through the platform's bridge.

#include <string>

namespace engine {
class Dictionary;
}
// Declared only, which is enough for a reference parameter; a caller of logPurchaseEvent needs the
// full class elsewhere.
class cIAPItem;

class AnalyticsUtils {
 public:
  static void logCustomEvent(const std::string& name);
  static void logCustomEvent(const std::string& name, const engine::Dictionary& parameters);
  static void logPurchaseEvent(const cIAPItem& item);

  static void logCardDistribution(int count);
  static void logSkillDistribution(int count);
  static void logDrawCard(bool isGold, bool isTen);
  // Keep the second number within 0 to 99, here and in logBuyCard and logSellCard: both are
  // written as one joined figure.
  static void logDustShop(int a, int b);
  static void logBuyTokenByDust();
  static void logBuyCard(int a, int b);
  static void logSellCard(int a, int b);
  static void logDailyLogin(const std::string& reward);
  static void logDailyWinThree();
  static void logDailyFriendGame(int dust);
  static void logLevelUp(int tokens);
  static void logReFillStamina();
  static void logPveUnlock(int battle);
  static void logPveBattleCount(int battle);
  static void logPveBattleWinCount(int battle);
  // Takes gold before tokens; both are int, so swapped arguments compile unnoticed.
  static void logPveBattleEarnGoldAndToken(int gold, int tokens);
  static void logPveMapUnlock(int battle);
  static void logPveMapBattleCount(int battle);
  static void logPveMapBattleWinCount(int battle);
  static void logPvpBattlePlayCount();
  static void logPvpBattleWinCount();
  static void logPvpBattleLeagues(const std::string& league);
  static void logPvpBattleLeaguesBonus(const std::string& bonus);
  static void logPvpBattleLeaguesEarnGold(int gold);
  static void logPvpFakePlayCount(const std::string& league);
  static void logPvpFakePlayWin(const std::string& league);
  static void logFriendAccept();
  static void logFriendBattleCount();
  static void logGetBannerGems(int gems);
};
