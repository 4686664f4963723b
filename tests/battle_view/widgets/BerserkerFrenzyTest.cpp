// The Berserker's Frenzy on the manual clock, with the shipped animations: the buff on its
// own side at 0.9 s, each enemy hit when the rush arrives, a step back and a pause between
// hits, the closing animation, and no rush at all without enemies.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "FrameworkTestSupport.h"
#include "battle/rules/BattleStep.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/widgets/BerserkerFrenzy.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"

namespace {

class BerserkerFrenzyTest : public testsupport::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(AnimationDefInventory::Singleton()->fromXml("data/Animation.xml", true));
    stage = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(stage);
    widget = engine::Node::create();
    widget->setPosition({100, 300});
    stage->addChild(widget);
    for (int id : {BerserkerFrenzy::kSkillId, BerserkerFrenzy::kLoopAnimation, BerserkerFrenzy::kFinishAnimation}) {
      items.emplace_back(AnimationItem::create(AnimationDefInventory::Singleton()->find(id), false));
      ASSERT_NE(items.back(), nullptr) << id;
      widget->addChild(items.back()->getNode());
    }
    BerserkerFrenzy::Hooks hooks;
    hooks.deliver = [this](BattleImpact* impact) { delivered.emplace_back(impact, now()); };
    hooks.hitAnimation = [this](BattleImpact*) { ++hitAnimations; };
    hooks.targetPosition = [this](BattleImpact* impact) { return positions.at(impact); };
    hooks.playSound = [this](const std::string& name, bool loop) {
      sounds.push_back(name + (loop ? " loop" : ""));
      return 7;
    };
    hooks.stopSound = [this](int id) { stopped.push_back(id); };
    hooks.shake = [this](float, float, float) { ++shakes; };
    hooks.actionEnd = [this] { endedAt = now(); };
    frenzy = std::make_unique<BerserkerFrenzy>(widget, hooks, items[0].get(), items[1].get(), items[2].get(),
                                               engine::Vec2{-90, 0});
    for (auto& item : items)
      item->listener = [this](AnimationItem* item, const std::string& name, const std::vector<std::string>*) {
        frenzy->onAnimationEvent(item, name);
      };
    start = now();
  }
  void TearDown() override {
    frenzy.reset();
    items.clear();
    AnimationDefInventory::Singleton()->clear(true);
    FrameworkTest::TearDown();
  }
  double now() { return driver->getClock().now() - start; }
  void run(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      frames(1);
      frenzy->update();
    }
  }

  engine::Scene* stage = nullptr;
  engine::Node* widget = nullptr;
  std::vector<std::unique_ptr<AnimationItem>> items;
  std::unique_ptr<BerserkerFrenzy> frenzy;
  BattleImpact enemyA, enemyB, buff;
  std::map<BattleImpact*, engine::Vec2> positions{{&enemyA, {700, 300}}, {&enemyB, {700, 420}}};
  std::vector<std::pair<BattleImpact*, double>> delivered;
  std::vector<std::string> sounds;
  std::vector<int> stopped;
  int hitAnimations = 0, shakes = 0;
  double start = 0, endedAt = -1;
};

constexpr double kFrame = 1.0 / 60;

TEST_F(BerserkerFrenzyTest, RushesTwiceAndDeliversTheBuffAfterNineTenths) {
  testsupport::LogCapture logs;
  frenzy->start({{&enemyA, false}, {&buff, true}, {&enemyB, false}});
  run(5.0f);  // the skill animation itself starts the spinning sound

  // The skill animation (4 frames at 8 fps), then the rush of 510 units at 380 a second
  // to 90 short of the first enemy; back 80, a pause, and on to the second.
  const double skillEnd = 0.5;
  const double hit1 = skillEnd + 510.0 / BerserkerFrenzy::kRushSpeed;
  const double second = std::hypot(610.0 - 530.0, 420.0 - 300.0);
  const double hit2 =
      hit1 + BerserkerFrenzy::kStepBackTime + BerserkerFrenzy::kPause + second / BerserkerFrenzy::kRushSpeed;
  ASSERT_EQ(delivered.size(), 3u);
  EXPECT_EQ(delivered[0].first, &buff);
  EXPECT_NEAR(delivered[0].second, 0.9, 2 * kFrame);
  EXPECT_EQ(delivered[1].first, &enemyA);
  EXPECT_NEAR(delivered[1].second, hit1, 3 * kFrame);
  EXPECT_EQ(delivered[2].first, &enemyB);
  EXPECT_NEAR(delivered[2].second, hit2, 4 * kFrame);
  EXPECT_EQ(hitAnimations, 2);
  EXPECT_EQ(shakes, 2);
  int tries = 0;
  for (const std::string& line : logs.lines) tries += line == "Frenzy try next target." ? 1 : 0;
  EXPECT_EQ(tries, 1);

  // After the last step back and pause, the closing animation (3 frames at 8 fps).
  const double finishEnd = hit2 + BerserkerFrenzy::kStepBackTime + BerserkerFrenzy::kPause + 0.375;
  EXPECT_NEAR(endedAt, finishEnd, 5 * kFrame);
  EXPECT_EQ(sounds, (std::vector<std::string>{"battle/1008/Frenzy.mp3 loop", "battle/1008/Frenzy_Hit_01.mp3",
                                              "battle/1008/Frenzy_Hit_01.mp3"}));
  EXPECT_EQ(stopped, (std::vector<int>{7}));
  EXPECT_FALSE(frenzy->isRunning());
  EXPECT_FLOAT_EQ(frenzy->getRestorePosition().x, 100.0f);
  // Where the last step back ended: 80 back from 90 short of the second enemy.
  const double backX = 610.0 - 80.0 * (80.0 / second), backY = 420.0 - 80.0 * (120.0 / second);
  EXPECT_NEAR(widget->getPositionX(), backX, 1.0);
  EXPECT_NEAR(widget->getPositionY(), backY, 1.0);
}

TEST_F(BerserkerFrenzyTest, WithoutEnemiesTheActionEndsAtTheSkillsEnd) {
  frenzy->start({{&buff, true}});
  EXPECT_TRUE(frenzy->suppressesHurt());
  run(1.5f);
  EXPECT_NEAR(endedAt, 0.5, 2 * kFrame);
  ASSERT_EQ(delivered.size(), 1u) << "the buff still lands";
  EXPECT_NEAR(delivered[0].second, 0.9, 2 * kFrame);
  EXPECT_FLOAT_EQ(widget->getPositionX(), 100.0f) << "no rush";
  EXPECT_FALSE(frenzy->suppressesHurt());
}

}  // namespace
