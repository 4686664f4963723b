#include "platform/android/AndroidRecording.h"

#include <memory>

#include "Kamcord.h"

namespace platform::android {

void AndroidRecording::install() { RecordingUtils::setBackend(std::make_unique<AndroidRecording>()); }

void AndroidRecording::startRecording() { Kamcord_StartRecording(); }

void AndroidRecording::pauseRecording() {
  if (!Kamcord_IsPaused()) Kamcord_Pause();
}

void AndroidRecording::resumeRecording() {
  if (Kamcord_IsPaused()) Kamcord_Resume();
}

void AndroidRecording::setTitle(const std::string& title) { Kamcord_SetVideoTitle(title.c_str()); }
void AndroidRecording::stopRecording() { Kamcord_StopRecording(); }
void AndroidRecording::showView() { Kamcord_ShowView(); }
void AndroidRecording::showWatchView() { Kamcord_ShowWatchView(); }

}  // namespace platform::android
