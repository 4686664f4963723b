// Custom events through the real server on loopback: the round trip of one event back to
// its sender (median and 95th percentile), and how many events per second one room carries
// from one player to the other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "Players.h"

namespace realtime::test {
namespace {

using Clock = std::chrono::steady_clock;

// One server and two players in one room, shared by every benchmark of the run.
struct Match {
  RealtimeServer server;
  Device a{"1001"};
  Device b{"1002"};
  bool ready = false;

  Match() {
    std::string error;
    if (!server.start(error)) {
      std::cerr << error << "\n";
      return;
    }
    RoomOptions options;
    ready = a.connect(server.region()) && b.connect(server.region()) &&
            pumpUntil({&a.client, &b.client}, [&] { return a.client.isInLobby() && b.client.isInLobby(); }) &&
            a.client.createRoom("bench", options) && pumpUntil({&a.client}, [&] { return a.client.isInRoom(); }) &&
            b.client.joinRoom("bench") &&
            pumpUntil({&a.client, &b.client}, [&] { return b.client.isInRoom() && a.client.getPlayers().size() == 2; });
  }

  static Match& get() {
    static Match match;
    return match;
  }
};

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

void BM_EventRoundTrip(benchmark::State& state) {
  Match& match = Match::get();
  if (!match.ready) return state.SkipWithError("no server");
  std::vector<double> micros;
  int received = 0;
  match.a.recorder.eventHook = [&](int sender, uint8_t) { received += sender == 1; };
  for (auto _ : state) {
    const int before = received;
    const auto start = Clock::now();
    match.a.client.raiseEvent(56, Value(int32_t(0)));
    while (received == before) match.a.client.service(std::chrono::milliseconds(5));
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    match.b.client.service();  // keeps the other side drained
  }
  match.a.recorder.eventHook = nullptr;
  match.a.journal.clear();
  match.b.journal.clear();
  state.counters["median_us"] = percentile(micros, 0.5);
  state.counters["p95_us"] = percentile(micros, 0.95);
}
BENCHMARK(BM_EventRoundTrip)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_RoomEventsPerSecond(benchmark::State& state) {
  Match& match = Match::get();
  if (!match.ready) return state.SkipWithError("no server");
  const int burst = int(state.range(0));
  int received = 0;
  match.b.recorder.eventHook = [&](int sender, uint8_t) { received += sender == 1; };
  for (auto _ : state) {
    received = 0;
    for (int i = 0; i < burst; ++i) match.a.client.raiseEvent(58, Value(int32_t(i)));
    while (received < burst) {
      match.a.client.service();
      match.b.client.service(std::chrono::milliseconds(5));
    }
    match.a.journal.clear();
    match.b.journal.clear();
  }
  match.b.recorder.eventHook = nullptr;
  state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_RoomEventsPerSecond)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace realtime::test
