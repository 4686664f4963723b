// Whole battles with the units whose skills are shown in their own way, on the lockstep
// clock: the Berserker's Frenzy rushes at each enemy it hits and lands the hurt on itself
// 0.9 s in; the Sky Disciple's Meditation lands on the next frame; and every hero that has
// used up its cards shows the "no cards left" icon from the next turn on (drawn offscreen
// where pixels tell; the pictures go to a temporary folder, or to $QUELLMOOR_SCREENSHOTS/<suite>).
#include <cstdlib>
#include <map>

#include "BattleViewTestSupport.h"
#include "OffscreenBattleTest.h"
#include "PixelStats.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/widgets/BerserkerFrenzy.h"
#include "battle_view/widgets/HeroWidget_Berserker.h"
#include "battle_view/widgets/InstantSkillHeroWidgets.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"

namespace {

using battleview_test::statsOf;

constexpr double kFrame = 1.0 / 60;

class BattleSpecialUnits : public battleview_test::OffscreenBattleTest {
 protected:
  void SetUp() override {
    OffscreenBattleTest::SetUp();
    shots = testsupport::screenshotFolder(writable.string());
  }
  // Every picture of this suite is kept, in the test's folder unless $QUELLMOOR_SCREENSHOTS says.
  engine::Image shot(const std::string& name) {
    drawing(true);
    frames(2);
    auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
    EXPECT_TRUE(renderer.saveScreenshot(shots + "/" + name));
    drawing(false);
    return renderer.readFramePixels();
  }
  double now() const { return driver->getClock().now(); }
  HeroWidget* widgetOf(cBattleScene* screen, int heroId) {
    for (const auto& widget : screen->getStageWidgets())
      if (widget->getUnit() && widget->getUnit()->getDefId() == heroId) return widget.get();
    return nullptr;
  }
  // The screen's impacts and skill-action ends, heard on their way to it.
  void listen() {
    BattleViewHooks& hooks = BattleViewHooks::Singleton();
    auto impact = hooks.onUnitImpact;
    hooks.onUnitImpact = [this, impact](BattleImpact* shown) {
      BattleStep* step = shown ? shown->getStep() : nullptr;
      const int skill = step && step->getCard() ? step->getCard()->getCardId() : 0;
      HeroWidget* caster = nullptr;
      if (step && step->getCard())
        caster = BattleViewHooks::call(BattleViewHooks::Singleton().findHeroWidget, step->getCard()->getOwner());
      HeroWidget* target = BattleViewHooks::call(BattleViewHooks::Singleton().findHeroWidget, shown->getTarget());
      const float gap =
          caster && target && caster != target ? caster->getPosition().distance(target->getPosition()) : 0;
      impacts.push_back({skill, now(), shown->getTarget(), step, gap});
      impact(shown);
    };
    auto end = hooks.onUnitSkillActionEnd;
    hooks.onUnitSkillActionEnd = [this, end](HeroWidget* widget, BattleStep* step) {
      ends[step] = now();
      end(widget, step);
    };
  }
  struct Shown {
    int skill;
    double at;
    BattleHero* target;
    BattleStep* step;
    float gap;  // between caster and target when it landed
  };

  std::string shots;
  battleview_test::ScriptedPerson person;
  std::vector<Shown> impacts;
  std::map<BattleStep*, double> ends;
};

TEST_F(BattleSpecialUnits, FrenzyRushesAtItsTargetsAndMeditationLandsAtOnceThroughAWholeBattle) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/special_units.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  listen();
  for (int frame = 0; frame < 600 && !widgetOf(screen, 1008); ++frame) frames(1);  // the units walk in
  auto* berserker = dynamic_cast<HeroWidget_Berserker*>(widgetOf(screen, 1008));
  auto* disciple = dynamic_cast<HeroWidget_SkyDisciple*>(widgetOf(screen, 1016));
  ASSERT_NE(berserker, nullptr);
  ASSERT_NE(disciple, nullptr);
  EXPECT_EQ(dynamic_cast<InstantSkillHeroWidget*>(widgetOf(screen, 1001)), nullptr) << "other heroes are plain";
  EXPECT_EQ(dynamic_cast<HeroWidget_Berserker*>(widgetOf(screen, 1004)), nullptr);

