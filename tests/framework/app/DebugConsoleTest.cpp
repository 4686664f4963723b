/*
 * Drives the debug console first by direct execute calls, then over a real loopback socket, where
 * a received line waits in the main thread's queue until the test runs a frame. In a build without
 * the console, start reports false and the test ends after checking that the default port refuses
 * a connection.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "FrameworkTestSupport.h"
#include "engine/core/FrameLoop.h"
#include "framework/app/cDebugConsole.h"

namespace {

using testsupport::FrameworkTest;

// Returns a connected socket that the caller has to close, or -1 after closing the one that
// failed.
int connectToLoopback(int port) {
  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(client);
    return -1;
  }
  return client;
}

TEST_F(FrameworkTest, DebugConsoleRunsCommandsOnTheMainThreadOnlyInDevelopmentBuilds) {
  auto* console = cDebugConsole::sharedConsole();
  std::vector<std::string> received;
  console->registerCommand("gameover", [&](const std::vector<std::string>& arguments) {
    received = arguments;
    return std::string("ok");
  });
  EXPECT_EQ(console->execute("gameover win"), "ok");
  EXPECT_EQ(received, (std::vector<std::string>{"win"}));
  EXPECT_EQ(console->execute("nothing"), "unknown command: nothing");

  const bool started = console->start(0);
  EXPECT_EQ(started, cDebugConsole::isAvailable());
  if (!started) {
    EXPECT_EQ(connectToLoopback(cDebugConsole::kDefaultPort), -1);  // no port opened
    return;
  }
  const int client = connectToLoopback(console->getPort());
  ASSERT_GE(client, 0);
  const std::string line = "gameover lose\n";
  ::send(client, line.data(), line.size(), 0);
  // The listener thread is real: frames stay manual and run only once it has posted.
  auto& queue = engine::FrameLoop::getInstance()->getMainThreadQueue();
  // received still holds "win" from the direct call, so the loop ends only when the command sent
  // over the socket has run.
  while (received != std::vector<std::string>{"lose"}) {
    if (queue.pending() > 0) {
      frames(1);
    } else {
      std::this_thread::yield();
    }
  }
  EXPECT_EQ(received, (std::vector<std::string>{"lose"}));
  // One zeroed byte is kept out of recv's reach, so the three bytes of "ok" and its newline stay a
  // terminated string.
  char reply[8] = {};
  EXPECT_EQ(::recv(client, reply, sizeof reply - 1, 0), 3);
  EXPECT_STREQ(reply, "ok\n");
  console->stop();  // with the console still connected and silent
  EXPECT_FALSE(console->isRunning());
  ::close(client);
  console->unregisterCommand("gameover");
}

}  // namespace
