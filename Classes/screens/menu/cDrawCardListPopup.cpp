/*
 * Lays out the drawn cards in a horizontally scrolling list with one confirm button beneath it.
 * Positions come from each card's index in the input, on the same spacing that contentWidth uses
 * for the scrollable width, so the two must change together. Confirming plays a sound, runs the
 * callback and closes.
 */
#include "screens/menu/cDrawCardListPopup.h"

#include "engine/core/Autorelease.h"
#include "framework/widgets/cScrollView.h"
#include "screens/menu/DrawPopupParts.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cCardDetail.h"

using menu_assets::path;
using menu_assets::ui;
using namespace draw_popup_parts;

cDrawCardListPopup* cDrawCardListPopup::create(const std::vector<CardDef*>& cards) {
  auto* popup = new cDrawCardListPopup();
  if (!popup->build(cards)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cDrawCardListPopup::build(const std::vector<CardDef*>& cards) {
  const engine::Size w = window();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 180), w.width, w.height, true)) return false;
  const engine::Size view(w.width, w.height * 0.7f);
  cScrollView* list = cScrollView::create(view);
  list->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  // Ten cards give 60 + 2550 + 270 = 2880: the last one starts at 30 + 285 * 9 = 2595 and is 255
  // wide, which leaves 30 on the right.
  mContentWidth = contentWidth(cards.size());
  list->setContentSize(engine::Size(mContentWidth, view.height));
  list->setPosition(engine::Vec2(0, w.height * 0.2f));
  addChild(list, 5);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cCardDetail* card = cCardDetail::createOneCopy(cards[i], false);
    // A card that gets no view is skipped, but its slot stays empty because positions follow i.
    if (!card) continue;
    card->updateCard();
    card->setAnchorPoint(engine::Vec2(0, 0.5f));
    card->setPosition(engine::Vec2(30 + 285 * static_cast<float>(i), view.height / 2));
    list->addChild(card);
  }
  mConfirm = cButton::create(200, 87, true);
  mConfirm->setSprite(path("image/Draw", "tick.png"), path("image/Draw", "tick_press.png"));
  mConfirm->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mConfirm->setPosition(engine::Vec2(w.width * 0.5f, w.height * 0.1f));
  mConfirm->addEvent(kButtonTouchUpInside, this, event_handler(cDrawCardListPopup::onClickBtnOK), true, true);
  addChild(mConfirm, 6);
  return true;
}

void cDrawCardListPopup::onClickBtnOK(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  if (mOnOK) mOnOK();
  close();
}
