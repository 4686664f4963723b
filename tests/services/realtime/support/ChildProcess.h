#pragma once
// A program the tests start (the realtime server, Redis) and stop again. Its output (standard
// output and errors) is read until a given line shows it is ready; the rest goes to the test's
// log, and a test can look for a line of it. The program is killed when the test process ends
// in any way (a crash, a SIGKILL at a time limit), not only when this object goes.

#include <sys/types.h>

#include <mutex>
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
  // Whether the started program is still alive (false once it has exited by itself).
  bool alive();
  // Whether a line of its output after ready holds `marker`.
  bool hasOutput(const std::string& marker);

 private:
  pid_t _pid = -1;
  int _output = -1;
  std::thread _drain;  // keeps reading the output after ready, so the program never blocks on it
  std::mutex _mutex;
  std::vector<std::string> _lines;  // the output after ready
};

}  // namespace realtime::test
