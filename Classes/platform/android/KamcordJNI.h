#pragma once
// The recording service's Java class reached over JNI, beside its native library (which
// AndroidRecording uses): showing views and starting a recording go to Java; the title,
// description, e-mail and stop functions do nothing. Nothing in the game calls these.

#include <string>

namespace platform::android {

class KamcordJNI {
 public:
  static constexpr const char* kJavaClass = "com/kamcord/android/Kamcord";

  static void Kamcord_ShowView();
  static void Kamcord_ShowVideoWithVideoID(const std::string& videoId);
  static void Kamcord_StartRecording();
  static void Kamcord_StopRecording() {}
  static void Kamcord_SetVideoTitle(const std::string& /*title*/) {}
  static void Kamcord_SetDescription(const std::string& /*description*/) {}
  static void Kamcord_SetDefaultEmailSubject(const std::string& /*subject*/) {}
  static void Kamcord_SetDefaultEmailBody(const std::string& /*body*/) {}
};

}  // namespace platform::android
