/*
 * Sends analytics events and a few device requests to static methods of one Java class through
 * JNI. An event without parameters passes just its name; one with parameters first has them turned
 * into a Java HashMap, with values boxed by engine type, and is dropped with a log line if no map
 * can be made. A second conversion flattens a dictionary into a String array. Both conversions
 * return local references, which are valid only on the thread and within the native call that made
 * them.
 */
#include "platform/android/AndroidAnalyticsUtils.h"

#include <limits>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "framework/services/cIAPItem.h"
#include "platform/android/JniHelper.h"

namespace platform::android {
namespace {

constexpr const char* kTag = "Analytics";

// A boxed Java value of the engine value, or null for kinds the analytics don't take.
jobject boxed(JNIEnv* env, const engine::Ref* value) {
  // The signature picks the valueOf overload. The primitive's C++ type has to agree with it,
  // because JNI's variadic call can't check its arguments.
  auto box = [env](const char* classPath, const char* signature, auto primitive) -> jobject {
    LocalRef cls(env, env->FindClass(classPath));
    jmethodID valueOf = env->GetStaticMethodID(static_cast<jclass>(cls.get()), "valueOf", signature);
    return env->CallStaticObjectMethod(static_cast<jclass>(cls.get()), valueOf, primitive);
  };
  if (auto* text = dynamic_cast<const engine::String*>(value)) return JniHelper::newString(env, text->getString());
  if (auto* integer = dynamic_cast<const engine::Integer*>(value)) {
    const int64_t number = integer->getValue();
    // Both ends of the jint range still fit: 2147483647 becomes an Integer, 2147483648 a Long.
    if (number >= std::numeric_limits<jint>::min() && number <= std::numeric_limits<jint>::max()) {
      return box("java/lang/Integer", "(I)Ljava/lang/Integer;", static_cast<jint>(number));
    }
    return box("java/lang/Long", "(J)Ljava/lang/Long;", static_cast<jlong>(number));
  }
  if (auto* flag = dynamic_cast<const engine::Bool*>(value)) {
    return box("java/lang/Boolean", "(Z)Ljava/lang/Boolean;", static_cast<jboolean>(flag->getValue()));
  }
  if (auto* real = dynamic_cast<const engine::Float*>(value)) {
    // C varargs promote a float to double, so a jdouble is what the call reads for an (F)
    // signature.
    return box("java/lang/Float", "(F)Ljava/lang/Float;", static_cast<jdouble>(real->getValue()));
  }
  return nullptr;
}

// The text a value stands for in a flat key/value string array.
std::string flatText(const engine::Ref* value) {
  if (auto* text = dynamic_cast<const engine::String*>(value)) return text->getString();
  if (auto* integer = dynamic_cast<const engine::Integer*>(value)) return std::to_string(integer->getValue());
  if (dynamic_cast<const engine::Dictionary*>(value)) return "Dictionary";
  if (dynamic_cast<const engine::Array*>(value)) return "Array";
  // Booleans and floats, which boxed does convert, end here. So does a null value, since
  // dynamic_cast of null gives null.
  return "Unknown Object";
}

}  // namespace

jobject AnalyticXStringUtilAndroid::jHashmapFromCCDictionary(JNIEnv* env, const engine::Dictionary& dictionary) {
  LocalRef mapClass(env, env->FindClass("java/util/HashMap"));
  auto* cls = static_cast<jclass>(mapClass.get());
  jmethodID construct = env->GetMethodID(cls, "<init>", "(I)V");
  jmethodID put = env->GetMethodID(cls, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
  // The 1 is just the initial capacity; the HashMap grows as entries are put.
  jobject map = env->NewObject(cls, construct, jint{1});
  if (JniHelper::clearException(env, "new HashMap") || !map) return nullptr;
  for (const auto& entry : dictionary) {
    LocalRef value(env, boxed(env, entry.value.get()));
    // The exception check comes first, as most JNI calls are not allowed while a Java exception is
    // pending. A value without a boxed form skips its own entry and the rest still reach the map.
    if (JniHelper::clearException(env, "analytics value") || !value.get()) continue;
    LocalRef key(env, JniHelper::newString(env, entry.key.toString()));
    LocalRef previous(env, env->CallObjectMethod(map, put, key.get(), value.get()));
    JniHelper::clearException(env, "HashMap.put");
  }
  return map;
}

jobjectArray AnalyticXStringUtilAndroid::jobjectArrayFromCCDictionary(JNIEnv* env,
                                                                      const engine::Dictionary* dictionary) {
  if (!dictionary || dictionary->count() == 0) return nullptr;
  LocalRef stringClass(env, env->FindClass("java/lang/String"));
  // Two slots per entry: three entries give a length of 6, with the second entry's key at index 2
  // and its value at 3.
  jobjectArray array = stringClass.get() ? env->NewObjectArray(static_cast<jsize>(dictionary->count() * 2),
                                                               static_cast<jclass>(stringClass.get()), nullptr)
                                         : nullptr;
  if (JniHelper::clearException(env, "new String[]") || !array) {
    ENGINE_LOGE(kTag, "failed to create a new jobjectArray");
    return nullptr;
  }
  jsize index = 0;
  for (const auto& entry : *dictionary) {
    for (const std::string& text : {entry.key.toString(), flatText(entry.value.get())}) {
      LocalRef element(env, JniHelper::newString(env, text));
      env->SetObjectArrayElement(array, index++, element.get());
    }
  }
  return array;
}

void AndroidUtils::logFlurryEvent(const std::string& name) {
  callStatic<void>(kJavaClass, "flurryLogEvent", "(Ljava/lang/String;)V", name);
}

void AndroidUtils::logFlurryEvent(const std::string& name, const engine::Dictionary& parameters) {
  JNIEnv* env = JniHelper::getEnv();
  if (!env) return;
  // Unlike the array conversion, this one gives an empty map for an empty dictionary, so such an
  // event is still sent.
  LocalRef map(env, AnalyticXStringUtilAndroid::jHashmapFromCCDictionary(env, parameters));
  if (!map.get()) {
    ENGINE_LOGE(kTag, "event %s not sent: no parameter map", name.c_str());
    return;
  }
  callStatic<void>(kJavaClass, "flurryLogEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V", name, map.get());
}

void AndroidUtils::showYouTubeWithId(const std::string& videoId) {
  callStatic<void>(kJavaClass, "showYoutubeVideo", "(Ljava/lang/String;)V", videoId);
}

std::string AndroidUtils::get_android_id_jni() {
  // A call that yields no value gives an empty text, which callers can't tell from an empty id.
  return callStatic<std::string>(kJavaClass, "getUDID", "()Ljava/lang/String;").value_or("");
}

std::string AndroidUtils::get_app_version_name() {
  return callStatic<std::string>(kJavaClass, "getAppVersionName", "()Ljava/lang/String;").value_or("");
}

int AndroidUtils::get_app_version_code() {
  return callStatic<int32_t>(kJavaClass, "getAppVersionCode", "()I").value_or(0);
}

void AndroidUtils::rate_the_game() { callStatic<void>(kJavaClass, "rateTheGame", "()V"); }

void AndroidAnalyticsUtils::logCustomEvent(const std::string& name) {
  AndroidUtils::logFlurryEvent(name);
  AndroidUtils::logTenjinEvent(name);
}

void AndroidAnalyticsUtils::logCustomEvent(const std::string& name, const engine::Dictionary& parameters) {
  // The attribution call has room for one value and no key, so it is made just for a single
  // parameter; the count also makes begin() valid to read. The Flurry call below gets the whole
  // dictionary whatever its size.
  if (parameters.count() == 1) {
    AndroidUtils::logTenjinEvent(name, engine::toText(parameters.begin()->value.get()));
  }
  AndroidUtils::logFlurryEvent(name, parameters);
}

void AndroidAnalyticsUtils::logPurchaseEvent(const cIAPItem& item) {
  AndroidUtils::logTenjinTransaction(item.productId, item.currencyCode, 1, item.price);
}

}  // namespace platform::android
