#pragma once
// The gameplay-recording service. Platforms that record install a backend; without one
// every call does nothing (desktop).

#include <memory>
#include <string>

class RecordingUtils {
 public:
  // What the service's share views say about a video.
  struct ShareTexts {
    std::string facebookDescription;
    std::string youTubeDescription;
    std::string youTubeTags;  // comma-separated
    std::string twitterDescription;
    std::string emailSubject;
    std::string emailBody;
  };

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
    virtual void setShareTexts(const ShareTexts& /*texts*/) {}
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
  // The title as setTitle makes it, and the share views' texts: the localized share
  // formats with the game's store links and the two names. The last two are not read.
  static void setSharedText(const std::string& firstName, const std::string& secondName, const char* = nullptr,
                            const char* = nullptr);
  // The service plays no video by id and keeps no metadata on our platforms.
  static void showViedoWithID(const std::string& /*videoId*/, const std::string& /*title*/) {}
  static void setMetaData(const std::string& /*first*/, const std::string& /*second*/) {}
};
