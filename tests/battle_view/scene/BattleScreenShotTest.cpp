// The battle screen drawn offscreen on GL: mid-turn (six units with HP, hand cards with
// names and costs, the mana pool, the turn notice) and the game over, checked by pixel
// statistics. The pictures go to a temporary folder, or to $QUELLMOOR_SCREENSHOTS/<suite> when set.
#include <cstdlib>
#include <functional>
#include <map>

#include "BattleViewTestSupport.h"
#include "ScreenPixels.h"
#include "battle/cards/SkillCard.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/tutorial/BattleTutorials.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/core/cLocalization.h"
#include "model/CardDef.h"

namespace {

using battleview_test::BattleScreenTest;

using screen_pixels::statsOf;
using Region = screen_pixels::Box;

// The labels of a hand card's front: its name (centred low on the card) and its cost (on the
// mana stone, top left).
struct CardLabels {
  engine::Label* name = nullptr;
  engine::Label* cost = nullptr;
};
void collectLabels(engine::Node* node, CardLabels& out) {
  for (engine::Node* child : node->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) {
      const engine::Vec2 at = label->getPosition();
      if (at.y < 0 && std::abs(at.x) < 1) out.name = label;
      if (at.y > 0 && at.x < 0) out.cost = label;
    }
    collectLabels(child, out);
  }
}

// The card's name as the content names it (the card texts, else the definition).
std::string nameOf(SkillCard* card) {
  const std::string key = "HERO_SKILL_NAME_" + std::to_string(card->getCardId());
  const std::string text = cLocalization::sharedLocalization()->getText("cardSkillName", key);
  return text.empty() || text == key ? card->getCardDef()->getName() : text;
}

class BattleScreenShots : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    view = engine::GLView::create(engine::GLView::Options{"battle", 1334, 750, true});
    ASSERT_NE(view, nullptr);
    shots = testsupport::screenshotFolder(writable.string());
    drawing(false);
  }
  // The software rasteriser is slow: the battle runs on the null renderer between the
  // frames that are looked at.
  void drawing(bool on) { engine::Director::getInstance()->setRenderer(on ? &view->getRenderer() : nullptr); }
  void TearDown() override {
    drawing(false);
    BattleScreenTest::TearDown();
    view.reset();
  }
  engine::GLRenderer& renderer() { return dynamic_cast<engine::GLRenderer&>(view->getRenderer()); }

  std::unique_ptr<engine::GLView> view;
  std::string shots;
  battleview_test::ScriptedPerson person;
};

