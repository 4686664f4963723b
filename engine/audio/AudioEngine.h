#pragma once
// Background music and sound effects on SDL2_mixer. Paths are content paths, resolved
// through the file utilities' search paths. Where no audio device can be opened the
// engine runs silent but keeps its book: ids are handed out, and the playing, paused
// and volume state answers as it would with sound (nothing ends on its own then).
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AudioEngine {
 public:
  // 0 is never a valid effect id; a failed play answers it.
  static constexpr unsigned int kInvalidId = 0;

  static AudioEngine* getInstance();
  // Stops everything, frees every loaded sound and closes the device.
  static void end();

  // Music.
  void preloadBackgroundMusic(const std::string& path);
  void playBackgroundMusic(const std::string& path, bool loop = false);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // Playing and not paused.
  bool isBackgroundMusicPlaying() const;
  float getBackgroundMusicVolume() const { return _musicVolume; }
  void setBackgroundMusicVolume(float volume);

  // Effects. Pitch is accepted for the callers' sake; the mixer cannot shift it.
  // Pan runs from -1 (left) to 1 (right); gain scales the effects volume.
  unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                          float gain = 1.0f);
  void stopEffect(unsigned int soundId);
  void pauseEffect(unsigned int soundId);
  void resumeEffect(unsigned int soundId);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  // Started, not stopped, not finished and not paused.
  bool isEffectPlaying(unsigned int soundId) const;
  bool isEffectPaused(unsigned int soundId) const;
  float getEffectsVolume() const { return _effectsVolume; }
  void setEffectsVolume(float volume);
  void preloadEffect(const std::string& path);
  void unloadEffect(const std::string& path);

  // False when running silent.
  bool hasDevice() const { return _device; }

  // A stream of signed 16-bit samples, interleaved, at the device's rate and channel count
  // (a movie's sound), mixed in place of the background music while it runs. `fill` runs
  // on the audio thread and must write all `bytes` (silence for what it lacks). Nothing
  // starts without a device.
  struct StreamFormat {
    int rate = 0;
    int channels = 0;
  };
  std::optional<StreamFormat> getStreamFormat() const;
  using StreamFill = std::function<void(uint8_t* out, int bytes)>;
  bool startStream(StreamFill fill);
  // Returns once the audio thread has let go of the last `fill`.
  void stopStream();

  ~AudioEngine();

 private:
  AudioEngine();
  struct Chunk;
  struct Effect {
    std::string fullPath;
    int channel = -1;  // -1 when silent
    float gain = 1.0f;
    bool loop = false;
    bool paused = false;
  };

  std::string resolve(const std::string& path) const;
  Chunk* loadChunk(const std::string& fullPath);
  void applyEffectVolume(const Effect& effect) const;
  // Drops records of effects whose channel finished or was taken by a later effect.
  void forgetFinished();
  Effect* findEffect(unsigned int soundId);
  const Effect* findEffect(unsigned int soundId) const;

  bool _device = false;
  StreamFill _stream;  // read by the audio thread only while hooked
  float _musicVolume = 1.0f;
  float _effectsVolume = 1.0f;

  struct Music;
  std::unique_ptr<Music> _music;
  std::string _musicPath;
  bool _musicActive = false;
  bool _musicPaused = false;
  bool _musicLoops = false;

  std::map<std::string, std::unique_ptr<Chunk>> _chunks;  // full path -> decoded sound
  std::map<unsigned int, Effect> _effects;                // live effects by id
  std::map<int, unsigned int> _channelOwner;              // channel -> id playing on it
  unsigned int _nextId = 1;
  int _channels = 0;
};

}  // namespace engine
