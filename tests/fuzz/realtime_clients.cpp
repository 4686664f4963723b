// The realtime SDK as a hostile server drives it: a loopback server answers the seat
// request, accepts the room's WebSocket, completes the handshake and then sends the input's
// frames (each two bytes of length, then the frame: a room-data frame is code 13, the type
// as a MessagePack string and the payload), so every frame goes through RoomConnection's
// dispatch, ServiceLink and the lobby handlers of RoomClient or the chat handlers of
// ChatClient (the first byte picks which, bit 0). With bit 1 the lobby client goes on into a
// room: it asks for one (bits 2 and 3: by name, at random or a new one), the lobby answers
// with a seat on the same server, the room's WebSocket opens with its handshake and the
// "joined" message, and the input's frames go to the room: properties, events, players,
// flags and errors through RoomClient's room handlers, while the client merges properties,
// raises events and leaves as a game would.
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <msgpack.hpp>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/socket.h>

#include "FuzzSupport.h"
#include "services/realtime/ChatClient.h"
#include "services/realtime/RoomClient.h"
#include "services/realtime/ValueCodec.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

// The server's open connections, so a server blocked reading from a client that went away
// without closing can be cut loose (shutdown wakes a blocked read; the entry goes before
// its socket closes, so no other descriptor of that number is ever touched).
std::mutex openMutex;
std::vector<int> openSockets;
struct Tracked {
  explicit Tracked(int fd) : fd(fd) {
    std::lock_guard<std::mutex> lock(openMutex);
    openSockets.push_back(fd);
  }
  ~Tracked() {
    std::lock_guard<std::mutex> lock(openMutex);
    std::erase(openSockets, fd);
  }
  int fd;
};
void cutOpenSockets() {
  std::lock_guard<std::mutex> lock(openMutex);
  for (int fd : openSockets) ::shutdown(fd, SHUT_RDWR);
}

// How the client asks for a room, and the lobby's answer type for it.
enum class Ask { Join, JoinRandom, Create };
const char* answerType(Ask ask) {
  return ask == Ask::Join ? "joinResult" : ask == Ask::JoinRandom ? "joinRandomResult" : "createResult";
}

using Packer = msgpack::packer<msgpack::sbuffer>;
void packText(Packer& out, const std::string& text) {
  out.pack_str(static_cast<uint32_t>(text.size()));
  out.pack_str_body(text.data(), static_cast<uint32_t>(text.size()));
}

// A room-data frame: code 13, the type, then the payload map.
template <typename Fill>
std::string roomData(const std::string& type, uint32_t fields, Fill fill) {
  msgpack::sbuffer buffer;
  const char code = 13;
  buffer.write(&code, 1);
  Packer out(buffer);
  packText(out, type);
  out.pack_map(fields);
  fill(out);
  return std::string(buffer.data(), buffer.size());
}

// The room server's side of a WebSocket handshake: the join code out, the client's ack in.
bool handshake(websocket::stream<tcp::socket>& ws, beast::error_code& ec) {
  ws.accept(ec);
  if (ec) return false;
  ws.binary(true);
  ws.write(boost::asio::buffer(std::string(1, '\x0a')), ec);
  beast::flat_buffer ack;
  ws.read(ack, ec);
  return !ec;
}

void sendAll(websocket::stream<tcp::socket>& ws, const std::vector<std::string>& frames, beast::error_code& ec) {
  for (const std::string& frame : frames) {
    if (ec) break;
    ws.write(boost::asio::buffer(frame), ec);
  }
}

void closeAndDrain(websocket::stream<tcp::socket>& ws, beast::error_code& ec) {
  ws.close(websocket::close_code::normal, ec);
  beast::flat_buffer rest;
  while (!ec) ws.read(rest, ec);
}

// After the lobby's handshake: the client's room request, the seat on this server, then the
// room's own connection with its "joined" message and the input's frames.
void serveRoom(tcp::acceptor& acceptor, websocket::stream<tcp::socket>& lobby, Ask ask,
               const std::vector<std::string>& frames, beast::error_code& ec) {
  beast::flat_buffer request;
  lobby.read(request, ec);
  if (ec) return;
  const std::string address = "127.0.0.1:" + std::to_string(acceptor.local_endpoint().port());
  lobby.write(boost::asio::buffer(roomData(answerType(ask), 5,
                                           [&](Packer& out) {
                                             packText(out, "code");
                                             out.pack_int32(0);
                                             packText(out, "processId");
                                             packText(out, "p");
                                             packText(out, "roomId");
                                             packText(out, "r");
                                             packText(out, "sessionId");
                                             packText(out, "s2");
                                             packText(out, "address");
                                             packText(out, address);
                                           })),
              ec);
  if (ec) return;
  tcp::socket socket(acceptor.get_executor());
  acceptor.accept(socket, ec);
  if (ec) return;
  websocket::stream<tcp::socket> room(std::move(socket));
  const Tracked tracked(room.next_layer().native_handle());
  if (!handshake(room, ec)) return;
  room.write(boost::asio::buffer(roomData("joined", 8,
                                          [](Packer& out) {
                                            packText(out, "room");
                                            packText(out, "r");
                                            packText(out, "actor");
                                            out.pack_int32(1);
                                            packText(out, "master");
                                            out.pack_int32(1);
                                            packText(out, "maxPlayers");
                                            out.pack_int32(2);
                                            packText(out, "open");
                                            out.pack_true();
                                            packText(out, "visible");
                                            out.pack_true();
                                            packText(out, "players");
                                            out.pack_array(2);
                                            for (int actor : {1, 2}) {
                                              out.pack_map(2);
                                              packText(out, "actor");
                                              out.pack_int32(actor);
                                              packText(out, "name");
                                              packText(out, actor == 1 ? "u" : "o");
                                            }
                                            packText(out, "props");
                                            out.pack_map(0);
                                          })),
             ec);
  sendAll(room, frames, ec);
  closeAndDrain(room, ec);
  ec = {};
}

