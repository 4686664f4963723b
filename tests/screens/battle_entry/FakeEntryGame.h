/*
 * Stands in for the player's game state and its server-like actions, so a test can drive the entry
 * screens without either. Getters hand back plain fields that the test sets beforehand. Most
 * actions with a completion callback log the call and park the callback in a pending slot, and the
 * screen gets its reply when the test runs that slot, for bool and argument-free callbacks through
 * `answer`. Battle reports and `completeSignUp` are the exceptions and call back at once. A helper
 * at the end builds a page of map battles to put into `battles`.
 */
#pragma once
// The game as the battle entry screens see it, held in memory: teams, stamina, the map's
// battles and the end-of-battle records are set by the test; the asynchronous actions
// are recorded and answered when the test says so.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "screens/battle_entry/EntryGame.h"

namespace battle_entry_test {

using namespace battle_entry;

// The fields are public because tests both set up state and inspect calls through them. Each
// pending slot holds one callback: starting the same action again replaces the earlier callback
// without running it, while the logs and counters still show both calls.
class FakeEntryGame : public EntryGame {
 public:
  std::map<int, std::vector<int>> teams;
  // Entries are set to true by a storing `setTeam` and are not reset by a later unstored one, so
  // this tells whether a team type was ever stored, not whether its present content was.
  std::map<int, bool> storedTeams;
  int pvpTeamType = 1;
  // Stays 0 until `saveCurrentPvpTeam` runs, which lets a test tell a mere switch of team type
  // from a saved one.
  int savedPvpTeamType = 0;
  std::vector<int> active;
  int staminaNow = 5, staminaMax = 5;
  int leagueNow = 1, scoreNow = 0, rankNow = 0;
  std::map<int, int> spans{{1, 100}};
  bool tutorial = false;
  int tutorialStep = 0;
  int page = 1;
  int storedPage = 0;
  std::map<int, std::vector<MapBattle>> battles;
  std::vector<int> weights{0, 3, 1};
  std::uint32_t nextRandom = 0;
  bool starter = true;
  int background = 2;
  ResultInputs result;
  LeaguePageInputs league;
  std::vector<ResultHero> heroes;
  std::vector<WonCard> wonCards;
  std::vector<int> autoInsertOffered;  // card ids whose deck takes them
  int lastGemCount = 0, lastGoldCount = 0;

  // The actions the screens started, answered by the test.
  std::vector<std::vector<int>> confirmedTeams;
  std::function<void()> pendingConfirm;
  std::vector<bool> matchmakings;  // casual flag of each search
  std::function<void(int)> pendingMatch;
  std::function<void(battle_entry::SearchStage)> searchStages;  // the search's progress
  int cancels = 0;
  std::vector<int> playedMapBattles;
  std::function<void()> pendingMapBattle;
  std::vector<std::string> reported;
  std::function<void(const std::string&, bool)> onReport;
  std::vector<int> autoInserted;
  std::function<void()> pendingAutoInsert;
  int shareGems = 0;
  int shareRedeems = 0;
  std::function<void()> pendingShare;
  int friendRequests = 0;
  int gemsNow = 0, price = 20;
  int refills = 0;
  std::function<void(bool)> pendingRefill;
  int missionProgress = 0, missionMax = 5, missionReward = 10;
  int storeReviews = 0, prizeDust = 100;
  int ratingRedeems = 0;
  std::function<void(bool)> pendingRating;
  std::function<void(FriendRequest)> pendingFriend;
  std::vector<int> signUps;  // the tutorial step at each sign-up
  std::function<void(int)> signUpState;
  std::function<void()> pendingSignUp;
  StartupFiles files;

