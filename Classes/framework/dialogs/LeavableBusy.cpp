/*
 * Shows a busy popup that the player can leave by its X or by the back key. Both ways share one
 * function object, and whichever comes first empties it before running it, so the popup closes and
 * `left` runs at most once. onBackKey also works alone, for any node that wants the back key.
 */
#include "framework/dialogs/LeavableBusy.h"

#include <memory>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/EventListener.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/widgets/cButton.h"

namespace {

constexpr float kCloseWidth = 85;
constexpr float kCloseHeight = 87;

// The X's touch, handed to the leave function once.
class LeaveButton : public cButton {
 public:
  static LeaveButton* create(std::shared_ptr<std::function<void()>> leave) {
    auto* button = new LeaveButton();
    button->init(kCloseWidth, kCloseHeight, true);
    button->autorelease();
    button->mLeave = std::move(leave);
    return button;
  }

 protected:
  void onTouchUpInside() override {
    // The exchange empties the shared function before the call, so a second tap or a later back
    // key finds nothing. The local copy keeps the captured values alive even if closing the popup
    // destroys this button.
    if (auto run = std::exchange(*mLeave, nullptr)) run();
  }

 private:
  std::shared_ptr<std::function<void()>> mLeave;
};

}  // namespace

void onBackKey(engine::Node* node, std::function<void()> pressed) {
  if (!node) return;
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [pressed = std::move(pressed)](engine::KeyCode code, engine::Event* event) {
    if (code != engine::KeyCode::KEY_BACK) return;
    // Stopped before the call, so that one key release is not also handled by further listeners,
    // such as those of a screen below.
    event->stopPropagation();
    pressed();
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, node);
}

cSpinningCardPopup* showLeavableBusy(engine::Node* parent, int z, const std::string& text, std::function<void()> left,
                                     bool ownX) {
  cSpinningCardPopup* busy = cSpinningCardPopup::create();
  busy->setString(text);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 centre(win.width / 2, win.height / 2);
  // A child's position is in its parent's space, so the window centre is converted. Without a
  // parent the popup is only positioned, and the caller has to add it.
  busy->setPosition(parent ? parent->convertToNodeSpace(centre) : centre);
  if (parent) parent->addChild(busy, z);
  // Whichever comes first, the X or the back key, leaves; the other finds nothing to run.
  auto leave = std::make_shared<std::function<void()>>([busy, left = std::move(left)] {
    // Closing may drop the last reference, so this one holds the popup until `left` has returned.
    // The lambda captures a plain pointer because the popup's own button holds the lambda; a
    // counted reference there would keep both alive forever.
    engine::RefPtr<cSpinningCardPopup> keep(busy);
    busy->close();
    if (left) left();
  });
  if (ownX) {
    LeaveButton* close = LeaveButton::create(leave);
    close->setName("busy-leave");
    close->setSprite(std::string("image/Option/X.png"), std::string("image/Option/X_on.png"));
    close->setAnchorPoint(engine::Vec2(1, 1));
    const engine::Size veil = busy->getContentSize();
    // With the anchor at (1, 1), the button's top-right corner meets that of the popup.
    close->setPosition(engine::Vec2(veil.width, veil.height));
    close->setCheckInsideParent(false);
    busy->addChild(close, 10);
  }
  // Added with ownX false too, so the back key leaves in either case.
  onBackKey(busy, [leave] {
    if (auto run = std::exchange(*leave, nullptr)) run();
  });
  return busy;
}