// One exchange: the seat, then the WebSocket with the frames (or, with `room`, the room
// request and the room's connection); everything bounded in time.
void serve(tcp::acceptor& acceptor, const std::vector<std::string>& frames, std::optional<Ask> room) {
  beast::error_code ec;
  {
    tcp::socket socket(acceptor.get_executor());
    acceptor.accept(socket, ec);
    if (ec) return;
    const Tracked tracked(socket.native_handle());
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
  const Tracked tracked(ws.next_layer().native_handle());
  if (!handshake(ws, ec)) return;
  if (room)
    serveRoom(acceptor, ws, *room, frames, ec);
  else
    sendAll(ws, frames, ec);
  closeAndDrain(ws, ec);
}

class Lobby : public realtime::RoomListener {
 public:
  void onAvailableRegions(const std::vector<std::string>& names, const std::vector<std::string>&) override {
    if (client && !names.empty()) client->selectRegion(names[0]);
  }
  void onDisconnected() override { done = true; }
  // In a room the client does what a match does with what arrives.
  void onConnectResult(int code, const std::string&) override {
    if (!client || code != 0 || !ask) return;
    if (*ask == Ask::Join)
      client->joinRoom("r");
    else if (*ask == Ask::JoinRandom)
      client->joinRandomRoom(realtime::Hashtable{{"league", realtime::Value(int32_t(3))}}, 2);
    else
      client->createRoom("r", realtime::RoomOptions{});
  }
  void onJoinRoomResult(int, int code, const std::string&) override { inRoom(code); }
  void onJoinRandomRoomResult(int, int code, const std::string&) override { inRoom(code); }
  void onCreateRoomResult(int, int code, const std::string&) override { inRoom(code); }
  void inRoom(int code) {
    if (code != 0) return;
    client->mergeCustomProperties(realtime::Hashtable{{"Ready_P1", realtime::Value(true)}});
    client->raiseEvent(51, realtime::Value(int32_t(0)));
  }
  void onCustomEvent(int player, uint8_t code, const realtime::Value& content) override {
    if (code == 12) {
      client->leaveRoom();
      return;
    }
    client->raiseEvent(code, content);
    (void)player;
  }
  void onRoomPropertiesChanged(int, const realtime::Hashtable& changes) override {
    for (const auto& [key, value] : changes) (void)realtime::encodeValue(value);
    (void)client->getCustomProperties().size();
  }
  void onPlayerLeft(int) override { client->setRoomOpen(false); }
  void onPlayerDisconnected(int) override { (void)client->getPlayers().size(); }
  std::optional<Ask> ask;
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
  // Knocks of an earlier run the server never took would be taken for this run's client.
  {
    beast::error_code drained;
    acceptor.non_blocking(true, drained);
    for (tcp::socket stale(io); !drained; stale = tcp::socket(io)) acceptor.accept(stale, drained);
    acceptor.non_blocking(false, drained);
  }
  std::atomic<bool> served{false};
  std::optional<Ask> room;
  if ((data[0] & 3) == 2) room = static_cast<Ask>(((data[0] >> 2) & 3) % 3);
  std::thread server([&frames, &served, room] {
    serve(acceptor, frames, room);
    served = true;
  });
  // A server still waiting for a connection the client never made is let go by connections
  // that close at once.
  auto release = [&] {
    const auto since = std::chrono::steady_clock::now();
    while (!served) {
      if (std::chrono::steady_clock::now() - since > std::chrono::milliseconds(200)) cutOpenSockets();
      tcp::socket knock(io);
      beast::error_code ignored;
      knock.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port), ignored);
      knock.close(ignored);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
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
    listener.ask = room;
    client.connect(realtime::ConnectSettings{"u", "t", {region}, ""});
    while (!listener.done && running()) client.service(std::chrono::milliseconds(5));
    client.disconnect();
    client.service();
    release();
  }
  return 0;
}
