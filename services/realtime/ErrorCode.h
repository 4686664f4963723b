#pragma once
// Result codes of the realtime service. 0 is success. Room operation failures carry the
// server's code; the transport codes below are the client's own.

namespace realtime::ErrorCode {

constexpr int kOk = 0;

// Room operations (the server sends these).
constexpr int kNoMatch = 32760;  // a random join found no open, visible, matching room
constexpr int kInvalidRequest = 32762;
constexpr int kRoomNameTaken = 32766;
constexpr int kRoomFull = 32765;
constexpr int kRoomClosed = 32764;
constexpr int kNoSuchRoom = 32758;
constexpr int kRejoinRefused = 32748;  // no inactive player of this user under that number
constexpr int kServerError = 32752;
constexpr int kAuthenticationFailed = 4215;

// Transport (the client's own).
constexpr int kConnectFailed = 1040;   // the server could not be reached
constexpr int kConnectionLost = 1041;  // an established connection dropped
constexpr int kClosedByServer = 1042;
constexpr int kMalformedMessage = 1043;  // the server sent something this client cannot read

}  // namespace realtime::ErrorCode
