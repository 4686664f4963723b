#pragma once
// A battle screen opened through the real screen switch on the null renderer, with the
// lockstep battle clock, a fixed seed, the test driver's clock as the game clock and a
// temporary replay folder. Stage fixtures live in this folder's data/ (a search path).

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/scene/BattleScreen.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "battle_view/scene/cBattleScene.h"
#include "engine/core/Value.h"

namespace battleview_test {

inline const std::string kFixtures = QUELLMOOR_SOURCE_DIR "/tests/battle_view/data";

// A screen that only records that it was shown (the battle's destinations).
class ArrivalScreen : public cBaseLayer {
 public:
  ArrivalScreen(int id, std::vector<std::pair<int, int>>& arrivals) : mId(id), mArrivals(arrivals) { init(); }
  void onInit(engine::Ref* argument) override {
    auto* number = dynamic_cast<engine::Integer*>(argument);
    mArrivals.emplace_back(mId, number ? number->getValue() : -1);
  }

 private:
  int mId;
  std::vector<std::pair<int, int>>& mArrivals;
};

class BattleScreenTest : public testsupport::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    engine::FileUtils::getInstance()->addSearchPath(kFixtures, true);
    AnimationDefInventory::Singleton()->clear(true);
    factory = cBaseLayerDef::create();
    registerBattleScreen(*factory);
    for (int id : {15, 23, 24}) factory->registerScreen(id, [this, id] { return new ArrivalScreen(id, arrivals); });
    core->initScene(factory.get());
    BattleSceneOptions& options = BattleSceneOptions::shared();
    options = BattleSceneOptions{};
    options.makeClock = [] { return std::make_unique<LockstepBattleClock>(); };
    options.seed = 7;
    options.replayDirectory = writable.string();
    // Today's date moving with the frames: the replays the battles write are today's too.
    const double start = driver->getClock().now();
    const int64_t today = static_cast<int64_t>(std::time(nullptr));
    options.gameClock = [this, start, today] { return today + static_cast<int64_t>(driver->getClock().now() - start); };
  }
  void TearDown() override {
    BattleSceneOptions::shared() = BattleSceneOptions{};
    FrameworkTest::TearDown();
  }

  // Switches to the battle screen and waits for its first frame.
  cBattleScene* open(BattleSceneArgs* args) {
    core->switchLayerTo(cBattleScene::kScreenId, args);
    for (int i = 0; i < 30 && !scene(); ++i) frames(1);
    return scene();
  }
  cBattleScene* scene() const { return dynamic_cast<cBattleScene*>(core->currentLayer()); }

  engine::RefPtr<cBaseLayerDef> factory;
  std::vector<std::pair<int, int>> arrivals;
};

}  // namespace battleview_test
