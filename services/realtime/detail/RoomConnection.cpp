/*
 * Drives one room's WebSocket as a chain of asynchronous steps: resolve, connect, TLS handshake if
 * secure, upgrade, then a read loop beside a queue of outgoing frames. Pending handlers hold a
 * shared_ptr to the connection, so it outlives its owner's interest until the last of them
 * completes. Failures and closes meet in finish(), which reports the end once. No lock guards the
 * state, so calls belong on the thread that polls the io_context.
 */
#include "services/realtime/detail/RoomConnection.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>

#include "services/realtime/ErrorCode.h"
#include "services/realtime/detail/TlsStream.h"
#include "services/realtime/detail/Wire.h"

namespace realtime::detail {

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

// The room protocol's frame codes.
constexpr uint8_t kJoinRoom = 10;
constexpr uint8_t kError = 11;
constexpr uint8_t kLeaveRoom = 12;
constexpr uint8_t kRoomData = 13;

// Over plain TCP (`Stream` = beast::tcp_stream) or TLS (`Stream` = TlsStream).
template <typename Stream>
class WebSocketRoomConnection final : public RoomConnection {
  static constexpr bool kSecure = std::is_same_v<Stream, TlsStream>;

 public:
  WebSocketRoomConnection(boost::asio::io_context& io, const TlsContext& tls, Handlers handlers)
      : _tls(tls), _resolver(io), _ws(makeStream(io, tls)), _handlers(std::move(handlers)) {}

  void open(const Seat& seat) override {
    _host = seat.host;
    // Process "p1", room "r1" and session "s1" give "/p1/r1?sessionId=s1".
    _target = "/" + seat.processId + "/" + seat.roomId + "?sessionId=" + seat.sessionId;
    _hostHeader = seat.host + ":" + std::to_string(seat.port);
    auto self = shared();
    _resolver.async_resolve(seat.host, std::to_string(seat.port),
                            [self](beast::error_code ec, tcp::resolver::results_type results) {
                              if (ec) return self->finish(CloseReason::Lost, 0);
                              self->connect(results);
                            });
  }

  // The frame is the code byte, the type as a MessagePack string, then the payload, which is
  // already encoded and is appended as it is. Before the upgrade completes, frames wait in
  // _outbox.
  void send(std::string_view type, const msgpack::sbuffer& payload) override {
    if (_closing) return;
    msgpack::sbuffer frame;
    Packer out(frame);
    const char code = static_cast<char>(kRoomData);
    frame.write(&code, 1);
    packString(out, type);
    frame.write(payload.data(), payload.size());
    enqueue(std::string(frame.data(), frame.size()));
  }

  void leave() override {
    if (_closing) return;
    // Goes through the outbox, so messages sent earlier still leave first. With _leaving set, the
    // server's close then counts as Requested and not as ByServer.
    enqueue(std::string(1, static_cast<char>(kLeaveRoom)));
    _leaving = true;
  }

  void close() override {
    if (_closing) return;
    _closing = true;
    _requested = true;
    // There is no WebSocket to close politely yet, so the socket is closed under the pending step;
    // a connect or handshake then ends in openingFailed().
    if (!_open) {
      cancel();
      return;
    }
    auto self = shared();
    _ws.async_close(websocket::close_code::normal, [self](beast::error_code) { self->cancel(); });
  }

  // Leaves _requested alone, so the pending read's failure is reported as Lost; _dropped keeps it
  // so on an open connection even when close() came first.
  void drop() override {
    _closing = true;
    _dropped = true;
    cancel();
  }

  void detach() override {
    // Cleared before close(), so that nothing that happens while winding down reaches the owner.
    _handlers = {};
    close();
  }

 private:
  static websocket::stream<Stream> makeStream(boost::asio::io_context& io, const TlsContext& tls) {
    if constexpr (kSecure) {
      return websocket::stream<Stream>(io, *tls);
    } else {
      return websocket::stream<Stream>(io);
    }
  }

  std::shared_ptr<WebSocketRoomConnection> shared() {
    return std::static_pointer_cast<WebSocketRoomConnection>(shared_from_this());
  }

