// The battle screen's components: the turn watch counts the decision down, and in league
// and casual battles the challenge counters hear the rules and commit to the controller.
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/components/BattleChallenges.h"
#include "battle_view/components/BattleTimingComponent.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/scene/cBattleScene.h"
#include "engine/core/Log.h"

void cBattleScene::initComponents() {
  auto timing = std::make_unique<BattleTimingComponent>(this, [this] { return mTurnFlow->gameNow(); });
  timing->init();
  if (BattleSceneOptions::shared().forceTurnTimers) timing->enableTimers();
  mComponents.push_back(std::move(timing));
  const int mode = getBattleMode();
  if (mode != BattleMode::PVP && mode != BattleMode::PVPAI) return;
  BattleChallenges::Sink sink;
  // A computer side's moves reach the counters on its worker; the controller hears them
  // on the main thread.
  sink.commit = [this](ChallengeType type, int value) {
    runOnMainThread([type, value] {
      if (BattleSceneOptions::shared().commitChallenge) BattleSceneOptions::shared().commitChallenge(type, value);
    });
  };
  sink.offline = [] { return BattleSceneOptions::shared().offlineMode && BattleSceneOptions::shared().offlineMode(); };
  sink.localPlayer = [this] { return mOwnPlayer; };
  mChallenges = std::make_unique<BattleChallenges>(std::move(sink));
  mLogic->addEventListener(mChallenges.get());
}

void cBattleScene::updateComponents(float dt) {
  for (const auto& component : mComponents) component->update(dt);
}

bool cBattleScene::runCommand(const std::string& text) {
  for (const auto& component : mComponents)
    if (component->handleCommand(text)) return true;
  engine::log("[Scene] Warning: Command not handled: %s", text.c_str());
  return false;
}

BattleTimingComponent* cBattleScene::getTimingComponent() const {
  for (const auto& component : mComponents)
    if (auto* timing = dynamic_cast<BattleTimingComponent*>(component.get())) return timing;
  return nullptr;
}
