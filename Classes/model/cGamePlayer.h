#pragma once
// Everything the client knows about the local player. The game controller fills it from
// backend replies; screens and the battle view read it. The hero teams, the league team
// choice and the campaign map page are also kept in the stored settings.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/cDateTime.h"
#include "model/ConfigDefs.h"
#include "model/PlayerCards.h"
#include "model/PlayerHero.h"
#include "model/PlayerRecords.h"
#include "model/RecordField.h"

class CardDef;

class cGamePlayer : public engine::Ref {
 public:
  static cGamePlayer* singleton();

  // Builds new owned-card and owned-hero stores from the definitions, then loads the
  // league team choice, the map page and the stored teams. Returns true.
  bool init();
  // Forgets the player's data and stored teams, then runs init.
  void reset();
  void initVariable();

  // Currencies: spending refuses (false) when the balance is short.
  bool isEnoughGold(int amount) const { return mGold >= amount; }
  void addGold(int amount);
  bool spendGold(int amount);
  bool isEnoughGem(int amount) const { return mGem >= amount; }
  void addGem(int amount);
  bool spendGem(int amount);
  bool isEnoughToken(int amount) const { return mSkillToken >= amount; }
  void addToken(int amount);
  bool spendToken(int amount);
  bool isEnoughDust(int amount) const { return mDust >= amount; }
  void addDust(int amount);
  bool spendDust(int amount);

  // Hero teams of up to five heroes, in slot order; the heroes belong to the hero store.
  std::vector<cHero*> getHeroTeam(HeroTeamType type) const;
  void setHeroTeam(HeroTeamType type, const std::vector<cHero*>& heroes);
  void removeHeroTeamAll(HeroTeamType type);
  bool addHeroTeamHero(HeroTeamType type, cHero* hero);
  bool removeHeroTeamHero(HeroTeamType type, const cHero* hero);
  bool removeHeroTeamHero(HeroTeamType type, int position);
  void saveHeroTeam(HeroTeamType type);
  void loadHeroTeam(HeroTeamType type);
  void sortHeroTeamByPositionF2B(HeroTeamType type);
  void sortHeroTeamByPositionB2F(HeroTeamType type);
  static std::vector<cHero*> sortHeroTeamByPositionF2B(std::vector<cHero*> heroes);
  static std::vector<cHero*> sortHeroTeamByPositionB2F(std::vector<cHero*> heroes);
  void saveCurrPvpTeam();
  void loadCurrPvpTeam();
  void saveCurrPveMapPage();
  void loadCurrPveMapPage();

  // Owned heroes.
  int getHeroCardCount(const cHero* hero) const;
  HeroActiveState getHeroActiveState(const cHero* hero) const;
  std::vector<cHero*> getHeroVector(HeroPositionFilter filter) const;

  // Leagues 1..16 and their six types.
  static int getLeagueType(int leagueId);
  static int getLeagueTier(int leagueId);
  // The league type's "userInterface" text; empty when the key has none.
  static std::string getLeagueTypeString(int leagueId);
  static LeagueDef getLeagueDefByID(int leagueId);

  cPlayerCardInventory* getPlayerCardInventory() const { return mPlayerCardInventory.get(); }
  cPlayerHeroInventory* getPlayerHeroInventory() const { return mPlayerHeroInventory.get(); }