  // Reports nothing itself: closing the socket makes the pending operation complete with an error,
  // and that handler ends the chain.
  void cancel() {
    beast::error_code ignored;
    _resolver.cancel();
    beast::get_lowest_layer(_ws).socket().close(ignored);
  }

  void connect(const tcp::resolver::results_type& results) {
    // close() or drop() may come after the name was resolved but before this handler ran, when
    // there is nothing left to cancel.
    if (_closing) return openingFailed();
    auto self = shared();
    // One deadline covers both the TCP connect and the TLS handshake.
    beast::get_lowest_layer(_ws).expires_after(std::chrono::seconds(15));
    beast::get_lowest_layer(_ws).async_connect(results, [self](beast::error_code ec, const tcp::endpoint&) {
      if (ec) return self->openingFailed();
      beast::get_lowest_layer(self->_ws).socket().set_option(tcp::no_delay(true));
      if constexpr (kSecure) {
        // Must come before the handshake, which sends the host name and checks the certificate
        // against it.
        if (!expectPeer(self->_ws.next_layer(), self->_host)) return self->finish(CloseReason::Lost, 0);
        self->_ws.next_layer().async_handshake(boost::asio::ssl::stream_base::client, [self](beast::error_code ec) {
          if (ec) return self->openingFailed();
          self->upgrade();
        });
      } else {
        self->upgrade();
      }
    });
  }

  // The WebSocket handshake, once the connection (and its TLS) stands.
  void upgrade() {
    // The WebSocket stream keeps its own timeouts from here on; the 15 s connect deadline would
    // otherwise cut a working connection.
    beast::get_lowest_layer(_ws).expires_never();
    // A server that goes silent (no data, no pings answered) counts as lost after 10 s.
    websocket::stream_base::timeout timeouts;
    timeouts.handshake_timeout = std::chrono::seconds(15);
    timeouts.idle_timeout = std::chrono::seconds(10);
    // A ping goes out after half the idle time, 5 s of silence, so a quiet but healthy connection
    // is not taken for lost.
    timeouts.keep_alive_pings = true;
    _ws.set_option(timeouts);
    _ws.binary(true);
    _ws.read_message_max(1 << 20);  // far above any message of ours
    auto self = shared();
    _ws.async_handshake(_hostHeader, _target, [self](beast::error_code ec) {
      if (ec) return self->openingFailed();
      // Set before flush(), which sends nothing while _open is false; flush() then starts on the
      // frames queued during opening.
      self->_open = true;
      self->read();
      self->flush();
    });
  }

  // Keeps one read outstanding at a time. On an open connection it is the failing read that leads
  // to finish(), so stopping this loop early would lose the onClosed report.
  void read() {
    auto self = shared();
    _ws.async_read(_buffer, [self](beast::error_code ec, std::size_t) {
      if (ec) return self->readFailed(ec);
      const auto data = self->_buffer.data();
      const std::string frame(static_cast<const char*>(data.data()), data.size());
      self->_buffer.consume(self->_buffer.size());
      self->handleFrame(frame);
      if (!self->_finished) self->read();
    });
  }

  // A step of opening did not complete: because we closed, or because the peer is lost.
  void openingFailed() { finish(_requested ? CloseReason::Requested : CloseReason::Lost, 0); }

  void readFailed(const beast::error_code& ec) {
    if (ec == websocket::error::closed) {
      // The server's close code is passed on: a close with 4000 that we did not ask for is
      // reported as ByServer, 4000.
      const int code = _ws.reason().code;
      return finish(_requested || _leaving ? CloseReason::Requested : CloseReason::ByServer, code);
    }
    finish(_requested && !_dropped ? CloseReason::Requested : CloseReason::Lost, 0);
  }