  std::vector<int> team(int type) const override {
    auto it = teams.find(type);
    return it == teams.end() ? std::vector<int>{} : it->second;
  }
  // The heroes the player owns; empty: every hero is owned.
  std::vector<int> owned;
  // Drops heroes the player doesn't own and keeps the order of the rest. With `owned` {1, 3}, the
  // ids {3, 2, 1} become {3, 1}; with `owned` empty all three stay. The team changes in memory
  // even when `store` is false.
  void setTeam(int type, const std::vector<int>& ids, bool store) override {
    std::vector<int> kept;
    for (int id : ids)
      if (owned.empty() || std::find(owned.begin(), owned.end(), id) != owned.end()) kept.push_back(id);
    teams[type] = kept;
    if (store) storedTeams[type] = true;
  }
  // Where each hero stands (higher: further back); unlisted heroes stand at 0.
  std::map<int, int> positions;
  // Sorts by descending position, and the stable sort leaves heroes with equal positions in their
  // previous order. With positions {1: 10, 2: 30}, the team {1, 5, 2} becomes {2, 1, 5}, as the
  // unlisted hero 5 counts as 0.
  void sortTeamBackToFront(int type) override {
    std::stable_sort(teams[type].begin(), teams[type].end(), [this](int a, int b) {
      const auto at = [this](int id) { return positions.count(id) ? positions.at(id) : 0; };
      return at(a) > at(b);
    });
  }
  int currentPvpTeamType() const override { return pvpTeamType; }
  void setCurrentPvpTeamType(int type) override { pvpTeamType = type; }
  void saveCurrentPvpTeam() override { savedPvpTeamType = pvpTeamType; }
  std::vector<int> activeHeroes() const override { return active; }
  std::string displayName() const override { return "Tester"; }
  int leagueId() const override { return leagueNow; }
  int score() const override { return scoreNow; }
  int rank() const override { return rankNow; }
  int rankRequests = 0, battleRewardRequests = 0;
  void requestRank() override { ++rankRequests; }
  void requestBattleReward() override { ++battleRewardRequests; }
  int stamina() const override { return staminaNow; }
  int maxStamina() const override { return staminaMax; }
  std::int64_t secondsToNextStamina() const override { return 7; }
  int gold() const override { return 0; }
  int gems() const override { return gemsNow; }
  // Works as if a league were 100 points wide, matching the default span of league 1: a score of
  // 250 gives 50. It doesn't consult `spans`, so changing a span leaves this result as it was.
  int scoreInLeague(int s) const override { return s % 100; }
  int leagueSpan(int id) const override {
    auto it = spans.find(id);
    return it == spans.end() ? 0 : it->second;
  }
  bool tutorialMode() const override { return tutorial; }
  bool isTutorialStep(int step) const override { return tutorial && tutorialStep == step; }
  // Advances by one when the tutorial is on and `step` is the current step; otherwise nothing
  // changes. Passing the same step twice therefore succeeds once.
  bool passTutorialStep(int step, bool) override {
    if (!isTutorialStep(step)) return false;
    ++tutorialStep;
    return true;
  }
  // ---- tutorial hints
  std::map<int, int> triggers;
  std::vector<std::string> loggedSteps;
  int decksStaged = 0;
  // A trigger not seen before starts at 0, since the map lookup creates it. So value 0 passes
  // first and moves the trigger to 1, after which 0 is refused and 1 passes.
  bool passTutorialTrigger(int trigger, int value) override {
    if (triggers[trigger] != value) return false;
    ++triggers[trigger];
    return true;
  }
  void logTutorialStep(const std::string& step) override { loggedSteps.push_back(step); }
  void stageTutorialDecks() override { ++decksStaged; }
  std::vector<int> grantedExp;  // the tutorial result stages whose experience was given
  void grantTutorialExp(int stage) override { grantedExp.push_back(stage); }

