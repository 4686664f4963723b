// The own draws after the first round: the small card flies up and squeezes away while a
// large card with the card's details opens in its place, holds, and folds back into the
// small card, which settles in the hand.
#include <algorithm>

#include "battle/cards/SkillCard.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/preview/CardDetail.h"
#include "battle_view/scene/ReparentKeepingPosition.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/widgets/LargeCardPool.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "model/CardDef.h"

namespace {

// Plays a draw as two sequences running side by side, one on the small widget and one on a large
// card borrowed from a pool. playOwnDrawAnimation works out the start, the display spot and the
// hand slot in world coordinates, then converts them for each card's own parent. largeCardFor
// lends a filled and reset card, calling makeLargeCard through the pool when a new one is needed,
// and the last step of the large card's sequence gives it back. The turn's draw counter spreads
// the cards across the screen.
constexpr std::uint8_t kGrey = 64;
// Shared by both sequences to keep them in step: the small card takes 0.3 + 1.5 + 0.2 seconds and
// the large one 0.2 + 1.5 + 0.3, so both end after 2 seconds.
constexpr float kHold = 1.5f;

// Sets the flags on the node and everything under it, since one level without them would keep the
// card's fade and tint from reaching its labels and pictures.
void cascadeBelow(engine::Node* node) {
  node->setCascadeOpacityEnabled(true);
  node->setCascadeColorEnabled(true);
  for (engine::Node* child : node->getChildren()) cascadeBelow(child);
}

}  // namespace

// Returns null when the layer or the detail node is missing; the small card then flies alone.
engine::Node* cBattleScene::makeLargeCard() {
  engine::Node* layer = tryGetNode("demo-layer");
  engine::Node* detail = tryGetNode("detail-card");
  if (!layer || !detail) return nullptr;
  engine::Node* card = cloneNode(detail, "large-card", layer);
  if (!card) return nullptr;
  // A detail card whose contents are filled in at run time clones empty: it takes them here.
  if (!tryGetNode("detail-card-content", card) && !loadComponent("layout/CardDetail.xml", card))
    engine::log("[Scene] Large card without its contents (layout/CardDetail.xml).");
  // Comes after the contents are loaded, so that they are included too.
  cascadeBelow(card);
  card->setVisible(false);
  return card;
}

engine::Node* cBattleScene::largeCardFor(SkillCard* card) {
  if (!mLargeCards) mLargeCards = std::make_unique<LargeCardPool>([this] { return makeLargeCard(); });
  engine::Node* large = mLargeCards->acquire();
  if (!large) return nullptr;
  if (card && card->getCardDef())
    fillCardDetail(*this, large, describeCardDetail(*card->getCardDef(), card->getManaCost()));
  // A card from the pool may still carry the state of its last flight. Position, scale and colour
  // are left to the caller, which sets them itself.
  large->stopAllActions();
  large->setRotation(0);
  large->setOpacity(255);
  large->setVisible(true);
  return large;
}

// Centres the row of cards on the screen: with three cards and a distance of 200, indexes 0, 1 and
// 2 lie at -200, 0 and +200 from the middle.
engine::Vec2 cBattleScene::largeCardPosition(int index, int count) const {
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  const float distance = tunable("LARGE_CARD_DISTANCE");
  return {screen.width / 2 + static_cast<float>(index) * distance - static_cast<float>(count - 1) * distance / 2,
          tunable("DRAW_CARD_DETAIL_SCREEN_Y") * screen.height};
}

void cBattleScene::playOwnDrawAnimation(SkillCardWidget* widget) {
  const int turn = mLogic ? mLogic->getCurrentTurn() : 0;
  // The first draw of a new turn starts the count again at index 0.
  if (turn != mLargeDrawTurn) {
    mLargeDrawTurn = turn;
    mLargeDrawsThisTurn = 0;
  }
  const int index = mLargeDrawsThisTurn++;
  // Draws beyond the expected number widen the row: with two expected, the third has index 2 and
  // count 3.
  const int count = std::max(mTurnDrawCount, index + 1);
  // The slot is that of the row's last card, so the drawn card must already be in mHandRow; as the
  // fifth card it goes to 4 times the distance.
  const engine::Vec2 slot(static_cast<float>(mHandRow.size() - 1) * tunable("HAND_CARD_DISTANCE"), 0);
  reparentKeepingPosition(widget, mHandCards);
  widget->stopAllActions();
  widget->setVisibleSide(true);
  widget->setVisible(true);
  widget->setDim(false);
  if (!mHandCards) return;
  const engine::Vec2 start = mHandCards->convertToWorldSpace(widget->getPosition());
  const engine::Vec2 shown = largeCardPosition(index, count);
  const engine::Vec2 home = mHandCards->convertToWorldSpace(slot);
  const float largeScale = tunable("LARGE_CARD_SCALE");

  // Counted up here and down in the sequence's last step, so the number stays right only if the
  // sequence runs to its end.
  ++mOwnDrawFlights;
  // Holds a reference so that the widget still exists when the closing step uses it.
  engine::RefPtr<SkillCardWidget> small(widget);
  widget->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.3f, mHandCards->convertToNodeSpace(shown)),
                            engine::ScaleTo::create(0.15f, 0.0f, 1.0f),
                            engine::TintTo::create(0.15f, kGrey, kGrey, kGrey)),
      engine::DelayTime::create(kHold),
      engine::Spawn::create(
          engine::MoveTo::create(0.2f, slot),
          engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, 1.0f, 1.0f)),
          engine::TintTo::create(0.15f, 255, 255, 255)),
      engine::CallFunc::create([this, small] {
        --mOwnDrawFlights;
        small->setScale(1.0f);
        small->setColor({255, 255, 255});
      })));

  engine::Node* large = largeCardFor(widget->getCard());
  if (!large || !large->getParent()) return;
  engine::Node* layer = large->getParent();
  large->setPosition(layer->convertToNodeSpace(start));
  large->setScale(0.0f, 0.5f);
  large->setColor({kGrey, kGrey, kGrey});
  engine::RefPtr<engine::Node> keep(large);
  large->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.2f, layer->convertToNodeSpace(shown)),
                            engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                     engine::ScaleTo::create(0.1f, largeScale, largeScale)),
                            engine::TintTo::create(0.15f, 255, 255, 255)),
      engine::DelayTime::create(kHold),
      engine::Spawn::create(engine::MoveTo::create(0.3f, layer->convertToNodeSpace(home)),
                            engine::ScaleTo::create(0.15f, 0.0f, 0.5f),
                            engine::TintTo::create(0.15f, kGrey, kGrey, kGrey)),
      engine::CallFunc::create([this, keep] {
        // Until this step the card counts as lent; the captured reference keeps the node alive for
        // it.
        if (mLargeCards) mLargeCards->giveBack(keep.get());
      })));
}
