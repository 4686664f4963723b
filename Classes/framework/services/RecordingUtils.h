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
  };

  static void setBackend(std::unique_ptr<Backend> backend);

  static void init();
  static void startRecording();
  static void pauseRecording();
  static void resumeRecording();
  // The video's title: the localized recording title with the game title and the two
  // names, then the local date and time.
  static void setTitle(const std::string& firstName, const std::string& secondName);
};
