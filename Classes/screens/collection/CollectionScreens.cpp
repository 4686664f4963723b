#include "screens/collection/CollectionScreens.h"

#include "framework/screen/cBaseLayerDef.h"
#include "screens/collection/cChatPopup.h"
#include "screens/collection/DailyPopupHooks.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/collection/cCharacterScreen.h"
#include "screens/collection/cEditTeam.h"
#include "screens/collection/cFriendButton.h"
#include "screens/menu/FriendButtonSlot.h"

namespace {
template <class Screen>
cBaseLayer* make() {
  auto* screen = new Screen();
  screen->init();
  return screen;
}
}  // namespace

void registerCollectionScreens(cBaseLayerDef& factory) {
  cChatPopup::installAsMenuChatPopup();
  factory.registerScreen(cCharacterScreen::kScreenId, make<cCharacterScreen>);
  factory.registerScreen(cCharacterDetailEdit::kScreenId, make<cCharacterDetailEdit>);
  factory.registerScreen(cEditTeam::kScreenId, make<cEditTeam>);
  friend_button_slot::setMaker([](bool refresh) -> engine::Node* {
    cFriendButton* button = cFriendButton::create(true);
    if (button && refresh) button->requestUpdateUI();
    return button;
  });
  registerDailyPopupHooks();
}
