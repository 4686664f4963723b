/*
 * Asks a yes-or-no question on a panel at the bottom of the window. The question starts empty and
 * is filled through setString after create. Yes runs its callback before closing, while No just
 * closes. Hiding the popup does not end it: setVisible swaps in a button whose tap shows the panel
 * again, so both answers stay available.
 */
#include "screens/menu/cDrawPopupYesNo.h"

#include "engine/core/Autorelease.h"
#include "engine/render/Scale9Sprite.h"
#include "framework/widgets/cLabel.h"
#include "screens/menu/DrawPopupParts.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cCardDetail.h"

using menu_assets::path;
using menu_assets::ui;
using namespace draw_popup_parts;

cDrawPopupYesNo* cDrawPopupYesNo::create() {
  auto* popup = new cDrawPopupYesNo();
  if (!popup->build()) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cDrawPopupYesNo::build() {
  const engine::Size w = window();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 0), w.width, w.height, true)) return false;
  engine::Scale9Sprite* panel = engine::Scale9Sprite::create(path("image/Draw", "insert panel.png"));
  // The panel's size places everything on it, so without its picture the popup is not built.
  if (!panel) return false;
  panel->setAnchorPoint(engine::Vec2(0.5f, 0));
  panel->setPosition(engine::Vec2(w.width / 2, 0));
  addChild(panel, 1);
  const engine::Size size = panel->getContentSize();
  mQuestion = cLabel::create("", "Bree Serif", 27, engine::Size(size.width * 0.55f, size.height * 0.9f),
                             engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  cLabel::setOutline(mQuestion, 2, engine::Color3B(43, 43, 43), 255);
  mQuestion->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // On a panel 1000 wide the text box spans 25 to 575. The 155-wide buttons, centred at 700 and
  // 900, span 622.5 to 777.5 and 822.5 to 977.5, so nothing overlaps.
  mQuestion->setPosition(engine::Vec2(size.width * 0.3f, size.height / 2));
  panel->addChild(mQuestion);
  // Makes one answer button; x is its centre as a fraction of the panel's width.
  auto button = [&](const char* key, float x, EventHandler handler) {
    cButton* b = cButton::create(155, 64, true);
    b->setSprite(path("image/Draw", "BUY1.png"), path("image/Draw", "BUY1_Press.png"));
    b->setLabel(ui(key), "Bree Serif", 30, engine::Color3B::WHITE, 2, engine::Color3B(43, 43, 43), 180,
                engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
    b->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    b->setPosition(engine::Vec2(size.width * x, size.height / 2));
    b->addEvent(kButtonTouchUpInside, this, handler, true, true);
    panel->addChild(b, 1);
    return b;
  };
  mYes = button("YES", 0.7f, event_handler(cDrawPopupYesNo::onClickBtnYes));
  mNo = button("NO", 0.9f, event_handler(cDrawPopupYesNo::onClickBtnNo));
  mReopen = windowButton(this, event_handler(cDrawPopupYesNo::onClickBtnReopen));
  mReopen->setPosition(engine::Vec2(w.width / 2, w.height / 2));
  // Starts both hidden and disabled, since the panel is showing; setVisible changes the two flags
  // together.
  mReopen->setVisible(false);
  mReopen->setEnabled(false);
  addChild(mReopen, 0);
  return true;
}

void cDrawPopupYesNo::setString(const std::string& text) { mQuestion->setString(text); }

void cDrawPopupYesNo::onClickBtnYes(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  if (mOnYes) mOnYes();
  close();
}

void cDrawPopupYesNo::onClickBtnNo(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  close();
}

void cDrawPopupYesNo::setVisible(bool visible) {
  cPopupView::setVisible(visible);
  // A call that comes before build has made the button gets only the base behaviour.
  if (!mReopen) return;
  // Hidden, the panel leaves a window-sized button behind that brings it back.
  mReopen->setVisible(!visible);
  mReopen->setEnabled(!visible);
}

// Going through setVisible also hides and disables this button again, which leaves the taps to Yes
// and No.
void cDrawPopupYesNo::onClickBtnReopen(engine::Ref*) { setVisible(true); }
