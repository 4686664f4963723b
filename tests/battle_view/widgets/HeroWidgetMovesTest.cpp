// A unit widget's life bar, highlight and moves with the shipped content: the bar of its row
// with the heart and its HP (drawn), the shake of a hit, the glow of a highlight, the hurt pose
// giving way to the recovery, and a melee skill's dash to its target's offset and jump back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "HeroWidgetStage.h"
#include "PixelStats.h"
#include "battle/cards/SkillCard.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/stage/SkillExtraInfo.h"
#include "battle_view/widgets/HeroWidget.h"
#include "engine/core/RefPtr.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"

namespace {

// Drives widgets through hits, highlights, battle steps and walks, and reads back their poses,
// positions and what they reported. A step made by strike is started with playBattleStep, after
// which frames are run until the hook for the action's end has recorded it. Running frames is
// enough for dashes, strikes and jumps back, but the walk home and the recovery from a hit also
// need the widget's own update each frame. The hooks write into the fixture's lists, so they are
// cleared before anything is taken down.
class HeroWidgetMoves : public testsupport::HeroWidgetStageTest {
 protected:
  void SetUp() override {
    HeroWidgetStageTest::SetUp();
    if (HasFatalFailure()) return;
    // Gives the skills their melee flag and the offset at which a melee caster stops; the melee
    // test takes its expected positions from the same data.
    ASSERT_TRUE(SkillExtraInfoInventory::Singleton().fromXml("data/SkillExtraInfo.xml"));
    BattleViewHooks& hooks = BattleViewHooks::Singleton();
    hooks.findHeroWidget = [this](BattleHero* unit) -> HeroWidget* {
      for (HeroWidget* widget : widgets)
        if (widget->getUnit() == unit) return widget;
      return nullptr;
    };
    hooks.onUnitImpact = [this](BattleImpact* impact) {
      // Notes where the caster stands at the moment of the impact, as it has left that place again
      // by the time a test looks. The lookup must find the source, so a caster has to come from
      // widgetOf.
      landedAt.push_back(BattleViewHooks::Singleton().findHeroWidget(impact->getSource())->getPosition());
    };
    hooks.onUnitSkillActionEnd = [this](HeroWidget*, BattleStep* step) { ended.push_back(step); };
    hooks.playSound = [this](const std::string& name, bool) {
      sounds.push_back(name);
      return 1;
    };
    hooks.onPlayAttachedAnimation = [this](const AttachedAnimationArgs& args) { attached.push_back(args); };
    // The speed of the jump back belongs to the battle as a whole, while the dash speed is given
    // to each widget in its settings.
    BattleGlobal::Singleton().setJumpBackSpeed(900);
  }
  void TearDown() override {
    BattleViewHooks::Singleton().clear();
    stage->removeAllChildren();
    // The steps are released while the cards they refer to are still held by the fixture.
    BattleStep::ReleaseAllocations();
    HeroWidgetStageTest::TearDown();
  }
  static BattleViewHooks& hooks() { return BattleViewHooks::Singleton(); }
  // Starts a widget at home, with position and standing place the same. A test that wants it to
  // walk moves only the position afterwards.
  HeroWidget* widgetOf(int id, const engine::Vec2& at, bool walkingBackwardFlip = true) {
    units.emplace_back(BattleHero::create(HeroDefInventory::Singleton()->find(id), 1, std::vector<int>(8, 1)));
    HeroWidgetSettings settings;
    settings.dashSpeed = 1400;
    settings.walkingBackwardFlip = walkingBackwardFlip;
    HeroWidget* widget = HeroWidget::create(units.back().get(), settings);
    widget->setPosition(at);
    widget->setStandingPos(at);
    stage->addChild(widget);
    widgets.push_back(widget);
    return widget;
  }
  // Only builds the step, with one impact per target. Unlike a test that fires events by hand, the
  // caster readies itself when it plays it.
  BattleStep* strike(HeroWidget* caster, int skillId, const std::vector<HeroWidget*>& targets) {
    cards.push_back(std::make_unique<SkillCard>(CardDefInventory::Singleton()->find(skillId)));
    BattleStep* step = BattleStep::create(cards.back().get());
    for (HeroWidget* target : targets) step->addDirectImpact(nullptr, caster->getUnit(), target->getUnit(), 0, 3);
    return step;
  }

