// The battle screen's inspecting gestures through real touches: holding a hand card shows
// its detail card filled with that card, touching a unit opens its status popup, and a
// held card dragged up previews the battle after it (still copies of the units with their
// predicted HP, the stage behind covered, the lower panel greyed); the lift restores it.
#include <cstdlib>

#include "BattleViewTestSupport.h"
#include "PixelStats.h"
#include "battle/cards/SkillCard.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/preview/PreviewHeroWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "framework/core/cLocalization.h"
#include "model/ModelTexts.h"

using battleview_test::BattleScreenTest;
using battleview_test::centreOf;
using battleview_test::statsOf;

namespace {

class InspectingTheBattle : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    for (const char* bundle : {"cardSkillName", "cardSkillDesc", "heroName", "userInterface"})
      cLocalization::sharedLocalization()->addTextBundle(bundle);
    cLocalization::sharedLocalization()->setLocale(0);
  }
  // The local side's first use phase, calm, with its hand laid out.
  cBattleScene* openAtOwnUsePhase() {
    auto* args = BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0);
    cBattleScene* screen = open(args);
    if (!screen) return nullptr;
    BattleLogic& logic = BattleLogic::Singleton();
    for (int frame = 0; frame < 60 * 60; ++frame) {
      frames(1);
      if (logic.getActivePlayer() == screen->getOwnPlayer() &&
          screen->getViewState() == BattleSceneState::UseCardReady && screen->getIsIdle() &&
          !screen->getHandRow().empty())
        break;
    }
    return screen->getViewState() == BattleSceneState::UseCardReady ? screen : nullptr;
  }
  static engine::Node* find(const char* name, engine::Node* root) {
    std::vector<engine::Node*> open{root};
    while (!open.empty()) {
      engine::Node* node = open.front();
      open.erase(open.begin());
      if (node->getName() == name) return node;
      for (engine::Node* child : node->getChildren()) open.push_back(child);
    }
    return nullptr;
  }
  static std::string label(const char* name, engine::Node* root) {
    auto* text = root ? dynamic_cast<engine::Label*>(find(name, root)) : nullptr;
    return text ? text->getString() : "<none>";
  }
};

TEST_F(InspectingTheBattle, HoldingAHandCardFillsTheDetailCardWithItAndSlidingChangesIt) {
  cBattleScene* screen = openAtOwnUsePhase();
  ASSERT_NE(screen, nullptr);
  ASSERT_GE(screen->getHandRow().size(), 2u);
  SkillCardWidget* first = screen->getHandRow().front();
  SkillCardWidget* second = screen->getHandRow()[1];
  const engine::Vec2 at = centreOf(first);
  driver->touchBegan(at);
  driver->advanceTime(1.0f);
  ASSERT_TRUE(screen->isCardDetailShown());
  EXPECT_EQ(screen->getDetailCard(), first->getCard());
  engine::Node* detail = driver->findByName("detail-card");
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(detail->isVisible());
  EXPECT_EQ(detail->getOpacity(), 255);
  EXPECT_FLOAT_EQ(detail->getScale(), 1.0f);
  EXPECT_EQ(label("lbName", detail), getSkillName(first->getCard()->getCardId()));
  EXPECT_EQ(label("lbManaCost", detail), std::to_string(first->getCard()->getManaCost()));
  EXPECT_EQ(label("lbDesc", find("non-summon-desc", detail)), getSkillDesc(first->getCard()->getCardId()));
  // The detail stands over the held card.
  const float cardX = first->convertToWorldSpace({SkillCardWidget::kWidth / 2, 0}).x;
  EXPECT_NEAR(detail->convertToWorldSpace({0, 0}).x, std::max(cardX, 130.0f), 1);

  // Sliding to the next card shows that one.
  driver->touchMoved({at.x + 20, at.y});
  driver->touchMoved(centreOf(second));
  driver->advance(20);
  EXPECT_EQ(screen->getDetailCard(), second->getCard());
  EXPECT_EQ(label("lbName", detail), getSkillName(second->getCard()->getCardId()));
  driver->touchEnded(centreOf(second));
  driver->advance(30);
  EXPECT_FALSE(screen->isCardDetailShown());
  EXPECT_FALSE(detail->isVisible());
  EXPECT_TRUE(BattleLogic::Singleton().selectedCards().empty()) << "a hold sends no tap";
}

