// The realtime SDK as a hostile server drives it: a loopback server answers the seat
// request, accepts the room's WebSocket, completes the handshake and then sends the input's
// frames (each two bytes of length, then the frame: a room-data frame is code 13, the type
// as a MessagePack string and the payload), so every frame goes through RoomConnection's
// dispatch, ServiceLink and the lobby handlers of RoomClient or the chat handlers of
// ChatClient (the first byte picks which).
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <thread>

#include "FuzzSupport.h"
#include "services/realtime/ChatClient.h"
#include "services/realtime/RoomClient.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

// One exchange: the seat, then the WebSocket with the frames; everything bounded in time.
void serve(tcp::acceptor& acceptor, const std::vector<std::string>& frames) {
  beast::error_code ec;
  {
    tcp::socket socket(acceptor.get_executor());
    acceptor.accept(socket, ec);
    if (ec) return;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::read(socket, buffer, request, ec);
    if (ec) return;
    http::response<http::string_body> reply{http::status::ok, request.version()};
    reply.set(http::field::content_type, "application/json");
    reply.body() = R"({"room":{"processId":"p","roomId":"r"},"sessionId":"s"})";
    reply.prepare_payload();
    http::write(socket, reply, ec);
  }
  tcp::socket socket(acceptor.get_executor());
  acceptor.accept(socket, ec);
  if (ec) return;
  websocket::stream<tcp::socket> ws(std::move(socket));
  ws.accept(ec);
  if (ec) return;
  ws.binary(true);
  ws.write(boost::asio::buffer(std::string(1, '\x0a')), ec);
  beast::flat_buffer ack;
  ws.read(ack, ec);
  for (const std::string& frame : frames) {
    if (ec) break;
    ws.write(boost::asio::buffer(frame), ec);
  }
  ws.close(websocket::close_code::normal, ec);
  beast::flat_buffer rest;
  while (!ec) ws.read(rest, ec);
}

class Lobby : public realtime::RoomListener {
 public:
  void onAvailableRegions(const std::vector<std::string>& names, const std::vector<std::string>&) override {
    if (client && !names.empty()) client->selectRegion(names[0]);
  }
  void onDisconnected() override { done = true; }
  realtime::RoomClient* client = nullptr;
  bool done = false;
};

class Chat : public realtime::ChatListener {
 public:
  void onDisconnected() override { done = true; }
  bool done = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  if (size < 1) return 0;
  std::vector<std::string> frames;
  for (std::size_t at = 1; at + 2 <= size && frames.size() < 64;) {
    std::size_t length = static_cast<std::size_t>(data[at]) | static_cast<std::size_t>(data[at + 1]) << 8;
    at += 2;
    length = std::min(length, size - at);
    frames.emplace_back(reinterpret_cast<const char*>(data + at), length);
    at += length;
  }
  static boost::asio::io_context io;
  static tcp::acceptor acceptor(io, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
  const uint16_t port = acceptor.local_endpoint().port();
  std::atomic<bool> served{false};
  std::thread server([&frames, &served] {
    serve(acceptor, frames);
    served = true;
  });
  // A server still waiting for a connection the client never made is let go by connections
  // that close at once.
  auto release = [&] {
    while (!served) {
      tcp::socket knock(io);
      beast::error_code ignored;
      knock.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port), ignored);
      knock.close(ignored);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server.join();
  };
  const realtime::Region region{"local", "127.0.0.1", port, false};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Once the server is through, the client has a moment to take in the last frames.
  auto running = [&] {
    const auto now = std::chrono::steady_clock::now();
    if (served && deadline - now > std::chrono::milliseconds(100)) deadline = now + std::chrono::milliseconds(100);
    return now < deadline;
  };
  if (data[0] & 1) {
    Chat listener;
    realtime::ChatClient client(listener);
    client.connect(realtime::ChatConnectSettings{"u", "t", region, ""});
    while (!listener.done && running()) {
      client.service(std::chrono::milliseconds(5));
      client.subscribe({"GlobalChannel"}, 5);
    }
    client.disconnect();
    client.service();
    release();
  } else {
    Lobby listener;
    realtime::RoomClient client(listener);
    listener.client = &client;
    client.connect(realtime::ConnectSettings{"u", "t", {region}, ""});
    while (!listener.done && running()) client.service(std::chrono::milliseconds(5));
    client.disconnect();
    client.service();
    release();
  }
  return 0;
}
