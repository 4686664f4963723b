/*
 * Builds the shared pieces of the daily popups and does the window arithmetic for placing them.
 * Labels and buttons come back already styled; the button is also attached to its background,
 * while a label still has to be added and positioned by the caller.
 */
#include "screens/collection/DailyWidgets.h"

#include "engine/scene/Director.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"

namespace daily_widgets {

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour, engine::TextHAlignment align,
                     const engine::Size& box) {
  engine::Label* made = cLabel::create(text, "Bree Serif", size, box, align, engine::TextVAlignment::Center);
  made->setColor(colour);
  cLabel::setOutline(made, 2, engine::Color3B(43, 43, 43), 180);
  // The anchor follows the alignment, so the caller's x is the left edge, centre or right edge of
  // the label, and y is its vertical middle.
  const float x = align == engine::TextHAlignment::Left ? 0.0f : align == engine::TextHAlignment::Right ? 1.0f : 0.5f;
  made->setAnchorPoint(engine::Vec2(x, 0.5f));
  return made;
}

cButton* closeButton(engine::Node* background, cEventListener* listener, EventHandler handler) {
  cButton* close = cButton::create(85, 87, true);
  close->setSprite(std::string("image/Option/X.png"), std::string("image/Option/X_on.png"));
  close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  const engine::Size size = background->getContentSize();
  // The button's centre sits exactly on the corner, so much of it lies outside the background;
  // that is why the inside-parent check is switched off below.
  close->setPosition(engine::Vec2(size.width, size.height));
  close->setCheckInsideParent(false);
  close->addEvent(kButtonTouchUpInside, listener, handler, true, true);
  background->addChild(close, 10);
  return close;
}

engine::Vec2 windowCentreIn(const engine::Node* node) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 centre(win.width / 2, win.height / 2);
  // The result is in the node's own coordinates, ready for placing a child; without a node it
  // stays in window coordinates.
  return node ? node->convertToNodeSpace(centre) : centre;
}

// The popups' artwork is drawn for a window 1333 wide.
float backgroundScale() { return engine::Director::getInstance()->getWinSize().width / 1333.0f; }

}  // namespace daily_widgets
