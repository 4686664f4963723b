/*
 * Ties the battle scene's screen id to a lambda that builds a new scene on each call.
 */
#include "battle_view/scene/BattleScreen.h"

#include "battle_view/scene/cBattleScene.h"
#include "framework/screen/cBaseLayerDef.h"

void registerBattleScreen(cBaseLayerDef& factory) {
  factory.registerScreen(cBattleScene::kScreenId, [] { return cBattleScene::create(); });
}
