/*
 * Drives the turn protocol through its steps over an in-memory room and checks which events,
 * states and stored values come out. A test either calls the writers of two devices, whose
 * messages wait in the room's queue until relay() hands them to both sides, or delivers
 * hand-written messages straight to one device. A "both" event needs a device to have processed
 * its own message and the opponent's for the same step, so the tests vary the order, repetition
 * and loss of messages. What recovery re-sends depends on the match state, so those tests set it
 * first.
 */
#include <gtest/gtest.h>

#include "FakeMatchRoom.h"
#include "game/GameLogicEvent.h"

namespace quellmoor::test {
namespace {

namespace Event = GameLogicEvent;
using realtime::Hashtable;
using realtime::Value;

// One device: its protocol on one side of the fake room, with the events it raised and its
// match state.
struct Device {
  // The hooks capture this, so a Device is built in place and must stay at its address while its
  // protocol lives. The last hook answers true for device 1 alone, the side whose random pool
  // counts in the whole-turn test.
  Device(FakeMatchRoom& room, int number)
      : side(room.side(number)),
        protocol(side,
                 PVPTurnProtocol::Hooks{[this](int e) { events.push_back(e); }, [this] { return state; },
                                        [this](PVPGameState s) { state = s; }, [number] { return number == 1; }}) {}
  FakeSide& side;
  std::vector<int> events;
  PVPGameState state = PVPGameState::WaitingStartGame;
  // Declared last because members are built in declaration order: the hooks use events and state,
  // which must exist before the protocol can call them.
  PVPTurnProtocol protocol;
};

class TurnProtocolTest : public ::testing::Test {
 protected:
  // Delivers every queued event to both devices in the relay's order.
  void relay() {
    // Looping until the queue is empty, not for a fixed count, also delivers messages that are
    // sent in reaction to an earlier delivery.
    while (!room.queue.empty()) {
      // A copy, because pop_front destroys the front element while both deliveries still need it.
      SentEvent event = room.queue.front();
      room.queue.pop_front();
      // The sender gets its own message back too. A device's own step counts toward a "both" event
      // through this echo, just as the scripted cases deliver messages with sender 1 to device 1.
      FakeMatchRoom::deliver(one.protocol, one.side, event);
      FakeMatchRoom::deliver(two.protocol, two.side, event);
    }
  }
  static int count(const std::vector<int>& events, int id) {
    return static_cast<int>(std::count(events.begin(), events.end(), id));
  }

