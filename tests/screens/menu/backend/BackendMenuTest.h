#pragma once
// The menu screens' fixture pointed at the development backend started for the run
// (tests/server/backend): its client settings read from the backend's data folder.
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "MenuTestSupport.h"
#include "engine/core/UserDefault.h"

namespace menu_test {

inline nlohmann::json developmentBackendSettings() {
  const char* variable = std::getenv("QM_BACKEND_DATA");
  std::ifstream file(std::string(variable && *variable ? variable : QUELLMOOR_BACKEND_TEST_DATA) + "/client.json");
  if (!file) return {};
  return nlohmann::json::parse(file, nullptr, false);
}

class BackendMenuTest : public MenuTest {
 protected:
  void configureBackend() override {
    client = developmentBackendSettings();
    if (!client.is_object()) return;
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(game_settings::kBackendHost.key, client["host"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendApplicationId.key, client["applicationId"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendRestKey.key, client["restKey"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendCaFile.key, client["caFile"].get<std::string>());
  }
  nlohmann::json client;
};

}  // namespace menu_test
