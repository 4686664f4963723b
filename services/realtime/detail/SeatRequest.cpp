// The one HTTP exchange of a connection: asking the matchmaking route for a seat.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "services/realtime/ErrorCode.h"
#include "services/realtime/detail/RoomConnection.h"
#include "services/realtime/detail/TlsStream.h"

namespace realtime::detail {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

// Over plain TCP (`Stream` = beast::tcp_stream) or TLS (`Stream` = TlsStream).
template <typename Stream>
struct SeatExchange : std::enable_shared_from_this<SeatExchange<Stream>> {
  static constexpr bool kSecure = std::is_same_v<Stream, TlsStream>;

  SeatExchange(boost::asio::io_context& io, const TlsContext& tls, std::function<void(SeatResult)> done)
      : tls(tls), resolver(io), stream(makeStream(io, tls)), done(std::move(done)) {}

  static Stream makeStream(boost::asio::io_context& io, const TlsContext& tls) {
    if constexpr (kSecure) {
      return Stream(io, *tls);
    } else {
      return Stream(io);
    }
  }

  // Failures take the same way out as success, with `ok` left false.
  void fail(int code, std::string message) {
    SeatResult result;
    result.code = code;
    result.message = std::move(message);
    finish(std::move(result));
  }

  // Success and failure both end here. The socket is closed before the callback runs, since one
  // reply is all the connection is for.
  void finish(SeatResult result) {
    beast::error_code ignored;
    beast::get_lowest_layer(stream).socket().close(ignored);
    if (auto callback = std::move(done)) callback(std::move(result));
  }

  // The reply is {"room": {...}, "sessionId": ...} or {"code": ..., "error": ...}.
  void parse(const std::string& body) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which is not an object
    // and so fails the next test, as an array would.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return fail(ErrorCode::kMalformedMessage, "seat reply is not JSON");
    // A refusal is told by the body alone; the HTTP status is not consulted. {"code": 520,
    // "error": "full"} fails with 520 and "full", and a code that is missing or not an integer
    // becomes kServerError.
    if (json.contains("error")) {
      const auto& code = json.value("code", nlohmann::json());
      return fail(code.is_number_integer() ? code.get<int>() : ErrorCode::kServerError,
                  json["error"].is_string() ? json["error"].get<std::string>() : "refused");
    }
    const auto room = json.value("room", nlohmann::json());
    // A missing key and a value of another type both give an empty string, so the checks below
    // need to test only for empty. contains() has to come first, because indexing a const object
    // with an absent key is undefined.
    const auto text = [](const nlohmann::json& j, const char* key) {
      return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
    };
    SeatResult result;
    result.seat.processId = text(room, "processId");
    result.seat.roomId = text(room, "roomId");
    result.seat.sessionId = text(json, "sessionId");
    // The seat defaults to the address that was asked. A publicAddress of "node2:2568" replaces
    // it, so the room connection goes to node2 on port 2568.
    result.seat.host = host;
    result.seat.port = port;
    const std::string publicAddress = text(room, "publicAddress");
    if (!publicAddress.empty() && !splitAddress(publicAddress, result.seat.host, result.seat.port)) {
      return fail(ErrorCode::kMalformedMessage, "seat reply has a bad address");
    }
    if (result.seat.processId.empty() || result.seat.roomId.empty() || result.seat.sessionId.empty()) {
      return fail(ErrorCode::kMalformedMessage, "seat reply lacks the room");
    }
    result.ok = true;
    finish(std::move(result));
  }

  TlsContext tls;  // kept alive for the stream
  tcp::resolver resolver;
  Stream stream;
  // The buffer and both messages are members because the asynchronous operations refer to them
  // until they complete.
  beast::flat_buffer buffer;
  http::request<http::string_body> request;
  http::response<http::string_body> response;
  std::function<void(SeatResult)> done;
  // The host asked for the seat: the name the TLS peer must prove, and the fallback address of the
  // room.
  std::string host;
  uint16_t port = 0;
};

// Fills in the request first, then chains resolve, connect, TLS handshake if secure, write and
// read. The handlers share ownership of the exchange, so it lives exactly as long as a step is
// pending and is freed when the chain ends.
template <typename Stream>
void startSeatExchange(boost::asio::io_context& io, const TlsContext& tls, const std::string& host, uint16_t port,
                       const std::string& roomType, const std::string& userId, const std::string& token,
                       std::function<void(SeatResult)> done) {
  auto exchange = std::make_shared<SeatExchange<Stream>>(io, tls, std::move(done));
  exchange->host = host;
  exchange->port = port;
  auto& request = exchange->request;
  request.method(http::verb::post);
  request.target("/matchmake/joinOrCreate/" + roomType);
  request.version(11);
  request.set(http::field::host, host + ":" + std::to_string(port));
  request.set(http::field::content_type, "application/json");
  request.set(http::field::authorization, "Bearer " + token);
  request.body() = nlohmann::json{{"userId", userId}}.dump();
  // Sets Content-Length from the body, so it must follow the body's assignment.
  request.prepare_payload();

  // The common tail of the plain and TLS paths, started once the stream can carry data.
  const auto exchangeRequest = [exchange] {
    http::async_write(exchange->stream, exchange->request, [exchange](beast::error_code ec, std::size_t) {
      if (ec) return exchange->fail(ErrorCode::kConnectFailed, ec.message());
      http::async_read(exchange->stream, exchange->buffer, exchange->response,
                       [exchange](beast::error_code ec, std::size_t) {
                         if (ec) return exchange->fail(ErrorCode::kConnectFailed, ec.message());
                         exchange->parse(exchange->response.body());
                       });
    });
  };
  exchange->resolver.async_resolve(
      host, std::to_string(port),
      [exchange, exchangeRequest](beast::error_code ec, tcp::resolver::results_type results) {
        if (ec) return exchange->fail(ErrorCode::kConnectFailed, ec.message());
        // Never renewed, so these 15 s cover connect, TLS handshake, write and reply together, but
        // not the name lookup. Running out surfaces as an error in the pending step and is
        // reported as kConnectFailed.
        beast::get_lowest_layer(exchange->stream).expires_after(std::chrono::seconds(15));
        beast::get_lowest_layer(exchange->stream)
            .async_connect(results, [exchange, exchangeRequest](beast::error_code ec, const tcp::endpoint&) {
              if (ec) return exchange->fail(ErrorCode::kConnectFailed, ec.message());
              if constexpr (SeatExchange<Stream>::kSecure) {
                // The expected name has to be set before the handshake, which is when the
                // certificate is checked.
                if (!expectPeer(exchange->stream, exchange->host))
                  return exchange->fail(ErrorCode::kConnectFailed, "bad host name");
                exchange->stream.async_handshake(
                    boost::asio::ssl::stream_base::client, [exchange, exchangeRequest](beast::error_code ec) {
                      if (ec) return exchange->fail(ErrorCode::kConnectFailed, "TLS: " + ec.message());
                      exchangeRequest();
                    });
              } else {
                exchangeRequest();
              }
            });
      });
}

}  // namespace

// A null `tls` selects the plain stream.
void requestSeat(boost::asio::io_context& io, const TlsContext& tls, const std::string& host, uint16_t port,
                 const std::string& roomType, const std::string& userId, const std::string& token,
                 std::function<void(SeatResult)> done) {
  if (tls) return startSeatExchange<TlsStream>(io, tls, host, port, roomType, userId, token, std::move(done));
  startSeatExchange<beast::tcp_stream>(io, tls, host, port, roomType, userId, token, std::move(done));
}

}  // namespace realtime::detail
