/*
 * Runs named text commands, either directly through execute() or, in development builds, from
 * lines sent over a loopback connection. There a listener thread collects the lines and posts each
 * one to the main-thread queue, where the command runs and its answer is sent back. The listener
 * exists only between a successful start() and stop(); other builds keep the command table but
 * refuse to start.
 */
#include "framework/app/cDebugConsole.h"

#include <sstream>

#include "engine/core/Log.h"

#ifdef QUELLMOOR_DEVELOPMENT
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/FrameLoop.h"
#endif

#ifdef QUELLMOOR_DEVELOPMENT
// Accepts one connection at a time on loopback; each line goes to the main thread.
struct cDebugConsole::Listener {
  // Closed when the last holder lets go: the listener, or a reply still waiting in the
  // main-thread queue, so a reply never lands on a descriptor reused for something else.
  struct Client {
    int socket;
    explicit Client(int fd) : socket(fd) {}
    ~Client() { ::close(socket); }
  };

  int socket = -1;
  int port = 0;
  std::atomic<bool> running{false};
  std::thread thread;
  std::mutex clientMutex;
  std::shared_ptr<Client> client;  // the connection being served, if any

  ~Listener() { close(); }

  // Returns false with no descriptor left open if the port cannot be bound or listened on.
  bool open(int wantedPort) {
    socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0) return false;
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from another machine
    address.sin_port = htons(static_cast<uint16_t>(wantedPort));
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket, 1) != 0) {
      ::close(socket);
      socket = -1;
      return false;
    }
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    // Read back from the socket because a wanted port of 0 lets the system choose a free one.
    port = ntohs(address.sin_port);
    // Set before the thread starts, since serve() leaves its loop as soon as it finds this false.
    running = true;
    thread = std::thread([this] { serve(); });
    return true;
  }

  void close() {
    // The exchange lets only the first call do the work, so an explicit close followed by the
    // destructor is fine, and so is a listener that was not opened.
    if (!running.exchange(false)) return;
    ::shutdown(socket, SHUT_RDWR);
    {
      // A connected console that sends nothing would otherwise keep the thread in recv.
      std::lock_guard<std::mutex> lock(clientMutex);
      if (client) ::shutdown(client->socket, SHUT_RDWR);
    }
    // The thread has to end before the listening descriptor is closed, or it could call accept on
    // a number already reused.
    if (thread.joinable()) thread.join();
    ::close(socket);
    socket = -1;
  }

  void serve() {
    while (running) {
      const int accepted = ::accept(socket, nullptr, nullptr);
      // Shutting the socket down in close() also makes accept fail; the loop condition then ends
      // the thread.
      if (accepted < 0) continue;
      auto connection = std::make_shared<Client>(accepted);
      {
        std::lock_guard<std::mutex> lock(clientMutex);
        client = connection;
      }
      // Lives across reads, so a command may arrive in pieces: "he" and then "lp\n" run as "help".
      // Text without a final newline is dropped when the connection ends.
      std::string line;
      char buffer[256];
      ssize_t got;
      // The flag is tested before each read because a connection accepted while close() is running
      // may be registered too late for close() to shut it down.
      while (running && (got = ::recv(connection->socket, buffer, sizeof buffer, 0)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
          if (buffer[i] == '\n') {
            post(connection, line);
            line.clear();
          } else if (buffer[i] != '\r' && line.size() < kMaxLineLength) {
            line.push_back(buffer[i]);
          }
        }
      }
      std::lock_guard<std::mutex> lock(clientMutex);
      // Gives up only the thread's share; the socket stays open while a queued reply still holds
      // the client.
      client.reset();
    }
  }

  // Commands touch game state: they run in the frame loop, and the reply goes back from there.
  static void post(const std::shared_ptr<Client>& client, const std::string& line) {
    // The queued task keeps its own copies of the client and the line, as the thread may have
    // moved on by the time it runs. A blank line is answered with a bare newline.
    engine::FrameLoop::getInstance()->getMainThreadQueue().post([client, line] {
      const std::string reply = cDebugConsole::sharedConsole()->execute(line) + "\n";
      ::send(client->socket, reply.data(), reply.size(), MSG_NOSIGNAL);
    });
  }
};
#else
// Gives getPort() and the owning pointer a complete type in builds without the socket code.
struct cDebugConsole::Listener {
  int port = 0;
};
#endif

cDebugConsole* cDebugConsole::sharedConsole() {
  static cDebugConsole console;
  return &console;
}

cDebugConsole::cDebugConsole() {
  registerCommand("help", [this](const std::vector<std::string>&) {
    std::string names;
    // Reads the table when the command runs, so commands registered later are listed too.
    for (const auto& [name, command] : mCommands) names += (names.empty() ? "" : " ") + name;
    return names;
  });
}

cDebugConsole::~cDebugConsole() { stop(); }

bool cDebugConsole::isAvailable() {
#ifdef QUELLMOOR_DEVELOPMENT
  return true;
#else
  return false;
#endif
}

// Registering a name again replaces its earlier command.
void cDebugConsole::registerCommand(const std::string& name, Command command) { mCommands[name] = std::move(command); }
void cDebugConsole::unregisterCommand(const std::string& name) { mCommands.erase(name); }

bool cDebugConsole::start(int port) {
#ifdef QUELLMOOR_DEVELOPMENT
  // A second start keeps the listener already running and its port, whatever port is asked for.
  if (mListener) return true;
  auto listener = std::make_unique<Listener>();
  if (!listener->open(port)) {
    engine::log("Debug console: port %d on loopback cannot be opened", port);
    return false;
  }
  engine::log("Debug console listening on 127.0.0.1:%d", listener->port);
  // Stored only after a successful open, so isRunning() stays false when the port could not be
  // had.
  mListener = std::move(listener);
  return true;
#else
  engine::log("Debug console: not part of this build (port %d stays closed)", port);
  return false;
#endif
}

// Destroying the listener closes its sockets and waits for its thread to end.
void cDebugConsole::stop() { mListener.reset(); }
bool cDebugConsole::isRunning() const { return mListener != nullptr; }
int cDebugConsole::getPort() const { return mListener ? mListener->port : 0; }

std::string cDebugConsole::execute(const std::string& line) {
  std::istringstream words(line);
  std::vector<std::string> parts;
  for (std::string word; words >> word;) parts.push_back(word);
  if (parts.empty()) return {};
  const auto found = mCommands.find(parts[0]);
  if (found == mCommands.end()) return "unknown command: " + parts[0];
  // The command gets only its arguments: "set  speed 2" looks up "set" and passes "speed" and "2".
  // Words split at any run of whitespace, and there is no quoting.
  parts.erase(parts.begin());
  return found->second(parts);
}
