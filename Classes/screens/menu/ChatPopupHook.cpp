/*
 * Holds one replaceable chat popup maker in a function-local static, which is built on first use
 * and so is ready even for early registration.
 */
#include "screens/menu/ChatPopupHook.h"

#include <utility>

#include "engine/core/Log.h"

namespace menu_hooks {

namespace {

ChatPopupMaker& maker() {
  static ChatPopupMaker registered;
  return registered;
}

}  // namespace

void setChatPopupMaker(ChatPopupMaker made) { maker() = std::move(made); }

cPopupView* makeChatPopup() {
  if (!maker()) {
    engine::log("cMainMenu: no chat popup is registered in this program");
    return nullptr;
  }
  return maker()();
}

}  // namespace menu_hooks
