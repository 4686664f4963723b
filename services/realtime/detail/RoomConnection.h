#pragma once
// One client connection to one room of the server: asks the server's HTTP matchmaking
// route for a seat (or is given one), opens the room's WebSocket, completes the room
// handshake and then exchanges typed MessagePack messages. Everything is asynchronous on
// the owner's io_context, so handlers run inside the owner's poll of that context.

#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <msgpack.hpp>
#include <string>
#include <string_view>

#include "services/realtime/detail/Tls.h"

namespace realtime::detail {

// Where a reserved seat is: the process that hosts the room and the seat's session.
struct Seat {
  std::string host;
  uint16_t port = 0;
  std::string processId;
  std::string roomId;
  std::string sessionId;
};

// The server's answer to a seat request. `code` is the server's error code, or one of the
// transport codes of ErrorCode.h when the request never got an answer.
struct SeatResult {
  bool ok = false;
  Seat seat;
  int code = 0;
  std::string message;
};

// POST /matchmake/joinOrCreate/<roomType> with the claimed user id in the body and the
// token as a bearer credential, over TLS when `tls` is set. `done` runs once.
void requestSeat(boost::asio::io_context& io, const TlsContext& tls, const std::string& host, uint16_t port,
                 const std::string& roomType, const std::string& userId, const std::string& token,
                 std::function<void(SeatResult)> done);

// "host:port" into its parts; false when malformed.
bool splitAddress(std::string_view address, std::string& host, uint16_t& port);

enum class CloseReason {
  Requested,  // we closed or left
  ByServer,   // the server closed the room connection (code is its close code)
  Lost,       // the connection failed or dropped
};

class RoomConnection : public std::enable_shared_from_this<RoomConnection> {
 public:
  struct Handlers {
    std::function<void()> onJoined;
    // The message owns its memory, so it may be kept past the call.
    std::function<void(const std::string& type, std::shared_ptr<const msgpack::object_handle> message)> onMessage;
    std::function<void(int code, const std::string& message)> onError;
    std::function<void(CloseReason reason, int code)> onClosed;  // exactly once, last
  };

  // Over TLS when `tls` is set.
  static std::shared_ptr<RoomConnection> create(boost::asio::io_context& io, const TlsContext& tls, Handlers handlers);
  virtual ~RoomConnection() = default;

  virtual void open(const Seat& seat) = 0;
  // Queues a message; dropped once the connection is closing.
  virtual void send(std::string_view type, const msgpack::sbuffer& payload) = 0;
  // Asks the room to let us go; the server closes the connection.
  virtual void leave() = 0;
  virtual void close() = 0;
  // Cuts the TCP connection without a goodbye, as a network loss would.
  virtual void drop() = 0;
  // No handler runs after this; the connection winds down on its own.
  virtual void detach() = 0;
};

}  // namespace realtime::detail
