#pragma once
// The unit widget tests' common stage: the battle content and the animations loaded, an empty
// scene running to hold the widgets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/widgets/HeroWidget.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "model/HeroDefInventory.h"

namespace testsupport {

class HeroWidgetStageTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    std::string error;
    ASSERT_TRUE(loadBattleContent(kResources, error)) << error;
    ASSERT_TRUE(AnimationDefInventory::Singleton()->fromXml("data/Animation.xml", true));
    stage = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(stage);
  }
  void TearDown() override {
    AnimationDefInventory::Singleton()->clear(true);
    FrameworkTest::TearDown();
  }
  // A unit of the hero at level 1 standing on the stage as a widget; the test keeps the unit.
  HeroWidget* widgetOf(int heroId) {
    BattleHero* unit = BattleHero::create(HeroDefInventory::Singleton()->find(heroId), 1, std::vector<int>(8, 1));
    units.emplace_back(unit);
    HeroWidget* widget = HeroWidget::create(unit, HeroWidgetSettings{});
    widget->setPosition({400, 250});
    stage->addChild(widget);
    return widget;
  }
  engine::Scene* stage = nullptr;
  std::vector<std::unique_ptr<BattleHero>> units;
};

}  // namespace testsupport
