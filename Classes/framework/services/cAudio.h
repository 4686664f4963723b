#pragma once
// The one way the game plays music and sound effects: the engine's audio plus the two
// mute switches of the options, which keep the chosen volume while muted. The music
// that is already playing is not restarted, and every effect played is remembered so
// that all of them can be unloaded at once.

#include <set>
#include <string>

class cAudio {
 public:
  static cAudio* sharedAudio();

  void playBackgroundMusic(const std::string& file, bool loop);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  const std::string& getCurrentMusic() const { return mCurrentMusic; }

  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return mMusicVolume; }
  void setMusicMute(bool mute);
  bool isMusicMute() const { return mMusicMute; }

  // Muted effects still play, at volume 0. Answers the engine's sound id.
  unsigned int playEffect(const std::string& file, bool loop = false);
  void stopEffect(unsigned int soundId);
  void stopAllEffects();
  void pauseEffect(unsigned int soundId);
  void pauseAllEffects();
  void resumeEffect(unsigned int soundId);
  void resumeAllEffects();

  void setEffectsVolume(float volume);
  // The engine's current effects volume (0 while muted).
  float getEffectsVolume() const;
  void setEffectMute(bool mute);
  bool isEffectMute() const { return mEffectMute; }

  void unloadAllEffects();
  const std::set<std::string>& playedEffects() const { return mPlayedEffects; }

  // Back to the engine's volumes with no mutes and no memory (tests).
  void reset();

 private:
  cAudio();

  std::string mCurrentMusic;
  float mMusicVolume = 1.0f;
  float mEffectsVolume = 1.0f;
  bool mMusicMute = false;
  bool mEffectMute = false;
  std::set<std::string> mPlayedEffects;
};
