/*
 * Passes playback to the engine while remembering the chosen volumes, the mute flags, the current
 * track and the effect files played. The engine is given 0 while a mute is on, and the remembered
 * volume is what unmuting restores.
 */
#include "framework/services/cAudio.h"

#include "engine/audio/AudioEngine.h"

namespace {
engine::AudioEngine& audio() { return *engine::AudioEngine::getInstance(); }
}  // namespace

cAudio* cAudio::sharedAudio() {
  static cAudio shared;
  return &shared;
}

cAudio::cAudio() { reset(); }

void cAudio::reset() {
  // The volumes are read from the engine rather than set, and nothing that is playing is stopped.
  mCurrentMusic.clear();
  mMusicVolume = audio().getBackgroundMusicVolume();
  mEffectsVolume = audio().getEffectsVolume();
  mMusicMute = false;
  mEffectMute = false;
  mPlayedEffects.clear();
}

void cAudio::playBackgroundMusic(const std::string& file, bool loop) {
  // Asking for the current track again leaves it untouched, and a different loop value is not
  // applied.
  if (file == mCurrentMusic) return;
  audio().playBackgroundMusic(file, loop);
  mCurrentMusic = file;
}

void cAudio::stopBackgroundMusic(bool releaseData) {
  // Forgetting the name lets the same file be started again later; otherwise playBackgroundMusic
  // would return early.
  mCurrentMusic.clear();
  audio().stopBackgroundMusic(releaseData);
}

void cAudio::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }
void cAudio::resumeBackgroundMusic() { audio().resumeBackgroundMusic(); }
bool cAudio::isBackgroundMusicPlaying() const { return audio().isBackgroundMusicPlaying(); }

void cAudio::setBackgroundMusicVolume(float volume) {
  // Stored even while muted: setting 0.6 under mute sends 0 to the engine, and setMusicMute(false)
  // then sends 0.6.
  mMusicVolume = volume;
  audio().setBackgroundMusicVolume(mMusicMute ? 0.0f : volume);
}

void cAudio::setMusicMute(bool mute) {
  mMusicMute = mute;
  audio().setBackgroundMusicVolume(mute ? 0.0f : mMusicVolume);
}

unsigned int cAudio::playEffect(const std::string& file, bool loop) {
  // The set keeps a file once however often it is played, so it is unloaded once.
  mPlayedEffects.insert(file);
  return audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void cAudio::stopEffect(unsigned int soundId) { audio().stopEffect(soundId); }
void cAudio::stopAllEffects() { audio().stopAllEffects(); }
void cAudio::pauseEffect(unsigned int soundId) { audio().pauseEffect(soundId); }
void cAudio::pauseAllEffects() { audio().pauseAllEffects(); }
void cAudio::resumeEffect(unsigned int soundId) { audio().resumeEffect(soundId); }
void cAudio::resumeAllEffects() { audio().resumeAllEffects(); }

void cAudio::setEffectsVolume(float volume) {
  mEffectsVolume = volume;
  audio().setEffectsVolume(mEffectMute ? 0.0f : volume);
}

float cAudio::getEffectsVolume() const { return audio().getEffectsVolume(); }

void cAudio::setEffectMute(bool mute) {
  mEffectMute = mute;
  audio().setEffectsVolume(mute ? 0.0f : mEffectsVolume);
}

void cAudio::unloadAllEffects() {
  for (const auto& file : mPlayedEffects) audio().unloadEffect(file);  // std::set: name order
  // Cleared so that a second call does not unload the same files again.
  mPlayedEffects.clear();
}
