// Two game processes play an online league match against each other over the realtime
// server on loopback. Each process is this test program running one side (the side test
// below, which does nothing unless the parent starts it), so each has its own controller,
// realtime clients and battle rules, as two devices do.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "DevelopmentBackendSupport.h"
#include "OnlineMatchDevice.h"
#include "OnlineServices.h"

namespace quellmoor::test {
namespace {

using namespace std::chrono_literals;

const char* env(const char* name) { return std::getenv(name); }

class OnlineMatchSide : public OnlineMatchDevice {};

TEST_F(OnlineMatchSide, PlaysOneSide) {
  if (!env("QM_ONLINE_PLAYER")) GTEST_SKIP() << "run by the two-process match test";
  std::printf("ONLINE-SIDE-STARTED\n");
  std::fflush(stdout);
  const int playerId = std::atoi(env("QM_ONLINE_PLAYER"));
  const int dropTurn = env("QM_ONLINE_DROP_TURN") ? std::atoi(env("QM_ONLINE_DROP_TURN")) : -1;
  cOnlineMatch::seedDraws(static_cast<unsigned>(playerId));
  bool dropped = false;
  bool rejoined = false;
  if (env("QM_ONLINE_BACKEND")) {
    std::string error;
    ASSERT_TRUE(joinDevelopmentBackend("Online " + std::to_string(playerId), 5, error)) << error;
  }
  duringBattle = [&](int turn, PVPGameState state) {
    // The connection goes while the turn's animations play; the device reconnects as the
    // battle screen does and rejoins the match room by its player number.
    if (!dropped && turn == dropTurn && state == PVPGameState::PlayingAnimation) {
      dropped = true;
      realtime->simulateConnectionLoss();
    } else if (dropped && !rejoined && !realtime->photonIsConnected() && !realtime->photonIsConnecting()) {
      rejoined = true;
      match->connectToPhoton();
    }
  };
  const DeviceResult result = playLeagueMatch(playerId, static_cast<uint16_t>(std::atoi(env("QM_ONLINE_PORT"))), [] {
    std::printf("ONLINE-SIDE-WAITING\n");
    std::fflush(stdout);
  });
  std::ofstream(env("QM_ONLINE_OUT")) << result.toText() << "dropped " << dropped << "\nrecovered "
                                      << logLinesWith("recoverPlayingGame").size() << "\nroom "
                                      << match->getKeptRoomName() << "\n";
  for (const std::string& line : logLinesWith("False!!"))
    std::ofstream(env("QM_ONLINE_OUT"), std::ios::app) << "line " << line << "\n";
  for (const std::string& line : logLinesWith("Not Found"))
    std::ofstream(env("QM_ONLINE_OUT"), std::ios::app) << "line " << line << "\n";
  for (const std::string& line : logLinesWith("Draw Card False"))
    std::ofstream(env("QM_ONLINE_OUT"), std::ios::app) << "line " << line << "\n";
  // $QM_ONLINE_KEEP_LOGS: a folder that keeps each side's whole log (side-<player>.log).
  if (const char* keep = env("QM_ONLINE_KEEP_LOGS")) {
    std::ofstream log(std::string(keep) + "/side-" + std::to_string(playerId) + ".log");
    for (const std::string& line : logLines()) log << line << "\n";
  }
}

struct SideRun {
  DeviceResult result;
  std::string text;
};

class OnlineMatchTest : public ::testing::Test {
 protected:
  void startSide(realtime::test::ChildProcess& child, int playerId, const std::string& out, int dropTurn,
                 uint16_t port) {
    if (onBackend)
      ::setenv("QM_ONLINE_BACKEND", "1", 1);
    else
      ::unsetenv("QM_ONLINE_BACKEND");
    ::setenv("QM_ONLINE_PLAYER", std::to_string(playerId).c_str(), 1);
    ::setenv("QM_ONLINE_PORT", std::to_string(port).c_str(), 1);
    ::setenv("QM_ONLINE_OUT", out.c_str(), 1);
    if (dropTurn > 0)
      ::setenv("QM_ONLINE_DROP_TURN", std::to_string(dropTurn).c_str(), 1);
    else
      ::unsetenv("QM_ONLINE_DROP_TURN");
    std::string rest, error;
    const bool started = child.start({"/proc/self/exe", "--gtest_filter=OnlineMatchSide.PlaysOneSide"},
                                     "ONLINE-SIDE-STARTED", rest, error);
    ::unsetenv("QM_ONLINE_PLAYER");
    ASSERT_TRUE(started) << error;
  }

