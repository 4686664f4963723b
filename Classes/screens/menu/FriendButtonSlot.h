#pragma once
// The old name of menu_hooks::placeFriendButton, kept for the battle-entry screens' chrome
// until it calls the hook directly.

#include "screens/menu/MenuHooks.h"

namespace friend_button_slot {

inline engine::Node* place(engine::Node& screen, bool refresh = false) {
  return menu_hooks::placeFriendButton(screen, refresh);
}

}  // namespace friend_button_slot
