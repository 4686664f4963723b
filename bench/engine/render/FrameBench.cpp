// The CPU cost of one frame (actions, updates, visiting the tree, submitting the draw
// commands) for a scene of 1,000 sheet sprites, 200 running actions and 50 labels:
// headless through the null renderer, and offscreen through the GL renderer on Mesa; and
// the memory the offscreen frames hold, which must stay flat however many are drawn.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/Scene.h"

namespace {

using namespace engine;

void buildScene() {
  FileUtils::getInstance()->setContentRoot(std::string(QUELLMOOR_SOURCE_DIR) + "/tools/engine_demo/content");
  Director* director = Director::getInstance();
  director->reset();
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist");
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  const char* frames[] = {"hero 1.png", "hero 2.png", "gem.png"};
  for (int i = 0; i < 1000; ++i) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frames[i % 3]);
    sprite->setPosition(static_cast<float>(20 + (i % 40) * 32), static_cast<float>(20 + (i / 40) * 28));
    sprite->setScale(0.5f);
    scene->addChild(sprite);
    if (i % 5 == 0) {
      if (i % 10 == 0) {
        sprite->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
      } else {
        MoveBy* there = MoveBy::create(0.5f, Vec2(10, 0));
        sprite->runAction(RepeatForever::create(Sequence::create(there, there->reverse())));
      }
    }
  }
  for (int i = 0; i < 50; ++i) {
    Label* label = Label::createWithSystemFont("Label " + std::to_string(i), "Arial", 20);
    label->setPosition(static_cast<float>(80 + (i % 10) * 120), static_cast<float>(600 + (i / 10) * 28));
    scene->addChild(label);
  }
  AutoreleasePool::getInstance()->clear();
}

void runFrames(benchmark::State& state) {
  Director* director = Director::getInstance();
  director->step(1.0f / 60.0f);  // the first frame draws the labels into textures
  for (auto _ : state) director->step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations());
}

void BM_FrameHeadless(benchmark::State& state) {
  setLogLevel(LogLevel::Warning);
  buildScene();
  runFrames(state);
  Director::getInstance()->reset();
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);

void BM_FrameOffscreen(benchmark::State& state) {
  setLogLevel(LogLevel::Warning);
  buildScene();
  std::unique_ptr<GLView> view = GLView::create(GLView::Options{"bench", 1334, 750, true, false});
  if (!view) {
    state.SkipWithError("no GL context");
    return;
  }
  runFrames(state);
  state.counters["draw_calls"] = view->getRenderer().getDrawCalls();
  Director::getInstance()->reset();
}
BENCHMARK(BM_FrameOffscreen)->Unit(benchmark::kMillisecond);

// Resident memory of the process in bytes (0 when /proc is not there).
double residentBytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  return read == 2 ? static_cast<double>(resident) * 4096.0 : 0;
}

// Once the caches are warm, many more frames must not hold more memory: a frame left queued
// in the driver, or a GL object or texture made per frame, shows here as steady growth.
void BM_FrameOffscreenMemory(benchmark::State& state) {
  setLogLevel(LogLevel::Warning);
  buildScene();
  std::unique_ptr<GLView> view = GLView::create(GLView::Options{"bench", 1334, 750, true, false});
  if (!view) {
    state.SkipWithError("no GL context");
    return;
  }
  Director* director = Director::getInstance();
  constexpr int kWarmFrames = 30, kFrames = 300;
  constexpr double kAllowedGrowth = 16.0 * 1024 * 1024;
  double growth = 0;
  for (auto _ : state) {
    for (int i = 0; i < kWarmFrames; ++i) director->step(1.0f / 60.0f);
    double before = residentBytes();
    for (int i = 0; i < kFrames; ++i) director->step(1.0f / 60.0f);
    growth = residentBytes() - before;
  }
  state.counters["rss_growth_MB"] = growth / (1024 * 1024);
  state.counters["growth_per_frame_KB"] = growth / 1024 / kFrames;
  Director::getInstance()->reset();
  if (growth > kAllowedGrowth) state.SkipWithError("resident memory grows with the frames drawn");
}
BENCHMARK(BM_FrameOffscreenMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
