#pragma once
// What the entry screens share with the menu around their own layout: the turning menu
// background below everything, the friends button at the top left (asked to refresh at
// once with `refreshFriends`) and the currency bar at the top right.

class cMenuCurrency;
namespace engine {
class Node;
}

namespace battle_entry {

// Adds them to `screen`; the currency bar (null when it could not be built) is returned
// so the screen can refresh it.
cMenuCurrency* addMenuChrome(engine::Node& screen, bool refreshFriends = false);

}  // namespace battle_entry
