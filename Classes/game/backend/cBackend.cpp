#include "game/backend/cBackend.h"

#include <algorithm>

#include "engine/core/Autorelease.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "framework/app/cApplication.h"
#include "framework/core/cSingleton.h"
#include "game/GameSettings.h"
#include "game/db/DBValues.h"
#include "game/util/ValueTree.h"

using engine::Array;
using engine::Dictionary;
using engine::HttpMethod;
using engine::Ref;
using engine::RefPtr;

namespace {

// Request bodies: the value tree as JSON, date values written as backend date objects.
RefPtr<Ref> withDateObjects(Ref* value) {
  return copyValueTree(value, [](const engine::DictKey*, Ref* item) {
    auto* date = dynamic_cast<__DateTime*>(item);
    return date ? RefPtr<Ref>(date->toParseObj()) : RefPtr<Ref>();
  });
}

std::string bodyJson(Ref* value) { return engine::toJson(withDateObjects(value).get()); }

// A query value as the backend reads it: a text as it is, anything else (a number, a
// "where" condition given as a dictionary) as its JSON.
std::string queryValueText(Ref* value) {
  if (const auto* text = dynamic_cast<const engine::String*>(value)) return text->getString();
  return bodyJson(value);
}

bool isUnreservedByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Every request gets a key of its own, also two built in the same frame.
std::string newRequestKey() { return cApplication::sharedApplication()->genUUID(); }

}  // namespace

cBackend* cBackend::sharedBackend() {
  cSingleton* registry = cSingleton::sharedSingleton();
  if (auto* shared = registry->getObjectAs<cBackend>(kSingletonName)) return shared;
  RefPtr<cBackend> backend = RefPtr<cBackend>::adopt(new cBackend(engine::HttpClient::getInstance()));
  backend->init();
  registry->setObject(backend.get(), kSingletonName);
  cBackend* shared = backend.get();
  engine::FrameLoop::getInstance()->getScheduler().scheduleUpdate([shared](float) { shared->updateRequests(); }, shared,
                                                                  0, false);
  return shared;
}

cBackend* cBackend::create(engine::HttpClient& client) {
  auto* backend = new cBackend(client);
  backend->init();
  return engine::autoreleased(backend);
}

cBackend::cBackend(engine::HttpClient& client) : _client(client) {}

cBackend::~cBackend() = default;

bool cBackend::init() {
  _host = game_settings::read(game_settings::kBackendHost);
  _applicationId = game_settings::read(game_settings::kBackendApplicationId);
  _restKey = game_settings::read(game_settings::kBackendRestKey);
  _caFile = game_settings::read(game_settings::kBackendCaFile);
  return true;
}

engine::HttpRequest cBackend::buildRequest(HttpMethod method, const std::string& path, std::string body) const {
  engine::HttpRequest request;
  request.method = method;
  request.url = "https://" + _host + path;
  request.headers = {"X-Parse-Application-Id: " + _applicationId, "X-Parse-REST-API-Key: " + _restKey,
                     "Content-Type: application/json"};
  request.body = std::move(body);
  request.caFile = _caFile;
  return request;
}

void cBackend::startRequest(cParseRequestHandler* handler, int attemptLimit, int retryPause) {
  handler->_attemptLimit = std::max(1, attemptLimit);
  handler->_retryPause = std::max(0, retryPause);
  setParseRequestHandler(handler->getKey(), handler);
  handler->sendRequest(*this, _client);
}

void cBackend::parseRequestConfig(ConfigCallback callback, int attemptLimit, int retryPause) {
  startRequest(cRequestConfigHandler::create(buildRequest(HttpMethod::Get, "/1/config", ""), newRequestKey(),
                                             std::move(callback)),
               attemptLimit, retryPause);
}

void cBackend::parseQueryUser(Dictionary* query, QueryCallback callback, int attemptLimit, int retryPause) {
  startRequest(cQueryUserHandler::create(buildRequest(HttpMethod::Get, "/1/users" + buildQueryString(query), ""),
                                         newRequestKey(), std::move(callback)),
               attemptLimit, retryPause);
}

void cBackend::parseQuery(const std::string& className, Dictionary* query, QueryCallback callback, int attemptLimit,
                          int retryPause) {
  const std::string path = "/1/classes/" + className + buildQueryString(query);
  startRequest(cQueryHandler::create(buildRequest(HttpMethod::Get, path, ""), newRequestKey(), std::move(callback)),
               attemptLimit, retryPause);
}

