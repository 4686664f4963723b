/*
 * Ties three screen ids to functions that build their screens, then registers the menu's hook
 * makers.
 */
#include "screens/collection/CollectionScreens.h"

#include "framework/screen/cBaseLayerDef.h"
#include "screens/collection/MenuHookMakers.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/collection/cCharacterScreen.h"
#include "screens/collection/cEditTeam.h"

namespace {
// Each call builds a new screen and runs init() on it before handing it over, so callers get it
// already initialised.
template <class Screen>
cBaseLayer* make() {
  auto* screen = new Screen();
  screen->init();
  return screen;
}
}  // namespace

void registerCollectionScreens(cBaseLayerDef& factory) {
  factory.registerScreen(cCharacterScreen::kScreenId, make<cCharacterScreen>);
  factory.registerScreen(cCharacterDetailEdit::kScreenId, make<cCharacterDetailEdit>);
  factory.registerScreen(cEditTeam::kScreenId, make<cEditTeam>);
  registerMenuHookMakers();
}