  QUELLMOOR_FIELD(std::string, Username, "")
  QUELLMOOR_FIELD(std::string, LoginSession, "")
  QUELLMOOR_FIELD(int, PlayerId, 0)
  QUELLMOOR_FIELD(std::string, GameCenterId, "")
  QUELLMOOR_FIELD(int, Score, 0)
  QUELLMOOR_FIELD(int, Rank, 0)
  QUELLMOOR_FIELD(int, RankInFriend, 0)
  QUELLMOOR_FIELD(int, LeagueId, 0)
  QUELLMOOR_FIELD(int, TopLeagueId, 0)
  QUELLMOOR_FIELD(std::string, DisplayName, "")
  QUELLMOOR_FIELD(int, Gold, 0)
  QUELLMOOR_FIELD(int, Gem, 0)
  QUELLMOOR_FIELD(int, SkillToken, 0)
  QUELLMOOR_FIELD(int, Dust, 0)
  // Earlier balances: the battle result screen shows the change from them.
  QUELLMOOR_FIELD(int, LastGold, 0)
  QUELLMOOR_FIELD(int, LastGem, 0)
  QUELLMOOR_FIELD(int, LastSkillToken, 0)
  QUELLMOOR_FIELD(int, LastDust, 0)
  QUELLMOOR_FIELD(cDateTime, FullStaminaEndDateTime, {})
  QUELLMOOR_FIELD(cDateTime, LastGetLeagueDailyRewardDateTime, {})
  QUELLMOOR_FIELD(cDateTime, LastGetWinLeagueBattleRewardDateTime, {})
  QUELLMOOR_FIELD(cDateTime, LastGetPlayFriendBattleRewardDateTime, {})
  QUELLMOOR_FIELD(int, TodayBattleCount, 0)
  QUELLMOOR_FIELD(int, TodayWinBattleCount, 0)
  QUELLMOOR_FIELD(int, TodayFriendBattleCount, 0)
  QUELLMOOR_FIELD(int, TotalWinBattleCount, 0)
  QUELLMOOR_FIELD(int, LastDailyRewardLeagueId, 0)
  QUELLMOOR_FIELD(cDateTime, LastLeagueDailyRewardExpiryDateTime, {})
  QUELLMOOR_FIELD(CardDef*, WinLeagueBattleRewardCard, nullptr)
  QUELLMOOR_FIELD(cDateTime, WinLeagueBattleRewardExpiryDateTime, {})
  QUELLMOOR_FIELD(int, PlayFriendBattleRewardDust, 0)
  QUELLMOOR_FIELD(cDateTime, PlayFriendBattleRewardExpiryDateTime, {})
  QUELLMOOR_FIELD(int, LatestClearPVEBattleId, 0)
  QUELLMOOR_FIELD(std::vector<int>, ClearPVEMapBattleIdAr, {})
  QUELLMOOR_FIELD(HeroTeamType, CurrPvpTeamType, HeroTeamType::League1)
  QUELLMOOR_FIELD(PVEBattleDef, CurrPVEBattleDef, {})
  QUELLMOOR_FIELD(int, CurrPVEMapPage, 1)
  QUELLMOOR_FIELD(std::string, OpponentName, "")
  // The account type from the backend.
  QUELLMOOR_FIELD(std::string, Type, "")
  QUELLMOOR_FIELD(int, MissionPlayBattleGemProgress, 0)
  QUELLMOOR_FIELD(int, MissionWinBattleGemProgress, 0)
  QUELLMOOR_FIELD(int, MissionWinBattleGemClaimedId, 0)
  QUELLMOOR_FIELD(std::vector<PlayerChallenge>, PlayerChallenges, {})
  QUELLMOOR_FIELD(cDateTime, PlayerChallengeExpiryDateTime, {})
  QUELLMOOR_FIELD(std::string, LastGetDailyLoginRewardCampaignId, "")
  QUELLMOOR_FIELD(int, LastGetDailyLoginRewardIndex, 0)
  QUELLMOOR_FIELD(cDateTime, LastGetDailyLoginRewardDateTime, {})
  QUELLMOOR_FIELD(cDateTime, LastGetShareVideoRewardDateTime, {})

 public:
  static constexpr int kTeamSlots = 5;

 protected:
  cGamePlayer();
  ~cGamePlayer() override = default;

 private:
  std::vector<cHero*>* team(HeroTeamType type);
  const std::vector<cHero*>* team(HeroTeamType type) const;

  // Indexed by HeroTeamType; 0 and 9 are not used.
  std::array<std::vector<cHero*>, 11> mHeroTeams;
  std::unique_ptr<cPlayerCardInventory> mPlayerCardInventory;
  std::unique_ptr<cPlayerHeroInventory> mPlayerHeroInventory;
};
