#pragma once
// What a chat client reports. Every callback runs inside ChatClient::service(); a callback
// may call the client's operations, but must not destroy it.

#include <string>
#include <vector>

#include "services/realtime/Value.h"

namespace realtime {

enum class ChatState { Disconnected, Connecting, Connected };

class ChatListener {
 public:
  virtual ~ChatListener() = default;

  virtual void onStateChange(ChatState /*state*/) {}
  // 0 once connected, or why the server refused (for example a bad token).
  virtual void onConnectResult(int /*errorCode*/, const std::string& /*message*/) {}
  // The server could not be reached, or the connection dropped; onDisconnected follows.
  virtual void onConnectionError(int /*errorCode*/) {}
  // The server refused a request (for example a publish to a channel not subscribed).
  virtual void onServerError(int /*errorCode*/, const std::string& /*message*/) {}
  virtual void onDisconnected() {}

  virtual void onSubscribeResult(const std::vector<std::string>& /*channels*/, const std::vector<bool>& /*results*/) {}
  virtual void onUnsubscribeResult(const std::vector<std::string>& /*channels*/) {}
  // Messages of a subscribed channel: the history right after subscribing, then each new one
  // (the client's own included). `senders` are user ids as the server verified them.
  virtual void onGetMessages(const std::string& /*channel*/, const std::vector<std::string>& /*senders*/,
                             const std::vector<Value>& /*messages*/) {}
  // A private message to or from this user (a sent one comes back to its sender too).
  virtual void onPrivateMessage(const std::string& /*sender*/, const Value& /*message*/,
                                const std::string& /*channel*/) {}

  virtual void onLog(const std::string& /*line*/) {}
};

}  // namespace realtime
