#pragma once
// Hero 1008's Frenzy (skill 100803), which does not follow the usual pattern of one skill
// animation and its frame events: the hero spins, rushes from enemy to enemy hitting each
// once and stepping back after each hit, then plays a closing animation. Buffs on the
// caster's own side land 0.9 s after the step starts. The widget hands a Frenzy step to
// this sequence and hears its end.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

class AnimationItem;
class BattleImpact;

namespace engine {
class Action;
class Node;
}  // namespace engine

struct FrenzyHit {
  BattleImpact* impact = nullptr;
  bool ownSide = false;  // a buff on the caster's side: no rush for it
};

class BerserkerFrenzy {
 public:
  static constexpr int kSkillId = 100803;
  static constexpr int kLoopAnimation = 1008033;
  static constexpr int kFinishAnimation = 1008034;
  static constexpr int kHitAnimation = 1008032;
  static constexpr float kOwnSideDelay = 0.9f;
  static constexpr float kRushSpeed = 380.0f;  // units per second
  static constexpr float kStepBack = 80.0f;
  static constexpr float kStepBackTime = 0.22857143f;
  static constexpr float kPause = 0.2f;

  struct Hooks {
    std::function<void(BattleImpact*)> deliver;       // the view's unit impact
    std::function<void(BattleImpact*)> hitAnimation;  // the hit effect on the target
    std::function<engine::Vec2(BattleImpact*)> targetPosition;
    std::function<int(const std::string&, bool)> playSound;
    std::function<void(int)> stopSound;
    std::function<void(float, float, float)> shake;
    std::function<void()> actionEnd;  // the skill action is over
  };

  // `skill`, `loop` and `finish` are the widget's items (not owned); `offset` is where
  // the hero stands against a target it hits (x mirrored for a target to its left).
  BerserkerFrenzy(engine::Node* widget, Hooks hooks, AnimationItem* skill, AnimationItem* loop, AnimationItem* finish,
                  engine::Vec2 offset);

  void start(const std::vector<FrenzyHit>& hits);
  // The widget's frame update: a pending finish starts on the frame after the last hit.
  void update();
  // Frame events of the three items while the Frenzy runs; false for what it leaves to
  // the widget ("play-sound", "play-animation" and other items' events).
  bool onAnimationEvent(AnimationItem* item, const std::string& name);
  // The hurt animation must not interrupt a Frenzy.
  bool suppressesHurt() const { return mRunning; }
  bool isRunning() const { return mRunning; }
  // The widget goes down: the looping sound stops first.
  void onDown();
  const engine::Vec2& getRestorePosition() const { return mRestore; }

 private:
  static constexpr int kActionTag = 8803;
  void run(engine::Action* action);
  void rushToTarget(bool again);
  void onHitTarget();
  void onHitNextReady();
  void finished();
  void endAction();

  engine::Node* mWidget;
  Hooks mHooks;
  AnimationItem* mSkill;
  AnimationItem* mLoop;
  AnimationItem* mFinish;
  engine::Vec2 mOffset;
  std::vector<BattleImpact*> mPending;  // enemy hits still to make
  BattleImpact* mCurrent = nullptr;
  engine::Vec2 mRush;
  engine::Vec2 mRestore;
  bool mRestoreSaved = false;
  bool mFinishPending = false;
  bool mRunning = false;
  int mSoundId = -1;
};
