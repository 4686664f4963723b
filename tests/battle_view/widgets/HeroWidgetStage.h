#pragma once
// The unit widget tests' common stage: the battle content and the animations loaded, an empty
// scene running to hold the widgets.

#include <gtest/gtest.h>

#include <string>

#include "FrameworkTestSupport.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle_view/animation/AnimationDef.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"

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
  engine::Scene* stage = nullptr;
};

}  // namespace testsupport
