#pragma once
// A game controller of its own on a scripted backend: the loopback HTTPS peer answers
// each path from a table the test fills, the shipped definition files are loaded, and
// every controller event is recorded in the order raised.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "BackendTestSupport.h"
#include "engine/core/Dictionary.h"
#include "engine/core/RefPtr.h"
#include "game/GameLogic.h"

namespace quellmoor::test {

// Records the ids it hears.
class EventRecorder : public engine::Ref, public cEventListener {
 public:
  explicit EventRecorder(std::vector<int>& heard) : _heard(heard) {}
  void listenTo(cEventDispatcher& dispatcher);

 private:
  std::vector<int>& _heard;
  std::vector<engine::RefPtr<engine::Ref>> _probes;
};

class GameFlowTest : public BackendTest {
 protected:
  GameFlowTest();
  ~GameFlowTest() override;

  using Route = std::function<ScriptedReply(const ReceivedRequest&)>;
  // Answers a path ("/1/functions/drawCards_1_3") from now on.
  void route(const std::string& path, Route answer);
  // Answers a cloud function with this result (the status word and server time added).
  void cloud(const std::string& function, const std::string& resultFields);
  // Answers a class or user query with these rows (and "count").
  void rows(const std::string& path, const std::string& rowsJson, int count = 0);
  // The requests received on a path, in order.
  std::vector<ReceivedRequest> requestsTo(const std::string& path) const;
  // The JSON body of the last request to a path.
  engine::RefPtr<engine::Dictionary> lastBody(const std::string& path) const;
  // A query's decoded parameter of the last request to a path.
  std::string lastQuery(const std::string& path, const std::string& key) const;

  // Frames of the application (the controller's frame step) and the network until idle.
  void run();

  // The backend's clock: the manual wall clock.
  std::string serverTime() const;

  engine::RefPtr<GameLogic> logic;
  std::vector<int> heard;
  engine::RefPtr<EventRecorder> recorder;

 private:
  mutable std::mutex _mutex;
  std::map<std::string, Route> _routes;
};

}  // namespace quellmoor::test
