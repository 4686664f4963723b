// The battle screen's costs: one frame of a mid-battle screen (update and visit) on the
// null renderer and offscreen on GL (with the CPU time of the whole process per frame), the
// time from onInit to the first frame on either, and the
// peak resident memory of a whole battle. Peak memory is the process's: run one
// benchmark per process for a clean figure, e.g.
//   battle_view_bench --benchmark_filter=BM_WholeBattleMemory/0
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "battle_view/scene/BattleScreen.h"
#include "battle_view/scene/cBattleScene.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/testing/TestDriver.h"
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/WidgetLoader.h"
#include "framework/screen/cBaseLayerDef.h"
#include "framework/services/cFont.h"
#include "platform/desktop/cDesktopApplication.h"

namespace {

// CPU time of every thread of the process: on GL, Mesa's rasteriser threads do most of a
// frame's work, and the benchmark's own CPU column counts only the calling thread.
double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long peakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The application core on the test driver, the battle screen registered, two novice
// computer players on the lockstep clock; optionally drawn offscreen on GL.
class ScreenBench {
 public:
  explicit ScreenBench(bool gl) {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    cApplication::destroySharedApplication();
    driver = std::make_unique<engine::TestDriver>();
    if (gl) view = engine::GLView::create(engine::GLView::Options{"bench", 1334, 750, true, false});
    writable = std::filesystem::temp_directory_path() / ("battle-view-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(writable);
    auto* files = engine::FileUtils::getInstance();
    files->setContentRoot(QUELLMOOR_RESOURCES_DIR);
    files->setSearchPaths({});
    files->setWritablePath(writable.string() + "/");
    KeyValManager::Singleton()->reset();
    WidgetLoader::Singleton()->clear();
    cFont::sharedFont()->clear();
    cFont::sharedFont()->registerGameFonts();
    auto* texts = cLocalization::sharedLocalization();
    texts->setDirectoryPath2(0, std::string(QUELLMOOR_RESOURCES_DIR) + "/iPhone/en/text");
    for (const char* bundle : {"userInterface", "cardSkillName"}) texts->addTextBundle(bundle);
    texts->setLocale(0);
    core = platform::desktop::cDesktopApplication::shared();
    factory = cBaseLayerDef::create();
    registerBattleScreen(*factory);
    core->initScene(factory.get());
    BattleSceneOptions& options = BattleSceneOptions::shared();
    options = BattleSceneOptions{};
    options.makeClock = [] { return std::make_unique<LockstepBattleClock>(); };
    options.seed = 11;
    options.replayDirectory = writable.string();
  }
  ~ScreenBench() {
    BattleSceneOptions::shared() = BattleSceneOptions{};
    cApplication::destroySharedApplication();
    view.reset();
    driver.reset();
    std::error_code ignored;
    std::filesystem::remove_all(writable, ignored);
    engine::setLogSink({});
  }
  cBattleScene* open() {
    core->switchLayerTo(cBattleScene::kScreenId,
                        BattleSceneArgs::create(true, "stages/novice_duel_a.xml", "", BattleMode::Custom, false, 0));
    for (int i = 0; i < 30 && (!scene() || !scene()->isInitialized()); ++i) driver->advance(1);
    return scene();
  }
  cBattleScene* scene() const { return dynamic_cast<cBattleScene*>(core->currentLayer()); }
  // The game-over display shows, or the screen has gone.
  bool over() const { return !scene() || scene()->isGameOverShown(); }

  std::unique_ptr<engine::TestDriver> driver;
  std::unique_ptr<engine::GLView> view;
  std::filesystem::path writable;
  cApplication* core = nullptr;
  engine::RefPtr<cBaseLayerDef> factory;
};

// Frames of a battle in its middle (turn 6 on), each a full update and visit.
void BM_MidBattleFrame(benchmark::State& state) {
  ScreenBench bench(state.range(0) == 1);
  if (state.range(0) == 1 && !bench.view) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  cBattleScene* screen = bench.open();
  if (!screen) {
    state.SkipWithError("the battle screen did not open");
    return;
  }
  for (int frame = 0; frame < 60 * 600 && BattleLogic::Singleton().getCurrentTurn() < 6; ++frame)
    bench.driver->advance(1);
  const double cpuStart = processCpuSeconds();
  for (auto _ : state) {
    if (bench.over()) {
      state.SkipWithError("the battle ended before the measure");
      break;
    }
    bench.driver->advance(1);
  }
  const double cpu = processCpuSeconds() - cpuStart;
  state.counters["process_cpu_us_per_frame"] =
      cpu * 1e6 / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["peak_rss_MB"] = static_cast<double>(peakResidentKb()) / 1024.0;
  state.counters["textures"] = static_cast<double>(engine::TextureCache::getInstance()->getTextureCount());
}
BENCHMARK(BM_MidBattleFrame)->Arg(0)->Arg(1)->ArgNames({"gl"})->Unit(benchmark::kMicrosecond)->Iterations(600);

// From the switch (the screen's onInit) to its first frame: gl:0 updates and visits it on
// the null renderer (nothing is drawn), gl:1 draws it offscreen on GL.
void BM_InitToFirstFrame(benchmark::State& state) {
  ScreenBench bench(state.range(0) == 1);
  if (state.range(0) == 1 && !bench.view) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    cBattleScene* screen = bench.open();
    bench.driver->advance(1);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (!screen) state.SkipWithError("the battle screen did not open");
    state.PauseTiming();
    bench.core->switchLayerTo(14);
    bench.driver->advance(12);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InitToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"gl"})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A whole battle on the screen; the process's peak resident size after it.
void BM_WholeBattleMemory(benchmark::State& state) {
  for (auto _ : state) {
    ScreenBench bench(state.range(0) == 1);
    if (!bench.open()) {
      state.SkipWithError("the battle screen did not open");
      return;
    }
    int frames = 0;
    while (!bench.over() && frames < 60 * 60 * 60) {
      // On GL every tenth frame is drawn: the software rasteriser would take minutes.
      if (bench.view)
        engine::Director::getInstance()->setRenderer(frames % 10 == 0 ? &bench.view->getRenderer() : nullptr);
      bench.driver->advance(1);
      ++frames;
    }
    engine::Director::getInstance()->setRenderer(nullptr);
    state.counters["frames"] = frames;
    state.counters["turns"] = BattleLogic::Singleton().getCurrentTurn();
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peakResidentKb()) / 1024.0;
}
BENCHMARK(BM_WholeBattleMemory)->Arg(0)->Arg(1)->ArgNames({"gl"})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
