#pragma once
// Decodes the pictures of one video (a local file or an http(s) address) on a worker
// thread into RGBA frames, a few ahead of the player. Everything here may be called from
// the main thread while the worker runs.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct VideoFrame {
  double time = 0;  // seconds from the first picture
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, rows from the top
};

class VideoDecoder {
 public:
  // Largest picture side decoded; a stream asking for more is refused.
  static constexpr int kMaxSide = 4096;

  explicit VideoDecoder(std::string source);
  ~VideoDecoder();  // stops the worker and waits for it
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // The time of the next decoded frame, if one is queued.
  std::optional<double> nextFrameTime() const;
  std::optional<VideoFrame> takeFrame();
  // The worker has stopped (end of the video or an error) and every frame was taken.
  bool finished() const;
  // Why the video could not be played to its end; empty when it could.
  std::string error() const;
  // Waits until a frame is queued or the worker has stopped; false when `limit` passed first.
  bool waitForFrame(std::chrono::milliseconds limit) const;

 private:
  void run();
  void decode();
  // Hands one frame over; false when asked to stop while waiting for room.
  bool push(VideoFrame frame);
  void fail(std::string why);

  static constexpr std::size_t kQueuedFrames = 4;

  const std::string _source;
  mutable std::mutex _mutex;
  mutable std::condition_variable _changed;
  std::deque<VideoFrame> _frames;
  bool _stopping = false;
  bool _done = false;
  std::string _error;
  std::thread _worker;
};

}  // namespace engine
