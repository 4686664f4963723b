/*
 * Builds the online side from the settings and keeps it running. install() reads the host, TLS and
 * CA file settings, configFor() turns them into server entries, and the constructor puts the match
 * and the chat on one shared backend. From then on the application's frame event reaches update()
 * through a small hook object.
 */
#include "game/pvp/cOnlineGame.h"

#include <charconv>

#include "engine/core/Log.h"
#include "framework/app/cApplication.h"
#include "game/GameLogic.h"
#include "game/GameSettings.h"

namespace {

// Set by install() and cleared when that same object is deleted; an instance constructed directly
// never touches it.
cOnlineGame* gShared = nullptr;

// The TLS setting's value; none for a text that is neither.
std::optional<bool> readSwitch(const std::string& text) {
  // An empty setting counts as plain. The match is exact, so "TRUE" or "yes" is unreadable.
  if (text.empty() || text == "0" || text == "false") return false;
  if (text == "1" || text == "true") return true;
  return std::nullopt;
}

}  // namespace

// Hands the application's frame event to the online side.
class cOnlineGame::FrameHook : public engine::Ref, public cEventListener {
 public:
  explicit FrameHook(cOnlineGame& owner) : _owner(owner) {}
  void onFrame(engine::Ref*) { _owner.update(); }

 private:
  cOnlineGame& _owner;
};

cOnlineGame* cOnlineGame::shared() { return gShared; }

cOnlineGame* cOnlineGame::install(GameLogic* logic) {
  // Once one exists, the logic argument and the current settings are ignored.
  if (gShared) return gShared;
  const std::string host = game_settings::read(game_settings::kRealtimeHost);
  const std::string tls = game_settings::read(game_settings::kRealtimeTls);
  const std::optional<bool> secure = readSwitch(tls);
  if (!secure) {
    // Neither plain nor TLS is assumed from a value nobody can read.
    engine::log("[GameLogic]: The \"%s\" setting (\"%s\") is neither 1 nor 0; realtime connects fail at once.",
                game_settings::kRealtimeTls.key, tls.c_str());
    return nullptr;
  }
  const std::optional<cRealtimeBackend::Config> config =
      configFor(host, *secure, game_settings::read(game_settings::kRealtimeCaFile));
  if (!config) {
    engine::log("[GameLogic]: No usable realtime host (\"%s\"); realtime connects fail at once.", host.c_str());
    return nullptr;
  }
  gShared = new cOnlineGame(logic ? *logic : *GameLogic::Singleton(), *config);  // lives as long as the process
  return gShared;
}

std::optional<cRealtimeBackend::Config> cOnlineGame::configFor(const std::string& hostAndPort, bool secure,
                                                               const std::string& caFile) {
  // Splitting at the last colon lets the host contain colons itself: "::1:5055" gives host "::1"
  // and port 5055.
  const auto colon = hostAndPort.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  const char* first = hostAndPort.data() + colon + 1;
  const char* last = hostAndPort.data() + hostAndPort.size();
  unsigned port = 0;
  const auto [end, error] = std::from_chars(first, last, port);
  // Each check catches its own case: "host:" has no digits, "host:50x" leaves text over, and
  // "host:70000" is out of range for the uint16_t cast below.
  if (error != std::errc() || end != last || port == 0 || port > 65535) return std::nullopt;
  const std::string host = hostAndPort.substr(0, colon);
  cRealtimeBackend::Config config;
  // The game and the chat use the same host and port; only the region name differs.
  config.regions = {realtime::Region{config.region, host, static_cast<uint16_t>(port), secure}};
  config.chatServer = realtime::Region{"chat", host, static_cast<uint16_t>(port), secure};
  config.caFile = caFile;
  return config;
}

// The backend is declared first, so it is built before the match and chat that refer to it and
// destroyed after them; the chat's destructor still calls it.
cOnlineGame::cOnlineGame(GameLogic& logic, cRealtimeBackend::Config config, engine::Clock* clock)
    : _realtime(std::move(config), clock),
      _match(engine::makeRef<cOnlineMatch>(logic, _realtime)),
      _chat(logic, _realtime, clock),
      _frames(engine::makeRef<FrameHook>(*this)) {
  // Without an application no frame event arrives, and the owner has to call update() itself.
  if (cApplication* application = cApplication::sharedApplication())
    application->addEvent(kAppEventFrame, _frames.get(), event_handler(FrameHook::onFrame), true);
}

cOnlineGame::~cOnlineGame() {
  if (gShared == this) gShared = nullptr;
}

void cOnlineGame::update() {
  // The backend goes first, so what its events set up can be picked up by the match and chat in
  // the same frame.
  _realtime.update();
  _match->runDueCalls();
  _chat.update();
}
