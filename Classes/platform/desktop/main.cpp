// The game on a desktop: a window at the design resolution (or SDL's offscreen driver
// where there is no display), the real start-up and the splash screen.
//
//   quellmoor [--offscreen] [--frames N] [--screenshot FILE] [--resources DIR] [--battle FILE]
//             [--setting KEY=VALUE ...]
//
// --battle starts straight on the battle screen with a custom battle file (below the
// content's "data" folder, e.g. "stages/test_bed.xml"), its sides as the file names them.
// --frames runs N frames at a fixed 1/60 s and exits; --screenshot writes the last
// frame as PNG; --setting stores a setting before the start (scripts/run points the game
// at the local backend and realtime server this way).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "battle_view/scene/BattleFilePath.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "battle_view/scene/BattleScreen.h"
#include "battle_view/scene/OnlineBattlePlayers.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "framework/app/cAppDelegate.h"
#include "framework/app/cApplication.h"
#include "game/GameServices.h"
#include "game/pvp/OnlineBattleSetup.h"
#include "model/ContentSearchPath.h"
#include "platform/desktop/BackendCatalogue.h"
#include "platform/desktop/WindowVisibility.h"
#include "platform/desktop/cDesktopApplication.h"
#include "screens/battle_entry/BattleEntryGameLogic.h"
#include "screens/battle_entry/BattleEntryScreens.h"
#include "screens/collection/CollectionScreens.h"
#include "screens/menu/MenuScreens.h"
#ifdef QUELLMOOR_DEVELOPMENT
#include "debug/DebugScreens.h"
#endif

#ifndef QUELLMOOR_RESOURCES_DIR
#define QUELLMOOR_RESOURCES_DIR "Resources"
#endif

namespace {

struct Arguments {
  bool offscreen = false;
  long frames = -1;  // -1: run until the window closes
  std::string screenshot;
  std::string resources = QUELLMOOR_RESOURCES_DIR;
  std::string battle;
  std::vector<std::pair<std::string, std::string>> settings;
  bool valid = true;
};

Arguments parse(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    const bool hasValue = i + 1 < argc;
    if (flag == "--offscreen") {
      arguments.offscreen = true;
    } else if (flag == "--frames" && hasValue) {
      char* end = nullptr;
      const char* text = argv[++i];
      arguments.frames = std::strtol(text, &end, 10);
      if (end == text || *end != '\0' || arguments.frames < 0) arguments.valid = false;
    } else if (flag == "--screenshot" && hasValue) {
      arguments.screenshot = argv[++i];
    } else if (flag == "--battle" && hasValue) {
      arguments.battle = argv[++i];
    } else if (flag == "--resources" && hasValue) {
      arguments.resources = argv[++i];
    } else if (flag == "--setting" && hasValue) {
      const std::string setting = argv[++i];
      const auto equals = setting.find('=');
      if (equals == std::string::npos || equals == 0)
        arguments.valid = false;
      else
        arguments.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    } else {
      arguments.valid = false;
    }
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments = parse(argc, argv);
  if (!arguments.valid) {
    std::fprintf(stderr,
                 "usage: %s [--offscreen] [--frames N] [--screenshot FILE] [--resources DIR] [--battle FILE] "
                 "[--setting KEY=VALUE]\n",
                 argv[0]);
    return 2;
  }
  if (arguments.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::FileUtils::getInstance()->setContentRoot(arguments.resources);

  for (const auto& [key, value] : arguments.settings) engine::UserDefault::getInstance()->setStringForKey(key, value);

  platform::desktop::cDesktopApplication::install();
  // The store and the games service sign with the keys the development backend trusts.
  auto& services = platform::desktop::cDesktopApplication::shared()->services();
  services.store.signingKeyFile = engine::UserDefault::getInstance()->getStringForKey("desktop-store-key-file");
  services.gamesService.tokenKeyFile =
      engine::UserDefault::getInstance()->getStringForKey("desktop-games-service-key-file");
  // The store lists the products the backend offers.
  platform::desktop::listBackendProducts(services.store);
  engine::GLView::Options options;
  options.width = 1334;
  options.height = 750;
  auto view = engine::GLView::create(options);
  if (!view) {
    engine::log("No window and no offscreen driver: the game cannot start");
    return 1;
  }
  engine::log("Video driver: %s%s", view->getVideoDriver().c_str(), view->isOffscreen() ? " (offscreen)" : "");
  if (view->isOffscreen() && !arguments.offscreen && arguments.screenshot.empty()) {
    engine::log("No display found: the game runs offscreen. To see a frame: %s --frames 120 --screenshot FILE.png",
                argv[0]);
  }

  // The screens reach the controller and the backend client through these.
  // A battle straight from a file is offline: no controller, no realtime connection.
  if (arguments.battle.empty()) cGameLogicServices::install();
  if (arguments.battle.empty()) battle_entry::BattleEntryGameLogic::install();
  // The battle screen's online modes (1, 2, 6) take their players from the controller's match.
  if (arguments.battle.empty()) setOnlineBattlePlayersBuilder(buildControllerModePlayers);
  if (arguments.battle.empty()) setOnlineOpponentHeroes(controllerOpponentHeroIds);
  cAppDelegate::Hooks hooks;
  hooks.refreshSearchPath = [] { refreshSearchPath(); };
  hooks.registerScreens = [](cBaseLayerDef& factory) {
    registerBattleScreen(factory);
    battle_entry::registerBattleEntryScreens(factory);
    registerMenuScreens(factory);
    registerCollectionScreens(factory);
#ifdef QUELLMOOR_DEVELOPMENT
    debug_screens::registerDebugScreens(factory);
#endif
  };
  cAppDelegate delegate(hooks);
  delegate.applicationDidFinishLaunching();
  platform::desktop::followWindowVisibility(*view, delegate);
  if (!arguments.battle.empty()) {
    const std::string problem = battleFileProblem(arguments.battle);
    if (!problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", argv[0], problem.c_str());
      return 2;
    }
    auto* battle = BattleSceneArgs::create(true, arguments.battle, "", BattleMode::Custom, false, 0);
    cApplication::sharedApplication()->switchLayerTo(13, battle);
  }

  auto* director = engine::Director::getInstance();
  if (arguments.frames < 0) {
    view->run();
  } else {
    for (long frame = 0; frame < arguments.frames && !director->isEnded(); ++frame) {
      if (!view->pollEvents()) break;
      director->step(1.0f / 60.0f);
      view->swapBuffers();
    }
  }
  int status = 0;
  if (!arguments.screenshot.empty()) {
    if (view->getRenderer().saveScreenshot(arguments.screenshot)) {
      engine::log("Screenshot written to %s", arguments.screenshot.c_str());
    } else {
      engine::log("Screenshot %s could not be written", arguments.screenshot.c_str());
      status = 1;
    }
  }
  return status;
}
