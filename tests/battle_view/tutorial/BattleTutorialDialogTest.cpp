// The tutorial dialog popup over its generated layout: what each close condition waits
// for, the block button, the hooks the screen hears, and a picture of a dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "FrameworkTestSupport.h"
#include "PixelStats.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/tutorial/BattleTutorialDialog.h"
#include "battle_view/tutorial/BattleTutorials.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/layout/WidgetLoader.h"

namespace {

// Drives the dialog by calling its event handlers directly, with no battle running. A test calls
// make() first, opens an item, sends events and then reads the item's done flag from the script.
class TutorialDialogTest : public testsupport::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    stage = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(stage);
    // A bare scene holding just the named popup container stands in for the battle screen's
    // layout.
    engine::Node* screen = WidgetLoader::Singleton()->fromXml(
        R"(<?xml version="1.0"?><scene name="battle"><node name="PopUpContainer" z="100"/></scene>)", nullptr, true);
    ASSERT_NE(screen, nullptr) << WidgetLoader::Singleton()->lastError();
    stage->addChild(screen);
    BattleViewHooks& hooks = BattleViewHooks::Singleton();
    // The hooks live in a singleton and capture this fixture, so TearDown has to clear them before
    // the fixture goes away. The recorded ids let a test compare the order of openings and
    // closings.
    hooks.onEnterDialog = [this](const DialogItem* item) { entered.push_back(item->textId); };
    hooks.onExitDialog = [this](const DialogItem* item) { exited.push_back(item->textId); };
  }
  // Order matters here. The dialog goes while the script it points to is still alive, and the
  // Director lets go of the renderer before the view that owns it is destroyed. This also covers a
  // test that stops early at a failed assertion.
  void TearDown() override {
    dialog.reset();
    BattleViewHooks::Singleton().clear();
    engine::Director::getInstance()->setRenderer(nullptr);
    FrameworkTest::TearDown();
    view.reset();
  }
  // The dialog receives a plain pointer to the script, which the fixture owns, so the script must
  // outlive the dialog. Each test calls this once, before any other helper.
  void make(int index) {
    script = createBattleTutorial(index, false);
    dialog = std::make_unique<BattleTutorialDialog>(index);
    dialog->setTutorial(script.get());
  }
  // Gives the script's own item, not a copy, so done reflects what the dialog has just changed and
  // pointers can be compared.
  DialogItem* item(const char* textId) { return script->findDialogItemByTextId(textId); }
  // Calls the press handler without a touch, so the press arrives even while the button is hidden.
  // A failed ASSERT here ends this helper alone; the calling test runs on.
  void tapBlock() {
    engine::Node* block = dialog->tryGetNode("btnTutorialBlock", dialog->getRootNode());
    ASSERT_NE(block, nullptr);
    dialog->onButtonPress(WidgetInfo::of(block));
  }
  // A missing label reads as an empty string, so a text check fails with a message and not a
  // crash.
  std::string shownText() {
    auto* label = dynamic_cast<engine::Label*>(dialog->tryGetNode("dialogText", dialog->getCharacterNode()));
    return label ? label->getString() : "";
  }

  engine::Scene* stage = nullptr;
  std::unique_ptr<BattleTutorial> script;
  std::unique_ptr<BattleTutorialDialog> dialog;
  std::vector<std::string> entered, exited;
  std::unique_ptr<engine::GLView> view;
};

TEST_F(TutorialDialogTest, EachItemClosesOnlyOnWhatItWaitsFor) {
  make(0);
  dialog->showDialog(item("BATTLE_1_DIALOG_1"));
  EXPECT_EQ(script->getCurrDialogItem(), item("BATTLE_1_DIALOG_1"));
  EXPECT_NE(shownText().find("marsh"), std::string::npos) << shownText();
  EXPECT_TRUE(dialog->tryGetNode("btnTutorialBlock", dialog->getRootNode())->isVisible());
  // Neither event is what this item waits for, so both must leave it open.
  dialog->onSelectCard();
  dialog->onEndTurn();
  EXPECT_FALSE(item("BATTLE_1_DIALOG_1")->done) << "a blocking item waits for its tap";
  tapBlock();
  EXPECT_TRUE(item("BATTLE_1_DIALOG_1")->done);

  // Three selections close "7B"; the block button is down meanwhile.
  dialog->showDialog(item("BATTLE_1_DIALOG_7B"));
  EXPECT_FALSE(dialog->tryGetNode("btnTutorialBlock", dialog->getRootNode())->isVisible());
  // The hidden button is pressed on purpose. The press must neither close the item nor count as a
  // selection: two selections after it leave the item open and the third closes it.
  tapBlock();
  dialog->onSelectCard();
  dialog->onSelectCard();
  EXPECT_FALSE(item("BATTLE_1_DIALOG_7B")->done);
  dialog->onSelectCard();
  EXPECT_TRUE(item("BATTLE_1_DIALOG_7B")->done);

  // The card detail closes "7A"; a follow-up while open swaps the text in place.
  dialog->showDialog(item("BATTLE_1_DIALOG_6A"));
  // Moving on closes 6A and makes 7A current in one call, without a showDialog in between.
  dialog->nextDialog(item("BATTLE_1_DIALOG_7A"));
  EXPECT_TRUE(item("BATTLE_1_DIALOG_6A")->done);
  EXPECT_EQ(script->getCurrDialogItem(), item("BATTLE_1_DIALOG_7A"));
  dialog->onOpenCardDetail();
  EXPECT_TRUE(item("BATTLE_1_DIALOG_7A")->done);
  EXPECT_EQ(entered, (std::vector<std::string>{"BATTLE_1_DIALOG_1", "BATTLE_1_DIALOG_7B", "BATTLE_1_DIALOG_6A",
                                               "BATTLE_1_DIALOG_7A"}));
  // Equal lists mean that each opened item was closed exactly once and in the order of opening,
  // including the item replaced in place.
  EXPECT_EQ(exited, entered);
}

