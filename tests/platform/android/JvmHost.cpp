/*
 * Runs a Java VM inside the test process and wraps the JNI steps a test needs to set, call and
 * read static members of Java classes. The helpers get their environment from JvmHost::env(),
 * whose first call creates the VM and hands it to JniHelper, so the platform code under test works
 * in the same VM. A missing class or a Java exception becomes a std::runtime_error. Text the VM
 * prints gathers in one buffer, shared under a mutex, until takeOutput() drains it.
 */
#include "JvmHost.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "platform/android/JniHelper.h"

#ifndef QUELLMOOR_ANDROID_CLASSES
#error "the class folder of the Java stand-ins is not set"
#endif

namespace quellmoor::test {
namespace {

// Guards gOutput: the VM may print from threads of its own while a test is reading.
std::mutex gOutputMutex;
std::string gOutput;

// The VM's own printing (checked-JNI warnings, exception traces) comes here.
jint JNICALL keepOutput(FILE*, const char* format, va_list arguments) {
  char buffer[4096];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  std::lock_guard lock(gOutputMutex);
  gOutput += buffer;
  return length;
}

// Throws when creation fails. The static in env() then stays uninitialised, so the next env() call
// tries again.
JavaVM* makeVm() {
  // The option below holds only a pointer into this string, so it has to stay alive until
  // JNI_CreateJavaVM has returned.
  std::string classPath = std::string("-Djava.class.path=") + QUELLMOOR_ANDROID_CLASSES;
  JavaVMOption options[] = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>("-Xmx64m"), nullptr},
      {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
      {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepOutput)},
  };
  JavaVMInitArgs arguments{};
  arguments.version = JNI_VERSION_1_8;
  arguments.nOptions = static_cast<jint>(std::size(options));
  arguments.options = options;
  // With JNI_FALSE an option the VM doesn't know makes creation fail, so a mistyped or unsupported
  // option shows up at once.
  arguments.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  void* env = nullptr;
  if (JNI_CreateJavaVM(&vm, &env, &arguments) != JNI_OK) throw std::runtime_error("no Java VM");
  // Has to come before any platform code makes a Java call, since that code gets its VM from
  // JniHelper.
  platform::android::JniHelper::setJavaVM(vm);
  return vm;
}

jclass findClass(JNIEnv* env, const char* cls) {
  jclass found = env->FindClass(cls);
  if (!found) throw std::runtime_error(std::string("test class missing: ") + cls);
  return found;
}

// ExceptionDescribe also clears the pending exception. That matters because few JNI functions may
// be called while one is pending, and the next test uses the same environment.
void check(JNIEnv* env, const char* what) {
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    throw std::runtime_error(std::string("Java threw in ") + what);
  }
}

// Common path of the three setters: looks up class and field, then lets the callable do the typed
// store. The signature must be the field's exact JNI type, as "I" for an int; otherwise the lookup
// raises NoSuchFieldError and check() throws before the null id can be used.
template <class Set>
void setStatic(const char* cls, const char* field, const char* signature, Set set) {
  JNIEnv* env = JvmHost::env();
  jclass found = findClass(env, cls);
  jfieldID id = env->GetStaticFieldID(found, field, signature);
  check(env, field);
  set(env, found, id);
  env->DeleteLocalRef(found);
}

}  // namespace

// GetEnv answers for the calling thread only and yields null on a thread that isn't attached to
// the VM.
JNIEnv* JvmHost::env() {
  static JavaVM* vm = makeVm();
  void* env = nullptr;
  vm->GetEnv(&env, JNI_VERSION_1_8);
  return static_cast<JNIEnv*>(env);
}

