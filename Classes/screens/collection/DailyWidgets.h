#pragma once
// What the daily popups build alike: their labels, the close button at the background's
// top right corner, a picture with its fallback, and the window centre in a node.

#include <string>

#include "engine/render/Label.h"
#include "framework/core/cEventDispatcher.h"

class cButton;

namespace daily_widgets {

// "Bree Serif" in `colour` with the popups' outline, (43, 43, 43) width 2 at opacity 180.
engine::Label* label(const std::string& text, float size, const engine::Color3B& colour,
                     engine::TextHAlignment align = engine::TextHAlignment::Center,
                     const engine::Size& box = engine::Size::ZERO);
// The 85 x 87 close button; one touch runs `handler`.
cButton* closeButton(engine::Node* background, cEventListener* listener, EventHandler handler);
engine::Vec2 windowCentreIn(const engine::Node* node);
float backgroundScale();

}  // namespace daily_widgets
