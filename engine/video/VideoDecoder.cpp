/*
 * Decodes a media source on a worker thread into a short queue of RGBA pictures and, when a format
 * is given, a buffer of 16-bit sound. The constructor starts the worker; decode() delivers through
 * push and pushAudio, which block while their queue is full until takeFrame or readAudio makes
 * room. `_mutex` guards the queues and the `_done`, `_stopping`, `_hasAudio` and `_error` state.
 * The one condition `_changed` wakes both the worker and its consumers, which is why it is
 * signalled with notify_all. Pictures still queued when `_done` is set can be taken afterwards.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "video";

// Most of these FFmpeg calls take the address of the pointer so they can null it; the by-value
// parameter gives them a local copy to clear.
struct FormatCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
  void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct ResamplerFreer {
  void operator()(SwrContext* context) const { swr_free(&context); }
};

std::string averror(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

VideoDecoder::VideoDecoder(std::string source, std::optional<AudioFormat> audio)
    : _source(std::move(source)), _audioFormat(audio) {
  // Room for two seconds of sound at two bytes a sample: 44100 Hz stereo gives 44100 * 2 * 2 * 2 =
  // 352800 bytes. Set before the thread starts, because the worker reads it without the lock being
  // taken here.
  if (_audioFormat) _audioLimit = static_cast<std::size_t>(_audioFormat->rate) * _audioFormat->channels * 2 * 2;
  _worker = std::thread([this] { run(); });
}

VideoDecoder::~VideoDecoder() {
  {
    std::lock_guard lock(_mutex);
    // Set under the lock so that a worker between testing its wait condition and going to sleep
    // cannot miss the wake-up. A worker blocked inside FFmpeg's input sees the flag through the
    // interrupt callback instead.
    _stopping = true;
  }
  _changed.notify_all();
  _worker.join();
}

std::optional<double> VideoDecoder::nextFrameTime() const {
  std::lock_guard lock(_mutex);
  // Empty means either that nothing is decoded yet or that the stream is over; finished() tells
  // the two apart.
  if (_frames.empty()) return std::nullopt;
  return _frames.front().time;
}

std::optional<VideoFrame> VideoDecoder::takeFrame() {
  std::optional<VideoFrame> frame;
  {
    std::lock_guard lock(_mutex);
    if (_frames.empty()) return std::nullopt;
    frame = std::move(_frames.front());
    _frames.pop_front();
  }
  _changed.notify_all();
  return frame;
}

// Looks at pictures only; sound may still be waiting in the buffer.
bool VideoDecoder::finished() const {
  std::lock_guard lock(_mutex);
  return _done && _frames.empty();
}

std::string VideoDecoder::error() const {
  std::lock_guard lock(_mutex);
  return _error;
}

// True also when decoding has ended with nothing queued, so the caller still has to check what
// takeFrame returns. False means the time ran out.
bool VideoDecoder::waitForFrame(std::chrono::milliseconds limit) const {
  std::unique_lock lock(_mutex);
  return _changed.wait_for(lock, limit, [this] { return _done || !_frames.empty(); });
}

// Hands over what is there, possibly less than asked or nothing, without waiting for more; the
// rest of `out` is left untouched.
std::size_t VideoDecoder::readAudio(uint8_t* out, std::size_t bytes) {
  std::size_t copied = 0;
  {
    std::lock_guard lock(_mutex);
    copied = std::min(bytes, _audio.size());
    std::copy_n(_audio.begin(), copied, out);
    _audio.erase(_audio.begin(), _audio.begin() + static_cast<std::ptrdiff_t>(copied));
  }
  if (copied > 0) _changed.notify_all();
  return copied;
}

// False until the worker has opened the sound track, so an early call can answer false for a file
// that does have sound.
bool VideoDecoder::hasAudio() const {
  std::lock_guard lock(_mutex);
  return _hasAudio;
}

bool VideoDecoder::pushAudio(const uint8_t* samples, std::size_t bytes) {
  std::unique_lock lock(_mutex);
  // Taking the larger of the limit and the chunk lets a chunk bigger than the whole limit through
  // once the buffer is empty; otherwise it would wait for ever.
  _changed.wait(lock, [&] { return _stopping || _audio.size() + bytes <= std::max(_audioLimit, bytes); });
  if (_stopping) return false;
  _audio.insert(_audio.end(), samples, samples + bytes);
  return true;
}

// `_done` is set however decode() returns, so waiters wake after a failure too. Any error is
// stored before it, and whoever sees `_done` can already read the reason.
void VideoDecoder::run() {
  decode();
  {
    std::lock_guard lock(_mutex);
    _done = true;
  }
  _changed.notify_all();
}

// Takes `_mutex` itself, so it must not be called with the lock held. A later failure replaces an
// earlier message.
void VideoDecoder::fail(std::string why) {
  ENGINE_LOGE(kTag, "%s: %s", _source.c_str(), why.c_str());
  std::lock_guard lock(_mutex);
  _error = std::move(why);
}

bool VideoDecoder::push(VideoFrame frame) {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return _stopping || _frames.size() < kQueuedFrames; });
  if (_stopping) return false;
  _frames.push_back(std::move(frame));
  // Unlocked before notifying, so a woken consumer does not run straight into a held mutex.
  lock.unlock();
  _changed.notify_all();
  return true;
}

void VideoDecoder::decode() {
  // Only files and plain web addresses: a playlist must not reach other protocols, and
  // a stalled peer must not hold the worker for ever.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file,http,https,tcp,tls", 0);
  av_dict_set(&options, "rw_timeout", "15000000", 0);  // microseconds
  AVFormatContext* rawFormat = avformat_alloc_context();
  // FFmpeg polls this while it blocks on input, and a non-zero answer aborts the operation. It
  // locks `_mutex`, so calls that read from the source must not be made while holding it. The
  // context is allocated by hand so that the callback is in place before opening.
  rawFormat->interrupt_callback.callback = [](void* self) -> int {
    auto* decoder = static_cast<VideoDecoder*>(self);
    std::lock_guard lock(decoder->_mutex);
    return decoder->_stopping ? 1 : 0;
  };
  rawFormat->interrupt_callback.opaque = this;
  int result = avformat_open_input(&rawFormat, _source.c_str(), nullptr, &options);
  // Opening leaves the options it did not use in the dictionary, so it is freed on success and
  // failure alike.
  av_dict_free(&options);
  if (result < 0) return fail("cannot open (" + averror(result) + ")");
  // Ownership starts only here because avformat_open_input frees the context itself when it fails.
  std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
  if ((result = avformat_find_stream_info(format.get(), nullptr)) < 0) {
    return fail("no stream information (" + averror(result) + ")");
  }
  const AVCodec* codec = nullptr;
  const int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (streamIndex < 0 || !codec) return fail("no video stream");
  const AVStream* stream = format->streams[streamIndex];
  std::unique_ptr<AVCodecContext, CodecFreer> context(avcodec_alloc_context3(codec));
  if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0 ||
      avcodec_open2(context.get(), codec, nullptr) < 0) {
    return fail("cannot start the decoder");
  }
  // The sound track, when one is wanted and the file has one it can decode.
  int audioIndex = -1;
  std::unique_ptr<AVCodecContext, CodecFreer> audioContext;
  std::unique_ptr<SwrContext, ResamplerFreer> resampler;
  if (_audioFormat) {
    const AVCodec* audioCodec = nullptr;
    // Passing the video stream asks for a sound track that belongs with it.
    audioIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, streamIndex, &audioCodec, 0);
    if (audioIndex >= 0 && audioCodec) {
      audioContext.reset(avcodec_alloc_context3(audioCodec));
      AVChannelLayout outLayout;
      av_channel_layout_default(&outLayout, _audioFormat->channels);
      SwrContext* rawResampler = nullptr;
      // The order matters: the resampler takes its input layout, format and rate from a decoder
      // that has been opened.
      if (!audioContext ||
          avcodec_parameters_to_context(audioContext.get(), format->streams[audioIndex]->codecpar) < 0 ||
          avcodec_open2(audioContext.get(), audioCodec, nullptr) < 0 ||
          swr_alloc_set_opts2(&rawResampler, &outLayout, AV_SAMPLE_FMT_S16, _audioFormat->rate,
                              &audioContext->ch_layout, audioContext->sample_fmt, audioContext->sample_rate, 0,
                              nullptr) < 0 ||
          swr_init(rawResampler) < 0) {
        ENGINE_LOGW(kTag, "%s: its sound cannot be decoded; playing it silent", _source.c_str());
        // Lost sound does not fail the video. An index of -1 makes the read loop and the final
        // flush pass over the sound, leaving the unused decoder context alone.
        swr_free(&rawResampler);
        audioIndex = -1;
      } else {
        resampler.reset(rawResampler);
        std::lock_guard lock(_mutex);
        _hasAudio = true;
      }
      av_channel_layout_uninit(&outLayout);
    } else {
      audioIndex = -1;
    }
  }
  std::vector<uint8_t> converted;
  // Converts the sound the decoder has ready; false to stop.
  auto drainAudio = [&](AVFrame* sound) -> bool {
    while (avcodec_receive_frame(audioContext.get(), sound) == 0) {
      // An upper bound per channel, counting samples the resampler still holds. swr_convert
      // reports how many it really wrote, and only those are queued: 1000 stereo samples make 4000
      // bytes.
      const int most = swr_get_out_samples(resampler.get(), sound->nb_samples);
      if (most <= 0) {
        av_frame_unref(sound);
        continue;
      }
      converted.resize(static_cast<std::size_t>(most) * _audioFormat->channels * 2);
      uint8_t* planes[1] = {converted.data()};
      const int samples = swr_convert(resampler.get(), planes, most, const_cast<const uint8_t**>(sound->extended_data),
                                      sound->nb_samples);
      av_frame_unref(sound);
      if (samples > 0 && !pushAudio(converted.data(), static_cast<std::size_t>(samples) * _audioFormat->channels * 2)) {
        return false;
      }
    }
    return true;
  };

  // One frame serves both pictures and sound, since each drain empties it before asking for the
  // next.
  std::unique_ptr<AVFrame, FrameFreer> picture(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  SwsContext* rawScaler = nullptr;
  std::unique_ptr<SwsContext, ScalerFreer> scaler;
  const double timeBase = av_q2d(stream->time_base);
  // An unknown rate fails the test whether it is stored as 0/1 or as 0/0, whose NaN compares
  // false, and 25 is used instead.
  const double frameRate = av_q2d(stream->avg_frame_rate) > 0 ? av_q2d(stream->avg_frame_rate) : 25.0;
  std::optional<int64_t> firstStamp;
  long decoded = 0;

  // Converts and hands over every picture the decoder has ready; false to stop.
  auto drain = [&]() -> bool {
    while (avcodec_receive_frame(context.get(), picture.get()) == 0) {
      const int width = picture->width;
      const int height = picture->height;
      // Checked for each picture, before memory is sized from it, as the dimensions can change
      // within a stream.
      if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        fail("picture of " + std::to_string(width) + "x" + std::to_string(height) + " is outside the supported size");
        return false;
      }
      rawScaler = sws_getCachedContext(rawScaler, width, height, static_cast<AVPixelFormat>(picture->format), width,
                                       height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
      // sws_getCachedContext has already freed the old context if the size or format changed, so
      // the owner must let go of its pointer without freeing it a second time.
      scaler.release();
      scaler.reset(rawScaler);
      if (!rawScaler) {
        fail("cannot convert the picture format");
        return false;
      }
      VideoFrame frame;
      frame.width = width;
      frame.height = height;
      frame.rgba.resize(static_cast<std::size_t>(width) * height * 4);
      uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
      // Four bytes a pixel and no padding between rows: a picture 640 wide has a stride of 2560.
      int strides[4] = {width * 4, 0, 0, 0};
      sws_scale(rawScaler, picture->data, picture->linesize, 0, height, planes, strides);
      const int64_t stamp = picture->best_effort_timestamp;
      if (stamp != AV_NOPTS_VALUE) {
        // Times count from the first stamped picture. With a time base of 1/90000 and a first
        // stamp of 180000, a stamp of 183000 gives 3000 / 90000, about 0.033 seconds.
        if (!firstStamp) firstStamp = stamp;
        frame.time = static_cast<double>(stamp - *firstStamp) * timeBase;
      } else {
        // Without a stamp, the time follows from the picture's number: the one after 50 others at
        // 25 a second gets 2.0.
        frame.time = static_cast<double>(decoded) / frameRate;
      }
      ++decoded;
      av_frame_unref(picture.get());
      if (!push(std::move(frame))) return false;
    }
    return true;
  };

  while ((result = av_read_frame(format.get(), packet.get())) >= 0) {
    if (audioIndex >= 0 && packet->stream_index == audioIndex) {
      const int taken = avcodec_send_packet(audioContext.get(), packet.get());
      av_packet_unref(packet.get());
      // drainAudio returns false only when the decoder is being destroyed, so the worker leaves
      // without flushing.
      if (taken >= 0 && !drainAudio(picture.get())) return;
      continue;
    }
    const bool ours = packet->stream_index == streamIndex;
    const int sent = ours ? avcodec_send_packet(context.get(), packet.get()) : 0;
    av_packet_unref(packet.get());
    if (sent < 0 && sent != AVERROR(EAGAIN)) continue;  // a damaged packet: skip it
    if (ours && !drain()) return;
  }
  // Destruction interrupts the read with an error of its own, which must not be reported as a
  // failure. The block ends before fail(), which locks the same mutex. After a real read error the
  // flush below still delivers what was decoded.
  if (result != AVERROR_EOF) {
    std::lock_guard lock(_mutex);
    if (_stopping) return;
  }
  if (result != AVERROR_EOF) fail("read error (" + averror(result) + ")");
  avcodec_send_packet(context.get(), nullptr);  // flush the pictures still inside
  if (!drain()) return;
  if (audioIndex >= 0) {
    // Sound is flushed as well; the result is not needed because nothing follows.
    avcodec_send_packet(audioContext.get(), nullptr);
    drainAudio(picture.get());
  }
}

}  // namespace engine
