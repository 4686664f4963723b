// Backend replies through the REST handlers of every request kind: the first byte picks the
// kind and the HTTP status, the rest is the body.
#include "FuzzSupport.h"
#include "engine/core/Dictionary.h"
#include "engine/network/HttpClient.h"
#include "game/backend/ParseRequestHandler.h"
#include "game/backend/cBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  // The first byte is read below without a further check, so empty input stops here; a single byte
  // goes on with an empty body.
  if (size == 0) return 0;
  static engine::HttpClient client;
  static const long kStatuses[] = {200, 201, 0, 400, 404, 500, 503, 302};
  engine::HttpResponse response;
  // The low three bits index the eight statuses, so the index stays in range; 0 stands for a
  // failed connection and alone carries an error text.
  response.statusCode = kStatuses[data[0] & 7];
  response.body = fuzz::text(data + 1, size - 1);
  response.errorText = response.statusCode == 0 ? "connection refused" : "";
  engine::RefPtr<cBackend> backend(cBackend::create(client));
  engine::RefPtr<cParseRequestHandler> handler;
  // The upper five bits give 0 to 31, folded onto five kinds: byte 0x0A picks status 0 and, as 10
  // >> 3 is 1, the query handler.
  switch ((data[0] >> 3) % 5) {
    case 0:
      handler = cRequestConfigHandler::create({}, "config", [](engine::Dictionary* params) {
        if (params) params->count();
      });
      break;
    case 1:
      handler = cQueryHandler::create({}, "query", [](engine::Array* results, int) {
        if (results) results->count();
      });
      break;
    case 2:
      handler = cQueryUserHandler::create({}, "users", [](engine::Array*, int) {});
      break;
    case 3:
      handler = cCloudFunctionHandler::create({}, "function", engine::Dictionary::create(),
                                              [](engine::Dictionary*, engine::Ref*) {});
      break;
    default:
      handler = cSaveHandler::create({}, "save", [](engine::Array*) {});
      break;
  }
  handler->onHttpRequestCompleted(*backend, &response);
  // Both references are dropped before endRun clears the pool, so neither object is still held
  // from here by then.
  handler = nullptr;
  backend = nullptr;
  fuzz::endRun();
  return 0;
}