  int mapPage() const override { return page; }
  void setMapPage(int p, bool store) override {
    page = p;
    if (store) storedPage = p;
  }
  // Counts the entries in `battles`, not the highest page number: filling just page 3 gives a
  // count of 1.
  int mapPageCount() const override { return static_cast<int>(battles.size()); }
  int firstLockedPage = 2;
  bool isMapPageLocked(int p) const override { return p >= firstLockedPage; }
  std::vector<MapBattle> mapBattles(int p) const override {
    auto it = battles.find(p);
    return it == battles.end() ? std::vector<MapBattle>{} : it->second;
  }
  std::vector<int> backgroundWeights() const override { return weights; }
  // Counts up from `nextRandom`, giving 0, 1, 2 and so on by default, so a test can fix a random
  // choice by setting the field first.
  std::uint32_t random() override { return nextRandom++; }
  void confirmHeroTeam(const std::vector<int>& ids, std::function<void()> done) override {
    confirmedTeams.push_back(ids);
    pendingConfirm = std::move(done);
  }
  void startMatchmaking(bool casual, std::function<void(int)> found) override {
    matchmakings.push_back(casual);
    pendingMatch = std::move(found);
  }
  void watchMatchmaking(std::function<void(battle_entry::SearchStage)> heard) override {
    searchStages = std::move(heard);
  }
  // Clears the team confirmation as well as the search, because either may be waiting when the
  // player cancels. The dropped callbacks are not run, and a later `answer` on the cleared
  // confirmation does nothing.
  void cancelMatchmaking() override {
    ++cancels;
    pendingConfirm = nullptr;
    pendingMatch = nullptr;
    searchStages = nullptr;
  }
  bool pvpIsStarter() const override { return starter; }
  int pvpBackgroundIndex() const override { return background; }
  void playMapBattle(int id, std::function<void()> done) override {
    playedMapBattles.push_back(id);
    pendingMapBattle = std::move(done);
  }
  ResultInputs resultInputs() const override { return result; }
  LeaguePageInputs leagueInputs() const override { return league; }
  std::vector<ResultHero> resultTeam(int) const override { return heroes; }
  std::string opponentName() const override { return "Rival"; }
  // Returns the same list on every call and leaves `wonCards` filled, whatever the arguments.
  std::vector<WonCard> takeResultCards(int, const ResultRewards&) override { return wonCards; }
  bool offersAutoInsert(int cardId) const override {
    return std::find(autoInsertOffered.begin(), autoInsertOffered.end(), cardId) != autoInsertOffered.end();
  }
  void autoInsert(int cardId, std::function<void()> done) override {
    autoInserted.push_back(cardId);
    pendingAutoInsert = std::move(done);
  }
  void addOpponentAsFriend(std::function<void(FriendRequest)> done) override {
    ++friendRequests;
    pendingFriend = std::move(done);
  }
  int shareVideoRewardGems() const override { return shareGems; }
  void redeemShareVideoReward(std::function<void()> done) override {
    ++shareRedeems;
    pendingShare = std::move(done);
  }
  // A call while the chain runs joins it: no second sign-up.
  void signUpAndStart(std::function<void(int)> state, std::function<void()> done) override {
    if (!pendingSignUp) signUps.push_back(tutorialStep);
    signUpState = std::move(state);
    pendingSignUp = std::move(done);
  }
  bool signUpRunning() const override { return static_cast<bool>(pendingSignUp); }
  std::vector<std::function<void()>> signUpWatchers;
  int completedSignUps = 0;
  void watchSignUp(std::function<void()> heard) override { signUpWatchers.push_back(std::move(heard)); }
  // Calls `requested` before returning, and leaves both the watchers and `pendingSignUp` alone;
  // the watchers hear of success through `signUpSucceeds`.
  void completeSignUp(std::function<void(int)>, std::function<void()> requested) override {
    ++completedSignUps;
    if (requested) requested();
  }
  // The sign-up succeeds: every screen watching hears it once.
  void signUpSucceeds() {
    // The list is emptied before the loop, so a watcher that registers again while being called
    // joins the fresh list. It then waits for the next success instead of changing the vector
    // being walked.
    for (auto& heard : std::exchange(signUpWatchers, {}))
      if (heard) heard();
  }
  StartupFiles startupFiles() const override { return files; }
  int lastGems() const override { return lastGemCount; }
  int lastGold() const override { return lastGoldCount; }
  // Runs `onReport` before `done`, so a test can put the result data in place before the caller
  // moves on. `done` must hold a function, as calling an empty one throws.
  void reportBattleResult(const std::string& action, bool won, std::function<void()> done) override {
    reported.push_back(action);
    if (onReport) onReport(action, won);
    done();
  }

  // Answers a pending action once (the callback may start the next one).
  int refillPrice() const override { return price; }
  // Leaves stamina and gems untouched; a test that expects new amounts sets `staminaNow` and
  // `gemsNow` itself before answering.
  void refillStamina(std::function<void(bool)> done) override {
    ++refills;
    pendingRefill = std::move(done);
  }
  int playBattleMissionProgress() const override { return missionProgress; }
  int playBattleMissionMax() const override { return missionMax; }
  int playBattleMissionReward() const override { return missionReward; }
  void openStoreReview() override { ++storeReviews; }
  int ratingPrizeDust() const override { return prizeDust; }
  void redeemRatingReward(std::function<void(bool)> done) override {
    ++ratingRedeems;
    pendingRating = std::move(done);
  }
  // The slot is emptied before the callback runs, so an action started inside the callback can
  // park its own callback there without it being wiped afterwards. The explicit null is needed
  // because a moved-from `std::function` has an unspecified state. An empty slot is ignored.
  static void answer(std::function<void(bool)>& pending, bool ok) {
    auto run = std::move(pending);
    pending = nullptr;
    if (run) run(ok);
  }
  static void answer(std::function<void()>& pending) {
    auto run = std::move(pending);
    pending = nullptr;
    if (run) run();
  }
};

// Twelve battles of page 1: the first cleared, the second next, the rest locked; every
// battle plays the campaign file Lv_01.
inline std::vector<MapBattle> samplePage() {
  std::vector<MapBattle> page;
  for (int id = 1; id <= 12; ++id) {
    MapBattle battle;
    battle.id = id;
    battle.prizeHeroId = 1001;
    battle.prizeGem = 5 * id;
    battle.staminaCost = 1;
    battle.file = "Lv_01.xml";
    // Battles 4, 8 and 12 get card id 0, the other nine get 100101, so one page covers both cases.
    battle.prizeCardId = id % 4 == 0 ? 0 : 100101;
    battle.cleared = id == 1;
    battle.locked = id > 2;
    page.push_back(battle);
  }
  return page;
}

}  // namespace battle_entry_test
