// JSON to values and back for backend-sized replies (100 KB, 1 MB and 20 MB: a list of
// card records with nested stats, like a collection query answer), and the same text read
// by simdjson's DOM in the same run as a yardstick for the reading alone.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <map>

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

const std::string& reply(std::size_t bytes = 100 * 1024) {
  static std::map<std::size_t, std::string> texts;
  auto it = texts.find(bytes);
  if (it == texts.end()) it = texts.emplace(bytes, makeReply(bytes)).first;
  return it->second;
}

void BM_JsonToValues(benchmark::State& state) {
  const std::string& text = reply(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    engine::JsonResult result = engine::parseJson(text);
    benchmark::DoNotOptimize(result.value.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonToValues)->Arg(100 << 10)->Arg(1 << 20)->Arg(20 << 20)->Unit(benchmark::kMillisecond);

// simdjson's DOM over the same text: reading only, no values of ours.
void BM_SimdjsonDom(benchmark::State& state) {
  const simdjson::padded_string text(reply(static_cast<std::size_t>(state.range(0))));
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(text).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("simdjson refused the reply");
      return;
    }
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonDom)->Arg(100 << 10)->Arg(1 << 20)->Arg(20 << 20)->Unit(benchmark::kMillisecond);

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
