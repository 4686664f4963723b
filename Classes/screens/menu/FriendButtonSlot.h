#pragma once
// The friends button's place on the menu, shop, collection and battle-entry screens. The
// button and the popup it opens live in the collection library, above this one; it
// installs the maker, and every screen places the button through here without knowing it.

#include <functional>

namespace engine {
class Node;
}

namespace friend_button_slot {

// Makes a friends button; `refresh` asks it to request the friend lists at once.
using Maker = std::function<engine::Node*(bool refresh)>;
void setMaker(Maker maker);

// Adds a friends button with its top-left corner at (10, window height - 10), z-order 10;
// null (nothing added) while no maker is installed.
engine::Node* place(engine::Node& screen, bool refresh = false);

}  // namespace friend_button_slot
