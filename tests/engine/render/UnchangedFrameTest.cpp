// The interactive window's frames: a still scene is drawn once and then left on the window,
// anything that changes what the pixels would be (a move, a text, a texture's pixels, a
// program's uniform, the window's size, a running action) draws again, and the frames that
// are drawn send the renderer what an unskipped frame would; a sub-pixel step waits until
// it adds up to half a pixel. The frame interval never
// beats the display.
#include <gtest/gtest.h>

#include <optional>

#include "RenderTestSupport.h"
#include "engine/render/FrameSkipper.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/NullRenderer.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

// Makes a 4 by 4 image with straight alpha in which each byte, alpha included, is `grey`, so
// square(200) and square(90) differ in all their pixels.
Image square(uint8_t grey) {
  Image image;
  image.initWithRgba(4, 4, std::vector<uint8_t>(4 * 4 * 4, grey), false);
  return image;
}

class UnchangedFrameTest : public testing::RenderTest {
 protected:
  // The skipper goes in last and stands between the Director and the driver's null renderer. What
  // the null renderer counts is therefore what the skipper let through.
  void SetUp() override {
    RenderTest::SetUp();
    label = Label::createWithSystemFont("Gold 170", "Arial", 24);
    label->setPosition(200, 200);
    layer = LayerColor::create(Color4B(40, 60, 80, 255), 100, 100);
    sprite = Sprite::createWithTexture(Texture2D::createWithImage(square(200)));
    sprite->setPosition(400, 300);
    driver.getScene()->addChild(layer);
    driver.getScene()->addChild(label);
    driver.getScene()->addChild(sprite);
    Director::getInstance()->setRenderer(&skipper);
  }
  // The Director holds a plain pointer to the skipper, a member of this fixture, so it has to let
  // go before the fixture is destroyed.
  void TearDown() override {
    Director::getInstance()->setRenderer(nullptr);
    RenderTest::TearDown();
  }
  // Frames that reached the renderer over the next `frames` frames.
  int drawnOver(int frames) {
    // The renderer's count runs on for the whole test, so only the difference belongs to these
    // frames.
    const int before = driver.getNullRenderer().getFramesDrawn();
    driver.advance(frames);
    return driver.getNullRenderer().getFramesDrawn() - before;
  }

  // The order matters: the skipper is built on the driver's renderer, so the driver must be
  // constructed before it and destroyed after it.
  TestDriver driver;
  FrameSkipper skipper{driver.getNullRenderer()};
  Label* label = nullptr;
  LayerColor* layer = nullptr;
  Sprite* sprite = nullptr;
};

TEST_F(UnchangedFrameTest, AStillSceneIsDrawnOnceAndEveryChangeDrawsAgain) {
  // The first frame has nothing earlier to match and is drawn; the nine after it are skipped, so
  // the last one was not drawn.
  EXPECT_EQ(drawnOver(10), 1);
  EXPECT_FALSE(skipper.wasLastFrameDrawn());

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes run in this order on the same scene and none is undone: the label stays hidden and
  // the sprite keeps its new program, which the check after the loop uses again.
  const std::vector<Change> changes = {
      {"a move", [&] { layer->setPositionX(5); }},
      {"a colour", [&] { layer->setOpacity(128); }},
      {"a text", [&] { label->setString("Gold 0"); }},
      {"a hidden node", [&] { label->setVisible(false); }},
      {"new pixels in a texture", [&] { sprite->getTexture()->updateImage(square(90)); }},
      {"another program uniform",
       [&] {
         // Changing the program is itself a reason to draw. The extra frame uses that up, so the
         // frame counted later can come only from the uniform.
         auto* program = GLProgram::createWithByteArrays("void main(){}", "void main(){}");
         sprite->setGLProgram(program);
         driver.advance(1);
         program->setUniformFloat("u_level", 0.5f);
       }},
      {"the window's size", [&] { Director::getInstance()->setFrameSize(1334, 760); }},
      {"a redraw asked for", [&] { skipper.requestRedraw(); }},
  };
  for (const Change& change : changes) {
    change.make();
    // One of the five frames shows the change and the other four are skipped, so a change that
    // kept on drawing would fail here as well as one that was missed.
    EXPECT_EQ(drawnOver(5), 1) << change.what;
  }
  // The same uniform value again changes nothing.
  auto* program = dynamic_cast<GLProgram*>(sprite->getGLProgram());
  // The value set again below goes through this pointer, so the test stops here if the cast finds
  // another kind of program.
  ASSERT_NE(program, nullptr);
  program->setUniformFloat("u_level", 0.5f);
  EXPECT_EQ(drawnOver(5), 0);

  // The ten counted frames must fall inside the half second the move lasts; the thirty uncounted
  // ones carry the scene past its end.
  layer->runAction(MoveBy::create(0.5f, Vec2(100, 0)));
  EXPECT_EQ(drawnOver(10), 10) << "a running action draws every frame";
  driver.advance(30);
  EXPECT_EQ(drawnOver(10), 0) << "and nothing once it ended";
}

