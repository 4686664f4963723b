/*
 * Installs creator functions in the menu's hooks, so the menu can make these popups and widgets
 * without including their classes. Nothing is built at registration: each lambda captures nothing
 * and creates its node when the hook is invoked, using the screen and currency bar passed to it
 * then.
 */
#include "screens/collection/MenuHookMakers.h"

#include "screens/collection/cChatPopup.h"
#include "screens/collection/cDailyChallengeBanner.h"
#include "screens/collection/cDailyChallengePopup.h"
#include "screens/collection/cDailyLoginRewardPopup.h"
#include "screens/collection/cFriendButton.h"
#include "screens/menu/MenuHooks.h"

void registerMenuHookMakers() {
  menu_hooks::setCreator(menu_hooks::kDailyLoginRewardPopup, [](cSceneBase&, cMenuCurrency* bar) -> engine::Node* {
    cDailyLoginRewardPopup* popup = cDailyLoginRewardPopup::create();
    // This popup gets the bar after creation, so a failed create is checked first and passed on as
    // null.
    if (popup) popup->setCurrencyBar(bar);
    return popup;
  });
  menu_hooks::setCreator(menu_hooks::kDailyChallengePopup, [](cSceneBase& screen, cMenuCurrency* bar) -> engine::Node* {
    return cDailyChallengePopup::create(&screen, bar);
  });
  menu_hooks::setCreator(menu_hooks::kDailyChallengeBanner,
                         [](cSceneBase& screen, cMenuCurrency* bar) -> engine::Node* {
                           return cDailyChallengeBanner::create(&screen, bar);
                         });
  menu_hooks::setFriendButtonMaker([](bool refresh) -> engine::Node* {
    cFriendButton* button = cFriendButton::create(true);
    // `refresh` only decides whether the new button requests an update straight away; the argument
    // to create is the same either way.
    if (button && refresh) button->requestUpdateUI();
    return button;
  });
  menu_hooks::setChatPopupMaker([]() -> cPopupView* { return cChatPopup::create(); });
}
