#pragma once
// Another player on the chat, for the chat screens' tests: a bare chat client on the realtime
// server the test started, proving who it is with the token the development backend would
// hand its player id, and what it heard.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OnlineServices.h"
#include "engine/core/UserDefault.h"
#include "framework/app/cApplication.h"
#include "framework/core/cEventDispatcher.h"
#include "game/pvp/cOnlineGame.h"
#include "game/realtime/cRealtimeBackend.h"

namespace chat_test {

// The development backend's settings (its realtime token secret among them); null without one.
inline nlohmann::json backendSettings() {
  const char* variable = std::getenv("QM_BACKEND_DATA");
  std::ifstream file(std::string(variable && *variable ? variable : QUELLMOOR_BACKEND_TEST_DATA) + "/settings.json");
  return file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
}

// The realtime token the development backend would hand this player id.
inline std::string tokenFor(const std::string& secret, const std::string& playerId) {
  return quellmoor::test::OnlineServices::tokenFor(playerId, secret);
}

// Services a client on every frame of the application, as the game's online side is serviced:
// a client left alone answers none of the server's pings and is dropped after a few seconds,
// which a loaded machine reaches between two of a test's waits (a tap, a popup's grow-in).
struct FrameService : engine::Ref, cEventListener {
  explicit FrameService(cRealtimeBackend& serviced) : backend(serviced) {}
  void onFrame(engine::Ref*) { backend.update(std::chrono::milliseconds(0)); }
  cRealtimeBackend& backend;
};

struct Peer {
  Peer(const cRealtimeBackend::Config& config, const std::string& secret, const std::string& id = "2002")
      : backend(config), frames(engine::makeRef<FrameService>(backend)) {
    if (cApplication* application = cApplication::sharedApplication())
      application->addEvent(kAppEventFrame, frames.get(), event_handler(FrameService::onFrame), true);
    backend.setRealtimeToken(tokenFor(secret, id));
    backend.photonChatAddEventListener([this](PhotonChatEventType e, int) {
      events.push_back(e);
      if (e == PhotonChatEventType::ReceiveChannelMsg)
        for (const sPhotonChatMsg& m : backend.photonGetLastReceivedChannelMsgs()) received.push_back(m);
    });
  }
  bool heard(PhotonChatEventType e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
  cRealtimeBackend backend;
  engine::RefPtr<FrameService> frames;  // taken off the frame event when it goes
  std::vector<PhotonChatEventType> events;
  std::vector<sPhotonChatMsg> received;
};

// The realtime server on loopback and the game's online side on it: the server takes the
// development backend's token secret, and the game finds it through the "realtime-host" setting.
struct ChatServer {
  // False, with `error` saying why, when no development backend runs or nothing starts.
  bool start(std::string& error) {
    const nlohmann::json settings = backendSettings();
    if (!settings.is_object() || !settings.contains("realtimeTokenSecret")) {
      error = "no development backend runs";
      return false;
    }
    secret = settings["realtimeTokenSecret"].get<std::string>();
    // The peer writes a long session at once, faster than the chat's rate lets one person.
    ::setenv("QM_REALTIME_REQUEST_BURST", "500", 1);
    ::setenv("QM_REALTIME_USER_REQUEST_BURST", "500", 1);
    if (!services.start(error, secret)) return false;
    engine::UserDefault::getInstance()->setStringForKey("realtime-host",
                                                        "127.0.0.1:" + std::to_string(services.port()));
    online.reset(cOnlineGame::install());
    if (!online) error = "the online side was not installed";
    return online != nullptr;
  }
  void stop() {
    online.reset();
    engine::UserDefault::getInstance()->setStringForKey("realtime-host", "");
  }

  quellmoor::test::OnlineServices services;
  std::string secret;
  std::unique_ptr<cOnlineGame> online;
};

// Runs `frame` (a frame of the game and its network) with the peer serviced until `done`;
// false after a minute, the guard for a broken server.
inline bool until(const std::function<bool()>& done, const std::function<void()>& frame, Peer* peer) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < giveUp) {
    frame();
    if (peer) peer->backend.update(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace chat_test
