/*
 * Steps a scheduler by hand with fixed dt values and compares the callbacks that ran with the
 * expected list. Within a frame, updates run first by rising priority, then timers. Targets are
 * plain addresses of locals, never read by the scheduler's callers as nodes, and a timer is found
 * again by its key and target together. Several cases change the schedule from inside a callback,
 * which must take effect without upsetting the running frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

namespace engine {
namespace {

struct Recorder {
  std::vector<std::string> calls;
  Scheduler::Callback note(std::string name) {
    // The callback holds a pointer to this recorder, which must therefore still exist and not have
    // moved whenever the scheduler calls it.
    return [this, name](float) { calls.push_back(name); };
  }
};

TEST(SchedulerTest, UpdatesRunByPriorityThenTimersInSchedulingOrder) {
  Scheduler scheduler;
  Recorder r;
  int a, b, c, d;
  // Scheduled first but expected last, since timers wait for the updates. The two updates of
  // priority 5 keep the order in which they were scheduled.
  scheduler.schedule(r.note("timer"), &d, 0.0f, false, "t");
  scheduler.scheduleUpdate(r.note("p5"), &a, 5, false);
  scheduler.scheduleUpdate(r.note("p-1"), &b, -1, false);
  scheduler.scheduleUpdate(r.note("p5-later"), &c, 5, false);
  scheduler.update(0.016f);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"p-1", "p5", "p5-later", "timer"}));
}

TEST(SchedulerTest, TimersFireByIntervalRepeatAndDelay) {
  struct Case {
    const char* name;
    float interval;
    // Counts the firings after the first: 1 fires twice in all and 0 fires once.
    unsigned repeat;
    float delay;
    std::vector<int> firingFrames;  // frames of 0.1 s, counted from 1
  };
  // With steps of about 0.1 s, an interval of 0.25 is first passed in frame 3 (0.3) and 0.5 in
  // frame 6 (0.6). A delay of 0.35 is passed in frame 4, and the next firing, 0.2 s on, falls in
  // frame 6.
  const Case cases[] = {
      {"every frame", 0.0f, Scheduler::kRepeatForever, 0.0f, {1, 2, 3, 4, 5, 6}},
      {"every 0.25 s", 0.25f, Scheduler::kRepeatForever, 0.0f, {3, 6}},
      {"twice in all", 0.0f, 1, 0.0f, {1, 2}},
      {"delay then every 0.2 s", 0.2f, Scheduler::kRepeatForever, 0.35f, {4, 6}},
      {"one shot after 0.3 s", 0.0f, 0, 0.3f, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scheduler scheduler;
    int frame = 0;
    std::vector<int> fired;
    scheduler.schedule([&](float) { fired.push_back(frame); }, &frame, c.interval, c.repeat, c.delay, false, "k");
    // Slightly more than 0.1, so that three frames make 0.3003 and rounding cannot leave the sum
    // just short of 0.3. The loop counter is also the timer's target and the number the callback
    // records.
    for (frame = 1; frame <= 6; ++frame) scheduler.update(0.1001f);
    EXPECT_EQ(fired, c.firingFrames);
    // A timer that has used up its repeats is no longer scheduled; one that repeats forever still
    // is.
    EXPECT_EQ(scheduler.isScheduled("k", &frame), c.repeat == Scheduler::kRepeatForever);
  }
}

TEST(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringAFrame) {
  Scheduler scheduler;
  Recorder r;
  int self, other, late;
  scheduler.schedule(
      [&](float) {
        r.calls.push_back("self");
        scheduler.unschedule("self", &self);                             // removes itself
        scheduler.unschedule("other", &other);                           // and one not yet run
        scheduler.schedule(r.note("late"), &late, 0.0f, false, "late");  // starts next frame
        scheduler.scheduleUpdate(r.note("late-update"), &late, 0, false);
      },
      &self, 0.0f, false, "self");
  scheduler.schedule(r.note("other"), &other, 0.0f, false, "other");
  scheduler.update(0.1f);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"self"}));
  scheduler.update(0.1f);
  // late-update comes before late although it was scheduled after it, because updates precede
  // timers.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"self", "late-update", "late"}));
}

TEST(SchedulerTest, OneShotMayScheduleItsOwnKeyAgain) {
  Scheduler scheduler;
  int target = 0;
  int fired = 0;
  std::function<void(float)> again = [&](float) {
    // Firings 1 and 2 schedule the key again and the third does not. The one-shot that is just
    // firing must not remove the new timer of the same key, or fired would stop at 1.
    if (++fired < 3) scheduler.scheduleOnce(again, &target, 0.0f, "again");
  };
  scheduler.scheduleOnce(again, &target, 0.0f, "again");
  for (int i = 0; i < 5; ++i) scheduler.update(0.1f);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(scheduler.isScheduled("again", &target));
}

TEST(SchedulerTest, PausingATargetStopsItsUpdatesAndTimersOnly) {
  Scheduler scheduler;
  Recorder r;
  int node, other;
  scheduler.scheduleUpdate(r.note("node-update"), &node, 0, false);
  scheduler.schedule(r.note("node-timer"), &node, 0.0f, false, "t");
  scheduler.scheduleUpdate(r.note("other"), &other, 0, false);
  scheduler.pauseTarget(&node);
  scheduler.update(0.1f);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"other"}));
  scheduler.resumeTarget(&node);
  r.calls.clear();
  scheduler.update(0.1f);
  // After the pause, node-update is again ahead of other: a paused target keeps its place among
  // equal priorities.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"node-update", "other", "node-timer"}));

  // A node off stage schedules paused; entering the stage resumes it.
  int offStage;
  scheduler.schedule(r.note("off"), &offStage, 0.0f, true, "x");
  EXPECT_TRUE(scheduler.isTargetPaused(&offStage));
  scheduler.unscheduleAllForTarget(&node);
  EXPECT_FALSE(scheduler.isUpdateScheduled(&node));
  EXPECT_FALSE(scheduler.isScheduled("t", &node));

  // Answers only the targets this call paused, so resuming that list leaves alone those paused
  // earlier for another reason.
  auto paused = scheduler.pauseAllTargets();
  EXPECT_EQ(paused.size(), 1u);  // `other`; offStage was already paused
  r.calls.clear();
  scheduler.update(0.1f);
  EXPECT_TRUE(r.calls.empty());
  scheduler.resumeTargets(paused);
  EXPECT_FALSE(scheduler.isTargetPaused(&other));
  EXPECT_TRUE(scheduler.isTargetPaused(&offStage));
}

TEST(SchedulerTest, TimeScaleMultipliesDt) {
  Scheduler scheduler;
  int target;
  std::vector<float> seen;
  scheduler.scheduleUpdate([&](float dt) { seen.push_back(dt); }, &target, 0, false);
  scheduler.setTimeScale(2.0f);
  scheduler.update(0.25f);
  scheduler.setTimeScale(0.0f);
  scheduler.update(0.25f);
  scheduler.setTimeScale(-1.0f);  // clamped to a freeze
  scheduler.update(0.25f);
  // A scale of 0 does not skip callbacks: they still run each frame, with a dt of 0.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.0f, 0.0f}));
}

TEST(SchedulerTest, UnscheduleAllDuringAFrameStopsEverythingAfterIt) {
  Scheduler scheduler;
  Recorder r;
  int a, b;
  scheduler.scheduleUpdate(
      [&](float) {
        r.calls.push_back("a");
        // Clears the schedule while one of its own callbacks is running. Neither b nor the timer,
        // both due later in this frame, may run, and the second update shows that nothing comes
        // back.
        scheduler.unscheduleAll();
      },
      &a, 0, false);
  scheduler.scheduleUpdate(r.note("b"), &b, 1, false);
  scheduler.schedule(r.note("timer"), &b, 0.0f, false, "t");
  scheduler.update(0.1f);
  scheduler.update(0.1f);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace engine
