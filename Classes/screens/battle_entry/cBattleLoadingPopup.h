#pragma once
// The matchmaking wait popup over the battle-prepare screen: a veil that takes every
// touch, the search animation (an intro, then its loop for as long as the search runs),
// "finding a contender", the time searched, and a
// cancel button. It follows the search: once a contender is met (or the computer stands
// in) the match is being made and the cancel button goes; a contender who leaves again
// brings it back. The search gives up by itself after a time-out, so a stalled search
// never holds the player.

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "screens/battle_entry/EntryGame.h"

class cSceneBase;

namespace battle_entry {

class cBattleLoadingPopup : public engine::Node {
 public:
  // Seconds after which the search gives up; longer than any league's computer stand-in.
  static constexpr float kTimeoutSeconds = 90.0f;
  // The search animation: the intro's frames once, then the loop's for ever.
  static constexpr int kIntroFrames = 10, kLoopFrames = 15;
  static constexpr float kSearchFps = 8.0f;

  // Built from "layout/BattleMatchmaking.xml" through the screen's layout loader.
  static cBattleLoadingPopup* create(cSceneBase* screen, const std::string& playerName);

  // Both end the search: the popup calls one of them once, then closes itself.
  void setOnCancel(std::function<void()> callback) { mOnCancel = std::move(callback); }
  void setOnTimeout(std::function<void()> callback) { mOnTimeout = std::move(callback); }

  // The screen's cancel button.
  void cancel();
  // The search's stage: its text, and whether it can still be cancelled.
  void showStage(SearchStage stage);
  SearchStage getStage() const { return mStage; }
  bool canCancel() const { return mOpen && mStage == SearchStage::Waiting; }
  void tick(float dt);
  void close();
  float getElapsed() const { return mElapsed; }
  bool isOpen() const { return mOpen; }

 private:
  bool init(cSceneBase* screen);
  void finish(std::function<void()>& callback);
  void playSearchAnimation(engine::Node* holder);

  cSceneBase* mScreen = nullptr;
  std::function<void()> mOnCancel;
  std::function<void()> mOnTimeout;
  float mElapsed = 0;
  int mShownSeconds = -1;
  SearchStage mStage = SearchStage::Waiting;
  bool mOpen = true;
};

}  // namespace battle_entry
