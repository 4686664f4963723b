// Units that fall in the middle of a battle: a whole battle on the null renderer, with
// every stage widget watched frame by frame. A unit whose shown HP an impact took to 0
// takes its down pose at once and leaves the stage soon after, long before the turn-end
// check of shown HP could have put it right; one such fall is drawn offscreen. A hero that
// falls for good takes its hand cards with it; one waiting to be revived leaves a corpse
// where it fell and its cards dimmed in the hand until it rises there again.
#include <cstdlib>
#include <map>

#include "BattleViewTestSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"

namespace {

using battleview_test::BattleScreenTest;

struct Fall {
  double zeroAt = -1;  // shown HP 0, outside the unit's own action
  double downAt = -1;  // down pose
  double goneAt = -1;  // off the stage list
  bool beforeGameOver = false;
};

class BattleUnitDown : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    view = engine::GLView::create(engine::GLView::Options{"battle", 1334, 750, true});
    ASSERT_NE(view, nullptr);
    shots = testsupport::screenshotFolder(writable.string());
    drawing(false);
    BattleSceneOptions::shared().onTurnEndChecked = [this](int, std::size_t) {
      cBattleScene* screen = scene();
      if (!screen) return;
      for (const auto& widget : screen->getStageWidgets())
        if (widget->getShownHP() == 0 && widget->getVisualState() != HeroVisualState::Down && widget->getUnit() &&
            widget->getUnit()->isDead())
          ++standingDeadAtTurnEnd;
    };
  }
  void TearDown() override {
    drawing(false);
    BattleScreenTest::TearDown();
    view.reset();
  }
  void drawing(bool on) { engine::Director::getInstance()->setRenderer(on ? &view->getRenderer() : nullptr); }
  engine::GLRenderer& renderer() { return dynamic_cast<engine::GLRenderer&>(view->getRenderer()); }

  // Notes, for this frame, which units show 0 HP, are down, or have left the stage.
  void watch(cBattleScene* screen) {
    const double now = driver->getClock().now();
    std::map<BattleHero*, HeroWidget*> onStage;
    for (const auto& widget : screen->getStageWidgets()) onStage[widget->getUnit()] = widget.get();
    for (auto& [unit, widget] : onStage) {
      Fall& fall = falls[unit];
      if (fall.zeroAt < 0 && widget->getShownHP() == 0 && !widget->isAnimating()) {
        fall.zeroAt = now;
        fall.beforeGameOver = !screen->isGameOverShown();
      }
      if (fall.downAt < 0 && widget->getVisualState() == HeroVisualState::Down) fall.downAt = now;
    }
    for (auto& [unit, fall] : falls)
      if (fall.zeroAt >= 0 && fall.goneAt < 0 && !onStage.count(unit)) fall.goneAt = now;
  }

  std::unique_ptr<engine::GLView> view;
  std::string shots;
  battleview_test::ScriptedPerson person;
  std::map<BattleHero*, Fall> falls;
  int standingDeadAtTurnEnd = 0;
};

TEST_F(BattleUnitDown, AUnitHitToZeroFallsAndLeavesTheStageBeforeTheTurnEnds) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  bool drawn = false;
  int sinceFirstFall = -1;
  for (int frame = 0; frame < 60 * 60 * 40 && !screen->isGameOverShown(); ++frame) {
    frames(1);
    person.act(*driver, screen);
    watch(screen);
    if (sinceFirstFall < 0)
      for (const auto& [unit, fall] : falls)
        if (fall.downAt >= 0 && fall.beforeGameOver) sinceFirstFall = 0;
    // Mid-fall: the down pose, the life bar gone, the widget fading.
    if (sinceFirstFall >= 0 && !drawn && ++sinceFirstFall == 12) {
      drawing(true);
      frames(1);
      ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-unit-down.png"));
      drawing(false);
      drawn = true;
    }
  }
  ASSERT_TRUE(screen->isGameOverShown());
  int midBattle = 0;
  for (const auto& [unit, fall] : falls) {
    if (fall.zeroAt < 0 || !fall.beforeGameOver) continue;
    ++midBattle;
    const std::string who = unit->toString();
    ASSERT_GE(fall.downAt, 0) << who << " never took its down pose";
    EXPECT_LE(fall.downAt - fall.zeroAt, 0.05) << who;
    if (unit->getRevivePending()) continue;
    ASSERT_GE(fall.goneAt, 0) << who << " stayed on the stage";
    EXPECT_LE(fall.goneAt - fall.zeroAt, 1.0) << who;
  }
  EXPECT_GT(midBattle, 0) << "no unit fell before the game over";
  EXPECT_EQ(standingDeadAtTurnEnd, 0);
  EXPECT_TRUE(drawn);
}

