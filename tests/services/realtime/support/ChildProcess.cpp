#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>

namespace realtime::test {

bool ChildProcess::start(const std::vector<std::string>& argv, const std::string& readyMarker, std::string& readyRest,
                         std::string& error) {
  kill();  // a program started earlier by this object is not left behind
  // Both pipes close on exec, so no other program the tests start holds their ends open.
  int pipeFds[2];
  int execFailure[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (pipe2(execFailure, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    close(pipeFds[0]);
    close(pipeFds[1]);
    return false;
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t parent = getpid();
  _pid = fork();
  if (_pid == 0) {
    // Only calls safe between fork and exec here. The program dies with the test process that
    // started it, however that ends (a crash, a SIGKILL at a time limit), instead of living on
    // with no one to stop it. (The signal comes when the thread that started it ends: the
    // tests start their programs from the test's own thread.)
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    execvp(args[0], args.data());
    const int code = errno;
    [[maybe_unused]] const ssize_t written = write(execFailure[1], &code, sizeof code);
    _exit(127);
  }
  const int forkError = errno;
  close(pipeFds[1]);
  close(execFailure[1]);
  if (_pid < 0) {
    close(pipeFds[0]);
    close(execFailure[0]);
    error = "cannot start " + argv[0] + ": " + std::strerror(forkError);
    return false;
  }
  // The failure pipe closes without a word once the program runs.
  int code = 0;
  ssize_t got;
  while ((got = read(execFailure[0], &code, sizeof code)) < 0 && errno == EINTR) {}
  close(execFailure[0]);
  if (got == static_cast<ssize_t>(sizeof code)) {
    close(pipeFds[0]);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
    error = "cannot start " + argv[0] + ": " + std::strerror(code);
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
        _drain = std::thread([this, name = argv[0], rest = std::move(pending)]() mutable {
          char chunk[4096];
          ssize_t got;
          while ((got = read(_output, chunk, sizeof chunk)) > 0) {
            rest.append(chunk, std::size_t(got));
            std::size_t end;
            while ((end = rest.find('\n')) != std::string::npos) {
              std::string line = rest.substr(0, end);
              rest.erase(0, end + 1);
              std::cerr << "[" << name << "] " << line << "\n";
              const std::lock_guard lock(_mutex);
              _lines.push_back(std::move(line));
            }
          }
        });
        return true;
      }
    }
  }
  error = argv[0] + " did not get ready";
  kill();
  return false;
}

bool ChildProcess::alive() {
  if (_pid <= 0) return false;
  int status = 0;
  if (waitpid(_pid, &status, WNOHANG) == 0) return true;
  _pid = -1;  // reaped: kill() must not signal a number the system may give to another process
  return false;
}

bool ChildProcess::hasOutput(const std::string& marker) {
  const std::lock_guard lock(_mutex);
  return std::any_of(_lines.begin(), _lines.end(),
                     [&](const std::string& line) { return line.find(marker) != std::string::npos; });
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
