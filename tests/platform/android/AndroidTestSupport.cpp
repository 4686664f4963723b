#include "AndroidTestSupport.h"

#include <dlfcn.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "platform/android/JniHelper.h"

namespace quellmoor::test {
namespace {

// On a device the VM finds the entry natives by their exported names when it loads
// the library; here the library is the test program, so the names are looked up the
// same way and registered.
void registerEntryNatives() {
  // The static initializer runs once per process, in the first test's set-up. If it throws, the
  // variable stays uninitialised and the next call tries again.
  static const bool registered = [] {
    JNIEnv* env = JvmHost::env();
    auto bind = [env](const char* cls, const char* name, const char* signature, const char* symbol) {
      void* function = dlsym(RTLD_DEFAULT, symbol);
      if (!function) throw std::runtime_error(std::string("not exported: ") + symbol);
      JNINativeMethod method{const_cast<char*>(name), const_cast<char*>(signature), function};
      jclass found = env->FindClass(cls);
      if (!found || env->RegisterNatives(found, &method, 1) != JNI_OK) throw std::runtime_error(symbol);
      env->DeleteLocalRef(found);
    };
    bind("com/fernwick/tools/gms/UtilActivity", "nativeOnSignInSucceeded", "()V",
         "Java_com_fernwick_tools_gms_UtilActivity_nativeOnSignInSucceeded");
    bind("com/fernwick/tools/gms/UtilActivity", "nativeOnSignInFailed", "()V",
         "Java_com_fernwick_tools_gms_UtilActivity_nativeOnSignInFailed");
    bind("com/fernwick/quellmoor/AppActivity", "nativeSetObbPath", "(Ljava/lang/String;)V",
         "Java_com_fernwick_quellmoor_AppActivity_nativeSetObbPath");
    return true;
  }();
  (void)registered;
}

}  // namespace

EventRecorder::EventRecorder(cEventDispatcher& dispatcher) {
  // The handler receives no event number, so the template argument carries it: each number here
  // must equal the value of the constant beside it, or the recorder notes the wrong event.
  dispatcher.addEvent(kAppEventProductsReceived, this, event_handler(EventRecorder::on<8>), true);
  dispatcher.addEvent(kAppEventProductsEmpty, this, event_handler(EventRecorder::on<9>), true);
  dispatcher.addEvent(kAppEventReceiptAdded, this, event_handler(EventRecorder::on<10>), true);
  dispatcher.addEvent(kAppEventPurchaseFailed, this, event_handler(EventRecorder::on<11>), true);
  dispatcher.addEvent(kAppEventQueuedReceiptsRetrieved, this, event_handler(EventRecorder::on<15>), true);
  dispatcher.addEvent(kAppEventGameCenterSignedIn, this, event_handler(EventRecorder::on<16>), true);
  dispatcher.addEvent(kAppEventGameCenterAlreadySignedIn, this, event_handler(EventRecorder::on<17>), true);
  dispatcher.addEvent(kAppEventGameCenterSignInFailed, this, event_handler(EventRecorder::on<20>), true);
}

void EventRecorder::record(int id) {
  events.push_back(id);
  // Once false, the flag stays false, so a single event from another thread is remembered to the
  // end of the test.
  allOnMainThread = allOnMainThread && std::this_thread::get_id() == _mainThread;
  // Runs after the event is stored, so the callback already finds it in the list.
  if (onEvent) onEvent(id);
}

void AndroidTest::SetUp() {
  JvmHost::env();
  registerEntryNatives();
  java::callVoid(kStore, "reset", "()V");
  java::setBool(kGames, "signedIn", false);
  java::setBool(kGames, "signInSucceeds", true);
  java::setBool(kGames, "unavailable", false);
  java::setBool(kUtils, "dataConnected", true);
  // Work left in the queue by an earlier test would otherwise run against this test's core.
  engine::FrameLoop::getInstance()->getMainThreadQueue().clear();
  engine::FileUtils::getInstance()->setWritablePath(folder.path() + "/");
  engine::UserDefault::getInstance()->setFilePath(folder.path() + "/UserDefault.json");
  // The sink captures the fixture, so tear-down has to replace it before the fixture dies. A
  // message with an empty tag is kept as ": message".
  engine::setLogSink([this](engine::LogLevel, std::string_view tag, std::string_view message) {
    logLines.push_back(std::string(tag) + ": " + std::string(message));
  });
  platform::android::cAndroidApplication::install();
  core = platform::android::cAndroidApplication::shared();
  recorder = engine::makeRef<EventRecorder>(*core);
  // Drops the calls and output of the set-up itself, so that a test sees only its own.
  java::takeCalls();
  JvmHost::takeOutput();
}

void AndroidTest::TearDown() {
  recorder = nullptr;
  cApplication::destroySharedApplication();
  // The queue and the autorelease pool are emptied before the count below, so nothing parked in
  // them is taken for a leak.
  runMainThread();
  engine::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(platform::android::JniHelper::liveGlobalReferences(), 0) << "a global reference was not released";
  EXPECT_THAT(JvmHost::takeOutput(), ::testing::IsEmpty()) << "the Java VM printed warnings or exceptions";
  engine::setLogSink({});
}

void AndroidTest::runMainThread() { engine::FrameLoop::getInstance()->getMainThreadQueue().drain(); }

void AndroidTest::awaitStore() {
  // The wait comes first: draining before the store's threads have posted their answers would miss
  // them.
  java::callVoid(kStore, "awaitAnswers", "()V");
  runMainThread();
}

std::vector<std::string> AndroidTest::logLinesWith(const std::string& part) const {
  std::vector<std::string> found;
  for (const auto& line : logLines)
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

}  // namespace quellmoor::test
