// Holding a card shows its large detail card, with the statuses it applies beside it;
// sliding over the hand changes the card shown. Touching a unit shows its status popup.
#include <algorithm>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/preview/CardDetail.h"
#include "battle_view/preview/HeroPopup.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleTutorialWiring.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"

namespace {

// Decides when a held card's detail opens, fills and places it, and runs the unit popup on similar
// lines. checkShowCardDetail opens the detail after a long enough hold and hands over to
// showCardDetail, which can be called again with another card to move and refill the same node.
// The status panel follows from there, and hideCardDetail undoes both. mDetailShown says that a
// detail is open and mDetailCard which card fills it, so the two must change together. Tutorial
// dialogs are told of openings and closings, and can refuse the unit popup.
constexpr int kDetailMoveTag = 1234;

float windowWidth() { return engine::Director::getInstance()->getVisibleSize().width; }

// Over the held card, but never off the window's edge.
float detailX(const SkillCardWidget* widget) {
  // In a window 1334 wide the centre stays between 130 and 1204, so a card centred at 40 gets its
  // detail at 130. The inner max keeps the upper bound from falling below the lower one in a
  // window narrower than 260, which std::clamp does not allow.
  constexpr float kHalfDetail = 130.0f;
  const float x = widget->convertToWorldSpace({SkillCardWidget::kWidth / 2, 0}).x;
  return std::clamp(x, kHalfDetail, std::max(kHalfDetail, windowWidth() - kHalfDetail));
}

}  // namespace

// Fills a holder only while it has no children, so a second call loads nothing twice and contents
// already in the scene are kept. A missing holder is skipped silently; a failed load is logged.
void cBattleScene::loadDetailLayouts() {
  for (const auto& [file, holder] :
       {std::pair{"layout/CardDetail.xml", "detail-card"}, std::pair{"layout/StatusInfoPanel.xml", "status-info-panel"},
        std::pair{"layout/HeroInfoPopup.xml", "heroInfoPopup"}}) {
    engine::Node* node = tryGetNode(holder);
    if (node && node->getChildren().empty() && !loadComponent(file, node))
      engine::log("Error: %s could not be loaded into \"%s\".", file, holder);
  }
}

// Walks the hand from its end, so where two cards overlap the later one in the row wins. The hand
// is tried before the history row, and children of that row that are not card widgets are passed
// over.
SkillCardWidget* cBattleScene::touchedCardAt(const engine::Vec2& at) const {
  for (auto it = mHand->mHandRow.rbegin(); it != mHand->mHandRow.rend(); ++it)
    if ((*it)->hitTest(at)) return *it;
  // The other player's last played cards can be held for their detail too.
  if (mHistoryRow)
    for (engine::Node* child : mHistoryRow->getChildren())
      if (auto* widget = dynamic_cast<SkillCardWidget*>(child); widget && widget->hitTest(at)) return widget;
  return nullptr;
}

// Needs a touch that has lasted longer than the hold time, and does nothing once a detail is open:
// changing the card after that is left to showCardDetail.
void cBattleScene::checkShowCardDetail() {
  if (mDetailShown || mPreviewing || !mTouchedCard || !mLogic) return;
  if (mElapsedTime - mTouchStart <= tunable("CARD_DETAIL_REQ_HOLD_TIME")) return;
  SkillCard* card = mTouchedCard->getCard();
  const bool ownHand = !mTouchedCard->isOpponent() && card->getLocation() == CardLocation::Hand;
  const bool theirHistory =
      mTouchedCard->isOpponent() && mTouchedCard->getParent() == mHistoryRow && card->getLocation() == 0;
  if (!(ownHand || theirHistory) || !mTouchedCard->isFrontVisible()) return;
  mDetailShown = true;
  // Forgets the last card, or showCardDetail would take a repeated hold on the same card for one
  // already shown and return early.
  mDetailCard = nullptr;
  engine::log("[Scene] Show card detail: %d", card->getCardId());
  // The whole layer is raised by 150 while the player still has draws pending and the held card is
  // from the own hand; otherwise it returns to 0.
  if (engine::Node* layer = tryGetNode("card-detail-layer"))
    layer->setPositionY(ownHand && mOwnPlayer && mOwnPlayer->getDrawCardPending() > 0 ? 150.0f : 0.0f);
  engine::Node* detail = tryGetNode("detail-card");
  if (!detail) return;
  const engine::Vec2 home = getData_Vec2("CARD_DETAIL_XY", {667, 400});
  const float x = detailX(mTouchedCard);
  // A closing detail may still be fading towards its Hide step, which would make the newly opened
  // one vanish. This has to come before showCardDetail, whose move it would otherwise cancel.
  detail->stopAllActions();
  // With the values given here the card starts at y 400 - 300 = 100, transparent and at half size,
  // and then rises to its place.
  detail->setPosition(engine::Vec2(x, home.y) + getData_Vec2("CARD_DETAIL_HIDE_OFFSET", {0, -300}));
  detail->setScale(0.5f);
  detail->setVisible(true);
  detail->setOpacity(0);
  detail->runAction(engine::ScaleTo::create(0.2f, 1.0f));
  showCardDetail(mTouchedCard);
  detail->runAction(engine::FadeIn::create(tunable("CARD_DETAIL_FADE_SPEED")));
}

