#pragma once
// The backend client's REST side. Every request is kept in a registry under a fresh
// unique key until its first successful reply; a failed attempt is tried again by the
// frame update according to the caller's attempt limit and pause, and a request whose
// run of attempts is used up waits in the failed list, reported to the failure target,
// until `parseRetry` sends it again.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "framework/core/cEventDispatcher.h"
#include "game/backend/ParseRequestHandler.h"

class cBackend : public engine::Ref, public cEventListener {
 public:
  // Unlimited requests wait at least this long between attempts after the third.
  static constexpr int kMinimumUnlimitedPause = 1;

  static constexpr const char* kSingletonName = "Backend";

  // The process-wide client, kept in the shared-object registry, made on first use and
  // never released.
  static cBackend* sharedBackend();
  // A client of its own on `client` (tests, tools); autoreleased.
  static cBackend* create(engine::HttpClient& client);
  ~cBackend() override;

  // Reads the backend's host, application id, REST key and CA file from the settings.
  bool init();

  void parseRequestConfig(ConfigCallback callback, int attemptLimit, int retryPause);
  void parseQueryUser(engine::Dictionary* query, QueryCallback callback, int attemptLimit, int retryPause);
  void parseQuery(const std::string& className, engine::Dictionary* query, QueryCallback callback, int attemptLimit,
                  int retryPause);
  void parseCloudFunction(const std::string& name, engine::Dictionary* params, CloudFunctionCallback callback,
                          int attemptLimit, int retryPause);
  void parseSave(const std::string& className, engine::Array* records, SaveCallback callback, int attemptLimit,
                 int retryPause);
  void parseRegisterAndroidPushNotification(const std::string& deviceToken, const std::string& senderId);
  void parseRegisteriOSPushNotification(const std::string& deviceToken);

  // Member-function forms: the target is kept alive until the request is done.
  template <class T>
  void parseCloudFunction(const std::string& name, engine::Dictionary* params, T* target,
                          void (T::*callback)(engine::Dictionary*, engine::Ref*), int attemptLimit, int retryPause) {
    engine::RefPtr<T> kept(target);
    parseCloudFunction(
        name, params,
        [kept, callback](engine::Dictionary* sent, engine::Ref* result) { (kept.get()->*callback)(sent, result); },
        attemptLimit, retryPause);
  }

  // Who hears of a request that used up its attempts (the screen opened last). The
  // target is retained while set.
  void parseRequestFailCallback(engine::Ref* target, std::function<void()> operation);
  // Forgets the target when it still is this one (a screen that goes away).
  void clearParseRequestFailCallback(engine::Ref* target);
  // Sends every request of the failed list again, for another run of attempts.
  void parseRetry();

  void setParseRequestHandler(const std::string& key, cParseRequestHandler* handler);
  cParseRequestHandler* getParseRequestHandler(const std::string& key) const;
  std::size_t getPendingRequestCount() const { return _handlers.size(); }
  std::size_t getFailedRequestCount() const { return _failed.size(); }

  // The REST part of the frame update: sends every registered request that is due.
  void updateRequests();

  // Reply routes, each taking the handler whose attempt ended.
  void processHTTPRequestReplySelSuccess(cParseRequestHandler* handler);
  void processHTTPRequestReplySelUnknownError(cParseRequestHandler* handler);
  void processHTTPRequestReplySelParseError(cParseRequestHandler* handler);
  void processHTTPRequestReplySelHTTPError(cParseRequestHandler* handler);
  void processHTTPRequestReplySelError(cParseRequestHandler* handler);
  // A refusal (a 4xx other than a time-out or "too many requests") would be answered the
  // same way again: the run ends at once, as if its attempts were used up.
  void processHTTPRequestReplySelRefused(cParseRequestHandler* handler);
  void sendCallback(cParseRequestHandler* handler, bool success);

  static std::string urlEncode(std::string_view text);
  static std::string urlDecode(std::string_view text);
  static char toHex(unsigned char nibble);
  static unsigned char fromHex(char digit);

  // The query string of a query dictionary: "?k=v&k2=v2", both sides encoded.
  static std::string buildQueryString(const engine::Dictionary* query);

 protected:
  explicit cBackend(engine::HttpClient& client);

 private:
  engine::HttpRequest buildRequest(engine::HttpMethod method, const std::string& path, std::string body) const;
  void startRequest(cParseRequestHandler* handler, int attemptLimit, int retryPause);
  void registerInstallation(engine::Dictionary* body);
  // The request leaves the frame schedule for the failed list; the failure target hears of it.
  void endRunOfAttempts(cParseRequestHandler* handler);

  engine::HttpClient& _client;
  std::string _host;
  std::string _applicationId;
  std::string _restKey;
  std::string _caFile;
  // In registration order: the frame update sends due requests in this order.
  std::vector<std::pair<std::string, engine::RefPtr<cParseRequestHandler>>> _handlers;
  std::vector<engine::RefPtr<cParseRequestHandler>> _failed;
  engine::RefPtr<engine::Ref> _failTarget;
  std::function<void()> _failOperation;
};
