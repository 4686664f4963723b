/*
 * Plays one music track and many effects, addressed by id, through a single process-wide engine. A
 * play call resolves the content path, reuses or decodes the sound, starts it on SDL_mixer and
 * records what later calls look up. Effects sit in two maps that have to agree: the record by id,
 * and the id that owns each channel, which tells a live effect from one whose channel has gone to
 * another. Without a device the playback calls are skipped and the records alone carry the state.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/SoundOutputProbe.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kTag = "audio";
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64. Clamping also keeps negatives out, which
// SDL_mixer would take as a query and not as a setting.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Returns a reference to the pointer itself, so that getInstance() and end() read and rewrite the
// same slot.
AudioEngine*& instanceSlot() {
  static AudioEngine* instance = nullptr;
  return instance;
}
}  // namespace

// Owns one decoded sound. In silent mode the pointer stays null and the entry only marks the path
// as loaded.
struct AudioEngine::Chunk {
  Mix_Chunk* chunk = nullptr;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

struct AudioEngine::Music {
  Mix_Music* music = nullptr;
  // Null, with a log line, when the file does not decode.
  static std::unique_ptr<Music> load(const std::string& fullPath, const std::string& name) {
    auto loaded = std::make_unique<Music>();
    loaded->music = Mix_LoadMUS(fullPath.c_str());
    if (loaded->music) return loaded;
    ENGINE_LOGW(kTag, "cannot decode %s: %s", name.c_str(), Mix_GetError());
    return nullptr;
  }
  ~Music() {
    if (music) Mix_FreeMusic(music);
  }
};

// Created on first use. A call after end() builds a fresh engine, with default volumes and ids
// counting from 1 again.
AudioEngine* AudioEngine::getInstance() {
  AudioEngine*& instance = instanceSlot();
  if (!instance) instance = new AudioEngine();
  return instance;
}

void AudioEngine::end() {
  AudioEngine*& instance = instanceSlot();
  delete instance;
  instance = nullptr;
}

AudioEngine::AudioEngine() {
  // A driver asked for by name is opened as asked; otherwise look before opening, so a
  // machine without sound gets our one line instead of the sound library's dozen.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!(driver && *driver) && !soundOutputPresent(soundOutputPlacesFromEnvironment())) {
    ENGINE_LOGW(kTag, "no sound device found; running silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ENGINE_LOGW(kTag, "no audio subsystem (%s); running silent", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // 44100 Hz, native signed 16-bit, stereo, 1024 frames a buffer, or about 23 ms. A failure undoes
  // the earlier steps, so the silent engine holds nothing open.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    ENGINE_LOGW(kTag, "no audio device (%s); running silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Set only once the whole opening has succeeded, because the destructor closes the device on the
  // strength of this flag.
  _device = true;
  _channels = Mix_AllocateChannels(kInitialChannels);
}

// Asks the mixer what it really opened. Any sample format but native 16-bit gives nullopt, since a
// stream's fill writes only that.
std::optional<AudioEngine::StreamFormat> AudioEngine::getStreamFormat() const {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (!_device || Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) return std::nullopt;
  return StreamFormat{rate, channels};
}

// A refused call leaves a running stream alone. Otherwise the old hook goes first, so _stream is
// not reassigned while the audio thread may be calling it.
bool AudioEngine::startStream(StreamFill fill) {
  if (!_device || !fill) return false;
  stopStream();
  // Mix_HookMusic swaps the hook under the mixer's lock: once it returns, the audio
  // thread runs only the new one, and after unhooking, none.
  _stream = std::move(fill);
  Mix_HookMusic([](void* self, Uint8* out, int bytes) { static_cast<AudioEngine*>(self)->_stream(out, bytes); }, this);
  return true;
}

// Unhook before clearing: the other way round, the audio thread could call an empty function,
// which throws.
void AudioEngine::stopStream() {
  if (!_device) return;
  Mix_HookMusic(nullptr, nullptr);
  _stream = nullptr;
}

// The order matters: playback ends first, then the sounds are freed, and only then is the mixer
// they belong to closed.
AudioEngine::~AudioEngine() {
  stopStream();
  if (_device) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  _music.reset();
  _chunks.clear();
  if (_device) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

std::string AudioEngine::resolve(const std::string& path) const {
  std::string fullPath = path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
  if (fullPath.empty() || !FileUtils::getInstance()->isFileExist(fullPath)) {
    ENGINE_LOGW(kTag, "sound not found: %s", path.c_str());
    return {};
  }
  return fullPath;
}

// ---- music ----

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
  std::string fullPath = resolve(path);
  if (fullPath.empty() || fullPath == _musicPath || !_device) return;
  if (_musicActive) return;  // a preload never interrupts the music that plays
  // Loaded into a local first, so a file that fails to decode leaves the earlier track and its
  // path in place.
  auto music = Music::load(fullPath, path);
  if (!music) return;
  _music = std::move(music);
  _musicPath = fullPath;
}

// A path that does not resolve leaves the current music playing, while a file that does not decode
// stops it and forgets the loaded track. A track already loaded from the same full path is reused.
void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  std::string fullPath = resolve(path);
  if (fullPath.empty()) return;
  if (_device) {
    Mix_HaltMusic();
    if (!_music || fullPath != _musicPath) {
      auto music = Music::load(fullPath, path);
      if (!music) {
        _music.reset();
        _musicPath.clear();
        _musicActive = false;
        return;
      }
      _music = std::move(music);
    }
    Mix_VolumeMusic(mixerVolume(_musicVolume));
    // For music 1 means play once; for effect channels the count is of extra repeats, so there 0
    // does.
    if (Mix_PlayMusic(_music->music, loop ? -1 : 1) != 0) {
      ENGINE_LOGW(kTag, "cannot play %s: %s", path.c_str(), Mix_GetError());
      _musicActive = false;
      return;
    }
  }
  _musicPath = fullPath;
  _musicActive = true;
  _musicPaused = false;
  _musicLoops = loop;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  if (_device) Mix_HaltMusic();
  _musicActive = false;
  _musicPaused = false;
  if (releaseData) {
    _music.reset();
    _musicPath.clear();
  }
}

void AudioEngine::pauseBackgroundMusic() {
  if (!_musicActive) return;
  if (_device) Mix_PauseMusic();
  _musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
  if (!_musicActive || !_musicPaused) return;
  if (_device) Mix_ResumeMusic();
  _musicPaused = false;
}

// _musicActive stays set when a track runs out by itself, so with a device the mixer is asked as
// well.
bool AudioEngine::isBackgroundMusicPlaying() const {
  if (!_musicActive || _musicPaused) return false;
  return !_device || Mix_PlayingMusic() != 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (_device) Mix_VolumeMusic(mixerVolume(_musicVolume));
}

// ---- effects ----

AudioEngine::Chunk* AudioEngine::loadChunk(const std::string& fullPath) {
  // Keyed by full path, so two spellings that resolve to one file share one chunk.
  auto it = _chunks.find(fullPath);
  if (it != _chunks.end()) return it->second.get();
  auto chunk = std::make_unique<Chunk>();
  if (_device) {
    chunk->chunk = Mix_LoadWAV(fullPath.c_str());
    // A failed decode is not cached; the next call tries the file again.
    if (!chunk->chunk) {
      ENGINE_LOGW(kTag, "cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
      return nullptr;
    }
  }
  return _chunks.emplace(fullPath, std::move(chunk)).first->second.get();
}

void AudioEngine::preloadEffect(const std::string& path) {
  std::string fullPath = resolve(path);
  if (!fullPath.empty()) loadChunk(fullPath);
}

void AudioEngine::unloadEffect(const std::string& path) {
  std::string fullPath = path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
  auto it = _chunks.find(fullPath);
  if (it == _chunks.end()) return;
  // A chunk must not be freed while a channel still plays it.
  std::vector<unsigned int> playing;
  // Ids are collected first because stopEffect() erases from _effects, which would break this
  // loop.
  for (const auto& [id, effect] : _effects) {
    if (effect.fullPath == fullPath) playing.push_back(id);
  }
  for (unsigned int id : playing) stopEffect(id);
  _chunks.erase(it);
}

// Example: id 5 ended on channel 3 and id 9 then took it. The owner of 3 is 9, so record 5 is
// dropped and the owner entry is left for 9.
void AudioEngine::forgetFinished() {
  if (!_device) return;
  for (auto it = _effects.begin(); it != _effects.end();) {
    const Effect& effect = it->second;
    auto owner = _channelOwner.find(effect.channel);
    bool stillOwned = owner != _channelOwner.end() && owner->second == it->first;
    if (!stillOwned || (!Mix_Playing(effect.channel) && !effect.paused)) {
      if (stillOwned) _channelOwner.erase(owner);
      it = _effects.erase(it);
    } else {
      ++it;
    }
  }
}

// Effects volume 0.5 with gain 1.5 makes 0.75, or 96 of 128. A channel keeps its volume from one
// sound to the next, so playEffect() has to set it at each start.
void AudioEngine::applyEffectVolume(const Effect& effect) const {
  if (_device && effect.channel >= 0) Mix_Volume(effect.channel, mixerVolume(_effectsVolume * effect.gain));
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
  std::string fullPath = resolve(path);
  if (fullPath.empty()) return kInvalidId;
  Chunk* chunk = loadChunk(fullPath);
  if (!chunk) return kInvalidId;
  forgetFinished();
  Effect effect;
  effect.fullPath = fullPath;
  effect.gain = std::max(0.0f, gain);
  effect.loop = loop;
  if (_device) {
    int channel = Mix_PlayChannel(-1, chunk->chunk, loop ? -1 : 0);
    // When every channel is busy the pool doubles, 32, 64, 128, 256, and the play is tried once
    // more.
    if (channel < 0 && _channels < kMaxChannels) {
      _channels = Mix_AllocateChannels(std::min(kMaxChannels, _channels * 2));
      channel = Mix_PlayChannel(-1, chunk->chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
      ENGINE_LOGW(kTag, "no free channel for %s", path.c_str());
      return kInvalidId;
    }
    effect.channel = channel;
    // Pan 0 gives 127 on both sides, pan 1 gives 0 left and 254 right.
    float right = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) / 2.0f;
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1.0f - right) * 254)),
                   static_cast<Uint8>(std::lround(right * 254)));
    applyEffectVolume(effect);
  }
  unsigned int id = _nextId++;
  if (_nextId == kInvalidId) _nextId = 1;
  // Takes the channel over from any earlier id, which makes that id's record stale for
  // forgetFinished().
  if (effect.channel >= 0) _channelOwner[effect.channel] = id;
  _effects.emplace(id, std::move(effect));
  return id;
}

AudioEngine::Effect* AudioEngine::findEffect(unsigned int soundId) {
  forgetFinished();
  auto it = _effects.find(soundId);
  return it == _effects.end() ? nullptr : &it->second;
}

// Cannot prune, being const, so it applies the tests of forgetFinished() to this one id; the two
// must stay in step.
const AudioEngine::Effect* AudioEngine::findEffect(unsigned int soundId) const {
  auto it = _effects.find(soundId);
  if (it == _effects.end()) return nullptr;
  const Effect& effect = it->second;
  if (_device) {
    auto owner = _channelOwner.find(effect.channel);
    if (owner == _channelOwner.end() || owner->second != soundId) return nullptr;
    if (!effect.paused && !Mix_Playing(effect.channel)) return nullptr;
  }
  return &effect;
}

// findEffect() has confirmed that the id still owns its channel, so halting cannot cut off a later
// effect there.
void AudioEngine::stopEffect(unsigned int soundId) {
  Effect* effect = findEffect(soundId);
  if (!effect) return;
  if (_device) {
    Mix_HaltChannel(effect->channel);
    _channelOwner.erase(effect->channel);
  }
  _effects.erase(soundId);
}

void AudioEngine::pauseEffect(unsigned int soundId) {
  Effect* effect = findEffect(soundId);
  if (!effect || effect->paused) return;
  if (_device) Mix_Pause(effect->channel);
  effect->paused = true;
}

void AudioEngine::resumeEffect(unsigned int soundId) {
  Effect* effect = findEffect(soundId);
  if (!effect || !effect->paused) return;
  if (_device) Mix_Resume(effect->channel);
  effect->paused = false;
}

void AudioEngine::stopAllEffects() {
  if (_device) Mix_HaltChannel(-1);
  _effects.clear();
  _channelOwner.clear();
}

// Pruning comes first: a finished effect marked as paused would be kept as if it were live.
void AudioEngine::pauseAllEffects() {
  forgetFinished();
  for (auto& [id, effect] : _effects) {
    if (_device) Mix_Pause(effect.channel);
    effect.paused = true;
  }
}

void AudioEngine::resumeAllEffects() {
  forgetFinished();
  for (auto& [id, effect] : _effects) {
    if (!effect.paused) continue;
    if (_device) Mix_Resume(effect.channel);
    effect.paused = false;
  }
}

bool AudioEngine::isEffectPlaying(unsigned int soundId) const {
  const Effect* effect = findEffect(soundId);
  return effect && !effect->paused;
}

bool AudioEngine::isEffectPaused(unsigned int soundId) const {
  const Effect* effect = findEffect(soundId);
  return effect && effect->paused;
}

// Pruning first keeps a stale record from setting its own gain on a channel that now plays another
// effect.
void AudioEngine::setEffectsVolume(float volume) {
  _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
  forgetFinished();
  for (const auto& [id, effect] : _effects) applyEffectVolume(effect);
}

}  // namespace engine
