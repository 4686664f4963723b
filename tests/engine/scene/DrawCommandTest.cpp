// What the node kinds submit to the renderer: colour layers, draw-node shapes, stencil
// and rectangle clips.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/NullRenderer.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/nodes/DrawNode.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

using Kind = RecordedDraw::Kind;

// Builds small scenes, advances a frame and checks the draw commands the null renderer recorded
// for it. Reducing the recording to its kinds lets a test check the order of commands first, then
// look at the details of single draws by index. Each test has its own driver, so recordings do not
// mix, and layers made by square serve as the clipped content.
std::vector<Kind> kinds(const NullRenderer& renderer) {
  std::vector<Kind> result;
  for (const RecordedDraw& draw : renderer.getDraws()) result.push_back(draw.kind);
  return result;
}

// The name is what getDrawnNodeNames reports for the layer, and the opaque white keeps it from
// being skipped as transparent.
LayerColor* square(const char* name, float size) {
  LayerColor* layer = LayerColor::create(Color4B::WHITE, size, size);
  layer->setName(name);
  return layer;
}

// The order carries the meaning: the mask's polygon must fall between StencilBegin and
// ClippedContentBegin, and StencilEnd must close the clip after the content. Mask draws are marked
// buildsStencil, and although the mask has a name, it is missing from the drawn names because it
// is not visible output.
TEST(DrawCommandTest, AStencilClipBuildsItsMaskThenDrawsTheContentThroughIt) {
  TestDriver driver;
  DrawNode* mask = DrawNode::create();
  mask->setName("mask");
  mask->drawSolidRect({0, 0}, {50, 50}, Color4F::WHITE);
  ClippingNode* clip = ClippingNode::create(mask);
  clip->setAlphaThreshold(0.25f);
  clip->setPosition(100, 100);
  clip->addChild(square("content", 80));
  driver.getScene()->addChild(clip);
  driver.advance(1);

  const NullRenderer& renderer = driver.getNullRenderer();
  EXPECT_EQ(kinds(renderer), (std::vector<Kind>{Kind::StencilBegin, Kind::Polygon, Kind::ClippedContentBegin,
                                                Kind::Quad, Kind::StencilEnd}));
  const auto& draws = renderer.getDraws();
  EXPECT_FLOAT_EQ(draws[0].alphaThreshold, 0.25f);
  EXPECT_FALSE(draws[0].inverted);
  EXPECT_TRUE(draws[1].buildsStencil);
  EXPECT_EQ(draws[1].worldBounds, Rect(100, 100, 50, 50));  // the stencil moves with the clip
  EXPECT_FALSE(draws[3].buildsStencil);
  EXPECT_EQ(draws[3].clipDepth, 1);
  EXPECT_EQ(renderer.getDrawnNodeNames(), std::vector<std::string>{"content"});
}

// Without a stencil the mask covers nothing. A plain clip shows only what the mask covers, so its
// content disappears; an inverted one shows what the mask leaves free, which is everything.
TEST(DrawCommandTest, WithoutAVisibleStencilOnlyAnInvertedClipShowsItsContent) {
  TestDriver driver;
  ClippingNode* plain = ClippingNode::create();
  plain->addChild(square("plain", 10));
  ClippingNode* inverted = ClippingNode::create();
  inverted->setInverted(true);
  inverted->addChild(square("inverted", 10));
  driver.getScene()->addChild(plain);
  driver.getScene()->addChild(inverted);
  driver.advance(1);
  EXPECT_EQ(driver.getNullRenderer().getDrawnNodeNames(), std::vector<std::string>{"inverted"});
}

TEST(DrawCommandTest, ARectangleClipPushesItsRegionInWorldSpace) {
  TestDriver driver;
  ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(10, 0, 100, 20));
  clip->setPosition(50, 50);
  clip->setScale(2.0f);
  clip->addChild(square("bar", 200));
  driver.getScene()->addChild(clip);
  driver.advance(1);
  const auto& draws = driver.getNullRenderer().getDraws();
  // Asserting here ends the test on a mismatch, before draws[0] is read from a list that could be
  // empty.
  ASSERT_EQ(kinds(driver.getNullRenderer()), (std::vector<Kind>{Kind::ScissorPush, Kind::Quad, Kind::ScissorPop}));
  // The region goes through the node's transform: x = 50 + 10 * 2 = 70, y = 50, and the size 100 x
  // 20 doubles to 200 x 40.
  EXPECT_EQ(draws[0].worldBounds, Rect(70, 50, 200, 40));
}

TEST(DrawCommandTest, DrawNodeShapesFadeWithTheNodeAndClearRemovesThem) {
  TestDriver driver;
  DrawNode* shapes = DrawNode::create();
  Vec2 triangle[] = {{0, 0}, {10, 0}, {0, 10}};
  shapes->drawPolygon(triangle, 3, Color4F(1, 0, 0, 1), 1.0f, Color4F::BLACK);
  shapes->drawSegment({0, 0}, {5, 5}, 1.0f, Color4F::GREEN);
  shapes->setOpacity(128);
  driver.getScene()->addChild(shapes);
  driver.advance(1);
  const auto& draws = driver.getNullRenderer().getDraws();
  // The polygon's fill and border count as one draw and the segment as the second.
  ASSERT_EQ(draws.size(), 2u);
  // The node's opacity only scales the alpha, 255 * 128 / 255 = 128; red stays at 255, so the
  // colour is not premultiplied.
  EXPECT_EQ(draws[0].color, Color4B(255, 0, 0, 128));
  shapes->clear();
  // The recording covers the latest frame only, so another frame is needed before the effect of
  // clear can be seen.
  driver.advance(1);
  EXPECT_TRUE(driver.getNullRenderer().getDraws().empty());
}

// Alpha 0 leaves the layer out of the recording altogether, while black at alpha 180 is still
// drawn. Created without a size, a layer fills the driver's whole 1334 x 750 scene.
TEST(DrawCommandTest, ATransparentColourLayerDrawsNothing) {
  TestDriver driver;
  driver.getScene()->addChild(LayerColor::create(Color4B(0, 0, 0, 0)));
  driver.getScene()->addChild(LayerColor::create(Color4B(0, 0, 0, 180)));
  driver.advance(1);
  ASSERT_EQ(driver.getNullRenderer().getDraws().size(), 1u);
  EXPECT_EQ(driver.getNullRenderer().getDraws()[0].worldBounds, Rect(0, 0, 1334, 750));
}

}  // namespace
}  // namespace engine
