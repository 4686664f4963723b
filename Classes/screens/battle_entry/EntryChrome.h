#pragma once
// What the entry screens share with the menu around their own layout: the turning menu
// background below everything and the currency bar at the top right. The friends button
// of the top-left corner joins them once the friends panel has one to give.

class cMenuCurrency;
namespace engine {
class Node;
}

namespace battle_entry {

// Adds both to `screen`; the currency bar (null when it could not be built) is returned
// so the screen can refresh it.
cMenuCurrency* addMenuChrome(engine::Node& screen);

}  // namespace battle_entry
