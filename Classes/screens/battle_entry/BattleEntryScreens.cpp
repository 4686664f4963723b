/*
 * Binds three screen ids to creator lambdas that capture nothing, so registering builds no screen;
 * each is created when its lambda is called, and an id must be registered before the factory can
 * serve it.
 */
#include "screens/battle_entry/BattleEntryScreens.h"

#include "framework/screen/cBaseLayerDef.h"
#include "screens/battle_entry/cAdventurePrepare.h"
#include "screens/battle_entry/cBattlePrepare.h"
#include "screens/battle_entry/cVictory.h"

namespace battle_entry {

void registerBattleEntryScreens(cBaseLayerDef& factory) {
  factory.registerScreen(cBattlePrepare::kScreenId, [] { return cBattlePrepare::create(); });
  factory.registerScreen(cVictory::kScreenId, [] { return cVictory::create(); });
  factory.registerScreen(cAdventurePrepare::kScreenId, [] { return cAdventurePrepare::create(); });
}

}  // namespace battle_entry
