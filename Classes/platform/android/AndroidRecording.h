#pragma once
// Gameplay recording on Android, over the recording service's native library. Pause and
// resume ask the service's paused state first, so repeated calls act once.

#include "framework/services/RecordingUtils.h"

namespace platform::android {

class AndroidRecording final : public RecordingUtils::Backend {
 public:
  // Makes RecordingUtils record through the service.
  static void install();

  void init() override {}
  void startRecording() override;
  void pauseRecording() override;
  void resumeRecording() override;
  void setTitle(const std::string& title) override;
  void stopRecording() override;
  void showView() override;
  void showWatchView() override;
  void setShareTexts(const RecordingUtils::ShareTexts& texts) override;
};

}  // namespace platform::android
