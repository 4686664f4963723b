/*
 * Runs a game controller against a scripted peer whose one handler looks up each request's path in
 * a table of routes. A test fills the table through route, cloud or rows, starts something on the
 * controller and calls run, which alternates application frames with network work until nothing is
 * pending. The read-back methods then search the requests the peer kept. The table is shared
 * between the test and the handler, so both take the mutex.
 */
#include "GameFlowTestSupport.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "framework/app/cApplication.h"
#include "game/backend/cBackend.h"
#include "game/config/NewGameConfig.h"
#include "game/db/DBValues.h"
#include "model/cGamePlayer.h"

namespace quellmoor::test {

namespace {

// One listener object per id, so each knows what it heard.
class Probe : public engine::Ref, public cEventListener {
 public:
  Probe(int id, std::vector<int>& heard) : _id(id), _heard(heard) {}
  // The callback's argument carries no event id, so one shared listener could not tell events
  // apart.
  void onEvent(engine::Ref*) { _heard.push_back(_id); }

 private:
  int _id;
  std::vector<int>& _heard;
};

}  // namespace

void EventRecorder::listenTo(cEventDispatcher& dispatcher) {
  for (int id = GameLogicEvent::kFirst; id <= GameLogicEvent::kLast; ++id) {
    auto probe = engine::makeRef<Probe>(id, _heard);
    dispatcher.addEvent(id, probe.get(), event_handler(Probe::onEvent), true);
    // The recorder holds a reference to each probe, so the raw pointer given to the dispatcher
    // stays valid as long as the recorder lives.
    _probes.push_back(probe);
  }
}

GameFlowTest::GameFlowTest() {
  engine::FileUtils::getInstance()->addSearchPath(QUELLMOOR_RESOURCES_DIR, true);
  peer.setHandler([this](const ReceivedRequest& request) {
    Route answer;
    {
      // The lock covers just the lookup and copy. The answer runs after it is released, so a route
      // may itself call route() without deadlocking on this non-recursive mutex.
      std::lock_guard<std::mutex> lock(_mutex);
      auto found = _routes.find(request.path);
      if (found != _routes.end()) answer = found->second;
    }
    if (!answer) return ScriptedReply{404, R"({"code":141,"error":"no route"})"};
    return answer(request);
  });
  NewGameConfig::Singleton()->setParams(nullptr);
  logic = GameLogic::create(backend.get());
  logic->loadDefinitionFiles();
  logic->resetData();
  cGamePlayer::singleton()->setUsername("user-1");
  cGamePlayer::singleton()->setLoginSession("session-1");
  // Listening starts after the definitions are loaded and the data reset, so events raised by
  // those steps do not appear in heard.
  recorder = engine::makeRef<EventRecorder>(heard);
  recorder->listenTo(*logic);
  // Asked before every realtime connect: no fresh token, so the one held is used.
  cloud("requestRealtimeToken", "");
}

GameFlowTest::~GameFlowTest() = default;

void GameFlowTest::route(const std::string& path, Route answer) {
  std::lock_guard<std::mutex> lock(_mutex);
  _routes[path] = std::move(answer);
}

std::string GameFlowTest::serverTime() const {
  // The main thread does not move the manual clock while requests are answered.
  return formatBackendDate(cDateTime(static_cast<int64_t>(wall.now())));
}

void GameFlowTest::cloud(const std::string& function, const std::string& resultFields) {
  // The time is read when a request is answered, not when the route is set. resultFields is
  // spliced in as bare JSON members without braces, such as "gold":5.
  route("/1/functions/" + function, [this, resultFields](const ReceivedRequest&) {
    return ScriptedReply{200, R"({"result":{"replyStr":"","serverTime":")" + serverTime() + "\"" +
                                  (resultFields.empty() ? "" : "," + resultFields) + "}}"};
  });
}

void GameFlowTest::rows(const std::string& path, const std::string& rowsJson, int count) {
  const std::string body = R"({"results":)" + rowsJson + R"(,"count":)" + std::to_string(count) + "}";
  route(path, [body](const ReceivedRequest&) { return ScriptedReply{200, body}; });
}

std::vector<ReceivedRequest> GameFlowTest::requestsTo(const std::string& path) const {
  std::vector<ReceivedRequest> found;
  for (const ReceivedRequest& request : peer.requests())
    if (request.path == path) found.push_back(request);
  return found;
}

engine::RefPtr<engine::Dictionary> GameFlowTest::lastBody(const std::string& path) const {
  const auto found = requestsTo(path);
  if (found.empty()) return {};
  auto parsed = engine::parseJson(found.back().body);
  return engine::RefPtr<engine::Dictionary>(parsed.dictionary());
}

// Returns an empty string when there is no request, no such key, or a key without a value. Pairs
// are split before decoding, so an encoded & or = stays inside its value.
std::string GameFlowTest::lastQuery(const std::string& path, const std::string& key) const {
  const auto found = requestsTo(path);
  if (found.empty()) return {};
  const std::string query = found.back().rawQuery();
  std::size_t start = 0;
  while (start < query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (cBackend::urlDecode(pair.substr(0, equals)) == key)
      return equals == std::string::npos ? std::string() : cBackend::urlDecode(pair.substr(equals + 1));
    start = end + 1;
  }
  return {};
}

void GameFlowTest::run() {
  using namespace std::chrono_literals;
  for (int round = 0; round < 2000; ++round) {
    cApplication::sharedApplication()->dispatchEvent(kAppEventFrame);
    backend->updateRequests();
    if (logic->isPatchingResources()) {
      // Finished package work is taken up by another frame before the pending count may end the
      // loop.
      logic->waitForResourcePackageWork();
      continue;
    }
    if (client.pendingCount() == 0) return;
    client.pump(20ms);
  }
  ADD_FAILURE() << "still busy";
}

}  // namespace quellmoor::test
