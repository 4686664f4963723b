/*
 * Translates the room and chat event codes into text, as the match handler does for its log line.
 * Each function uses the enum value as an index into its own table, so table and enum have to
 * change together.
 */
#include "game/realtime/PhotonEvents.h"

const char* getPhotonEventName(PhotonEventType type) {
  // Position is meaning here: entry n names the enumerator with value n, so 21 gives
  // "ReceiveMessage". A name inserted in the middle without renumbering the enum would shift all
  // that follow.
  static constexpr const char* kNames[] = {"Connect",
                                           "ConnectFail",
                                           "Connected",
                                           "Disconnected",
                                           "OpponentDisconnected",
                                           "RoomStatusUpdated",
                                           "CreateRoom",
                                           "CreateRoomFail",
                                           "CreateRoomSuccess",
                                           "JoinRoom",
                                           "JoinRoomFail",
                                           "JoinRoomFailNoMatchedRoom",
                                           "JoinRoomSuccess",
                                           "OpponentJoinedRoom",
                                           "LeaveRoom",
                                           "LeaveRoomFail",
                                           "LeaveRoomSuccess",
                                           "OpponentLeftRoom",
                                           "UpdateRoomProperties",
                                           "OpponentUpdatedRoomProperties",
                                           "SendMessage",
                                           "ReceiveMessage",
                                           "ReceiveOpponentMessage",
                                           "FindFriends",
                                           "FindFriendsFail",
                                           "FindFriendsSuccess"};
  const int index = static_cast<int>(type);
  // The bound is the table's length written by hand and must grow with it. Values outside, such as
  // -1 or 26, give "undefined" instead of reading past the table.
  return index >= 0 && index < 26 ? kNames[index] : "undefined";
}

// Needs a table of its own because the two enums share numbers: 5 is "RoomStatusUpdated" for rooms
// but "SubscribeChannelSuccess" here.
const char* getPhotonChatEventName(PhotonChatEventType type) {
  static constexpr const char* kNames[] = {"Connect",
                                           "ConnectFail",
                                           "Connected",
                                           "Disconnected",
                                           "SubscribeChannel",
                                           "SubscribeChannelSuccess",
                                           "SubscribeChannelFail",
                                           "UnsubscribeChannels",
                                           "UnsubscribeChannelsSuccess",
                                           "UnsubscribeChannelsFail",
                                           "SendChannelMsg",
                                           "SendChannelMsgFail",
                                           "ReceiveChannelMsg",
                                           "SendPrivateMsg",
                                           "SendPrivateMsgFail",
                                           "ReceivePrivateMsg"};
  const int index = static_cast<int>(type);
  // Same check as for room events with this table's length, so 15 is the last value with a name.
  return index >= 0 && index < 16 ? kNames[index] : "undefined";
}
