#pragma once
// The turn's remaining time and, in the last 16 seconds of a decision, the animated
// count-down watch. Only in battles with turn timers (league, casual and friend battles,
// or offline ones when the layout asks for "common.timer-for-offline").

#include <cstdint>
#include <functional>
#include <string>

#include "battle_view/components/BattleSceneComponent.h"

class AnimationItem;

namespace engine {
class Label;
}

class BattleTimingComponent : public BattleSceneComponent {
 public:
  static constexpr const char* kName = "TimingComponent";
  static constexpr int kDecisionSeconds = 60;
  static constexpr int kCountdownSeconds = 16;

  // `serverNow`: the game controller's server time in seconds.
  BattleTimingComponent(engine::Node* root, std::function<int64_t()> serverNow);

  void init() override;
  void onTurnBegin(BattlePlayer* player) override;
  void onConfirmEndTurn(BattlePlayer* player) override;
  void onGameOver(BattlePlayer* player) override;
  void update(float seconds) override;
  bool handleCommand(const std::string& text) override;

  // Timers in any battle (tests and tools ask for them offline).
  void enableTimers();
  void showCountdownWidget();
  void hideCountdownWidget();

  bool timersEnabled() const { return mTimersEnabled; }
  bool isWatchShowing() const { return mWatchShowing; }
  bool isWatchPrepared() const { return mWatchPrepared; }
  int64_t getDeadline() const { return mDeadline; }

 private:
  void prepareWatch();

  std::function<int64_t()> mServerNow;
  int64_t mDeadline = 0;
  AnimationItem* mWatch = nullptr;
  AnimationItem* mWatchText = nullptr;
  AnimationItem* mWatchGlow = nullptr;
  bool mTimersEnabled = false;
  bool mWatchPrepared = false;
  bool mWatchShowing = false;
  engine::Label* mRemainLabel = nullptr;
};