// The other side's last played cards are held for their detail too, shown up top.
TEST_F(InspectingTheBattle, HoldingACardTheOtherSidePlayedShowsItsDetailUpTop) {
  auto* args = BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0);
  cBattleScene* screen = open(args);
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  engine::Node* history = find("cards", driver->findByName("enemy-layer"));
  ASSERT_NE(history, nullptr);
  battleview_test::ScriptedPerson person;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    frames(1);
    const bool ready = logic.getCurrentTurn() >= 3 && logic.getActivePlayer() == screen->getOwnPlayer() &&
                       screen->getViewState() == BattleSceneState::UseCardReady && screen->getIsIdle();
    if (ready && !history->getChildren().empty()) break;
    if (logic.getActivePlayer() == screen->getOwnPlayer() && logic.getCurrentTurn() < 3) person.act(*driver, screen);
  }
  ASSERT_FALSE(history->getChildren().empty()) << "the computer played no card";
  auto* played = dynamic_cast<SkillCardWidget*>(history->getChildren().front());
  ASSERT_NE(played, nullptr);
  const engine::Vec2 at = played->convertToWorldSpace({SkillCardWidget::kWidth / 2, SkillCardWidget::kHeight / 2});
  driver->touchBegan(at);
  driver->advanceTime(1.0f);
  ASSERT_TRUE(screen->isCardDetailShown());
  EXPECT_EQ(screen->getDetailCard(), played->getCard());
  engine::Node* detail = driver->findByName("detail-card");
  EXPECT_EQ(detail->getPosition(), engine::Vec2(667, 480)) << "OPP_CARD_DETAIL_XY";
  EXPECT_EQ(label("lbName", detail), getSkillName(played->getCard()->getCardId()));
  driver->touchEnded(at);
  frames(2);
  EXPECT_TRUE(logic.selectedCards().empty());
}

TEST_F(InspectingTheBattle, TouchingAUnitOpensItsPopupUntilTheFingerLifts) {
  cBattleScene* screen = openAtOwnUsePhase();
  ASSERT_NE(screen, nullptr);
  HeroWidget* widget = screen->getStageWidgets().front().get();
  BattleHero* unit = widget->getUnit();
  const engine::Vec2 at = widget->convertToWorldSpace({0, 60});
  driver->touchBegan(at);
  driver->advance(2);
  ASSERT_EQ(screen->getHeroPopupWidget(), widget);
  engine::Node* popup = driver->findByName("heroInfoPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(label("heroName", popup), getHeroName(unit->getHeroDef()->getId()));
  EXPECT_EQ(label("item-life", popup), std::to_string(unit->getHP()) + " / " + std::to_string(unit->getMaxHP()));
  // Beside the unit, towards the middle.
  const float unitX = widget->convertToWorldSpace({0, 0}).x;
  EXPECT_FLOAT_EQ(popup->getPositionX(), unitX < 667 ? unitX + 260 : unitX - 260);
  driver->touchEnded(at);
  driver->advance(2);
  EXPECT_EQ(screen->getHeroPopupWidget(), nullptr);
  EXPECT_FALSE(popup->isVisible());
}

TEST_F(InspectingTheBattle, ADragUpPreviewShowsStillUnitsWithPredictedHpAndLeavesTheBattleAsItWas) {
  testsupport::LogCapture log;
  cBattleScene* screen = openAtOwnUsePhase();
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  const std::uint64_t before = logic.hashState();
  const std::size_t alive = [&] {
    std::size_t n = 0;
    for (const auto& widget : screen->getStageWidgets()) n += widget->isShowingHP();
    return n;
  }();
  const engine::Vec2 at = centreOf(screen->getHandRow().front());
  driver->touchBegan(at);
  driver->advanceTime(1.0f);
  EXPECT_TRUE(screen->isCardDetailShown());
  driver->touchMoved({at.x, at.y + 200});
  driver->advance(20);  // past the cover's fade
  ASSERT_TRUE(screen->isPreviewing());
  EXPECT_FALSE(screen->isCardDetailShown());
  EXPECT_TRUE(log.contains("[Scene] Preview Construct Completed "));
  // One still copy per unit on the stage, each with an HP text; the live stage hidden.
  ASSERT_EQ(screen->getPreviewWidgets().size(), alive);
  for (const auto& shown : screen->getPreviewWidgets()) EXPECT_FALSE(shown->getHPText().empty());
  EXPECT_FALSE(driver->findByName("heroContainer")->isVisible());
  EXPECT_FALSE(driver->findByName("enemy-layer")->isVisible());
  EXPECT_TRUE(driver->findByName("preview-ui-layer")->isVisible());
  EXPECT_EQ(driver->findByName("lower-panel")->getColor().r, 128);
  driver->touchEnded({at.x, at.y + 200});
  driver->advance(20);
  EXPECT_FALSE(screen->isPreviewing());
  EXPECT_TRUE(screen->getPreviewWidgets().empty());
  EXPECT_TRUE(driver->findByName("heroContainer")->isVisible());
  EXPECT_FALSE(driver->findByName("preview-ui-layer")->isVisible());
  EXPECT_EQ(driver->findByName("lower-panel")->getColor().r, 255);
  EXPECT_EQ(logic.hashState(), before);
  EXPECT_TRUE(logic.selectedCards().empty()) << "the release after a preview sends no tap";
  // The card is back in the hand row's node.
  EXPECT_EQ(screen->getHandRow().front()->getParent(), driver->findByName("hand-cards"));
}

// With turn timers a preview closes a few seconds before the decision runs out, and no
// new one begins: the end of the turn by time never meets the rules in a preview.
TEST_F(InspectingTheBattle, APreviewClosesBeforeTheDecisionRunsOut) {
  BattleSceneOptions::shared().forceTurnTimers = true;
  testsupport::LogCapture log;
  cBattleScene* screen = openAtOwnUsePhase();
  ASSERT_NE(screen, nullptr);
  const std::uint64_t before = BattleLogic::Singleton().hashState();
  const engine::Vec2 at = centreOf(screen->getHandRow().front());
  driver->touchBegan(at);
  driver->advanceTime(1.0f);
  driver->touchMoved({at.x, at.y + 200});
  driver->advance(20);
  ASSERT_TRUE(screen->isPreviewing());
  const double previewFrom = driver->getClock().now();
  for (int frame = 0; frame < 60 * 70 && screen->isPreviewing(); ++frame) frames(1);
  EXPECT_FALSE(screen->isPreviewing());
  // The turn began a few seconds before; its minute less the 3 s buffer passed in the preview.
  EXPECT_GT(driver->getClock().now() - previewFrom, 40.0);
  EXPECT_LT(driver->getClock().now() - previewFrom, 57.5);
  EXPECT_TRUE(log.contains("[Scene] Preview closed: the decision's time is nearly up."));
  EXPECT_EQ(BattleLogic::Singleton().hashState(), before);
  // Still held: dragging again starts nothing.
  driver->touchMoved({at.x, at.y + 220});
  frames(2);
  EXPECT_FALSE(screen->isPreviewing());
  driver->touchEnded({at.x, at.y + 220});
}

// The detail card of a held card drawn on GL: the card stands over the hand with its
// frame, picture and texts, where the stage showed before.
TEST_F(InspectingTheBattle, PictureOfTheFilledDetailCardOverTheHand) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"detail", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  cBattleScene* screen = openAtOwnUsePhase();
  ASSERT_NE(screen, nullptr);
  SkillCardWidget* card = screen->getHandRow().front();
  const engine::Vec2 at = centreOf(card);
  driver->touchBegan(at);
  driver->advanceTime(1.0f);
  ASSERT_TRUE(screen->isCardDetailShown());
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(2);
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  ASSERT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/battle-detail-card.png"));
  const engine::Image picture = renderer.readFramePixels();
  engine::Director::getInstance()->setRenderer(nullptr);
  driver->touchEnded(at);
  // The card of 240 x 340 centred at (card x, 400): full of detail, and bright texts.
  const int x = static_cast<int>(driver->findByName("detail-card")->convertToWorldSpace({0, 0}).x);
  const battleview_test::PixelStats inside = statsOf(picture, {x - 110, 240, 220, 320});
  EXPECT_GT(inside.distinctColours, 40);
  EXPECT_GT(inside.brightShare, 0.05);
}

}  // namespace

