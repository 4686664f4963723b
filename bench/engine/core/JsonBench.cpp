// JSON to values and back for a backend-sized reply (about 100 KB: a list of card
// records with nested stats, like a collection query answer).

#include <benchmark/benchmark.h>

#include "engine/core/Format.h"
#include "engine/core/Json.h"

namespace {

std::string makeReply(std::size_t targetBytes) {
  std::string text = "{\"results\":[";
  for (int i = 0; text.size() < targetBytes; ++i) {
    if (i) text += ',';
    text += engine::stringFormat(
        "{\"objectId\":\"c%08d\",\"cardId\":%d,\"level\":%d,\"exp\":%.3f,\"locked\":%s,"
        "\"name\":\"Card \\\"%d\\\" \xc3\xa9\",\"stats\":{\"atk\":%d,\"def\":%d,\"tags\":[\"a\",\"b\",%d]},"
        "\"createdAt\":\"2026-01-01T00:00:%02dZ\"}",
        i, 1000 + i, i % 30, i * 0.125, i % 2 ? "true" : "false", i, i * 7 % 100, i * 3 % 100, i, i % 60);
  }
  text += "],\"count\":1}";
  return text;
}

const std::string& reply() {
  static const std::string text = makeReply(100 * 1024);
  return text;
}

void BM_JsonToValues(benchmark::State& state) {
  const std::string& text = reply();
  for (auto _ : state) {
    engine::JsonResult result = engine::parseJson(text);
    benchmark::DoNotOptimize(result.value.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonToValues);

void BM_ValuesToJson(benchmark::State& state) {
  engine::JsonResult parsed = engine::parseJson(reply());
  for (auto _ : state) {
    std::string text = engine::toJson(parsed.value.get());
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply().size()));
}
BENCHMARK(BM_ValuesToJson);

}  // namespace
