// One frame of a busy scene on the null renderer: scheduler, 200 running actions,
// per-node updates, and the visit of 1,000 drawing nodes.

#include <benchmark/benchmark.h>

#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

// A node that does a little work every frame, as the game's widgets do.
class Ticker : public LayerColor {
 public:
  // The new node's own reference goes to the autorelease pool, so a caller must add it to a parent
  // before the pool is next cleared.
  static Ticker* create() {
    auto* node = new Ticker();
    node->initWithColor(Color4B(200, 100, 50, 255), 16, 16);
    node->autorelease();
    return node;
  }
  void update(float dt) override { _elapsed += dt; }

 private:
  float _elapsed = 0.0f;
};

// The first nodes carry both loads: with 1000, 200 and 100, nodes 0 to 99 run an action and
// update, 100 to 199 only run an action, and the rest are only visited.
void buildScene(Scene* scene, int nodes, int actions, int updating) {
  constexpr int kGroups = 10;
  Node* groups[kGroups];
  for (int g = 0; g < kGroups; ++g) {
    groups[g] = Node::create();
    groups[g]->setPosition(static_cast<float>(g * 120), 0);
    groups[g]->setCascadeOpacityEnabled(true);
    scene->addChild(groups[g], g % 3);
  }
  for (int i = 0; i < nodes; ++i) {
    Ticker* node = Ticker::create();
    node->setPosition(static_cast<float>(i % 7) * 15, static_cast<float>(i / 10) * 7);
    node->setRotation(static_cast<float>(i % 90));
    // Node 123 lands in group 3 at x 60, y 84 with z 3; a group's children all share one z,
    // because kGroups is a multiple of 5.
    groups[i % kGroups]->addChild(node, i % 5);
    if (i < actions) {
      // Durations run from 0.5 to 0.99 seconds, so the actions drift out of step; each cycle ends
      // at its starting position and full opacity, so repeats don't accumulate.
      auto* there = EaseSineInOut::create(MoveBy::create(0.5f + 0.01f * static_cast<float>(i % 50), {30, 10}));
      node->runAction(RepeatForever::create(
          Sequence::create(there, there->reverse(), FadeTo::create(0.2f, 128), FadeTo::create(0.2f, 255))));
    }
    if (i < updating) node->scheduleUpdate();
  }
}

void BM_SceneFrame(benchmark::State& state) {
  TestDriver driver;
  buildScene(driver.getScene(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 100);
  // One untimed frame keeps first-frame work out of the measurement.
  driver.advance(1);
  for (auto _ : state) driver.advance(1);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The second run drops the actions but keeps the 100 updates, so the difference shows what the
// actions cost.
BENCHMARK(BM_SceneFrame)->Args({1000, 200})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
