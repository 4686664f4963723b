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

class ShaderProgramTest : public testsupport::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::GLProgramCache::getInstance()->reset();
        panel = engine::Node::create();
        child = engine::Sprite::create();
        plain = engine::Node::create();
        grandchild = engine::Sprite::create();
        panel->addChild(child);
        panel->addChild(plain);
        plain->addChild(grandchild);
        keep = panel;
    }
    static std::string programOf(engine::Node* node) {
        return node->getGLProgram() ? node->getGLProgram()->getProgramName() : "none";
    }

    engine::RefPtr<engine::Node> keep;
    engine::Node* panel = nullptr;
    engine::Sprite* child = nullptr;
    engine::Node* plain = nullptr;
    engine::Sprite* grandchild = nullptr;
};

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

    cShaderProgram::applyDefault(panel, true);
    EXPECT_EQ(programOf(child), engine::GLProgramCache::kPositionTextureColor);
    EXPECT_EQ(programOf(grandchild), engine::GLProgramCache::kPositionTextureColor);
    EXPECT_EQ(programOf(plain), "none");
}

TEST_F(ShaderProgramTest, FillAndPrivateGreyPrograms) {
    cShaderProgram::applyFillColor(child, false);
    EXPECT_EQ(programOf(child), cShaderProgram::kFillRedName);
    EXPECT_EQ(programOf(grandchild), "none");

    cShaderProgram::toGrayGLP(grandchild);
    ASSERT_NE(grandchild->getGLProgram(), nullptr);
    EXPECT_NE(grandchild->getGLProgram(), engine::GLProgramCache::getInstance()->getGLProgram(cShaderProgram::kGrayScaleName));
    EXPECT_EQ(programOf(grandchild), "") << "a private program is not cached";
}

TEST_F(ShaderProgramTest, MissingShaderFilesLeaveNodesAsTheyWere) {
    engine::FileUtils::getInstance()->setContentRoot(writable.string());
    cShaderProgram::applyGrayScale(panel, true);
    EXPECT_EQ(programOf(child), "none");
    EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram(cShaderProgram::kGrayScaleName), nullptr);
}

}  // namespace
