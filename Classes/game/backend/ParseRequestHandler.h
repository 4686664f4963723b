#pragma once
// One request to the REST backend, from the moment it is built until its first
// successful reply: the HTTP request (built once, sent unchanged on every attempt),
// its attempt bookkeeping and the callback of its kind.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/network/HttpClient.h"

class cBackend;

enum class ParseRequestType {
  Config = 0,
  QueryUser = 1,
  Query = 2,
  CloudFunction = 3,
  Save = 4,
  Installation = 5,
};

class cParseRequestHandler : public engine::Ref {
 public:
  // The attempt limit that means "no limit".
  static constexpr int kUnlimitedAttempts = 999999;

  ~cParseRequestHandler() override;
  virtual ParseRequestType getParseRequestType() const = 0;

  bool init(engine::HttpRequest request, std::string key);

  const std::string& getKey() const { return _key; }
  const engine::HttpRequest& getRequest() const { return _request; }
  engine::Ref* getReply() const { return _reply.get(); }
  bool isInFlight() const { return _inFlight; }
  int getAttemptCount() const { return _attemptCount; }
  int getAttemptLimit() const { return _attemptLimit; }
  int getRetryPause() const { return _retryPause; }
  double getNextSendTime() const { return _nextSendTime; }
  bool isWaitingInFailedList() const { return _waitingInFailedList; }

  // One attempt through `client`; the reply comes back to `backend` on the main thread.
  void sendRequest(cBackend& backend, engine::HttpClient& client);
  // Handles one reply (null when none came); public so that the routing can be tested.
  void onHttpRequestCompleted(cBackend& backend, const engine::HttpResponse* response);

  // Hands the stored reply to the caller's callback, in the form of this kind.
  virtual void deliver() = 0;

 protected:
  cParseRequestHandler() = default;

 private:
  friend class cBackend;

  std::string _key;
  engine::HttpRequest _request;
  double _sendTime = 0;
  double _replyTime = 0;
  engine::RefPtr<engine::Ref> _reply;
  bool _inFlight = false;
  int _attemptCount = 0;
  int _attemptLimit = 3;
  double _nextSendTime = 0;
  int _retryPause = 0;
  bool _waitingInFailedList = false;
};

using ConfigCallback = std::function<void(engine::Dictionary* params)>;
using QueryCallback = std::function<void(engine::Array* results, int count)>;
using CloudFunctionCallback = std::function<void(engine::Dictionary* params, engine::Ref* result)>;
using SaveCallback = std::function<void(engine::Array* reply)>;

// GET /1/config: the reply's "params".
class cRequestConfigHandler final : public cParseRequestHandler {
 public:
  static cRequestConfigHandler* create(engine::HttpRequest request, std::string key, ConfigCallback callback);
  ParseRequestType getParseRequestType() const override { return ParseRequestType::Config; }
  void deliver() override;

 private:
  ConfigCallback _callback;
};

// GET /1/users or /1/classes/<name>: the reply's "results" and "count" (0 when absent).
class cQueryHandler : public cParseRequestHandler {
 public:
  static cQueryHandler* create(engine::HttpRequest request, std::string key, QueryCallback callback);
  ParseRequestType getParseRequestType() const override { return ParseRequestType::Query; }
  void deliver() override;

 protected:
  QueryCallback _callback;
};

class cQueryUserHandler final : public cQueryHandler {
 public:
  static cQueryUserHandler* create(engine::HttpRequest request, std::string key, QueryCallback callback);
  ParseRequestType getParseRequestType() const override { return ParseRequestType::QueryUser; }
};

// POST /1/functions/<name>: the parameters that were sent and the reply's "result".
class cCloudFunctionHandler final : public cParseRequestHandler {
 public:
  static cCloudFunctionHandler* create(engine::HttpRequest request, std::string key, engine::Dictionary* params,
                                       CloudFunctionCallback callback);
  ParseRequestType getParseRequestType() const override { return ParseRequestType::CloudFunction; }
  void deliver() override;

 private:
  engine::RefPtr<engine::Dictionary> _params;
  CloudFunctionCallback _callback;
};

// POST /1/batch: the whole reply.
class cSaveHandler final : public cParseRequestHandler {
 public:
  static cSaveHandler* create(engine::HttpRequest request, std::string key, SaveCallback callback);
  ParseRequestType getParseRequestType() const override { return ParseRequestType::Save; }
  void deliver() override;

 private:
  SaveCallback _callback;
};

// POST /1/installations: nothing comes back to the caller.
class cInstallationHandler final : public cParseRequestHandler {
 public:
  static cInstallationHandler* create(engine::HttpRequest request, std::string key);
  ParseRequestType getParseRequestType() const override { return ParseRequestType::Installation; }
  void deliver() override {}
};
