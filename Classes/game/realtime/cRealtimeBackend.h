#pragma once
// The game's side of the realtime service: one room client and one chat client, serviced
// once per frame, each SDK call turned into a simple operation with a pending flag and the
// SDK's callbacks turned into two numeric event streams (PhotonEventType, PhotonChatEventType)
// with one subscriber each. Connections that hang for 15 s are started again from scratch;
// a refused connect call is reported at once up to ten times in a row, and the eleventh is
// treated as pending (retried after 15 s). Everything runs on the main thread: the callbacks
// arrive inside update().
//
// The player proves who it is with the realtime token of the login reply; the server
// checks it against the player id, so a client cannot pose as another player.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/flow/GameLogicState.h"
#include "game/realtime/PhotonEvents.h"
#include "game/realtime/PhotonRecords.h"
#include "services/realtime/ChatClient.h"
#include "services/realtime/RoomClient.h"

class cRealtimeBackend : public cRealtimeAccess {
 public:
  struct Config {
    std::vector<realtime::Region> regions;  // the room servers offered on connect
    realtime::Region chatServer;
    std::string caFile;           // trusted CAs for secure servers; empty: the system's
    std::string region = "asia";  // the region selected when the SDK offers its list
  };

  using RoomSubscriber = std::function<void(PhotonEventType, int)>;
  using ChatSubscriber = std::function<void(PhotonChatEventType, int)>;

  // Connection attempts and chat operations without an answer restart after this long.
  static constexpr double kRestartSeconds = 15.0;
  // Refused connect calls reported at once before one is treated as pending.
  static constexpr int kMaxImmediateRefusals = 10;
  static constexpr std::size_t kMaxFriendLookup = 100;

  // `clock` (not owned) times the restarts; the wall clock when null.
  explicit cRealtimeBackend(Config config, engine::Clock* clock = nullptr);
  ~cRealtimeBackend() override;
  cRealtimeBackend(const cRealtimeBackend&) = delete;
  cRealtimeBackend& operator=(const cRealtimeBackend&) = delete;

  // The token the login reply carried; sent with every connect of either client.
  void setRealtimeToken(const std::string& token) { _token = token; }

  // One subscriber per stream; a new one replaces the old. Without one, events are dropped.
  void photonAddEventListener(RoomSubscriber subscriber) { _roomSubscriber = std::move(subscriber); }
  void photonChatAddEventListener(ChatSubscriber subscriber) { _chatSubscriber = std::move(subscriber); }

  // The frame update: services both clients, then the 15-s restarts. `maxWait` > 0 first
  // waits that long at most for network activity (headless programs and tests).
  void update(std::chrono::milliseconds maxWait = std::chrono::milliseconds(0));

  // ---- room client ----
  void photonConnect(const std::string& playerId);
  void photonDisconnect();
  bool photonIsConnecting() const { return _connecting; }
  bool photonIsConnected() const;
  bool photonIsCreatingOrJoiningRoom() const { return _creatingOrJoining; }
  bool photonIsLeavingRoom() const { return _leaving; }
  bool photonIsFindingFriends() const { return _findingFriends; }
  bool photonIsInRoom() const { return _room.isInRoom(); }
  bool photonIsRoomCreator() const;
  int photonGetJoinedPlayerNr() const { return _room.getLocalPlayerNumber(); }
  std::string photonGetJoinedGameRoomName() const { return _room.getRoomName(); }
  realtime::Hashtable photonGetRoomProperties() const { return _room.getCustomProperties(); }
  const realtime::Value& photonGetLastEventContent() const { return _lastEventContent; }
  std::string photonGetOpponentName() const;
  bool photonIsOpponentInRoom() const { return opponent() != nullptr; }
  bool photonIsOpponentConnected() const;

