// The engine demo: one scene with sprites from a sheet, a nine-patch panel, a sprite
// clipped by an alpha-threshold stencil, a sprite drawn grey by a shader program,
// TrueType labels in Latin, Japanese and Arabic with outlines, a bitmap-font label and
// running actions. It advances one second and writes engine_demo.png into the current
// folder, through the offscreen renderer where there is no display.
//
//   engine_demo [content-folder]

#include <cstdio>
#include <memory>
#include <string>

#include "DemoLayout.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"

using namespace engine;
using namespace engine_demo;

namespace {

// Builds one scene through five add functions, steps it for sixty fixed frames and saves the last
// as a picture. Each add function makes its nodes, places them, starts their actions and hangs
// them on the scene that main passes in. Nodes made through need add to the shared failures count
// when they come back null, and the builder leaves them out and carries on, so one run can report
// several missing pieces. main sets the content root and opens the view before any builder runs,
// and exits with 0 only when the picture was saved and failures is still zero.
constexpr const char* kTag = "demo";

// Counts what could not be made, so a broken demo fails instead of drawing less.
int failures = 0;

// Passes the pointer through unchanged, null included, so it can wrap a create call in place. The
// caller must still test the result before using it.
template <class T>
T* need(T* node, const char* what) {
  if (!node) {
    ENGINE_LOGE(kTag, "cannot make %s", what);
    ++failures;
  }
  return node;
}

// A sheet that fails to load counts once, and the three names are still tried, so each one that
// cannot be made adds its own failure.
void addSheetSprites(Scene* scene) {
  if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist")) ++failures;
  const char* names[] = {"hero 1.png", "hero 2.png", "gem.png"};
  for (int i = 0; i < 3; ++i) {
    Sprite* sprite = need(Sprite::createWithSpriteFrameName(names[i]), names[i]);
    if (!sprite) continue;
    // The sprites stand at x = 100, 210 and 320.
    sprite->setPosition(100.0f + 110.0f * i, 620);
    scene->addChild(sprite);
    // At 360 degrees in two seconds, the one-second run ends about half a turn in.
    if (i == 1) sprite->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
    // The move is relative: from y = 620 it ends near 560 in the saved picture.
    if (i == 2) sprite->runAction(EaseSineInOut::create(MoveBy::create(1.0f, Vec2(0, -60))));
  }
}

void addPanel(Scene* scene) {
  Scale9Sprite* panel = need(Scale9Sprite::create("panel.png", Rect(12, 12, 24, 24)), "the nine-patch");
  if (!panel) return;
  panel->setContentSize(Size(260, 110));
  panel->setPosition(500, 620);
  panel->runAction(TintTo::create(1.0f, 200, 230, 255));
  scene->addChild(panel);
}

void addClippedSprite(Scene* scene) {
  Sprite* mask = need(Sprite::create("round_mask.png"), "the stencil");
  Sprite* content = need(Sprite::create("checker.png"), "the clipped sprite");
  // Tested only after both are made, so a missing stencil and a missing content sprite are both
  // reported.
  if (!mask || !content) return;
  ClippingNode* clip = ClippingNode::create(mask);
  clip->setAlphaThreshold(0.25f);
  clip->setPosition(kClipX, kClipY);
  clip->addChild(content);
  // Only the content turns, to about 45 degrees by the last frame; the stencil keeps still.
  content->runAction(RotateBy::create(1.0f, 45));
  scene->addChild(clip);
}

void addGreySprite(Scene* scene) {
  GLProgram* grey = need(GLProgram::createWithFilenames("gray.vsh", "gray.fsh"), "the grey program");
  Sprite* sprite = need(Sprite::create("red_square.png"), "the grey sprite");
  if (!grey || !sprite) return;
  GLProgramCache::getInstance()->addGLProgram(grey, "shader_gray_scale_fx");
  sprite->setGLProgram(grey);
  sprite->setPosition(kGreyX, kGreyY);
  sprite->runAction(ScaleTo::create(1.0f, 1.2f));
  scene->addChild(sprite);
}

// Latin, Japanese and Arabic share one placement loop with outlines; the bitmap label is set up
// apart, with a colour and no outline.
void addLabels(Scene* scene) {
  std::string latinFont = FontRegistry::getInstance().findSystemFontFile("LiberationSans-Bold.ttf");
  Label* latin = need(Label::createWithTTF("Quellmoor engine", latinFont, 48), "the Latin label");
  // The two system-font labels do not go through need: a null one is skipped below without
  // counting as a failure.
  Label* japanese = Label::createWithSystemFont("日本語のラベル", "Noto Sans CJK JP", 44);
  Label* arabic = Label::createWithSystemFont("مرحبا بالعالم", "Noto Sans Arabic", 44);
  Label* bitmap = need(Label::createWithBMFont("demo_font.fnt", "SCORE 1234"), "the bitmap-font label");
  struct Placement {
    Label* label;
    float x, y;
    Color4B outline;
  } placements[] = {
      {latin, kLatinLabelX, kLatinLabelY, Color4B(200, 40, 40, 255)},
      {japanese, kJapaneseLabelX, kJapaneseLabelY, Color4B(20, 60, 160, 255)},
      {arabic, kArabicLabelX, kArabicLabelY, Color4B(20, 120, 40, 200)},
  };
  for (const Placement& p : placements) {
    if (!p.label) continue;
    p.label->enableOutline(p.outline, 3);
    // With the anchor at the middle of the left edge, the label's x stays its left edge however
    // wide the text turns out.
    p.label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    p.label->setPosition(p.x, p.y);
    scene->addChild(p.label);
  }
  // Lasts half the run, so the label has finished fading in well before the picture is taken.
  if (arabic) arabic->runAction(FadeIn::create(0.5f));
  if (bitmap) {
    bitmap->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    bitmap->setPosition(kBitmapLabelX, kBitmapLabelY);
    bitmap->setColor(Color3B(255, 220, 90));
    // Grows for half a second and shrinks back for the other half, so the label is back at about
    // scale 1.0 in the picture.
    bitmap->runAction(Sequence::create(ScaleTo::create(0.5f, 1.3f), ScaleTo::create(0.5f, 1.0f)));
    scene->addChild(bitmap);
  }
}

}  // namespace