  testsupport::LogCapture logs;
  std::vector<double> frenzyStarts, meditationStarts;
  bool frenzyBefore = false, discipleBefore = false;
  float farthestRush = 0;
  bool hitShot = false;
  battleview_test::PixelStats hitStats;
  for (int frame = 0; frame < 60 * 60 * 40 && !screen->isGameOverShown(); ++frame) {
    frames(1);
    person.act(*driver, screen);
    const bool frenzy = berserker->isFrenzyRunning();
    if (frenzy && !frenzyBefore) frenzyStarts.push_back(now());
    if (frenzy) farthestRush = std::max(farthestRush, berserker->getPosition().distance(berserker->getStandingPos()));
    frenzyBefore = frenzy;
    // A look at the first enemy the Frenzy hits, while its hit effect plays.
    if (!hitShot) {
      for (const Shown& shown : impacts) {
        if (shown.skill != BerserkerFrenzy::kSkillId || shown.target == berserker->getUnit()) continue;
        HeroWidget* target = BattleViewHooks::call(BattleViewHooks::Singleton().findHeroWidget, shown.target);
        if (!target || now() - shown.at < 0.1) break;
        hitShot = true;
        const engine::Vec2 at = target->getParent()->convertToWorldSpace(target->getPosition());
        const engine::Image pixels = shot("battle-frenzy-hit.png");
        hitStats = statsOf(pixels, {static_cast<int>(at.x) - 60, static_cast<int>(at.y), 120, 120});
        break;
      }
    }
    const bool acting = disciple->isAnimating();
    if (acting && !discipleBefore) meditationStarts.push_back(now());
    discipleBefore = acting;
  }
  ASSERT_TRUE(screen->isGameOverShown());

  // Each Frenzy: the hurt on the Berserker itself 0.9 s in, the enemy hit only when the
  // rush has carried it up to the target, and the action's end after both.
  std::map<BattleStep*, std::vector<Shown>> frenzies;
  for (const Shown& shown : impacts)
    if (shown.skill == BerserkerFrenzy::kSkillId) frenzies[shown.step].push_back(shown);
  ASSERT_FALSE(frenzies.empty()) << "the person plays a Frenzy";
  ASSERT_EQ(frenzies.size(), frenzyStarts.size());
  int enemyHits = 0;
  for (const auto& [step, shown] : frenzies) {
    double first = shown.front().at, start = -1;
    for (const Shown& impact : shown) first = std::min(first, impact.at);
    for (double at : frenzyStarts)
      if (at <= first) start = at;
    ASSERT_GE(start, 0);
    int own = 0, enemy = 0;
    double lastHit = 0;
    for (const Shown& impact : shown) {
      if (impact.target == berserker->getUnit()) {
        ++own;
        EXPECT_NEAR(impact.at - start, BerserkerFrenzy::kOwnSideDelay, 2 * kFrame);
      } else {
        ++enemy;
        EXPECT_GT(impact.at - start, 0.5) << "after the spin";
        EXPECT_LT(impact.gap, 150.0f) << "the Berserker stands at its target when it hits";
        lastHit = std::max(lastHit, impact.at);
      }
    }
    EXPECT_EQ(own, 1);
    EXPECT_GE(enemy, 1);
    enemyHits += enemy;
    ASSERT_TRUE(ends.count(step));
    // The last step back and pause, then the closing animation.
    EXPECT_GT(ends[step], lastHit + BerserkerFrenzy::kStepBackTime + BerserkerFrenzy::kPause - kFrame);
  }
  EXPECT_GT(farthestRush, 200.0f) << "it leaves its place for the enemies'";
  int tries = 0;
  for (const std::string& line : logs.lines) tries += line == "Frenzy try next target.";
  EXPECT_EQ(tries, enemyHits - static_cast<int>(frenzies.size()));
  EXPECT_FALSE(berserker->isFrenzyRunning());
  // The first enemy hit: the target flushes red under the hit's spark.
  ASSERT_TRUE(hitShot);
  EXPECT_GT(hitStats.redShare, 0.04);

