/*
 * Fits a hero's picture and frame into the window and lets a tap anywhere confirm. After create,
 * showUpAni may be called to play the entrance; it grows both sprites to the scale that build
 * stored and holds the confirm button back meanwhile.
 */
#include "screens/menu/cDrawHeroBigPopup.h"

#include "engine/core/Autorelease.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "screens/menu/DrawPopupParts.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cCardDetail.h"

using menu_assets::path;
using menu_assets::ui;
using namespace draw_popup_parts;

cDrawHeroBigPopup* cDrawHeroBigPopup::create(int heroId) {
  auto* popup = new cDrawHeroBigPopup();
  if (!popup->build(heroId)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cDrawHeroBigPopup::build(int heroId) {
  const engine::Size w = window();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 0), w.width, w.height, true)) return false;
  const engine::Vec2 at(w.width * 0.5f, w.height * 0.5f);
  const HeroPicture built = addHeroPicture(this, heroId, at);
  mHeroId = built.heroId;
  mPortrait = built.portrait;
  mFrame = built.frame;
  // The box fitted into the window; the frame is drawn for the picture's own size.
  mPortraitScale = std::min(w.width / kBoxWidth, w.height / kBoxHeight);
  mPortrait->setScale(mPortraitScale);
  mFrame->setScale(mPortraitScale);
  mConfirm = windowButton(this, event_handler(cDrawHeroBigPopup::onClickBtnOK));
  mConfirm->setPosition(at);
  addChild(mConfirm, 20);
  return true;
}

void cDrawHeroBigPopup::showUpAni() {
  // The tap that opened the popup is not taken as its confirmation.
  mConfirm->setEnabled(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kLockout),
                                     engine::CallFunc::create([this] { mConfirm->setEnabled(true); })));
  // Picture and frame share one scale and one duration, which keeps them aligned while they grow.
  for (engine::Sprite* grown : {mPortrait, mFrame}) {
    grown->setScale(0);
    grown->runAction(engine::ScaleTo::create(0.3f, mPortraitScale));
  }
}

void cDrawHeroBigPopup::onClickBtnOK(engine::Ref*) {
  // A repeated tap during closing is ignored, so the callback runs once.
  if (isClosing()) return;
  if (mOnOK) mOnOK();
  close();
}