// Returns 0 on success, 1 when a counted piece or the picture failed, and 2 when no view could be
// opened.
int main(int argc, char** argv) {
  std::string content = argc > 1 ? argv[1] : ENGINE_DEMO_CONTENT_DIR;
  FileUtils::getInstance()->setContentRoot(content);

  Director* director = Director::getInstance();
  director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FIXED_WIDTH);
  std::unique_ptr<GLView> view = GLView::create(GLView::Options{"engine demo", 1334, 750, true});
  if (!view) return 2;
  // Scales the 0-255 channels to 0-1, so 30 becomes about 0.118.
  director->setClearColor(Color4F(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1));

  Scene* scene = Scene::create();
  director->runWithScene(scene);
  addSheetSprites(scene);
  addPanel(scene);
  addClippedSprite(scene);
  addGreySprite(scene);
  addLabels(scene);

  // Steps by a fixed 1/60 second and not by the clock, so the actions advance the same one second
  // however slowly frames draw.
  for (int frame = 0; frame < 60; ++frame) director->step(1.0f / 60.0f);
  bool saved = director->getRenderer().saveScreenshot("engine_demo.png");
  std::printf("engine_demo: %d frames on the '%s' video driver, %d draw calls in the last; %s\n", 60,
              view->getVideoDriver().c_str(), view->getRenderer().getDrawCalls(),
              saved ? "wrote engine_demo.png" : "could not write engine_demo.png");
  // Lets go of the scene while the view still exists; the view goes last, after the report above
  // has read from it.
  director->runWithScene(nullptr);
  view.reset();
  return saved && failures == 0 ? 0 : 1;
}
