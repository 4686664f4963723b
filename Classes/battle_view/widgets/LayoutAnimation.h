#pragma once
// Plays again, on demand, the frames a layout's "animation" element names (the backgrounds'
// birds are laid out still and move at each turn's begin).

#include <functional>

namespace engine {
class Node;
}

// Runs the element's frames once on its sprite (the node itself, or the sheet's sprite
// below it) and then calls `done`; a run still going is restarted. False, with nothing
// run, for a node that is no layout animation or whose frames are not loaded.
bool playLayoutAnimation(engine::Node* node, std::function<void()> done = {});