// Steps below the limit must add up against the last drawn frame, not the last skipped one, or a
// slow move would never appear.
TEST_F(UnchangedFrameTest, SubPixelStepsWaitUntilSomeVertexMovedHalfAWindowPixel) {
  struct Case {
    const char* what;
    float frameWidth;  // the design is 1334 wide: 2668 draws two pixels a point
    std::function<void()> start;
    std::function<void()> everyFrame;
    // Counted after one settling frame. The two bounds are equal where the steps divide evenly and
    // apart where the exact count depends on the turn.
    int frames;
    int fewestDrawn;
    int mostDrawn;
  };
  // At a pixel a point, steps of 0.2 reach 0.6 on every third frame, so 10 frames draw 3. At two
  // pixels a point each step is 0.4 pixels and every second frame reaches 0.8, which makes 5. A
  // step of 0.6 passes the limit by itself each time.
  const std::vector<Case> cases = {
      {"0.2 points a frame, a pixel a point", 1334, [] {}, [&] { layer->setPositionX(layer->getPositionX() + 0.2f); },
       10, 3, 3},
      {"0.2 points a frame, two pixels a point", 2668, [] {},
       [&] { layer->setPositionX(layer->getPositionX() + 0.2f); }, 10, 5, 5},
      {"0.6 points a frame", 1334, [] {}, [&] { layer->setPositionY(layer->getPositionY() - 0.6f); }, 10, 10, 10},
      {"a 400-point sprite turning a degree a second", 1334,
       [&] {
         // The 4-point texture becomes 400 points wide, which puts a corner about 283 points from
         // the centre. One whole degree moves it about 4.9 pixels, or some ten half-pixel steps.
         sprite->setScale(100.0f);
         sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 1.0f)));
       },
       [] {}, 60, 2, 12},
  };
  for (const Case& c : cases) {
    // The height follows the width at 1334 to 750, so 2668 gives 1500 and both axes have the same
    // scale.
    Director::getInstance()->setFrameSize(c.frameWidth, c.frameWidth * 750 / 1334);
    c.start();
    // Takes the redraw that the new window size or the new scale causes, so it is not counted
    // among the steps.
    drawnOver(1);
    int drawn = 0;
    for (int i = 0; i < c.frames; ++i) {
      c.everyFrame();
      drawn += drawnOver(1);
    }
    EXPECT_GE(drawn, c.fewestDrawn) << c.what;
    EXPECT_LE(drawn, c.mostDrawn) << c.what;
    sprite->stopAllActions();
  }
}

// A target that keeps its last frame and notes the areas it is asked to redraw.
class KeepingRenderer : public NullRenderer {
 public:
  // Answering true accepts a partial redraw. Passing the frame on to beginFrame lets the null
  // renderer handle it like a whole one, so the test can count both kinds together.
  bool beginFrameInArea(const FrameInfo& frame, const Rect& area) override {
    areas.push_back(area);
    beginFrame(frame);
    return true;
  }
  std::vector<Rect> areas;
};