void cBackend::parseCloudFunction(const std::string& name, Dictionary* params, CloudFunctionCallback callback,
                                  int attemptLimit, int retryPause) {
  RefPtr<Dictionary> sent(params ? params : Dictionary::create());
  // The request's key goes with every attempt and every retry, so that the backend applies a
  // charge or a grant once when only its reply was lost.
  const std::string key = newRequestKey();
  engine::HttpRequest request = buildRequest(HttpMethod::Post, "/1/functions/" + name, bodyJson(sent.get()));
  request.headers.push_back("X-Parse-Request-Id: " + key);
  startRequest(cCloudFunctionHandler::create(std::move(request), key, sent.get(), std::move(callback)), attemptLimit,
               retryPause);
}

void cBackend::parseSave(const std::string& className, Array* records, SaveCallback callback, int attemptLimit,
                         int retryPause) {
  static const char* const kLocalOnly[] = {"isConnectedCloudDB", "objectId", "createdAt", "updatedAt",
                                           "syncCloudDBDate"};
  auto requests = engine::makeRef<Array>();
  if (records) {
    for (const auto& item : *records) {
      auto* record = dynamic_cast<Dictionary*>(item.get());
      if (!record) continue;
      auto fields = engine::makeRef<Dictionary>();
      for (const auto& entry : *record) {
        const std::string key = entry.key.toString();
        if (std::find(std::begin(kLocalOnly), std::end(kLocalOnly), key) == std::end(kLocalOnly))
          fields->setObject(entry.value.get(), entry.key);
      }
      const std::string objectId = record->getString("objectId");
      auto save = engine::makeRef<Dictionary>();
      save->setString("method", objectId.empty() ? "POST" : "PUT");
      save->setString("path", "/1/classes/" + className + (objectId.empty() ? "" : "/" + objectId));
      save->setObject(fields.get(), "body");
      requests->addObject(save.get());
    }
  }
  auto body = engine::makeRef<Dictionary>();
  body->setObject(requests.get(), "requests");
  startRequest(cSaveHandler::create(buildRequest(HttpMethod::Post, "/1/batch", bodyJson(body.get())), newRequestKey(),
                                    std::move(callback)),
               attemptLimit, retryPause);
}

void cBackend::parseRegisterAndroidPushNotification(const std::string& deviceToken, const std::string& senderId) {
  auto body = engine::makeRef<Dictionary>();
  body->setString("deviceType", "android");
  body->setString("pushType", "gcm");
  body->setString("deviceToken", deviceToken);
  body->setString("GCMSenderId", senderId);
  registerInstallation(body.get());
}

void cBackend::registerInstallation(Dictionary* body) {
  auto channels = engine::makeRef<Array>();
  channels->addObject(engine::String::create(""));
  body->setObject(channels.get(), "channels");
  // Sent once: nothing waits for it.
  startRequest(
      cInstallationHandler::create(buildRequest(HttpMethod::Post, "/1/installations", bodyJson(body)), newRequestKey()),
      1, 0);
}

void cBackend::parseRegisteriOSPushNotification(const std::string& deviceToken) {
  auto body = engine::makeRef<Dictionary>();
  body->setString("deviceType", "ios");
  body->setString("deviceToken", deviceToken);
  registerInstallation(body.get());
}

void cBackend::parseRequestFailCallback(Ref* target, std::function<void()> operation) {
  _failTarget = target;
  _failOperation = target ? std::move(operation) : nullptr;
}

void cBackend::clearParseRequestFailCallback(Ref* target) {
  if (_failTarget.get() != target) return;
  _failTarget = nullptr;
  _failOperation = nullptr;
}

void cBackend::parseRetry() {
  std::vector<RefPtr<cParseRequestHandler>> failed;
  failed.swap(_failed);
  for (auto& handler : failed) {
    handler->_waitingInFailedList = false;
    if (!handler->isInFlight()) handler->sendRequest(*this, _client);
  }
}

void cBackend::setParseRequestHandler(const std::string& key, cParseRequestHandler* handler) {
  auto found = std::find_if(_handlers.begin(), _handlers.end(), [&](const auto& entry) { return entry.first == key; });
  if (!handler) {
    if (found != _handlers.end()) _handlers.erase(found);
    return;
  }
  if (found != _handlers.end())
    found->second = handler;
  else
    _handlers.emplace_back(key, handler);
}