// Copies and clears under one lock, so text printed meanwhile waits for the next call instead of
// being lost. Blank lines are left out.
std::vector<std::string> JvmHost::takeOutput() {
  std::lock_guard lock(gOutputMutex);
  std::vector<std::string> lines;
  std::istringstream text(gOutput);
  for (std::string line; std::getline(text, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  gOutput.clear();
  return lines;
}

namespace java {

// Calls a static method. The variadic arguments go to JNI unchecked, so their number and types
// must match the signature: a jstring for Ljava/lang/String;, a jlong for J.
void callVoid(const char* cls, const char* method, const char* signature, ...) {
  JNIEnv* env = JvmHost::env();
  jclass found = findClass(env, cls);
  jmethodID id = env->GetStaticMethodID(found, method, signature);
  check(env, method);
  va_list arguments;
  va_start(arguments, signature);
  env->CallStaticVoidMethodV(found, id, arguments);
  va_end(arguments);
  check(env, method);
  env->DeleteLocalRef(found);
}

void setBool(const char* cls, const char* field, bool value) {
  setStatic(cls, field, "Z", [value](JNIEnv* env, jclass c, jfieldID id) { env->SetStaticBooleanField(c, id, value); });
}

void setInt(const char* cls, const char* field, int value) {
  setStatic(cls, field, "I", [value](JNIEnv* env, jclass c, jfieldID id) { env->SetStaticIntField(c, id, value); });
}

// A null value stores a Java null. Other text goes through NewStringUTF, which reads modified
// UTF-8.
void setString(const char* cls, const char* field, const char* value) {
  setStatic(cls, field, "Ljava/lang/String;", [value](JNIEnv* env, jclass c, jfieldID id) {
    jstring text = value ? env->NewStringUTF(value) : nullptr;
    env->SetStaticObjectField(c, id, text);
    if (text) env->DeleteLocalRef(text);
  });
}

// The call is a pointer to one of JNIEnv's variadic CallStatic...Method members, so a single body
// serves each number type. Result must be the type that member returns.
template <class Result, class Call>
Result callNumber(const char* cls, const char* method, const char* signature, Call call) {
  JNIEnv* env = JvmHost::env();
  jclass found = findClass(env, cls);
  jmethodID id = env->GetStaticMethodID(found, method, signature);
  check(env, method);
  const Result value = (env->*call)(found, id);
  check(env, method);
  env->DeleteLocalRef(found);
  return value;
}

long long getLong(const char* cls, const char* method) {
  return callNumber<jlong>(cls, method, "()J", &JNIEnv::CallStaticLongMethod);
}

int getInt(const char* cls, const char* method) {
  return callNumber<jint>(cls, method, "()I", &JNIEnv::CallStaticIntMethod);
}

std::vector<std::string> takeCalls() {
  JNIEnv* env = JvmHost::env();
  jclass found = findClass(env, "com/fernwick/standin/CallLog");
  jmethodID take = env->GetStaticMethodID(found, "take", "()[Ljava/lang/String;");
  auto* lines = static_cast<jobjectArray>(env->CallStaticObjectMethod(found, take));
  check(env, "CallLog.take");
  std::vector<std::string> calls;
  for (jsize i = 0; i < env->GetArrayLength(lines); ++i) {
    auto* line = static_cast<jstring>(env->GetObjectArrayElement(lines, i));
    calls.push_back(platform::android::JniHelper::toString(env, line));
    // Test code isn't entered from Java, so no returning native frame frees its local references.
    // Without this delete, one would stay behind for each logged call.
    env->DeleteLocalRef(line);
  }
  env->DeleteLocalRef(lines);
  env->DeleteLocalRef(found);
  return calls;
}

// The caller owns the returned local reference. Rows may differ in length: {{"a", nullopt}, {}}
// gives one row of length 2 with null in its second slot, and one of length 0.
jobjectArray rows(const std::vector<Row>& rows) {
  JNIEnv* env = JvmHost::env();
  jclass stringClass = findClass(env, "java/lang/String");
  // An outer array's element type is itself an array class, which FindClass takes in descriptor
  // form, with the leading bracket and the semicolon.
  jclass rowClass = findClass(env, "[Ljava/lang/String;");
  jobjectArray table = env->NewObjectArray(static_cast<jsize>(rows.size()), rowClass, nullptr);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    jobjectArray row = env->NewObjectArray(static_cast<jsize>(rows[r].size()), stringClass, nullptr);
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      // NewObjectArray has already filled the row with null, so skipping the slot is enough.
      if (!rows[r][c]) continue;
      jstring text = platform::android::JniHelper::newString(env, *rows[r][c]);
      env->SetObjectArrayElement(row, static_cast<jsize>(c), text);
      env->DeleteLocalRef(text);
    }
    env->SetObjectArrayElement(table, static_cast<jsize>(r), row);
    env->DeleteLocalRef(row);
  }
  env->DeleteLocalRef(rowClass);
  env->DeleteLocalRef(stringClass);
  return table;
}

}  // namespace java
}  // namespace quellmoor::test
