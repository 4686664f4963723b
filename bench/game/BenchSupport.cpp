/*
 * Redirects the process-wide file, settings and log services for a benchmark, and carries the
 * backend's connection settings from client.json into the user defaults. Construct Environment
 * before calling useBackend, so that the settings go to the store in the temporary folder.
 */
#include "BenchSupport.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "game/GameSettings.h"
#include "platform/desktop/cDesktopApplication.h"

namespace quellmoor::bench {

Environment::Environment() {
  platform::desktop::cDesktopApplication::install();
  engine::FileUtils::getInstance()->setWritablePath(folder() + "/");
  engine::UserDefault::getInstance()->setFilePath(_folder.file("UserDefault.json"));
  engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
}

Environment::~Environment() { engine::setLogSink({}); }

std::string backendDataFolder() {
  const char* variable = std::getenv("QM_BACKEND_DATA");
  // A variable that is set but empty counts as unset.
  return variable && *variable ? variable : QUELLMOOR_BACKEND_TEST_DATA;
}

nlohmann::json backendClientSettings() {
  std::ifstream file(backendDataFolder() + "/client.json");
  if (!file) return {};
  // Parsing without exceptions turns malformed text into a discarded value, so is_object() is
  // false for a bad file as well as a missing one.
  return nlohmann::json::parse(file, nullptr, false);
}

// Pass an object holding all four keys as strings: get throws on another type, and const indexing
// needs the key to exist.
void useBackend(const nlohmann::json& client) {
  auto* stored = engine::UserDefault::getInstance();
  stored->setStringForKey(game_settings::kBackendHost.key, client["host"].get<std::string>());
  stored->setStringForKey(game_settings::kBackendApplicationId.key, client["applicationId"].get<std::string>());
  stored->setStringForKey(game_settings::kBackendRestKey.key, client["restKey"].get<std::string>());
  stored->setStringForKey(game_settings::kBackendCaFile.key, client["caFile"].get<std::string>());
}

}  // namespace quellmoor::bench
