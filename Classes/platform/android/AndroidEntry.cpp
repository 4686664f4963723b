/*
 * Receives calls from the Java side and connects them to the engine. Start-up installs the Android
 * services and creates the application delegate from the hooks set beforehand. Pause, resume and
 * sign-in calls then post a task to the main thread queue instead of acting on the calling thread,
 * while the expansion-file path is stored directly.
 */
#include "platform/android/AndroidEntry.h"

#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "platform/android/AndroidFileUtils.h"
#include "platform/android/AndroidRecording.h"
#include "platform/android/JniHelper.h"
#include "platform/android/cAndroidApplication.h"

namespace platform::android {
namespace {

// A function-local static is built on first use, so setting the hooks early doesn't depend on the
// initialisation order of other globals.
cAppDelegate::Hooks& hooks() {
  static cAppDelegate::Hooks installed;
  return installed;
}

std::unique_ptr<cAppDelegate>& delegate() {
  static std::unique_ptr<cAppDelegate> created;
  return created;
}

// A sign-in result raised on the main thread; the core is made there when nothing has
// asked for it yet.
void signInResult(bool succeeded) {
  engine::FrameLoop::getInstance()->getMainThreadQueue().post([succeeded] {
    auto* core = cAndroidApplication::shared();
    if (succeeded) {
      core->nativeOnSignInSucceeded();
    } else {
      core->nativeOnSignInFailed();
    }
  });
}

// The activity's pause and resume: the application leaves and comes back, on the main thread.
void activityVisible(bool visible) {
  engine::FrameLoop::getInstance()->getMainThreadQueue().post([visible] {
    // Looked up when the task runs, not when it is posted: a delegate created in between still
    // gets the call, and without one the change is dropped.
    cAppDelegate* app = delegate().get();
    if (!app) return;
    if (visible) {
      app->applicationWillEnterForeground();
    } else {
      app->applicationDidEnterBackground();
    }
  });
}

}  // namespace

void setApplicationHooks(cAppDelegate::Hooks newHooks) { hooks() = std::move(newHooks); }
cAppDelegate* applicationDelegate() { return delegate().get(); }

}  // namespace platform::android

using platform::android::AndroidFileUtils;
using platform::android::JniHelper;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JniHelper::setJavaVM(vm);
  // Tells the VM which JNI version the library needs; a VM that doesn't support it refuses the
  // library.
  return JNI_VERSION_1_6;
}

void engine_android_app_init(JNIEnv* env, jobject) {
  ENGINE_LOGD("main", "engine_android_app_init");
  // Covers a start where no VM has been stored by JNI_OnLoad.
  if (!JniHelper::getJavaVM()) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) JniHelper::setJavaVM(vm);
  }
  AndroidFileUtils::install();
  platform::android::AndroidRecording::install();
  platform::android::cAndroidApplication::shared();
  // Created last, after the installs above. Until then applicationDelegate() is null and pause and
  // resume have no effect.
  platform::android::delegate() = std::make_unique<cAppDelegate>(platform::android::hooks());
}

JNIEXPORT void JNICALL Java_com_fernwick_quellmoor_AppActivity_nativeSetObbPath(JNIEnv* env, jclass, jstring path) {
  // Stored at once on the calling thread; the mutex in AndroidFileUtils guards it.
  AndroidFileUtils::getInstance().setObbPath(JniHelper::toString(env, path));
}

JNIEXPORT void JNICALL Java_com_fernwick_quellmoor_AppActivity_nativeOnPause(JNIEnv*, jclass) {
  platform::android::activityVisible(false);
}

JNIEXPORT void JNICALL Java_com_fernwick_quellmoor_AppActivity_nativeOnResume(JNIEnv*, jclass) {
  platform::android::activityVisible(true);
}

JNIEXPORT void JNICALL Java_com_fernwick_tools_gms_UtilActivity_nativeOnSignInSucceeded(JNIEnv*, jobject) {
  platform::android::signInResult(true);
}

JNIEXPORT void JNICALL Java_com_fernwick_tools_gms_UtilActivity_nativeOnSignInFailed(JNIEnv*, jobject) {
  platform::android::signInResult(false);
}

}  // extern "C"