// Every unit gets one revive: its first fall leaves a corpse, its second is for good. The
// player's frail front hero falls early and, back with its little life, soon again, its
// cards kept in the hand.
TEST_F(BattleUnitDown, FallenHeroesLeaveCorpsesOrTakeTheirHandCardsAway) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/fallen_heroes.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  person.holds = [](const SkillCard* card) { return card->getOwner() && card->getOwner()->getDefId() == 1001; };
  bool blessed = false;
  struct Corpse {
    engine::Vec2 fellAt;
    bool atFallenPoint = false;
    bool cardsDimmed = true;
    bool rose = false;
    bool goneOnRise = false;
  };
  std::map<BattleHero*, Corpse> corpses;        // by the fallen unit
  std::map<SkillCardWidget*, double> dropping;  // hand card of a hero down for good -> since
  int droppedAway = 0, backInHand = 0, cardsLeftBehind = 0;
  int sinceFirstCorpse = -1;
  for (int frame = 0; frame < 60 * 60 * 40 && !screen->isGameOverShown(); ++frame) {
    frames(1);
    if (!blessed && logic.getPlayers().size() == 2 && !logic.getPlayers()[0]->getHeroArray().empty()) {
      for (BattlePlayer* player : logic.getPlayers())
        for (BattleHero* unit : player->getHeroArray())
          unit->takeStatusEffect(StatusEffectType::ReviveOnDeath, 99, {}, -1);
      blessed = true;
    }
    person.act(*driver, screen);
    const double now = driver->getClock().now();
    std::map<BattleHero*, HeroWidget*> onStage;
    for (const auto& widget : screen->getStageWidgets()) onStage[widget->getUnit()] = widget.get();
    for (auto& [unit, widget] : onStage) {
      if (!unit || !unit->isUnitType(UnitType::Corpse) || !unit->getUserData()) continue;
      BattleHero* fallen = unit->getUserData();
      if (corpses.count(fallen) || !onStage.count(fallen)) continue;
      Corpse& corpse = corpses[fallen];
      corpse.fellAt = onStage[fallen]->getStandingPos();
      corpse.atFallenPoint = widget->getPosition().distance(corpse.fellAt) < 1.0f && !onStage[fallen]->isVisible();
      for (SkillCardWidget* card : screen->getHandRow())
        if (card->getCard()->getOwner() == fallen && card->getColor().r == 255) corpse.cardsDimmed = false;
    }
    // The corpse in place, once it has faded in.
    if (!corpses.empty() && sinceFirstCorpse < 30 && ++sinceFirstCorpse == 30) {
      drawing(true);
      frames(1);
      EXPECT_TRUE(renderer().saveScreenshot(shots + "/battle-unit-corpse.png"));
      drawing(false);
    }
    for (auto& [fallen, corpse] : corpses) {
      if (corpse.rose || fallen->isDead() || !onStage.count(fallen)) continue;
      HeroWidget* widget = onStage[fallen];
      if (widget->getVisualState() == HeroVisualState::Down) continue;
      corpse.rose = true;
      bool corpseLeft = true;
      for (auto& [unit, other] : onStage)
        if (unit && unit->isUnitType(UnitType::Corpse) && unit->getUserData() == fallen && other->isVisible())
          corpseLeft = false;
      corpse.goneOnRise = corpseLeft && widget->isVisible() && widget->getPosition().distance(corpse.fellAt) < 1.0f;
    }
    // Hand cards of a hero down for good leave the hand row at once and the screen soon after.
    for (const auto& widget : screen->getStageWidgets()) {
      BattleHero* unit = widget->getUnit();
      if (!unit || !unit->isDead() || unit->getRevivePending() || widget->getVisualState() != HeroVisualState::Down)
        continue;
      for (engine::Node* child : driver->findByName("hand-cards")->getChildren())
        if (auto* card = dynamic_cast<SkillCardWidget*>(child); card && card->getCard()->getOwner() == unit)
          dropping.emplace(card, now);
    }
    for (auto it = dropping.begin(); it != dropping.end();) {
      if (!it->first->getParent()) {
        ++droppedAway;
        it = dropping.erase(it);
      } else {
        if (now - it->second > 1.5) ++cardsLeftBehind;
        ++it;
      }
    }
    // Once the stage has let a hero go, none of its cards is in the hand row again.
    for (SkillCardWidget* card : screen->getHandRow()) {
      BattleHero* owner = card->getCard()->getOwner();
      if (owner && owner->isDead() && !owner->getRevivePending() && !onStage.count(owner)) ++backInHand;
    }
  }
  ASSERT_TRUE(screen->isGameOverShown()) << "the rules waited on something the stage never ended";
  ASSERT_FALSE(corpses.empty()) << "no unit fell waiting to be revived";
  int risen = 0;
  for (const auto& [fallen, corpse] : corpses) {
    const std::string who = fallen->toString();
    EXPECT_TRUE(corpse.atFallenPoint) << who << ": the corpse is not where the unit fell";
    EXPECT_TRUE(corpse.cardsDimmed) << who;
    if (!corpse.rose) continue;
    ++risen;
    EXPECT_TRUE(corpse.goneOnRise) << who << ": did not rise in the corpse's place";
  }
  EXPECT_GT(risen, 0);
  EXPECT_GT(droppedAway, 0) << "no hand card of a fallen hero dropped away";
  EXPECT_EQ(cardsLeftBehind, 0);
  EXPECT_EQ(backInHand, 0) << "the hand row brought back cards of a fallen hero";
}

}  // namespace
