/*
 * Ties a screen component to the widget loader for its layout access and passes its sound and
 * battle-mode requests to the view hooks, without the component knowing the screen.
 */
#include "battle_view/components/BattleSceneComponent.h"

#include "battle_view/scene/BattleViewHooks.h"
#include "framework/layout/WidgetLoader.h"

BattleSceneComponent::BattleSceneComponent(std::string name, engine::Node* root)
    : IWidgetAccessProvider(WidgetLoader::Singleton()), mName(std::move(name)), mRoot(root) {}

int BattleSceneComponent::playSound(const std::string& name, bool loop) {
  return BattleViewHooks::call(BattleViewHooks::Singleton().playSound, name, loop);
}

int BattleSceneComponent::getBattleMode() const {
  return BattleViewHooks::call(BattleViewHooks::Singleton().getBattleMode);
}
