/*
 * Runs HTTP exchanges without blocking by handing one curl easy handle per request to a shared
 * multi handle. send configures the handle and stores a Transfer that owns what curl points into;
 * poll drives the sockets, turns ended transfers into responses and only then runs the callbacks.
 * A request curl refuses is answered through poll too, so send itself never calls back. The state
 * has no lock, so one thread must make all calls on a client.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "network";

void initCurlOnce() {
  // curl's global setup must precede curl_multi_init, and several clients may be built, so the
  // flag limits it to one run per process.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string urlForLog(const std::string& url) {
  const auto schemeEnd = url.find("://");
  const std::size_t authority = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
  const auto query = url.find_first_of("?#", authority);
  std::string shown = url.substr(0, query);
  const auto pathStart = shown.find('/', authority);
  const auto at = shown.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
  if (at != std::string::npos && at >= authority) shown.erase(authority, at + 1 - authority);
  if (query != std::string::npos) shown += url[query] == '?' ? "?..." : "";
  return shown;
}

const char* toString(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    case HttpMethod::Delete:
      return "DELETE";
  }
  return "GET";
}

// curl keeps raw pointers to this object, its error buffer and its header list, so it must stay at
// one heap address; only the owning unique_ptr moves.
struct HttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string replyBody;
  std::size_t maxReplyBytes = 0;
  bool replyTooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Callback callback;

  ~Transfer() {
    // The easy handle goes first because it still refers to the header list, which curl does not
    // copy.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

struct HttpClient::Multi {
  CURLM* handle = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
  // Transfers curl would not start: they still answer, as failures, from the next poll.
  std::vector<std::unique_ptr<Transfer>> refused;

  Multi() : handle(curl_multi_init()) {}
  ~Multi() {
    // Handles must leave the multi handle before clear() cleans them up. Callbacks still waiting
    // are dropped uncalled; refused transfers were never added, so they need no removal.
    for (auto& [easy, transfer] : transfers) curl_multi_remove_handle(handle, easy);
    transfers.clear();
    curl_multi_cleanup(handle);
  }
};

HttpClient& HttpClient::getInstance() {
  static HttpClient& client = []() -> HttpClient& {
    FrameLoop& loop = *FrameLoop::getInstance();  // made first, so it outlives the client
    static HttpClient instance;
    instance.serviceFrom(loop);
    return instance;
  }();
  return client;
}

void HttpClient::serviceFrom(FrameLoop& loop) {
  // Leaving the old loop first keeps this client at one poll per frame when it is moved to another
  // loop.
  if (_loop) _loop->getScheduler().unscheduleUpdate(this);
  _loop = &loop;
  // Replies land before the frame's other updates see the state they change.
  loop.getScheduler().scheduleUpdate([this](float) { poll(); }, this, -1000, false);
}

HttpClient::HttpClient() {
  initCurlOnce();
  _multi = std::make_unique<Multi>();
}

HttpClient::~HttpClient() {
  // The scheduled lambda captures this, so it must be gone before the members are. The loop must
  // still exist here.
  if (_loop) _loop->getScheduler().unscheduleUpdate(this);
}

void HttpClient::setCaFile(std::string path) { _caFile = std::move(path); }

void HttpClient::setDefaultTimeout(std::chrono::milliseconds timeout) { _defaultTimeout = timeout; }

// Replies a running poll has already collected no longer count, even if their callbacks have yet
// to run.
std::size_t HttpClient::pendingCount() const { return _multi->transfers.size() + _multi->refused.size(); }

HttpClient::RequestId HttpClient::send(HttpRequest request, Callback callback) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = _nextId++;
  transfer->callback = std::move(callback);
  transfer->maxReplyBytes = request.maxReplyBytes;
  CURL* easy = curl_easy_init();
  transfer->easy = easy;

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A 302 therefore reaches the callback as an ordinary reply with that status.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string& caFile = request.caFile.empty() ? _caFile : request.caFile;
  if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
  const auto timeout = request.timeout.count() > 0 ? request.timeout : _defaultTimeout;
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  // Connecting gets the smaller bound: 10 s of a 30 s timeout, but 5 s of a 5 s one.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(timeout, kConnectTimeout).count()));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  using WriteFunction = std::size_t (*)(char*, std::size_t, std::size_t, void*);
  // The named pointer type forces the lambda into a plain function pointer, since curl_easy_setopt
  // is variadic and would not convert it.
  WriteFunction appendBody = [](char* data, std::size_t size, std::size_t count, void* target) -> std::size_t {
    auto* into = static_cast<Transfer*>(target);
    const std::size_t bytes = size * count;
    // Compares with the room left, so nothing can wrap: with a limit of 10 and 8 bytes held, 2
    // more fit and 3 are refused whole.
    if (bytes > into->maxReplyBytes - std::min(into->maxReplyBytes, into->replyBody.size())) {
      into->replyTooLarge = true;
      return 0;  // curl ends the transfer with a write error
    }
    into->replyBody.append(data, bytes);
    return bytes;
  };
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

  switch (request.method) {
    case HttpMethod::Get:
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      break;
    case HttpMethod::Post:
    case HttpMethod::Put:
    case HttpMethod::Delete:
      if (request.method != HttpMethod::Post) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, toString(request.method));
      // The size must be set before the copy, or curl would measure the body with strlen and stop
      // at a zero byte.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
      break;
  }
  for (const auto& line : request.headers) transfer->headers = curl_slist_append(transfer->headers, line.c_str());
  // A body is sent at once; waiting for "100 Continue" only adds a round trip.
  if (request.method != HttpMethod::Get) transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

  // Read now, because both paths below move the transfer away.
  const RequestId id = transfer->id;
  if (!easy || curl_multi_add_handle(_multi->handle, easy) != CURLM_OK) {
    ENGINE_LOGE(kTag, "cannot start the transfer to %s", urlForLog(request.url).c_str());
    _multi->refused.push_back(std::move(transfer));
    return id;
  }
  _multi->transfers.emplace(easy, std::move(transfer));
  return id;
}

std::size_t HttpClient::poll() {
  // Collect first and call afterwards: a callback may send, which changes the map.
  std::vector<std::pair<Callback, HttpResponse>> finished;
  // The list is emptied before any callback runs, so a send refused inside a callback waits for
  // the next poll.
  for (auto& transfer : std::exchange(_multi->refused, {})) {
    HttpResponse response;
    response.errorText = "the transfer could not be started";
    finished.emplace_back(std::move(transfer->callback), std::move(response));
  }
  if (!_multi->transfers.empty()) collectFinished(finished);
  for (auto& [callback, response] : finished) {
    if (callback) callback(response);
  }
  return finished.size();
}

void HttpClient::collectFinished(std::vector<std::pair<Callback, HttpResponse>>& finished) {
  int running = 0;
  curl_multi_perform(_multi->handle, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(_multi->handle, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    auto found = _multi->transfers.find(easy);
    if (found == _multi->transfers.end()) continue;
    Transfer& transfer = *found->second;
    HttpResponse response;
    // Any completed exchange counts, a 404 included; the other branches leave the status at 0 and
    // discard a partial body.
    if (message->data.result == CURLE_OK) {
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
      response.body = std::move(transfer.replyBody);
    } else if (transfer.replyTooLarge) {
      response.errorText = "the reply is larger than " + std::to_string(transfer.maxReplyBytes) + " bytes";
    } else {
      response.errorText = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(message->data.result);
    }
    finished.emplace_back(std::move(transfer.callback), std::move(response));
    // Removal invalidates message, so it is not read afterwards. It must also precede erase, which
    // destroys the Transfer and its easy handle.
    curl_multi_remove_handle(_multi->handle, easy);
    _multi->transfers.erase(found);
  }
}

void HttpClient::waitForActivity(std::chrono::milliseconds maxWait) {
  if (_multi->transfers.empty()) return;
  int running = 0;
  // Lets newly added requests open their sockets, so there is something to wait on. Transfers that
  // end here stay queued in curl for collectFinished.
  curl_multi_perform(_multi->handle, &running);
  curl_multi_poll(_multi->handle, nullptr, 0, static_cast<int>(maxWait.count()), nullptr);
}

std::size_t HttpClient::pump(std::chrono::milliseconds maxWait) {
  std::size_t delivered = poll();
  // Waits at most once, so 0 may be returned while transfers are still running.
  if (delivered > 0 || _multi->transfers.empty()) return delivered;
  waitForActivity(maxWait);
  return poll();
}

}  // namespace engine
