#pragma once
// One unit on the stage: its picture (the unit's animation set when the content has it,
// else its portrait, else a block in its class colour with its id), shadow, HP and
// status icons; walking to its standing point; and the skill action that delivers a
// step's impacts to the screen through the view hooks.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

class AnimationItem;
struct SkillExtraInfo;
class BattleHero;
class BattleImpact;
class BattleStep;

namespace engine {
class Label;
}

enum class HeroVisualState : int {
  Idle = 0,
  Walk = 1,
  Hurt = 2,
  Down = 3,
  Victory = 4,
  SummonAppear = 5,
  Dash = 6,
  JumpBack = 7,
  SkillAction = 8,
  Revive = 9,
};

// The status a unit shows for a status of the rules, and its power: armor and haste of
// negative power show as broken armor (17) and slow (19) of the absolute power.
std::pair<int, int> shownStatus(int type, int power);

// Whom a frame event of a skill means ("caster", "target", "target_x", "target_enemies",
// "target_1_enemy", "target_allies"); any other word is the name of a card action.
enum class AnimationAttachTarget : int {
  ByActionName = 0,
  Caster = 1,
  Target = 2,
  OthersThanCaster = 3,
  Enemies = 4,
  OneEnemy = 5,
  Allies = 6,
};
AnimationAttachTarget parseAnimationTarget(const std::string& word);

struct HeroWidgetSettings {
  float unitScale = 1.0f;
  float walkSpeed = 300.0f;  // units per second
  float depthScaleAmount = 0.0f;
  float dashSpeed = 1200.0f;
  float lifeBarY = 150.0f;
  // A unit walking away from its enemies turns round to face where it walks.
  bool walkingBackwardFlip = true;
};

class HeroWidget : public engine::Node {
 public:
  static HeroWidget* create(BattleHero* unit, const HeroWidgetSettings& settings);
  ~HeroWidget() override;

  BattleHero* getUnit() const { return mUnit; }
  int getShownHP() const { return mShownHP; }
  void setShownHP(int hp);
  bool isShowingHP() const { return mShownHP > 0; }
  HeroVisualState getVisualState() const { return mState; }

  void setStandingPos(const engine::Vec2& point) { mStandingPos = point; }
  const engine::Vec2& getStandingPos() const { return mStandingPos; }
  bool atStandingPosition() const;
  // Walking back to the standing point, or jumping there after a melee skill.
  bool isWalking() const { return mState == HeroVisualState::Walk || mState == HeroVisualState::JumpBack; }
  // In a skill action, or running a one-shot visual.
  bool isAnimating() const { return mAnimating; }
  void restorePosition();
  // Faces left (the right-hand side).
  void setFacingLeft(bool left);
  bool isFacingLeft() const { return mFacingLeft; }

  // Delivers the step's impacts through the hooks, then ends with hook 3.
  virtual void playBattleStep(BattleStep* step);
  // Lets go of the unit's animation of that skill, so its sheet can leave the caches (the
  // preloader's call after a turn in which the skill left every hand). One playing stays.
  void onUnloadSkill(int skillId);
  // The animation of the skill shown last (kept for the next step), or null.
  const AnimationItem* getSkillItem() const { return mSkill.get(); }
  // Two fading ghosts of the unit's idle pose rise from it (nothing without an idle pose).
  void playKillingBlowEffect();
  // A unit in spirit form glows: its animations blend additively and its life bar hides.
  void setSpiritFormEnabled(bool on);
  bool isSpiritFormEnabled() const { return mSpiritForm; }
  // The node that holds the unit's pictures and turns with its facing.
  engine::Node* getFlipNode() const { return mFlip; }
  engine::Node* getHpFrame() const { return mHPFrame; }
  // The id of the unit animation (id x 100 + pose) playing now; -1 for none.
  int getCurrentPoseAnimation() const;
  virtual void onDamage(int amount);
  void onHeal(int amount);
  virtual void goDown();
  // Back on its feet after a revive: the fall (and its hand-over to the stage) is cancelled.
  void revive(int hp);
  void playVictory();
  void playSummonAppear();
  // Glides from `start` to its standing place in `time` seconds, not walking meanwhile.
  void appearFrom(const engine::Vec2& start, float time);
  void setHighlighted(bool on);
  // The life bar shakes as a hit lands.
  void shakeHpWidget();
  engine::Label* getHpValLabel() const { return mHPLabel; }
  engine::Label* getNameLabel() const { return mNameLabel; }
  engine::Label* getStatusLabel() const { return mStatusLabel; }
  bool isHighlighted() const { return mHighlighted; }

  // Statuses as the widget shows them: type -> power. Armor and haste of negative power
  // are shown as broken armor (17) and slow (19); stackable types add up; "remove
  // debuffs" (21), "remove buffs" (22) and "clear" (13) take entries away instead.
  // Answers whether a status came or grew, so its name pops over the unit.
  bool onTakeStatusEffect(int type, int power);
  // Sets (power above 0) or drops one entry.
  void onUpdateStatusEffect(int type, int power);
  // Drops the entries of a category (StatusEffectCategory; 6 drops every entry).
  void removeStatusEffects(int category);
  const std::map<int, int>& getStatuses() const { return mStatuses; }
  std::vector<int> getStatusEffects() const;
  int getStatusEffectPower(int type) const;
  bool isStatusEffectActive(int type) const { return mStatuses.count(type) > 0; }
  // The icon of a status type (made on first use), or null for a type without one.
  engine::Node* findStatusIcon(int type);
  // Shows one icon per shown status, left to right in type order and centred, with its
  // power ("qty") and a "+" while more than two turns remain.
  void updateStatusIcons();
  // Reads the unit's statuses again.
  void updateStatusEffectFromLogic();
  // A new turn: the statuses are read again, and a hero whose cards are all used up (none
  // left in deck or hand) shows "no cards left", where the battle allows it (tutorials do not).
  void onTurnBegin();
  engine::Node* getStatusIconsNode() const { return mStatusNode; }
  engine::Node* getBarrierAura() const;
  float lastStatusPopTime = -100.0f;