  bool photonCreateRoom(const std::string& roomName, const realtime::Hashtable& properties,
                        const std::vector<std::string>& listedInLobby);
  bool photonJoinRoom(const std::string& roomName, int playerNumber);
  bool photonJoinRandomRoom(const realtime::Hashtable& expected);
  bool photonLeaveRoom();
  void photonCloseRoom();
  void photonUpdateRoomProperties(const realtime::Hashtable& properties);
  void photonSendMessage(int code) { photonSendMessage(code, realtime::Value(int32_t(0))); }
  void photonSendMessage(int code, const realtime::Value& content);
  bool photonQueryFriendStatus(const std::vector<std::string>& playerIds);
  std::vector<sPhotonRoom> photonGetRoomList() const;
  std::vector<sPhotonFriend> photonGetFriendList() const;

  // ---- chat client ----
  void photonChatConnect(const std::string& playerId, const std::string& displayName);
  void photonChatDisconnect();
  bool photonChatIsConnecting() const { return _chatConnecting; }
  bool photonChatIsConnected() const { return _chat.getState() == realtime::ChatState::Connected; }
  void photonChatSubscribe(const std::string& channel, int historyCount);
  void photonChatUnsubscribe(const std::vector<std::string>& channels);
  void photonChatSendChannelMsg(const std::string& channel, const std::string& text);
  void photonChatSendPrivateMsg(const std::string& playerId, const std::string& text);
  const std::string& photonGetLastSubscribedChannel() const { return _lastSubscribedChannel; }
  const std::vector<sPhotonChatMsg>& photonGetLastReceivedChannelMsgs() const { return _lastChannelMsgs; }
  const std::vector<sPhotonChatMsg>& photonGetLastReceivedPrivateMsgs() const { return _lastPrivateMsgs; }

  // ---- what the controller's frame step asks of the room (cRealtimeAccess) ----
  bool isInRoom() const override { return photonIsInRoom(); }
  bool isOpponentInRoom() const override { return photonIsOpponentInRoom(); }
  bool isOpponentConnected() const override { return photonIsOpponentConnected(); }
  void closeRoom() override { photonCloseRoom(); }
  void leaveRoom() override { photonLeaveRoom(); }
  bool queryFriendStatus(const std::vector<std::string>& ids) override { return photonQueryFriendStatus(ids); }

  // Cuts both clients' connections as a network loss would (tests).
  void simulateConnectionLoss();
  realtime::RoomClient& roomClient() { return _room; }

  // Refused connect calls in a row, per client, over the process.
  static int roomRefusalCount();
  static int chatRefusalCount();

 private:
  class RoomListener;
  class ChatListener;
  friend class RoomListener;
  friend class ChatListener;

  const realtime::Player* opponent() const;
  void clearRoomFlags();
  void raise(PhotonEventType type, int argument = 0);
  void raiseChat(PhotonChatEventType type, int argument = 0);
  // Raises the call event, then the fail event when the SDK refused; else marks it pending.
  bool started(bool accepted, PhotonEventType call, PhotonEventType fail, bool& pending);
  void chatStarted(bool accepted, PhotonChatEventType call, PhotonChatEventType fail);
  double now() const { return _clock->now(); }

  Config _config;
  engine::Clock* _clock;
  std::string _token;
  std::unique_ptr<RoomListener> _roomListener;
  std::unique_ptr<ChatListener> _chatListener;
  realtime::RoomClient _room;
  realtime::ChatClient _chat;

  RoomSubscriber _roomSubscriber;
  ChatSubscriber _chatSubscriber;

  bool _connecting = false;
  bool _creatingOrJoining = false;
  bool _leaving = false;
  bool _findingFriends = false;
  double _connectStart = 0;
  std::string _playerId;
  realtime::Value _lastEventContent;

  bool _chatConnecting = false;
  bool _chatOperationPending = false;
  double _chatConnectStart = 0;
  double _chatOperationStart = 0;
  std::string _chatUserId;
  std::string _chatDisplayName;
  std::string _lastSubscribedChannel;
  std::vector<sPhotonChatMsg> _lastChannelMsgs;
  std::vector<sPhotonChatMsg> _lastPrivateMsgs;
};
