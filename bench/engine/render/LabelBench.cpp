// Text measurement, which the screens' shrink-to-fit loops run at every text change:
// laying out one wrapped paragraph, and shrinking a label point by point until it fits.

#include <benchmark/benchmark.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/Label.h"

namespace {

using namespace engine;

constexpr const char* kParagraph =
    "Deal double damage to the enemy hero with the lowest health, then heal every friendly "
    "hero by three for each card left in your hand.";

void BM_LabelWrappedLayout(benchmark::State& state) {
  RefPtr<Label> label(Label::createWithSystemFont("", "Arial", 22, Size(320, 0)));
  bool toggle = false;
  for (auto _ : state) {
    // Alternate texts so that every iteration lays out anew.
    label->setString(toggle ? kParagraph : std::string(kParagraph) + " ");
    toggle = !toggle;
    benchmark::DoNotOptimize(label->getContentSize());
  }
  AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_LabelWrappedLayout)->Unit(benchmark::kMicrosecond);

void BM_LabelShrinkToWidth(benchmark::State& state) {
  for (auto _ : state) {
    RefPtr<Label> label(Label::createWithSystemFont("Ancient Guardian of the Northern Gate", "Arial", 30));
    while (label->getContentSize().width > 200 && label->getSystemFontSize() > 1) {
      label->setSystemFontSize(label->getSystemFontSize() - 1);
    }
    benchmark::DoNotOptimize(label->getSystemFontSize());
    AutoreleasePool::getInstance()->clear();
  }
}
BENCHMARK(BM_LabelShrinkToWidth)->Unit(benchmark::kMicrosecond);

}  // namespace
