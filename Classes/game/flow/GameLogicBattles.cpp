// Battle starts, opponents and the match bookkeeping the realtime code and the battle
// view share; the practice and campaign-map lock rules.
#include <algorithm>
#include <random>

#include "engine/core/Log.h"
#include "framework/services/CrashlyticsUtils.h"
#include "game/GameLogic.h"
#include "game/analytics/AnalyticsUtils.h"
#include "game/flow/ReplyReading.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

using engine::Dictionary;

namespace {

// How long a joined opponent is given before the match goes on. The countdown and the frame step
// both use it, so they end together.
constexpr int64_t kOpponentConfirmSeconds = 3;

cGamePlayer& player() { return *cGamePlayer::singleton(); }

// The starter coin and the background index are the match's own draws.
std::mt19937& matchRandom() {
  // Seeded once, on the first draw; later matches continue the same sequence.
  static std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

const char* getPVPGameStateStr(int state) {
  static constexpr const char* kNames[] = {"NoGame",           "ConfirmingOpponent", "WaitingOpponentInfo",
                                           "WaitingStartGame", "MakingDecision",     "PlayingAnimation",
                                           "WaitingNextTurn"};
  // State 0 gives "NoGame" and 6 gives "WaitingNextTurn"; values outside 0 to 6 give "undefined"
  // instead of reading past the table. A new state needs its name at the matching position.
  return state >= 0 && state < 7 ? kNames[state] : "undefined";
}

const char* getPVPActionStr(int action) {
  static constexpr const char* kNames[] = {"None",
                                           "Ready",
                                           "DecisionDrawAndThrow",
                                           "DecisionWaiting",
                                           "AnimationCompleted",
                                           "TurnEndReset",
                                           "OptionalDrawAndThrow",
                                           "OptionalResolvedDrawAndThrow",
                                           "UnitHpSnapShot",
                                           "OptionalEmotion",
                                           "OptionalSurrender",
                                           "OptionalLogging"};
  // Action codes start at 50, so 52 reads entry 2, "DecisionDrawAndThrow". The range check and the
  // table must grow together.
  return action >= 50 && action <= 61 ? kNames[action - 50] : "undefined";
}

void GameLogic::setRealtimeAccess(std::shared_ptr<cRealtimeAccess> access) {
  // Null is replaced by a plain cRealtimeAccess, so the match code can call _realtime without a
  // null check.
  _realtime = access ? std::move(access) : std::make_shared<cRealtimeAccess>();
}

void GameLogic::playPVE(int battleId) {
  if (!startAction("playPVE")) return;
  Dictionary* params = Dictionary::create();
  params->setInteger("battleId", battleId);
  sendCloudFunction("playPVE", params, [this, battleId](Dictionary*, Dictionary* result) {
    player().setFullStaminaEndDateTime(reply_reading::readDate(result, "fullStaminaEndDate"));
    updatePushNotification();
    const auto& battles = GameConfig::Singleton()->getPVEBattleDefs();
    auto found = std::find_if(battles.begin(), battles.end(),
                              [battleId](const PVEBattleDef& b) { return b.getBattleId() == battleId; });
    // Starts from an empty result, so nothing of the previous battle remains; a battle id missing
    // from the configuration leaves the definition at its default.
    _endPVEInfo = EndPVEInfo();
    if (found != battles.end()) _endPVEInfo.setPVEBattleDef(*found);
    _endPVEInfo.setOldGem(player().getGem());
    // The new gem count is only noted for the end of the battle; the player's own count is not
    // changed here. The current count is passed as the fallback.
    _endPVEInfo.setNewGem(reply_reading::readInt(result, "newGem", player().getGem()));
    dispatchEvent(GameLogicEvent::PlayPVE);
    AnalyticsUtils::logPveBattleCount(battleId);
  });
}

void GameLogic::playPVEMap(int battleId) {
  if (!startAction("playPVEMap")) return;
  Dictionary* params = Dictionary::create();
  params->setInteger("battleId", battleId);
  sendCloudFunction("playPVEMap", params, [this, battleId](Dictionary*, Dictionary* result) {
    player().setFullStaminaEndDateTime(reply_reading::readDate(result, "fullStaminaEndDate"));
    updatePushNotification();
    player().setLastGem(player().getGem());
    // Replaced as a whole before the gem counts and the battle definition are filled in, so no
    // value of an earlier map battle carries over.
    _endPVEMapInfo = EndPVEMapInfo();
    _endPVEMapInfo.setOldGem(player().getGem());
    _endPVEMapInfo.setNewGem(reply_reading::readInt(result, "newGem", player().getGem()));
    _endPVEMapInfo.setPVEMapBattleDef(getPVEMapBattleDefByBattleID(battleId));
    dispatchEvent(GameLogicEvent::PlayPVEMap);
    AnalyticsUtils::logPveMapBattleCount(battleId);
  });
}

void GameLogic::pvpPlayLeagueBattleAI(bool casual) { requestComputerOpponent("pvpPlayLeagueBattleAI", casual); }

void GameLogic::pvpPlayLeagueBattleAIFakePlayer(bool casual) {
  requestComputerOpponent("pvpPlayLeagueBattleAIFakePlayer", casual);
}

// Gets a computer opponent in two requests: this one returns a player id, and
// startLeagueOrCasualBattle() then starts the battle against it. Both operations continue under
// the action "pvpPlayLeagueBattleAI", the name onPlayBattle() checks to choose its event.
void GameLogic::requestComputerOpponent(const char* operation, bool casual) {
  if (!startAction(operation)) return;
  // Must be set before the battle starts, because it selects the cloud function there and the
  // league bookkeeping in onPlayBattle().
  _pvpCasual = casual;
  dispatchEvent(GameLogicEvent::PVPStartAIReplacement);
  sendCloudFunction(operation, nullptr, [this](Dictionary*, Dictionary* result) {
    // The computer opponent is fetched until its battle start has answered.
    resumeAction("pvpPlayLeagueBattleAI");
    startLeagueOrCasualBattle(reply_reading::readInt(result, "playerId"), true);
  });
}

void GameLogic::pvpPlayLeagueBattleFakePlayer(bool casual) {
  if (!startAction("pvpPlayLeagueBattle")) return;
  const LeagueDef league = getLeague(player().getLeagueId());
  // The league decides how long the search may last. getMatchPlayerTimeoutDuration() counts down
  // to this moment, and stepComputerReplacement() acts once it is reached.
  _replacementDeadline = getCurrentDateTime() + cDuration(league.getAIReplaceSec());
  _pvpCasual = casual;
  // The lowest bit of the draw decides who starts, an even chance.
  _pvpStarter = (matchRandom()() & 1) != 0;
  // The remainder gives an index from 0 to 3; a draw of 10 gives 2.
  _pvpBackgroundIndex = static_cast<int>(matchRandom()() % 4);
  AnalyticsUtils::logPvpFakePlayCount(league.getName());
  pvpPlayLeagueBattleAIFakePlayer(casual);
}

void GameLogic::startLeagueOrCasualBattle(int opponentId, bool computerOpponent) {
  _opponentId = opponentId;
  Dictionary* params = Dictionary::create();
  params->setInteger("playerId", opponentId);
  const char* function = _pvpCasual ? "playCasual_1_1_3" : "playBattle_1_1_3";
  // Not a row of the action table: it runs under the matchmaking's own action.
  Dictionary* sent = mergeCloudCodeHeader(Dictionary::create());
  for (const auto& entry : *params) sent->setObject(entry.value.get(), entry.key);
  // The callback holds this reference, so the object outlives a reply that arrives late.
  engine::RefPtr<GameLogic> self(this);
  // A battle against a computer opponent gets 3 attempts; one against a person is tried without
  // limit.
  const int attempts = computerOpponent ? 3 : game_logic_actions::kUnlimited;
  _backend->parseCloudFunction(
      function, sent,
      [self](Dictionary* request, engine::Ref* result) {
        if (self->handleCloudCodeHeader(result) != 0) {
          self->endAction("pvpPlayLeagueBattleAI");
          return;
        }
        self->onPlayBattle(request, dynamic_cast<Dictionary*>(result));
      },
      attempts, 0);
}

// Takes in the answer to a battle start: stamina, gem counts, opponent and mission progress are
// stored first, then the state changes, and only then does the event go out. Listeners therefore
// find the match data complete.
void GameLogic::onPlayBattle(Dictionary* sent, Dictionary* result) {
  player().setFullStaminaEndDateTime(reply_reading::readDate(result, "fullStaminaEndDate"));
  updatePushNotification();
  _endLeagueInfo = EndLeagueInfo();
  _endLeagueInfo.setOldGem(player().getGem());
  _endLeagueInfo.setNewGem(reply_reading::readInt(result, "newGem", player().getGem()));
  // Casual battles leave the daily battle count and the last start time untouched.
  if (!_pvpCasual) {
    player().setTodayBattleCount(reply_reading::readInt(result, "todayBattleCount", player().getTodayBattleCount()));
    setLastBattleStartDateTime(getCurrentDateTime());
  }
  // The id comes from the request itself, so the reply is stored for the player it was asked about
  // even if _opponentId has changed since, as quit() does.
  readOpponent(static_cast<int>(sent->getInteger("playerId")), result);
  // Progress rises by one per battle until the maximum. With a maximum of 5, a battle at progress
  // 4 raises it to 5 and is marked for the gem; the next one changes nothing.
  if (player().getMissionPlayBattleGemProgress() < GameConfig::Singleton()->getMissionPlayBattleGemMaxBattle()) {
    _endLeagueInfo.setMissionPlayBattleGem(true);
    player().setMissionPlayBattleGemProgress(player().getMissionPlayBattleGemProgress() + 1);
  }
  changePVPGameState(PVPGameState::WaitingStartGame);
  // The running action tells a computer opponent from a person, and is ended before the event is
  // dispatched.
  if (isActionInProgress("pvpPlayLeagueBattleAI")) {
    endAction("pvpPlayLeagueBattleAI");
    dispatchEvent(GameLogicEvent::PVPAIInfoReady);
  } else {
    dispatchEvent(GameLogicEvent::PVPOpponentInfoReady);
  }
}

void GameLogic::readOpponent(int opponentId, Dictionary* reply) {
  cOtherPlayer* opponent = knownPlayer(opponentId, true);
  // A reply without a name leaves the name already known for this player.
  if (reply && reply->containsKey("displayName")) opponent->setDisplayName(reply->getString("displayName"));
  if (reply) opponent->setType(reply->getString("type", opponent->getType()));
  // A null reply is accepted throughout and passes null for both hero dictionaries.
  reply_reading::readHeroTeam(opponent, reply ? reply->getDictionary("heroes") : nullptr,
                              reply ? reply->getDictionary("heroesExp") : nullptr);
}

void GameLogic::quit() {
  // Ends all three kinds of matchmaking, so the caller need not know which one is running.
  for (const char* name : {"pvpPlayLeagueBattle", "pvpPlayLeagueBattleAI", "pvpFriend"}) endAction(name);
  if (cOtherPlayer* opponent = getOpponentInfo()) opponent->setHasInvitation(false);
  // Kept before the reset, so the last opponent can still be identified once _opponentId is 0.
  _lastOpponentId = _opponentId;
  _opponentId = 0;
  changePVPGameState(PVPGameState::NoGame);
  if (_realtime->isInRoom()) _realtime->leaveRoom();
}

void GameLogic::opponentJoinGameRoom(int opponentId) {
  // Once a computer opponent is being fetched, a person who joins late is ignored; otherwise two
  // opponents would compete for the same match.
  if (isActionInProgress("pvpPlayLeagueBattleAI")) return;
  _opponentId = opponentId;
  changePVPGameState(PVPGameState::ConfirmingOpponent);
  _realtime->closeRoom();
  dispatchEvent(GameLogicEvent::PVPOpponentJoinedGame);
  // Starts the confirmation time that stepOpponentConfirmation() waits out.
  _opponentJoinedAt = getCurrentDateTime();
}

void GameLogic::changePVPGameState(PVPGameState state) {
  // Setting the current state again writes no log line and no crash report value.
  if (state == _pvpState) return;
  const char* from = getPVPGameStateStr(static_cast<int>(_pvpState));
  const char* to = getPVPGameStateStr(static_cast<int>(state));
  engine::log("[PVP]: Game State change from (%s) to (%s)", from, to);
  CrashlyticsUtils::sharedCrashlytics()->setStringValue("Game Logic PVP State",
                                                        std::string("From(") + from + ") To(" + to + ")");
  _pvpState = state;
}

cDuration GameLogic::getMatchPlayerTimeoutDuration() const {
  // There is a countdown only while a league search runs without an opponent, which is the state
  // NoGame with the action in progress.
  if (!isActionInProgress("pvpPlayLeagueBattle") || _pvpState != PVPGameState::NoGame) return cDuration(0);
  // Held at 0 once the deadline has passed: 3 seconds late would otherwise read as -3.
  return std::max<int64_t>(0, (_replacementDeadline - getCurrentDateTime()).getTotalSecond());
}

cDuration GameLogic::getConfirmingOpponentDuration() const {
  if (!isActionInProgress("pvpPlayLeagueBattle") || _pvpState != PVPGameState::ConfirmingOpponent) return cDuration(0);
  // For an opponent who joined at second 100, second 102 gives 1 and second 103 or later gives 0.
  return std::max<int64_t>(
      0, (_opponentJoinedAt + cDuration(kOpponentConfirmSeconds) - getCurrentDateTime()).getTotalSecond());
}

// ---- frame steps of the match ----

void GameLogic::stepOpponentConfirmation() {
  // Waits out the confirmation time, then looks at the opponent once. One who is still in the room
  // and connected moves the match on; otherwise the room is left and a new search is flagged with
  // "matchAgain".
  const bool league = isActionInProgress("pvpPlayLeagueBattle");
  const bool friendBattle = isActionInProgress("pvpFriend");
  if ((!league && !friendBattle) || _pvpState != PVPGameState::ConfirmingOpponent) return;
  // Strictly less, so the check goes ahead at exactly 3 seconds.
  if (getCurrentDateTime() - _opponentJoinedAt < cDuration(kOpponentConfirmSeconds)) return;
  if (_realtime->isOpponentInRoom() && _realtime->isOpponentConnected()) {
    // Changed before the request is sent: on the next frame the state test above returns early, so
    // the request is not sent twice.
    changePVPGameState(PVPGameState::WaitingOpponentInfo);
    if (!friendBattle) {
      startLeagueOrCasualBattle(_opponentId, false);
      return;
    }
    // A friend battle calls no battle start function; it asks only for the opponent's data, so
    // stamina, gems and the daily count are not touched by the reply.
    Dictionary* params = mergeCloudCodeHeader(Dictionary::create());
    params->setInteger("playerId", _opponentId);
    engine::RefPtr<GameLogic> self(this);
    // Copied for the callback, because _opponentId may change before the reply arrives.
    const int opponentId = _opponentId;
    _backend->parseCloudFunction(
        "requestPlayerInfo", params,
        [self, opponentId](Dictionary*, engine::Ref* result) {
          if (self->handleCloudCodeHeader(result) != 0) return;
          auto* reply = dynamic_cast<Dictionary*>(result);
          if (!reply || !reply->getBool("found")) {
            self->dispatchEvent(GameLogicEvent::RequestPlayerInfoNotFound);
            return;
          }
          self->readOpponent(opponentId, reply);
          self->changePVPGameState(PVPGameState::WaitingStartGame);
          self->dispatchEvent(GameLogicEvent::PVPOpponentInfoReady);
        },
        game_logic_actions::kUnlimited, 0);
    return;
  }
  // With the action already running, the room is not closed and left a second time.
  if (isActionInProgress("matchAgain")) return;
  beginAction("matchAgain");
  // Back in NoGame, a league search is again subject to stepComputerReplacement(), with the
  // deadline it had before.
  changePVPGameState(PVPGameState::NoGame);
  _realtime->closeRoom();
  _realtime->leaveRoom();
}

void GameLogic::stepComputerReplacement() {
  // Replaces the missing opponent by a computer one when the deadline passes. An opponent under
  // confirmation has moved the state away from NoGame, so that match is not replaced.
  if (!isActionInProgress("pvpPlayLeagueBattle") || _pvpState != PVPGameState::NoGame) return;
  // The second test stops later frames from asking again while the request is pending.
  if (getCurrentDateTime() < _replacementDeadline || isActionInProgress("pvpPlayLeagueBattleAI")) return;
  // The room is given up before the request, so no person is matched into it while the computer
  // opponent is fetched.
  if (_realtime->isInRoom()) {
    _realtime->closeRoom();
    _realtime->leaveRoom();
  }
  pvpPlayLeagueBattleAI(_pvpCasual);
}

// ---- lock rules ----

bool GameLogic::isPVEBattleClear(const PVEBattleDef& battle) const {
  // Practice progress is one number, the latest cleared id, so every battle up to it counts as
  // clear.
  return player().getLatestClearPVEBattleId() >= battle.getBattleId();
}

bool GameLogic::isPVEBattleLocked(const PVEBattleDef& battle) const {
  // The battle right after the latest cleared one is open: with 7 cleared, 8 can be played and 9
  // is locked.
  return battle.getBattleId() > player().getLatestClearPVEBattleId() + 1;
}

PVEMapDef GameLogic::getPVEMapDefByPage(int page) const {
  const auto& pages = GameConfig::Singleton()->getPVEMapDefs();
  // Pages count from 1 while the list counts from 0; a page outside the list gives a default
  // definition.
  if (page < 1 || page > static_cast<int>(pages.size())) return {};
  return pages[static_cast<std::size_t>(page - 1)];
}

// Each page covers 12 battle ids: 12 gives 11 / 12 + 1 = 1, and 13 gives 12 / 12 + 1 = 2.
PVEMapDef GameLogic::getPVEMapDefByBattleID(int battleId) const { return getPVEMapDefByPage((battleId - 1) / 12 + 1); }

PVEMapBattleDef GameLogic::getPVEMapBattleDefByBattleID(int battleId) const {
  // Needed because integer division rounds toward zero: id 0 would land on page 1, and its
  // remainder of -1 would become a huge slot.
  if (battleId < 1) return {};
  const auto battles = getPVEMapDefByBattleID(battleId).getPVEMapBattleDefs();
  // Battle 14 is on page 2 in slot 13 % 12 = 1, the second battle. A page with fewer battles than
  // the slot needs gives a default definition.
  const std::size_t slot = static_cast<std::size_t>((battleId - 1) % 12);
  return slot < battles.size() ? battles[slot] : PVEMapBattleDef();
}

bool GameLogic::isPVEMapBattleClear(int battleId) const {
  // Map battles are recorded one by one, so a cleared battle says nothing about those with lower
  // ids.
  const auto& cleared = player().getClearPVEMapBattleIdAr();
  return std::find(cleared.begin(), cleared.end(), battleId) != cleared.end();
}

bool GameLogic::isPVEMapBattleLocked(int battleId) const {
  const int required = getPVEMapBattleDefByBattleID(battleId).getBattleIdRequirement();
  // A requirement of 0 means the battle depends on no other; otherwise that one battle must be
  // clear.
  return required != 0 && !isPVEMapBattleClear(required);
}

bool GameLogic::isPVEMapPageAllClear(int page) const {
  const PVEMapDef map = getPVEMapDefByPage(page);
  for (const PVEMapBattleDef& battle : map.getPVEMapBattleDefs())
    if (!isPVEMapBattleClear(battle.getBattleId())) return false;
  // Also reached for a page without battles, which therefore counts as all clear and, in
  // isPVEMapPageNoClear(), as having none cleared.
  return true;
}

bool GameLogic::isPVEMapPageNoClear(int page) const {
  const PVEMapDef map = getPVEMapDefByPage(page);
  for (const PVEMapBattleDef& battle : map.getPVEMapBattleDefs())
    if (isPVEMapBattleClear(battle.getBattleId())) return false;
  return true;
}

bool GameLogic::isPVEMapPageLocked(int page) const {
  // The first page is open from the start, whatever league it names.
  if (page <= 1) return false;
  // Only the page directly before is tested, not the earlier ones. Once it is clear, the league
  // decides: a requirement of 3 opens the page for league ids 3 and up.
  if (!isPVEMapPageAllClear(page - 1)) return true;
  return player().getLeagueId() < getPVEMapDefByPage(page).getLeagueRequirement();
}
