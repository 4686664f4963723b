// How the rules meet their drivers and listeners: stalls fail loudly, the pool of an
// offline battle is its own, listeners hear in priority order, and a listener that calls
// back from inside a task run cannot hang the rules.

#include <atomic>

#include "BattleTestSupport.h"
#include "battle/headless/BattleDriver.h"
#include "battle/rules/BattleClock.h"
#include "model/HeroDefInventory.h"

using namespace battletest;

namespace {
// Returns a side ready for BattleLogic::initialize, its heroes each holding one copy of every card
// slot. The hero ids are looked up in the loaded content, so loadContent() has to run before this.
BattlePlayer* sideOf(PlayerType type, int index, const std::vector<int>& heroes) {
  BattlePlayer* player = BattlePlayerFactory::Singleton().create(type);
  player->init(index, "side" + std::to_string(index));
  for (int id : heroes)
    player->addHero(BattleHero::create(HeroDefInventory::Singleton()->find(id), player->popNextHeroId(),
                                       std::vector<int>(kHeroCardSlotCount, 1)));
  return player;
}

// Adds nothing to BattlePlayer but the player type. The factory needs a creator registered for
// that type before sideOf can ask for one.
class FakeRemote : public BattlePlayer {
 public:
  FakeRemote() : BattlePlayer(PlayerType::OnlineRemote) {}
};

// Recorders given the same vector write into one shared log, so the order of the names is the
// order in which the listeners were called. The log is held by reference and must outlive them.
struct Recorder : BattleEventListener {
  Recorder(std::vector<std::string>& log, std::string name, int priority)
      : log(log), name(std::move(name)), priority(priority) {}
  void onPreTurnBegin() override { log.push_back(name); }
  int getListenPriority() override { return priority; }
  std::vector<std::string>& log;
  std::string name;
  int priority;
};
}  // namespace

// Both sides are of type local and nothing here moves for them, so the run has to end by itself
// with a failure naming the lack of progress.
TEST(EngineProtocol, ABattleNobodyPlaysIsReportedAsStalled) {
  loadContent();
  CustomBattleFile file;
  std::string error;
  ASSERT_TRUE(CustomBattleFile::parse(
      "<b><player name='a' heros='1001' type='local'/><player name='b' heros='1003' type='local'/></b>", "idle", file,
      error));
  const HeadlessBattleResult result = runHeadlessBattle(file, {});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.failure.find("no progress"), std::string::npos) << result.failure;
}

TEST(EngineProtocol, AnOfflineBattleAfterAnOnlineOneFillsItsOwnPool) {
  loadContent();
  BattleLogic& logic = BattleLogic::Singleton();
  BattlePlayerFactory::registerType(PlayerType::OnlineRemote,
                                    [] { return std::unique_ptr<BattlePlayer>(new FakeRemote()); });
  // This one entry is the whole pool of the first battle. It has to be in place before initialize,
  // which with a remote side leaves the pool as it was imported: size 1.
  logic.randomPool().import("0.5");
  logic.initialize({sideOf(PlayerType::Local, 0, {1001}), sideOf(PlayerType::OnlineRemote, 1, {1003})}, false);
  EXPECT_EQ(logic.randomPool().getPoolSize(), 1) << "the peer's pool is imported, not made";
  logic.release();
  logic.initialize({sideOf(PlayerType::Local, 0, {1001}), sideOf(PlayerType::AI, 1, {1003})}, false);
  // Exactly 100 shows that the pool was filled afresh: a leftover pool would still count 1, and
  // one topped up by a full hundred would count 101.
  EXPECT_EQ(logic.randomPool().getPoolSize(), 100);
  logic.release();
}

TEST(EngineProtocol, ListenersHearInPriorityOrderWithRegistrationBreakingTies) {
  loadContent();
  BattleLogic& logic = BattleLogic::Singleton();
  std::vector<std::string> log;
  Recorder view(log, "view", 99), first(log, "first", 0), second(log, "second", 0);
  Recorder* active = nullptr;
  BattlePlayer* a = sideOf(PlayerType::Local, 0, {1001});
  BattlePlayer* b = sideOf(PlayerType::Local, 1, {1003});
  logic.initialize({a, b}, true);
  logic.addEventListener(&view);
  // Registered before "first" on purpose of the tie: both have priority 0, so "second" has to be
  // heard first. "view" came earliest of all but has 99 and is heard last.
  logic.addEventListener(&second);
  logic.addEventListener(&first);
  // The active side's priority 1 puts it between the plain listeners and the view.
  Recorder activeMarker(log, "after-active", 1);
  active = &activeMarker;
  logic.addEventListener(active);
  logic.confirmStartGameReady(a);
  // Only once both sides are ready does the log get checked; it then holds each name once, so the
  // event went out a single time.
  logic.confirmStartGameReady(b);
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "after-active", "view"}));
  logic.release();
}

