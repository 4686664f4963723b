/*
 * Shows a decoded video in the scene. play() makes a decoder for the current source and hooks its
 * sound to the audio stream; update() then advances the play clock, puts the latest due frame into
 * a reused texture, and ends playback once the decoder is finished. A decoder survives a pause, so
 * holding one means there is a playback to resume, while stop() and the end of the video drop it.
 * The audio callback borrows the decoder, so the stream has to be unhooked before the decoder is
 * destroyed.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Autorelease.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/EventListener.h"
#include "engine/scene/input/Touch.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

namespace {
constexpr const char* kTag = "video";
}  // namespace

VideoPlayer* VideoPlayer::create() {
  auto* player = new VideoPlayer();
  player->init();
  return autoreleased(player);
}

VideoPlayer::VideoPlayer() = default;

// The body runs before the members are destroyed, so the stream lets go of the decoder while it
// still exists.
VideoPlayer::~VideoPlayer() { stopSound(); }

bool VideoPlayer::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  _background = LayerColor::create(Color4B::BLACK, 0, 0);
  addChild(_background.get(), -1);
  return true;
}

void VideoPlayer::setFileName(const std::string& file) {
  const std::string full = FileUtils::getInstance()->fullPathForFilename(file);
  // A name the search paths do not know is kept as given. A new source takes effect when the next
  // decoder is made, so a paused video resumes with the old one until stop().
  _source = full.empty() ? file : full;
}

void VideoPlayer::setURL(const std::string& address) { _source = address; }

void VideoPlayer::setFullScreenEnabled(bool enabled) {
  _fullScreen = enabled;
  layoutPicture();
}

void VideoPlayer::setKeepAspectRatioEnabled(bool enabled) {
  _keepAspect = enabled;
  layoutPicture();
}

void VideoPlayer::setContentSize(const Size& size) {
  // In full screen the given size does not last: layoutPicture sets the window size again.
  Node::setContentSize(size);
  layoutPicture();
}

void VideoPlayer::play() {
  if (_playing) return;
  // No decoder means a fresh start with the clock at 0; after a pause both are kept and playback
  // goes on where it was.
  if (!_decoder) {
    _clock = 0;
    std::optional<VideoDecoder::AudioFormat> sound;
    if (const auto format = AudioEngine::getInstance()->getStreamFormat()) {
      sound = VideoDecoder::AudioFormat{format->rate, format->channels};
    }
    _decoder = std::make_unique<VideoDecoder>(_source, sound);
  }
  _playing = true;
  startSound();
  scheduleUpdate();
  emit(EventType::PLAYING);
}

void VideoPlayer::pausePlayback() {
  if (!_playing) return;
  _playing = false;
  stopSound();
  emit(EventType::PAUSED);
}

void VideoPlayer::stop() {
  // A paused video still has its decoder, so stopping it raises STOPPED too; a second stop()
  // raises nothing.
  const bool wasActive = _playing || _decoder;
  _playing = false;
  stopSound();
  _decoder.reset();
  unscheduleUpdate();
  if (wasActive) emit(EventType::STOPPED);
}

bool VideoPlayer::isSounding() const { return _sounding && _decoder && _decoder->hasAudio(); }

void VideoPlayer::startSound() {
  if (_sounding || !_decoder) return;
  VideoDecoder* decoder = _decoder.get();
  // Runs on the audio thread; stopSound unhooks it before the decoder goes.
  _sounding = AudioEngine::getInstance()->startStream([decoder](uint8_t* out, int bytes) {
    const std::size_t copied = decoder->readAudio(out, static_cast<std::size_t>(bytes));
    // The decoder may have less sound ready than was asked for; zeros are silence in signed 16-bit
    // samples, so the gap is quiet instead of stale data.
    std::fill(out + copied, out + bytes, uint8_t{0});
  });
}

void VideoPlayer::stopSound() {
  if (!_sounding) return;
  AudioEngine::getInstance()->stopStream();
  _sounding = false;
}

bool VideoPlayer::waitForDecoder(std::chrono::milliseconds limit) const {
  return _decoder && _decoder->waitForFrame(limit);
}

void VideoPlayer::update(float dt) {
  if (!_playing || !_decoder) return;
  // The clock runs only while the next picture is there: a slow decoder or network
  // holds the video instead of skipping it.
  if (_decoder->nextFrameTime()) _clock += dt;
  showNextFrames();
  if (_decoder && _decoder->finished()) {
    const std::string error = _decoder->error();
    if (!error.empty()) ENGINE_LOGW(kTag, "movie %s ends early: %s", _source.c_str(), error.c_str());
    // Everything is cleared and unscheduled before the event goes out, so a listener that calls
    // play() on COMPLETED gets a new decoder and keeps its update scheduled.
    _playing = false;
    stopSound();
    _decoder.reset();
    unscheduleUpdate();
    emit(EventType::COMPLETED);
  }
}

void VideoPlayer::showNextFrames() {
  std::optional<VideoFrame> shown;
  // Every picture that is due; only the latest is uploaded.
  while (true) {
    // With the clock at 1.00 and frames at 0.96, 1.00 and 1.04, the first two are taken, the
    // second is shown and the third stays queued.
    const auto next = _decoder->nextFrameTime();
    if (!next || *next > _clock) break;
    shown = _decoder->takeFrame();
  }
  if (!shown) return;
  Image image;
  image.initWithRgba(shown->width, shown->height, std::move(shown->rgba), false);
  if (!_texture) {
    _texture = Texture2D::createWithImage(std::move(image));
    _picture = Sprite::createWithTexture(_texture.get());
    addChild(_picture.get());
  } else {
    // Compared before the image is moved into the texture; a sprite made for the old size is
    // replaced.
    const bool resized =
        _texture->getPixelsWide() != image.getWidth() || _texture->getPixelsHigh() != image.getHeight();
    _texture->updateImage(std::move(image));
    if (resized) {
      _picture->removeFromParent();
      _picture = Sprite::createWithTexture(_texture.get());
      addChild(_picture.get());
    }
  }
  layoutPicture();
}

void VideoPlayer::layoutPicture() {
  const Size area = _fullScreen ? Director::getInstance()->getWinSize() : getContentSize();
  if (_fullScreen) {
    // Placed so that the area is the window, whatever the node's own place.
    Node::setContentSize(area);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setPosition(Vec2(area.width / 2, area.height / 2));
  }
  if (_background) _background->setContentSize(area);
  if (!_picture || !_texture) return;
  const float width = static_cast<float>(_texture->getPixelsWide());
  const float height = static_cast<float>(_texture->getPixelsHigh());
  float scaleX = width > 0 ? area.width / width : 1.0f;
  float scaleY = height > 0 ? area.height / height : 1.0f;
  // The smaller factor fits both sides: a 1280x960 picture in a 1920x1080 area gives 1.5 and
  // 1.125, so it is drawn 1440x1080 with 240 of background left and right.
  if (_keepAspect) scaleX = scaleY = std::min(scaleX, scaleY);
  _picture->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  _picture->setPosition(Vec2(area.width / 2, area.height / 2));
  _picture->setScale(scaleX, scaleY);
}

void VideoPlayer::onEnter() {
  Node::onEnter();
  _touches = EventListenerTouchOneByOne::create();
  _touches->setSwallowTouches(true);
  _touches->onTouchBegan = [this](Touch* touch, Event*) {
    // Refusing the touch while paused or hidden leaves it to other listeners, so a tap pauses but
    // does not resume.
    if (!_playing || !isVisible()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
  };
  _touches->onTouchEnded = [this](Touch*, Event*) { pausePlayback(); };
  Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(_touches.get(), this);
}

void VideoPlayer::onExit() {
  Director::getInstance()->getEventDispatcher().removeEventListenersForTarget(this);
  _touches = nullptr;
  Node::onExit();
}

void VideoPlayer::emit(EventType type) {
  if (!_callback) return;
  RefPtr<VideoPlayer> self(this);  // the listener may remove the player from its parent
  // A copy, so a listener that calls addEventListener does not destroy the function while it runs.
  auto callback = _callback;
  callback(this, type);
}

}  // namespace engine
