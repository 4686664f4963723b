#pragma once
// The two event streams of the realtime wrapper: room events and chat events, each handed
// to one subscriber with an integer argument (0 unless stated).

enum class PhotonEventType : int {
  Connect = 0,
  ConnectFail = 1,
  Connected = 2,
  Disconnected = 3,
  OpponentDisconnected = 4,
  RoomStatusUpdated = 5,
  CreateRoom = 6,
  CreateRoomFail = 7,
  CreateRoomSuccess = 8,
  JoinRoom = 9,
  JoinRoomFail = 10,
  JoinRoomFailNoMatchedRoom = 11,
  JoinRoomSuccess = 12,
  OpponentJoinedRoom = 13,
  LeaveRoom = 14,
  LeaveRoomFail = 15,
  LeaveRoomSuccess = 16,
  OpponentLeftRoom = 17,
  UpdateRoomProperties = 18,
  OpponentUpdatedRoomProperties = 19,
  SendMessage = 20,             // never raised
  ReceiveMessage = 21,          // argument: the event code of an own custom event
  ReceiveOpponentMessage = 22,  // argument: the event code of another player's event
  FindFriends = 23,
  FindFriendsFail = 24,
  FindFriendsSuccess = 25,
};
const char* getPhotonEventName(PhotonEventType type);

enum class PhotonChatEventType : int {
  Connect = 0,
  ConnectFail = 1,
  Connected = 2,
  Disconnected = 3,
  SubscribeChannel = 4,
  SubscribeChannelSuccess = 5,
  SubscribeChannelFail = 6,
  UnsubscribeChannels = 7,
  UnsubscribeChannelsSuccess = 8,
  UnsubscribeChannelsFail = 9,
  SendChannelMsg = 10,
  SendChannelMsgFail = 11,
  ReceiveChannelMsg = 12,
  SendPrivateMsg = 13,
  SendPrivateMsgFail = 14,
  ReceivePrivateMsg = 15,
};
const char* getPhotonChatEventName(PhotonChatEventType type);
