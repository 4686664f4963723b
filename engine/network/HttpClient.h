#pragma once
// The engine's HTTP client, on libcurl's multi interface. Transfers make progress only
// inside `poll` (or `pump`), which the frame loop calls on the main thread, so every
// reply callback runs on the main thread and nothing here needs a lock.
//
// HTTPS peers are verified (certificate chain and host name) against the system's
// certificate store, or against a CA file when one is configured. Only http and https
// are spoken and redirects are not followed.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/network/HttpRequest.h"

namespace engine {

class FrameLoop;

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse& response)>;
  using RequestId = uint64_t;

  static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
  static constexpr std::chrono::milliseconds kConnectTimeout{10000};

  // The process-wide client, serviced once per frame from the game's frame loop.
  static HttpClient& getInstance();

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a transfer; `callback` runs once from a later `poll`, with the reply or with
  // status 0 and the reason it failed. Requests already started keep their settings.
  RequestId send(HttpRequest request, Callback callback);

  // Moves every transfer on without waiting and delivers the replies that finished.
  // Returns how many callbacks ran. A callback may send new requests.
  std::size_t poll();
  // Waits up to `maxWait` for network activity, then polls. For programs and tests
  // that have no frame loop; returns at once when nothing is in flight.
  std::size_t pump(std::chrono::milliseconds maxWait);

  // Waits up to `maxWait` for network activity without delivering anything; the next
  // poll (the frame loop's) delivers what arrived.
  void waitForActivity(std::chrono::milliseconds maxWait);

  std::size_t pendingCount() const;

  // Polls once per frame of `loop` (before the other updates) until destroyed.
  void serviceFrom(FrameLoop& loop);

  // A PEM file of trusted CAs used instead of the system store; empty restores it.
  void setCaFile(std::string path);
  const std::string& getCaFile() const { return _caFile; }
  // Bound on one exchange when the request names none.
  void setDefaultTimeout(std::chrono::milliseconds timeout);

 private:
  struct Transfer;
  struct Multi;

  // Moves the running transfers on and takes out those that ended, with their replies.
  void collectFinished(std::vector<std::pair<Callback, HttpResponse>>& finished);

  std::unique_ptr<Multi> _multi;
  std::string _caFile;
  std::chrono::milliseconds _defaultTimeout = kDefaultTimeout;
  RequestId _nextId = 1;
  FrameLoop* _loop = nullptr;
};

}  // namespace engine
