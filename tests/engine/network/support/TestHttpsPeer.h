#pragma once
// A real HTTPS server on loopback for tests: it answers with scripted replies and
// records every request it receives. Its certificate comes from a CA made at start-up;
// point the client's CA file at `caFile()`.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"

namespace quellmoor::test {

struct ReceivedRequest {
  std::string method;
  std::string path;                            // decoded path, without the query
  std::string target;                          // path and query exactly as sent
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;

  std::string header(const std::string& lowerName) const;
  // The raw query string after "?", empty when there is none.
  std::string rawQuery() const;
};

struct ScriptedReply {
  int status = 200;
  std::string body = "{}";
};

class TestHttpsPeer {
 public:
  using Handler = std::function<ScriptedReply(const ReceivedRequest&)>;

  // Without keep-alive the peer closes each connection after its reply, so it can stop
  // at once even while a client that outlives it still caches the connection.
  explicit TestHttpsPeer(bool keepAlive = false);
  ~TestHttpsPeer();
  TestHttpsPeer(const TestHttpsPeer&) = delete;
  TestHttpsPeer& operator=(const TestHttpsPeer&) = delete;

  int port() const { return _port; }
  // "localhost:<port>", for a client that builds "https://" + host + path.
  std::string host() const;
  const std::string& caFile() const { return _caFile; }

  // Decides every reply; runs on the server's threads.
  void setHandler(Handler handler);
  // Replies whose body is sent chunked, without a length: each call of the stream gives the
  // next chunk, until it returns false (or the client goes away). Takes the place of the
  // handler and the queued replies while set.
  using Stream = std::function<bool(std::string& chunk)>;
  void setStream(Stream stream);
  // Replies handed out in order, one per request; when they run out the handler answers.
  void queueReplies(std::vector<ScriptedReply> replies);

  std::vector<ReceivedRequest> requests() const;
  std::size_t requestCount() const;

 private:
  struct Server;

  ScriptedReply answer(const ReceivedRequest& request);
  Stream streamFor(const ReceivedRequest& request);

  std::unique_ptr<Server> _server;
  std::thread _thread;
  int _port = 0;
  TempFolder _directory;
  std::string _caFile;
  mutable std::mutex _mutex;
  Handler _handler;
  Stream _stream;
  std::vector<ScriptedReply> _queued;
  std::vector<ReceivedRequest> _requests;
};

// A loopback TCP peer that accepts every connection and closes it at once, so a client
// sees a reset where it expected a TLS handshake.
class DroppingPeer {
 public:
  DroppingPeer();
  ~DroppingPeer();
  DroppingPeer(const DroppingPeer&) = delete;
  DroppingPeer& operator=(const DroppingPeer&) = delete;

  std::string host() const;
  int acceptedCount() const;

 private:
  int _listener = -1;
  int _port = 0;
  std::thread _thread;
  std::atomic<int> _accepted{0};
  std::atomic<bool> _stopping{false};
};

}  // namespace quellmoor::test
