// JSON to values and back for backend-sized replies (100 KB, 1 MB and 20 MB: a list of
// card records with nested stats, like a collection query answer), and the same text read
// in the same run by simdjson alone as yardsticks for the reading: its DOM, and its
// on-demand walk (what parseJson uses) visiting every value without making any.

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

// Every value of the reply visited with simdjson's on-demand walk and read (numbers parsed,
// strings unescaped), none kept.
bool visit(simdjson::ondemand::value value, std::size_t& seen) {
  using simdjson::ondemand::json_type;
  json_type type;
  if (value.type().get(type) != simdjson::SUCCESS) return false;
  ++seen;
  switch (type) {
    case json_type::array:
      for (auto item : value.get_array()) {
        simdjson::ondemand::value child;
        if (item.get(child) != simdjson::SUCCESS || !visit(child, seen)) return false;
      }
      return true;
    case json_type::object:
      for (auto item : value.get_object()) {
        simdjson::ondemand::field field;
        std::string_view key;
        if (std::move(item).get(field) != simdjson::SUCCESS || field.unescaped_key().get(key) != simdjson::SUCCESS ||
            !visit(field.value(), seen))
          return false;
      }
      return true;
    case json_type::number: {
      double number;
      return value.get_double().get(number) == simdjson::SUCCESS;
    }
    case json_type::string: {
      std::string_view text;
      return value.get_string().get(text) == simdjson::SUCCESS;
    }
    case json_type::boolean: {
      bool flag;
      return value.get_bool().get(flag) == simdjson::SUCCESS;
    }
    case json_type::null:
      return value.is_null();
  }
  return false;
}

void BM_SimdjsonOnDemand(benchmark::State& state) {
  const simdjson::padded_string text(reply(static_cast<std::size_t>(state.range(0))));
  simdjson::ondemand::parser parser;
  for (auto _ : state) {
    simdjson::ondemand::document document;
    simdjson::ondemand::value root;
    std::size_t seen = 0;
    if (parser.iterate(text).get(document) != simdjson::SUCCESS ||
        document.get_value().get(root) != simdjson::SUCCESS || !visit(root, seen)) {
      state.SkipWithError("simdjson refused the reply");
      return;
    }
    benchmark::DoNotOptimize(seen);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonOnDemand)->Arg(100 << 10)->Arg(1 << 20)->Arg(20 << 20)->Unit(benchmark::kMillisecond);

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