// A node several items share shows its arrow for the words that name its target only, and
// a target off the screen takes the arrow, the highlight and the counter away together.
TEST_F(TutorialDialogTest, ArrowsShowForTheWordsThatNameTheirTargetOnly) {
  const engine::Rect hand(400, 20, 500, 180);
  // Answers with the same box whatever target is asked for, so the outcome depends on the item's
  // words and not on the lookup. The empty optional below means that the target is off the screen.
  const auto onScreen = [&](const std::string&) { return std::optional<engine::Rect>(hand); };
  const auto offScreen = [](const std::string&) { return std::optional<engine::Rect>(); };
  // The first tutorial's narrator: the card detail and more cards name the hand, a defeat
  // nothing (the third tutorial's narrator is checked on the battle screen).
  const std::pair<const char*, bool> cases[] = {
      {"BATTLE_1_DIALOG_7A", true},
      {"BATTLE_GENERAL_USE_MORE_CARD", true},
      {"BATTLE_GENERAL_DIALOG_LOSE", false},
  };
  make(0);
  // One dialog serves all the cases in turn. The last item expects no arrow right after two that
  // show it, so visibility carried over from the previous item would fail. The second check makes
  // sure that finding a target does not switch on an arrow the words don't call for.
  for (const auto& [text, shown] : cases) {
    SCOPED_TRACE(text);
    dialog->showDialog(item(text));
    engine::Node* arrow = dialog->tryGetNode("arrowIndicator", dialog->getCharacterNode());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->isVisible(), shown) << "as the item opens";
    dialog->placePointers(onScreen);
    EXPECT_EQ(arrow->isVisible(), shown) << "once placed";
  }
  dialog->showDialog(item("BATTLE_1_DIALOG_6B"));
  engine::Node* arrow = dialog->tryGetNode("arrowIndicator", dialog->getCharacterNode());
  engine::Node* glow = dialog->tryGetNode("card-highlight", dialog->getCharacterNode());
  ASSERT_NE(glow, nullptr);
  dialog->placePointers(offScreen);
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_FALSE(glow->isVisible()) << "an empty highlight box";
  // Hiding is not final: once the target has a box again, the same open item gets its arrow and
  // highlight back.
  dialog->placePointers(onScreen);
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_TRUE(glow->isVisible());
}

// The end of a preview is sent before any beginning, and the card detail, which closes other
// items, is sent too. Neither may close this one.
TEST_F(TutorialDialogTest, PreviewItemClosesOnThePreviewOnly) {
  make(2);
  dialog->showDialog(item("BATTLE_3_DIALOG_5B"));
  dialog->onPreviewEnd();
  dialog->onOpenCardDetail();
  EXPECT_FALSE(item("BATTLE_3_DIALOG_5B")->done);
  dialog->onPreviewBegin();
  EXPECT_TRUE(item("BATTLE_3_DIALOG_5B")->done);
}

// The count passed in goes straight into the counter, so 2 reads "X 2", and at 0 the arrow
// disappears because no draw is left to point at.
TEST_F(TutorialDialogTest, DrawCounterAndEndTurnItems) {
  make(0);
  dialog->showDialog(item("BATTLE_1_DIALOG_6D"));
  dialog->onDrawCard(2);
  auto* counter = dynamic_cast<engine::Label*>(dialog->tryGetNode("counter-text", dialog->getCharacterNode()));
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->getString(), "X 2");
  dialog->onDrawCard(0);
  EXPECT_FALSE(dialog->tryGetNode("arrowIndicator", dialog->getCharacterNode())->isVisible());
  dialog->showDialog(item("BATTLE_1_DIALOG_4"));
  dialog->onEndTurn();
  EXPECT_TRUE(item("BATTLE_1_DIALOG_4")->done);
}

// The view is kept in the fixture, not in a local, so that TearDown can detach the renderer first
// even if an assertion ends the test early.
TEST_F(TutorialDialogTest, PictureOfADialogWithItsBubbleAndText) {
  view = engine::GLView::create(engine::GLView::Options{"tutorial", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  const std::string shots = testsupport::screenshotFolder(writable.string());
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  make(0);
  dialog->showDialog(item("BATTLE_1_DIALOG_1B"));
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  // One second of frames lets the dialog be laid out and drawn before the picture is taken.
  advance(1.0f);
  ASSERT_TRUE(renderer.saveScreenshot(shots + "/tutorial-dialog.png"));
  const engine::Image picture = renderer.readFramePixels();
  using battleview_test::statsOf;
  // The bubble: light text on its dark plate; the portrait beside it; the arrow.
  EXPECT_GT(statsOf(picture, {310, 570, 600, 130}).brightShare, 0.03);
  // The bright share alone would also pass for a plain light box; several distinct colours are
  // needed as well, which a flat fill cannot give.
  EXPECT_GT(statsOf(picture, {310, 570, 600, 130}).distinctColours, 8);
  EXPECT_GT(statsOf(picture, {640, 230, 60, 80}).brightShare, 0.2);
  EXPECT_GT(statsOf(picture, {0, 0, 280, 500}).distinctColours, 40);
}

}  // namespace
