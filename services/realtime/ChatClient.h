#pragma once
// The chat client of the realtime service: public channels with history and private
// messages between user ids. Like RoomClient it never blocks; results arrive as ChatListener
// callbacks inside service(). Operations that cannot start return false and report nothing.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "services/realtime/ChatListener.h"
#include "services/realtime/Records.h"
#include "services/realtime/Value.h"

namespace realtime {

struct ChatConnectSettings {
  std::string userId;  // who the token says we are; the server checks the two agree
  std::string token;
  Region server;
  std::string caFile;  // trusted CAs (PEM) for a secure server; empty: the system's
};

class ChatClient {
 public:
  explicit ChatClient(ChatListener& listener);
  ~ChatClient();
  ChatClient(const ChatClient&) = delete;
  ChatClient& operator=(const ChatClient&) = delete;

  void service(std::chrono::milliseconds maxWait = std::chrono::milliseconds(0));

  bool connect(const ChatConnectSettings& settings);
  bool disconnect();
  ChatState getState() const;
  const std::string& getUserId() const;

  // `historyCount` of the channel's latest messages arrive right after the result
  // (-1: as many as the server keeps).
  bool subscribe(const std::vector<std::string>& channels, int historyCount = 0);
  bool unsubscribe(const std::vector<std::string>& channels);
  bool publishMessage(const std::string& channel, const Value& message);
  bool sendPrivateMessage(const std::string& userId, const Value& message);

  void simulateConnectionLoss();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace realtime