  std::vector<std::unique_ptr<BattleHero>> units;
  std::vector<std::unique_ptr<SkillCard>> cards;
  std::vector<HeroWidget*> widgets;
  std::vector<engine::Vec2> landedAt;
  std::vector<BattleStep*> ended;
  std::vector<std::string> sounds;
  std::vector<AttachedAnimationArgs> attached;
};

TEST_F(HeroWidgetMoves, EachRowHasItsLifeBarWithTheHeartAndTheHpAndAHitShakesIt) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"life", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  stage->addChild(engine::LayerColor::create({70, 70, 90, 255}), -10);
  const struct {
    int unit;
    const char* bar;
  } rows[] = {{1001, "hp_frontrow"}, {1005, "hp_midrow"}, {1002, "hp_backrow"}};
  std::vector<HeroWidget*> shown;
  // The three rows stand side by side at x 300, 600 and 900, so no bar covers another.
  for (int i = 0; i < 3; ++i) shown.push_back(widgetOf(rows[i].unit, {300.0f + 300.0f * i, 250}));
  HeroWidget* corpse = widgetOf(9999, {1200, 250});
  EXPECT_FALSE(corpse->getHpFrame()->isVisible()) << "a corpse shows no life";
  // A value of its own shows that the drawn number follows the shown HP.
  shown[1]->setShownHP(7);
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(2);
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  ASSERT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/life-bars.png"));
  const engine::Image frame = renderer.readFramePixels();
  engine::Director::getInstance()->setRenderer(nullptr);
  std::vector<screen_pixels::Candidate> bars;
  // All three pictures compete for each bar, so a unit wearing another row's bar fails even though
  // the bars are much alike.
  for (const auto& row : rows)
    bars.push_back({row.bar, screen_pixels::loadArt(std::string("image/Battle/") + row.bar + ".png")});
  const engine::Image heart = screen_pixels::loadArt("image/Battle/heart_life.png");
  for (int i = 0; i < 3; ++i) {
    HeroWidget* widget = shown[i];
    EXPECT_TRUE(screen_pixels::showsPicture(frame, screen_pixels::boxOf(widget->getHpFrame()), bars, rows[i].bar, 1.1))
        << rows[i].unit;
    // The heart at the bar's left, the HP at its right.
    const engine::Vec2 heartAt = widget->getHpFrame()->convertToWorldSpace({26, 20});
    // The heart's centre is given in the bar's own space and turned into stage coordinates, so the
    // check moves along with the bar.
    EXPECT_GT(screen_pixels::likeness(frame, screen_pixels::centredBox(heartAt, 26, 24), heart), 0.85) << rows[i].unit;
    EXPECT_TRUE(screen_pixels::showsText(frame, widget->getHpValLabel(), std::to_string(widget->getShownHP())))
        << rows[i].unit;
  }
  EXPECT_EQ(shown[1]->getHpValLabel()->getString(), "7");

  // A hit shakes the bar, which comes back to its place.
  const engine::Vec2 home = shown[0]->getHpFrame()->getPosition();
  shown[0]->shakeHpWidget();
  bool moved = false;
  for (int f = 0; f < 10; ++f) {
    frames(1);
    // Gathered over ten frames, since a shaking bar may pass through its home place in any one of
    // them.
    moved = moved || shown[0]->getHpFrame()->getPosition() != home;
  }
  EXPECT_TRUE(moved);
  advance(0.3f);
  // The place must match exactly: a bar left a little off would wander further with each hit.
  EXPECT_EQ(shown[0]->getHpFrame()->getPosition(), home);
}

TEST_F(HeroWidgetMoves, AHighlightGlowsAroundTheUnitUntilItIsTakenAway) {
  HeroWidget* widget = widgetOf(1001, {400, 300});
  widget->setHighlighted(true);
  engine::Node* glow = widget->getChildByName("highlight-glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->isVisible());
  widget->setHighlighted(true);  // once only
  int glows = 0;
  // Counted by hand, because a lookup by name returns one child and would not show a second glow.
  for (engine::Node* child : widget->getChildren()) glows += child->getName() == "highlight-glow";
  EXPECT_EQ(glows, 1);
  widget->setHighlighted(false);
  // The glow is taken off the unit and not just hidden, so the next highlight starts anew.
  EXPECT_EQ(widget->getChildByName("highlight-glow"), nullptr);
}

TEST_F(HeroWidgetMoves, AHurtUnitHoldsItsPainThenRecoversIntoItsIdle) {
  HeroWidget* widget = widgetOf(1001, {400, 300});
  auto run = [&](float seconds) {  // the screen steps its widgets every frame
    // Turns seconds into whole frames, with the half added for rounding: 0.6 s gives 36 frames.
    for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5f); ++f) {
      frames(1);
      widget->update(1.0f / 60);
    }
  };
  const int id = 1001 * 100;
  EXPECT_EQ(widget->getCurrentPoseAnimation(), id);
  widget->onDamage(3);
  // The hurt pose is 100122, the recovery 100123 and the idle 100100. The checks come at 0.6, 0.8
  // and 1.3 s in all, so the hold must end between the first two.
  EXPECT_EQ(widget->getCurrentPoseAnimation(), id + 22);
  run(0.6f);  // past the hurt pose's own frames, still holding
  EXPECT_EQ(widget->getCurrentPoseAnimation(), id + 22);
  run(0.2f);
  EXPECT_EQ(widget->getCurrentPoseAnimation(), id + 23);
  run(0.5f);
  EXPECT_EQ(widget->getCurrentPoseAnimation(), id);
}

