/*
 * Drives a player match by hand: a search button starts a real or fake search, the match's events
 * report progress in the log, and the start button opens the battle screen. Two flags carry the
 * state between events: mFinding lets the frame handler rewrite the last log line as a countdown,
 * and mComputerOpponent decides the battle mode. Buttons are addressed by index, so their creation
 * order has to agree with the index constants. For setTestBtn and setBackBtn, true takes the
 * button away and false gives it back.
 */
#include "debug/cTestMatchingPlayer.h"

#include <algorithm>

#include "battle_view/scene/BattleSceneArgs.h"
#include "engine/core/Format.h"
#include "framework/app/cApplication.h"
#include "framework/services/cGameServices.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/cOnlineGame.h"
#include "model/CardDef.h"
#include "model/GameConfig.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

namespace Event = GameLogicEvent;

namespace {

constexpr int kBattleScreenId = 13;

GameLogic* logic() { return GameLogic::Singleton(); }
cGamePlayer* me() { return cGamePlayer::singleton(); }
GameConfig* config() { return GameConfig::Singleton(); }

// An id that the inventory does not know gives an empty name, so the mission label can still be
// built.
std::string heroName(int heroId) {
  const HeroDef* hero = HeroDefInventory::Singleton()->find(heroId);
  return hero ? hero->getName() : std::string();
}

// The hours are the total, not the hour of a day, so a span of one day, two hours, five minutes
// and nine seconds reads 26:05:09.
std::string clock(const cDuration& left) {
  return engine::stringFormat("%02d:%02d:%02d", static_cast<int>(left.getTotalHour()), left.getMinute(),
                              left.getSecond());
}

}  // namespace

void cTestMatchingPlayer::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  setUp("Matching Player", true, kBackScreenId);
  // The order of these calls fixes each button's index. A button inserted in the middle shifts the
  // ones after it, and updateLabels would then write its texts on the wrong buttons unless the
  // constants move too.
  createTestBtn("Match Player - League Battle", &cTestMatchingPlayer::onClickMatchLeague);
  createTestBtn("Match Player - Casual Mode", &cTestMatchingPlayer::onClickMatchCasual);
  createTestBtn("Match Fake Player - League Battle", &cTestMatchingPlayer::onClickMatchFakeLeague);
  createTestBtn("Match Fake Player - Casual Mode", &cTestMatchingPlayer::onClickMatchFakeCasual);
  createTestBtn("Start Battle", &cTestMatchingPlayer::onClickStartBattle);
  createTestBtn("Reconnect", &cTestMatchingPlayer::onClickReconnect);
  createTestBtn("Test Play League Battle", &cTestMatchingPlayer::onClickTestPlay);
  createTestBtn("Test Win League Battle", &cTestMatchingPlayer::onClickTestWin);
  createTestBtn("Test Lose League Battle", &cTestMatchingPlayer::onClickTestLose);
  createTestBtn("Test End Friend Battle", &cTestMatchingPlayer::onClickTestEndFriend);
  // Created without text because updateLabels writes the mission into it before onInit ends.
  createTestBtn("", &cTestMatchingPlayer::onClickMission);
  createTestBtn("Get League Daily Reward", &cTestMatchingPlayer::onClickLeagueDaily);
  createTestBtn("Request Battle Reward", &cTestMatchingPlayer::onClickBattleReward);
  createTestBtn("Get Win League Battle Reward", &cTestMatchingPlayer::onClickWinLeagueReward);
  createTestBtn("Get Play Friend Battle Reward", &cTestMatchingPlayer::onClickFriendReward);
  // Starting has to wait for an opponent's info, and reconnecting for a lost connection, so both
  // buttons begin switched off.
  setTestBtn(kStartBattle, true);
  setTestBtn(kReconnect, true);

  GameLogic* game = logic();
  // The listeners are in place before the tester can tap a search button, so no step of the match
  // is missed. Most handlers just log; the others also move the two flags or switch buttons.
  game->addEvent(Event::PVPSelfJoinedGame, this, event_handler(cTestMatchingPlayer::onSelfJoined), true);
  game->addEvent(Event::PVPOpponentJoinedGame, this, event_handler(cTestMatchingPlayer::onOpponentJoined), true);
  game->addEvent(Event::PVPOpponentInfoReady, this, event_handler(cTestMatchingPlayer::onOpponentInfo), true);
  game->addEvent(Event::PVPStartAIReplacement, this, event_handler(cTestMatchingPlayer::onComputerStarted), true);
  game->addEvent(Event::PVPAIInfoReady, this, event_handler(cTestMatchingPlayer::onComputerInfo), true);
  game->addEvent(Event::PVPSelfReady, this, event_handler(cTestMatchingPlayer::onSelfReady), true);
  game->addEvent(Event::PVPOpponentReady, this, event_handler(cTestMatchingPlayer::onOpponentReady), true);
  game->addEvent(Event::PVPBothReady, this, event_handler(cTestMatchingPlayer::onBothReady), true);
  game->addEvent(Event::PVPConnectingError, this, event_handler(cTestMatchingPlayer::onConnectingError), true);
  game->addEvent(Event::PVPReconnectingError, this, event_handler(cTestMatchingPlayer::onReconnectingError), true);
  game->addEvent(Event::PVPSelfDisconnected, this, event_handler(cTestMatchingPlayer::onSelfDisconnected), true);
  game->addEvent(Event::PVPOpponentDisconnected, this, event_handler(cTestMatchingPlayer::onOpponentDisconnected),
                 true);
  game->addEvent(Event::PVPSelfReconnected, this, event_handler(cTestMatchingPlayer::onSelfReconnected), true);
  game->addEvent(Event::PVPOpponentReconnected, this, event_handler(cTestMatchingPlayer::onOpponentReconnected), true);
  // The frame event keeps the remaining times and the search countdown moving without a timer of
  // this screen's own.
  cApplication::sharedApplication()->addEvent(kAppEventFrame, this, event_handler(cTestMatchingPlayer::onFrame), true);
  // Fills the labels at once instead of leaving them blank until the first frame. It must come
  // after the buttons are created, since it indexes into their list without a bounds check.
  updateLabels();
}

