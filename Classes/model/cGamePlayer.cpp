/*
 * Holds the local player's state: balances, progress, owned cards and heroes, and the stored
 * teams. The constructor only sets empty values; init then builds both inventories from the loaded
 * definitions and reads the teams and selections from the settings. Teams hold plain pointers into
 * the hero inventory, which init replaces, so hero pointers taken before init must be fetched
 * again. Changes to a team stay in memory until saveHeroTeam writes them. reset clears the state,
 * saves the cleared teams and runs init again.
 */
#include "model/cGamePlayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/core/UserDefault.h"
#include "model/CardDef.h"
#include "model/GameConfig.h"
#include "model/ModelTexts.h"

namespace {

const char* const kPvpTeamKey = "pvp-team-type";
const char* const kPveMapPageKey = "pve-map-page";
// A team stored with no hero at all starts with these.
const int kDefaultTeam[] = {1001, 1003, 1004};

std::string teamSlotKey(HeroTeamType type, int slot) {
  char key[48];
  // League2 with slot 0 gives "hero-team-2-index-0". The format names settings already stored on
  // the device, so changing it loses the saved teams. The buffer fits the longest case, 39
  // characters and the terminator.
  std::snprintf(key, sizeof key, "hero-team-%d-index-%d", static_cast<int>(type), slot);
  return key;
}

void addClamped(int& balance, int amount) {
  // Computed in long long, so a large reward stops at INT_MAX instead of wrapping to a negative
  // balance.
  long long sum = static_cast<long long>(balance) + amount;
  balance = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

bool spend(int& balance, int amount) {
  // A balance of 50 refuses 60 and stays 50, while spending exactly 50 succeeds and leaves 0.
  if (balance < amount) return false;
  addClamped(balance, -amount);
  return true;
}

int standingKey(const cHero* hero) {
  const HeroDef* def = hero->getHeroDef();
  // The row decides first and the index within it second: row 2 with index 3 gives 203. This holds
  // while the index stays between 0 and 99. The hero must have a definition.
  return def->getHeroPosition() * 100 + def->getHeroLocalStandingIndex();
}

}  // namespace

cGamePlayer* cGamePlayer::singleton() {
  // Created on first use and kept until the process ends.
  static cGamePlayer* instance = new cGamePlayer();
  return instance;
}

cGamePlayer::cGamePlayer()
    : mPlayerCardInventory(std::make_unique<cPlayerCardInventory>()),
      mPlayerHeroInventory(std::make_unique<cPlayerHeroInventory>()) {
  initVariable();
}

// Resets plain values only. The teams, both inventories and the settings are left to init and
// reset.
void cGamePlayer::initVariable() {
  mScore = mRank = mRankInFriend = mLeagueId = mTopLeagueId = 0;
  mDisplayName.clear();
  mGold = mGem = mSkillToken = mDust = 0;
  mLastGold = mLastGem = mLastSkillToken = mLastDust = 0;
  mFullStaminaEndDateTime = cDateTime();
  mLastGetLeagueDailyRewardDateTime = cDateTime();
  mTodayBattleCount = mTodayWinBattleCount = mTodayFriendBattleCount = mTotalWinBattleCount = 0;
  mLastDailyRewardLeagueId = 0;
  mWinLeagueBattleRewardCard = nullptr;
  mPlayFriendBattleRewardDust = 0;
  mLatestClearPVEBattleId = 0;
  mClearPVEMapBattleIdAr.clear();
  mCurrPvpTeamType = HeroTeamType::League1;
  mOpponentName.clear();
  mType.clear();
  mMissionPlayBattleGemProgress = mMissionWinBattleGemProgress = mMissionWinBattleGemClaimedId = 0;
  mLastGetDailyLoginRewardCampaignId.clear();
  mLastGetDailyLoginRewardIndex = 0;
}

bool cGamePlayer::init() {
  // Every team points into the hero store that is about to be replaced.
  for (auto& heroes : mHeroTeams) heroes.clear();
  mPlayerCardInventory = std::make_unique<cPlayerCardInventory>();
  mPlayerCardInventory->initPlayerCardInventory();
  mPlayerHeroInventory = std::make_unique<cPlayerHeroInventory>();
  mPlayerHeroInventory->initPlayerHeroInventory();
  loadCurrPvpTeam();
  loadCurrPveMapPage();
  // Runs after the hero inventory is filled, because loadHeroTeam looks up each stored id there.
  // The opponent, tutorial and campaign map teams are not loaded and stay empty.
  for (HeroTeamType type : {HeroTeamType::League1, HeroTeamType::League2, HeroTeamType::League3, HeroTeamType::Practice,
                            HeroTeamType::Campaign}) {
    loadHeroTeam(type);
  }
  return true;
}

void cGamePlayer::reset() {
  initVariable();
  for (int type = 1; type <= 10; ++type) {
    removeHeroTeamAll(static_cast<HeroTeamType>(type));
    // Saving an empty team writes 0 to each of its slots. The init call below then finds nothing
    // stored and gives the loaded teams the default heroes, so this loop has to run before it.
    saveHeroTeam(static_cast<HeroTeamType>(type));
  }
  mCurrPvpTeamType = HeroTeamType::League1;
  // Saved before init, which reads the selection back and would otherwise bring the old one back.
  saveCurrPvpTeam();
  init();
}

void cGamePlayer::addGold(int amount) { addClamped(mGold, amount); }
bool cGamePlayer::spendGold(int amount) { return spend(mGold, amount); }
void cGamePlayer::addGem(int amount) { addClamped(mGem, amount); }
bool cGamePlayer::spendGem(int amount) { return spend(mGem, amount); }
void cGamePlayer::addToken(int amount) { addClamped(mSkillToken, amount); }
bool cGamePlayer::spendToken(int amount) { return spend(mSkillToken, amount); }
void cGamePlayer::addDust(int amount) { addClamped(mDust, amount); }
bool cGamePlayer::spendDust(int amount) { return spend(mDust, amount); }

std::vector<cHero*>* cGamePlayer::team(HeroTeamType type) {
  int index = static_cast<int>(type);
  // Null for a type outside the list. Index 0 is refused too, since the team types start at 1. The
  // methods below rely on this check for their range.
  return index >= 1 && index < static_cast<int>(mHeroTeams.size()) ? &mHeroTeams[index] : nullptr;
}

const std::vector<cHero*>* cGamePlayer::team(HeroTeamType type) const {
  // Lets both versions share one range check; the lookup itself changes nothing.
  return const_cast<cGamePlayer*>(this)->team(type);
}

std::vector<cHero*> cGamePlayer::getHeroTeam(HeroTeamType type) const {
  const std::vector<cHero*>* heroes = team(type);
  // A copy: changes to it reach the player only through setHeroTeam.
  return heroes != nullptr ? *heroes : std::vector<cHero*>();
}

void cGamePlayer::setHeroTeam(HeroTeamType type, const std::vector<cHero*>& heroes) {
  // Replaces the list as given, while the slot limit is applied in addHeroTeamHero. The heroes
  // must not be null, because saving and sorting read their definitions.
  if (std::vector<cHero*>* stored = team(type)) *stored = heroes;
}

void cGamePlayer::removeHeroTeamAll(HeroTeamType type) {
  if (std::vector<cHero*>* heroes = team(type)) heroes->clear();
}

bool cGamePlayer::addHeroTeamHero(HeroTeamType type, cHero* hero) {
  std::vector<cHero*>* heroes = team(type);
  // Refuses a full team. It does not look for the hero among those already there.
  if (heroes == nullptr || hero == nullptr || heroes->size() >= kTeamSlots) return false;
  heroes->push_back(hero);
  return true;
}

bool cGamePlayer::removeHeroTeamHero(HeroTeamType type, const cHero* hero) {
  std::vector<cHero*>* heroes = team(type);
  if (heroes == nullptr || heroes->empty()) return false;
  auto it = std::find(heroes->begin(), heroes->end(), hero);
  if (it != heroes->end()) heroes->erase(it);
  // True means that the team had heroes, even if this one was not among them.
  return true;
}

bool cGamePlayer::removeHeroTeamHero(HeroTeamType type, int position) {
  std::vector<cHero*>* heroes = team(type);
  if (heroes == nullptr || heroes->empty()) return false;
  // A position outside the team removes nothing, yet the result is still true for a team with
  // heroes.
  if (position >= 0 && position < static_cast<int>(heroes->size())) heroes->erase(heroes->begin() + position);
  return true;
}

void cGamePlayer::saveHeroTeam(HeroTeamType type) {
  const std::vector<cHero*> heroes = getHeroTeam(type);
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  for (int slot = 0; slot < kTeamSlots; ++slot) {
    // Slots past the end of the team get 0, which overwrites heroes left from a longer team saved
    // earlier. 0 is the mark for an empty slot, so it cannot serve as a hero id.
    int id = slot < static_cast<int>(heroes.size()) ? heroes[slot]->getHeroDef()->getId() : 0;
    settings->setIntegerForKey(teamSlotKey(type, slot), id);
  }
  settings->flush();
}

void cGamePlayer::loadHeroTeam(HeroTeamType type) {
  if (team(type) == nullptr) return;
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  std::vector<cHero*> heroes;
  bool anyStored = false;
  for (int slot = 0; slot < kTeamSlots; ++slot) {
    int id = settings->getIntegerForKey(teamSlotKey(type, slot), 0);
    if (id == 0) continue;
    // Set before the lookup, so a team whose stored ids are all unknown loads empty instead of
    // getting the defaults.
    anyStored = true;
    // Heroes are appended, so an empty slot or an unknown id leaves no gap and later heroes move
    // forward.
    if (cHero* hero = mPlayerHeroInventory->find(id)) heroes.push_back(hero);
  }
  if (!anyStored) {
    for (int id : kDefaultTeam) {
      if (cHero* hero = mPlayerHeroInventory->find(id)) heroes.push_back(hero);
    }
  }
  *team(type) = heroes;
}

std::vector<cHero*> cGamePlayer::sortHeroTeamByPositionF2B(std::vector<cHero*> heroes) {
  // Sorts the copy passed in, with lower standing keys first. Heroes with equal keys keep their
  // order.
  std::stable_sort(heroes.begin(), heroes.end(),
                   [](const cHero* a, const cHero* b) { return standingKey(a) < standingKey(b); });
  return heroes;
}

std::vector<cHero*> cGamePlayer::sortHeroTeamByPositionB2F(std::vector<cHero*> heroes) {
  // Equal keys keep their order here too, so the result is not always the exact reverse of the
  // front-to-back one.
  std::stable_sort(heroes.begin(), heroes.end(),
                   [](const cHero* a, const cHero* b) { return standingKey(a) > standingKey(b); });
  return heroes;
}

void cGamePlayer::sortHeroTeamByPositionF2B(HeroTeamType type) {
  // Changes the stored team in memory; saveHeroTeam is still needed to keep the new order.
  if (std::vector<cHero*>* heroes = team(type)) *heroes = sortHeroTeamByPositionF2B(*heroes);
}

void cGamePlayer::sortHeroTeamByPositionB2F(HeroTeamType type) {
  if (std::vector<cHero*>* heroes = team(type)) *heroes = sortHeroTeamByPositionB2F(*heroes);
}

void cGamePlayer::saveCurrPvpTeam() {
  engine::UserDefault::getInstance()->setIntegerForKey(kPvpTeamKey, static_cast<int>(mCurrPvpTeamType));
  engine::UserDefault::getInstance()->flush();
}

void cGamePlayer::loadCurrPvpTeam() {
  // Nothing stored reads as 1, the first league team.
  int type = engine::UserDefault::getInstance()->getIntegerForKey(kPvpTeamKey, 1);
  // Only the three league teams can be the league team.
  mCurrPvpTeamType = type >= 1 && type <= 3 ? static_cast<HeroTeamType>(type) : HeroTeamType::League1;
}

void cGamePlayer::saveCurrPveMapPage() {
  engine::UserDefault::getInstance()->setIntegerForKey(kPveMapPageKey, mCurrPVEMapPage);
  engine::UserDefault::getInstance()->flush();
}

void cGamePlayer::loadCurrPveMapPage() {
  mCurrPVEMapPage = engine::UserDefault::getInstance()->getIntegerForKey(kPveMapPageKey, 1);
}

int cGamePlayer::getHeroCardCount(const cHero* hero) const {
  // Counts owned copies, equipped or not. A null hero gives 0 and is therefore Locked in
  // getHeroActiveState.
  return hero != nullptr ? mPlayerCardInventory->getHeroCardCount(hero->getHeroDef()) : 0;
}

HeroActiveState cGamePlayer::getHeroActiveState(const cHero* hero) const {
  int count = getHeroCardCount(hero);
  if (count <= 0) return HeroActiveState::Locked;
  return count < 10 ? HeroActiveState::Incomplete : HeroActiveState::Active;
}

std::vector<cHero*> cGamePlayer::getHeroVector(HeroPositionFilter filter) const {
  // The filter's number is compared directly with the definition's position, so the enum values
  // and the positions in the data must stay in step.
  int row = static_cast<int>(filter);
  if (row < 0 || row > 3) return {};
  std::vector<cHero*> heroes;
  for (cHero* hero : mPlayerHeroInventory->getVector()) {
    if (row == 0 || hero->getHeroDef()->getHeroPosition() == row) heroes.push_back(hero);
  }
  // Most cards in variation 0 first, then most copies owned, then the lower id. Of two heroes with
  // 10 equipped, one owning 15 copies comes before one owning 12. Because ids differ, no two
  // heroes tie and the order is the same on each call.
  std::sort(heroes.begin(), heroes.end(), [this](const cHero* a, const cHero* b) {
    int equippedA = a->getHeroEquipCardCount(0), equippedB = b->getHeroEquipCardCount(0);
    if (equippedA != equippedB) return equippedA > equippedB;
    int ownedA = getHeroCardCount(a), ownedB = getHeroCardCount(b);
    if (ownedA != ownedB) return ownedA > ownedB;
    return a->getHeroDef()->getId() < b->getHeroDef()->getId();
  });
  return heroes;
}

int cGamePlayer::getLeagueType(int leagueId) {
  // Indexed by league id minus 1 and read together with the tier table: id 9 gives type 4 here and
  // tier 2 there. Both tables need 16 entries to match the range check.
  static const int types[] = {1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};
  return leagueId >= 1 && leagueId <= 16 ? types[leagueId - 1] : 0;
}

int cGamePlayer::getLeagueTier(int leagueId) {
  static const int tiers[] = {1, 2, 1, 2, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
  return leagueId >= 1 && leagueId <= 16 ? tiers[leagueId - 1] : 0;
}

std::string cGamePlayer::getLeagueTypeString(int leagueId) {
  // Indexed by league type. Entry 0 repeats the first name for ids outside 1 to 16, for which
  // getLeagueType returns 0. Id 9 has type 4 and so gives LEAGUE_TYPE_EXPERT. A new type needs an
  // entry here, or the index runs past the end.
  static const char* const keys[] = {"LEAGUE_TYPE_NOVICE",  "LEAGUE_TYPE_NOVICE", "LEAGUE_TYPE_ADVENTURER",
                                     "LEAGUE_TYPE_WARRIOR", "LEAGUE_TYPE_EXPERT", "LEAGUE_TYPE_MASTER",
                                     "LEAGUE_TYPE_CHAMPION"};
  return modelTextOr("userInterface", keys[getLeagueType(leagueId)], "");
}

LeagueDef cGamePlayer::getLeagueDefByID(int leagueId) {
  const std::vector<LeagueDef> leagues = GameConfig::Singleton()->getLeagueDefs();
  for (const LeagueDef& league : leagues) {
    if (league.getLeagueId() == leagueId) return league;
  }
  // An unknown id gives the first configured league, and an empty configuration a default
  // LeagueDef. The result is a copy, so it does not depend on the local list.
  return leagues.empty() ? LeagueDef() : leagues.front();
}