  // A guard against a broken side, not a measure of speed.
  static bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }

  // The first side creates the room (it waits in it before the second starts), so the two
  // never race to create rooms of their own.
  // Each match on a server of its own: rooms of an earlier match linger for a while.
  void playMatch(SideRun& one, SideRun& two, int dropTurnOfSecond) {
    OnlineServices services;
    std::string error;
    ASSERT_TRUE(services.start(error, secret)) << error;
    realtime::test::ChildProcess first, second;
    const std::string outOne = folder.path() + "/one.txt", outTwo = folder.path() + "/two.txt";
    startSide(first, 1001, outOne, -1, services.port());
    ASSERT_TRUE(waitFor([&] { return first.hasOutput("ONLINE-SIDE-WAITING") || !first.alive(); }, 60s));
    ASSERT_TRUE(first.hasOutput("ONLINE-SIDE-WAITING")) << "the first side gave up before it waited";
    startSide(second, 2002, outTwo, dropTurnOfSecond, services.port());
    ASSERT_TRUE(waitFor([&] { return !first.alive() && !second.alive(); }, 240s)) << "a side did not finish";
    for (auto [run, path] : {std::pair{&one, outOne}, std::pair{&two, outTwo}}) {
      std::ifstream in(path);
      std::stringstream text;
      text << in.rdbuf();
      run->text = text.str();
      run->result = DeviceResult::fromText(run->text);
      ASSERT_EQ(run->result.failure, "") << run->text;
    }
  }

  static void expectSameMatch(const SideRun& one, const SideRun& two) {
    EXPECT_NE(one.result.winner, "none");
    EXPECT_EQ(one.result.winner, two.result.winner);
    EXPECT_EQ(one.result.finalHp, two.result.finalHp);
    // Each side hashes the turns it ended; every turn both ended hashes alike.
    EXPECT_FALSE(one.result.hashes.empty());
    EXPECT_EQ(one.result.hashes, two.result.hashes);
    for (const SideRun* run : {&one, &two}) {
      EXPECT_EQ(run->result.compareFalseLines, 0) << run->text;
      EXPECT_EQ(run->result.hashMismatches, 0) << run->text;
      EXPECT_TRUE(run->result.endedInNoGame) << run->text;
    }
    EXPECT_EQ(one.result.winRequests + two.result.winRequests, 1);
  }

  TempFolder folder;
  bool onBackend = false;
  std::string secret = OnlineServices::kSecret;
};

TEST_F(OnlineMatchTest, TwoProcessesPlayALeagueMatchToTheSameEnd) {
  SideRun one, two;
  playMatch(one, two, -1);
  if (HasFatalFailure()) return;
  expectSameMatch(one, two);
}

// Two new accounts of the development backend, with the realtime token of their sign-up replies
// (a new player's, with no login between) and the teams the backend keeps for them.
TEST_F(OnlineMatchTest, TwoAccountsOfTheDevelopmentBackendPlayALeagueMatch) {
  const nlohmann::json settings = developmentBackendSettings();
  ASSERT_TRUE(settings.is_object() && settings.contains("realtimeTokenSecret")) << "no development backend runs";
  secret = settings["realtimeTokenSecret"].get<std::string>();
  onBackend = true;
  SideRun one, two;
  playMatch(one, two, -1);
  if (HasFatalFailure()) return;
  expectSameMatch(one, two);
}

TEST_F(OnlineMatchTest, ASideThatDropsWhileAnimationsPlayRejoinsAndTheMatchEndsAsTheUndisturbedOne) {
  // The sides' draws repeat, so the same two players play the same battle again.
  SideRun calmOne, calmTwo, one, two;
  playMatch(calmOne, calmTwo, -1);
  if (HasFatalFailure()) return;
  playMatch(one, two, 3);
  if (HasFatalFailure()) return;
  EXPECT_NE(two.text.find("dropped 1"), std::string::npos) << two.text;
  EXPECT_EQ(two.text.find("recovered 0"), std::string::npos) << two.text;
  expectSameMatch(one, two);
  EXPECT_EQ(one.result.winner, calmOne.result.winner);
  EXPECT_EQ(one.result.finalHp, calmOne.result.finalHp);
  EXPECT_EQ(one.result.hashes, calmOne.result.hashes);
}

}  // namespace
}  // namespace quellmoor::test