// ---- every frame

void cTestMatchingPlayer::onFrame(engine::Ref*) { updateLabels(); }

// Rebuilds the changing labels from the current game state, so a claimed reward or a finished
// battle shows up without a handler for it. The time is read once, so the expiry tests below all
// compare against the same moment.
void cTestMatchingPlayer::updateLabels() {
  const std::vector<cButton*>& buttons = getTestButtons();
  const cDateTime now = logic()->getCurrentDateTime();
  buttons[kTestWin]->setString(engine::stringFormat("Test Win League Battle\nMission: Player %d/%d Battles",
                                                    me()->getMissionPlayBattleGemProgress(),
                                                    config()->getMissionPlayBattleGemMaxBattle()));
  const MissionWinBattleGemDef mission = logic()->getCurrentMissionWinBattleGemDef();
  // The mission counts as claimed when its id equals the last claimed id; with mission 3 current
  // and 3 claimed, the label ends in " (Claimed)". The button stays enabled even then, and a tap
  // is passed on to the game logic.
  buttons[kMission]->setString(engine::stringFormat(
      "Mission %d: Use %s win %d/%d battles\nReward: %d Gems%s", mission.getMissionId(),
      heroName(mission.getHeroId()).c_str(), logic()->getCurrentMissionWinBattleGemProgress(), mission.getWinGame(),
      mission.getRewardGem(), mission.getMissionId() == me()->getMissionWinBattleGemClaimedId() ? " (Claimed)" : ""));
  buttons[kMission]->setEnabled(true);

  // There are three cases: no reward in this league, a reward past its expiry, or one with time
  // left. The test is strict, so at the exact moment of expiry the remaining time is still shown.
  if (!logic()->hasLeagueDailyReward()) {
    buttons[kLeagueDaily]->setString("No daily reward\nin current league.");
  } else if (now > me()->getLastLeagueDailyRewardExpiryDateTime()) {
    buttons[kLeagueDaily]->setString(engine::stringFormat(
        "League Daily Reward (%d) %d/%d\nThe reward is expired.", me()->getLastDailyRewardLeagueId(),
        logic()->getTodayBattleCount(), config()->getLeagueRequireBattleCountForDailyReward()));
  } else {
    buttons[kLeagueDaily]->setString(
        engine::stringFormat("League Daily Reward (%d) %d/%d\nTime to get: %s", me()->getLastDailyRewardLeagueId(),
                             logic()->getTodayBattleCount(), config()->getLeagueRequireBattleCountForDailyReward(),
                             clock(logic()->getLeagueDailyRewardRemainDuration()).c_str()));
  }

  // No reward card is a normal state and shows as "None"; the name is copied into a string because
  // both texts below use it.
  const CardDef* card = me()->getWinLeagueBattleRewardCard();
  const std::string cardName = card ? card->getName() : "None";
  const int wins = logic()->getTodayWinBattleCount();
  const int winsNeeded = config()->getDailyRewardWinLeagueBattleRewardRequirement();
  buttons[kWinLeagueReward]->setString(
      now > me()->getWinLeagueBattleRewardExpiryDateTime()
          ? engine::stringFormat("Win League Battle %d/%d\nCard: %s\nThe reward is expired.", wins, winsNeeded,
                                 cardName.c_str())
          : engine::stringFormat("Win League Battle %d/%d\nCard: %s\nTime to get: %s", wins, winsNeeded,
                                 cardName.c_str(), clock(logic()->getWinLeagueBattleRewardRemainDuration()).c_str()));

  // Same pattern as the league win reward: progress against the required count, then either the
  // expired text or the remaining time.
  const int friendBattles = logic()->getTodayFriendBattleCount();
  const int friendsNeeded = config()->getDailyRewardPlayFriendBattleRewardRequirement();
  const int dust = me()->getPlayFriendBattleRewardDust();
  buttons[kFriendReward]->setString(
      now > me()->getPlayFriendBattleRewardExpiryDateTime()
          ? engine::stringFormat("Play Friend Battle %d/%d\nReward Dust: %d\nThe reward is expired.", friendBattles,
                                 friendsNeeded, dust)
          : engine::stringFormat("Play Friend Battle %d/%d\nReward Dust:%d\nTime to get: %s", friendBattles,
                                 friendsNeeded, dust,
                                 clock(logic()->getPlayFriendBattleRewardRemainDuration()).c_str()));

  // While searching, the last log line is rewritten on each call, so "Finding Opponent..." must be
  // the newest line. A handler that prints something else and ends the search has to clear
  // mFinding, or the next frame would overwrite its text.
  if (mFinding) {
    // A countdown: it stays at 0 once the stand-in's deadline has passed.
    const int left = std::max(0, static_cast<int>(logic()->getMatchPlayerTimeoutDuration().getTotalSecond()) - 1);
    // The value shown is one below the whole seconds left: 12 gives 11, while 1, 0 or a negative
    // number gives 0.
    editLastLog(engine::stringFormat("Finding Opponent...(%d)", left), kYellow);
  }
}

