// The effect programs reach exactly the sprites they should, come from the content's
// shader files, and the standard program puts the same nodes back.
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "battle_view/shader/cShaderProgram.h"
#include "engine/core/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Sprite.h"

namespace {

// The tree built here has sprites at two depths: child sits directly under panel, grandchild sits
// under plain, and panel and plain are bare nodes. Reaching grandchild therefore means walking
// through a node that takes no program itself.
class ShaderProgramTest : public testsupport::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Programs are cached by name across tests, so one built earlier would still be found. The
    // missing-files test expects a null lookup and depends on this reset.
    engine::GLProgramCache::getInstance()->reset();
    panel = engine::Node::create();
    child = engine::Sprite::create();
    plain = engine::Node::create();
    grandchild = engine::Sprite::create();
    panel->addChild(child);
    panel->addChild(plain);
    plain->addChild(grandchild);
    // The other members are raw pointers into the tree; this reference to its root is what the
    // fixture holds on to.
    keep = panel;
  }
  // "none" stands for a node with no program at all. It differs from "", which is the name of a
  // program that exists but was never cached.
  static std::string programOf(engine::Node* node) {
    return node->getGLProgram() ? node->getGLProgram()->getProgramName() : "none";
  }

  engine::RefPtr<engine::Node> keep;
  engine::Node* panel = nullptr;
  engine::Sprite* child = nullptr;
  engine::Node* plain = nullptr;
  engine::Sprite* grandchild = nullptr;
};

// Without recursion the call looks at panel alone, which is no sprite, so nothing changes. With
// recursion both sprites turn grey while the bare nodes between them stay without a program.
TEST_F(ShaderProgramTest, GreyReachesOnlySpritesAndOnlyWhenRecursive) {
  cShaderProgram::applyGrayScale(panel, false);
  EXPECT_EQ(programOf(panel), "none");
  EXPECT_EQ(programOf(child), "none");

  cShaderProgram::applyGrayScale(panel, true);
  EXPECT_EQ(programOf(panel), "none");
  EXPECT_EQ(programOf(plain), "none");
  EXPECT_EQ(programOf(child), cShaderProgram::kGrayScaleName);
  EXPECT_EQ(programOf(grandchild), cShaderProgram::kGrayScaleName);
  EXPECT_EQ(child->getGLProgram(), grandchild->getGLProgram()) << "one shared, cached program";
  EXPECT_NE(cShaderProgram::grayScale()->getFragmentSource().find("0.587"), std::string::npos)
      << "built from shader/gray.fsh";

  // Default is a program of its own, not the null the sprites began with: child goes from "none"
  // to grey to the standard program.
  cShaderProgram::applyDefault(panel, true);
  EXPECT_EQ(programOf(child), engine::GLProgramCache::kPositionTextureColor);
  EXPECT_EQ(programOf(grandchild), engine::GLProgramCache::kPositionTextureColor);
  EXPECT_EQ(programOf(plain), "none");
}

// The fill is applied to child itself, which is a sprite, so it takes effect without recursion.
// The grandchild hangs under plain, in another branch, and has to stay untouched.
TEST_F(ShaderProgramTest, FillAndPrivateGreyPrograms) {
  cShaderProgram::applyFillColor(child, false);
  EXPECT_EQ(programOf(child), cShaderProgram::kFillRedName);
  EXPECT_EQ(programOf(grandchild), "none");

  cShaderProgram::toGrayGLP(grandchild);
  ASSERT_NE(grandchild->getGLProgram(), nullptr);
  EXPECT_NE(grandchild->getGLProgram(),
            engine::GLProgramCache::getInstance()->getGLProgram(cShaderProgram::kGrayScaleName));
  EXPECT_EQ(programOf(grandchild), "") << "a private program is not cached";
}

TEST_F(ShaderProgramTest, MissingShaderFilesLeaveNodesAsTheyWere) {
  // The root moves before the first grey request. As SetUp emptied the cache, the program has to
  // be built now, and the build finds no shader file to read. The sprites keep their null program
  // and no failed entry is left under the grey name.
  engine::FileUtils::getInstance()->setContentRoot(writable.string());
  cShaderProgram::applyGrayScale(panel, true);
  EXPECT_EQ(programOf(child), "none");
  EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram(cShaderProgram::kGrayScaleName), nullptr);
}

}  // namespace

// On GL: the same card picture drawn plain, grey and red-filled side by side.
#include <cstdlib>

#include "PixelStats.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"

namespace {

// The untreated card is the control: it must be less than half grey, so the high grey share of the
// second card can come from the program and not from the picture.
TEST_F(ShaderProgramTest, PictureOfAPlainAGreyAndARedCard) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"shaders", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  const std::string shots = testsupport::screenshotFolder(writable.string());
  engine::Scene* stage = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(stage);
  engine::Sprite* cards[3];
  for (int i = 0; i < 3; ++i) {
    cards[i] = engine::Sprite::create("image/Cards/SkillCard/default.jpg");
    ASSERT_NE(cards[i], nullptr);
    cards[i]->setPosition({300.0f + 360.0f * i, 375});
    // Scales to a width of 200 whatever the picture's size, so the sampled regions don't depend on
    // the asset.
    cards[i]->setScale(200.0f / cards[i]->getContentSize().width);
    stage->addChild(cards[i]);
  }
  cShaderProgram::applyGrayScale(cards[1], false);
  cShaderProgram::applyFillColor(cards[2], false);
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(2);
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  ASSERT_TRUE(renderer.saveScreenshot(shots + "/greyed-card.png"));
  const engine::Image picture = renderer.readFramePixels();
  // The view is local to this test, so the Director has to drop its renderer before the view is
  // destroyed on return. The pixels are read before that.
  engine::Director::getInstance()->setRenderer(nullptr);
  using battleview_test::statsOf;
  // Each region is centred on its card: 240 + 120 / 2 = 300 and 320 + 110 / 2 = 375. The cards are
  // 200 wide, so 120 stays clear of the edges, and 375 is half of the 750 height, so counting rows
  // from the top or the bottom gives the same area.
  const battleview_test::Region plain{240, 320, 120, 110}, grey{600, 320, 120, 110}, red{960, 320, 120, 110};
  EXPECT_LT(statsOf(picture, plain).greyShare, 0.5);
  EXPECT_GT(statsOf(picture, grey).greyShare, 0.95);
  EXPECT_GT(statsOf(picture, grey).distinctColours, 4) << "still the picture, in greys";
  EXPECT_GT(statsOf(picture, red).redShare, 0.95);
}

}  // namespace
