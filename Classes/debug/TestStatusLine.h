#pragma once
// The test screens' status line: what it shows of the player, the league, the currencies,
// the stamina and the game clock, gathered apart from its text so the text can be checked.

#include <cstdint>
#include <string>

#include "framework/core/cDateTime.h"

namespace debug_screens {

struct StatusFacts {
  int playerId = 0;
  std::string displayName;
  std::string gameCenterId;
  std::string leagueName;
  int score = 0;
  int rank = 0;
  int64_t leagueResetSeconds = 0;
  int gold = 0, token = 0, dust = 0, gem = 0;
  int stamina = 0, maxStamina = 0;
  int64_t nextStaminaSeconds = 0;
  cDateTime now;
  cDateTime nextCutoff;
};

// The title alone until the player has an id. The games-service id shows only its last
// four characters: it finds the account's login name at the backend.
std::string statusText(const std::string& title, const StatusFacts& facts);
// The facts of the signed-in player, the game configuration and the controller's clock.
StatusFacts currentStatusFacts();
std::string maskedGameCenterId(const std::string& id);

}  // namespace debug_screens