  // The room comes first because both devices take a reference to their side of it while they are
  // constructed.
  FakeMatchRoom room;
  Device one{room, 1};
  Device two{room, 2};
};

TEST(TurnProtocolTable, AcceptsEachSidesSequenceOnly) {
  // Each row gives the last processed action and the codes that may follow it. Ready (51) opens
  // the match once; after a turn end the next turn starts directly with a decision, 52 or 53. No
  // row accepts the code that led to it, so a repeated message is refused.
  const std::vector<std::pair<PVPAction, std::vector<int>>> table = {
      {PVPAction::None, {51}},
      {PVPAction::Ready, {52, 53}},
      {PVPAction::DecisionDrawAndThrow, {54}},
      {PVPAction::DecisionWaiting, {54}},
      {PVPAction::AnimationCompleted, {55}},
      {PVPAction::TurnEndReset, {52, 53}},
  };
  for (const auto& [last, accepted] : table) {
    // The range reaches past the turn codes on both sides, so 50 and 56 to 61 must be refused
    // after every action. The optional messages 59 to 61 therefore cannot pass through this table.
    for (int code = 50; code <= 61; ++code) {
      const bool expected = std::find(accepted.begin(), accepted.end(), code) != accepted.end();
      EXPECT_EQ(PVPTurnProtocol::accepts(last, code), expected)
          << getPVPActionStr(static_cast<int>(last)) << " then " << code;
    }
  }
}

TEST(TurnProtocolTable, ListsReadBackByIndexWithGapsAsMinusOne) {
  // The table has two entries, so indexes 0 and 1 are read: 0 gives 7, 1 is absent and gives -1,
  // and the 9 under key 2 lies beyond the count and is left out.
  EXPECT_EQ(
      PVPTurnProtocol::fromList(Value(Hashtable{{int32_t(0), Value(int32_t(7))}, {int32_t(2), Value(int32_t(9))}})),
      (std::vector<int>{7, -1}));
  EXPECT_EQ(PVPTurnProtocol::fromList(Value(PVPTurnProtocol::toList({4, 5, 6}))), (std::vector<int>{4, 5, 6}));
  EXPECT_TRUE(PVPTurnProtocol::fromList(Value("not a table")).empty());
}

TEST_F(TurnProtocolTest, AWholeTurnRaisesEachBothEventOnceOnBothDevices) {
  // Both sides must send Ready, but the pool text of device 1 is the one that is kept.
  one.protocol.ready("0.5 0.25");
  two.protocol.ready("ignored: not the starter");
  relay();
  EXPECT_EQ(one.protocol.getRandomPool(), "0.5 0.25");
  // The optional message announces the cards ahead of the decision. It raises its own events and
  // does not stand in for the decision, which still has to be sent before the step completes.
  one.protocol.optionalDrawAndThrowCard({101}, {102});
  two.protocol.decisionWaiting();
  one.protocol.decisionDrawAndThrowCard({101}, {102}, false);
  relay();
  EXPECT_EQ(two.protocol.getLastPVPDrawnCard(), (std::vector<int>{101}));
  EXPECT_EQ(two.protocol.getLastPVPThrewCard(), (std::vector<int>{102}));
  one.protocol.animationCompleted();
  two.protocol.animationCompleted();
  relay();
  one.protocol.endTurn();
  two.protocol.endTurn();
  relay();
  // Each step brings two messages to each device, yet its "both" event is raised once, when the
  // second of them is processed. The final state was set through the protocol's hook, since the
  // test never writes it.
  for (Device* device : {&one, &two}) {
    for (int both :
         {Event::PVPBothReady, Event::PVPBothDecisionMade, Event::PVPBothAnimationCompleted, Event::PVPBothTurnEnded})
      EXPECT_EQ(count(device->events, both), 1) << "event " << both;
    EXPECT_EQ(device->state, PVPGameState::MakingDecision);
  }
  // The same message is reported as "self" on the sending device and as "opponent" on the other
  // one.
  EXPECT_EQ(count(one.events, Event::PVPSelfOptionalDrawnAndThrewCard), 1);
  EXPECT_EQ(count(two.events, Event::PVPOpponentOptionalDrawnAndThrewCard), 1);
  EXPECT_EQ(count(two.events, Event::PVPOpponentDecisionDrawAndThrow), 1);
  EXPECT_EQ(count(one.events, Event::PVPOpponentDecisionWaiting), 1);
}

// Scripted orders on one device: (own message, code), and the "both" events expected after.
TEST_F(TurnProtocolTest, ScriptedOrdersOfOwnAndOpponentEvents) {
  struct Case {
    const char* what;
    std::vector<std::pair<bool, int>> order;
    std::vector<int> bothEvents;
    int returned;  // turn codes dropped by the table
  };
  // Example: in "Ready twice" the second opponent 51 meets a last action of Ready, which accepts
  // 52 or 53, so it is dropped and counted once. The own 51 then completes the pair and raises
  // PVPBothReady.
  const std::vector<Case> cases = {
      {"own Ready first", {{true, 51}, {false, 51}}, {Event::PVPBothReady}, 0},
      {"opponent Ready first", {{false, 51}, {true, 51}}, {Event::PVPBothReady}, 0},
      {"Ready twice", {{false, 51}, {false, 51}, {true, 51}}, {Event::PVPBothReady}, 1},
      {"decision and waiting",
       {{true, 51}, {false, 51}, {false, 53}, {true, 52}},
       {Event::PVPBothReady, Event::PVPBothDecisionMade},
       0},
      {"two waitings",
       {{true, 51}, {false, 51}, {true, 53}, {false, 53}},
       {Event::PVPBothReady, Event::PVPBothDecisionMade},
       0},
      {"the same decision twice",
       {{true, 51}, {false, 51}, {false, 52}, {false, 52}, {true, 53}},
       {Event::PVPBothReady, Event::PVPBothDecisionMade},
       1},
      {"animation before decision", {{true, 51}, {false, 51}, {false, 54}, {false, 52}}, {Event::PVPBothReady}, 1},
      {"re-published actions after a reconnect",
       {{true, 51}, {false, 51}, {true, 53}, {false, 52}, {false, 51}, {false, 52}, {true, 54}, {false, 54}},
       {Event::PVPBothReady, Event::PVPBothDecisionMade, Event::PVPBothAnimationCompleted},
       2},
      // The own turn end moved past the animation step: both animations are never seen together.
      {"turn end before the opponent's animation",
       {{true, 51}, {false, 51}, {true, 53}, {false, 52}, {true, 54}, {true, 55}, {false, 54}, {false, 55}},
       {Event::PVPBothReady, Event::PVPBothDecisionMade, Event::PVPBothTurnEnded},
       0},
      // Its next turn played alone meets this side still at the last turn's end: no second end.
      {"the opponent a whole turn ahead",
       {{true, 51},
        {false, 51},
        {true, 53},
        {false, 52},
        {true, 54},
        {false, 54},
        {true, 55},
        {false, 55},
        {false, 53},
        {false, 54},
        {false, 55}},
       {Event::PVPBothReady, Event::PVPBothDecisionMade, Event::PVPBothAnimationCompleted, Event::PVPBothTurnEnded},
       0},
  };
  for (const Case& c : cases) {
    // A new room and device for every case, so no last action or event carries over from the
    // previous one.
    FakeMatchRoom fresh;
    Device device(fresh, 1);
    int returned = 0;
    for (const auto& [own, code] : c.order) {
      // An accepted code moves the sender's last action to a different one, so an unchanged value
      // after the delivery means the message was dropped.
      const PVPAction before = own ? device.protocol.getOwnLastProcessed() : device.protocol.getOpponentLastProcessed();
      // Delivered directly, without the queue and without a writer having run, so the script alone
      // decides the order. Sender 1 is this device and sender 2 its opponent.
      FakeMatchRoom::deliver(device.protocol, device.side, {own ? 1 : 2, code, Value(int32_t(0))});
      const PVPAction after = own ? device.protocol.getOwnLastProcessed() : device.protocol.getOpponentLastProcessed();
      if (before == after) ++returned;
    }
    // Events about a single side are filtered out. The comparison then covers the order and the
    // number of the "both" events, so a second PVPBothReady would fail the case.
    std::vector<int> both;
    for (int e : device.events)
      if (e == Event::PVPBothReady || e == Event::PVPBothDecisionMade || e == Event::PVPBothAnimationCompleted ||
          e == Event::PVPBothTurnEnded)
        both.push_back(e);
    EXPECT_EQ(both, c.bothEvents) << c.what;
    EXPECT_EQ(returned, c.returned) << c.what;
  }
}

// Optional messages are handled before any Ready, so they do not depend on the turn sequence. The
// own log line is the one message of the four that raises no event.
TEST_F(TurnProtocolTest, OptionalMessagesPassWithoutStateAndOwnLogTextRaisesNothing) {
  // A peer's text that looks like a format is only ever an argument.
  FakeMatchRoom::deliver(one.protocol, one.side, {2, 61, Value("%s%s%n %x")});
  FakeMatchRoom::deliver(one.protocol, one.side, {1, 61, Value("own line")});
  FakeMatchRoom::deliver(one.protocol, one.side, {2, 59, Value(int32_t(7))});
  FakeMatchRoom::deliver(one.protocol, one.side, {2, 60, Value(int32_t(0))});
  EXPECT_EQ(one.events, (std::vector<int>{Event::PVPOpponentOptionalLogging, Event::PVPOpponentOptionalEmotion,
                                          Event::PVPOpponentOptionalSurrender}));
  EXPECT_EQ(one.protocol.getLastRemoteLog(), "%s%s%n %x");
  EXPECT_EQ(one.protocol.getPVPEmotionContentId(), 7);
  // No decision has arrived, so the card list and the penalty flag still have their initial
  // values.
  EXPECT_TRUE(one.protocol.getLastPVPDrawnCard().empty());
  EXPECT_FALSE(one.protocol.getLastPVPIsPenelty());
}

TEST_F(TurnProtocolTest, WritersKeepTheirBookkeepingWhileTheOpponentIsAwayAndRecoveryRepublishes) {
  struct Case {
    const char* what;
    PVPGameState state;
    // Plain function pointers: the lambdas below convert to them because they capture nothing, and
    // adding a capture would no longer compile.
    std::vector<void (*)(PVPTurnProtocol&)> before;  // writers run before the recovery
    std::vector<int> resent;
  };
  auto ready = [](PVPTurnProtocol& p) { p.ready("pool"); };
  auto decide = [](PVPTurnProtocol& p) { p.decisionDrawAndThrowCard({1}, {2}, false); };
  auto wait = [](PVPTurnProtocol& p) { p.decisionWaiting(); };
  auto animated = [](PVPTurnProtocol& p) { p.animationCompleted(); };
  auto ended = [](PVPTurnProtocol& p) { p.endTurn(); };
  // Recovery sends what the state says the opponent may have missed, oldest step first. For
  // "decided in a later turn" that is the previous turn's end, 55, and then the new decision, 52.
  // In the first turn with no decision made there is nothing to send.
  const std::vector<Case> cases = {
      {"waiting to start", PVPGameState::WaitingStartGame, {ready}, {51}},
      {"first decision pending, both were ready", PVPGameState::MakingDecision, {ready}, {}},
      {"decided in a later turn", PVPGameState::MakingDecision, {ready, wait, animated, ended, decide}, {55, 52}},
      {"playing after a decision, animation done", PVPGameState::PlayingAnimation, {ready, decide, animated}, {52, 54}},
      {"playing after waiting", PVPGameState::PlayingAnimation, {ready, wait}, {53}},
      {"turn ended, waiting for the next", PVPGameState::WaitingNextTurn, {ready, decide, animated, ended}, {54, 55}},
  };
  for (const Case& c : cases) {
    FakeMatchRoom fresh;
    Device device(fresh, 2);
    fresh.a.connected = false;  // the opponent is away: nothing goes out
    for (auto writer : c.before) writer(device.protocol);
    // The list of sent codes is not cleared, so it has to be empty here for the later comparison
    // to show the recovery's messages alone.
    EXPECT_TRUE(device.side.sentCodes.empty()) << c.what;
    fresh.a.connected = true;
    // Set after the writers have run, so recovery reads the state of the case whatever they left
    // there.
    device.state = c.state;
    device.protocol.recoverPlayingGame(true);
    EXPECT_EQ(device.side.sentCodes, c.resent) << c.what;
  }
}

TEST_F(TurnProtocolTest, TheOtherSideAcceptsWhatItMissedAndDropsTheRest) {
  one.protocol.ready("pool");
  two.protocol.ready("");
  relay();
  // Two's decision is lost with its connection; one keeps waiting.
  one.protocol.decisionWaiting();
  relay();
  two.side.connected = false;
  two.protocol.decisionDrawAndThrowCard({5}, {6}, false);
  relay();
  // One has processed its own waiting, but the opponent's half of the step is still missing.
  EXPECT_EQ(count(one.events, Event::PVPBothDecisionMade), 0);
  two.side.connected = true;
  // Recovery chooses what to send from this state, so it must be in place before the call.
  two.state = PVPGameState::MakingDecision;
  two.protocol.recoverPlayingGame(true);  // re-sends Ready (dropped) and its decision (accepted)
  relay();
  EXPECT_EQ(count(one.events, Event::PVPBothDecisionMade), 1);
  // The repeated Ready was refused by the table, so it did not raise the event a second time.
  EXPECT_EQ(count(one.events, Event::PVPBothReady), 1);
}

TEST_F(TurnProtocolTest, StateHashesAreComparedPerTurnWhicheverArrivesFirst) {
  PVPUnitHpSnapShot snapshot;
  snapshot.selfUnitIds = {3};
  snapshot.selfUnitHps = {20};
  snapshot.turn = 1;
  snapshot.stateHash = "00000000000abc01";
  // For turn 1 the opponent's hash arrives first and is held until the own one is recorded; both
  // are equal. For turn 2 the own hash is recorded first and differs, so turn 2 alone is reported.
  two.protocol.optionalUnitHpSnapShot(snapshot);
  relay();  // one has not ended turn 1 yet
  one.protocol.recordOwnStateHash(1, "00000000000abc01");
  snapshot.turn = 2;
  snapshot.stateHash = "00000000000def02";
  one.protocol.recordOwnStateHash(2, "0000000000012302");
  two.protocol.optionalUnitHpSnapShot(snapshot);
  relay();
  EXPECT_EQ(one.protocol.getHashMismatchTurns(), (std::vector<int>{2}));
  EXPECT_EQ(one.protocol.getLastPVPUnitHpSnapShot().selfUnitHps, (std::vector<int>{20}));
}

// A hostile opponent sends snapshots for turns far ahead, and hashes of any size: only a
// state hash for the turn this side ended last or plays now is kept for comparing.
TEST_F(TurnProtocolTest, TheOpponentsHashesAreKeptOnlyForTheCurrentOrNextTurnAndOfTheirSize) {
  PVPUnitHpSnapShot snapshot;
  // This side has ended no turn yet and is playing turn 1, so each hash for turns 2 to 1001 is too
  // far ahead and is refused.
  for (int turn = 2; turn <= 1001; ++turn) {
    snapshot.turn = turn;
    snapshot.stateHash = "ffffffffffffffff";
    two.protocol.optionalUnitHpSnapShot(snapshot);
    relay();
  }
  snapshot.turn = 1;
  // Turn 1 itself would be accepted, so the text decides here. The first value is made of hex
  // digits but far too long, the second is too short, and the third has the right 16 characters
  // but no hex digits.
  for (const std::string& bad : {std::string(512 * 1024, 'a'), std::string("short"), std::string("zzzzzzzzzzzzzzzz")}) {
    snapshot.stateHash = bad;
    two.protocol.optionalUnitHpSnapShot(snapshot);
    relay();
  }
  // Recording an own hash for each of these turns would expose a kept opponent hash as a mismatch,
  // because none of the values sent equals this one.
  for (int turn = 1; turn <= 1001; ++turn) one.protocol.recordOwnStateHash(turn, "0123456789abcdef");
  EXPECT_TRUE(one.protocol.getHashMismatchTurns().empty()) << "a hash that was refused was compared later";
  // The next turn's hash still counts.
  snapshot.turn = 1002;
  // Turn 1001 was recorded last, so 1002 is the turn being played and its hash is kept for
  // comparison.
  snapshot.stateHash = "ffffffffffffffff";
  two.protocol.optionalUnitHpSnapShot(snapshot);
  relay();
  one.protocol.recordOwnStateHash(1002, "0123456789abcdef");
  EXPECT_EQ(one.protocol.getHashMismatchTurns(), (std::vector<int>{1002}));
}

}  // namespace
}  // namespace quellmoor::test