// ---- searching

void cTestMatchingPlayer::startSearch(const char* line, bool realtime, bool casual) {
  // Common start of the four search buttons. The log line and the locked buttons come before the
  // search itself, because the search can fail at once and its error handler then gives buttons
  // back; in the opposite order they would end up locked.
  printLog(line, kGreen);
  setBackBtn(true);
  // Relies on the four search buttons having consecutive indices, from kMatchLeague to
  // kMatchFakeCasual. Locking them keeps a second search from being started on top of the first.
  for (int i = kMatchLeague; i <= kMatchFakeCasual; ++i) setTestBtn(i, true);
  // Forgets a computer opponent from an earlier search, which would otherwise make the next battle
  // against a real player start in PVPAI mode.
  mComputerOpponent = false;
  // A fake search goes through the game logic and needs no realtime host, so it leaves before the
  // host is looked up.
  if (!realtime) {
    logic()->pvpPlayLeagueBattleFakePlayer(casual);
    return;
  }
  cOnlineGame* online = cOnlineGame::shared();
  if (!online) {
    // No realtime host in this program: the search ends as a connection error would.
    logic()->dispatchEvent(Event::PVPConnectingError);
    return;
  }
  // From here the outcome arrives as events: joining, an opponent, a computer replacement or a
  // connection error.
  online->match().pvpPlayLeagueBattle(casual);
}