// Marks the touch as having shown a detail even when the same card comes again and nothing else
// changes.
void cBattleScene::showCardDetail(SkillCardWidget* widget) {
  if (mPreviewing || !widget) return;
  mDetailThisTouch = true;
  SkillCard* card = widget->getCard();
  // Repeated calls for one card stop here, so its move is not restarted and its text not refilled
  // each time.
  if (card == mDetailCard || !widget->isFrontVisible() || !card->getCardDef()) return;
  mDetailCard = card;
  if (mTutorialWiring->mTutorial) mTutorialWiring->mTutorial->dialog().onOpenCardDetail();
  engine::Node* detail = tryGetNode("detail-card");
  if (!detail) return;
  const bool own = !widget->isOpponent();
  const engine::Vec2 to = own ? engine::Vec2(detailX(widget), getData_Vec2("CARD_DETAIL_XY", {667, 400}).y)
                              : getData_Vec2("OPP_CARD_DETAIL_XY", {667, 480});
  // Only the earlier move is stopped, by its tag. The scaling and fading begun by
  // checkShowCardDetail go on, so sliding to another card during the opening does not leave the
  // detail small or transparent.
  detail->stopActionByTag(kDetailMoveTag);
  engine::Action* move = engine::EaseOut::create(engine::MoveTo::create(tunable("CARD_DETAIL_FADE_SPEED"), to), 2.0f);
  move->setTag(kDetailMoveTag);
  detail->runAction(move);
  fillCardDetail(*this, detail, describeCardDetail(*card->getCardDef(), card->getManaCost()));
  updateStatusInfoPanel(true, card);
  // The visibility test relies on updateStatusInfoPanel having just run, since that call shows or
  // hides the panel.
  if (engine::Node* panel = tryGetNode("status-info-panel"); panel && panel->isVisible()) {
    // The layer's height is added so that the panel rises with the detail. It opens towards the
    // roomier side: in a window 1334 wide, a detail at 300 has it on the right and one at 900 on
    // the left.
    const float layerY = detail->getParent() ? detail->getParent()->getPositionY() : 0.0f;
    const float offsetX = tunable("STATUS_INFO_OFFSET_X");
    panel->setPosition(
        {to.x < windowWidth() / 2 ? to.x + offsetX : to.x - offsetX, to.y + layerY + tunable("STATUS_INFO_OFFSET_Y")});
  }
}

void cBattleScene::updateStatusInfoPanel(bool shown, SkillCard* card) {
  // When the setting is off the panel is left untouched, for hiding as well as for showing.
  if (!getData_Bool("STATUS_INFO_ENABLED", false)) return;
  engine::Node* panel = tryGetNode("status-info-panel");
  if (!panel) return;
  engine::log("[Scene] Status Info Panel: %s", shown ? "Visible" : "Hidden");
  panel->stopAllActions();
  if (!shown || !card || !card->getCardDef()) {
    panel->setVisible(false);
    return;
  }
  const CardDetailContent content = describeCardDetail(*card->getCardDef(), card->getManaCost());
  int items = 0;
  // Shows at most three statuses: with two, item-3 is hidden, and with five the last two are left
  // out. Rows missing from the layout are skipped and not counted.
  for (int i = 1; i <= 3; ++i) {
    engine::Node* item = tryGetNode("item-" + std::to_string(i), panel);
    if (!item) continue;
    const bool has = static_cast<std::size_t>(i) <= content.statuses.size();
    item->setVisible(has);
    if (!has) continue;
    const CardDetailStatus& status = content.statuses[i - 1];
    if (auto* icon = dynamic_cast<engine::Sprite*>(tryGetNode("icon", item))) icon->setTexture(status.icon);
    setLabelText("name", status.name, item);
    setLabelText("desc", status.desc, item);
    ++items;
  }
  panel->setVisible(true);
  // A card without statuses leaves the panel visible but faded to 0, so showCardDetail still
  // positions it.
  panel->runAction(engine::FadeTo::create(0.1f, items > 0 ? 255 : 0));
}

