#pragma once
// The debug console of development builds: a line-based TCP console bound to loopback
// only, whose commands run on the main thread. Release builds have no listener at all
// (start answers false); commands may still be registered so callers need no #ifdef.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class cDebugConsole {
 public:
  static constexpr int kDefaultPort = 1234;
  static constexpr std::size_t kMaxLineLength = 1024;
  // Answers the text sent back to the console.
  using Command = std::function<std::string(const std::vector<std::string>& arguments)>;

  static cDebugConsole* sharedConsole();
  // True in development builds.
  static bool isAvailable();

  void registerCommand(const std::string& name, Command command);
  void unregisterCommand(const std::string& name);
  // Listens on 127.0.0.1:port; false in release builds or when the port cannot be had.
  bool start(int port = kDefaultPort);
  void stop();
  bool isRunning() const;
  int getPort() const;

  // Runs one command line ("name arg arg") and answers its reply. Main thread only.
  std::string execute(const std::string& line);

  ~cDebugConsole();

 private:
  cDebugConsole();
  struct Listener;
  std::map<std::string, Command> mCommands;
  std::unique_ptr<Listener> mListener;
};
