/*
 * Ties the life of a scene node to one animation: the node owns the item, shows the item's own
 * node as its child, and counts "end" events to choose between a replay and its own removal.
 */
#include "battle_view/widgets/AnimatedEffectWidget.h"

#include "battle_view/animation/AnimationItem.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/actions/InstantActions.h"

// Defined here because the unique_ptr needs the complete AnimationItem, which the header only
// declares.
AnimatedEffectWidget::~AnimatedEffectWidget() = default;

AnimatedEffectWidget* AnimatedEffectWidget::create(const AnimationDef* def, int loops) {
  // Made before the widget, so a failure leaves nothing to release.
  AnimationItem* item = AnimationItem::create(def, false);
  if (!item) return nullptr;
  auto* widget = new AnimatedEffectWidget();
  widget->init();
  widget->autorelease();
  widget->mItem.reset(item);
  widget->mLoopTotal = loops;
  widget->addChild(item->getNode());
  item->listener = [widget](AnimationItem* played, const std::string& name, const std::vector<std::string>* args) {
    if (name == "play-sound" && args && !args->empty()) {
      BattleViewHooks::call(BattleViewHooks::Singleton().playSound, args->front(), false);
    } else if (name == "end") {
      // With loops at 3, the first two ends replay and the third removes the widget.
      if (++widget->mLoopDone < widget->mLoopTotal) {
        played->play(false);
        return;
      }
      // Leave after this event: the item must not go while it speaks.
      widget->runAction(engine::RemoveSelf::create());
    }
  };
  item->play(loops < 0);
  return widget;
}