void cTestMatchingPlayer::onClickMatchLeague(cButton*) { startSearch("Start Matching League Player...", true, false); }
void cTestMatchingPlayer::onClickMatchCasual(cButton*) { startSearch("Start Matching Casual Player...", true, true); }
void cTestMatchingPlayer::onClickMatchFakeLeague(cButton*) {
  startSearch("Start Matching League Fake Player...", false, false);
}
void cTestMatchingPlayer::onClickMatchFakeCasual(cButton*) {
  startSearch("Start Matching Casual Fake Player...", false, true);
}

void cTestMatchingPlayer::onClickStartBattle(cButton*) {
  // The starting side and the background come from the game logic's match data, not from this
  // screen. The mode depends on whether a computer took over: after onComputerStarted it is PVPAI,
  // otherwise PVP.
  BattleSceneArgs* args = BattleSceneArgs::create(logic()->getPVPIsStarter(), "", "",
                                                  mComputerOpponent ? BattleMode::PVPAI : BattleMode::PVP, false,
                                                  logic()->getPVPBackgroundIndex());
  cApplication::sharedApplication()->switchLayerTo(kBattleScreenId, args);
}

void cTestMatchingPlayer::onClickReconnect(cButton*) {
  // Switched off while the attempt runs, so taps do not pile up connection calls. A reconnecting
  // error or another disconnect switches it on again.
  setTestBtn(kReconnect, true);
  printLog("Reconnecting...", kYellow);
  cGameServices::shared()->connectToPhoton();
}

// ---- results and rewards: ordinary reports, settled by the backend's own rules

void cTestMatchingPlayer::onClickTestWin(cButton*) { logic()->pvpWinLeagueBattle(); }
void cTestMatchingPlayer::onClickTestLose(cButton*) { logic()->pvpLoseLeagueBattle(); }
void cTestMatchingPlayer::onClickTestEndFriend(cButton*) { logic()->pvpEndFriendBattle(); }
void cTestMatchingPlayer::onClickMission(cButton*) { logic()->claimMissionWinBattleGem(); }
void cTestMatchingPlayer::onClickLeagueDaily(cButton*) {
  // Uses the same condition as the label, so a tap on "No daily reward" does nothing.
  if (logic()->hasLeagueDailyReward()) logic()->getLeagueDailyReward();
}
void cTestMatchingPlayer::onClickBattleReward(cButton*) { logic()->requestBattleReward(); }
void cTestMatchingPlayer::onClickWinLeagueReward(cButton*) { logic()->getWinLeagueBattleReward(); }
void cTestMatchingPlayer::onClickFriendReward(cButton*) { logic()->getPlayFriendBattleReward(); }

// ---- the match's events

void cTestMatchingPlayer::onSelfJoined(engine::Ref*) {
  printLog("You joined game.", kGreen);
  printLog("Finding Opponent...", kGreen);
  // Set after the "Finding Opponent..." line is printed, since that is the line the countdown
  // takes over.
  mFinding = true;
}

void cTestMatchingPlayer::onOpponentJoined(engine::Ref*) {
  // Ends the countdown so that the lines printed here stay. The request line must come last,
  // because printOpponent replaces it with the result.
  mFinding = false;
  printLog("Opponent joined game.", kGreen);
  printLog("Requesting opponent info...", kYellow);
}

