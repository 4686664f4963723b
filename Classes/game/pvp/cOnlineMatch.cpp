/*
 * Turns the realtime client's room events into the controller's actions, game events and match
 * state. A search draws a coin and a background, stores them in the controller and tries a random
 * join. When no room matches, the event handler opens a room that carries those draws as
 * properties. Event handling starts from the open actions and the match state, so the same event
 * can resume a search, rejoin a running match or be dropped once the computer has taken over.
 * Actions must be ended before the same search is started again, and deferred calls run only when
 * runDueCalls is called.
 */
#include "game/pvp/cOnlineMatch.h"

#include <random>

#include "engine/core/Log.h"
#include "framework/app/cApplication.h"
#include "game/GameLogic.h"
#include "game/analytics/AnalyticsUtils.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"

using realtime::Hashtable;
using realtime::Value;
namespace Event = GameLogicEvent;

namespace {

// Shared by every match object. A successful join does not clear it; it returns to zero when the
// limit is passed and a reconnect begins.
int gRoomFailures = 0;

// Created and seeded on first use, then shared by the coin, the background and the room name, so
// each draw shifts the ones after it.
std::mt19937& matchRandom() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

// Draws repeat only if the same calls follow in the same order: a league search takes the coin
// first, then the background, and a room name takes its digits after that.
void cOnlineMatch::seedDraws(unsigned seed) { matchRandom().seed(seed); }

namespace {

// Joins the player id to 32 random hex digits, so player 42 gets "42-" and then 32 characters. The
// id keeps names of different players apart, the digits those of one player.
std::string freshRoomName(int playerId) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Both bounds are inclusive: 15 picks 'f', and the terminating null of kHex is out of reach.
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) id += kHex[digit(matchRandom())];
  return std::to_string(playerId) + "-" + id;
}

const char* kLeagueKey = "League%d";

// Builds the property name for a league, for example 7 gives "League7". Room creation and the
// search filter both use it, because a search matches only when the names agree. The longest int
// takes 11 characters, so 18 bytes with the null fit into 24.
std::string leagueKey(int league) {
  char key[24];
  std::snprintf(key, sizeof key, kLeagueKey, league);
  return key;
}

}  // namespace

cOnlineMatch::cOnlineMatch(GameLogic& logic, cRealtimeBackend& backend)
    : _logic(logic), _backend(backend), _room(backend) {
  // Built before the listener is registered, because onProcessPhotonEvent uses the protocol
  // without a null check. The hooks capture this, which works since this object owns the protocol.
  _protocol = std::make_unique<PVPTurnProtocol>(
      _room, PVPTurnProtocol::Hooks{[this](int event) { _logic.dispatchEvent(event); },
                                    [this] { return _logic.getPVPGameState(); },
                                    [this](PVPGameState state) { _logic.changePVPGameState(state); },
                                    [this] { return getPVPIsStarter(); }});
  _backend.photonAddEventListener([this](PhotonEventType type, int argument) { onProcessPhotonEvent(type, argument); });
  // The controller's frame steps ask the room through the wrapper; it lives as long as this.
  _logic.setRealtimeAccess(std::shared_ptr<cRealtimeAccess>(&_backend, [](cRealtimeAccess*) {}));
  _context.protocol = _protocol.get();
  _context.events = &_logic;
  _context.isRealtimeConnected = [this] { return _backend.photonIsConnected(); };
  _context.isOpponentConnected = [this] { return _backend.photonIsOpponentConnected(); };
  _context.quit = [this] { quit(); };
  _context.reconnect = [this] { connectToPhoton(); };
  // Stores the absolute due time, not the delay, so runDueCalls needs just one comparison per
  // entry.
  _context.runLater = [this](double seconds, std::function<void()> call) {
    _deferred.emplace_back(engine::wallClock().now() + seconds, std::move(call));
  };
  PVPOnlineContext::install(&_context);
}

cOnlineMatch::~cOnlineMatch() {
  // The installed pointer refers to a member of this object. It is withdrawn only if it is still
  // the current one, so a context installed later by another match stays in place.
  if (PVPOnlineContext::current() == &_context) PVPOnlineContext::install(nullptr);
  // The listener captures this and must not be called once the members are gone.
  _backend.photonAddEventListener(nullptr);
  _logic.setRealtimeAccess(nullptr);
}

