#pragma once
// The busy popup of a wait on the backend or the realtime connection that the player can
// always leave: a tap on its X (the window's top-right corner) or the back key (Escape on a
// desktop) closes it and runs `left`. The owner then ignores the wait's late answer.

#include <functional>
#include <string>

#include "engine/scene/Node.h"

class cSpinningCardPopup;

// Adds the busy popup with `text` to `parent` at `z`, centred in the window. `ownX` false: the
// parent's own close button stands above it instead of a second X.
cSpinningCardPopup* showLeavableBusy(engine::Node* parent, int z, const std::string& text, std::function<void()> left,
                                     bool ownX = true);

// Runs `pressed` when the back key is released while `node` is in the running scene; the
// listener goes with the node.
void onBackKey(engine::Node* node, std::function<void()> pressed);
