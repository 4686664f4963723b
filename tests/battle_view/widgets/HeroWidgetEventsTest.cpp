// The frame events of a skill as a unit widget plays them: whom each "hit" strikes, the
// animations "play-animation" asks for, the shadow's moves, the stage's dim and shake, and
// the projectiles of a "shoot", one after the other and each once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "HeroWidgetStage.h"
#include "battle/cards/SkillCard.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/stage/SkillExtraInfo.h"
#include "battle_view/widgets/HeroWidget.h"
#include "battle_view/widgets/ProjectileWidget.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"
#include "model/ProjectileDef.h"
#include "model/ProjectileDefInventory.h"

namespace {

// A widget whose skill events the test fires itself.
class EventedWidget : public HeroWidget {
 public:
  // Casting back down is valid as long as setUp returns the very widget it was handed, since the
  // object built here is an EventedWidget.
  static EventedWidget* create(BattleHero* unit) { return static_cast<EventedWidget*>(setUp(new EventedWidget(unit))); }
  void fire(BattleStep* step, const std::string& name, const std::vector<std::string>& args = {}) {
    // The handler gets a pointer to the caller's list. For a braced list or the default that list
    // is a temporary, gone when the calling statement ends, so the pointer is good only during the
    // call.
    onSkillEvent(step, name, &args);
  }
  // Readies the widget for a step without playing it, so a test decides which events come, in what
  // order and when.
  void begin(BattleStep* step) { beginSkillAction(step); }
  engine::Node* shadow() { return getChildByName("shadow"); }

 private:
  explicit EventedWidget(BattleHero* unit) : HeroWidget(unit, HeroWidgetSettings{}) {}
};

// Two players, their units' widgets and a step builder, with the view's hooks turned into lists a
// test can read. What a fired event causes is checked through these lists: impacts landed, actions
// ended, and the animations, dims, shakes and projectiles asked for.
class HeroWidgetEvents : public testsupport::HeroWidgetStageTest {
 protected:
  void SetUp() override {
    HeroWidgetStageTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this check the
    // set-up would carry on over a stage that failed to load.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ProjectileDefInventory::Singleton()->fromXml("data/Projectile.xml"));
    own = std::make_unique<BattlePlayerLocal>();
    other = std::make_unique<BattlePlayerLocal>();
    BattleViewHooks& hooks = BattleViewHooks::Singleton();
    // Looks the widget up by the identity of its unit, not by hero id, so two units of the same
    // hero stay apart. An unknown unit gives null.
    hooks.findHeroWidget = [this](BattleHero* unit) -> HeroWidget* {
      for (HeroWidget* widget : widgets)
        if (widget->getUnit() == unit) return widget;
      return nullptr;
    };
    hooks.onUnitImpact = [this](BattleImpact* impact) { landed.push_back(impact); };
    hooks.onUnitSkillActionEnd = [this](HeroWidget*, BattleStep* step) { ended.push_back(step); };
    hooks.onPlayAttachedAnimation = [this](const AttachedAnimationArgs& args) { attached.push_back(args); };
    // The node passed with the request is dropped; only the time and the grey are compared.
    hooks.onDimStageRequest = [this](float t, int grey, engine::Node*) { dims.emplace_back(t, grey); };
    hooks.onShakeRequest = [this](float t, float x, float y) { shakes.push_back({t, x, y}); };
    hooks.onCreateProjectile = [this](ProjectileWidget* projectile) { projectiles.push_back(projectile); };
  }
  void TearDown() override {
    // The hooks capture this fixture but live in a singleton that outlasts it. Clearing them first
    // also keeps the removal of the widgets below from calling back into the lists.
    BattleViewHooks::Singleton().clear();
    // The widgets go while the units they were made for still exist; the units are freed only with
    // the fixture itself.
    stage->removeAllChildren();
    // The fixture owns the cards but not the steps, which are released here, while the cards they
    // were created from are still alive.
    BattleStep::ReleaseAllocations();
    HeroWidgetStageTest::TearDown();
  }
  // Puts a unit of the given player on the stage. Position and standing place are the same, so the
  // widget has nowhere to walk. The owner is what separates allies from enemies when an event's
  // word is resolved, so it is set before any step is built.
  EventedWidget* widgetOf(int id, BattlePlayer* player, float x) {
    // Holding the units by pointer keeps the raw pointers in widgets and impacts valid when this
    // vector grows.
    units.emplace_back(BattleHero::create(HeroDefInventory::Singleton()->find(id), 1, std::vector<int>(8, 1)));
    units.back()->setOwner(player);
    EventedWidget* widget = EventedWidget::create(units.back().get());
    widget->setPosition({x, 0});
    widget->setStandingPos({x, 0});
    stage->addChild(widget);
    widgets.push_back(widget);
    return widget;
  }
  // Builds a step with one impact per target, in the order of the list, and readies the caster for
  // it. A test may therefore index the impacts by target: with {caster, first, second, ally},
  // number 1 is the impact on first.
  BattleStep* stepOf(EventedWidget* caster, int cardId, const std::vector<HeroWidget*>& targets) {
    cards.push_back(std::make_unique<SkillCard>(CardDefInventory::Singleton()->find(cardId)));
    BattleStep* step = BattleStep::create(cards.back().get());
    for (HeroWidget* target : targets) step->addDirectImpact(nullptr, caster->getUnit(), target->getUnit(), 0, 2);
    caster->begin(step);
    return step;
  }
  // Finds the impact by its target, so a check need not know the order. If a target had several,
  // the first would be returned; with none the result is null.
  const BattleImpact* impactOn(BattleStep* step, HeroWidget* target) {
    for (BattleImpact* impact : step->getImpacts())
      if (impact->getTarget() == target->getUnit()) return impact;
    return nullptr;
  }

