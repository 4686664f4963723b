/*
 * Builds screens, popups and single widgets from layout XML and checks the resulting node tree,
 * its data values and its reaction to touches. Most tests start a full screen through show, which
 * leaves the shared loader filled, and then look widgets up by name or load small XML texts into a
 * holder node of their own. Touches go through the driver, so they pass the same path as real
 * input. The loader, its configuration and the value store are singletons, so settings made in one
 * test must be undone or reset.
 */
#include <tinyxml2.h>

#include <fstream>
#include <functional>

#include "FrameworkTestSupport.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/NullRenderer.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/layout/LayoutTargets.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/layout/XmlValues.h"
#include "framework/screen/PopUpBase.h"
#include "framework/widgets/cEffectButton.h"
#include "framework/widgets/cScrollView.h"

namespace {

using testsupport::FrameworkTest;

// A screen whose layout file is chosen by the test. It records the load result and the names of
// pressed widgets.
class FixtureScreen : public cSceneBase {
 public:
  explicit FixtureScreen(std::string file) : cSceneBase(20, false), mFile(std::move(file)) {}
  void onInit(engine::Ref* argument) override {
    // Loads the layout before the base class runs its own initialisation, and keeps the result so
    // that a test can tell a failed load from a missing screen.
    loaded = loadScene(mFile);
    cSceneBase::onInit(argument);
  }
  void onEnterAnimation() override {}
  bool onButtonPress(WidgetInfo* widget) override {
    // The base class goes first, because it offers the press to the top popup; a press claimed
    // there is not recorded here.
    if (cSceneBase::onButtonPress(widget)) return true;
    presses.push_back(widget->getName());
    return true;
  }
  std::vector<std::string> presses;
  bool loaded = false;

 private:
  std::string mFile;
};

// Answers every press while it is the top popup.
class ClaimingPopup : public PopUpBase {
 public:
  ClaimingPopup() : PopUpBase("popup") {}
  bool onButtonPress(WidgetInfo* widget) override {
    presses.push_back(widget->getName());
    // True claims the press, so the screen below does not record it.
    return true;
  }
  std::vector<std::string> presses;
};

class LayoutTest : public FrameworkTest {
 protected:
  // The base fixture is set up first. The magic value lives in a shared configuration and is reset
  // so that an earlier test cannot change which layout data is derived.
  void SetUp() override {
    FrameworkTest::SetUp();
    engine::FileUtils::getInstance()->setContentRoot(testsupport::kData + "/content");
    WidgetLoaderConfig::Singleton()->resetAndroidMagicValue();
  }
  // Starts a screen the way the program does: register a creator under id 20, initialise the core
  // with the factory, switch to that id, and run one frame before asking for the current layer.
  // Returns null if the layer is not a FixtureScreen.
  FixtureScreen* show(const std::string& file) {
    factory = cBaseLayerDef::create();
    // The file name is captured by value, because the factory keeps the creator after this call
    // returns.
    factory->registerScreen(20, [file] { return new FixtureScreen(file); });
    core->initScene(factory.get());
    core->switchLayerTo(20);
    frames(1);
    return dynamic_cast<FixtureScreen*>(core->currentLayer());
  }
  // A null root searches without limiting the lookup to one subtree; tests with their own holder
  // pass it instead.
  engine::Node* widget(const std::string& name) { return WidgetLoader::Singleton()->findWidget(name, nullptr, false); }

