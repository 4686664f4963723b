// The backend client's handling of a large reply (parse into values, masked log copy).
// A whole cloud function round trip is measured in CloudFunctionBench.cpp.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/network/HttpClient.h"
#include "game/backend/cBackend.h"

namespace {

std::string largeReply(int players) {
  std::string body = R"({"result":{"replyStr":"","serverTime":"2027-01-01T00:00:00.000Z","friendList":[)";
  for (int i = 0; i < players; ++i) {
    if (i) body += ',';
    body += R"({"playerId":)" + std::to_string(1000 + i) + R"(,"displayName":"Player \u0026 )" + std::to_string(i) +
            R"(","type":"Normal","score":)" + std::to_string(i * 7) + R"(,"heroes":{"1001":[3,3,2,2,0,0,0,0]}})";
  }
  return body + "]}}";
}

void BM_LargeReplyIntoValues(benchmark::State& state) {
  quellmoor::bench::Environment environment;
  engine::HttpClient client;
  engine::RefPtr<cBackend> backend(cBackend::create(client));
  engine::HttpResponse response;
  response.statusCode = 200;
  response.body = largeReply(static_cast<int>(state.range(0)));
  std::size_t seen = 0;
  // Decoding alone; with info lines on, the masked copy for the log costs as much again.
  const engine::LogLevel level = engine::getLogLevel();
  engine::setLogLevel(engine::LogLevel::Warning);
  for (auto _ : state) {
    engine::RefPtr<cCloudFunctionHandler> handler(cCloudFunctionHandler::create(
        {}, "bench", nullptr, [&](engine::Dictionary*, engine::Ref* result) { seen += result != nullptr; }));
    handler->onHttpRequestCompleted(*backend, &response);
    engine::AutoreleasePool::getInstance()->clear();
  }
  engine::setLogLevel(level);
  benchmark::DoNotOptimize(seen);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(response.body.size()));
}
BENCHMARK(BM_LargeReplyIntoValues)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
