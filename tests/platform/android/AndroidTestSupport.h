#pragma once
// Shared set-up of the Android platform tests: the test process's Java VM with the
// stand-ins reset, the Android core installed in place of the desktop one, the log
// captured, and a temporary writable folder. Every test ends with no Java reference of
// ours left and nothing the checked JNI would warn about.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "JvmHost.h"
#include "TempFolder.h"
#include "engine/core/Ref.h"
#include "framework/core/cEventDispatcher.h"
#include "platform/android/cAndroidApplication.h"

namespace quellmoor::test {

inline constexpr const char* kStore = "com/fernwick/tools/PaymentGoogle";
inline constexpr const char* kUtils = "com/fernwick/tools/Utils";
inline constexpr const char* kGames = "com/fernwick/tools/gms/NativeUtils";

// The application events a test hears, in order, with the thread each came on.
class EventRecorder : public engine::Ref, public cEventListener {
 public:
  explicit EventRecorder(cEventDispatcher& dispatcher);

  std::vector<int> events;
  bool allOnMainThread = true;
  // Runs inside the dispatch of each event (a listener doing its work there).
  std::function<void(int)> onEvent;

 private:
  template <int Id>
  void on(engine::Ref*) {
    record(Id);
  }
  void record(int id);

  std::thread::id _mainThread = std::this_thread::get_id();
};

class AndroidTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs what the store's answers posted to the main thread (one frame's drain).
  void runMainThread();
  // Waits for the answers the store sent from threads of its own, then runs them.
  void awaitStore();
  std::vector<std::string> logLinesWith(const std::string& part) const;

  platform::android::cAndroidApplication* core = nullptr;
  engine::RefPtr<EventRecorder> recorder;
  std::vector<std::string> logLines;
  TempFolder folder;
};

}  // namespace quellmoor::test
