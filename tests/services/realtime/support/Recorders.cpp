/*
 * Formats the callbacks that need more than one inline line, and holds the loop that drives the
 * clients while a test waits. Callbacks end up as journal lines, and the condition given to
 * pumpUntil usually looks for one of them. Tests compare these lines as text, so changing a format
 * here breaks the tests that expect it.
 */
#include "Recorders.h"

#include <chrono>

namespace realtime::test {

std::vector<std::string> Journal::matching(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& line : _lines) {
    // rfind with position 0 matches only at the start of the line; an empty prefix matches every
    // line.
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

void RoomRecorder::onAvailableRegions(const std::vector<std::string>& names, const std::vector<std::string>&) {
  std::string line = "regions";
  for (const std::string& name : names) line += " " + name;
  journal.add(line);
  // Answers from inside the callback, so a test with one region connects without a step of its
  // own. It needs the client pointer to be set.
  if (autoSelectRegion && client && !names.empty()) client->selectRegion(names.front());
}

void RoomRecorder::onCustomEvent(int nr, uint8_t code, const Value& content) {
  journal.add("event " + std::to_string(nr) + " " + std::to_string(code) + " " + content.toString());
  // Runs after the line is added, so the hook already finds its event in the journal.
  if (eventHook) eventHook(nr, code);
}

void RoomRecorder::onRoomPropertiesChanged(int nr, const Hashtable& changes) {
  journal.add("props " + std::to_string(nr) + " " + Value(changes).toString());
}

void RoomRecorder::result(const char* what, int nr, int error) {
  // For example, result("join", 2, 0) adds "join 2 0".
  journal.add(std::string(what) + " " + std::to_string(nr) + " " + std::to_string(error));
}

void ChatRecorder::onSubscribeResult(const std::vector<std::string>& channels, const std::vector<bool>& results) {
  std::string line = "subscribed";
  for (std::size_t i = 0; i < channels.size(); ++i) {
    // A channel without a result counts as failed: channels a and b with the single result true
    // give "subscribed a=ok b=fail".
    line += " " + channels[i] + "=" + (i < results.size() && results[i] ? "ok" : "fail");
  }
  journal.add(line);
}

void ChatRecorder::onUnsubscribeResult(const std::vector<std::string>& channels) {
  std::string line = "unsubscribed";
  for (const std::string& channel : channels) line += " " + channel;
  journal.add(line);
}

void ChatRecorder::onGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                                 const std::vector<Value>& messages) {
  // One line per message, paired by index; messages must be at least as long as senders.
  for (std::size_t i = 0; i < senders.size(); ++i) {
    journal.add("message " + channel + " " + senders[i] + " " + messages[i].toString());
  }
}

void ChatRecorder::onPrivateMessage(const std::string& sender, const Value& message, const std::string& channel) {
  journal.add("private " + channel + " " + sender + " " + message.toString());
}

bool pumpUntil(std::initializer_list<RoomClient*> rooms, std::initializer_list<ChatClient*> chats,
               const std::function<bool()>& done) {
  // A guard against a broken server, not a measure of speed: a loaded machine running
  // many servers at once may take seconds for what usually takes milliseconds.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Tested before the first round, so a condition that already holds returns true without
  // servicing anyone.
  while (!done()) {
    // Looked at between rounds only: a condition met in the last round still counts, even when the
    // time has run out.
    if (std::chrono::steady_clock::now() > giveUp) return false;
    for (RoomClient* client : rooms) client->service(std::chrono::milliseconds(2));
    for (ChatClient* client : chats) client->service(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace realtime::test
