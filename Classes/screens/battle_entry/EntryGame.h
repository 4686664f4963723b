#pragma once
// What the battle entry and result screens need of the game controller, the player
// model and the configuration, in the screens' own terms. The game installs the one
// over GameLogic (BattleEntryGameLogic); screen tests install a double of their own.
// Asynchronous operations answer through their callback on the main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screens/battle_entry/EntryRules.h"

namespace battle_entry {

struct MapBattle {
  int id = 0;
  int prizeHeroId = 0;
  int prizeGem = 0;
  int staminaCost = 0;
  int prizeCardId = 0;  // the prize hero's card won, 0 for a gem prize
  std::string file;     // below "data/pveMap"
  bool cleared = false;
  bool locked = false;
};

// A hero of the result screen's team: its bar runs from start to end + level gain.
struct ResultHero {
  int heroId = 0;
  float startFraction = 0;
  float endFraction = 0;
  int lastLevel = 1;
  int level = 1;
};

enum class FriendRequest { Sent, AlreadySent, NotFound };

// How a realtime search is getting on: in a room waiting (again, after a contender left),
// a contender met and the match being made, or nobody in time and the computer standing in.
enum class SearchStage { Waiting, ContenderFound, ComputerStandsIn };

class EntryGame {
 public:
  virtual ~EntryGame() = default;
  // The installed one (not owned); null when none is installed.
  static EntryGame* shared();
  static void install(EntryGame* game);

  // ---- the player model
  virtual std::vector<int> team(int teamType) const = 0;
  virtual void setTeam(int teamType, const std::vector<int>& heroIds, bool store) = 0;
  // Puts the team's back-row heroes first, as a computer team stands.
  virtual void sortTeamBackToFront(int teamType) = 0;
  virtual int currentPvpTeamType() const = 0;
  virtual void setCurrentPvpTeamType(int teamType) = 0;
  virtual void saveCurrentPvpTeam() = 0;
  // Owned heroes with ten or more cards, in the hero store's order.
  virtual std::vector<int> activeHeroes() const = 0;
  virtual std::string displayName() const = 0;
  virtual int leagueId() const = 0;
  virtual int score() const = 0;
  virtual int rank() const = 0;
  virtual int stamina() const = 0;
  virtual int maxStamina() const = 0;
  virtual std::int64_t secondsToNextStamina() const = 0;
  virtual int gold() const = 0;
  virtual int gems() const = 0;
  // Asks the backend for the player's rank and rank among friends; rank() reads the answer.
  virtual void requestRank() {}
  // Asks the backend for the league's battle rewards (battle-prepare's league modes).
  virtual void requestBattleReward() {}
  // League progress of the prepare screen: score in league and the league's span (0: top).
  virtual int scoreInLeague(int score) const = 0;
  virtual int leagueSpan(int leagueId) const = 0;

  // ---- tutorial (steps count only in the controller's tutorial mode)
  virtual bool tutorialMode() const = 0;
  virtual bool isTutorialStep(int step) const = 0;
  // The current step is `step`: it is stored and passed (true).
  virtual bool passTutorialStep(int step, bool save) = 0;
  // ---- tutorial hints
  // Trigger `trigger` holds `value`: it moves on by one and is stored (true).
  virtual bool passTutorialTrigger(int trigger, int value) = 0;
  // The analytics event "TUTORIAL" of a step ("tutorial_17").
  virtual void logTutorialStep(const std::string& step) = 0;
  // Ten of each tutorial hero's first card, owned and alone in its first deck.
  virtual void stageTutorialDecks() = 0;
  // The experience of tutorial result `stage` (1 to 3, the first three tutorial battles):
  // the heroes of team 8 start again from nothing and gain the stage's experience, so the
  // result's bars run over the last gain and its level-ups bring their cards.
  virtual void grantTutorialExp(int stage) { (void)stage; }

  // ---- the campaign map and practice
  virtual int mapPage() const = 0;
  virtual void setMapPage(int page, bool store) = 0;
  virtual int mapPageCount() const = 0;
  virtual bool isMapPageLocked(int page) const = 0;
  virtual std::vector<MapBattle> mapBattles(int page) const = 0;
  virtual std::vector<int> backgroundWeights() const = 0;
  virtual std::uint32_t random() = 0;

