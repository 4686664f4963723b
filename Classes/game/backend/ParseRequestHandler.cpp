/*
 * Carries one backend request through sending, reply and delivery. A handler is created with its
 * request and key, sendRequest posts it to the HTTP client, and onHttpRequestCompleted sorts the
 * answer and tells the backend through one of five calls whether it succeeded or how it failed.
 * The handler doesn't retry by itself. On success the parsed reply is stored, and the deliver
 * method of the concrete kind picks its part out of it for the caller's callback. Logged URLs,
 * bodies and replies pass through masking first.
 */
#include "game/backend/ParseRequestHandler.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Autorelease.h"
#include "engine/core/Clock.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "game/backend/RequestLog.h"
#include "game/backend/cBackend.h"
#include "game/db/DBValues.h"

namespace {

// A reply below this size is logged in one line, a larger one in pieces: 40000 bytes make two
// pieces of 16384 and one of 7232.
constexpr std::size_t kWholeReplyLogLimit = 32768;
constexpr std::size_t kReplyLogPiece = 16384;

// Drops the fraction of a second.
std::string localDateText(double seconds) {
  return dateTimeFromSeconds(static_cast<int64_t>(seconds)).getLocalDateTimeStr();
}

void logSeparator(char mark) { engine::log("%s", std::string(120, mark).c_str()); }

// Building the masked copy of a large reply costs more than parsing it: skip it when
// the lines would be dropped anyway.
bool logsInfo() { return engine::getLogLevel() <= engine::LogLevel::Info; }

void logReply(const std::string& text) {
  if (text.size() < kWholeReplyLogLimit) {
    engine::log("cParseRequestHandler:: Reply = %s", text.c_str());
    return;
  }
  for (std::size_t at = 0, piece = 0; at < text.size(); at += kReplyLogPiece, ++piece) {
    engine::log("cParseRequestHandler:: Reply[%d] = %s", static_cast<int>(piece),
                text.substr(at, kReplyLogPiece).c_str());
  }
}

// The backend explains a refusal in its body's "error" entry ({"code":141,"error":"..."}):
// " (server: <text>)", or nothing when the body holds none.
std::string serverErrorText(const std::string& body) {
  constexpr std::size_t kMaxShown = 512;
  const engine::JsonResult parsed = engine::parseJson(body);
  const engine::Dictionary* reply = parsed.dictionary();
  if (!reply) return {};
  // Only the error entry is taken, and a long text is cut: 600 bytes become the first 512 and
  // "...".
  std::string text = engine::toText(reply->objectForKey("error"));
  if (text.empty()) return {};
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return " (server: " + text + ")";
}

// Makes, initialises and autoreleases a handler of one kind.
template <class Handler>
Handler* newHandler(engine::HttpRequest request, std::string key) {
  // The caller gets a pointer it doesn't own and must take a reference to keep it beyond the
  // autorelease; sendRequest does so for the time of the flight.
  auto* handler = new Handler();
  handler->init(std::move(request), std::move(key));
  return engine::autoreleased(handler);
}

}  // namespace

cParseRequestHandler::~cParseRequestHandler() = default;

bool cParseRequestHandler::init(engine::HttpRequest request, std::string key) {
  _request = std::move(request);
  _key = std::move(key);
  // Starts at the present, so a new handler has no waiting time before its first attempt.
  _nextSendTime = engine::wallClock().now();
  return true;
}

void cParseRequestHandler::sendRequest(cBackend& backend, engine::HttpClient& client) {
  _sendTime = engine::wallClock().now();
  logSeparator('>');
  engine::log("cParseRequestHandler:: Send Request[%s]", _key.c_str());
  engine::log("cParseRequestHandler:: Request Date = %s", localDateText(_sendTime).c_str());
  engine::log("cParseRequestHandler:: URL = %s", request_log::maskedUrl(_request.url).c_str());
  if (!_request.body.empty() && logsInfo())
    engine::log("cParseRequestHandler:: Data = %s", request_log::maskedBody(_request.body).c_str());
  // Flag and count are set before the send. If the client answered within the send call, setting
  // them afterwards would mark a finished request as still in flight. The attempt counts even when
  // no connection comes about.
  _inFlight = true;
  ++_attemptCount;
  // Both stay alive until the reply: the lambda holds a reference to each.
  engine::RefPtr<cParseRequestHandler> self(this);
  engine::RefPtr<cBackend> owner(&backend);
  // The request is passed on without being moved from, so the handler still has it for another
  // attempt.
  client.send(_request,
              [self, owner](const engine::HttpResponse& response) { self->onHttpRequestCompleted(*owner, &response); });
  logSeparator('>');
}

