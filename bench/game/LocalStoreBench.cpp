// Saving and loading the receipt table: 1,000 records in batches, then read back.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "game/db/PlayerIAPItemPaymentReceipt.h"

namespace {

void BM_SaveAndLoadReceipts(benchmark::State& state) {
  quellmoor::bench::Environment environment;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::RefPtr<cDBTablePlayerIAPItemPaymentReceipt> table(cDBTablePlayerIAPItemPaymentReceipt::create());
    // Dropping the stored table first keeps the rows of the previous pass out of this one, so each
    // pass saves and reads back the same number.
    table->deleteLocalDB();
    table->createTable();
    for (int i = 0; i < count; ++i) {
      table->addRecord(cDBRecordPlayerIAPItemPaymentReceipt::create(
          "42", "gemlist_1", "{\"orderId\":\"GPA." + std::to_string(i) + "\",\"purchaseToken\":\"abcdefghij\"}",
          "c2lnbmF0dXJl"));
    }
    table->toLocalDB();
    // A second table object does the reading, so its records cannot be those still held by the
    // first.
    engine::RefPtr<cDBTablePlayerIAPItemPaymentReceipt> reloaded(cDBTablePlayerIAPItemPaymentReceipt::create());
    reloaded->fromLocalDB();
    benchmark::DoNotOptimize(reloaded->getRecordCount());
    // Draining the pool each pass keeps autoreleased objects from piling up; its cost is part of
    // the measured time.
    engine::AutoreleasePool::getInstance()->clear();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SaveAndLoadReceipts)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
