// One cloud function call against the development backend (server/backend/start.sh, found
// through QM_BACKEND_DATA or the test run's data folder), over loopback TLS with the
// connection kept: through the game's backend client, and beside it the same request
// (URL, headers, body, CA file) made with a bare libcurl handle, so that what the client
// adds shows as the difference. The call is "connect", which reads no account, so the
// backend's side is the same small amount of work each time. Without a running backend
// the benchmarks say so and skip. Real time is the round trip; CPU time is this
// process's main thread, where the client does all of its work.
//
//   server/backend/start.sh --fresh --data build/backend-test-data
//   QM_BACKEND_DATA=$PWD/build/backend-test-data build/bin/game_bench
//     --benchmark_filter=CloudFunctionRoundTrip --benchmark_repetitions=5   (one line)
//   server/backend/stop.sh --data build/backend-test-data
//
// 2026-12-30, load average 48-50, min / median of five: the client 3.27 / 4.15 ms a call
// (CPU 395 / 480 us), bare libcurl 2.34 / 2.70 ms (CPU 308 / 335 us); one connection each
// for the whole run (strace). The client's extra is mostly waiting, not work.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/network/HttpClient.h"
#include "game/backend/cBackend.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kFunction = "connect";
constexpr const char* kVersion = "99.0.0";  // above any minimum the backend asks for

bool backendOrSkip(benchmark::State& state, nlohmann::json& client) {
  client = quellmoor::bench::backendClientSettings();
  if (client.is_object()) return true;
  state.SkipWithError("no development backend running (server/backend/start.sh; QM_BACKEND_DATA)");
  for (auto _ : state) {  // skipped: ends at once
  }
  return false;
}

void BM_CloudFunctionRoundTrip(benchmark::State& state) {
  quellmoor::bench::Environment environment;
  nlohmann::json client;
  if (!backendOrSkip(state, client)) return;
  quellmoor::bench::useBackend(client);
  engine::HttpClient http;
  engine::RefPtr<cBackend> backend(cBackend::create(http));
  std::string reply;
  for (auto _ : state) {
    bool replied = false;
    auto params = engine::makeRef<engine::Dictionary>();
    params->setString("version", kVersion);
    backend->parseCloudFunction(
        kFunction, params.get(),
        [&](engine::Dictionary*, engine::Ref* result) {
          replied = true;
          auto* values = dynamic_cast<engine::Dictionary*>(result);
          reply = values ? values->getString("replyStr") : "";
        },
        1, 0);
    while (!replied) http.pump(50ms);
    if (reply != "success") {
      state.SkipWithError(("the backend answered \"" + reply + "\"").c_str());
      break;
    }
    engine::AutoreleasePool::getInstance()->clear();
  }
}
BENCHMARK(BM_CloudFunctionRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::size_t appendReply(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

void BM_CurlCloudFunctionRoundTrip(benchmark::State& state) {
  nlohmann::json client;
  if (!backendOrSkip(state, client)) return;
  const std::string url = "https://" + client["host"].get<std::string>() + "/1/functions/" + kFunction;
  const std::string caFile = client["caFile"].get<std::string>();
  const std::string body = nlohmann::json{{"version", kVersion}}.dump();
  curl_slist* headers = nullptr;
  for (const std::string& header : {"X-Parse-Application-Id: " + client["applicationId"].get<std::string>(),
                                    "X-Parse-REST-API-Key: " + client["restKey"].get<std::string>(),
                                    std::string("Content-Type: application/json")}) {
    headers = curl_slist_append(headers, header.c_str());
  }
  CURL* easy = curl_easy_init();
  std::string reply;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendReply);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
  for (auto _ : state) {
    reply.clear();
    long status = 0;
    const CURLcode code = curl_easy_perform(easy);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK || status != 200 || reply.find("\"success\"") == std::string::npos) {
      state.SkipWithError(
          ("curl: " + std::string(curl_easy_strerror(code)) + ", status " + std::to_string(status)).c_str());
      break;
    }
  }
  curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
}
BENCHMARK(BM_CurlCloudFunctionRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
