/*
 * Asks an installed maker for a button and pins it to the screen's top left corner, returning null
 * and adding nothing when there is no maker or no button.
 */
#include "screens/menu/FriendButtonSlot.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace friend_button_slot {

namespace {
constexpr float kMargin = 10.0f;
constexpr int kZOrder = 10;

Maker& maker() {
  static Maker installed;
  return installed;
}
}  // namespace

void setMaker(Maker made) { maker() = std::move(made); }

engine::Node* place(engine::Node& screen, bool refresh) {
  if (!maker()) return nullptr;
  engine::Node* button = maker()(refresh);
  if (!button) return nullptr;
  const engine::Size window = engine::Director::getInstance()->getVisibleSize();
  // With the top left corner as anchor, a 640 high window puts that corner at (10, 630).
  button->setAnchorPoint(engine::Vec2(0, 1));
  button->setPosition(engine::Vec2(kMargin, window.height - kMargin));
  screen.addChild(button, kZOrder);
  return button;
}

}  // namespace friend_button_slot
