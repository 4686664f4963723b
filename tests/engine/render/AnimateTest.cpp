#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

class AnimateTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
    for (const char* name : {"hero 1.png", "hero 2.png", "gem.png"}) {
      frames.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    }
  }
  std::string shown(Sprite* sprite) const {
    const char* names[] = {"hero 1", "hero 2", "gem"};
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (sprite->isFrameDisplayed(frames[i])) return names[i];
    }
    return "other";
  }
  std::vector<SpriteFrame*> frames;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
  TestDriver driver;
  Sprite* sprite = Sprite::create("panel.png");
  driver.getScene()->addChild(sprite);
  Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f);
  sprite->runAction(Animate::create(animation));
  // Frame-by-frame: 1/60 s each; frame k shows from k * 0.1 s.
  struct Step {
    int frames;
    const char* expected;
  } steps[] = {{1, "hero 1"}, {4, "hero 1"}, {2, "hero 2"}, {4, "hero 2"}, {2, "gem"}, {6, "gem"}};
  for (const Step& step : steps) {
    driver.advance(step.frames);
    EXPECT_EQ(shown(sprite), step.expected);
  }
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsRestartAndTheOriginalFrameCanComeBack) {
  TestDriver driver;
  Sprite* sprite = Sprite::create("panel.png");
  driver.getScene()->addChild(sprite);
  Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 2);
  animation->setRestoreOriginalFrame(true);
  Animate* animate = Animate::create(animation);
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
  sprite->runAction(animate);
  driver.advance(19);  // 0.3167 s: the second loop's first frame
  EXPECT_EQ(shown(sprite), "hero 1");
  driver.advance(12);  // 0.5167 s
  EXPECT_EQ(shown(sprite), "gem");
  driver.advance(6);  // past the end: the panel is back
  EXPECT_EQ(shown(sprite), "other");
  EXPECT_EQ(sprite->getContentSize(), Size(48, 48));
}

TEST_F(AnimateTest, RepeatsForeverAndReversesAndStopsEarly) {
  TestDriver driver;
  Sprite* sprite = Sprite::create("panel.png");
  driver.getScene()->addChild(sprite);
  Animate* animate = Animate::create(Animation::createWithSpriteFrames(frames, 0.1f));
  sprite->runAction(RepeatForever::create(animate->reverse()));
  driver.advance(1);
  EXPECT_EQ(shown(sprite), "gem");
  driver.advance(18);  // 0.3167 s: round again
  EXPECT_EQ(shown(sprite), "gem");
  driver.advance(6);
  EXPECT_EQ(shown(sprite), "hero 2");
  sprite->stopAllActions();
  driver.advance(30);
  EXPECT_EQ(shown(sprite), "hero 2");
  EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