// Each path ends in exactly one backend call, so the backend learns one outcome per attempt. The
// in-flight flag is cleared first, so the handler already counts as idle when that call runs.
void cParseRequestHandler::onHttpRequestCompleted(cBackend& backend, const engine::HttpResponse* response) {
  _inFlight = false;
  _replyTime = engine::wallClock().now();
  logSeparator('<');
  engine::log("cParseRequestHandler:: Response[%s]", _key.c_str());
  engine::log("cParseRequestHandler:: Reply Date = %s", localDateText(_replyTime).c_str());
  // No status line at all (refused, reset, TLS failure, time-out) is no response either.
  if (!response || response->statusCode == 0) {
    engine::log("cParseRequestHandler:: Unknown Error.");
    if (response) engine::log("cParseRequestHandler:: Error Buffer = %s", response->errorText.c_str());
    backend.processHTTPRequestReplySelUnknownError(this);
    return;
  }
  engine::log("cBackend:: Response code = %d", static_cast<int>(response->statusCode));
  if (response->isSuccess()) {
    // A reply that is not a JSON object or array is a failed attempt: taking it as a
    // success would hand the caller nothing but missing entries.
    engine::JsonResult parsed = engine::parseJson(response->body);
    // An array is accepted besides an object because cSaveHandler delivers one.
    if (!parsed.dictionary() && !parsed.array()) {
      engine::log("cParseRequestHandler:: Request Parse Error. Reply is not a JSON object (%s)",
                  parsed.ok() ? "another JSON value" : parsed.error.c_str());
      backend.processHTTPRequestReplySelParseError(this);
      return;
    }
    // Stored before the backend is told, since the deliver methods read the reply from the
    // handler.
    _reply = parsed.value;
    engine::log("cParseRequestHandler:: Request Success.");
    if (logsInfo()) logReply(request_log::maskedJson(_reply.get()));
    backend.processHTTPRequestReplySelSuccess(this);
  } else if (response->statusCode >= 400 && response->statusCode <= 499) {
    engine::log("cParseRequestHandler:: Request Parse Error.%s", serverErrorText(response->body).c_str());
    engine::log("cParseRequestHandler:: Reply = %s", request_log::maskedBody(response->body).c_str());
    // A time-out or "too many requests" may pass; any other refusal would only repeat.
    const bool transient = response->statusCode == 408 || response->statusCode == 429;
    // So 429 takes the same path as an unreadable success reply, while 404 goes to the refusal
    // path.
    if (transient)
      backend.processHTTPRequestReplySelParseError(this);
    else
      backend.processHTTPRequestReplySelRefused(this);
  } else {
    // Takes whatever is neither a success nor in 400 to 499, such as 503.
    engine::log("cParseRequestHandler:: Request HTTP Error.");
    std::string reason = response->errorText + serverErrorText(response->body);
    // The server's text begins with a space to follow other words; with no error text before it,
    // that space would lead the line.
    if (!reason.empty() && reason.front() == ' ') reason.erase(0, 1);
    engine::log("cParseRequestHandler:: Error Buffer = %s", reason.c_str());
    backend.processHTTPRequestReplySelHTTPError(this);
  }
}

cRequestConfigHandler* cRequestConfigHandler::create(engine::HttpRequest request, std::string key,
                                                     ConfigCallback callback) {
  auto* handler = newHandler<cRequestConfigHandler>(std::move(request), std::move(key));
  handler->_callback = std::move(callback);
  return handler;
}

// A reply that is an array fails the cast, and the callback then gets null instead of being
// skipped.
void cRequestConfigHandler::deliver() {
  auto* reply = dynamic_cast<engine::Dictionary*>(getReply());
  if (_callback) _callback(reply ? reply->getDictionary("params") : nullptr);
}

cQueryHandler* cQueryHandler::create(engine::HttpRequest request, std::string key, QueryCallback callback) {
  auto* handler = newHandler<cQueryHandler>(std::move(request), std::move(key));
  handler->_callback = std::move(callback);
  return handler;
}

void cQueryHandler::deliver() {
  auto* reply = dynamic_cast<engine::Dictionary*>(getReply());
  if (!_callback) return;
  engine::Array* results = reply ? reply->getArray("results") : nullptr;
  // The count is read as 64 bits and clamped, not cut: 3000000000 arrives as 2147483647 instead of
  // wrapping to a negative number.
  const int64_t count = reply ? engine::toInt64(reply->objectForKey("count")) : 0;
  _callback(results, static_cast<int>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX)));
}

cQueryUserHandler* cQueryUserHandler::create(engine::HttpRequest request, std::string key, QueryCallback callback) {
  auto* handler = newHandler<cQueryUserHandler>(std::move(request), std::move(key));
  handler->_callback = std::move(callback);
  return handler;
}

cCloudFunctionHandler* cCloudFunctionHandler::create(engine::HttpRequest request, std::string key,
                                                     engine::Dictionary* params, CloudFunctionCallback callback) {
  auto* handler = newHandler<cCloudFunctionHandler>(std::move(request), std::move(key));
  // Kept with the handler so that deliver can return the parameters together with the result, and
  // the callback can tell which call it answers.
  handler->_params = params;
  handler->_callback = std::move(callback);
  return handler;
}

void cCloudFunctionHandler::deliver() {
  auto* reply = dynamic_cast<engine::Dictionary*>(getReply());
  // The result may be null, when the reply is no object or has no such entry, so the callback must
  // check it.
  if (_callback) _callback(_params.get(), reply ? reply->objectForKey("result") : nullptr);
}

cSaveHandler* cSaveHandler::create(engine::HttpRequest request, std::string key, SaveCallback callback) {
  auto* handler = newHandler<cSaveHandler>(std::move(request), std::move(key));
  handler->_callback = std::move(callback);
  return handler;
}

// Expects an array at the top level; an object gives the callback null.
void cSaveHandler::deliver() {
  if (_callback) _callback(dynamic_cast<engine::Array*>(getReply()));
}

// Takes no callback, so the caller gets no reply handed back.
cInstallationHandler* cInstallationHandler::create(engine::HttpRequest request, std::string key) {
  auto* handler = newHandler<cInstallationHandler>(std::move(request), std::move(key));
  return handler;
}
