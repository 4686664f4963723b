/*
 * Turns chat operations into msgpack maps sent over one service link, and turns the link's
 * messages back into listener callbacks. An operation checks its arguments, packs a payload and
 * hands it to Impl::send, which refuses it unless the link is connected; the outcome arrives later
 * through Impl::message while service() runs. connect() must come first, and its handlers move the
 * state on to Connected or back to Disconnected. A true return therefore means the request was
 * passed to the link, not that the server accepted it.
 */
#include "services/realtime/ChatClient.h"

#include "services/realtime/ErrorCode.h"
#include "services/realtime/ValueCodec.h"
#include "services/realtime/detail/ServiceLink.h"

namespace realtime {

using detail::Packer;

namespace {

// The array header announces the count up front, so exactly that many strings must follow or the
// reader takes the next key for a channel.
void packChannels(Packer& out, const std::vector<std::string>& channels) {
  out.pack_array(static_cast<uint32_t>(channels.size()));
  for (const std::string& channel : channels) detail::packString(out, channel);
}

std::vector<std::string> readStrings(const msgpack::object* array) {
  std::vector<std::string> out;
  for (const msgpack::object& item : detail::arrayItems(array)) {
    // An item that is not a string becomes an empty one instead of being skipped, so later entries
    // keep their index and still match a parallel array.
    out.push_back(detail::asString(item).value_or(""));
  }
  return out;
}

}  // namespace

// The link is built from `core`, so `core` must stay declared before it: members are constructed
// in this order and destroyed in reverse. The listener is held by reference and has to outlive the
// client.
struct ChatClient::Impl {
  explicit Impl(ChatListener& l) : listener(l) {}

  ChatListener& listener;
  detail::ClientCore core;
  detail::ServiceLink link{core};
  ChatState state = ChatState::Disconnected;
  ChatConnectSettings settings;

  void log(const std::string& line) { listener.onLog("[ChatClient] " + line); }

  void setState(ChatState next) {
    if (state == next) return;
    state = next;
    listener.onStateChange(next);
  }

  // Changes the state without telling the listener, because each caller reports a different set of
  // callbacks. The settings stay, so getUserId() still answers with the last user after a
  // disconnect.
  void reset() {
    core.retire();
    link.close();
    state = ChatState::Disconnected;
  }

  void message(const std::string& type, const msgpack::object& m) {
    if (type == "subscribed") {
      std::vector<bool> results;
      for (const msgpack::object& item : detail::arrayItems(detail::field(m, "results"))) {
        // Anything but a true boolean counts as not subscribed, and still fills its place beside
        // its channel.
        results.push_back(item.type == msgpack::type::BOOLEAN && item.via.boolean);
      }
      return listener.onSubscribeResult(readStrings(detail::field(m, "channels")), results);
    }
    if (type == "unsubscribed") return listener.onUnsubscribeResult(readStrings(detail::field(m, "channels")));
    if (type == "messages") return channelMessages(m);
    if (type == "private") return privateMessage(m);
    if (type == "error") {
      // The server names the refused operation, not a code, so the client supplies kInvalidRequest
      // and joins the two texts: op "publish" with message "not subscribed" reads "publish: not
      // subscribed".
      return listener.onServerError(ErrorCode::kInvalidRequest, detail::stringField(m, "op").value_or("") + ": " +
                                                                    detail::stringField(m, "message").value_or(""));
    }
    log("unknown chat message '" + type + "'");
  }

  void channelMessages(const msgpack::object& m) {
    const std::string channel = detail::stringField(m, "channel").value_or("");
    std::vector<std::string> senders = readStrings(detail::field(m, "senders"));
    std::vector<Value> messages;
    for (const msgpack::object& item : detail::arrayItems(detail::field(m, "messages"))) {
      std::string error;
      auto bytes = detail::asBytes(item);
      auto value = bytes ? decodeValue(*bytes, &error) : std::nullopt;
      if (!value) log("undecodable message in " + channel + ": " + error);
      // An undecodable message is delivered as an empty Value, so the remaining messages stay
      // paired with their senders.
      messages.push_back(value.value_or(Value()));
    }
    // Senders and messages are matched by index. With three senders and two messages no pairing
    // can be relied on, so the whole delivery is dropped.
    if (senders.size() != messages.size()) return log("dropped a malformed delivery in " + channel);
    listener.onGetMessages(channel, senders, messages);
  }

  void privateMessage(const msgpack::object& m) {
    const auto sender = detail::stringField(m, "sender");
    const auto bytes = detail::bytesField(m, "message");
    std::string error;
    const auto value = bytes ? decodeValue(*bytes, &error) : std::nullopt;
    // A private message stands alone, with no pairing to keep, so a bad one is dropped instead of
    // being replaced by an empty value. A missing channel is tolerated and passed on as an empty
    // string.
    if (!sender || !value) return log("dropped a malformed private message: " + error);
    listener.onPrivateMessage(*sender, *value, detail::stringField(m, "channel").value_or(""));
  }