  // ---- battle starts
  virtual void confirmHeroTeam(const std::vector<int>& heroIds, std::function<void()> done) = 0;
  // The realtime search for a league (or casual) contender; `found` gets the battle mode:
  // 1 a contender joined and the backend started the match, 2 nobody joined within the
  // league's replacement time and the computer stands in.
  virtual void startMatchmaking(bool casual, std::function<void(int battleMode)> found) = 0;
  // `heard` follows the next search's stages until it finds or is cancelled (called
  // before startMatchmaking, so a computer standing in at once is heard too).
  virtual void watchMatchmaking(std::function<void(SearchStage)> heard) { (void)heard; }
  // Leaves the room and forgets the pending `found` and `heard`.
  virtual void cancelMatchmaking() = 0;
  virtual bool pvpIsStarter() const = 0;
  virtual int pvpBackgroundIndex() const = 0;
  virtual void playMapBattle(int battleId, std::function<void()> done) = 0;

  // ---- results (already applied to the model by the controller)
  virtual ResultInputs resultInputs() const = 0;
  virtual LeaguePageInputs leagueInputs() const = 0;
  virtual std::vector<ResultHero> resultTeam(int teamType) const = 0;
  virtual std::string opponentName() const = 0;
  // The cards to reveal: the mode's prize cards, then each team hero's level-up cards
  // in team order; the level-up cards are marked new as they are taken.
  virtual std::vector<WonCard> takeResultCards(int mode, const ResultRewards& rewards) = 0;
  // The deck offer's rule for a card received (the owner hero's variation 0).
  virtual bool offersAutoInsert(int cardId) const = 0;
  // Yes to the offer: one default copy out, the card in; `done` once the backend has it.
  virtual void autoInsert(int cardId, std::function<void()> done) = 0;
  // A friend request to the last opponent, once the backend has found the player.
  virtual void addOpponentAsFriend(std::function<void(FriendRequest)> done) = 0;

  // The daily share-video reward's gems when it can be claimed now, else 0.
  virtual int shareVideoRewardGems() const = 0;
  virtual void redeemShareVideoReward(std::function<void()> done) = 0;

  // ---- a new player's sign-up (the campaign popup at tutorial step 58)
  // Signs up, leaves the tutorial mode and runs the rest of the start-up chain; `state`
  // hears each stage (1 packages, 2 player data, 3 purchases, 4 event hero, 5 realtime)
  // and `done` runs once the realtime connection stands. The chain runs to its end in the
  // game whoever listens; a call while it runs sends nothing again and only hands the
  // chain's stages and end to the new caller.
  virtual void signUpAndStart(std::function<void(int state)> state, std::function<void()> done) = 0;
  // A chain of signUpAndStart is under way (until its `done`).
  virtual bool signUpRunning() const { return false; }
  // `heard` once, when the next sign-up succeeds.
  virtual void watchSignUp(std::function<void()> heard) { (void)heard; }
  // A sign-up's success as the screen it was started from answers it: in tutorial mode
  // step 59 passed and stored, the tutorial mode left, every tutorial trigger set to 1 and
  // stored; then, once the resource packages are complete (state 1 while they are not),
  // the local player data reset and asked for again (state 2) and `requested` runs. Done
  // once per sign-up: a second call only hears `requested`.
  virtual void completeSignUp(std::function<void(int state)> state, std::function<void()> requested) {
    (void)state;
    if (requested) requested();
  }
  virtual StartupFiles startupFiles() const = 0;

  // ---- the stamina refill, the play-battle gem mission and the rating offer
  virtual int refillPrice() const { return 0; }
  // Refills all stamina for refillPrice() gems: `done(true)` once the backend has it,
  // `done(false)` on a failure event or when the controller sent nothing.
  virtual void refillStamina(std::function<void(bool refilled)> done) { done(false); }
  // The league battles counted towards the mission's gems, of `playBattleMissionMax()`.
  virtual int playBattleMissionProgress() const { return 0; }
  virtual int playBattleMissionMax() const { return 0; }
  virtual int playBattleMissionReward() const { return 0; }
  // Opens the game's page in the store for a review.
  virtual void openStoreReview() {}
  virtual int ratingPrizeDust() const { return 0; }
  // As refillStamina, for the rating's dust (granted once per account).
  virtual void redeemRatingReward(std::function<void(bool granted)> done) { done(false); }

  // Gems and gold from before the battle, which the currency bar counts up from.
  virtual int lastGems() const = 0;
  virtual int lastGold() const = 0;
  // The battle screen's result report: the controller's result action, then `done`.
  virtual void reportBattleResult(const std::string& action, bool won, std::function<void()> done) = 0;
};

}  // namespace battle_entry
