/*
 * Ties the test screens to the screen factory behind an account check. A development build hands
 * the factory one maker per screen class, keyed by that class's own kScreenId; another build
 * compiles an empty registration instead. A maker asks admitted() before it builds anything.
 */
#include "debug/DebugScreens.h"

#include "debug/cTestBattle.h"
#include "debug/cTestBattleMenu.h"
#include "debug/cTestChat.h"
#include "debug/cTestDrawMenu.h"
#include "debug/cTestFriendManagement.h"
#include "debug/cTestIAP.h"
#include "debug/cTestMainMenu.h"
#include "debug/cTestMatchingPlayer.h"
#include "debug/cTestMetaScreens.h"
#include "debug/cTestStartGame.h"
#include "engine/core/Log.h"
#include "framework/screen/cBaseLayerDef.h"
#include "framework/services/cGameServices.h"

namespace debug_screens {

bool admitted(int screenId) {
  if (cGameServices::shared()->isPrivilegedPlayer()) return true;
  engine::log("Test screen %d refused: the account is not of the privileged type", screenId);
  return false;
}

#ifdef QUELLMOOR_DEVELOPMENT
namespace {

template <class Screen>
void add(cBaseLayerDef& factory) {
  // The check sits inside the maker, so the account signed in when the screen is opened counts,
  // not the one at registration. A refused request constructs no screen.
  factory.registerScreen(Screen::kScreenId, []() -> cBaseLayer* {
    if (!admitted(Screen::kScreenId)) return nullptr;
    auto* screen = new Screen();
    screen->init();
    return screen;
  });
}

}  // namespace

void registerDebugScreens(cBaseLayerDef& factory) {
  add<cTestStartGame>(factory);
  add<cTestMainMenu>(factory);
  add<cTestMatchingPlayer>(factory);
  add<cTestChat>(factory);
  add<cTestBattle>(factory);
  add<cTestBattleMenu>(factory);
  add<cTestHeroManagement>(factory);
  add<cTestFriendManagement>(factory);
  add<cTestDrawMenu>(factory);
  add<cTestDustShop>(factory);
  add<cTestIAP>(factory);
  add<cTestPVE>(factory);
  add<cTestLocalization>(factory);
}
#else
void registerDebugScreens(cBaseLayerDef&) {}
#endif

}  // namespace debug_screens
