/*
 * Keeps registries through which other code supplies screens, a friend button and a chat popup, so
 * that the menu can open them without linking to them. Registration has to come before use; a
 * request with nothing registered returns null. The registries are function-local statics, created
 * on first access, and have no locking.
 */
#include "screens/menu/MenuHooks.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace menu_hooks {

namespace {

constexpr float kFriendButtonMargin = 10.0f;
constexpr int kFriendButtonZ = 10;

std::map<std::string, Creator, std::less<>>& creators() {
  static std::map<std::string, Creator, std::less<>> all;
  return all;
}

FriendButtonMaker& friendButtonMaker() {
  static FriendButtonMaker registered;
  return registered;
}

ChatPopupMaker& chatPopupMaker() {
  static ChatPopupMaker registered;
  return registered;
}

}  // namespace

void setCreator(const std::string& name, Creator creator) {
  // An empty creator removes the entry, so whatever create() finds in the map can be called.
  if (creator)
    creators()[name] = std::move(creator);
  else
    creators().erase(name);
}

engine::Node* create(const std::string& name, cSceneBase& screen, cMenuCurrency* currencyBar) {
  // The lookup uses find() because operator[] would insert an empty creator for an unknown name.
  auto found = creators().find(name);
  if (found == creators().end()) {
    engine::log("menu screens: no %s in this build", name.c_str());
    return nullptr;
  }
  return found->second(screen, currencyBar);
}

void setFriendButtonMaker(FriendButtonMaker maker) { friendButtonMaker() = std::move(maker); }

// Without a maker this returns quietly, with no log line, unlike the other two hooks.
engine::Node* placeFriendButton(engine::Node& screen, bool refresh) {
  if (!friendButtonMaker()) return nullptr;
  engine::Node* button = friendButtonMaker()(refresh);
  if (!button) return nullptr;
  const engine::Size window = engine::Director::getInstance()->getVisibleSize();
  // Anchor and position both refer to the button's top left corner, so the margin holds whatever
  // the button's size.
  button->setAnchorPoint(engine::Vec2(0, 1));
  button->setPosition(engine::Vec2(kFriendButtonMargin, window.height - kFriendButtonMargin));
  screen.addChild(button, kFriendButtonZ);
  return button;
}

void setChatPopupMaker(ChatPopupMaker maker) { chatPopupMaker() = std::move(maker); }

cPopupView* makeChatPopup() {
  if (!chatPopupMaker()) {
    engine::log("cMainMenu: no chat popup is registered in this program");
    return nullptr;
  }
  // The maker's result is passed on unchecked, so null is possible here too.
  return chatPopupMaker()();
}

}  // namespace menu_hooks
