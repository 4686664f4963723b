/*
 * Loads the battle content and the card texts afresh for each test, so that a test can look up a
 * card by id and put the detail card's layout on screen. The running scene, the inventory and the
 * loader are shared singletons, so SetUp must have succeeded before the helpers are used. A
 * drawing test attaches its own renderer, and TearDown detaches it before the base class cleans
 * up.
 */
#pragma once
// The battle content with the card texts loaded, and the detail card's generated layout on
// a stage of its own, centred at (667, 375).

#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "battle/headless/HeadlessBattle.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/WidgetLoader.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"

namespace battleview_test {

class CardDetailStage : public testsupport::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    std::string error;
    ASSERT_TRUE(loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) << error;
    for (const char* bundle : {"cardSkillName", "cardSkillDesc", "heroName"})
      cLocalization::sharedLocalization()->addTextBundle(bundle);
    cLocalization::sharedLocalization()->setLocale(0);  // reads the bundles added
  }
  void TearDown() override {
    engine::Director::getInstance()->setRenderer(nullptr);
    FrameworkTest::TearDown();
  }
  // The id must belong to the loaded content: the lookup's result is dereferenced directly.
  const CardDef& card(int id) { return *CardDefInventory::Singleton()->find(id); }
  engine::Node* showDetailCard() {
    engine::Scene* stage = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(stage);
    engine::Node* detail = WidgetLoader::Singleton()->fromXmlFile("layout/CardDetail.xml", nullptr, true);
    // EXPECT and not ASSERT, which needs a void function; callers get the null and must stop on
    // it.
    EXPECT_NE(detail, nullptr) << WidgetLoader::Singleton()->lastError();
    if (!detail) return nullptr;
    detail->setPosition({667, 375});
    stage->addChild(detail);
    return detail;
  }
};

}  // namespace battleview_test
