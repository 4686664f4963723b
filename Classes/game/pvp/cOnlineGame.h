#pragma once
// The process's online side: one realtime client pointed at the "realtime-host" setting, the
// matchmaking and the chat over it, serviced on every application frame. The game's start-up
// makes it; programs and tests that start without it (or without a realtime host) have none,
// and their realtime connects fail at once.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/RefPtr.h"
#include "game/pvp/cChatChannels.h"
#include "game/pvp/cOnlineMatch.h"
#include "game/realtime/cRealtimeBackend.h"

class cOnlineGame {
 public:
  // Null until install() made it.
  static cOnlineGame* shared();
  // Makes the process's one over `logic` (the process's controller when null) when the
  // setting names a realtime host (once; later calls answer the same), over TLS when the
  // "realtime-tls" setting says so. Null without a usable host or with an unreadable TLS
  // setting, with a log line. Deleting it uninstalls it.
  static cOnlineGame* install(GameLogic* logic = nullptr);

  // The servers of "host:port" (TLS when `secure`, trusting `caFile` or the system's CAs);
  // none for an empty or malformed text.
  static std::optional<cRealtimeBackend::Config> configFor(const std::string& hostAndPort, bool secure = false,
                                                           const std::string& caFile = "");

  // `config` names the servers; the controller and the application outlive this object,
  // which the application's frames service.
  cOnlineGame(GameLogic& logic, cRealtimeBackend::Config config, engine::Clock* clock = nullptr);
  ~cOnlineGame();

  // The frame step: the realtime clients, the online players' deferred calls, the chat's
  // deferred reconnect.
  void update();

  cRealtimeBackend& realtime() { return _realtime; }
  const cRealtimeBackend& realtime() const { return _realtime; }
  cOnlineMatch& match() { return *_match; }
  cChatChannels& chat() { return _chat; }

 private:
  class FrameHook;

  cRealtimeBackend _realtime;
  engine::RefPtr<cOnlineMatch> _match;
  cChatChannels _chat;
  engine::RefPtr<FrameHook> _frames;
};
