#pragma once
// A program the tests start (the realtime server, Redis) and stop again. Its standard output
// is read until a given line shows it is ready; the rest of its output goes to the test's log.

#include <sys/types.h>

#include <string>
#include <thread>
#include <vector>

namespace realtime::test {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `argv` and waits (at most 20 s) for a line of its output that holds
  // `readyMarker`; gives what follows the marker on that line, or nothing when the program died or
  // never got ready (with the reason in `error`).
  bool start(const std::vector<std::string>& argv, const std::string& readyMarker, std::string& readyRest,
             std::string& error);
  // SIGKILL and wait: the program gets no chance to say goodbye (nothing it holds is kept).
  void kill();
  bool running() const { return _pid > 0; }

 private:
  pid_t _pid = -1;
  int _output = -1;
  std::thread _drain;  // keeps reading the output after ready, so the program never blocks on it
};

}  // namespace realtime::test
