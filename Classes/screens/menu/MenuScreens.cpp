/*
 * Connects four screen ids to functions that build and initialise the matching screen, and gives
 * the currency bar its way into the gem shop.
 */
#include "screens/menu/MenuScreens.h"

#include "framework/screen/cBaseLayerDef.h"
#include "screens/menu/cDustShop.h"
#include "screens/menu/cIAP.h"
#include "screens/menu/cLoading.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cMenuCurrency.h"
#include "screens/menu/cSkillUnlock.h"

namespace {
template <class Screen>
cBaseLayer* make() {
  auto* screen = new Screen();
  screen->init();
  return screen;
}
}  // namespace

void registerMenuScreens(cBaseLayerDef& factory) {
  // cIAP gets no screen id here; it opens from a currency bar through this callback.
  cMenuCurrency::setGemShopOpener([](cMenuCurrency& bar) { cIAP::openFrom(bar); });
  factory.registerScreen(cLoading::kScreenId, make<cLoading>);
  factory.registerScreen(cMainMenu::kScreenId, make<cMainMenu>);
  factory.registerScreen(cSkillUnlock::kScreenId, make<cSkillUnlock>);
  factory.registerScreen(cDustShop::kScreenId, make<cDustShop>);
}