TEST(ChangedAreaTest, OnlyTheAreaAroundWhatChangedIsRedrawnAndAnythingElseRedrawsWhole) {
  TestDriver driver;
  KeepingRenderer target;
  FrameSkipper skipper(target);
  Director::getInstance()->setRenderer(&skipper);
  LayerColor* layer = LayerColor::create(Color4B(40, 60, 80, 255), 100, 100);
  LayerColor* box = LayerColor::create(Color4B(200, 0, 0, 255), 4, 4);
  // The box covers 398 to 402 across and 298 to 302 up, well clear of the layer in the corner.
  box->setPosition(398, 298);
  driver.getScene()->addChild(layer);
  driver.getScene()->addChild(box);
  // The first frame gives the skipper something to compare with; without it the first case would
  // have no earlier bounds.
  driver.advance(1);

  struct Case {
    const char* what;
    std::function<void()> make;
    std::optional<Rect> area;  // nothing: a whole frame
  };
  // Two pixels around the box's bounds before and after.
  const std::vector<Case> cases = {
      {"a move", [&] { box->setPositionX(408); }, Rect(396, 296, 18, 8)},
      {"a colour", [&] { box->setOpacity(100); }, Rect(406, 296, 8, 8)},
      {"a node added", [&] { driver.getScene()->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 2, 2)); },
       std::nullopt},
      {"a change over most of the window", [&] { layer->setContentSize(Size(1000, 600)); }, std::nullopt},
      {"the window's size", [&] { Director::getInstance()->setFrameSize(1334, 760); }, std::nullopt},
      {"a redraw asked for", [&] { skipper.requestRedraw(); }, std::nullopt},
  };
  for (const Case& c : cases) {
    // The list of areas would otherwise still hold those of earlier cases, while the frame count
    // is compared by difference.
    target.areas.clear();
    const int before = target.getFramesDrawn();
    c.make();
    driver.advance(1);
    EXPECT_EQ(target.getFramesDrawn() - before, 1) << c.what;
    if (c.area) {
      // Stops before the index below could read from an empty list.
      ASSERT_EQ(target.areas.size(), 1u) << c.what;
      EXPECT_EQ(target.areas[0], *c.area) << c.what;
    } else {
      // The frame was counted above but no area was asked for, so it was started as a whole frame.
      EXPECT_TRUE(target.areas.empty()) << c.what;
    }
  }
  // The skipper and its target are locals, so the Director must drop its pointer before they go.
  Director::getInstance()->setRenderer(nullptr);
}

TEST_F(UnchangedFrameTest, ADrawnFrameSendsWhatAnUnskippedFrameWould) {
  // A running move makes sure the third frame is really drawn and its commands are fresh.
  layer->runAction(MoveBy::create(1.0f, Vec2(100, 50)));
  driver.advance(3);
  // Declared without a reference, so this is a copy that the second drawing cannot overwrite.
  const auto skipped = driver.getNullRenderer().getDraws();
  // With the move stopped and no time advanced, the second drawing shows the layer exactly where
  // the first one had it.
  layer->stopAllActions();
  Director::getInstance()->setRenderer(nullptr);  // the null renderer straight
  Director::getInstance()->drawScene();
  const auto plain = driver.getNullRenderer().getDraws();
  ASSERT_EQ(skipped.size(), plain.size());
  // One draw each for the layer, the label and the sprite; this also keeps two empty lists from
  // passing as equal.
  ASSERT_EQ(plain.size(), 3u);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(skipped[i].node, plain[i].node);
    EXPECT_EQ(skipped[i].texture, plain[i].texture);
    EXPECT_EQ(skipped[i].worldBounds, plain[i].worldBounds);
    EXPECT_EQ(skipped[i].color, plain[i].color);
    EXPECT_EQ(skipped[i].kind, plain[i].kind);
  }
  // Without the skipper (tests, screenshots) every frame is drawn.
  EXPECT_EQ(drawnOver(4), 4);
}

// The expected value is the longer of the interval asked for and one refresh, with 60 a second
// standing in for a refresh of 0. Asking for 1/60 on a 30 Hz display gives 1/30, asking for 0 at
// 120 Hz gives 1/120, and a slower wish such as 1/20 is left alone.
TEST(FrameIntervalTest, NeverShorterThanTheDisplaysRefreshOrSixtyFramesASecondWithoutOne) {
  struct Case {
    double asked;
    int refresh;
    double expected;
  };
  for (const Case& c :
       {Case{1.0 / 60, 60, 1.0 / 60}, Case{1.0 / 60, 144, 1.0 / 60}, Case{1.0 / 60, 30, 1.0 / 30},
        Case{1.0 / 60, 0, 1.0 / 60}, Case{0.0, 0, 1.0 / 60}, Case{0.0, 120, 1.0 / 120}, Case{1.0 / 20, 60, 1.0 / 20}})
    EXPECT_DOUBLE_EQ(GLView::frameInterval(c.asked, c.refresh), c.expected) << c.asked << " at " << c.refresh;
}

}  // namespace
}  // namespace engine
