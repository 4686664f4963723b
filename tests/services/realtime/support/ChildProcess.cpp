#include "ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <iostream>

extern char** environ;

namespace realtime::test {

bool ChildProcess::start(const std::vector<std::string>& argv, const std::string& readyMarker,
                         std::string& readyRest, std::string& error) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    error = std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const int rc = posix_spawnp(&_pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    _pid = -1;
    error = "cannot start " + argv[0] + ": " + std::strerror(rc);
    return false;
  }
  _output = pipeFds[0];

  std::string pending;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd fd{_output, POLLIN, 0};
    if (::poll(&fd, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(_output, buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, std::size_t(n));
    std::size_t newline;
    while ((newline = pending.find('\n')) != std::string::npos) {
      const std::string line = pending.substr(0, newline);
      pending.erase(0, newline + 1);
      std::cerr << "[" << argv[0] << "] " << line << "\n";
      if (const auto at = line.find(readyMarker); at != std::string::npos) {
        readyRest = line.substr(at + readyMarker.size());
        _drain = std::thread([fd = _output, name = argv[0]] {
          char chunk[4096];
          ssize_t got;
          while ((got = read(fd, chunk, sizeof chunk)) > 0) std::cerr.write(chunk, got);
        });
        return true;
      }
    }
  }
  error = argv[0] + " did not get ready";
  kill();
  return false;
}

void ChildProcess::kill() {
  if (_pid > 0) {
    ::kill(_pid, SIGKILL);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
  }
  if (_drain.joinable()) _drain.join();  // the output ends with the program
  if (_output >= 0) {
    close(_output);
    _output = -1;
  }
}

}  // namespace realtime::test