  bool send(const char* type, const msgpack::sbuffer& payload) {
    if (!link.isConnected()) return false;
    link.send(type, payload);
    return true;
  }
};

ChatClient::ChatClient(ChatListener& listener) : _impl(std::make_unique<Impl>(listener)) {}
ChatClient::~ChatClient() = default;

void ChatClient::service(std::chrono::milliseconds maxWait) { _impl->core.service(maxWait); }

bool ChatClient::connect(const ChatConnectSettings& settings) {
  Impl& s = *_impl;
  // The token is not checked here; an unusable one comes back from the server through onRefused.
  if (s.state != ChatState::Disconnected || settings.userId.empty() || settings.server.port == 0) return false;
  s.settings = settings;
  // The state changes at once, so a second connect() is refused right away, while the callback is
  // posted to run inside service().
  s.state = ChatState::Connecting;
  s.core.postCurrent([&s] { s.listener.onStateChange(ChatState::Connecting); });
  detail::ServiceLink::Handlers handlers;
  handlers.onConnected = [&s] {
    s.setState(ChatState::Connected);
    s.listener.onConnectResult(ErrorCode::kOk, "");
  };
  handlers.onRefused = [&s](int code, const std::string& message) {
    // Resetting first means getState() already answers Disconnected inside the callbacks. The
    // handlers may keep a reference to Impl because the client cannot be copied and its Impl stays
    // at one address.
    s.reset();
    s.listener.onStateChange(ChatState::Disconnected);
    s.listener.onConnectResult(code, message);
  };
  handlers.onLost = [&s](int code) {
    s.reset();
    s.listener.onStateChange(ChatState::Disconnected);
    s.listener.onConnectionError(code);
    s.listener.onDisconnected();
  };
  handlers.onMessage = [&s](const std::string& type, const msgpack::object& m) { s.message(type, m); };
  handlers.onServerError = [&s](int code, const std::string& message) { s.listener.onServerError(code, message); };
  handlers.onLog = [&s](const std::string& line) { s.log(line); };
  s.link.open(settings.server, settings.caFile, "chat", settings.userId, settings.token, std::move(handlers));
  return true;
}

bool ChatClient::disconnect() {
  Impl& s = *_impl;
  if (s.state == ChatState::Disconnected) return false;
  // The connection closes immediately and the two callbacks follow in the next service().
  // onConnectionError is not among them, as it stands for a loss the caller did not ask for.
  s.reset();
  s.core.postCurrent([&s] {
    s.listener.onStateChange(ChatState::Disconnected);
    s.listener.onDisconnected();
  });
  return true;
}

ChatState ChatClient::getState() const { return _impl->state; }
const std::string& ChatClient::getUserId() const { return _impl->settings.userId; }

bool ChatClient::subscribe(const std::vector<std::string>& channels, int historyCount) {
  if (channels.empty()) return false;
  msgpack::sbuffer payload;
  Packer out(payload);
  // The map header must equal the number of key and value pairs packed below it; adding a field
  // means raising it.
  out.pack_map(2);
  detail::packString(out, "channels");
  packChannels(out, channels);
  detail::packString(out, "history");
  out.pack_int32(historyCount);
  return _impl->send("subscribe", payload);
}

bool ChatClient::unsubscribe(const std::vector<std::string>& channels) {
  if (channels.empty()) return false;
  msgpack::sbuffer payload;
  Packer out(payload);
  out.pack_map(1);
  detail::packString(out, "channels");
  packChannels(out, channels);
  return _impl->send("unsubscribe", payload);
}

bool ChatClient::publishMessage(const std::string& channel, const Value& message) {
  if (channel.empty()) return false;
  msgpack::sbuffer payload;
  Packer out(payload);
  out.pack_map(2);
  detail::packString(out, "channel");
  detail::packString(out, channel);
  detail::packString(out, "message");
  // The value travels as a block of encoded bytes inside the map, which channelMessages unpacks
  // with asBytes and decodeValue on the receiving side.
  detail::packBinary(out, encodeValue(message));
  return _impl->send("publish", payload);
}

bool ChatClient::sendPrivateMessage(const std::string& userId, const Value& message) {
  if (userId.empty()) return false;
  msgpack::sbuffer payload;
  Packer out(payload);
  out.pack_map(2);
  detail::packString(out, "to");
  detail::packString(out, userId);
  detail::packString(out, "message");
  detail::packBinary(out, encodeValue(message));
  return _impl->send("private", payload);
}

// Drops the link without going through reset(), so the state and settings are not touched here.
void ChatClient::simulateConnectionLoss() { _impl->link.drop(); }

}  // namespace realtime