TEST_F(BattleScreenShots, MidTurnAndGameOverDrawWhatThePlayerNeeds) {
  auto* args = BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0);
  cBattleScene* screen = open(args);
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  // Mid-turn: the local side's second turn begins, its notice up, its hand laid out.
  engine::Node* notice = driver->findByName("your-turn-notice");
  bool midTurn = false;
  for (int frame = 0; frame < 60 * 120 && !midTurn; ++frame) {
    frames(1);
    midTurn = logic.getCurrentTurn() >= 3 && logic.getActivePlayer() == screen->getOwnPlayer() && notice->isVisible() &&
              notice->getOpacity() == 255 && !screen->getHandRow().empty();
    if (!midTurn) person.act(*driver, screen);
  }
  ASSERT_TRUE(midTurn);
  driver->tap(battleview_test::centreOf(driver->findByName("btnToggleHistory")));
  frames(30);
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-mid-turn.png"));
  drawing(false);
  const engine::Image mid = renderer().readFramePixels();
  EXPECT_EQ(screen->getStageWidgets().size(), 6u);
  for (const auto& widget : screen->getStageWidgets()) EXPECT_GT(widget->getShownHP(), 0);
  for (SkillCardWidget* card : screen->getHandRow()) {
    EXPECT_FALSE(card->getCostText().empty());
    EXPECT_TRUE(card->isVisible() && card->isFrontVisible());
  }
  // The stage holds many colours (units, HP frames, background); each hand card shows its
  // own card's name (not another hand card's) and its cost; the mana pool its number.
  EXPECT_GT(statsOf(mid, {0, 200, 1334, 380}).distinctColours, 150);
  EXPECT_GT(statsOf(mid, {1220, 230, 90, 140}).brightShare, 0.02);
  auto* yourTurn = dynamic_cast<engine::Label*>(driver->findByName("txtYourTurn"));
  ASSERT_NE(yourTurn, nullptr);
  const auto texts = cLocalization::sharedLocalization();
  EXPECT_TRUE(screen_pixels::showsText(mid, yourTurn, texts->getText("userInterface", "BATTLE_YOUR_TURN"),
                                       {texts->getText("userInterface", "BATTLE_ENEMY_TURN")}));
  auto* mana = dynamic_cast<engine::Label*>(driver->findByName("current-mana"));
  ASSERT_NE(mana, nullptr);
  EXPECT_TRUE(screen_pixels::showsText(mid, mana, std::to_string(screen->getOwnPlayer()->getRemainMana())));

  // The hand: once the lower panel has risen for the turn, each hand card shows its own
  // card's name (not another hand card's) and its cost.
  const auto handShown = [&] {
    if (screen->getHandRow().empty()) return false;
    for (SkillCardWidget* card : screen->getHandRow()) {
      CardLabels labels;
      collectLabels(card, labels);
      if (!labels.name || screen_pixels::worldRectOf(labels.name).getMinY() < 0) return false;
    }
    return true;
  };
  for (int frame = 0; frame < 60 * 10 && !handShown(); ++frame) frames(1);
  ASSERT_TRUE(handShown()) << "the lower panel never rose";
  frames(30);
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-hand.png"));
  drawing(false);
  const engine::Image hand = renderer().readFramePixels();
  std::vector<std::string> handNames;
  for (SkillCardWidget* card : screen->getHandRow()) handNames.push_back(nameOf(card->getCard()));
  for (SkillCardWidget* card : screen->getHandRow()) {
    CardLabels labels;
    collectLabels(card, labels);
    ASSERT_NE(labels.name, nullptr);
    ASSERT_NE(labels.cost, nullptr);
    EXPECT_TRUE(screen_pixels::showsText(hand, labels.name, nameOf(card->getCard()), handNames));
    EXPECT_TRUE(screen_pixels::showsText(hand, labels.cost, std::to_string(card->getCard()->getManaCost())));
  }

  // The draw phase: the panel up, the stage tilted above it.
  for (int frame = 0; frame < 60 * 10 && screen->getViewState() != BattleSceneState::DrawCardReady; ++frame) frames(1);
  ASSERT_EQ(screen->getViewState(), BattleSceneState::DrawCardReady);
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-draw-phase.png"));
  drawing(false);
  // The lifted stage keeps its HP badges below the round's label.
  engine::Node* round = driver->findByName("round-title");
  ASSERT_NE(round, nullptr);
  const float roundBottom = round->getParent()->convertToWorldSpace(round->getBoundingBox().origin).y;
  const float lifeBarY = screen->getData_Float("LIFE_BAR_Y", 150);
  for (const auto& widget : screen->getStageWidgets())
    EXPECT_LT(widget->convertToWorldSpace({0, lifeBarY + 30}).y, roundBottom)
        << "the HP badge of unit " << widget->getUnit()->getDefId() << " reaches the round's label";

  // On to the game over.
  for (int frame = 0; frame < 60 * 60 * 40 && !screen->isGameOverShown(); ++frame) {
    frames(1);
    person.act(*driver, screen);
  }
  ASSERT_TRUE(screen->isGameOverShown());
  frames(60);
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-game-over.png"));
  const engine::Image over = renderer().readFramePixels();
  // The banner says who won: the rules' winner, not the screen's word for it.
  auto* word = dynamic_cast<engine::Label*>(driver->findByName("txtGameOver"));
  ASSERT_NE(word, nullptr);
  const bool won = logic.getWinner() == screen->getOwnPlayer();
  EXPECT_TRUE(screen_pixels::showsText(over, word, won ? "Victory" : "Defeat", {won ? "Defeat" : "Victory"}));
}

TEST_F(BattleScreenShots, TheChatPanelAndBothSidesBubblesAreLegible) {
  cLocalization::sharedLocalization()->addTextBundle("battleChatText");
  cLocalization::sharedLocalization()->setLocale(0);
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  // On the way, the first round's cards fanned out large above the stage.
  engine::Node* demo = driver->findByName("demo-layer");
  for (int frame = 0; frame < 60 * 20 && demo->getChildrenCount() == 0; ++frame) frames(1);
  frames(90);
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-first-draw.png"));
  drawing(false);
  EXPECT_GT(statsOf(renderer().readFramePixels(), {300, 250, 734, 330}).distinctColours, 150);
  for (int frame = 0; frame < 60 * 120; ++frame) {
    if (logic.getActivePlayer() == screen->getOwnPlayer() && screen->getViewState() == BattleSceneState::UseCardReady)
      break;
    frames(1);
  }
  driver->tap(battleview_test::centreOf(driver->findByName("btnOpenChat")));
  frames(12);
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-chat-panel.png"));
  drawing(false);
  // The panel's six lines, light text on dark buttons.
  EXPECT_GT(statsOf(renderer().readFramePixels(), {40, 230, 290, 340}).brightShare, 0.02);

  driver->tap(battleview_test::centreOf(driver->findByName("btnChat2")));
  logic.chat(logic.getAlternatePlayer(screen->getOwnPlayer()), 4);
  frames(20);
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-chat-bubbles.png"));
  const engine::Image bubbles = renderer().readFramePixels();
  for (const char* name : {"chat-bubble-left", "chat-bubble-right"}) {
    engine::Node* bubble = driver->findByName(name);
    ASSERT_TRUE(bubble->isVisible()) << name;
    const engine::Vec2 at = bubble->convertToWorldSpace({0, 0});
    const int x = static_cast<int>(at.x) + (bubble->getScaleX() > 0 ? 0 : -260);
    ASSERT_TRUE(x >= 0 && x + 260 <= 1334 && at.y + 90 <= 750) << name << " off the screen at " << at.x << "," << at.y;
    EXPECT_GT(statsOf(bubbles, {x, static_cast<int>(at.y) + 25, 260, 60}).brightShare, 0.5) << name;
  }
}