  void handleFrame(const std::string& frame) {
    if (frame.empty()) return;
    const uint8_t code = static_cast<uint8_t>(frame[0]);
    try {
      if (code == kJoinRoom) {
        // Queued before onJoined runs, so messages sent from that handler follow it.
        enqueue(std::string(1, static_cast<char>(kJoinRoom)));  // acknowledges the handshake
        if (_handlers.onJoined) _handlers.onJoined();
      } else if (code == kError) {
        std::size_t offset = 1;
        auto errorCode = asInt(unpackBounded(frame, offset).get());
        std::optional<std::string> message;
        if (offset < frame.size()) message = asString(unpackBounded(frame, offset).get());
        if (_handlers.onError)
          _handlers.onError(int(errorCode.value_or(ErrorCode::kServerError)), message.value_or(""));
      } else if (code == kRoomData) {
        std::size_t offset = 1;
        auto type = asString(unpackBounded(frame, offset).get());
        // A frame without a string for its type is dropped without an error.
        if (!type) return;
        auto payload = std::make_shared<msgpack::object_handle>();
        // A message that ends after its type keeps the empty handle, which reads as nil.
        if (offset < frame.size()) *payload = unpackBounded(frame, offset);
        if (_handlers.onMessage) _handlers.onMessage(*type, std::move(payload));
      }
      // Other frames (state patches and raw bytes) are not used by our rooms.
    } catch (const std::exception& e) {
      // A malformed frame is reported but does not end the connection; the read loop goes on.
      if (_handlers.onError) _handlers.onError(ErrorCode::kMalformedMessage, e.what());
    }
  }

  void enqueue(std::string frame) {
    _outbox.push_back(std::move(frame));
    if (_open && !_writing) flush();
  }

  // The stream allows one write at a time, so each completed write starts the next. The frame
  // stays at the front of _outbox until its write completes, because the buffer only points at the
  // string; adding to the back of a deque does not move it.
  void flush() {
    if (_writing || _outbox.empty() || !_open || _finished) return;
    _writing = true;
    auto self = shared();
    _ws.async_write(boost::asio::buffer(_outbox.front()), [self](beast::error_code ec, std::size_t) {
      self->_writing = false;
      if (ec) return;  // the read side reports the failure
      self->_outbox.pop_front();
      self->flush();
    });
  }

  void finish(CloseReason reason, int code) {
    if (_finished) return;
    _finished = true;
    _closing = true;
    cancel();
    // Moved out and cleared before the call, so no handler can run after onClosed, and the
    // callable stays alive even if it calls detach().
    auto onClosed = std::move(_handlers.onClosed);
    _handlers = {};
    if (onClosed) onClosed(reason, code);
  }

  // Declared before _ws so that it is destroyed after it.
  TlsContext _tls;  // kept alive for the stream
  tcp::resolver _resolver;
  websocket::stream<Stream> _ws;
  beast::flat_buffer _buffer;
  Handlers _handlers;
  std::deque<std::string> _outbox;
  std::string _host;
  std::string _target;
  std::string _hostHeader;
  // Set by the WebSocket upgrade, which comes before the room's own join frame.
  bool _open = false;
  bool _writing = false;
  bool _closing = false;
  bool _requested = false;
  bool _leaving = false;
  bool _dropped = false;
  bool _finished = false;
};

}  // namespace

std::shared_ptr<RoomConnection> RoomConnection::create(boost::asio::io_context& io, const TlsContext& tls,
                                                       Handlers handlers) {
  if (tls) return std::make_shared<WebSocketRoomConnection<TlsStream>>(io, tls, std::move(handlers));
  return std::make_shared<WebSocketRoomConnection<beast::tcp_stream>>(io, tls, std::move(handlers));
}

// "game:2567" gives "game" and 2567; ":80", "game:", "game:0" and "game:70000" are refused. On
// false, `host` and `port` keep their values.
bool splitAddress(std::string_view address, std::string& host, uint16_t& port) {
  // The last colon splits, so "[::1]:80" gives the host "[::1]", brackets included.
  const auto colon = address.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= address.size()) return false;
  unsigned value = 0;
  for (char c : address.substr(colon + 1)) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + unsigned(c - '0');
    // Tested after each digit, so `value` never passes 655359 and cannot overflow however long the
    // text is.
    if (value > 65535) return false;
  }
  if (value == 0) return false;
  host = std::string(address.substr(0, colon));
  port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace realtime::detail
