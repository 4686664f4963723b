#pragma once
// The game controller's online side: connecting the realtime client, league and casual
// matchmaking (random join, else a room of one's own), friend battles in private rooms that
// list the invited players, the reaction to every room event (reconnects during a match
// included), the turn protocol of the match room and the friend-status pass. It works through
// the controller's action table, events and match state, so screens see one controller.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/cEventDispatcher.h"
#include "game/pvp/PVPOnlineContext.h"
#include "game/pvp/PVPTurnProtocol.h"
#include "game/pvp/RealtimePVPRoom.h"
#include "game/realtime/cRealtimeBackend.h"

class GameLogic;

class cOnlineMatch : public engine::Ref, public cEventListener {
 public:
  // Create and join failures (over the process) after which the client reconnects instead.
  static constexpr int kFailuresBeforeReconnect = 3;

  // Subscribes to the backend's room events, gives the controller its room access and
  // installs the online players' context. `logic` and `backend` outlive this object.
  cOnlineMatch(GameLogic& logic, cRealtimeBackend& backend);
  ~cOnlineMatch() override;

  void connectToPhoton();
  void pvpPlayLeagueBattle(bool casual);
  void createGameRoom(bool isPublic, bool casual, const std::vector<int>& invitedIds);
  void pvpInviteFriendBattle(const std::vector<int>& friendIds);
  void pvpJoinFriendBattle(int friendId);
  void quit();

  // While the computer replacement runs, the local draws; else the room's.
  bool getPVPIsStarter() const;
  int getPVPBackgroundIndex() const;
  // A name both devices agree on for the match (seeds the battle's generator).
  const std::string& getKeptRoomName() const { return _keptRoomName; }
  int getKeptPlayerNr() const { return _keptPlayerNr; }

  void onProcessPhotonEvent(PhotonEventType type, int argument);

  // Makes the match's own draws (coin, background, room name) repeat (tests and tools).
  static void seedDraws(unsigned seed);

  // The controller this match plays for.
  GameLogic& controller() const { return _logic; }
  PVPTurnProtocol& protocol() { return *_protocol; }
  PVPOnlineContext& context() { return _context; }
  // Runs calls that the online players deferred (their selection retry) once due.
  void runDueCalls();

 private:
  bool inMatch() const;
  void rejoin();
  void leaveRoom();
  void friendStatusPass();
  int localPlayerId() const;

  GameLogic& _logic;
  cRealtimeBackend& _backend;
  RealtimePVPRoom _room;
  std::unique_ptr<PVPTurnProtocol> _protocol;
  PVPOnlineContext _context;
  bool _casual = false;
  std::string _keptRoomName;
  int _keptPlayerNr = 0;
  std::vector<std::pair<double, std::function<void()>>> _deferred;
  // Gone with this object: a token reply that comes later connects nothing.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