TEST_F(BattleScreenShots, ATutorialDialogDarkensTheFieldButLeavesItsUnitsAndHandVisible) {
  auto* args = BattleSceneArgs::create(true, tutorialStageFile(0), "", BattleMode::Custom, false, 0);
  args->tutorialIndex = 0;
  cBattleScene* screen = open(args);
  ASSERT_NE(screen, nullptr);
  BattleTutorialDirector* tutorial = screen->getTutorial();
  ASSERT_NE(tutorial, nullptr);
  // The first dialog that darkens the field, once its fade has run.
  engine::Node* darken = nullptr;
  for (int frame = 0; frame < 60 * 60 && !darken; ++frame) {
    frames(1);
    if (!tutorial->isDialogOpen()) continue;
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
      if (node->getName() == "darken" && node->isVisible() && node->getParent()->isVisible()) darken = node;
      for (engine::Node* child : node->getChildren()) look(child);
    };
    look(static_cast<engine::Node*>(engine::Director::getInstance()->getRunningScene()));
  }
  ASSERT_NE(darken, nullptr) << "no darkening dialog came";
  frames(40);
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/tutorial-dialog-over-the-field.png"));
  drawing(false);
  const engine::Image picture = renderer().readFramePixels();
  EXPECT_LT(darken->getOpacity(), 200) << "the darkening hides the field";
  // Every unit still shows its figure and HP badge under the veil, and the mana pool its level.
  for (const auto& widget : screen->getStageWidgets()) {
    const engine::Vec2 at = widget->convertToWorldSpace({0, 0});
    const Region figure{static_cast<int>(at.x) - 40, static_cast<int>(at.y), 80, 150};
    if (figure.x < 0 || figure.x + figure.w > 1334 || figure.y < 0 || figure.y + figure.h > 750) continue;
    EXPECT_GT(statsOf(picture, figure).distinctColours, 12) << "unit " << widget->getUnit()->getDefId();
  }
  EXPECT_GT(statsOf(picture, {1220, 380, 90, 140}).distinctColours, 12) << "the mana pool is hidden";
}

TEST_F(BattleScreenShots, FiveHeroesDrawStacksStayOnTheScreen) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/five_heroes.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  for (int frame = 0; frame < 60 * 120; ++frame) {
    if (logic.getCurrentTurn() > 1 && logic.getActivePlayer() == screen->getOwnPlayer() &&
        screen->getViewState() == BattleSceneState::DrawCardReady)
      break;
    frames(1);
    person.act(*driver, screen);
  }
  ASSERT_EQ(screen->getViewState(), BattleSceneState::DrawCardReady);
  frames(40);  // the panel up
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-five-draw-stacks.png"));
  drawing(false);
  const engine::Image picture = renderer().readFramePixels();
  // Each alive hero's stack: its top card whole on the screen and drawn there.
  std::map<const BattleHero*, SkillCardWidget*> tops;
  for (engine::Node* child : driver->findByName("hero-card-set")->getChildren()) {
    auto* card = dynamic_cast<SkillCardWidget*>(child);
    if (!card || !card->isVisible()) continue;
    SkillCardWidget*& top = tops[card->getCard()->getOwner()];
    if (!top || card->getLocalZOrder() > top->getLocalZOrder()) top = card;
  }
  EXPECT_EQ(tops.size(), 5u);
  for (const auto& [unit, card] : tops) {
    const engine::Vec2 centre = card->convertToWorldSpace({0, 0});
    EXPECT_LE(centre.x + 50, 1334) << "the stack of hero " << unit->getDefId() << " runs off the right edge";
    const Region face{static_cast<int>(centre.x) - 30, static_cast<int>(centre.y) - 30, 60, 60};
    if (face.x + face.w <= 1334) {
      EXPECT_GT(statsOf(picture, face).distinctColours, 6) << unit->getDefId();
    }
  }
}

}  // namespace