  std::unique_ptr<BattlePlayer> own, other;
  std::vector<std::unique_ptr<BattleHero>> units;
  std::vector<std::unique_ptr<SkillCard>> cards;
  std::vector<HeroWidget*> widgets;
  std::vector<BattleImpact*> landed;
  std::vector<BattleStep*> ended;
  std::vector<AttachedAnimationArgs> attached;
  std::vector<std::pair<float, int>> dims;
  std::vector<std::vector<float>> shakes;
  std::vector<ProjectileWidget*> projectiles;
};

// Four impacts are used up step by step: one by the first enemy's word, one by the word for all
// enemies, one by the caster's, and the ally's by the end.
TEST_F(HeroWidgetEvents, EachHitStrikesWhomItsWordNamesAndTheEndDeliversWhatIsLeft) {
  EventedWidget* caster = widgetOf(1001, own.get(), -200);
  HeroWidget* ally = widgetOf(1002, own.get(), -350);
  HeroWidget* first = widgetOf(1003, other.get(), 200);
  HeroWidget* second = widgetOf(1004, other.get(), 350);
  BattleStep* step = stepOf(caster, 100101, {caster, first, second, ally});
  caster->fire(step, "hit", {"target_1_enemy"});
  // The caster is impact 0 and an ally is impact 3, yet the word picks impact 1: it counts among
  // the enemies only, not among all the targets.
  EXPECT_EQ(landed, (std::vector<BattleImpact*>{step->getImpacts()[1]}));
  caster->fire(step, "hit", {"target_enemies"});  // the first enemy is done already
  EXPECT_EQ(landed.back(), impactOn(step, second));
  EXPECT_EQ(landed.size(), 2u);
  caster->fire(step, "hit", {"caster"});
  EXPECT_EQ(landed.back(), impactOn(step, caster));
  // No hit named the ally, so its impact is still owed. The end delivers it and then reports the
  // action over, which keeps a skill with incomplete events from losing an effect.
  caster->fire(step, "end");
  ASSERT_EQ(landed.size(), 4u);
  EXPECT_EQ(landed.back(), impactOn(step, ally));
  EXPECT_EQ(ended, std::vector<BattleStep*>{step});

  // A hit with no word strikes everyone still to strike.
  landed.clear();
  // A new step brings its own impacts, so what was struck in the step before does not count
  // against it.
  BattleStep* all = stepOf(caster, 100101, {first, second});
  caster->fire(all, "hit");
  EXPECT_EQ(landed.size(), 2u);
  caster->fire(all, "hit");  // nothing is struck twice
  EXPECT_EQ(landed.size(), 2u);
}

TEST_F(HeroWidgetEvents, PlayAnimationAsksForItOnTheUnitsItsWordNames) {
  EventedWidget* caster = widgetOf(1001, own.get(), -200);
  HeroWidget* ally = widgetOf(1002, own.get(), -350);
  HeroWidget* enemy = widgetOf(1003, other.get(), 200);
  BattleStep* step = stepOf(caster, 100101, {ally, enemy});
  // Each case gives the event's words and the request expected from them. The first two are the
  // animation's id and whom it goes on; "bottom" and "loop" may follow. Without them the animation
  // plays above the unit and once.
  const struct {
    std::vector<std::string> args;
    std::vector<BattleHero*> units;
    bool above, loop;
  } cases[] = {
      {{"3105", "caster"}, {caster->getUnit()}, true, false},
      {{"3105", "target_allies", "bottom", "loop"}, {ally->getUnit()}, false, true},
      {{"3105", "target_enemies", "loop"}, {enemy->getUnit()}, true, true},
      {{"3105", "target"}, {ally->getUnit(), enemy->getUnit()}, true, false},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so that entry 0 below is this case's own request.
    attached.clear();
    caster->fire(step, "play-animation", c.args);
    // One request carries all its units: the word "target" gives a single entry with both the ally
    // and the enemy. The check is fatal because the lines after it read entry 0.
    ASSERT_EQ(attached.size(), 1u) << c.args[1];
    EXPECT_EQ(attached[0].animationId, 3105);
    EXPECT_EQ(attached[0].units, c.units) << c.args[1];
    EXPECT_EQ(attached[0].above, c.above) << c.args[1];
    EXPECT_EQ(attached[0].loop, c.loop) << c.args[1];
  }
  // A word that names no impact asks for nothing.
  testsupport::LogCapture logs;
  attached.clear();
  // An unknown word resolves to no units. The request is then dropped with a warning, rather than
  // sent on with an empty list.
  caster->fire(step, "play-animation", {"3105", "no-such-action"});
  EXPECT_TRUE(attached.empty());
  EXPECT_TRUE(logs.contains("Warning: attached animation has NO target."));
}

TEST_F(HeroWidgetEvents, TheShadowMovesAndFadesAndTheStageDimsAndShakesAsAsked) {
  EventedWidget* caster = widgetOf(1001, own.get(), -200);
  // A step without targets will do, as none of these events looks for an impact.
  BattleStep* step = stepOf(caster, 100101, {});
  ASSERT_NE(caster->shadow(), nullptr);
  // The words are read as commands one after the other: move takes a time, x and y; fade takes a
  // time and an opacity. The move's time of 0 applies it at once, while the fade has not begun to
  // show, hence opacity 255 just below.
  caster->fire(step, "shadow", {"move", "0", "10", "-5", "fade", "0.2", "128"});
  EXPECT_EQ(caster->shadow()->getPosition(), engine::Vec2(10, -5));
  EXPECT_EQ(caster->shadow()->getOpacity(), 255);
  advance(0.25f);
  EXPECT_EQ(caster->shadow()->getOpacity(), 128);
  caster->setFacingLeft(true);  // facing left, the shadow's moves are mirrored
  // Only x is mirrored: 10 becomes -10 and y stays -5.
  caster->fire(step, "shadow", {"move", "0", "10", "-5"});
  EXPECT_EQ(caster->shadow()->getPosition(), engine::Vec2(-10, -5));

  caster->fire(step, "dim", {"0.6"});
  caster->fire(step, "dim", {"0.6", "160"});
  // With the time alone the grey is 128; a second word replaces it.
  EXPECT_EQ(dims, (std::vector<std::pair<float, int>>{{0.6f, 128}, {0.6f, 160}}));
  caster->fire(step, "shake", {"0.3"});
  caster->fire(step, "shake", {"0.3", "5", "7"});
  // With the time alone both reaches are 3; the two further words set x and y separately.
  EXPECT_EQ(shakes, (std::vector<std::vector<float>>{{0.3f, 3.0f, 3.0f}, {0.3f, 5.0f, 7.0f}}));
}

TEST_F(HeroWidgetEvents, ProjectilesLeaveTheirIntervalApartEachOnceAndTheActionWaitsForThem) {
  // Card 102202 shoots frost shards 0.1 s apart.
  const ProjectileDef* shard = ProjectileDefInventory::Singleton()->find(102202);
  ASSERT_NE(shard, nullptr);
  // The times further down are built on this interval, so a change in the data fails here and not
  // as a puzzling count later.
  ASSERT_FLOAT_EQ(shard->getInterval(), 0.1f);
  const int casterId = CardDefInventory::Singleton()->find(102202)->getOwnerHeroId();
  EventedWidget* caster = widgetOf(casterId, own.get(), -300);
  // One projectile is made for each of the three targets. They leave at 0, 0.1 and 0.2 s, so the
  // checks at 0.05, 0.15 and 0.25 s find one, two and three.
  std::vector<HeroWidget*> enemies = {widgetOf(1003, other.get(), 200), widgetOf(1004, other.get(), 300),
                                      widgetOf(1005, other.get(), 400)};
  BattleStep* step = stepOf(caster, 102202, enemies);
  caster->fire(step, "shoot");
  EXPECT_EQ(projectiles.size(), 1u);
  caster->fire(step, "shoot");  // a second shot in the step shoots nothing again
  // The end comes while two shards are still to leave. It is put off, and the action is reported
  // over once the third has left, not when it lands.
  caster->fire(step, "end");    // the action waits for the shards still to leave
  EXPECT_TRUE(ended.empty());
  advance(0.05f);
  EXPECT_EQ(projectiles.size(), 1u);
  advance(0.1f);
  EXPECT_EQ(projectiles.size(), 2u);
  EXPECT_TRUE(ended.empty());
  advance(0.1f);
  EXPECT_EQ(projectiles.size(), 3u);
  EXPECT_EQ(ended, std::vector<BattleStep*>{step});
  EXPECT_TRUE(landed.size() <= 3u);
  // Flight time depends on distance, so the loop waits for the impacts, with 240 frames as a limit
  // to keep a lost shard from hanging the test.
  for (int f = 0; f < 240 && landed.size() < 3; ++f) frames(1);
  EXPECT_EQ(landed.size(), 3u) << "each shard delivers its impact on arrival";

  // A dummy flies unseen, and still delivers.
  projectiles.clear();
  landed.clear();
  // A new step is needed, because the one above has already shot and would not shoot again.
  BattleStep* unseen = stepOf(caster, 102202, {enemies[0]});
  caster->fire(unseen, "shoot", {"target_enemies", "dummy"});
  ASSERT_EQ(projectiles.size(), 1u);
  EXPECT_FALSE(projectiles[0]->isVisible());
  for (int f = 0; f < 240 && landed.empty(); ++f) frames(1);
  EXPECT_EQ(landed.size(), 1u);
}

// A skill that ends in an idle keeps its caster idling where it struck for that long before
// the action is over; another ends at once.
TEST_F(HeroWidgetEvents, ASkillEndingInAnIdleHoldsTheCasterIdleBeforeTheActionEnds) {
  // The idle at a skill's end is read from this data, which the fixture's set-up does not load.
  ASSERT_TRUE(SkillExtraInfoInventory::Singleton().fromXml("data/SkillExtraInfo.xml"));
  struct Case {
    int card;
    float idle;  // seconds
  };
  const Case cases[] = {{100408, 0.3f}, {100402, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("card " + std::to_string(c.card));
    const SkillExtraInfo* extra = SkillExtraInfoInventory::Singleton().find(c.card);
    ASSERT_NE(extra, nullptr);
    // Pins the shipped value the waits below are computed from.
    ASSERT_FLOAT_EQ(extra->skillEndIdle, c.idle);
    ended.clear();
    // Each case puts a fresh pair on the stage, so neither a pose nor an unfinished idle carries
    // over. The pair before stays there but is not asked for anything.
    EventedWidget* caster = widgetOf(1004, own.get(), -200);
    HeroWidget* enemy = widgetOf(1003, other.get(), 200);
    BattleStep* step = stepOf(caster, c.card, {enemy});
    caster->fire(step, "end");
    if (c.idle > 0) {
      EXPECT_TRUE(ended.empty()) << "the action ended before the idle";
      EXPECT_TRUE(caster->isAnimating());
      EXPECT_EQ(caster->getCurrentPoseAnimation(), 1004 * 100);  // idling where it struck
      // For 0.3 s this checks at 0.2 s that the action is still open, and the next advance, to
      // 0.35 s, passes its end.
      advance(c.idle - 0.1f);
      EXPECT_TRUE(ended.empty());
      advance(0.15f);
    }
    // Without an idle the action is already over here, with no frame run since the end event.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended.front(), step);
    EXPECT_FALSE(caster->isAnimating());
    EXPECT_EQ(caster->getCurrentPoseAnimation(), 1004 * 100);
  }
}

}  // namespace