  // Holds a reference for the length of the test, since the core is given only a plain pointer.
  engine::RefPtr<cBaseLayerDef> factory;
};

TEST_F(LayoutTest, EveryElementKindOfTheFixtureScreenIsBuilt) {
  FixtureScreen* screen = show("FixtureScreen.xml");
  ASSERT_TRUE(screen->loaded);
  auto* loader = WidgetLoader::Singleton();

  // Common attributes and data references.
  engine::Node* root = widget("root-node");
  ASSERT_NE(root, nullptr);
  EXPECT_FLOAT_EQ(root->getPositionX(), 40);
  EXPECT_EQ(root->getLocalZOrder(), 3);
  EXPECT_EQ(root->getTag(), 9);
  EXPECT_EQ(root->getOpacity(), 128);
  EXPECT_EQ(root->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(WidgetInfo::of(root)->getData(), "free text");
  // Tint, blend; targets, load="false" and unknown tags skip their whole subtree.
  auto* card = dynamic_cast<engine::Sprite*>(widget("card"));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getColor(), engine::Color3B(51, 102, 153));
  EXPECT_EQ(card->getBlendFunc(), engine::BlendFunc::ADDITIVE);
  EXPECT_EQ(widget("not-built"), nullptr);
  EXPECT_EQ(widget("skipped"), nullptr);
  EXPECT_EQ(widget("under-unknown"), nullptr);

  // Buttons are effect buttons; texts resolve references or show them.
  auto* button = dynamic_cast<cEffectButton*>(widget("press-me"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getEffectType(), kBtnEffectScaleUp);
  EXPECT_FLOAT_EQ(button->getContentSize().width, 225);  // the image's size
  EXPECT_EQ(dynamic_cast<engine::Label*>(widget("label"))->getString(), "OK");
  // An unknown text key is not an error: the label shows the reference itself, so the gap is
  // visible on screen.
  EXPECT_EQ(dynamic_cast<engine::Label*>(widget("tutorial-text"))->getString(), "#MISSING_KEY@tutorial_battle");
  EXPECT_EQ(widget("label")->getColor(), engine::Color3B(255, 0, 0));

  EXPECT_NE(dynamic_cast<engine::ClippingNode*>(widget("rect-clip")), nullptr);
  EXPECT_NE(dynamic_cast<engine::ClippingNode*>(widget("mask-clip")), nullptr);
  EXPECT_NE(dynamic_cast<engine::LayerColor*>(widget("veil")), nullptr);
  EXPECT_EQ(widget("veil")->getOpacity(), 100);
  EXPECT_NE(dynamic_cast<engine::Scale9Sprite*>(widget("panel")), nullptr);
  // A nine-part sprite that cannot be built is left out, while the rest of the screen still loads.
  EXPECT_EQ(widget("missing-panel"), nullptr);
  auto* list = dynamic_cast<cScrollView*>(widget("list"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getDirection(), engine::ScrollView::Direction::NONE);
  EXPECT_NE(widget("list-card"), nullptr);
  EXPECT_NE(widget("anim"), nullptr);
  EXPECT_NE(widget("tutorial"), nullptr);
  EXPECT_NE(widget("field"), nullptr);

  // Includes load into the include's parent; clones copy elements written later.
  EXPECT_NE(widget("included-card"), nullptr);
  // Data from an included file is reached under a qualified name, here "included.speed".
  EXPECT_FLOAT_EQ(loader->getData("included.speed")->floatValue(0), 2.5f);
  engine::Node* copy = widget("card-copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getLocalZOrder(), 5);
  // The clone is a node of its own, with its own z order, not a second name for the original.
  EXPECT_NE(copy, widget("late-original"));

  // Data values: scene keys unqualified, the derived "ar_android" set, the screen sizes,
  // and Common.xml's sound switch.
  EXPECT_EQ(screen->getData("title"), "Hello");
  EXPECT_EQ(screen->getData("offset"), "30.000000,40.000000");  // landscape: ar_android, magic 1
  EXPECT_EQ(screen->getData("system.screen-width"), "1334.000000");
  EXPECT_FALSE(screen->isSoundEnabled());
  // With sound switched off, nothing is played and -1 comes back in place of a sound id.
  EXPECT_EQ(screen->playSound("ButtonGeneral.mp3"), -1);
  EXPECT_NE(screen->tryGetNode("PopUpContainer"), nullptr);
}

TEST_F(LayoutTest, ARealTapReachesTheScreenAfterTheTopPopupHadFirstRefusal) {
  FixtureScreen* screen = show("FixtureScreen.xml");
  engine::Node* button = widget("press-me");
  // The button image is 225 by 79, so (112, 40) is about its middle. It is converted to world
  // space because touches arrive in those coordinates.
  const engine::Vec2 centre = button->convertToWorldSpace(engine::Vec2(112, 40));
  driver->tap(centre);
  EXPECT_EQ(screen->presses, (std::vector<std::string>{"press-me"}));

  ClaimingPopup popup;
  ASSERT_TRUE(popup.initWithXML("popup-root", "iPhone/en/layout/Popup.xml", 3));
  popup.open();
  driver->tap(centre);
  EXPECT_EQ(popup.presses, (std::vector<std::string>{"press-me"}));
  // Still one press: the popup claimed the second tap, so the screen did not see it.
  EXPECT_EQ(screen->presses.size(), 1u);
  popup.close();
  driver->tap(centre);
  // Once the popup is closed, the same tap reaches the screen again.
  EXPECT_EQ(screen->presses.size(), 2u);

  // A tap-condition button reacts to the double tap only.
  const engine::Vec2 tapCentre = widget("tap-me")->convertToWorldSpace(engine::Vec2(112, 40));
  driver->tap(tapCentre);
  // Only two frames pass, so the next tap still counts as the second half of a double tap.
  frames(2);
  EXPECT_EQ(screen->presses.size(), 2u);
  driver->tap(tapCentre);
  EXPECT_EQ(screen->presses.back(), "tap-me");

  // A button whose images sit in a loaded sheet takes the frame's size and answers a tap.
  engine::Node* sheetButton = widget("sheet-button");
  ASSERT_NE(sheetButton, nullptr);
  EXPECT_EQ(sheetButton->getContentSize(), engine::Size(48, 40));
  driver->tap(sheetButton->convertToWorldSpace(engine::Vec2(24, 20)));
  EXPECT_EQ(screen->presses.back(), "sheet-button");

  // A ".pvr.ccz" image name loads the ".png" beside it, as the texture cache does.
  engine::Node* holder = engine::Node::create();
  ASSERT_NE(WidgetLoader::Singleton()->fromXml("<component name='pvr'><button name='pvr-button' "
                                               "image='button.pvr.ccz'/></component>",
                                               holder, false),
            nullptr);
  engine::Node* pvr = WidgetLoader::Singleton()->findWidget("pvr-button", holder, false);
  ASSERT_NE(pvr, nullptr);
  // The size equals that of the plain button image, which shows that the image was found and
  // loaded under its other name.
  EXPECT_EQ(pvr->getContentSize(), engine::Size(225, 79));
}

// A failed load must still leave a usable screen, with loaded false and a label that carries the
// error text.
TEST_F(LayoutTest, BrokenOrMissingLayoutsShowTheParseFailureInsteadOfEnding) {
  struct Case {
    const char* file;
    const char* text;  // written to the file; null: no file
    bool showsFailure;
  };
  const Case cases[] = {
      {"Missing.xml", nullptr, true},
      {"Empty.xml", "", true},
      {"Malformed.xml", "<scene><image name='x'", true},
      {"NoImage.xml", "<scene><image name='no-image'/></scene>", true},
      {"Nameless.xml", "<component><data key='k' val='v'/></component>", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Rebuilds the fixture for each row, so that nothing loaded for one broken layout can help the
    // next. The calls stay balanced: the framework's own SetUp comes before the loop and its
    // TearDown after it.
    TearDown();
    SetUp();
    const std::string path = writable.string() + "/" + c.file;
    // A null text leaves the file missing, while an empty text creates a file with nothing in it;
    // these are separate failures.
    if (c.text) engine::FileUtils::getInstance()->writeStringToFile(c.text, path);
    FixtureScreen* screen = show(path);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->loaded);
    auto* failure = dynamic_cast<engine::Label*>(screen->getChildByName("SCENE_BASE_PARSE_FAILED"));
    EXPECT_EQ(failure != nullptr, c.showsFailure);
    if (failure) {
      // The label must explain something, not merely exist.
      EXPECT_FALSE(failure->getString().empty());
    }
  }
}

TEST_F(LayoutTest, AFileThatIncludesItselfStopsInsteadOfOverflowing) {
  show("FixtureScreen.xml");
  testsupport::LogCapture capture;
  IWidgetAccessProvider access(WidgetLoader::Singleton());
  // The load still reports success: the include is cut off at the depth limit and logged, and what
  // was built up to there is kept.
  EXPECT_TRUE(access.loadComponent("iPhone/en/layout/SelfInclude.xml", engine::Node::create()));
  EXPECT_TRUE(capture.contains("nested deeper than"));

  // An animation range from content that no animation could have is skipped, not played.
  engine::Node* holder = engine::Node::create();
  ASSERT_NE(WidgetLoader::Singleton()->fromXml("<component name='big'><animation name='huge' "
                                               "pattern='anim/frame_%d.png' range='1,2000000000'/></component>",
                                               holder, false),
            nullptr);
  // The component itself loads; only the animation with the impossible range is left out.
  EXPECT_EQ(WidgetLoader::Singleton()->findWidget("huge", holder, false), nullptr);
}

TEST_F(LayoutTest, AnimationsFromOddContentStopAtTheirLastFrameAndNeverThrow) {
  // Stepping past the largest frame number ends the loop instead of wrapping around.
  engine::Node* holder = engine::Node::create();
  // 2147483000 + 1000 is 2147484000, above the int limit of 2147483647, so the range holds one
  // step only. A wrapped sum would turn negative and the loop would run on.
  ASSERT_NE(WidgetLoader::Singleton()->fromXml("<component name='edge'><animation name='edge' "
                                               "pattern='anim/frame_%d.png' range='2147483000,2147483647' "
                                               "step='1000'/></component>",
                                               holder, false),
            nullptr);
  // A sheet whose name is shorter than ".plist" still names its texture beside it.
  std::ofstream(writable / "a.pl") << "not a sheet";
  // Lets the short relative name "a.pl" be found in the writable folder.
  engine::FileUtils::getInstance()->setSearchPaths({writable.string()});
  // Comparing the end of "a.pl" with the longer ".plist" must not read before its start or throw.
  // The sheet is not valid, so the component loads without the animation.
  ASSERT_NE(WidgetLoader::Singleton()->fromXml("<component name='short'><animation name='short' plist='a.pl' "
                                               "abs-path='true' pattern='f%d.png'/></component>",
                                               holder, false),
            nullptr);
  EXPECT_EQ(WidgetLoader::Singleton()->findWidget("short", holder, false), nullptr);
}

TEST_F(LayoutTest, DataReferencesResolveOnEveryAttributeThatAcceptsThem) {
  show("FixtureScreen.xml");  // loads the sheet
  auto* loader = WidgetLoader::Singleton();
  // The keys that the "@" references below point to, each with a value that its attribute accepts.
  const std::pair<const char*, const char*> values[] = {
      {"nm", "resolved"},           {"bl", "add"},         {"img9", "panel.png"},    {"bimg", "sheet/ok.png"},
      {"fx", "scale-up"},           {"cond", "down"},      {"dir", "vertical"},      {"ct", "original"},
      {"pat", "anim/frame_%d.png"}, {"pl", "sheet.plist"}, {"r", "100,100,200,150"}, {"timg", "panel.png"},
      {"tgt", "ar_16_9"},           {"card", "card.png"},  {"seven", "7"},
  };
  for (const auto& [key, value] : values) loader->setData(key, value, false);
  // Makes "ar_16_9" the active target, so the row with target='@tgt' is built only if the
  // reference was resolved first.
  WidgetLoaderConfig::Singleton()->setTarget("ar_16_9");
  // Limits the lookup to the row's holder, since most rows name their widget "w".
  auto find = [&](engine::Node* holder, const char* name) { return loader->findWidget(name, holder, false); };

  // Pairs a piece of layout XML with a test of the nodes built from it.
  struct Case {
    const char* xml;
    std::function<bool(engine::Node* holder)> holds;
  };
  // Each row shows its reference at work through an effect that the unresolved text could not
  // have. The clone row also writes its original after the clone, and the last two rows show
  // attributes where "@" is not resolved.
  const Case cases[] = {
      {"<node name='@nm'/>", [&](engine::Node* h) { return find(h, "resolved") != nullptr; }},
      {"<image name='w' image='card.png' blend='@bl'/>",
       [&](engine::Node* h) { return find(h, "w")->getBlendFunc() == engine::BlendFunc::ADDITIVE; }},
      {"<scale9Sprite name='w' image='@img9' width='10' height='10'/>",
       [&](engine::Node* h) { return dynamic_cast<engine::Scale9Sprite*>(find(h, "w")) != nullptr; }},
      {"<button name='w' image='@bimg'/>",
       [&](engine::Node* h) { return find(h, "w")->getContentSize() == engine::Size(48, 40); }},
      {"<button name='w' image='button.png' effect='@fx'/>",
       [&](engine::Node* h) {
         return dynamic_cast<cEffectButton*>(find(h, "w"))->getEffectType() == kBtnEffectScaleUp;
       }},
      {"<button name='w' image='button.png' condition='@cond'/>",
       [&](engine::Node* h) {
         bool pressed = false;
         loader->setButtonHandler([&](WidgetInfo*) { return pressed = true; });
         // Only the touch going down has happened when the flag is copied, so a button that waits
         // for the release would fail. The touch is then ended so that none stays open for later
         // rows.
         driver->touchBegan(find(h, "w")->convertToWorldSpace(engine::Vec2(112, 40)));
         const bool onDown = pressed;
         driver->touchEnded(find(h, "w")->convertToWorldSpace(engine::Vec2(112, 40)));
         // The handler refers to a local flag and must be taken out before this function returns.
         loader->setButtonHandler({});
         return onDown;
       }},
      {"<scroll-view name='w' direction='@dir'/>",
       [&](engine::Node* h) {
         return dynamic_cast<cScrollView*>(find(h, "w"))->getDirection() == engine::ScrollView::Direction::VERTICAL;
       }},
      {"<clone name='copy' clone-target='@ct'/><image name='original' image='card.png'/>",
       [&](engine::Node* h) { return find(h, "copy") != nullptr; }},
      {"<animation name='w' pattern='@pat'/>", [&](engine::Node* h) { return find(h, "w") != nullptr; }},
      {"<animation name='w' plist='@pl' pattern='image/sheet/ok.png'/>",
       [&](engine::Node* h) { return find(h, "w") != nullptr; }},
      {"<tutorial-layer name='w' rect='@r'/>", [&](engine::Node* h) { return find(h, "w") != nullptr; }},
      {"<tutorial-layer name='w' rect='0,0,10,10' image='@timg'/>",
       [&](engine::Node* h) {
         // The tutorial layer does not name its image node, so its children are searched by type.
         for (engine::Node* child : find(h, "w")->getChildren()) {
           if (dynamic_cast<engine::Scale9Sprite*>(child)) return true;
         }
         return false;
       }},
      {"<image name='w' image='card.png' target='@tgt'/>", [&](engine::Node* h) { return find(h, "w") != nullptr; }},
      // Attributes outside the rule keep the "@" text itself.
      {"<image name='w' image='@card'/>", [&](engine::Node* h) { return find(h, "w") == nullptr; }},
      {"<node name='w' z='@seven' tag='@seven'/>",
       [&](engine::Node* h) { return find(h, "w")->getLocalZOrder() == 0 && find(h, "w")->getTag() == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    engine::Node* holder = engine::Node::create();
    // The holder must be in the running scene for touches to reach its widgets; the high z puts it
    // above the fixture screen.
    driver->getScene()->addChild(holder, 100);
    ASSERT_NE(loader->fromXml(std::string("<component name='refs'>") + c.xml + "</component>", holder, false), nullptr);
    EXPECT_TRUE(c.holds(holder));
    // Takes the row's widgets off the scene so that they cannot catch the next row's touches.
    holder->removeFromParent();
  }
  // The configuration is shared, so the target must not leak into later tests.
  WidgetLoaderConfig::Singleton()->setTarget("");
}

TEST_F(LayoutTest, AnAnimationWithoutItsFirstFrameOrATutorialLayerWithoutColourTakeTheirDefaults) {
  show("FixtureScreen.xml");
  auto* loader = WidgetLoader::Singleton();
  engine::Node* holder = engine::Node::create();
  ASSERT_NE(loader->fromXml("<component name='defaults'>"
                            "<animation name='late-start' pattern='anim/frame_%d.png' range='0,2'/>"
                            "<tutorial-layer name='hint' rect='100,100,200,150' block='false'/>"
                            "</component>",
                            holder, false),
            nullptr);
  EXPECT_EQ(loader->findWidget("late-start", holder, false), nullptr);  // frame_0.png does not exist
  engine::Node* hint = loader->findWidget("hint", holder, false);
  ASSERT_NE(hint, nullptr);
  // The veil is the layer's first child, so whatever else the layer holds is drawn over it.
  auto* veil = dynamic_cast<engine::LayerColor*>(hint->getChildren().front());
  ASSERT_NE(veil, nullptr);
  // Without a colour attribute the veil is opaque white.
  EXPECT_EQ(veil->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(veil->getOpacity(), 255);
}

TEST_F(LayoutTest, XmlPopupStackKeepsOrderWhenANonTopPopupCloses) {
  show("FixtureScreen.xml");
  ClaimingPopup first;
  ClaimingPopup second;
  ASSERT_TRUE(first.initWithXML("popup-root", "iPhone/en/layout/Popup.xml", 0));
  ASSERT_TRUE(second.initWithXML("popup-root", "iPhone/en/layout/Popup.xml", 0));  // found, not loaded again
  // Both popups are bound to the same root node, because the second one finds the root that the
  // first one loaded.
  EXPECT_EQ(first.getRootNode(), second.getRootNode());
  first.open();
  second.open();
  // Opening raises the root above its earlier z order, even though the first popup already uses
  // the same node.
  EXPECT_GE(second.getRootNode()->getLocalZOrder(), 2);
  EXPECT_TRUE(second.isOpened());
  {
    testsupport::LogCapture capture;
    // Closing the lower popup is reported as out of order, but it must not take the top one with
    // it.
    first.close();  // not the top: logged, and only it leaves the stack
    EXPECT_TRUE(capture.contains("incorrect popup element"));
  }
  EXPECT_EQ(PopUpManager::Singleton()->size(), 1u);
  EXPECT_TRUE(second.isOpened());
  second.close();
  // With no popup open there is nobody to ask, so the answer is false and the null widget is not
  // used.
  EXPECT_FALSE(PopUpManager::Singleton()->onButtonPress(nullptr));
}

TEST_F(LayoutTest, DataReadersPreferThePrefixedValueAndFallBack) {
  show("FixtureScreen.xml");
  IWidgetAccessProvider access(WidgetLoader::Singleton());
  auto* values = KeyValManager::Singleton();
  values->set("popup.speed", "3.5", false);
  values->set("speed", "1.5", false);
  values->set("pos", "7", false);
  values->set("flag", "false", false);
  values->set("word", "abc", false);
  // Readers now try "popup.speed" before "speed", which gives 3.5 and not 1.5. Keys without a
  // prefixed value, such as "word", fall back to the plain one.
  access.setDataAccessPrefix("popup");
  EXPECT_FLOAT_EQ(access.getData_Float("speed", 0), 3.5f);
  // The value exists but is not a number, so the default is returned just as for a missing key.
  EXPECT_EQ(access.getData_Int("word", 9), 9);
  EXPECT_EQ(access.getData_Vec2("pos", engine::Vec2(1, 2)), engine::Vec2(1, 2));  // one number: the default
  EXPECT_FALSE(access.getData_Bool("flag", true));
  {
    testsupport::LogCapture capture;
    EXPECT_TRUE(access.getData_Bool("missing", true));
    EXPECT_TRUE(capture.contains("Note: data value(missing) NOT exist."));
  }
  access.setDataAccessPrefix(std::string(64, 'p'));  // too long: refused
  // A refused prefix leaves the earlier one in force.
  EXPECT_EQ(access.getDataAccessPrefix(), "popup");
  access.setLabelText("no-such-widget", "text");  // changes nothing, and no crash
}

TEST_F(LayoutTest, IntervalAnimationsRunOnlyWhenTheLoaderIsUpdated) {
  FixtureScreen* screen = show("FixtureScreen.xml");
  auto* loader = WidgetLoader::Singleton();
  engine::Node* holder = engine::Node::create();
  // The holder joins the running scene, so the frames below would advance an action if one had
  // been started.
  screen->getSceneRoot()->addChild(holder);
  const std::string xml =
      "<component name='anims'><animation name='blink' pattern='anim/frame_%d.png' range='1,2' fps='10' "
      "interval='0.5'/></component>";
  ASSERT_NE(loader->fromXml(xml, holder, false), nullptr);
  engine::Node* blink = loader->findWidget("blink", holder, false);
  ASSERT_NE(blink, nullptr);
  frames(2);
  // Frames alone must not start the animation; a screen that never updates the loader would show
  // it standing still.
  EXPECT_EQ(blink->getNumberOfRunningActions(), 0u);  // due, but not started without update
  loader->update();
  EXPECT_GE(blink->getNumberOfRunningActions(), 1u);
}

TEST(LayoutValues, ColoursBooleansAndBlendedTargets) {
  EXPECT_EQ(xmlvalues::parseColor("0xFF336699"), engine::Color4B(51, 102, 153, 255));
  EXPECT_EQ(xmlvalues::parseColor("51,102,153"), engine::Color4B(51, 102, 153, 255));
  // Eight hex digits put alpha first. Six digits leave that byte zero, so the colour is fully
  // transparent, whereas three decimal numbers give an alpha of 255.
  EXPECT_EQ(xmlvalues::parseColor("0x336699"), engine::Color4B(51, 102, 153, 0));
  EXPECT_FALSE(xmlvalues::parseColor("1,2"));
  EXPECT_EQ(xmlvalues::parseBool("TRUE"), true);
  EXPECT_EQ(xmlvalues::parseBool("0"), false);
  // Empty result, not false: text that is no boolean is told apart from "0".
  EXPECT_FALSE(xmlvalues::parseBool("yes"));

  tinyxml2::XMLDocument document;
  document.Parse(R"(<scene><node target="ar_3_2"><data key="pos" val="10,20"/></node>
                    <node target="ar_16_9"><data key="pos" val="30,40"/></node></scene>)");
  // 1229.5 lies halfway in the blend, so each number is the middle of the two targets: 10 and 30
  // give 20, 20 and 40 give 30.
  addAndroidLayoutTarget(document, androidMagicValueForDesignWidth(1229.5f));
  // The derived node is appended to the root as its last child, beside the two it was made from.
  const tinyxml2::XMLElement* added = document.RootElement()->LastChildElement();
  EXPECT_STREQ(added->Attribute("target"), "ar_android");
  EXPECT_STREQ(added->FirstChildElement("data")->Attribute("val"), "20.000000,30.000000");
  EXPECT_FLOAT_EQ(androidMagicValueForDesignWidth(1334), 1.0f);
  // A straight line through the two widths above would fall below zero here, so the result is held
  // at 0.
  EXPECT_FLOAT_EQ(androidMagicValueForDesignWidth(1000), 0.0f);
}

}  // namespace

TEST_F(LayoutTest, SiblingsOfOneZDrawInTheOrderTheyAreWritten) {
  FixtureScreen* screen = show("FixtureScreen.xml");
  engine::Node* holder = engine::Node::create();
  // The high z keeps the holder apart from the fixture screen's own widgets in the drawing order.
  screen->getSceneRoot()->addChild(holder, 1000);
  ASSERT_NE(WidgetLoader::Singleton()->fromXml("<component name='order'>"
                                               "<layer name='back' color='255,0,0,128' width='4' height='4'/>"
                                               "<layer name='raised' color='0,255,0,128' width='4' height='4' z='1'/>"
                                               "<layer name='front' color='0,0,255,128' width='4' height='4'>"
                                               "<layer name='front-a' color='255,255,255,128' width='2' height='2'/>"
                                               "<layer name='front-b' color='0,0,0,128' width='2' height='2'/>"
                                               "</layer>"
                                               "</component>",
                                               holder, false),
            nullptr);
  // The drawn names are read from the renderer, so a frame must run after the widgets are added.
  frames(1);
  std::vector<std::string> drawn;
  for (const std::string& name : driver->getNullRenderer().getDrawnNodeNames()) {
    // Keeps only this test's layers; the fixture screen draws its own nodes in the same frame. The
    // rfind call at position 0 tests for a prefix, so "front-a" and "front-b" are included.
    if (name == "back" || name == "raised" || name.rfind("front", 0) == 0) drawn.push_back(name);
  }
  // A later sibling draws over an earlier one of the same z; a higher z still wins.
  EXPECT_EQ(drawn, (std::vector<std::string>{"back", "front", "front-a", "front-b", "raised"}));
}
