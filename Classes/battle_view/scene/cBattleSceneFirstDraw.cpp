// The first round's draws: each hand card flies in from the left as a large card, fans out
// above the stage, then flips into its small form and settles in the hand.
#include <random>

#include "battle_view/scene/cBattleScene.h"
#include "battle_view/widgets/CardAnimationObject.h"
#include "battle_view/widgets/LargeCardPool.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"

// With no demo layer, or a card outside the hand's node, a plain draw animation is played instead.
// Otherwise the widget is taken out of the hand for the length of the flight and put back by the
// last callback, which also asks whether the draw phase is done.
void cBattleScene::playFirstTurnDraw(SkillCardWidget* widget, int index, int count) {
  engine::Node* layer = tryGetNode("demo-layer");
  if (!layer || !mHandCards || widget->getParent() != mHandCards) {
    widget->setVisible(true);
    widget->playAnimation_DrawCard({0, 200}, 0.3f);
    return;
  }
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  // Both positions are read while the widget still has its parent: one puts it back in the hand,
  // the other gives the flight its target.
  const engine::Vec2 handPosition = widget->getPosition();
  const engine::Vec2 handWorld = mHandCards->convertToWorldSpace(handPosition);

  // The large card comes from the draw displays' pool; it goes back there at the end.
  engine::RefPtr<engine::Node> large(largeCardFor(widget->getCard()));
  if (large) {
    large->setColor({255, 255, 255});
    large->removeFromParent();
  }
  // This reference keeps the widget alive once it has left its parent.
  engine::RefPtr<SkillCardWidget> small(widget);
  widget->removeFromParent();
  widget->stopAllActions();
  widget->setVisible(true);
  widget->setOpacity(255);
  auto* object = CardAnimationObject::create(widget, large.get(), tunable("LARGE_CARD_SCALE"));
  object->setPosition(layer->convertToNodeSpace({-200, screen.height / 2}));
  object->setScale(0.75f);
  object->setRotation(70);
  // Earlier cards lie above later ones.
  layer->addChild(object, count - index);

  const float distance = tunable("LARGE_CARD_DISTANCE");
  // Centres the fan on the screen: three cards with a distance of 100 stand at -100, 0 and 100
  // from the middle.
  const engine::Vec2 fanned = layer->convertToNodeSpace(
      {screen.width / 2 + static_cast<float>(index) * distance - static_cast<float>(count - 1) * distance / 2,
       tunable("DRAW_CARD_DETAIL_SCREEN_Y") * screen.height});
  static std::minstd_rand tilt(20240613u);
  // The remainder is 0 to 9, so the tilt is -5 to 4 degrees.
  const float angle = static_cast<float>(static_cast<int>(tilt() % 10) - 5);
  const engine::Vec2 home = layer->convertToNodeSpace(handWorld);
  engine::RefPtr<CardAnimationObject> keep(object);
  ++mOwnDrawFlights;
  // The card with index 2 starts at 0.4 s, is fanned out at 0.9 s, holds until 3.4 s and reaches
  // home at 3.8 s, flipping on the way.
  object->runAction(engine::Sequence::create(
      engine::DelayTime::create(static_cast<float>(index) * 0.2f),
      engine::Spawn::create(engine::EaseBackOut::create(engine::RotateTo::create(0.5f, angle)),
                            engine::EaseOut::create(engine::MoveTo::create(0.5f, fanned), 0.9f),
                            engine::ScaleTo::create(0.5f, 1.0f)),
      engine::DelayTime::create(2.5f), engine::CallFunc::create([keep] { keep->flipToSkillCard(0.4f); }),
      engine::Spawn::create(engine::MoveTo::create(0.4f, home), engine::RotateTo::create(0.4f, 0)),
      engine::CallFunc::create([this, keep, small, large, layer, handPosition] {
        // Lowered before the early return, so a flight that ends after the release is no longer
        // counted either.
        --mOwnDrawFlights;
        if (mReleased || !mHandCards) return;
        if (large && mLargeCards) {
          large->removeFromParent();
          layer->addChild(large.get());
          mLargeCards->giveBack(large.get());
        }
        small->removeFromParent();
        // The hand index is the drawing order, so the card goes back between its neighbours.
        mHandCards->addChild(small.get(), small->handIndex);
        small->setScale(1.0f);
        small->setColor({255, 255, 255});
        small->setPosition(handPosition);
        keep->removeFromParent();
        checkDrawPhaseDone();
      })));
}
