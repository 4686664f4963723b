#include "platform/android/KamcordJNI.h"

#include "platform/android/JniHelper.h"

namespace platform::android {

void KamcordJNI::Kamcord_ShowView() { callStatic<void>(kJavaClass, "showView", "()V"); }

void KamcordJNI::Kamcord_ShowVideoWithVideoID(const std::string& videoId) {
  callStatic<void>(kJavaClass, "showVideoWithVideoID", "(Ljava/lang/String;)V", videoId);
}

void KamcordJNI::Kamcord_StartRecording() { callStatic<void>(kJavaClass, "startRecording", "()V"); }

}  // namespace platform::android