// Logs the opponent from the game logic's record, for players and computers alike; the flag
// changes the wording and nothing else. It expects the matching request line to be the newest in
// the log.
void cTestMatchingPlayer::printOpponent(bool computer) {
  editLastLog(computer ? "Request AI opponent info success." : "Request opponent info success.", kGreen);
  const cOtherPlayer* opponent = logic()->getOpponentInfo();
  const char* who = computer ? "AI Opponent" : "Opponent";
  // With no opponent record, the id shows as 0 and the name as empty, and the hero lines below are
  // skipped.
  printLog(engine::stringFormat("- %s Id: %d", who, opponent ? opponent->getPlayerId() : 0), kGreen);
  printLog(engine::stringFormat("- %s Name: %s", who, opponent ? opponent->getDisplayName().c_str() : ""), kGreen);
  if (opponent) {
    int number = 0;
    for (const cHero* hero : opponent->getHeroTeam()) {
      // Heroes are numbered from 1. In the brackets stand the hero's id and four equipped-card
      // counts, for card indices 0 to 3: a first hero with id 7 and counts 3, 2, 1, 0 reads "Hero1
      // [7, 3, 2, 1, 0]".
      printLog(engine::stringFormat(
                   "- %s Hero%d [%d, %d, %d, %d, %d]", who, ++number, hero->getHeroDef()->getId(),
                   hero->getHeroEquippedCardCountByCardIndex(0, 0), hero->getHeroEquippedCardCountByCardIndex(0, 1),
                   hero->getHeroEquippedCardCountByCardIndex(0, 2), hero->getHeroEquippedCardCountByCardIndex(0, 3)),
               kGreen);
    }
  }
  // The opponent has been reported, so the battle can now be started by hand.
  setTestBtn(kStartBattle, false);
}

void cTestMatchingPlayer::onOpponentInfo(engine::Ref*) { printOpponent(false); }

// The search found no player and a computer takes the place. The request line becomes the one
// printOpponent rewrites, so the countdown has to stop here, and the flag is kept for
// onClickStartBattle.
void cTestMatchingPlayer::onComputerStarted(engine::Ref*) {
  printLog("No Player, Requesting AI Opponent Info...", kYellow);
  mFinding = false;
  mComputerOpponent = true;
}

void cTestMatchingPlayer::onComputerInfo(engine::Ref*) { printOpponent(true); }
void cTestMatchingPlayer::onSelfReady(engine::Ref*) { printLog("Self Ready.", kGreen); }
void cTestMatchingPlayer::onOpponentReady(engine::Ref*) { printLog("Opponent Ready.", kGreen); }
void cTestMatchingPlayer::onBothReady(engine::Ref*) { printLog("Game is Started.", kGreen); }

// Reached by a real connection error and also by startSearch when there is no realtime host. It
// undoes the locking done there, so another search can be tried.
void cTestMatchingPlayer::onConnectingError(engine::Ref*) {
  printLog("Connecting Error. Please match again.", kRed);
  setTestBtn(kMatchLeague, false);
  setTestBtn(kMatchCasual, false);
  // No match is set up any more: the way back shows again, or the tester would be stuck here.
  setBackBtn(false);
  // Without this, the countdown would replace the error message on the next frame.
  mFinding = false;
}

void cTestMatchingPlayer::onReconnectingError(engine::Ref*) {
  printLog("Reconnecting Error. Please reconnect again.", kRed);
  // onClickReconnect switched this button off, so a failed attempt has to bring it back for
  // another try.
  setTestBtn(kReconnect, false);
  mFinding = false;
}

void cTestMatchingPlayer::onSelfDisconnected(engine::Ref*) {
  printLog("Self Disconnected. Please reconnect.", kRed);
  // This is where the reconnect button first becomes usable, as it is off from onInit until a
  // connection is lost.
  setTestBtn(kReconnect, false);
  mFinding = false;
}

// Nothing is switched here: the lost connection is the other side's, so the tester can only wait
// for the reconnected event.
void cTestMatchingPlayer::onOpponentDisconnected(engine::Ref*) {
  printLog("Opponent Disconnected. Please wait.", kRed);
}
void cTestMatchingPlayer::onOpponentReconnected(engine::Ref*) { printLog("Opponent Reconnected.", kGreen); }

// The opponent may have dropped out in the meantime, so the line adds that when the opponent is
// still in the room but not connected. An opponent no longer in the room adds nothing, and without
// a realtime host the check is skipped.
void cTestMatchingPlayer::onSelfReconnected(engine::Ref*) {
  std::string line = "Self Reconnected.";
  if (const cOnlineGame* online = cOnlineGame::shared()) {
    const cRealtimeBackend& realtime = online->realtime();
    if (realtime.photonIsOpponentInRoom() && !realtime.photonIsOpponentConnected())
      line += " Opponent is disconnected.";
  }
  printLog(line, kGreen);
}