// The callback runs on a worker, which the lockstep clock holds back while the rules pass the turn
// from a to b. The listener must still be given a, the side whose turn began, and not whoever is
// active when the worker gets to run.
TEST(EngineProtocol, AThreadedListenerHearsTheTurnThatBeganThoughTheRulesMovedOnBeforeItRan) {
  struct Threaded : BattleEventListener {
    void onTurnBegin(BattlePlayer* active) override { heard = active; }
    bool requireThreadedCallback() override { return true; }
    // Written on the worker and read by the test's thread, hence atomic.
    std::atomic<BattlePlayer*> heard{nullptr};
  } threaded;
  loadContent();
  BattleLogic& logic = BattleLogic::Singleton();
  LockstepBattleClock clock;
  logic.setClock(&clock);
  BattlePlayer* a = sideOf(PlayerType::Local, 0, {1001});
  BattlePlayer* b = sideOf(PlayerType::Local, 1, {1003});
  logic.initialize({a, b}, true);
  logic.addEventListener(&threaded);
  logic.confirmStartGameReady(a);
  logic.confirmStartGameReady(b);
  clock.beforeFrame();
  logic.turnBeginReady();  // the worker is held until this frame is over
  logic.nextTurnReady();
  logic.update(0.0f);
  EXPECT_EQ(logic.getActivePlayer(), b);
  // Lets the held worker go. This must come before release(), which waits for the worker to
  // finish; only after that join is the value of heard final.
  clock.afterFrame();
  logic.release();  // joins the worker
  // The clock is a local of this test, so the singleton has to let go of it before the test
  // returns.
  logic.setClock(nullptr);
  EXPECT_EQ(threaded.heard.load(), a);
}

#ifdef NDEBUG
TEST(EngineProtocol, AListenerCallingBackFromATaskRunDoesNotHangTheRules) {
  struct Eager : BattleEventListener {
    void onDrawCard(BattlePlayer*, SkillCard* card) override {
      result = BattleLogic::Singleton().selectCard(card);  // inside the draw task's lock
    }
    // Stays -1 unless onDrawCard ran and selectCard came back with an answer; which answer it was
    // does not matter here.
    int result = -1;
  } eager;
  Arena arena({1001, 1005}, {1003});
  BattleLogic& logic = arena.logic();
  logic.addEventListener(&eager);
  logic.nextTurnReady();
  logic.update(0.0f);  // the other side's turn
  logic.nextTurnReady();
  logic.update(0.0f);  // back to the first side, turn 3: draws pending
  // From here on the draw has to go through the task queue, so that the listener is called from a
  // task run inside update. Scene state 3 is one in which draw tasks run.
  logic.setSkipTaskHandling(false);
  logic.setSceneState(3);
  ASSERT_GT(arena.own->getDrawCardPending(), 0);
  ASSERT_EQ(logic.drawCard(arena.own, 0, true, true), DrawResult::Ok);
  logic.update(0.0f);
  EXPECT_NE(eager.result, -1);
}
#endif

// Scene state 3 lets draws run and holds selections; state 4 does the reverse. The queue keeps its
// order, so a task that has to wait also holds back those behind it.
TEST(EngineProtocol, TasksRunOnlyInTheViewStatesThatSuitThem) {
  Arena arena({1001, 1005, 1002}, {1003});
  BattleLogic& logic = arena.logic();
  BattlePlayer* own = arena.own;
  ASSERT_GE(own->getHandCardCount(), 2);
  SkillCard* first = own->getHandCards().front();
  logic.setSceneState(3);
  ASSERT_EQ(logic.selectCard(first), SelectResult::Ok);
  logic.update(0.0f);
  EXPECT_EQ(logic.countTasks(BattleLogicTaskId::SelectCard), 1) << "selections wait for the use-card state";
  logic.setSceneState(4);
  logic.update(0.0f);
  EXPECT_EQ(logic.countTasks(BattleLogicTaskId::SelectCard), 0);
  EXPECT_EQ(first->getLocation(), CardLocation::Selected);

  // A draw queued in the use-card state waits, and holds up the selection behind it.
  own->setDrawCardPending(1);
  ASSERT_EQ(logic.drawCard(own, 0, true, true), DrawResult::Ok);
  SkillCard* second = own->getHandCards().front();
  ASSERT_EQ(logic.selectCard(second), SelectResult::Ok);
  logic.update(0.0f);
  EXPECT_EQ(logic.countTasks(BattleLogicTaskId::DrawCard), 1);
  EXPECT_EQ(logic.countTasks(BattleLogicTaskId::SelectCard), 1);
  logic.setSceneState(3);
  // Only the draw leaves the queue: it suits state 3, while the selection behind it now waits for
  // state 4 on its own account.
  logic.update(0.0f);
  EXPECT_EQ(logic.countTasks(BattleLogicTaskId::DrawCard), 0);
  EXPECT_EQ(logic.countTasks(BattleLogicTaskId::SelectCard), 1);
}
