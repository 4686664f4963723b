// The turn protocol between two devices over the realtime server on loopback:
//  - decision latency: from one side publishing its decision (property merge and event) to
//    the other side having it applied (its acceptance table raised the decision event and the
//    room copy holds the decision), median and 95th percentile;
//  - a whole turn (decision and waiting, animations completed, turn ends) over the network
//    against the same turn through a room without a network: the extra wall time an online
//    match spends per turn on top of its battle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

#include "FakeMatchRoom.h"
#include "OnlineServices.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/RealtimePVPRoom.h"

namespace quellmoor::test {
namespace {

using Clock = std::chrono::steady_clock;
namespace Event = GameLogicEvent;

// One device's protocol, with the last controller event it raised.
struct Side {
  explicit Side(PVPRoomAccess& room)
      : protocol(room, PVPTurnProtocol::Hooks{[this](int e) { events.push_back(e); }, [this] { return state; },
                                              [this](PVPGameState s) { state = s; }, [] { return true; }}) {}
  bool heard(int e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
  std::vector<int> events;
  PVPGameState state = PVPGameState::WaitingStartGame;
  PVPTurnProtocol protocol;
};

// Two devices in one match room, shared by the benchmarks of the run.
struct Match {
  OnlineServices services;
  std::unique_ptr<cRealtimeBackend> a, b;
  std::unique_ptr<RealtimePVPRoom> roomA, roomB;
  std::unique_ptr<Side> sideA, sideB;
  bool ready = false;

  Match() {
    std::string error;
    if (!services.start(error)) {
      std::cerr << error << "\n";
      return;
    }
    a = std::make_unique<cRealtimeBackend>(services.config());
    b = std::make_unique<cRealtimeBackend>(services.config());
    a->setRealtimeToken(OnlineServices::tokenFor("1001"));
    b->setRealtimeToken(OnlineServices::tokenFor("2002"));
    roomA = std::make_unique<RealtimePVPRoom>(*a);
    roomB = std::make_unique<RealtimePVPRoom>(*b);
    sideA = std::make_unique<Side>(*roomA);
    sideB = std::make_unique<Side>(*roomB);
    a->photonAddEventListener([this](PhotonEventType e, int code) { route(*sideA, e, code); });
    b->photonAddEventListener([this](PhotonEventType e, int code) { route(*sideB, e, code); });
    a->photonConnect("1001");
    b->photonConnect("2002");
    ready = pumpUntil({a.get(), b.get()}, [&] { return a->photonIsConnected() && b->photonIsConnected(); }) &&
            a->photonCreateRoom("bench", {}, {}) && pumpUntil({a.get()}, [&] { return a->photonIsInRoom(); }) &&
            b->photonJoinRoom("bench", 0) &&
            pumpUntil({a.get(), b.get()}, [&] { return b->photonIsInRoom() && a->photonIsOpponentConnected(); });
    if (!ready) return;
    sideA->protocol.ready("0.5");
    sideB->protocol.ready("");
    ready = pumpUntil({a.get(), b.get()},
                      [&] { return sideA->heard(Event::PVPBothReady) && sideB->heard(Event::PVPBothReady); });
  }

  static void route(Side& side, PhotonEventType e, int code) {
    if (e == PhotonEventType::ReceiveMessage) side.protocol.processPVPMessage(true, code);
    if (e == PhotonEventType::ReceiveOpponentMessage) side.protocol.processPVPMessage(false, code);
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

// One whole turn: A decides, B waits, both complete their animations, both end the turn.
template <class Pump>
void playTurn(Side& a, Side& b, int turn, const Pump& pump) {
  a.events.clear();
  b.events.clear();
  a.protocol.decisionDrawAndThrowCard({turn}, {turn + 1}, false);
  b.protocol.decisionWaiting();
  pump([&] { return a.heard(Event::PVPBothDecisionMade) && b.heard(Event::PVPBothDecisionMade); });
  a.protocol.animationCompleted();
  b.protocol.animationCompleted();
  pump([&] { return a.heard(Event::PVPBothAnimationCompleted) && b.heard(Event::PVPBothAnimationCompleted); });
  a.protocol.endTurn();
  b.protocol.endTurn();
  pump([&] { return a.heard(Event::PVPBothTurnEnded) && b.heard(Event::PVPBothTurnEnded); });
}

void BM_DecisionLatency(benchmark::State& state) {
  Match& m = Match::get();
  if (!m.ready) return state.SkipWithError("no realtime server");
  std::vector<double> micros;
  int turn = 0;
  auto pump = [&](const std::function<bool()>& done) { pumpUntil({m.a.get(), m.b.get()}, done); };
  for (auto _ : state) {
    ++turn;
    m.sideB->events.clear();
    const auto start = Clock::now();
    m.sideA->protocol.decisionDrawAndThrowCard({turn}, {turn + 1}, false);
    pumpUntil({m.b.get(), m.a.get()}, [&] { return m.sideB->heard(Event::PVPOpponentDecisionDrawAndThrow); });
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    benchmark::DoNotOptimize(m.sideB->protocol.getLastPVPThrewCard());
    // The rest of the turn, so the next decision is accepted again.
    m.sideB->protocol.decisionWaiting();
    pump([&] { return m.sideA->heard(Event::PVPBothDecisionMade) || m.sideB->heard(Event::PVPBothDecisionMade); });
    m.sideA->protocol.animationCompleted();
    m.sideB->protocol.animationCompleted();
    pump([&] {
      return m.sideA->protocol.getOpponentLastProcessed() == PVPAction::AnimationCompleted &&
             m.sideB->protocol.getOpponentLastProcessed() == PVPAction::AnimationCompleted;
    });
    m.sideA->protocol.endTurn();
    m.sideB->protocol.endTurn();
    pump([&] {
      return m.sideA->protocol.getOpponentLastProcessed() == PVPAction::TurnEndReset &&
             m.sideB->protocol.getOpponentLastProcessed() == PVPAction::TurnEndReset;
    });
  }
  state.counters["p50_us"] = percentile(micros, 0.50);
  state.counters["p95_us"] = percentile(micros, 0.95);
}
BENCHMARK(BM_DecisionLatency)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_TurnOverLoopback(benchmark::State& state) {
  Match& m = Match::get();
  if (!m.ready) return state.SkipWithError("no realtime server");
  int turn = 1000;
  auto pump = [&](const std::function<bool()>& done) { pumpUntil({m.a.get(), m.b.get()}, done); };
  for (auto _ : state) playTurn(*m.sideA, *m.sideB, ++turn, pump);
}
BENCHMARK(BM_TurnOverLoopback)->Iterations(100)->Unit(benchmark::kMicrosecond);

// The same turn with the events handed over in memory: what a turn costs without a network.
void BM_TurnWithoutNetwork(benchmark::State& state) {
  FakeMatchRoom room;
  Side a(room.a), b(room.b);
  auto pump = [&](const std::function<bool()>& done) {
    while (!room.queue.empty()) {
      SentEvent event = room.queue.front();
      room.queue.pop_front();
      FakeMatchRoom::deliver(a.protocol, room.a, event);
      FakeMatchRoom::deliver(b.protocol, room.b, event);
    }
    benchmark::DoNotOptimize(done());
  };
  a.protocol.ready("0.5");
  b.protocol.ready("");
  pump([] { return true; });
  int turn = 0;
  for (auto _ : state) playTurn(a, b, ++turn, pump);
}
BENCHMARK(BM_TurnWithoutNetwork)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quellmoor::test
