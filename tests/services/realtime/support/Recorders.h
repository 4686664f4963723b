/*
 * RoomRecorder and ChatRecorder own a Journal each and append to it from the callbacks of the
 * client they are given to. A test starts an action, calls pumpUntil to service the clients, and
 * reads the journal to learn the outcome. The room recorder can also act on what it hears, by
 * choosing a region or running a hook.
 */
#pragma once
// Listeners that write down what the clients report, one short line per callback, so that a
// test can wait for a line and compare whole sequences.

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "services/realtime/ChatClient.h"
#include "services/realtime/RoomClient.h"

namespace realtime::test {

// Lines in order of arrival. There is no lock, so adding and reading must happen on the same
// thread.
class Journal {
 public:
  void add(std::string line) { _lines.push_back(std::move(line)); }
  // A reference to the live list: lines added later show up in it, and clear() empties it.
  const std::vector<std::string>& lines() const { return _lines; }
  // Compares whole lines, so "connect 1" is not found in "connect 12".
  bool has(const std::string& line) const { return std::find(_lines.begin(), _lines.end(), line) != _lines.end(); }
  // A trailing space in the prefix matters: "connect " finds "connect 0" but not "connectionError
  // 1", while "connect" would find both.
  bool hasPrefix(const std::string& prefix) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  // The lines that start with `prefix`, in order.
  std::vector<std::string> matching(const std::string& prefix) const;
  // Forgets earlier lines, so that a later wait is met only by something new.
  void clear() { _lines.clear(); }

 private:
  std::vector<std::string> _lines;
};

// One recorder serves one room client. Its owner must keep it alive as long as that client, which
// reports to it.
class RoomRecorder : public RoomListener {
 public:
  Journal journal;
  // Set by the owner after construction, as the client is built from the recorder. While it is
  // null, no region is selected.
  RoomClient* client = nullptr;
  // Set to false before connecting when the test wants to select the region itself.
  bool autoSelectRegion = true;
  std::function<void(int sender, uint8_t code)> eventHook;  // runs inside onCustomEvent

  void onAvailableRegions(const std::vector<std::string>& names, const std::vector<std::string>&) override;
  // The message text is dropped, so tests depend on the number and not on the wording.
  void onConnectResult(int error, const std::string&) override { journal.add("connect " + std::to_string(error)); }
  void onConnectionError(int error) override { journal.add("connectionError " + std::to_string(error)); }
  // Keeps the message after the number; a test that cares only about the number matches by prefix.
  void onServerError(int error, const std::string& m) override {
    journal.add("serverError " + std::to_string(error) + " " + m);
  }
  void onDisconnected() override { journal.add("disconnected"); }
  void onCreateRoomResult(int nr, int error, const std::string&) override { result("create", nr, error); }
  void onJoinRoomResult(int nr, int error, const std::string&) override { result("join", nr, error); }
  void onJoinRandomRoomResult(int nr, int error, const std::string&) override { result("joinRandom", nr, error); }
  // No player number in this line, unlike create and join: a success reads "leave 0".
  void onLeaveRoomResult(int error, const std::string&) override { journal.add("leave " + std::to_string(error)); }
  void onPlayerJoined(int nr) override { journal.add("playerJoined " + std::to_string(nr)); }
  void onPlayerLeft(int nr) override { journal.add("playerLeft " + std::to_string(nr)); }
  void onPlayerDisconnected(int nr) override { journal.add("playerDisconnected " + std::to_string(nr)); }
  void onCustomEvent(int nr, uint8_t code, const Value& content) override;
  void onRoomPropertiesChanged(int nr, const Hashtable& changes) override;
  void onRoomListUpdate() override { journal.add("roomList"); }
  void onFindFriendsResult() override { journal.add("friends"); }

 private:
  // Shared form of the create and join lines: operation, player number, error.
  void result(const char* what, int nr, int error);
};

// Only records: it holds no client pointer and never answers a callback.
class ChatRecorder : public ChatListener {
 public:
  Journal journal;

  void onConnectResult(int error, const std::string&) override { journal.add("connect " + std::to_string(error)); }
  void onConnectionError(int error) override { journal.add("connectionError " + std::to_string(error)); }
  // Leaves the number out, so the same error reads differently here than in a room journal.
  void onServerError(int, const std::string& m) override { journal.add("serverError " + m); }
  void onDisconnected() override { journal.add("disconnected"); }
  void onSubscribeResult(const std::vector<std::string>& channels, const std::vector<bool>& results) override;
  void onUnsubscribeResult(const std::vector<std::string>& channels) override;
  // Adds a line for each message, so one callback may give several lines, or none for an empty
  // batch.
  void onGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                     const std::vector<Value>& messages) override;
  void onPrivateMessage(const std::string& sender, const Value& message, const std::string& channel) override;
};

// Services every client until `done` holds; false if it never does (given up after 30 s,
// so a broken server fails the test instead of hanging it).
bool pumpUntil(std::initializer_list<RoomClient*> rooms, std::initializer_list<ChatClient*> chats,
               const std::function<bool()>& done);
// For tests without chat clients; the 30 s limit is the same.
inline bool pumpUntil(std::initializer_list<RoomClient*> rooms, const std::function<bool()>& done) {
  return pumpUntil(rooms, {}, done);
}

}  // namespace realtime::test
