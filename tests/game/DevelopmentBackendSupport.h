#pragma once
// A game controller on the development backend (server/backend), started once for the
// test run: its client settings and the master-key test hooks.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "game/GameLogic.h"
#include "game/backend/cBackend.h"

namespace quellmoor::test {

// What start.sh wrote for clients (and its settings.json beside it); empty when no backend runs.
nlohmann::json developmentBackendClient();
nlohmann::json developmentBackendSettings();
// The backend's test hooks (master key): the answer's JSON, null when refused.
nlohmann::json developmentBackendTestControl(const nlohmann::json& params);

class DevelopmentBackendTest : public GameTest {
 protected:
  void SetUp() override;

  // Frames and network until nothing is in flight.
  void run();
  static void run(GameLogic& logic, cBackend& backend, engine::HttpClient& client);

  // The test hooks (master key): the answer's JSON, null when refused.
  nlohmann::json testControl(const nlohmann::json& params);
  // A cloud function called as the game would, with the player model's header; the result.
  engine::RefPtr<engine::Dictionary> call(const std::string& function, engine::Dictionary* params = nullptr);

  // Events heard since the last clear.
  std::vector<int> heard;

  nlohmann::json client;
  engine::HttpClient http;
  engine::RefPtr<cBackend> backend;
  engine::RefPtr<GameLogic> logic;

 private:
  engine::RefPtr<engine::Ref> _recorder;
};

}  // namespace quellmoor::test
