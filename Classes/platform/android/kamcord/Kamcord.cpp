#include "Kamcord.h"

#include <jni.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr const char* kClass = "com/kamcord/android/Kamcord";

// The calling thread's environment in the process's Java VM; null when there is none
// or the thread is not attached (the game calls from its main thread, which is).
JNIEnv* environment() {
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count == 0) return nullptr;
  void* env = nullptr;
  return vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

// Calls a static method of the service; a missing VM, class or method skips the call.
template <class Call>
void callService(const char* name, const char* signature, Call call) {
  JNIEnv* env = environment();
  if (!env) return;
  jclass cls = env->FindClass(kClass);
  jmethodID method = cls ? env->GetStaticMethodID(cls, name, signature) : nullptr;
  if (method) call(env, cls, method);
  if (env->ExceptionCheck()) {
    std::fprintf(stderr, "Kamcord: %s failed\n", name);
    env->ExceptionClear();
  }
  if (cls) env->DeleteLocalRef(cls);
}

void callVoid(const char* name) {
  callService(name, "()V", [](JNIEnv* env, jclass cls, jmethodID method) { env->CallStaticVoidMethod(cls, method); });
}

// Calls a static method that takes texts. They cross as their UTF-8 bytes: JNI's own
// string conversion takes a modified UTF-8 that names outside the basic plane (emoji)
// do not follow.
void callWithTexts(const char* name, std::initializer_list<const char*> texts) {
  std::string signature = "(";
  for (std::size_t i = 0; i < texts.size(); ++i) signature += "[B";
  signature += ")V";
  callService(name, signature.c_str(), [texts](JNIEnv* env, jclass cls, jmethodID method) {
    std::vector<jvalue> arguments;
    for (const char* text : texts) {
      const std::string bytes = text ? text : "";
      jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
      if (!array) break;
      env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
      jvalue value{};
      value.l = array;
      arguments.push_back(value);
    }
    if (arguments.size() == texts.size()) env->CallStaticVoidMethodA(cls, method, arguments.data());
    for (const jvalue& value : arguments) env->DeleteLocalRef(value.l);
  });
}

}  // namespace

extern "C" {

void Kamcord_StartRecording(void) { callVoid("startRecording"); }
void Kamcord_StopRecording(void) { callVoid("stopRecording"); }
void Kamcord_Pause(void) { callVoid("pause"); }
void Kamcord_Resume(void) { callVoid("resume"); }
void Kamcord_ShowView(void) { callVoid("showView"); }
void Kamcord_ShowWatchView(void) { callVoid("showWatchView"); }

int Kamcord_IsPaused(void) {
  int paused = 0;
  callService("isPaused", "()Z", [&paused](JNIEnv* env, jclass cls, jmethodID method) {
    paused = env->CallStaticBooleanMethod(cls, method) == JNI_TRUE;
  });
  return paused;
}

void Kamcord_SetVideoTitle(const char* title) { callWithTexts("setVideoTitle", {title}); }
void Kamcord_SetFacebookDescription(const char* description) { callWithTexts("setFacebookDescription", {description}); }
void Kamcord_SetYouTubeSettings(const char* description, const char* tags) {
  callWithTexts("setYouTubeSettings", {description, tags});
}
void Kamcord_SetTwitterDescription(const char* description) { callWithTexts("setTwitterDescription", {description}); }
void Kamcord_SetDefaultEmailSubject(const char* subject) { callWithTexts("setDefaultEmailSubject", {subject}); }
void Kamcord_SetDefaultEmailBody(const char* body) { callWithTexts("setDefaultEmailBody", {body}); }

}  // extern "C"
