// The programs the tests start (realtime servers, Redis, the sides of a two-process match) go
// with the test process that started them, however it ends: one killed at its time limit or
// crashed left its servers running with no one to stop them.

#include "ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace realtime::test {
namespace {

using namespace std::chrono_literals;

// Gone, or ended and waiting only for its new parent to reap it.
bool ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const auto close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z';
}

TEST(ChildProcessSide, StartsAProgramAndWaits) {
  if (!std::getenv("QM_CHILD_PROCESS_SIDE")) GTEST_SKIP() << "run by the test below";
  ChildProcess program;
  std::string rest, error;
  ASSERT_TRUE(program.start({"sh", "-c", "echo READY $$; exec sleep 300"}, "READY ", rest, error)) << error;
  std::printf("SIDE-READY %s\n", rest.c_str());
  std::fflush(stdout);
  std::this_thread::sleep_for(300s);  // killed by the test long before
}

TEST(ChildProcessTest, AProgramEndsWithTheTestProcessThatStartedItWhenThatOneIsKilled) {
  ChildProcess side;
  ::setenv("QM_CHILD_PROCESS_SIDE", "1", 1);
  // The side runs its one test whatever shard of the program this process is.
  const std::string shardIndex = std::getenv("GTEST_SHARD_INDEX") ? std::getenv("GTEST_SHARD_INDEX") : "";
  const std::string shards = std::getenv("GTEST_TOTAL_SHARDS") ? std::getenv("GTEST_TOTAL_SHARDS") : "";
  ::unsetenv("GTEST_SHARD_INDEX");
  ::unsetenv("GTEST_TOTAL_SHARDS");
  std::string rest, error;
  const bool started = side.start({"/proc/self/exe", "--gtest_filter=ChildProcessSide.StartsAProgramAndWaits"},
                                  "SIDE-READY ", rest, error);
  ::unsetenv("QM_CHILD_PROCESS_SIDE");
  if (!shardIndex.empty()) ::setenv("GTEST_SHARD_INDEX", shardIndex.c_str(), 1);
  if (!shards.empty()) ::setenv("GTEST_TOTAL_SHARDS", shards.c_str(), 1);
  ASSERT_TRUE(started) << error;
  const pid_t program = std::stoi(rest);
  ASSERT_FALSE(ended(program));

  side.kill();                                                 // SIGKILL: none of the side's destructors run
  const auto giveUp = std::chrono::steady_clock::now() + 30s;  // a guard, not a measure of speed
  while (!ended(program) && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(20ms);
  const bool gone = ended(program);
  if (!gone) ::kill(program, SIGKILL);  // what the test started goes, whatever it found
  EXPECT_TRUE(gone) << "the side's program outlived it";
}

TEST(ChildProcessTest, AProgramThatCannotBeStartedSaysWhy) {
  ChildProcess program;
  std::string rest, error;
  EXPECT_FALSE(program.start({"/nonexistent/quellmoor-program"}, "READY", rest, error));
  EXPECT_NE(error.find("cannot start /nonexistent/quellmoor-program"), std::string::npos) << error;
  EXPECT_FALSE(program.running());
}

}  // namespace
}  // namespace realtime::test
