// Reading the whole content set, as the game does once at start-up (and the projectile
// file before every battle).

#include <benchmark/benchmark.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "model/CardDefInventory.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/ProjectileDefInventory.h"

namespace {

void prepare() {
  engine::FileUtils::getInstance()->setContentRoot(QUELLMOOR_RESOURCES_DIR);
  engine::setLogLevel(engine::LogLevel::Warning);  // the hero reader logs a line per hero
}

void BM_ReadContentSet(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    bool ok = CardDefInventory::Singleton()->fromXml("data/Card.xml") &&
              HeroDefInventory::Singleton()->fromXml("data/Hero.xml") &&
              ProjectileDefInventory::Singleton()->fromXml("data/Projectile.xml") &&
              GameConfig::Singleton()->fromXml("data/GameConfig.xml");
    if (!ok) state.SkipWithError("the content set did not load");
    benchmark::DoNotOptimize(ok);
  }
  state.counters["cards"] = static_cast<double>(CardDefInventory::Singleton()->size());
}
BENCHMARK(BM_ReadContentSet)->Unit(benchmark::kMillisecond);

void BM_ReadProjectiles(benchmark::State& state) {
  prepare();
  for (auto _ : state) benchmark::DoNotOptimize(ProjectileDefInventory::Singleton()->fromXml("data/Projectile.xml"));
}
BENCHMARK(BM_ReadProjectiles)->Unit(benchmark::kMicrosecond);

}  // namespace
