// A unit widget's fall with the shipped animation sets: the down pose (with the hero's cry of
// defeat, where it has one) hands the widget to the stage once its fade is over, and a revive
// before that stands it up again for good.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "HeroWidgetStage.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/widgets/HeroWidget.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "model/HeroDefInventory.h"

namespace {

class HeroWidgetDown : public testsupport::HeroWidgetStageTest {
 protected:
  void SetUp() override {
    HeroWidgetStageTest::SetUp();
    if (HasFatalFailure()) return;
    BattleViewHooks::Singleton().onSceneUnitDown = [this](HeroWidget* widget) { handedOver.push_back(widget); };
    unit.reset(BattleHero::create(HeroDefInventory::Singleton()->find(1001), 1, std::vector<int>(8, 1)));
    widget = HeroWidget::create(unit.get(), HeroWidgetSettings{});
    stage->addChild(widget);
  }
  void TearDown() override {
    BattleViewHooks::Singleton().clear();
    HeroWidgetStageTest::TearDown();
  }
  std::unique_ptr<BattleHero> unit;
  HeroWidget* widget = nullptr;
  std::vector<HeroWidget*> handedOver;
};

TEST_F(HeroWidgetDown, TheFallEndsByHandingTheWidgetToTheStageAndAReviveCancelsIt) {
  widget->setShownHP(0);
  widget->goDown();
  EXPECT_EQ(widget->getVisualState(), HeroVisualState::Down);
  EXPECT_FALSE(widget->getHpFrame()->isVisible());
  EXPECT_FALSE(widget->isAnimating());  // nothing the turn's end waits on
  advance(0.5f);
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver.front(), widget);
  EXPECT_LT(widget->getOpacity(), 128);

  // Brought back while still fading: up, opaque, showing its HP, never handed over.
  handedOver.clear();
  widget->setOpacity(255);
  widget->revive(7);
  widget->setShownHP(0);
  widget->goDown();
  advance(0.2f);
  widget->revive(7);
  advance(1.0f);
  EXPECT_TRUE(handedOver.empty());
  EXPECT_NE(widget->getVisualState(), HeroVisualState::Down);
  EXPECT_EQ(widget->getOpacity(), 255);
  EXPECT_EQ(widget->getShownHP(), 7);
  EXPECT_TRUE(widget->getHpFrame()->isVisible());
}

TEST_F(HeroWidgetDown, AHeroWithACryOfDefeatGivesItAsItFallsAndOnlyOnce) {
  std::vector<std::string> played;
  BattleViewHooks::Singleton().playSound = [&played](const std::string& name, bool) {
    played.push_back(name);
    return 0;
  };
  std::unique_ptr<BattleHero> silent(
      BattleHero::create(HeroDefInventory::Singleton()->find(9001), 1, std::vector<int>(8, 1)));
  HeroWidget* summon = HeroWidget::create(silent.get(), HeroWidgetSettings{});
  stage->addChild(summon);
  summon->goDown();  // a summoned creature has no cry
  EXPECT_TRUE(played.empty());
  summon->removeFromParent();
  std::unique_ptr<BattleHero> crier(
      BattleHero::create(HeroDefInventory::Singleton()->find(1009), 1, std::vector<int>(8, 1)));
  HeroWidget* falling = HeroWidget::create(crier.get(), HeroWidgetSettings{});
  stage->addChild(falling);
  falling->goDown();
  falling->goDown();
  EXPECT_EQ(played, std::vector<std::string>{"battle/1009/1009_Defeat.mp3"});
  falling->removeFromParent();
}

}  // namespace
