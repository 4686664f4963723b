#pragma once
// The main menu's chat button opens a popup that lives in the collection screens, which
// link this library and not the reverse: they register its maker here, the menu asks for it.

#include <functional>

class cPopupView;

namespace menu_hooks {

// Makes a chat popup, not yet added to any node; null when it could not be built.
using ChatPopupMaker = std::function<cPopupView*()>;

// Replaces the maker; an empty one unregisters it.
void setChatPopupMaker(ChatPopupMaker maker);
// A new chat popup from the registered maker; null (with a log line) without one.
cPopupView* makeChatPopup();

}  // namespace menu_hooks