  void update(float dt) override;

 protected:
  HeroWidget(BattleHero* unit, const HeroWidgetSettings& settings);
  // Initialises and builds a new widget, and hands it over autoreleased.
  static HeroWidget* setUp(HeroWidget* widget);
  // Made widgets are set up here (subclasses add their own parts after the base's).
  virtual void build();
  // The start of a skill action: any running one stops, the widget is busy and holds the
  // step's impacts to deliver.
  void beginSkillAction(BattleStep* step);
  // The impacts a frame event's word selects among `impacts`.
  std::vector<BattleImpact*> selectImpacts(const std::vector<BattleImpact*>& impacts, const std::string& word) const;
  // A "hit": the impacts its first argument selects ("target" when none) land and are done.
  void onImpact(const std::vector<std::string>& args);
  void deliverImpacts(BattleStep* step, const std::vector<std::string>& args = {}, bool summonEvent = false);
  // The skill action's end: back to idle (or walking home) and hook 3.
  void finishSkillAction(BattleStep* step);
  void endSkillAction(BattleStep* step);
  void onSkillEvent(BattleStep* step, const std::string& name, const std::vector<std::string>* args);
  // Hides the idle and other poses while a skill item of a subclass plays.
  void stopPoses();
  static constexpr int kSkillActionTag = 8801;

 private:
  void refreshHPLabel();
  // While walking home: faces the way it walks (when the settings ask for it).
  void faceWalkDirection();
  engine::Node* makeStatusIcon(int type);
  // A "shoot": a projectile per impact its first argument selects ("target_enemies" when none),
  // each once per step, the definition's interval apart; with a second argument "dummy" it
  // flies unseen (and still delivers its impact).
  void shootProjectiles(BattleStep* step, const std::vector<std::string>& args);
  // "play-animation" id word ["bottom"] ["loop"]: an animation on the units the word selects.
  void playAttachedAnimation(BattleStep* step, const std::vector<std::string>& args);
  // "shadow": "move" t x y and "fade" t opacity, one after the other.
  void onShadowEvent(const std::vector<std::string>& args);
  void endAfterSkillItem(BattleStep* step);
  std::vector<BattleImpact*> mPendingImpacts;
  int mPendingLaunches = 0;
  BattleStep* mEndAfterLaunches = nullptr;
  bool mBackwardSkill = false;
  void playSkillItem(BattleStep* step);
  // Where a melee skill takes the caster (the trigger offset from its targets); false when
  // it strikes from where it stands.
  bool approachDestination(BattleStep* step, const SkillExtraInfo& extra, engine::Vec2& destination) const;
  void dashTo(const engine::Vec2& destination, const std::function<void()>& arrived);
  // A unit with a jump-back pose jumps home after a melee skill; others walk.
  bool canJumpBack();
  void jumpBack();
  engine::Node* mShadow = nullptr;

  BattleHero* mUnit;
  HeroWidgetSettings mSettings;
  engine::Node* mBody = nullptr;
  engine::Node* mFlip = nullptr;
  engine::Label* mHPLabel = nullptr;
  engine::Node* mHPFrame = nullptr;
  engine::Node* mStatusNode = nullptr;
  engine::Node* mHighlight = nullptr;
  std::unique_ptr<AnimationItem> mHighlightGlow;
  engine::Node* mDebugInfo = nullptr;
  engine::Label* mNameLabel = nullptr;
  engine::Label* mStatusLabel = nullptr;
  bool mHighlighted = false;
  // The unit's animation set, made on first use: pose k is animation id x 100 + k.
  // `prepareOnly` makes the pose without playing it, answering whether the unit has it.
  bool showPose(int pose, bool loop, bool prepareOnly = false);
  // The barrier bubble fades in while the unit holds a barrier.
  void updateBarrierAura();
  std::unique_ptr<AnimationItem> mAura;
  int mAuraOpacity = 0;
  std::map<int, std::unique_ptr<AnimationItem>> mPoses;
  int mPose = -1;
  float mHurtLeft = 0;    // seconds the hurt pose still holds
  float mAppearLeft = 0;  // seconds its appearing glide still runs
  AnimationItem* mIdle = nullptr;
  std::unique_ptr<AnimationItem> mSkill;
  int mShownHP = 0;
  engine::Vec2 mStandingPos;
  HeroVisualState mState = HeroVisualState::Idle;
  bool mAnimating = false;
  bool mFacingLeft = false;
  std::map<int, int> mStatuses;
  void readStatusesFromUnit();
  // Status icons by type, made on first use and kept; their animations with them.
  std::map<int, engine::RefPtr<engine::Node>> mStatusIcons;
  std::vector<std::unique_ptr<AnimationItem>> mStatusIconItems;
  bool mSpiritForm = false;
  void applySpiritBlend(AnimationItem* item) const;
};
