#pragma once
// The JNI plumbing every bridge uses: the process's Java VM, the calling thread's
// environment, Java strings to and from UTF-8 (through UTF-16, so texts outside the
// basic plane cross intact), and calls of static Java methods that look the method up
// each time and fall back when the class or method is missing.
//
// A failed lookup or a Java exception is cleared and logged here, so no caller is ever
// left with a pending exception.

#include <jni.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::android {

class JniHelper {
 public:
  // Kept from JNI_OnLoad, or set by a host that made the VM itself.
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();
  // The calling thread's environment, attaching a native thread (it is detached again
  // when the thread ends); null without a VM.
  static JNIEnv* getEnv();

  // Clears a pending exception and logs it with `what`; true when there was one.
  static bool clearException(JNIEnv* env, const char* what);

  // A new local Java string of UTF-8 text (malformed bytes are dropped).
  static jstring newString(JNIEnv* env, std::string_view utf8);
  // The text of a Java string; "" for null. Unpaired surrogates become U+FFFD.
  static std::string toString(JNIEnv* env, jstring text);
  static std::optional<std::string> toOptionalString(JNIEnv* env, jstring text);

  // Global references made through GlobalRef that are still alive (tests check that
  // everything made is released).
  static int liveGlobalReferences();

 private:
  friend class GlobalRef;
  static std::atomic<int> sGlobalReferences;
};

// Owns one global reference.
class GlobalRef {
 public:
  GlobalRef() = default;
  GlobalRef(JNIEnv* env, jobject object);
  ~GlobalRef() { reset(); }
  GlobalRef(const GlobalRef&) = delete;
  GlobalRef& operator=(const GlobalRef&) = delete;
  GlobalRef(GlobalRef&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
  GlobalRef& operator=(GlobalRef&& other) noexcept {
    if (this != &other) {
      reset();
      _object = std::exchange(other._object, nullptr);
    }
    return *this;
  }

  jobject get() const { return _object; }
  explicit operator bool() const { return _object != nullptr; }
  void reset();

 private:
  jobject _object = nullptr;
};

// Owns one local reference of the current frame.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject object) : _env(env), _object(object) {}
  ~LocalRef() {
    if (_object) _env->DeleteLocalRef(_object);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jobject get() const { return _object; }

 private:
  JNIEnv* _env;
  jobject _object;
};

// The arguments of one Java call; texts become Java strings that live as long as this.
class JavaArguments {
 public:
  explicit JavaArguments(JNIEnv* env) : _env(env) {}
  ~JavaArguments();
  JavaArguments(const JavaArguments&) = delete;
  JavaArguments& operator=(const JavaArguments&) = delete;

  void add(const std::string& text);
  void add(const char* text) { add(std::string(text ? text : "")); }
  void add(int32_t value) { push().i = value; }
  void add(int64_t value) { push().j = value; }
  void add(bool value) { push().z = value ? JNI_TRUE : JNI_FALSE; }
  void add(jobject object) { push().l = object; }
  const jvalue* values() const { return _values.data(); }

 private:
  jvalue& push() { return _values.emplace_back(jvalue{}); }

  JNIEnv* _env;
  std::vector<jvalue> _values;
  std::vector<jobject> _locals;
};

// A static method found by class path, name and signature, with a local reference to
// its class that goes with this object.
class StaticMethod {
 public:
  // Nothing (one log line) when there is no VM, or the class or method is missing.
  static std::optional<StaticMethod> find(const char* classPath, const char* name, const char* signature);
  StaticMethod(StaticMethod&& other) noexcept;
  StaticMethod& operator=(StaticMethod&&) = delete;
  ~StaticMethod();

  JNIEnv* env() const { return _env; }
  jclass classId() const { return _class; }
  jmethodID methodId() const { return _method; }

 private:
  StaticMethod(JNIEnv* env, jclass cls, jmethodID method) : _env(env), _class(cls), _method(method) {}
  JNIEnv* _env;
  jclass _class;
  jmethodID _method;
};

// Calls a static Java method. R is void, bool, int32_t, int64_t or std::string (a null
// Java string reads as ""). Nothing when the method can't be found or it threw.
// For void the answer tells whether the call was made.
template <class R, class... Args>
auto callStatic(const char* classPath, const char* name, const char* signature, const Args&... args)
    -> std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> {
  auto method = StaticMethod::find(classPath, name, signature);
  if (!method) return std::nullopt;
  JNIEnv* env = method->env();
  JavaArguments arguments(env);
  (arguments.add(args), ...);
  std::conditional_t<std::is_void_v<R>, bool, R> result{};
  if constexpr (std::is_void_v<R>) {
    env->CallStaticVoidMethodA(method->classId(), method->methodId(), arguments.values());
    result = true;
  } else if constexpr (std::is_same_v<R, bool>) {
    result = env->CallStaticBooleanMethodA(method->classId(), method->methodId(), arguments.values()) == JNI_TRUE;
  } else if constexpr (std::is_same_v<R, int32_t>) {
    result = env->CallStaticIntMethodA(method->classId(), method->methodId(), arguments.values());
  } else if constexpr (std::is_same_v<R, int64_t>) {
    result = env->CallStaticLongMethodA(method->classId(), method->methodId(), arguments.values());
  } else {
    static_assert(std::is_same_v<R, std::string>, "unsupported result type");
    LocalRef text(env, env->CallStaticObjectMethodA(method->classId(), method->methodId(), arguments.values()));
    if (!JniHelper::clearException(env, name)) return JniHelper::toString(env, static_cast<jstring>(text.get()));
    return std::nullopt;
  }
  if (JniHelper::clearException(env, name)) return std::nullopt;
  return result;
}

}  // namespace platform::android
