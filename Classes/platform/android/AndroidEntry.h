#pragma once
// Where the Android application's Java side enters the native library, apart from the
// store's natives: the library load, the engine's start-up hook, the host activity's
// expansion-file path and the games service's sign-in results.
//
// The sign-in natives and the path may come on any Java thread; the sign-in results are
// handed to the main thread and raised there.

#include <jni.h>

#include "framework/app/cAppDelegate.h"

namespace platform::android {

// What the game gives the delegate the start-up hook creates (set before the hook).
void setApplicationHooks(cAppDelegate::Hooks hooks);
// The delegate the start-up hook created; null before it ran.
cAppDelegate* applicationDelegate();

}  // namespace platform::android

extern "C" {
// Java loads the library: the VM is kept for every later call.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
// The engine's Android glue, once at start on the main thread: installs the Android
// core, creates it here (so its store bridge belongs to this thread) and creates the
// application delegate.
void engine_android_app_init(JNIEnv* env, jobject activity);

JNIEXPORT void JNICALL Java_com_fernwick_quellmoor_AppActivity_nativeSetObbPath(JNIEnv* env, jclass cls, jstring path);
JNIEXPORT void JNICALL Java_com_fernwick_tools_gms_UtilActivity_nativeOnSignInSucceeded(JNIEnv* env, jobject self);
JNIEXPORT void JNICALL Java_com_fernwick_tools_gms_UtilActivity_nativeOnSignInFailed(JNIEnv* env, jobject self);
}
