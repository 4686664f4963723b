#pragma once
// The live tunables the backend's configuration object carries (draw prices and the
// gem-draw discount window, rank list sizes, chat history, battle background weights),
// read-only for everyone but the start-up chain, which stores the parameters. Before
// they arrive every number reads 0, every date the current time and the weights empty.

#include <string>
#include <vector>

#include "engine/core/Dictionary.h"
#include "engine/core/RefPtr.h"
#include "framework/core/cDateTime.h"

class NewGameConfig {
 public:
  static NewGameConfig* Singleton();

  // Replaces the parameters (null forgets them).
  void setParams(engine::Dictionary* params) { _params = params; }
  engine::Dictionary* getParams() const { return _params.get(); }

  // The parameter "<group>_<item>".
  static std::string key(const std::string& group, const std::string& item);
  int getInt(const std::string& group, const std::string& item) const;
  // The current time when the parameter is not a backend date object.
  cDateTime getDate(const std::string& group, const std::string& item) const;

  int getChatMaxHistory() const { return getInt("Chat", "MaxHistory"); }
  int getLeaderboardGlobalHiddenDay() const { return getInt("Leaderboard", "GlobalHiddenDay"); }
  int getLeaderboardGlobalTopPlayerCount() const { return getInt("Leaderboard", "GlobalTopPlayerCount"); }
  int getLeaderboardFriendTopPlayerCount() const { return getInt("Leaderboard", "FriendTopPlayerCount"); }
  int getDrawCardsGold1() const { return getInt("DrawCards", "Gold1"); }
  int getDrawCardsGold10() const { return getInt("DrawCards", "Gold10"); }
  int getDrawCardsGem1() const { return getInt("DrawCards", "Gem1"); }
  int getDrawCardsGem10() const { return getInt("DrawCards", "Gem10"); }
  int getDrawCardsDiscountGem1() const { return getInt("DrawCards", "DiscountGem1"); }
  int getDrawCardsDiscountGem10() const { return getInt("DrawCards", "DiscountGem10"); }
  int getDrawCardsDiscount() const { return getInt("DrawCards", "Discount"); }
  cDateTime getDrawCardsDiscountStartDate() const { return getDate("DrawCards", "DiscountStartDate"); }
  cDateTime getDrawCardsDiscountEndDate() const { return getDate("DrawCards", "DiscountEndDate"); }
  // Whether `now` lies in [start, end); an absent end date never lets it.
  bool isDrawCardsDiscountActive(const cDateTime& now) const;
  // The gem price of a draw of `count` (1 or 10) at `now`, discounted inside the window.
  int getDrawCardsGemPrice(int count, const cDateTime& now) const;
  int getDrawCardsGoldPrice(int count) const { return count == 1 ? getDrawCardsGold1() : getDrawCardsGold10(); }
  // One integer per element, 0 for an element that is not a number; empty when absent.
  std::vector<int> getBattleBackgroundAppearWeight() const;

  static cDateTime convertParseStrToDateTime(const std::string& text);
  static cDateTime convertParseObjToDateTime(const engine::Ref* dateObject);

 private:
  NewGameConfig() = default;
  engine::RefPtr<engine::Dictionary> _params;
};
