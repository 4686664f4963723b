// The remote configuration (the backend's config reply, JSON): every value the game reads
// from it, and the battle background drawn by its weights.
#include "FuzzSupport.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Json.h"
#include "game/config/NewGameConfig.h"
#include "screens/battle_entry/EntryRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  const engine::JsonResult parsed = engine::parseJson(fuzz::text(data, size));
  NewGameConfig& config = *NewGameConfig::Singleton();
  config.setParams(parsed.dictionary());
  const cDateTime now;
  config.getDrawCardsGemPrice(1, now);
  config.getDrawCardsGemPrice(10, now);
  config.isDrawCardsDiscountActive(now);
  config.getChatMaxHistory();
  config.getLeaderboardGlobalHiddenDay();
  config.getLeaderboardGlobalTopPlayerCount();
  config.getLeaderboardFriendTopPlayerCount();
  config.getDrawCardsGoldPrice(1);
  config.getDrawCardsGoldPrice(10);
  config.getDrawCardsDiscount();
  const std::vector<int> weights = config.getBattleBackgroundAppearWeight();
  for (std::uint32_t random : {0u, 1u, 12345u, 4294967295u}) battle_entry::drawBackground(weights, random);
  config.setParams(nullptr);
  fuzz::endRun();
  return 0;
}
