#pragma once
// The battle entry screens' view of the real game: GameLogic's actions and events, the
// player model and the configuration. One per process, installed by the game program.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/RefPtr.h"
#include "screens/battle_entry/EntryGame.h"

class GameLogic;

namespace battle_entry {

class BattleEntryGameLogic : public EntryGame {
 public:
  // Over `logic` (the process's controller when null).
  explicit BattleEntryGameLogic(GameLogic* logic = nullptr);
  ~BattleEntryGameLogic() override;
  // Makes the process's one and installs it.
  static void install();
  // The battle loading overlay's names and teams from the player model and the controller.
  static void installVersusSources();

  std::vector<int> team(int teamType) const override;
  void setTeam(int teamType, const std::vector<int>& heroIds, bool store) override;
  void sortTeamBackToFront(int teamType) override;
  int currentPvpTeamType() const override;
  void setCurrentPvpTeamType(int teamType) override;
  void saveCurrentPvpTeam() override;
  std::vector<int> activeHeroes() const override;
  std::string displayName() const override;
  int leagueId() const override;
  int score() const override;
  int rank() const override;
  void requestRank() override;
  void requestBattleReward() override;
  int stamina() const override;
  int maxStamina() const override;
  std::int64_t secondsToNextStamina() const override;
  int gold() const override;
  int gems() const override;
  int scoreInLeague(int score) const override;
  int leagueSpan(int leagueId) const override;
  bool tutorialMode() const override;
  bool isTutorialStep(int step) const override;
  bool passTutorialStep(int step, bool save) override;
  bool passTutorialTrigger(int trigger, int value) override;
  void logTutorialStep(const std::string& step) override;
  void stageTutorialDecks() override;
  void grantTutorialExp(int stage) override;
  int mapPage() const override;
  void setMapPage(int page, bool store) override;
  int mapPageCount() const override;
  bool isMapPageLocked(int page) const override;
  std::vector<MapBattle> mapBattles(int page) const override;
  std::vector<int> backgroundWeights() const override;
  std::uint32_t random() override;
  void confirmHeroTeam(const std::vector<int>& heroIds, std::function<void()> done) override;
  void startMatchmaking(bool casual, std::function<void(int battleMode)> found) override;
  void watchMatchmaking(std::function<void(SearchStage)> heard) override;
  void cancelMatchmaking() override;
  bool pvpIsStarter() const override;
  int pvpBackgroundIndex() const override;
  void playMapBattle(int battleId, std::function<void()> done) override;
  ResultInputs resultInputs() const override;
  LeaguePageInputs leagueInputs() const override;
  std::vector<ResultHero> resultTeam(int teamType) const override;
  std::string opponentName() const override;
  std::vector<WonCard> takeResultCards(int mode, const ResultRewards& rewards) override;
  bool offersAutoInsert(int cardId) const override;
  void autoInsert(int cardId, std::function<void()> done) override;
  void addOpponentAsFriend(std::function<void(FriendRequest)> done) override;
  int shareVideoRewardGems() const override;
  void redeemShareVideoReward(std::function<void()> done) override;
  void signUpAndStart(std::function<void(int state)> state, std::function<void()> done) override;
  bool signUpRunning() const override;
  void watchSignUp(std::function<void()> heard) override;
  void completeSignUp(std::function<void(int state)> state, std::function<void()> requested) override;
  StartupFiles startupFiles() const override;
  int refillPrice() const override;
  void refillStamina(std::function<void(bool)> done) override;
  int playBattleMissionProgress() const override;
  int playBattleMissionMax() const override;
  int playBattleMissionReward() const override;
  void openStoreReview() override;
  int ratingPrizeDust() const override;
  void redeemRatingReward(std::function<void(bool)> done) override;
  int lastGems() const override;
  int lastGold() const override;
  void reportBattleResult(const std::string& action, bool won, std::function<void()> done) override;

 private:
  class Waiter;
  class SearchWatch;
  // Runs `done` on the first of `events` the controller raises, once.
  void await(std::initializer_list<int> events, std::function<void(int event)> done);
  void forget();
  // Sends a request and answers `done` once: true on `success`, false on a failure event
  // (1 to 5) or at once when the controller did not send it (`action` not running).
  void request(int success, const char* action, const std::function<void()>& send, std::function<void(bool)> done);
  void stopWatchingSearch();
  // The sign-up chain once the player data is asked for: purchases, event hero, realtime.
  void loadPlayer(const std::function<void(int state)>& state);
  struct SignUpChain {
    std::function<void(int)> state;
    std::function<void()> done;
    bool running = false;
    int stage = 0;  // the last stage heard
  };
  enum class Completion { None, Patching, Requested };
  GameLogic& logic() const;
  GameLogic* mLogic;
  std::vector<engine::RefPtr<Waiter>> mWaiters;
  engine::RefPtr<SearchWatch> mSearchWatch;
  std::shared_ptr<SignUpChain> mSignUp = std::make_shared<SignUpChain>();
  Completion mCompletion = Completion::None;
  std::vector<std::function<void()>> mSignedUpRequests;
};

}  // namespace battle_entry
