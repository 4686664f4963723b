#pragma once
// A desktop application core, a temporary writable folder and a silent log, so the
// benchmarks measure the work and not the terminal.

#include <nlohmann/json.hpp>
#include <string>

#include "TempFolder.h"

namespace quellmoor::bench {

class Environment {
 public:
  Environment();
  ~Environment();
  const std::string& folder() const { return _folder.path(); }

 private:
  quellmoor::test::TempFolder _folder;
};

// The development backend the benchmarks talk to (server/backend/start.sh): its data folder
// (QM_BACKEND_DATA, or the test run's), and its client settings (host, keys, CA file), null
// when none is running there.
std::string backendDataFolder();
nlohmann::json backendClientSettings();
// Points the game's backend settings (host, keys, CA file) at that backend.
void useBackend(const nlohmann::json& client);

}  // namespace quellmoor::bench