cParseRequestHandler* cBackend::getParseRequestHandler(const std::string& key) const {
  for (const auto& [name, handler] : _handlers)
    if (name == key) return handler.get();
  return nullptr;
}

void cBackend::updateRequests() {
  const double now = engine::wallClock().now();
  std::vector<RefPtr<cParseRequestHandler>> due;
  for (const auto& [key, handler] : _handlers) {
    if (handler->getNextSendTime() <= now && !handler->isInFlight() && !handler->isWaitingInFailedList())
      due.push_back(handler);
  }
  for (auto& handler : due) handler->sendRequest(*this, _client);
}

void cBackend::processHTTPRequestReplySelSuccess(cParseRequestHandler* handler) {
  RefPtr<cParseRequestHandler> kept(handler);
  sendCallback(handler, true);
  setParseRequestHandler(handler->getKey(), nullptr);
}

void cBackend::processHTTPRequestReplySelUnknownError(cParseRequestHandler* handler) {
  processHTTPRequestReplySelError(handler);
}

void cBackend::processHTTPRequestReplySelParseError(cParseRequestHandler* handler) {
  processHTTPRequestReplySelError(handler);
}

void cBackend::processHTTPRequestReplySelHTTPError(cParseRequestHandler* handler) {
  processHTTPRequestReplySelError(handler);
}

void cBackend::processHTTPRequestReplySelError(cParseRequestHandler* handler) {
  const int used = handler->getAttemptCount() % handler->getAttemptLimit();
  const double now = engine::wallClock().now();
  if (used != 0) {
    handler->_nextSendTime = now;
    // The first three attempts follow each other; from the third on, an unlimited
    // request waits its pause before the next one.
    if (handler->getAttemptLimit() == cParseRequestHandler::kUnlimitedAttempts && handler->getAttemptCount() >= 3) {
      // "No pause" still waits a moment, or a dead backend would be asked every frame.
      handler->_nextSendTime = now + std::max(handler->getRetryPause(), kMinimumUnlimitedPause);
    }
    return;
  }
  endRunOfAttempts(handler);
}

void cBackend::processHTTPRequestReplySelRefused(cParseRequestHandler* handler) {
  // The attempt count moves to the end of this run, so that a retry starts a full run.
  const int limit = handler->getAttemptLimit();
  const int used = handler->getAttemptCount() % limit;
  if (used != 0) handler->_attemptCount += limit - used;
  endRunOfAttempts(handler);
}

void cBackend::endRunOfAttempts(cParseRequestHandler* handler) {
  handler->_waitingInFailedList = true;
  _failed.emplace_back(handler);
  if (_failTarget && _failOperation) {
    RefPtr<Ref> target = _failTarget;  // the operation may replace the target
    auto operation = _failOperation;
    operation();
  }
}

void cBackend::sendCallback(cParseRequestHandler* handler, bool success) {
  if (!success) return;
  handler->deliver();
}

std::string cBackend::buildQueryString(const Dictionary* query) {
  std::string text;
  if (!query) return text;
  for (const auto& entry : *query) {
    text += text.empty() ? '?' : '&';
    text += urlEncode(entry.key.toString());
    text += '=';
    text += urlEncode(queryValueText(entry.value.get()));
  }
  return text;
}

char cBackend::toHex(unsigned char nibble) {
  nibble &= 0x0f;
  return static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
}

unsigned char cBackend::fromHex(char digit) {
  if (digit >= '0' && digit <= '9') return static_cast<unsigned char>(digit - '0');
  if (digit >= 'a' && digit <= 'f') return static_cast<unsigned char>(digit - 'a' + 10);
  if (digit >= 'A' && digit <= 'F') return static_cast<unsigned char>(digit - 'A' + 10);
  return 0;
}

std::string cBackend::urlEncode(std::string_view text) {
  std::string encoded;
  encoded.reserve(text.size() * 3);
  for (const char raw : text) {
    const auto c = static_cast<unsigned char>(raw);
    if (isUnreservedByte(c)) {
      encoded += raw;
    } else if (c == ' ') {
      encoded += '+';
    } else {
      encoded += '%';
      encoded += toHex(c >> 4);
      encoded += toHex(c);
    }
  }
  return encoded;
}

std::string cBackend::urlDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      decoded += static_cast<char>(fromHex(text[i + 1]) << 4 | fromHex(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}