// Works in two passes, since a deferred call may itself use runLater and grow _deferred, which
// would invalidate the iterator. A call added that way waits for the next run, even with no delay.
// Due calls run in the order they were added, not by due time: entries due at 10.0 and 9.5 both
// run at 10.2, the first one first.
void cOnlineMatch::runDueCalls() {
  const double now = engine::wallClock().now();
  std::vector<std::function<void()>> due;
  for (auto it = _deferred.begin(); it != _deferred.end();) {
    if (it->first <= now) {
      due.push_back(std::move(it->second));
      it = _deferred.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& call : due) call();
}

int cOnlineMatch::localPlayerId() const { return cGamePlayer::singleton()->getPlayerId(); }

bool cOnlineMatch::inMatch() const { return _logic.getPVPGameState() != PVPGameState::NoGame; }

// Asks for a token first and connects in the reply. The "connectToPhoton" action stays open until
// the handler sees Connected, ConnectFail or Disconnected.
void cOnlineMatch::connectToPhoton() {
  if (!_logic.startAction("connectToPhoton")) return;
  std::weak_ptr<bool> alive = _alive;
  _logic.withFreshRealtimeToken([this, alive] {
    // Must come before any use of this, which may be destroyed by the time the reply arrives.
    if (alive.expired()) return;
    // An empty token is not handed on, so it cannot replace one the backend already has.
    if (!_logic.getRealtimeToken().empty()) _backend.setRealtimeToken(_logic.getRealtimeToken());
    _backend.photonConnect(std::to_string(localPlayerId()));
  });
}

// ---- searching ----

void cOnlineMatch::pvpPlayLeagueBattle(bool casual) {
  if (!_logic.startAction("pvpPlayLeagueBattle")) return;
  // Remembered because the handler repeats the search, or opens a room for it, with no argument of
  // its own.
  _casual = casual;
  const bool starter = (matchRandom()() & 1) != 0;
  const int background = static_cast<int>(matchRandom()() % 4);
  // createGameRoom later reads both draws back from the controller, so they must be stored before
  // the join is tried.
  _logic.setPVPSearch(casual, starter, background);
  const int league = cGamePlayer::singleton()->getLeagueId();
  // A league whose replacement time is 0 skips the online search and goes straight to the computer
  // opponent.
  if (GameLogic::getLeague(league).getAIReplaceSec() != 0) {
    // A casual search filters by the casual flag, a league search by the player's own league
    // alone. The range of leagues comes from the room's side: a player in league 10 finds rooms
    // opened from leagues 7 to 13.
    Hashtable expected{{"IsPublicRoom", Value(true)}};
    if (casual)
      expected.put("IsCasual", Value(true));
    else
      expected.put(leagueKey(league), Value(int32_t(1)));
    _backend.photonJoinRandomRoom(expected);
  } else {
    _logic.pvpPlayLeagueBattleAI(casual);
  }
  AnalyticsUtils::logPvpBattlePlayCount();
}

// Writes the match's starting state into the room. Keys that others look at from the lobby, in the
// search filter or in friendStatusPass, must also go into the listed names; the turn fields are
// not listed.
void cOnlineMatch::createGameRoom(bool isPublic, bool casual, const std::vector<int>& invitedIds) {
  Hashtable properties{{"IsPublicRoom", Value(isPublic)},
                       {"IsStarter", Value(_logic.getPVPIsStarter())},
                       {"BackgroundIndex", Value(static_cast<int32_t>(_logic.getPVPBackgroundIndex()))},
                       {"RandomPool", Value("")}};
  std::vector<std::string> listed{"IsPublicRoom"};
  if (isPublic && casual) {
    properties.put("IsCasual", Value(true));
    listed.push_back("IsCasual");
  } else if (isPublic) {
    const int own = cGamePlayer::singleton()->getLeagueId();
    // Opens the room to leagues within three of the creator's, leaving out 2 and below. League 10
    // gives League7 to League13; league 4 gives League3 to League7.
    for (int league = own - 3; league <= own + 3; ++league) {
      if (league <= 2) continue;
      properties.put(leagueKey(league), Value(int32_t(1)));
      listed.push_back(leagueKey(league));
    }
  } else {
    properties.put("InvitedPlayers", Value(PVPTurnProtocol::toList(invitedIds)));
    listed.push_back("InvitedPlayers");
  }
  // Both sides' turn fields exist from the start, under keys such as "Action_P1" and "Action_P2".
  for (const char* side : {"_P1", "_P2"}) {
    const std::string s(side);
    properties.put("Action" + s, Value(int32_t(50)));
    properties.put("Ready" + s, Value(false));
    properties.put("Decision" + s, Value(Hashtable{}));
    properties.put("AnimationCompleted" + s, Value(false));
    properties.put("TurnEndReset" + s, Value(false));
  }
  _backend.photonCreateRoom(freshRoomName(localPlayerId()), properties, listed);
}

void cOnlineMatch::pvpInviteFriendBattle(const std::vector<int>& friendIds) {
  // Inviting and joining run under the same action, "pvpFriend".
  if (!_logic.startAction("pvpJoinFriendBattle")) return;
  bool starter = (matchRandom()() & 1) != 0;
  // These cases force the inviting side to start. The coin is still drawn above, so a seeded
  // sequence gives the same background and room name either way.
  if (GameLogic::isDevelopment() || GameLogic::isDebugMode() || cGamePlayer::singleton()->getType() == "Navigator")
    starter = true;
  _logic.setPVPSearch(false, starter, static_cast<int>(matchRandom()() % 4));
  // A private room is found through its "InvitedPlayers" list, which the friends' clients read in
  // friendStatusPass.
  createGameRoom(false, false, friendIds);
}

void cOnlineMatch::pvpJoinFriendBattle(int friendId) {
  if (!_logic.startAction("pvpJoinFriendBattle")) return;
  cOtherPlayer* friendPlayer = _logic.getPlayerInfo(friendId);
  const std::string room = friendPlayer ? friendPlayer->getGameRoomName() : std::string();
  // An empty name stops here and never reaches the backend. The 0 is passed because a first join
  // has no kept player number, unlike rejoin.
  if (room.empty() || !_backend.photonJoinRoom(room, 0)) {
    // A friend who invites nobody (or an unknown one): the friend battle fails at once.
    _logic.endAction("pvpFriend");
    _logic.dispatchEvent(Event::PVPFriendBattleFail);
  }
  AnalyticsUtils::logFriendBattleCount();
}

// The room's coin is told from the creator's view, and the comparison turns it round for the other
// side. With the coin true, the creator gets true == true and starts, while the joiner gets true
// == false and does not. With it false the results swap, so the two devices disagree as they must.
// A missing coin counts as false.
bool cOnlineMatch::getPVPIsStarter() const {
  if (_logic.isActionInProgress("pvpPlayLeagueBattleAI") || !_backend.photonIsInRoom()) return _logic.getPVPIsStarter();
  // Kept in a local because find returns a pointer into the table.
  const Hashtable properties = _backend.photonGetRoomProperties();
  const Value* coin = properties.find(std::string("IsStarter"));
  return (coin && coin->asBool()) == _backend.photonIsRoomCreator();
}

// Unlike the coin, the index is read as it stands on both sides, so both show the same background.
// A room without it gives 0.
int cOnlineMatch::getPVPBackgroundIndex() const {
  if (_logic.isActionInProgress("pvpPlayLeagueBattleAI") || !_backend.photonIsInRoom())
    return _logic.getPVPBackgroundIndex();
  const Hashtable properties = _backend.photonGetRoomProperties();
  const Value* background = properties.find(std::string("BackgroundIndex"));
  return background ? background->asInt() : 0;
}

void cOnlineMatch::quit() {
  _protocol->reset();
  _keptPlayerNr = 0;
  _logic.quit();
}

// The kept number asks for the player's old place in the room instead of a new one.
void cOnlineMatch::rejoin() { _backend.photonJoinRoom(_keptRoomName, _keptPlayerNr); }

void cOnlineMatch::leaveRoom() {
  // Must come before leaving, since photonCloseRoom does nothing once the client is no longer the
  // creator inside a room.
  _backend.photonCloseRoom();
  _backend.photonLeaveRoom();
}

// ---- room events ----

void cOnlineMatch::onProcessPhotonEvent(PhotonEventType type, int argument) {
  engine::log("[GameLogic]: onProcessPhotonEvent(%s).", getPhotonEventName(type));
  // Read once before the switch, as the branches end these actions and still need to know what was
  // running when the event came.
  const bool replacing = _logic.isActionInProgress("pvpPlayLeagueBattleAI");
  const bool league = _logic.isActionInProgress("pvpPlayLeagueBattle");
  const bool friendBattle = _logic.isActionInProgress("pvpFriend");
  switch (type) {
    case PhotonEventType::ConnectFail:
      _logic.endAction("connectToPhoton");
      _logic.dispatchEvent(Event::PhotonConnectFail);
      _logic.dispatchEvent(inMatch() ? Event::PVPReconnectingError : Event::PVPConnectingError);
      break;
    case PhotonEventType::Connected:
      _logic.endAction("connectToPhoton");
      _logic.endAction("photonQueryFriendStatus");
      _logic.dispatchEvent(Event::PhotonConnected);
      // The search action is left open by a disconnect, so a new connection can pick it up here: a
      // running match is rejoined, a mere search starts over.
      if (league) {
        if (inMatch()) {
          rejoin();
        } else {
          // The search begins with startAction on this same name, so the old action has to end
          // first.
          _logic.endAction("pvpPlayLeagueBattle");
          pvpPlayLeagueBattle(_casual);
        }
      }
      // Only a match already begun can be resumed. An invitation or join that was still waiting is
      // reported as failed.
      if (friendBattle) {
        if (inMatch()) {
          rejoin();
        } else {
          _logic.endAction("pvpFriend");
          _logic.dispatchEvent(Event::PVPFriendBattleFail);
        }
      }
      break;
    case PhotonEventType::Disconnected:
      _logic.endAction("connectToPhoton");
      _logic.endAction("photonQueryFriendStatus");
      _logic.dispatchEvent(Event::PhotonDisconnected);
      _logic.dispatchEvent(Event::PVPSelfDisconnected);
      break;
    case PhotonEventType::OpponentDisconnected:
      _logic.dispatchEvent(Event::PVPOpponentDisconnected);
      break;
    case PhotonEventType::CreateRoomFail:
    case PhotonEventType::JoinRoomFail:
      if (replacing) break;
      // Counts before comparing: with a limit of 3, failures one to three retry below, and the
      // fourth resets the count and reconnects.
      if (++gRoomFailures > kFailuresBeforeReconnect) {
        gRoomFailures = 0;
        // Ends an action that may still be open, so that connectToPhoton is not turned away at its
        // own startAction.
        _logic.endAction("connectToPhoton");
        connectToPhoton();
      } else if (inMatch()) {
        rejoin();
      } else if (league) {
        _logic.endAction("pvpPlayLeagueBattle");
        pvpPlayLeagueBattle(_casual);
      } else if (friendBattle) {
        _logic.endAction("pvpFriend");
        _logic.dispatchEvent(Event::PVPFriendBattleFail);
      }
      break;
    case PhotonEventType::JoinRoomFailNoMatchedRoom:
      // The ordinary way to a new public room: nobody was waiting, so this client waits instead.
      // The backend clears its pending flag before raising the event, which lets the creation
      // start from here.
      if (!replacing) createGameRoom(true, _casual, {});
      break;
    case PhotonEventType::CreateRoomSuccess:
    case PhotonEventType::JoinRoomSuccess:
      // The room came too late, as the computer already plays. Leaving it frees an opponent from
      // waiting for this player.
      if (replacing) {
        leaveRoom();
      } else if (inMatch()) {
        _logic.dispatchEvent(Event::PVPSelfReconnected);
        // Before WaitingStartGame there is no turn state to recover. The comparison relies on the
        // order of the enum's values.
        if (_logic.getPVPGameState() >= PVPGameState::WaitingStartGame) _protocol->recoverPlayingGame(true);
      } else if (_backend.photonIsRoomCreator() || _backend.photonIsOpponentConnected()) {
        // Kept for rejoin, which needs both the name and the number after the connection is lost.
        _keptRoomName = _backend.photonGetJoinedGameRoomName();
        _keptPlayerNr = _backend.photonGetJoinedPlayerNr();
        _logic.dispatchEvent(Event::PVPSelfJoinedGame);
        // A joiner finds the creator already present and reports the opponent here; a creator
        // hears of the opponent through OpponentJoinedRoom.
        if (_backend.photonIsOpponentInRoom())
          _logic.opponentJoinGameRoom(std::atoi(_backend.photonGetOpponentName().c_str()));
      } else if (!_logic.isActionInProgress("matchAgain")) {
        // A room whose creator is gone: leave it, and search again once it is left.
        _logic.startAction("matchAgain");
        leaveRoom();
      }
      break;
    case PhotonEventType::OpponentJoinedRoom:
      if (replacing) break;
      if (inMatch()) {
        _logic.dispatchEvent(Event::PVPOpponentReconnected);
        if (_logic.getPVPGameState() >= PVPGameState::WaitingStartGame) _protocol->recoverPlayingGame(false);
      } else {
        _logic.opponentJoinGameRoom(std::atoi(_backend.photonGetOpponentName().c_str()));
      }
      break;
    case PhotonEventType::LeaveRoomFail:
      _backend.photonLeaveRoom();
      break;
    case PhotonEventType::LeaveRoomSuccess:
      // Leaving has a follow-up only when "matchAgain" marked the room as abandoned. A league
      // search then starts afresh, while a friend battle has no other room to try and fails.
      if (league && _logic.isActionInProgress("matchAgain")) {
        _logic.endAction("matchAgain");
        _logic.endAction("pvpPlayLeagueBattle");
        pvpPlayLeagueBattle(_casual);
      } else if (friendBattle && _logic.isActionInProgress("matchAgain")) {
        _logic.endAction("matchAgain");
        _logic.endAction("pvpFriend");
        _logic.dispatchEvent(Event::PVPFriendBattleFail);
      }
      break;
    case PhotonEventType::ReceiveMessage:
      _protocol->processPVPMessage(true, argument);
      break;
    case PhotonEventType::ReceiveOpponentMessage:
      _protocol->processPVPMessage(false, argument);
      break;
    case PhotonEventType::FindFriendsFail:
      // The empty list still answers the controller, so a failed query does not leave it waiting.
      _logic.onFriendStatusReply({});
      break;
    case PhotonEventType::FindFriendsSuccess:
      friendStatusPass();
      break;
    default:
      break;
  }
}

// Collects the rooms that invite this player first, then checks each friend's room against them.
// For example, a friend in a private, open, half-empty room that lists this player gets status 2
// with invited set.
void cOnlineMatch::friendStatusPass() {
  const int self = localPlayerId();
  std::vector<std::string> inviting;
  for (const sPhotonRoom& room : _backend.photonGetRoomList()) {
    // A closed or full room cannot be joined, so an invitation to it is not shown.
    if (!room.open || room.playerCount >= 2) continue;
    const Value* isPublic = room.customProperties.find(std::string("IsPublicRoom"));
    const Value* invited = room.customProperties.find(std::string("InvitedPlayers"));
    if (!invited || (isPublic && isPublic->asBool())) continue;
    for (int id : PVPTurnProtocol::fromList(*invited))
      if (id == self) inviting.push_back(room.name);
  }
  std::vector<GameLogic::FriendStatus> statuses;
  for (const sPhotonFriend& entry : _backend.photonGetFriendList()) {
    GameLogic::FriendStatus status;
    status.playerId = std::atoi(entry.name.c_str());
    if (!entry.online) {
      // The values follow from the branches: 3 is offline, 2 is in a room, 1 is online without a
      // room.
      status.status = 3;
    } else if (entry.inRoom) {
      status.status = 2;
      status.roomName = entry.roomName;
      status.invited = std::find(inviting.begin(), inviting.end(), entry.roomName) != inviting.end();
    } else {
      status.status = 1;
    }
    statuses.push_back(status);
  }
  _logic.onFriendStatusReply(statuses);
}
