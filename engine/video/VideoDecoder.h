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

  // The sound track, when wanted, is converted to signed 16-bit samples at this rate and
  // channel count and kept for `readAudio`.
  struct AudioFormat {
    int rate = 0;
    int channels = 0;
  };

  explicit VideoDecoder(std::string source, std::optional<AudioFormat> audio = std::nullopt);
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
  // Copies up to `bytes` of decoded sound, never waiting (the audio thread calls it);
  // answers how many it copied.
  std::size_t readAudio(uint8_t* out, std::size_t bytes);
  bool hasAudio() const;

 private:
  void run();
  void decode();
  // Hands one frame over; false when asked to stop while waiting for room.
  bool push(VideoFrame frame);
  // Keeps converted sound; false when asked to stop while waiting for room.
  bool pushAudio(const uint8_t* samples, std::size_t bytes);
  void fail(std::string why);

  static constexpr std::size_t kQueuedFrames = 4;

  const std::string _source;
  const std::optional<AudioFormat> _audioFormat;
  mutable std::mutex _mutex;
  mutable std::condition_variable _changed;
  std::deque<VideoFrame> _frames;
  std::deque<uint8_t> _audio;
  std::size_t _audioLimit = 0;  // two seconds of sound
  bool _hasAudio = false;
  bool _stopping = false;
  bool _done = false;
  std::string _error;
  std::thread _worker;
};

}  // namespace engine