// Does nothing unless a detail is open, so the tutorial hears of each closing once however often
// this is called. An immediate close skips the shrinking and fading.
void cBattleScene::hideCardDetail(bool immediate) {
  if (!mDetailShown) return;
  mDetailShown = false;
  mDetailCard = nullptr;
  if (engine::Node* detail = tryGetNode("detail-card")) {
    detail->stopAllActions();
    if (immediate) {
      detail->setVisible(false);
    } else {
      detail->runAction(engine::ScaleTo::create(0.2f, 0.8f));
      detail->runAction(
          engine::Sequence::create(engine::FadeOut::create(tunable("CARD_DETAIL_FADE_SPEED")), engine::Hide::create()));
    }
  }
  updateStatusInfoPanel(false, nullptr);
  if (mTutorialWiring->mTutorial)
    mTutorialWiring->mTutorial->onDetailOrPreviewClosed(static_cast<int>(DialogCloseCondition::CardDetail));
}

// Stores the widget only after the popup node is found, because hideHeroPopup takes a set
// mPopupWidget to mean that the popup is open.
void cBattleScene::showHeroPopup(HeroWidget* widget) {
  if (mPreviewing || !widget || !widget->getUnit()) return;
  if (mTutorialWiring->mTutorial && mTutorialWiring->mTutorial->isDialogOpen()) {
    // An open item lets the popup open only when it waits for this hero's detail.
    const BattleHero* unit = widget->getUnit();
    if (!mTutorialWiring->mTutorial->dialog().onOpenHeroDetail(unit->getHeroDef() ? unit->getHeroDef()->getId() : -1))
      return;
  }
  engine::Node* popup = tryGetNode("heroInfoPopup");
  if (!popup) return;
  engine::log("[Scene] show Hero popup.");
  mPopupWidget = widget;
  const HeroPopupContent content =
      describeHeroPopup(*widget->getUnit(), widget->getStatuses(), widget->convertToWorldSpace({0, 0}).x, windowWidth(),
                        tunable("HERO_INFO_STATUS_TOP_PADDING"), tunable("HERO_INFO_STATUS_HEIGHT"));
  // Rows cloned for an earlier unit stay in the layout, so all are hidden before the needed ones
  // are shown again.
  engine::Node* items = tryGetNode("status-items", popup);
  if (items)
    for (engine::Node* child : items->getChildren()) child->setVisible(false);
  engine::Node* first = items ? tryGetNode("item-1", items) : nullptr;
  for (std::size_t k = 0; k < content.items.size() && first; ++k) {
    const std::string name = "item-" + std::to_string(k + 1);
    engine::Node* item = tryGetNode(name, items);
    // Clones a missing row from item-1 once and finds it by name later. With only item-1 in the
    // layout, four entries create item-2 to item-4; a following popup with two entries reuses the
    // first two and leaves the others hidden.
    if (!item) item = cloneNode(first, name, items);
    if (!item) break;
    const HeroPopupItem& shown = content.items[k];
    if (auto* icon = dynamic_cast<engine::Sprite*>(tryGetNode("icon", item))) icon->setTexture(shown.icon);
    setLabelText("desc", shown.desc, item);
    item->setPositionY(shown.y);
    item->setVisible(true);
  }
  setLabelText("heroName", content.name, popup);
  setLabelText("item-life", content.life, popup);
  popup->setPositionX(content.x);
  popup->setVisible(true);
}

void cBattleScene::hideHeroPopup() {
  if (!mPopupWidget) return;
  mPopupWidget = nullptr;
  engine::log("[Scene] hide Hero pop-up.");
  setNodeVisible("heroInfoPopup", false);
}
