#pragma once
// A node that plays a video: a local file (found through the content search paths) or
// an http(s) address. The pictures are decoded on a worker (VideoDecoder) and shown as a
// texture updated on the main thread, each at its time on the node's own play clock,
// which waits while the decoder is behind. The sound track plays through the engine's
// audio in place of the background music. A tap on the player pauses it.
//
//   auto* player = VideoPlayer::create();
//   player->setContentSize(window);
//   player->setKeepAspectRatioEnabled(true);
//   player->setFileName("movie/intro.mp4");
//   player->addEventListener([](VideoPlayer*, VideoPlayer::EventType type) { ... });
//   player->play();
//   scene->addChild(player);

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class LayerColor;
class Sprite;
class Texture2D;
class VideoDecoder;

class VideoPlayer : public Node {
 public:
  enum class EventType { PLAYING, PAUSED, STOPPED, COMPLETED };
  using EventCallback = std::function<void(VideoPlayer* player, EventType type)>;

  static VideoPlayer* create();

  void setFileName(const std::string& file);
  void setURL(const std::string& address);
  const std::string& getSource() const { return _source; }

  // Full screen: the player covers the whole window wherever it is placed.
  void setFullScreenEnabled(bool enabled);
  bool isFullScreenEnabled() const { return _fullScreen; }
  // Keeping the aspect ratio letterboxes the picture inside the player; otherwise it is
  // stretched to fill it.
  void setKeepAspectRatioEnabled(bool enabled);
  bool isKeepAspectRatioEnabled() const { return _keepAspect; }

  // One listener; a video that cannot be opened or read ends with COMPLETED, logged.
  void addEventListener(EventCallback callback) { _callback = std::move(callback); }

  // Starts from the beginning, or goes on after a pause.
  void play();
  // Holds the picture and raises PAUSED. (Node::pause is the scheduler's: a node leaving
  // the scene is paused that way, which is not a paused movie.)
  void pausePlayback();
  // Ends playback and lets the decoder go; play() starts again from the beginning.
  void stop();
  bool isPlaying() const { return _playing; }
  // The video has a sound track that plays (known once its first picture is decoded).
  bool isSounding() const;
  // Seconds of the video shown so far.
  double getPlayTime() const { return _clock; }

  // Waits until the decoder has the next picture or has ended (tools and tests; the
  // game never waits). False when `limit` passed first or nothing plays.
  bool waitForDecoder(std::chrono::milliseconds limit) const;

  void setContentSize(const Size& size) override;
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;

 protected:
  VideoPlayer();
  ~VideoPlayer() override;
  bool init() override;

 private:
  void showNextFrames();
  void layoutPicture();
  void emit(EventType type);
  void startSound();
  void stopSound();

  std::string _source;
  bool _fullScreen = false;
  bool _keepAspect = false;
  bool _playing = false;
  bool _sounding = false;
  double _clock = 0;
  EventCallback _callback;
  std::unique_ptr<VideoDecoder> _decoder;
  RefPtr<LayerColor> _background;
  RefPtr<Sprite> _picture;
  RefPtr<Texture2D> _texture;
  RefPtr<EventListenerTouchOneByOne> _touches;
};

}  // namespace engine