  // Meditation heals at once: on the frame after the disciple begins, and the action ends
  // with it.
  int meditations = 0;
  for (const Shown& shown : impacts) {
    if (shown.skill != HeroWidget_SkyDisciple::kSkillId) continue;
    ++meditations;
    double start = -1;
    for (double at : meditationStarts)
      if (at <= shown.at) start = at;
    ASSERT_GE(start, 0);
    EXPECT_LE(shown.at - start, 2 * kFrame + 1e-6);
    ASSERT_TRUE(ends.count(shown.step));
    EXPECT_NEAR(ends[shown.step], shown.at, 1e-6);
  }
  EXPECT_GE(meditations, 1) << "the person plays a Meditation";
}

TEST_F(BattleSpecialUnits, HeroesThatUsedUpTheirCardsShowTheNoCardsIconFromTheNextTurn) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/special_units.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(BattleGlobal::Singleton().getNoCardStatusEnabled());
  BattleLogic& logic = BattleLogic::Singleton();
  constexpr int kNoCards = static_cast<int>(StatusEffectType::NoCardsLeft);
  auto shows = [](HeroWidget* widget) {
    for (engine::Node* icon : widget->getStatusIconsNode()->getChildren())
      if (icon->getName() == "status-no-cards" && icon->isVisible()) return true;
    return false;
  };
  int turnChecked = -1, checks = 0, iconTurns = 0;
  bool shotTaken = false;
  for (int frame = 0; frame < 60 * 60 * 40 && !screen->isGameOverShown(); ++frame) {
    frames(1);
    person.act(*driver, screen);
    // Once a turn, when its use phase opens: the icon is on exactly the heroes alive
    // with no card left in deck or hand.
    if (screen->getViewState() != BattleSceneState::UseCardReady || logic.getCurrentTurn() == turnChecked) continue;
    turnChecked = logic.getCurrentTurn();
    bool anyIcon = false;
    for (const auto& widget : screen->getStageWidgets()) {
      BattleHero* unit = widget->getUnit();
      if (!unit || unit->getUnitType() != UnitType::Hero || widget->getShownHP() <= 0) continue;
      ++checks;
      const bool depleted = unit->isCardDepleted();
      EXPECT_EQ(widget->getStatuses().count(kNoCards) > 0, depleted) << unit->toString() << " turn " << turnChecked;
      EXPECT_EQ(shows(widget.get()), depleted) << unit->toString() << " turn " << turnChecked;
      anyIcon |= depleted;
      if (depleted && !shotTaken && widget->isVisible()) {
        shotTaken = true;
        const engine::Vec2 at = widget->getStatusIconsNode()->convertToWorldSpace({0, 0});
        const engine::Image pixels = shot("battle-no-cards-icon.png");
        // The icon is a grey disc with a dark ring and a white "0".
        const auto icon = statsOf(pixels, {static_cast<int>(at.x) - 14, static_cast<int>(at.y) - 14, 28, 28});
        EXPECT_GT(icon.greyShare, 0.5);
        EXPECT_GT(icon.distinctColours, 4);
      }
    }
    iconTurns += anyIcon;
  }
  EXPECT_TRUE(screen->isGameOverShown());
  EXPECT_GT(checks, 6);
  EXPECT_GE(iconTurns, 1) << "the person's short decks run out before the battle ends";
  EXPECT_TRUE(shotTaken);
}

}  // namespace
