/*
 * Draws scenes through GLView and its renderer, reads the frame back and compares single pixels
 * with colours worked out by hand. Each test fills the driver's scene, calls frame() to draw and
 * capture, then asks at() about world points. Other tests compare a partly redrawn window with a
 * whole frame, resize the window, or push SDL events through pollEvents() and watch what reaches
 * listeners and the text receiver.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>

#include "RenderTestSupport.h"
#include "TempFolder.h"
#include "engine/render/FrameSkipper.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/EventListener.h"
#include "engine/scene/input/TextInput.h"
#include "engine/scene/input/Touch.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

// Frames drawn for real through the offscreen driver (Mesa's software GL), checked pixel
// by pixel. The window is the design size, so one world point is one pixel.
class GLRendererTest : public testing::RenderTest {
 protected:
  // The base fixture comes first, then the driver, then the view. The clear colour's blue of 0.5
  // is what background expects as 128.
  void SetUp() override {
    RenderTest::SetUp();
    driver = std::make_unique<TestDriver>();
    view = GLView::create(GLView::Options{"test", 1334, 750, true});
    ASSERT_NE(view, nullptr);
    Director::getInstance()->setClearColor(Color4F(0, 0, 0.5f, 1));
  }
  // Undoes SetUp in reverse. Without the explicit resets the view and driver would live on until
  // the fixture's members are destroyed, after RenderTest::TearDown() has run.
  void TearDown() override {
    view.reset();
    driver.reset();
    RenderTest::TearDown();
  }
  // Draws one frame and answers the pixel at a world point (r, g, b).
  void frame() {
    driver->advance(1);
    // Replaces the last capture, so at() answers for the latest frame() and needs one call before
    // it.
    pixels = view->getRenderer().readFramePixels();
  }
  // World y counts up from the bottom and image rows count down from the top: in a 750-pixel frame
  // y 200 is row 549. Fractions are cut off, pixels take four bytes each, and the point must lie
  // inside the image, as nothing here checks it.
  std::array<int, 3> at(float x, float y) const {
    int px = static_cast<int>(x);
    int py = pixels.getHeight() - 1 - static_cast<int>(y);
    const uint8_t* p = &pixels.getPixels()[(static_cast<std::size_t>(py) * pixels.getWidth() + px) * 4];
    return {p[0], p[1], p[2]};
  }
  // Each channel may differ by the tolerance, which absorbs rounding in blending and in the 0.5
  // clear colour.
  static bool near(std::array<int, 3> a, std::array<int, 3> b, int tolerance = 6) {
    for (int i = 0; i < 3; ++i) {
      if (std::abs(a[i] - b[i]) > tolerance) return false;
    }
    return true;
  }
  // The position is in the parent's space, so {0, 0} under a clip is the clip's own origin.
  // Without a parent the sprite joins the driver's scene.
  Sprite* addSprite(const char* file, Vec2 position, Node* parent = nullptr) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(position);
    (parent ? parent : static_cast<Node*>(driver->getScene()))->addChild(sprite);
    return sprite;
  }

  std::unique_ptr<TestDriver> driver;
  std::unique_ptr<GLView> view;
  Image pixels;
  const std::array<int, 3> background{0, 0, 128};
  // The plain colour of red_square.png, from which the blended and tinted values in the tests are
  // computed.
  const std::array<int, 3> red{220, 30, 30};
};

// Each blended sprite lies wholly over its own backdrop: the green layer spans x 550 to 650 and
// the 96-pixel sprite 552 to 648. The layers are added before their sprites so that they are drawn
// beneath them.
TEST_F(GLRendererTest, DrawsSpritesWhereTheyStandWithOpacityAndBlend) {
  EXPECT_TRUE(view->isOffscreen());
  addSprite("red_square.png", {200, 200});
  Sprite* faded = addSprite("red_square.png", {400, 200});
  faded->setOpacity(128);
  LayerColor* green = LayerColor::create(Color4B(0, 100, 0, 255), 100, 100);
  green->setPosition(550, 150);
  driver->getScene()->addChild(green);
  Sprite* added = addSprite("red_square.png", {600, 200});
  added->setBlendFunc(BlendFunc::ADDITIVE);
  LayerColor* grey = LayerColor::create(Color4B(200, 200, 200, 255), 100, 100);
  grey->setPosition(750, 150);
  driver->getScene()->addChild(grey);
  Sprite* multiplied = addSprite("red_square.png", {800, 200});
  multiplied->setBlendFunc(BlendFunc::MULTIPLY);
  frame();
  EXPECT_TRUE(near(at(200, 200), red));
  EXPECT_TRUE(near(at(200, 260), background)) << "outside the 96-pixel square";
  // Opacity 128 is about half: 220 and 30 halve to 110 and 15, and blue is 15 plus half of 128,
  // which makes 79.
  EXPECT_TRUE(near(at(400, 200), {110, 15, 79})) << "half red over the blue clear colour";
  EXPECT_TRUE(near(at(600, 200), {220, 130, 30})) << "red added onto green";
  // 220 * 200 / 255 is about 173, and 30 * 200 / 255 about 24.
  EXPECT_TRUE(near(at(800, 200), {173, 24, 24})) << "red multiplied with light grey";
  // Four sprites and two colour layers, one quad each.
  EXPECT_EQ(view->getRenderer().getQuadCount(), 6);
}

// The ten sprites alternate between two frames of one sheet, so they differ in texture rectangle
// but not in texture, program or blend, and fit in one draw call.
TEST_F(GLRendererTest, BatchesConsecutiveQuadsOfOneTextureProgramAndBlend) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
  for (int i = 0; i < 10; ++i) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(i % 2 ? "hero 1.png" : "gem.png");
    sprite->setPosition(80.0f * i + 50, 400);
    driver->getScene()->addChild(sprite);
  }
  frame();
  EXPECT_EQ(view->getRenderer().getDrawCalls(), 1);
  EXPECT_EQ(view->getRenderer().getQuadCount(), 10);
  // The sheet's frames show the right way up: the light band is at the top.
  EXPECT_TRUE(near(at(130, 400 + 28), {255, 255, 255})) << "hero top band";
  EXPECT_TRUE(near(at(130, 400 - 10), {230, 60, 60})) << "hero body";
  EXPECT_TRUE(near(at(50, 400 + 28), {255, 255, 255})) << "the turned gem's top band";
  EXPECT_TRUE(near(at(50, 400 - 10), {70, 110, 240})) << "the turned gem's body";

  addSprite("red_square.png", {1000, 400});
  Sprite* sheetAgain = Sprite::createWithSpriteFrameName("gem.png");
  sheetAgain->setPosition(1200, 400);
  driver->getScene()->addChild(sheetAgain);
  frame();
  // Draw order decides: ten sheet sprites, the red square, then one sheet sprite make three runs.
  // The counter covers the latest frame only, or it would include the first frame's call.
  EXPECT_EQ(view->getRenderer().getDrawCalls(), 3) << "another texture between breaks the batch";
}

// The probe points follow from three sizes. An offset of (50, 50) is about 71 from the centre,
// outside the disc's 56 but inside the stencil quad's half-width of 64. An offset of 70 sideways
// is outside that quad yet still inside the content's half-width of 72, so a clip that did nothing
// would show red there.
TEST_F(GLRendererTest, StencilClipsWithAlphaThresholdInvertedAndNested) {
  auto makeClip = [&](Vec2 at, float threshold, bool inverted) {
    Sprite* mask = Sprite::create("round_mask.png");
    ClippingNode* clip = ClippingNode::create(mask);
    clip->setAlphaThreshold(threshold);
    clip->setInverted(inverted);
    clip->setPosition(at);
    addSprite("red_square.png", {0, 0}, clip)->setScale(1.5f);
    driver->getScene()->addChild(clip);
    return clip;
  };
  makeClip({200, 300}, 0.25f, false);
  makeClip({500, 300}, 1.0f, false);
  makeClip({800, 300}, 0.25f, true);
  ClippingNode* outer = makeClip({1100, 300}, 0.25f, false);
  // In the outer clip's space the rectangle covers x from -100 to 0, so only the left half of the
  // green sprite may show.
  ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(-100, -100, 100, 200));
  outer->addChild(inner);
  // The tint multiplies the texture's (220, 30, 30) by (0, 255, 0), giving the dark green (0, 30,
  // 0) expected below.
  addSprite("red_square.png", {0, 0}, inner)->setColor(Color3B(0, 255, 0));
  frame();
  // The disc has radius 56 inside a 128 square; the content is a red square of 144.
  EXPECT_TRUE(near(at(200, 300), red)) << "inside the disc";
  EXPECT_TRUE(near(at(200 + 50, 300 + 50), background)) << "inside the square, outside the disc";
  EXPECT_TRUE(near(at(500 + 50, 300 + 50), red)) << "no alpha test: the whole stencil quad counts";
  EXPECT_TRUE(near(at(500 + 70, 300), background)) << "outside the stencil quad";
  EXPECT_TRUE(near(at(800, 300), background)) << "inverted: the disc is cut out";
  EXPECT_TRUE(near(at(800 + 50, 300 + 50), red)) << "inverted: the corners show";
  EXPECT_TRUE(near(at(1100 - 20, 300), {0, 30, 0}, 10)) << "green where the disc and the rectangle meet";
  EXPECT_TRUE(near(at(1100 + 20, 300), red)) << "the rectangle clips the green";
}

// The window's loop: a kept canvas and the frame skipper in front redraw only what changed,
// and the window shows exactly what a whole frame would.
TEST_F(GLRendererTest, AKeptCanvasRedrawingAPartShowsWhatAWholeFrameWould) {
  GLRenderer& renderer = view->getRenderer();
  // Set before the first frame, so that the later partial redraws have a canvas to build on.
  renderer.setKeepCanvas(true);
  FrameSkipper skipper(renderer);
  // From here the director draws through the skipper, which works on the view's renderer. The
  // skipper is a local, so the director has to let go of it before the test ends.
  Director::getInstance()->setRenderer(&skipper);
  LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, 120), 700, 500);
  veil->setPosition(100, 100);
  driver->getScene()->addChild(veil);
  Sprite* mover = addSprite("red_square.png", {300, 300});
  ClippingNode* clip = ClippingNode::create(Sprite::create("round_mask.png"));
  clip->setAlphaThreshold(0.25f);
  clip->setPosition(900, 300);
  Sprite* clipped = addSprite("red_square.png", {0, 0}, clip);
  driver->getScene()->addChild(clip);
  addSprite("red_square.png", {340, 320})->setColor(Color3B(0, 255, 0));  // over the mover
  // What the window itself holds, not the canvas.
  auto windowFrame = [&] {
    driver->advance(1);
    // Framebuffer 0 is the window's own. It is bound after drawing so that the pixels are read
    // from there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return renderer.readFramePixels();
  };
  pixels = windowFrame();
  ASSERT_TRUE(renderer.isCanvasKept());
  // The mover covers 252 to 348 both ways and the green sprite starts at x 292, so (260, 260) is a
  // spot where the mover is not covered.
  EXPECT_TRUE(near(at(260, 260), red)) << "the window shows the canvas";

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes add up: each starts from the scene the earlier ones left. The fade, for instance,
  // acts on the mover at its new place, still under the green sprite.
  const std::vector<Change> changes = {
      {"a move under another sprite", [&] { mover->setPosition(360, 290); }},
      {"a fade", [&] { mover->setOpacity(90); }},
      {"a move inside a clip", [&] { clipped->setPosition(30, -20); }},
      {"a veil colour", [&] { veil->setColor(Color3B(90, 0, 0)); }},
  };
  // The whole frame each part is held against comes from a renderer of its own, which
  // leaves the kept canvas as it is.
  GLRenderer whole;
  for (const Change& change : changes) {
    change.make();
    const Image part = windowFrame();
    // Makes sure the pixels in part come from a frame drawn after the change, not from one the
    // skipper left out.
    ASSERT_TRUE(skipper.wasLastFrameDrawn()) << change.what;
    // Draws the unchanged scene again with the other renderer, into the same window. The
    // comparison is exact, without near()'s tolerance, and the skipper must be back in place
    // before the next change.
    Director::getInstance()->setRenderer(&whole);
    Director::getInstance()->drawScene();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(part.getPixels(), whole.readFramePixels().getPixels()) << change.what;
    Director::getInstance()->setRenderer(&skipper);
  }
  // The skipper and the second renderer are destroyed on return, so the director must not keep a
  // pointer to either.
  Director::getInstance()->setRenderer(nullptr);
}

// Three equal squares differ only in their program: one from files, the standard one, and one
// whose source cannot compile.
TEST_F(GLRendererTest, ProgramsFromFilesShadeTheirNodes) {
  GLProgram* grey = GLProgram::createWithFilenames("gray.vsh", "gray.fsh");
  ASSERT_NE(grey, nullptr);
  GLProgramCache::getInstance()->addGLProgram(grey, "shader_gray_scale_fx");
  Sprite* greySprite = addSprite("red_square.png", {200, 200});
  greySprite->setGLProgram(GLProgramCache::getInstance()->getGLProgram("shader_gray_scale_fx"));
  addSprite("red_square.png", {400, 200});
  // Bad source still yields a program object, which reports hasFailed() after the frame, whereas a
  // missing file yields null at once.
  GLProgram* broken = GLProgram::createWithByteArrays("not glsl", "neither");
  addSprite("red_square.png", {600, 200})->setGLProgram(broken);
  frame();
  // 65.78 + 17.61 + 3.42 is 86.81, cut to 86; near() absorbs the lost fraction.
  int luminance = static_cast<int>(0.299 * 220 + 0.587 * 30 + 0.114 * 30);
  EXPECT_TRUE(near(at(200, 200), {luminance, luminance, luminance}));
  EXPECT_TRUE(near(at(400, 200), red));
  EXPECT_TRUE(near(at(600, 200), red)) << "a program that does not build falls back to the standard one";
  EXPECT_TRUE(broken->hasFailed());
  EXPECT_EQ(GLProgram::createWithFilenames("missing.vsh", "gray.fsh"), nullptr);
  // The cache is reached through getInstance(), so the test takes its own entry out again.
  GLProgramCache::getInstance()->removeGLProgram("shader_gray_scale_fx");
}

TEST_F(GLRendererTest, LabelsDrawTheirTextAndScreenshotsWritePngs) {
  Label* label = Label::createWithSystemFont("WWWW", "Arial", 48);
  label->setPosition(300, 300);
  label->enableOutline(Color4B(255, 0, 0, 255), 3);
  driver->getScene()->addChild(label);
  frame();
  Rect box = label->getBoundingBox();
  // Counts along one row instead of probing fixed points, since glyph positions depend on the
  // font. The blue background has no red and so falls into neither count.
  int white = 0;
  int red = 0;
  for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
    auto pixel = at(x, box.getMidY());
    if (pixel[0] > 240 && pixel[1] > 240) ++white;
    if (pixel[0] > 200 && pixel[1] < 40) ++red;
  }
  EXPECT_GT(white, 10);
  EXPECT_GT(red, 10);

  quellmoor::test::TempFolder temp;
  const std::string path = temp.file("render_screenshot.png");
  ASSERT_TRUE(driver->screenshot(path));
  Image written;
  ASSERT_TRUE(written.initWithFile(path, false));
  // The file has the window's full size, not the label's.
  EXPECT_EQ(written.getWidth(), 1334);
  EXPECT_EQ(written.getHeight(), 750);
}

// at() assumes one world point per pixel, which no longer holds here, so the test scales the point
// itself. The scale is about 0.72: x 667 lands near pixel 480, and y 100 becomes 71, which is row
// 568 of 640.
TEST_F(GLRendererTest, TheWindowFollowsFrameSizeChangesOfTheDirector) {
  Director::getInstance()->setFrameSize(960, 640);
  EXPECT_EQ(view->getFrameSize(), Size(960, 640));
  addSprite("red_square.png", {667, 100});
  frame();
  EXPECT_EQ(pixels.getWidth(), 960);
  EXPECT_EQ(pixels.getHeight(), 640);
  // Fixed width: 1334 design points across 960 pixels, so the square's centre moves.
  float scale = 960.0f / 1334.0f;
  int px = static_cast<int>(667 * scale);
  int py = pixels.getHeight() - 1 - static_cast<int>(100 * scale);
  const uint8_t* p = &pixels.getPixels()[(static_cast<std::size_t>(py) * pixels.getWidth() + px) * 4];
  EXPECT_TRUE(near({p[0], p[1], p[2]}, red));
}

TEST_F(GLRendererTest, TheEventPumpTurnsMouseKeysAndTextIntoInput) {
  // The listeners' lambdas keep a reference to this list, so it must outlive every dispatch to
  // them.
  std::vector<std::string> seen;
  auto* touches = EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [&](Touch* touch, Event*) {
    seen.push_back("began " + std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                   std::to_string(static_cast<int>(touch->getLocation().y)));
    return true;
  };
  touches->onTouchEnded = [&](Touch*, Event*) { seen.push_back("ended"); };
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyPressed = [&](KeyCode code, Event*) { seen.push_back("key " + std::to_string(toInt(code))); };
  Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(touches, 1);
  Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);

  // SDL_PushEvent copies the event into SDL's queue, so a by-value parameter that ends with the
  // call is enough.
  auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 50;  // window pixels from the top: world y 700
  push(down);
  // Keeps the button and position of the press, so the release happens at the same point.
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  push(up);
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  push(escape);
  SDL_Event letter = escape;
  letter.key.keysym.sym = SDLK_a;
  push(letter);
  EXPECT_TRUE(view->pollEvents());
  // One pollEvents() call empties the queue in order. The key numbers are the engine's own codes,
  // 6 for escape and 124 for the letter a, where SDL uses 27 and 97.
  EXPECT_EQ(seen, (std::vector<std::string>{"began 100,700", "ended", "key 6", "key 124"}));

  // Typed text goes to whoever has the keyboard.
  struct Receiver : TextInputReceiver {
    std::string text;
    void insertText(const std::string& typed) override { text += typed; }
    void deleteBackward() override {}
    void submitText() override {}
  } receiver;
  Director::getInstance()->getTextInput().attach(&receiver);
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // SDL's text field is a fixed char array; snprintf keeps within it and ends it with a zero. The
  // name takes four bytes in UTF-8, as ë needs two.
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Zoë");
  push(typed);
  EXPECT_TRUE(view->pollEvents());
  EXPECT_EQ(receiver.text, "Zoë");
  // The receiver is a local, so it has to be detached before it goes out of scope.
  Director::getInstance()->getTextInput().detach(&receiver);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  // False tells the caller to stop its loop; the earlier calls, without a quit event, answered
  // true.
  EXPECT_FALSE(view->pollEvents());
}

}  // namespace
}  // namespace engine
