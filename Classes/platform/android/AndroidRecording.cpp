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

void AndroidRecording::setShareTexts(const RecordingUtils::ShareTexts& texts) {
  Kamcord_SetFacebookDescription(texts.facebookDescription.c_str());
  Kamcord_SetYouTubeSettings(texts.youTubeDescription.c_str(), texts.youTubeTags.c_str());
  Kamcord_SetTwitterDescription(texts.twitterDescription.c_str());
  Kamcord_SetDefaultEmailSubject(texts.emailSubject.c_str());
  Kamcord_SetDefaultEmailBody(texts.emailBody.c_str());
}

}  // namespace platform::android
