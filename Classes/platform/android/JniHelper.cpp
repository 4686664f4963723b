#include "platform/android/JniHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace platform::android {
namespace {

constexpr const char* kTag = "JniHelper";
constexpr char32_t kReplacement = 0xFFFD;

std::atomic<JavaVM*> sJavaVM{nullptr};

// Detaches a thread that getEnv attached, when the thread ends.
struct AttachedThread {
  bool attached = false;
  ~AttachedThread() {
    if (JavaVM* vm = sJavaVM.load(); attached && vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread tAttached;

}  // namespace

std::atomic<int> JniHelper::sGlobalReferences{0};

void JniHelper::setJavaVM(JavaVM* vm) { sJavaVM.store(vm); }
JavaVM* JniHelper::getJavaVM() { return sJavaVM.load(); }

JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = sJavaVM.load();
  if (!vm) return nullptr;
  void* env = nullptr;
  const jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
  if (state == JNI_OK) return static_cast<JNIEnv*>(env);
  if (state != JNI_EDETACHED) {
    ENGINE_LOGE(kTag, "Failed to get the environment using GetEnv()");
    return nullptr;
  }
  if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
    ENGINE_LOGE(kTag, "Failed to attach this thread to the Java VM");
    return nullptr;
  }
  tAttached.attached = true;
  return static_cast<JNIEnv*>(env);
}

bool JniHelper::clearException(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return false;
  LocalRef thrown(env, env->ExceptionOccurred());
  env->ExceptionClear();
  // The exception's own text goes to our log, not the VM's error stream.
  std::string text = "(no description)";
  LocalRef throwable(env, env->FindClass("java/lang/Throwable"));
  jmethodID describe = env->GetMethodID(static_cast<jclass>(throwable.get()), "toString", "()Ljava/lang/String;");
  LocalRef description(env, env->CallObjectMethod(thrown.get(), describe));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
  } else {
    text = toString(env, static_cast<jstring>(description.get()));
  }
  ENGINE_LOGE(kTag, "!! exception in Java call: %s: %s", what, text.c_str());
  return true;
}

jstring JniHelper::newString(JNIEnv* env, std::string_view utf8) {
  std::u16string units;
  units.reserve(utf8.size());
  for (char32_t point : engine::utf8::decode(utf8)) {
    if (point < 0x10000) {
      units.push_back(static_cast<char16_t>(point));
    } else {
      point -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    }
  }
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::optional<std::string> JniHelper::toOptionalString(JNIEnv* env, jstring text) {
  if (!text) return std::nullopt;
  const jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    const bool high = unit >= 0xD800 && unit < 0xDC00;
    const bool low = unit >= 0xDC00 && unit < 0xE000;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      engine::utf8::append(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      engine::utf8::append(out, high || low ? kReplacement : unit);
    }
  }
  return out;
}

std::string JniHelper::toString(JNIEnv* env, jstring text) { return toOptionalString(env, text).value_or(""); }

int JniHelper::liveGlobalReferences() { return sGlobalReferences.load(); }

GlobalRef::GlobalRef(JNIEnv* env, jobject object) {
  if (!object) return;
  _object = env->NewGlobalRef(object);
  if (_object) ++JniHelper::sGlobalReferences;
}

void GlobalRef::reset() {
  if (!_object) return;
  if (JNIEnv* env = JniHelper::getEnv()) env->DeleteGlobalRef(_object);
  _object = nullptr;
  --JniHelper::sGlobalReferences;
}

JavaArguments::~JavaArguments() {
  for (jobject local : _locals) _env->DeleteLocalRef(local);
}

void JavaArguments::add(const std::string& text) {
  jstring local = JniHelper::newString(_env, text);
  _locals.push_back(local);
  push().l = local;
}

std::optional<StaticMethod> StaticMethod::find(const char* classPath, const char* name, const char* signature) {
  JNIEnv* env = JniHelper::getEnv();
  if (!env) {
    ENGINE_LOGE(kTag, "no Java VM: %s.%s not called", classPath, name);
    return std::nullopt;
  }
  jclass cls = env->FindClass(classPath);
  if (!cls) {
    env->ExceptionClear();
    ENGINE_LOGE(kTag, "Java class %s not found", classPath);
    return std::nullopt;
  }
  jmethodID method = env->GetStaticMethodID(cls, name, signature);
  if (!method) {
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    ENGINE_LOGE(kTag, "Java method %s.%s%s not found", classPath, name, signature);
    return std::nullopt;
  }
  return StaticMethod(env, cls, method);
}

StaticMethod::StaticMethod(StaticMethod&& other) noexcept
    : _env(other._env), _class(other._class), _method(other._method) {
  other._class = nullptr;
}

StaticMethod::~StaticMethod() {
  if (_class) _env->DeleteLocalRef(_class);
}

}  // namespace platform::android
