#pragma once
// The gameplay-recording service. Platforms that record install a backend; without one
// every call does nothing (desktop).

#include <memory>
#include <string>

class RecordingUtils {
 public:
  class Backend {
   public:
    virtual ~Backend() = default;
    virtual void init() = 0;
    virtual void startRecording() = 0;
    virtual void pauseRecording() = 0;
    virtual void resumeRecording() = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void stopRecording() {}
    virtual void showView() {}
    virtual void showWatchView() {}
  };

  static void setBackend(std::unique_ptr<Backend> backend);

  static void init();
  static void startRecording();
  static void pauseRecording();
  static void resumeRecording();
  static void stopRecording();
  // Leaves the last recording to the service.
  static void discardRecording() {}
  // The service's share view of the last recording, and its watch view.
  static void showView();
  static void showWatchView();
  // The video's title: the localized recording title with the game title and the two
  // names, then the local date and time.
  static void setTitle(const std::string& firstName, const std::string& secondName);
};
