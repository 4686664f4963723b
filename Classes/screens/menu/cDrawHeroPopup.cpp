/*
 * Presents a hero's portrait in its frame with a title, the name and a description below. The
 * layout is complete after create; showUpAni then replays it as an entrance, growing the pictures
 * and fading in the labels gathered in mLabels. Confirming is blocked for kLockout seconds of that
 * entrance.
 */
#include "screens/menu/cDrawHeroPopup.h"

#include <algorithm>

#include "engine/core/Autorelease.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/layout/WidgetHelper.h"
#include "model/ModelTexts.h"
#include "screens/menu/DrawPopupParts.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cCardDetail.h"

using menu_assets::path;
using menu_assets::ui;
using namespace draw_popup_parts;

cDrawHeroPopup* cDrawHeroPopup::create(int heroId) {
  auto* popup = new cDrawHeroPopup();
  if (!popup->build(heroId)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cDrawHeroPopup::build(int heroId) {
  const engine::Size w = window();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 0), w.width, w.height, true)) return false;
  const engine::Vec2 at(w.width * 0.5f, w.height * 0.46f);
  const HeroPicture built = addHeroPicture(this, heroId, at);
  // The texts below use the id returned with the picture, not the argument, so that name and
  // description match the hero shown.
  mHeroId = built.heroId;
  mPortrait = built.portrait;
  mFrame = built.frame;
  const float height = mPortrait->getContentSize().height;
  // Scales the portrait to a height of 556: a picture 1112 high gets 0.5. A height of zero keeps
  // scale 1 and avoids a division by zero.
  mPortraitScale = height > 0 ? 556.0f / height : 1.0f;
  mPortrait->setScale(mPortraitScale);
  engine::Label* title = label(ui("UI_DRAW_NEW_HERO"), 30, engine::Color3B::WHITE);
  title->setPosition(engine::Vec2(w.width / 2, w.height - 30));
  engine::Label* name = label(getHeroName(mHeroId), 50, kHeroNameColour);
  name->setPosition(engine::Vec2(w.width / 2, w.height - 80));
  // Wrapped inside the window and shrunk into the band under the portrait's frame, so a
  // second line never runs over the frame.
  const float frameBottom = at.y - mFrame->getContentSize().height * mFrame->getScaleY() / 2;
  // One margin is kept under the text and one between text and frame. With a frame bottom at 100
  // and a margin of 10, the band is 80 high before clamping and spans 10 to 90.
  const float bandHeight = std::clamp(frameBottom - 2 * kDescriptionMargin, kDescriptionMinHeight, kDescriptionHeight);
  const engine::Size band(w.width * kDescriptionWidth, bandHeight);
  // Height 0 leaves the number of lines open, so the wrapped text can be measured and its font
  // then fitted to the band.
  engine::Label* description = label(getHeroDesc(mHeroId), 30, engine::Color3B::WHITE, engine::Size(band.width, 0));
  WidgetHelper::AdjustFontSizeByBoundingBox(description, band.width, band.height);
  description->setPosition(engine::Vec2(w.width / 2, kDescriptionMargin + band.height / 2));
  for (engine::Label* text : {title, name, description}) {
    addChild(text, 7);
    mLabels.push_back(text);
  }
  mConfirm = windowButton(this, event_handler(cDrawHeroPopup::onClickBtnOK));
  mConfirm->setPosition(engine::Vec2(w.width / 2, w.height / 2));
  addChild(mConfirm, 20);
  return true;
}

void cDrawHeroPopup::showUpAni() {
  // Taps during the entrance are not taken as a confirmation.
  mConfirm->setEnabled(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kLockout),
                                     engine::CallFunc::create([this] { mConfirm->setEnabled(true); })));
  mPortrait->setScale(0);
  mPortrait->runAction(engine::ScaleTo::create(0.3f, mPortraitScale));
  // The frame returns to scale 1, not to the portrait's scale, because build never scales it.
  mFrame->setScale(0);
  mFrame->runAction(engine::ScaleTo::create(0.3f, 1.0f));
  for (engine::Label* text : mLabels) {
    text->setOpacity(0);
    text->runAction(engine::FadeIn::create(0.5f));
  }
}

void cDrawHeroPopup::onClickBtnOK(engine::Ref*) {
  // Taps that arrive while the popup is closing do not run the callback a second time.
  if (isClosing()) return;
  if (mOnOK) mOnOK();
  close();
}
