/*
 * Drives a frame loop by hand, through step with a given dt or tick with a manual clock, and
 * checks what one frame does and in which order. A frame drains the main thread queue, runs the
 * scheduler, calls the end-of-frame hooks and then clears the autorelease pool. The queue is the
 * way in for other threads: workers post closures, and the thread that steps the loop runs them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"

namespace engine {
namespace {

TEST(FrameLoopTest, OneFrameDrainsTheQueueUpdatesRunsHooksThenClearsThePool) {
  FrameLoop loop;
  std::vector<std::string> order;
  // Left without a value because only its address is used, as the identity the update is scheduled
  // under.
  int target;
  loop.getMainThreadQueue().post([&] { order.push_back("task"); });
  loop.getScheduler().scheduleUpdate(
      [&](float) {
        order.push_back("update");
        String::create("temporary");
      },
      &target, 0, false);
  loop.addEndOfFrameHook([&](float) {
    // The string made by the update is still pooled here, so a size above 0 shows that the hook
    // runs before the clear.
    order.push_back(AutoreleasePool::getInstance()->size() > 0 ? "hook-before-clear" : "hook-after-clear");
  });
  ASSERT_TRUE(loop.step(0.016f));
  EXPECT_EQ(order, (std::vector<std::string>{"task", "update", "hook-before-clear"}));
  EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
  EXPECT_EQ(loop.getFrameCount(), 1u);
}

TEST(FrameLoopTest, TickMeasuresDtWithTheInjectedClockAndRestartSkipsTheStoppedTime) {
  FrameLoop loop;
  ManualClock clock(100.0);
  loop.setClock(&clock);
  loop.setMaxDt(0.5f);
  loop.getScheduler().setTimeScale(2.0f);
  std::vector<float> seen;
  int target;
  loop.getScheduler().scheduleUpdate([&](float dt) { seen.push_back(dt); }, &target, 0, false);

  loop.tick();  // first tick: 0
  clock.advance(0.125);
  loop.tick();  // 0.125 scaled to 0.25
  clock.advance(10.0);
  loop.tick();  // a stall: limited to 0.5, scaled to 1
  loop.stop();
  // These 60 seconds pass while stopped: tick and step both answer false and add nothing to seen.
  clock.advance(60.0);
  EXPECT_FALSE(loop.tick());
  EXPECT_FALSE(loop.step(1.0f));
  loop.restart();
  clock.advance(0.125);
  loop.tick();  // first after restart: 0
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 1.0f, 0.0f}));
  // Total time adds up the scaled steps: 0 + 0.25 + 1 + 0 = 1.25. The refused step of 1.0 is not
  // in it.
  EXPECT_DOUBLE_EQ(loop.getTotalTime(), 1.25);
}

TEST(FrameLoopTest, TasksPostedFromWorkersRunOnTheLoopThreadInOrder) {
  FrameLoop loop;
  std::vector<int> ran;
  const auto mainThread = std::this_thread::get_id();
  // Neither this flag nor the vector has a lock: they are touched only by tasks, which run inside
  // step on this thread.
  bool allOnMain = true;
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < 100; ++i) {
        loop.getMainThreadQueue().post([&, w, i] {
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          // Packs worker and index into one number: worker 2, task 37 gives 2037, and / 1000 and %
          // 1000 take it apart again. This holds while a worker posts fewer than 1000 tasks.
          ran.push_back(w * 1000 + i);
        });
      }
    });
  }
  // Joining first puts all 400 tasks in the queue before the single step that has to run them.
  for (auto& worker : workers) worker.join();
  loop.step(0.0f);
  EXPECT_TRUE(allOnMain);
  ASSERT_EQ(ran.size(), 400u);
  // Per worker, the order of posting is kept.
  for (int w = 0; w < 4; ++w) {
    int last = -1;
    for (int value : ran) {
      if (value / 1000 != w) continue;
      EXPECT_GT(value % 1000, last);
      last = value % 1000;
    }
  }
}

TEST(FrameLoopTest, AWorkerParsesAReplyAndHandsTheValuesToTheMainThread) {
  FrameLoop loop;
  AutoreleasePool::getInstance()->clear();
  RefPtr<Ref> received;
  std::thread worker([&] {
    JsonResult reply = parseJson(R"({"results":[{"objectId":"a1","level":3}]})");
    // The pool belongs to the main thread: parsing must not have touched it.
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
    // The reference is moved into the closure, so the worker keeps none of its own to the tree it
    // hands over.
    loop.getMainThreadQueue().post([&received, value = std::move(reply.value)] { received = value; });
  });
  worker.join();
  // The worker has finished, yet nothing has arrived: posting only queues the task until a step
  // drains it.
  EXPECT_FALSE(received);
  loop.step(0.016f);
  ASSERT_TRUE(received);
  auto* results = dynamic_cast<Dictionary*>(received.get())->getArray("results");
  ASSERT_TRUE(results);
  EXPECT_EQ(results->objectAtIndexAs<Dictionary>(0)->getInteger("level"), 3);
}

TEST(FrameLoopTest, ATaskPostedWhileDrainingWaitsAndAThrowingTaskDoesNotStopTheRest) {
  MainThreadQueue queue;
  int ran = 0;
  queue.post([&] {
    ++ran;
    queue.post([&] { ++ran; });
  });
  queue.post([] { throw std::runtime_error("boom"); });
  queue.post([&] { ++ran; });
  setLogSink([](LogLevel, std::string_view, std::string_view) {});
  // The throwing task counts as drained, hence 3, but only two tasks raised ran. The nested one
  // stays pending for the next drain; otherwise a task that posts itself again would keep one
  // drain going forever.
  EXPECT_EQ(queue.drain(), 3u);
  setLogSink({});
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(queue.pending(), 1u);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(ran, 3);
}

}  // namespace
}  // namespace engine