namespace {

// A preview drawn on GL: the lower panel with the hand turns grey, the still units stand
// on the darkened stage.
TEST_F(InspectingTheBattle, PictureOfAPreviewGreysTheLowerPanel) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"preview", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  cBattleScene* screen = openAtOwnUsePhase();
  ASSERT_NE(screen, nullptr);
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  auto shoot = [&](const char* name) {
    engine::Director::getInstance()->setRenderer(&view->getRenderer());
    frames(2);
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/" + name));
    engine::Image picture = renderer.readFramePixels();
    engine::Director::getInstance()->setRenderer(nullptr);
    return picture;
  };
  const battleview_test::Region hand{20, 20, 320, 170};
  const double greyBefore = statsOf(shoot("battle-before-preview.png"), hand).greyShare;
  const engine::Vec2 at = centreOf(screen->getHandRow()[1]);
  driver->touchBegan(at);
  driver->advanceTime(1.0f);
  driver->touchMoved({at.x, at.y + 200});
  driver->advance(20);
  ASSERT_TRUE(screen->isPreviewing());
  const engine::Image preview = shoot("battle-preview.png");
  driver->touchEnded({at.x, at.y + 200});
  EXPECT_GT(statsOf(preview, hand).greyShare, 0.9);
  EXPECT_LT(greyBefore, 0.7);
  // The units still stand on the stage, with their HP.
  EXPECT_GT(statsOf(preview, {200, 250, 900, 250}).distinctColours, 30);
}

}  // namespace