TEST_F(HeroWidgetMoves, AMeleeSkillDashesToItsTargetsOffsetStrikesAndJumpsBack) {
  // Kael Ashborn's Steel Flurry is melee: he stops the trigger offset short of his target.
  HeroWidget* caster = widgetOf(1001, {-300, 0});
  HeroWidget* target = widgetOf(1003, {300, 40});
  target->setFacingLeft(true);
  const SkillExtraInfo* extra = SkillExtraInfoInventory::Singleton().find(100101);
  // Tests the pointer before the flag, and stops the test if the data no longer makes this skill a
  // melee one.
  ASSERT_TRUE(extra && extra->melee);
  BattleStep* step = strike(caster, 100101, {target});
  caster->playBattleStep(step);
  // Dash, pose, sound and attached animation are all there as soon as the step is played, before a
  // single frame has run.
  EXPECT_EQ(caster->getVisualState(), HeroVisualState::Dash);
  EXPECT_EQ(caster->getCurrentPoseAnimation(), 1001 * 100 + 27);
  EXPECT_EQ(sounds, std::vector<std::string>{"battle/HeroDash.mp3"});
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_EQ(attached[0].animationId, 400005);
  EXPECT_EQ(attached[0].units, std::vector<BattleHero*>{caster->getUnit()});
  // The dash's length depends on distance and speed, so the loop waits for the action's end, with
  // 600 frames as the limit.
  for (int f = 0; f < 600 && ended.empty(); ++f) frames(1);
  ASSERT_EQ(landedAt.size(), 1u);
  // The offset counts from the target at (300, 40) as it stands for a caster coming from the left.
  // In y the caster stops a further 5 lower.
  const engine::Vec2 expected(300 + extra->triggerOffset.x, 40 - 5 + extra->triggerOffset.y);
  EXPECT_NEAR(landedAt[0].x, expected.x, 0.5f);
  EXPECT_NEAR(landedAt[0].y, expected.y, 0.5f);
  ASSERT_EQ(ended, std::vector<BattleStep*>{step});
  // Home by a jump, then idle where it stood.
  EXPECT_EQ(caster->getVisualState(), HeroVisualState::JumpBack);
  // The action is reported over while the caster is still in the air, and a jump counts as
  // walking, so whoever waits for it to be home must ask for both.
  EXPECT_TRUE(caster->isWalking());
  for (int f = 0; f < 120 && caster->isWalking(); ++f) frames(1);
  EXPECT_EQ(caster->getPosition(), engine::Vec2(-300, 0));
  EXPECT_EQ(caster->getVisualState(), HeroVisualState::Idle);

  // Struck from the right, a melee caster stops on the target's right.
  landedAt.clear();
  // The wait below ends when this list has an entry, so the first strike's must go.
  ended.clear();
  caster->setPosition({900, 0});
  // Both places move, so that the caster is at home on the new side when the strike starts.
  caster->setStandingPos({900, 0});
  caster->playBattleStep(strike(caster, 100101, {target}));
  for (int f = 0; f < 600 && ended.empty(); ++f) frames(1);
  ASSERT_EQ(landedAt.size(), 1u);
  // The offset's x changes sign with the side: with an x of -100, say, the caster would stop at
  // 200 coming from the left and at 400 from the right.
  EXPECT_NEAR(landedAt[0].x, 300 - extra->triggerOffset.x, 0.5f);
}

TEST_F(HeroWidgetMoves, ARangedSkillStrikesFromWhereTheCasterStands) {
  HeroWidget* caster = widgetOf(1002, {-300, 0});
  HeroWidget* target = widgetOf(1003, {300, 0});
  int ranged = 0;
  for (int card : {100201, 100202, 100203, 100204, 100205, 100206, 100207, 100208}) {
    const SkillExtraInfo* extra = SkillExtraInfoInventory::Singleton().find(card);
    // A card without an entry counts as ranged too. The last fitting card in the list is the one
    // used.
    if (!extra || !extra->melee) ranged = card;
  }
  ASSERT_NE(ranged, 0);
  caster->playBattleStep(strike(caster, ranged, {target}));
  EXPECT_NE(caster->getVisualState(), HeroVisualState::Dash);
  for (int f = 0; f < 600 && ended.empty(); ++f) {
    frames(1);
    // Checked in every frame, so even a short step forward and back would be noticed.
    EXPECT_EQ(caster->getPosition(), engine::Vec2(-300, 0));
  }
  // Other sounds may play; only a dash as the first one would show that the caster set off.
  EXPECT_TRUE(sounds.empty() || sounds.front() != "battle/HeroDash.mp3");
}

