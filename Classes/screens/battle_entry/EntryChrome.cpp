/*
 * Adds the shared menu parts to a screen in a fixed stacking, background far below and currency
 * bar above, and hands back the bar.
 */
#include "screens/battle_entry/EntryChrome.h"

#include "engine/scene/Director.h"
#include "screens/menu/MenuHooks.h"
#include "screens/menu/cMainBG.h"
#include "screens/menu/cMenuCurrency.h"

namespace battle_entry {

namespace {
constexpr int kBackgroundZ = -100;
constexpr int kCurrencyZ = 50;
constexpr float kMargin = 10.0f;
constexpr float kCurrencyTop = 66.0f;  // the bar's first row below the window's top
constexpr int kDimmed = 2;
}  // namespace

cMenuCurrency* addMenuChrome(engine::Node& screen, bool refreshFriends) {
  if (cMainBG* background = cMainBG::create(kDimmed)) screen.addChild(background, kBackgroundZ);
  menu_hooks::placeFriendButton(screen, refreshFriends);
  cMenuCurrency* bar = cMenuCurrency::create();
  // By now the background and friends button are in place, so a null return still leaves the
  // screen with both.
  if (!bar) return nullptr;
  const auto window = engine::Director::getInstance()->getVisibleSize();
  // The bar's own width is taken off too: a 640 wide window and a 200 wide bar give x = 430.
  bar->setPosition(engine::Vec2(window.width - kMargin - bar->getContentSize().width, window.height - kCurrencyTop));
  screen.addChild(bar, kCurrencyZ);
  return bar;
}

}  // namespace battle_entry
