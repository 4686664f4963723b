#pragma once
// Analytics on Android: events go to the Java utilities' flurryLogEvent, parameters as
// a java.util.HashMap; the attribution calls (Tenjin) exist and do nothing.

#include <jni.h>

#include <string>

namespace engine {
class Dictionary;
}
class cIAPItem;

namespace platform::android {

class AndroidAnalyticsUtils {
 public:
  static void logCustomEvent(const std::string& name);
  static void logCustomEvent(const std::string& name, const engine::Dictionary& parameters);
  static void logPurchaseEvent(const cIAPItem& item);
};

// The device and video helpers of com/fernwick/tools/Utils.
class AndroidUtils {
 public:
  static constexpr const char* kJavaClass = "com/fernwick/tools/Utils";

  static void logFlurryEvent(const std::string& name);
  static void logFlurryEvent(const std::string& name, const engine::Dictionary& parameters);
  // Attribution is not part of this build; these keep the calls where they belong.
  static void logTenjinEvent(const std::string& /*name*/) {}
  static void logTenjinEvent(const std::string& /*name*/, const std::string& /*value*/) {}
  static void logTenjinTransaction(const std::string& /*productId*/, const std::string& /*currencyCode*/,
                                   int /*quantity*/, double /*price*/) {}
  static void showYouTubeWithId(const std::string& videoId);
  static std::string get_android_id_jni();
  static std::string get_app_version_name();
  static int get_app_version_code();
  static void rate_the_game();
};

class AnalyticXStringUtilAndroid {
 public:
  // A new local java.util.HashMap of the dictionary: texts as String, integers as
  // Integer (Long beyond its range), booleans as Boolean, floats as Float; other kinds
  // are left out. Null when the map can't be made.
  static jobject jHashmapFromCCDictionary(JNIEnv* env, const engine::Dictionary& dictionary);
  // A new local String[] of key, value text, key, value text, ... in the dictionary's
  // order: a text as it is, an integer in decimal, a dictionary "Dictionary", an array
  // "Array", anything else "Unknown Object". Null for a null or empty dictionary, or
  // when the array can't be made.
  static jobjectArray jobjectArrayFromCCDictionary(JNIEnv* env, const engine::Dictionary* dictionary);
};

}  // namespace platform::android