TEST_F(HeroWidgetMoves, AUnitWalkingAwayFromItsEnemiesFacesWhereItGoesAndTurnsBackOnArrival) {
  struct Walk {
    const char* what;
    bool facingLeft;  // the right-hand side
    engine::Vec2 from, home;
    bool flipSetting;
    // A scale of 1 draws the figure facing right, as in its sheet, and -1 facing left.
    float facingWhileWalking;  // the flip node's x scale
  };
  // The first unit goes from x -100 to -300, leftwards, though its enemies are on the right, so it
  // is drawn at -1. With the setting off it walks the same way at 1. Walking straight down has no
  // sideways direction, so the unit keeps facing its enemies.
  const Walk walks[] = {
      {"left side backwards", false, {-100, 0}, {-300, 0}, true, -1},
      {"left side forwards", false, {-500, 0}, {-300, 0}, true, 1},
      {"right side backwards", true, {100, 0}, {300, 0}, true, 1},
      {"right side forwards", true, {500, 0}, {300, 0}, true, -1},
      {"right side straight down", true, {300, 100}, {300, 0}, true, -1},
      {"left side backwards, flip off", false, {-100, 0}, {-300, 0}, false, 1},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.what);
    HeroWidget* widget = widgetOf(1001, walk.home, walk.flipSetting);
    widget->setFacingLeft(walk.facingLeft);
    // Moving the position alone, after widgetOf has set the standing place, is what sends the unit
    // walking.
    widget->setPosition(walk.from);
    const auto step = [&] {  // the screen steps its widgets every frame
      frames(1);
      widget->update(1.0f / 60);
    };
    step();
    // The walk is expected to be under way after two steps, not straight after the position was
    // changed.
    step();
    ASSERT_TRUE(widget->isWalking());
    EXPECT_EQ(widget->getCurrentPoseAnimation(), 1001 * 100 + 21);
    EXPECT_EQ(widget->getFlipNode()->getScaleX(), walk.facingWhileWalking);
    for (int f = 0; f < 240 && widget->isWalking(); ++f) step();
    ASSERT_FALSE(widget->isWalking());
    EXPECT_EQ(widget->getPosition(), walk.home);
    EXPECT_EQ(widget->getFlipNode()->getScaleX(), walk.facingLeft ? -1 : 1) << "home, it faces its enemies";
    // The turn during a walk concerns the drawing only; the side the unit belongs to is the same
    // afterwards.
    EXPECT_EQ(widget->isFacingLeft(), walk.facingLeft);
  }
}

TEST_F(HeroWidgetMoves, AUnitLetsGoOfItsSkillAnimationWhenThatSkillIsUnloadedButNotWhileItPlays) {
  HeroWidget* caster = widgetOf(1002, {-300, 0});
  HeroWidget* target = widgetOf(1003, {300, 0});
  const int skill = 100201;
  ASSERT_NE(AnimationDefInventory::Singleton()->find(skill), nullptr);
  caster->playBattleStep(strike(caster, skill, {target}));
  ASSERT_NE(caster->getSkillItem(), nullptr);
  caster->onUnloadSkill(skill);
  // The item is still in use by the running step, so the unload leaves it alone. Nor is the
  // request carried out later: the item is still there once the action has ended.
  EXPECT_NE(caster->getSkillItem(), nullptr) << "its step is on show";
  for (int f = 0; f < 600 && ended.empty(); ++f) frames(1);
  ASSERT_EQ(ended.size(), 1u);
  const AnimationItem* item = caster->getSkillItem();
  ASSERT_NE(item, nullptr) << "kept for the skill's next step";
  // Holds the node past the unload. Without this reference it could be freed together with the
  // item, and asking for its parent at the end would read freed memory.
  engine::RefPtr<engine::Node> node(item->getNode());
  caster->onUnloadSkill(100202);
  EXPECT_EQ(caster->getSkillItem(), item) << "another skill's unload";
  // The count of living items shows that the unload destroys this one, where a null from the
  // getter would only show that the widget had let go of it.
  const int live = AnimationItem::InstanceCount;
  caster->onUnloadSkill(skill);
  EXPECT_EQ(caster->getSkillItem(), nullptr);
  EXPECT_EQ(AnimationItem::InstanceCount, live - 1);
  EXPECT_EQ(node->getParent(), nullptr) << "its sheet's sprites left the unit";
}

}  // namespace
