// The battle screen drawn offscreen on GL: mid-turn (six units with HP, hand cards with
// names and costs, the mana pool, the turn notice) and the game over, checked by pixel
// statistics. The pictures go to a temporary folder, or to $QUELLMOOR_SCREENSHOTS/<suite> when set.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "BattleViewTestSupport.h"
#include "FirstDarkeningDialog.h"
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
#include "model/cGamePlayer.h"

namespace {

using battleview_test::BattleScreenTest;

using screen_pixels::statsOf;
using Region = screen_pixels::Box;

// The labels of a hand card's front: its name (over the art) and its cost (on the mana stone).
struct CardLabels {
  engine::Label* name = nullptr;
  engine::Label* cost = nullptr;
};
void collectLabels(SkillCardWidget* card, CardLabels& out) {
  out.name = card->getNameLabel();
  out.cost = card->getManaCostLabel();
}

// Small light writing on a dark plate matches less closely at its soft edges than large
// writing does: the text passes when it matches well and clearly better than every other.
::testing::AssertionResult readsAs(const engine::Image& frame, engine::Label* label, const std::string& expected,
                                   const std::vector<std::string>& others) {
  const double score = screen_pixels::textLikeness(frame, label, expected);
  if (score < 0.75)
    return ::testing::AssertionFailure() << '"' << expected << "\" matches only " << score << " at "
                                         << screen_pixels::boxOf(label);
  for (const std::string& other : others) {
    const double wrong = screen_pixels::textLikeness(frame, label, other);
    if (score - wrong < 0.02)
      return ::testing::AssertionFailure()
             << '"' << expected << "\" " << score << " is not told from \"" << other << "\" " << wrong;
  }
  return ::testing::AssertionSuccess();
}

// Stops every action below the node (a picture taken mid-flight would move under the check).
void holdStill(engine::Node* node) {
  for (engine::Node* child : node->getChildren()) {
    child->stopAllActions();
    holdStill(child);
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
  // The local-against-computer battle with the cards' own names and descriptions.
  cBattleScene* openWithCardTexts() {
    for (const char* bundle : {"cardSkillName", "cardSkillDesc"})
      cLocalization::sharedLocalization()->addTextBundle(bundle);
    cLocalization::sharedLocalization()->setLocale(0);
    return open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  }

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
  // Where each unit stands with the lower panel down, to compare with the draw phase's.
  std::map<const void*, engine::Vec2> standing;
  for (const auto& widget : screen->getStageWidgets()) standing[widget.get()] = widget->convertToWorldSpace({0, 0});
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
    // The whole name inside the card's face, and the cost's stone clear of it.
    const engine::Rect face = screen_pixels::worldRectOf(card);
    const engine::Rect name = screen_pixels::worldRectOf(labels.name);
    EXPECT_TRUE(face.containsPoint({name.getMinX(), name.getMinY()}) &&
                face.containsPoint({name.getMaxX(), name.getMaxY()}))
        << nameOf(card->getCard()) << " runs over the card's edge";
    EXPECT_FALSE(name.intersectsRect(screen_pixels::worldRectOf(card->getManaStone())))
        << "the cost's stone covers " << nameOf(card->getCard());
  }

  // The draw phase: the panel up, the stage tilted above it.
  for (int frame = 0; frame < 60 * 10 && screen->getViewState() != BattleSceneState::DrawCardReady; ++frame) frames(1);
  ASSERT_EQ(screen->getViewState(), BattleSceneState::DrawCardReady);
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-draw-phase.png"));
  drawing(false);
  // The field stays where it was with the panel down, its HP badges below the round's label
  // and the top bar.
  engine::Node* round = driver->findByName("round-title");
  ASSERT_NE(round, nullptr);
  const float roundBottom = round->getParent()->convertToWorldSpace(round->getBoundingBox().origin).y;
  const float topBar = driver->findByName("enemy-layer")->convertToWorldSpace({0, 0}).y;
  const float lifeBarY = screen->getData_Float("LIFE_BAR_Y", 150);
  for (const auto& widget : screen->getStageWidgets()) {
    SCOPED_TRACE("unit " + std::to_string(widget->getUnit()->getDefId()));
    const engine::Vec2 at = widget->convertToWorldSpace({0, 0});
    ASSERT_TRUE(standing.count(widget.get()));
    EXPECT_NEAR(at.x, standing[widget.get()].x, 1.0f);
    EXPECT_NEAR(at.y, standing[widget.get()].y, 1.0f) << "the field moved with the panel";
    EXPECT_LT(widget->convertToWorldSpace({0, lifeBarY + 30}).y, roundBottom)
        << "the HP badge reaches the round's label";
    EXPECT_LT(widget->convertToWorldSpace({0, lifeBarY + 30}).y, topBar) << "the HP badge reaches the top bar";
  }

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

// The first round's cards fanned out large: each shows its own whole name, its nature and
// its description in light writing on the dark card, none crossing another text or the stars.
TEST_F(BattleScreenShots, TheFirstDrawsLargeCardsShowTheirWholeNamesAndTexts) {
  cBattleScene* screen = openWithCardTexts();
  ASSERT_NE(screen, nullptr);
  engine::Node* demo = driver->findByName("demo-layer");
  const auto largeCards = [demo] {
    std::vector<engine::Node*> cards;
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
      for (engine::Node* child : node->getChildren()) {
        if (child->isVisible() && child->getName() == "large-card") cards.push_back(child);
        look(child);
      }
    };
    look(demo);
    return cards;
  };
  for (int frame = 0; frame < 60 * 20 && largeCards().size() < 3; ++frame) frames(1);
  std::vector<engine::Node*> cards = largeCards();
  ASSERT_FALSE(cards.empty());
  // Held upright and apart, so that the drawn texts can be read back in their places.
  const float step = 1334.0f / static_cast<float>(cards.size() + 1);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    engine::Node* holder = cards[i]->getParent();
    holder->stopAllActions();
    holder->setRotation(0);
    holder->setScale(1);
    holder->setPosition({step * static_cast<float>(i + 1), 380});
    cards[i]->stopAllActions();
    cards[i]->setRotation(0);
    cards[i]->setPosition({0, 0});
    cards[i]->setScale(1);
    cards[i]->setColor({255, 255, 255});
  }
  holdStill(demo);
  // The coin's toss and its word stand over the middle of the fan for a moment: out of the way.
  driver->findByName("coin-drop-layer")->setVisible(false);
  driver->findByName("txtWhoFirst")->setVisible(false);
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-large-cards.png"));
  drawing(false);
  const engine::Image picture = renderer().readFramePixels();
  const auto label = [screen](engine::Node* card, const char* name) {
    return dynamic_cast<engine::Label*>(screen->tryGetNode(name, card));
  };
  std::vector<std::string> names;
  for (engine::Node* card : cards) names.push_back(label(card, "lbName")->getString());
  // What the other cards' label of the same name says (and a wrong number), to tell them apart.
  const auto otherTexts = [&](engine::Label* text) {
    std::vector<std::string> others{text->getString() + " 9"};
    for (engine::Node* card : cards)
      for (engine::Label* same : {label(card, "lbDesc"), label(card, "lbNature")})
        if (same && same != text && same->getName() == text->getName() && same->getString() != text->getString())
          others.push_back(same->getString());
    return others;
  };
  for (engine::Node* card : cards) {
    engine::Label* name = label(card, "lbName");
    SCOPED_TRACE(name->getString());
    EXPECT_TRUE(screen_pixels::showsText(picture, name, name->getString(), names));
    for (const char* star : {"card-frame-1s", "card-frame-2s"}) {
      engine::Node* stars = screen->tryGetNode(star, card);
      if (stars && stars->isVisible()) {
        EXPECT_FALSE(screen_pixels::worldRectOf(name).intersectsRect(screen_pixels::worldRectOf(stars)));
      }
    }
    const bool summon = screen->tryGetNode("summon-desc", card)->isVisible();
    engine::Node* descNode = screen->tryGetNode(summon ? "summon-desc" : "non-summon-desc", card);
    auto* desc = dynamic_cast<engine::Label*>(screen->tryGetNode("lbDesc", descNode));
    ASSERT_NE(desc, nullptr);
    std::vector<engine::Label*> texts{label(card, "lbNature"), desc};
    if (summon)
      for (const char* part : {"lbLife", "lbAttack", "lbPositionAndType"})
        texts.push_back(dynamic_cast<engine::Label*>(screen->tryGetNode(part, descNode)));
    for (std::size_t a = 0; a < texts.size(); ++a) {
      ASSERT_NE(texts[a], nullptr);
      if (texts[a]->getString().empty()) continue;
      EXPECT_TRUE(readsAs(picture, texts[a], texts[a]->getString(), otherTexts(texts[a])));
      // Light writing: the brightest pixels of the text's place are near white.
      const double light = screen_pixels::shareWhere(picture, screen_pixels::boxOf(texts[a]),
                                                     [](const screen_pixels::Rgb& c) { return c.r + c.g + c.b > 600; });
      EXPECT_GT(light, 0.04) << texts[a]->getString() << " is not light on the dark card";
      for (std::size_t b = a + 1; b < texts.size(); ++b)
        if (!texts[b]->getString().empty()) {
          EXPECT_FALSE(screen_pixels::worldRectOf(texts[a]).intersectsRect(screen_pixels::worldRectOf(texts[b])))
              << texts[a]->getString() << " crosses " << texts[b]->getString();
        }
    }
  }
}

// The cards the person draws show large, side by side: each whole on the screen, none over
// another, each reading its own name and cost.
TEST_F(BattleScreenShots, DrawnCardsShowSideBySideWholeOnTheScreen) {
  cBattleScene* screen = openWithCardTexts();
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  engine::Node* demo = driver->findByName("demo-layer");
  const float shownY = screen->getData_Float("DRAW_CARD_DETAIL_SCREEN_Y", 0) * 750;
  // The large cards standing in their places (grown to full size, at the display's height).
  const auto standing = [&] {
    std::vector<engine::Node*> cards;
    for (engine::Node* child : demo->getChildren())
      if (child->isVisible() && child->getName() == "large-card" && child->getScaleX() == 1 &&
          std::abs(child->convertToWorldSpace({0, 0}).y - shownY) < 1)
        cards.push_back(child);
    return cards;
  };
  const auto faceOf = [screen](engine::Node* card) {
    return screen_pixels::worldRectOf(screen->tryGetNode("card-back", card));
  };
  std::size_t most = 0;
  bool looked = false;
  for (int frame = 0; frame < 60 * 120 && !looked; ++frame) {
    frames(1);
    const std::vector<engine::Node*> cards = logic.getCurrentTurn() >= 3 ? standing() : std::vector<engine::Node*>{};
    for (std::size_t a = 0; a < cards.size(); ++a) {
      const engine::Rect face = faceOf(cards[a]);
      ASSERT_TRUE(face.getMinX() >= 0 && face.getMaxX() <= 1334 && face.getMinY() >= 0 && face.getMaxY() <= 750)
          << "a drawn card runs off the screen at " << face.getMinX() << ".." << face.getMaxX();
      for (std::size_t b = a + 1; b < cards.size(); ++b)
        ASSERT_FALSE(face.intersectsRect(faceOf(cards[b]))) << "two drawn cards lie over each other";
    }
    most = std::max(most, cards.size());
    if (cards.size() >= 2) {
      holdStill(demo);
      drawing(true);
      frames(2);
      ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-drawn-cards.png"));
      drawing(false);
      const engine::Image picture = renderer().readFramePixels();
      std::vector<std::string> names;
      for (engine::Node* card : cards)
        names.push_back(dynamic_cast<engine::Label*>(screen->tryGetNode("lbName", card))->getString());
      for (engine::Node* card : cards) {
        auto* name = dynamic_cast<engine::Label*>(screen->tryGetNode("lbName", card));
        auto* cost = dynamic_cast<engine::Label*>(screen->tryGetNode("lbManaCost", card));
        ASSERT_TRUE(name && cost);
        SCOPED_TRACE(name->getString());
        EXPECT_TRUE(screen_pixels::showsText(picture, name, name->getString(), names));
        EXPECT_TRUE(screen_pixels::showsText(picture, cost, cost->getString()));
      }
      looked = true;
    }
    if (!looked) person.act(*driver, screen);
  }
  EXPECT_TRUE(looked) << "never two drawn cards at once (at most " << most << ")";
}

// A hand card tells what keeps it from being played: its owner's stun, silence (only on a
// card that can be silenced) or a weakening below its cost shows that status's icon on the
// card and greys the face; a weakening the cost is under does neither.
TEST_F(BattleScreenShots, AHandCardShowsTheStatusThatBlocksItAndGreys) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  // The second own turn begins: its hand laid out, the lower panel risen with it.
  engine::Node* notice = driver->findByName("your-turn-notice");
  const auto turnBegun = [&] {
    return logic.getCurrentTurn() >= 3 && logic.getActivePlayer() == screen->getOwnPlayer() && notice->isVisible() &&
           !screen->getHandRow().empty();
  };
  for (int frame = 0; frame < 60 * 120 && !turnBegun(); ++frame) {
    frames(1);
    if (!turnBegun()) person.act(*driver, screen);
  }
  ASSERT_TRUE(turnBegun());
  for (int frame = 0; frame < 60 * 10 && screen_pixels::worldRectOf(screen->getHandRow().front()).getMinY() < 0;
       ++frame)
    frames(1);
  SkillCardWidget* silenceable = nullptr;
  for (SkillCardWidget* card : screen->getHandRow())
    if (card->getCard()->getCardDef()->canBeSilenced()) silenceable = card;
  ASSERT_NE(silenceable, nullptr);
  BattleHero* owner = silenceable->getCard()->getOwner();
  const int cost = silenceable->getCard()->getManaCost();
  struct Case {
    StatusEffectType status;
    std::vector<std::string> params;
    int icon;  // 0: none
  };
  const auto clear = [owner] {
    for (StatusEffectType type : {StatusEffectType::Stuned, StatusEffectType::Silenced, StatusEffectType::Weaken})
      owner->removeStatusEffect(type);
  };
  const Case cases[] = {
      {StatusEffectType::Stuned, {}, 1},
      {StatusEffectType::Silenced, {}, 2},
      {StatusEffectType::Weaken, {std::to_string(cost - 1)}, 5},
      {StatusEffectType::Weaken, {std::to_string(cost)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("status " + std::to_string(static_cast<int>(c.status)) + " " +
                 (c.params.empty() ? "" : c.params.front()));
    clear();
    owner->takeStatusEffect(c.status, 2, c.params, -1);
    silenceable->refresh();
    frames(15);
    for (int type : SkillCardWidget::kStatusIconTypes)
      EXPECT_EQ(silenceable->findStatusIcon(type)->isVisible(), type == c.icon) << "icon " << type;
    const std::uint8_t grey = c.icon ? 128 : 255;
    EXPECT_EQ(silenceable->getFrontContentNode()->getColor(), engine::Color3B(grey, grey, grey));
  }
  // A silence leaves the owner's cards that cannot be silenced as they are.
  clear();
  owner->takeStatusEffect(StatusEffectType::Silenced, 2, {}, -1);
  for (SkillCardWidget* card : screen->getHandRow()) card->refresh();
  frames(15);
  for (SkillCardWidget* card : screen->getHandRow())
    if (card->getCard()->getOwner() == owner && !card->getCard()->getCardDef()->canBeSilenced()) {
      EXPECT_FALSE(card->isContentGreyed()) << card->getCard()->getCardId();
    }
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-silenced-card.png"));
  drawing(false);
  const engine::Image picture = renderer().readFramePixels();
  // The icon drawn on the card is the silence icon, not another status's.
  engine::Node* icon = silenceable->findStatusIcon(2);
  const std::string folder = std::string(QUELLMOOR_RESOURCES_DIR) + "/image/Battle/status_icons";
  const screen_pixels::Box box = screen_pixels::centredBox(icon->convertToWorldSpace({0, 0}), 36, 36);
  EXPECT_TRUE(screen_pixels::showsPicture(picture, box, screen_pixels::picturesIn(folder), "silence", 1.1));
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
  engine::Node* darken = testsupport::firstDarkeningDialog(*tutorial, [this](int count) { frames(count); });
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
  // Side by side, apart: none lies over the next one.
  std::vector<float> xs;
  for (const auto& [unit, card] : tops) xs.push_back(screen_pixels::worldRectOf(card).getMinX());
  std::sort(xs.begin(), xs.end());
  for (std::size_t i = 1; i < xs.size(); ++i)
    EXPECT_GE(xs[i] - xs[i - 1], SkillCardWidget::kWidth) << "the stacks " << i << " and " << i + 1 << " overlap";
  for (const auto& [unit, card] : tops) {
    const engine::Vec2 centre = card->convertToWorldSpace({0, 0});
    EXPECT_LE(screen_pixels::worldRectOf(card).getMaxX(), 1334)
        << "the stack of hero " << unit->getDefId() << " runs off the right edge";
    const Region face{static_cast<int>(centre.x) - 30, static_cast<int>(centre.y) - 30, 60, 60};
    if (face.x + face.w <= 1334) {
      EXPECT_GT(statsOf(picture, face).distinctColours, 6) << unit->getDefId();
    }
  }
}

// A friend battle, the file's two sides standing in for the friends.
class FriendBattleShots : public BattleScreenShots {
 protected:
  void SetUp() override {
    BattleScreenShots::SetUp();
    kept = cGamePlayer::singleton()->getOpponentName();
    cGamePlayer::singleton()->setOpponentName("Brannoch");
  }
  void TearDown() override {
    cGamePlayer::singleton()->setOpponentName(kept);
    BattleScreenShots::TearDown();
  }
  engine::Image shot(const std::string& name) {
    drawing(true);
    frames(2);
    EXPECT_TRUE(renderer().saveScreenshot(shots + "/" + name));
    drawing(false);
    return renderer().readFramePixels();
  }
  battleview_test::StandInOnlinePlayers standIn;
  std::string kept;
};

TEST_F(FriendBattleShots, TheOpponentIsNamedThePauseButtonComesLateAndANotificationReads) {
  cBattleScene* screen = open(BattleSceneArgs::create(true, "", "", BattleMode::Friend, false, 0));
  ASSERT_TRUE(screen && screen->isInitialized());
  auto* opponent = dynamic_cast<engine::Label*>(driver->findByName("oppName"));
  ASSERT_NE(opponent, nullptr);
  engine::Node* pause = driver->findByName("btnPause");
  const engine::Vec2 corner = pause->convertToWorldSpace({0, 0});
  const Region button{static_cast<int>(corner.x), static_cast<int>(corner.y), 60, 60};
  const auto playFor = [&](float until) {
    while (screen->getElapsedTime() < until) {
      frames(1);
      person.act(*driver, screen);
    }
  };
  playFor(10.0f);
  const engine::Image early = shot("battle-friend-early.png");
  EXPECT_TRUE(screen_pixels::showsText(early, opponent, "Brannoch", {"Tessaly", "Player"}));
  playFor(15.6f);
  const engine::Image later = shot("battle-friend-pause.png");
  // The button's grey plate and its "II" stand where the corner was empty before.
  EXPECT_GT(statsOf(later, button).distinctColours, statsOf(early, button).distinctColours);
  auto* pauseText = dynamic_cast<engine::Label*>(driver->findByName("btnPause-text"));
  ASSERT_NE(pauseText, nullptr);
  EXPECT_TRUE(screen_pixels::showsText(later, pauseText, "II"));
  EXPECT_FALSE(screen_pixels::showsText(early, pauseText, "II"));

  // A penalty's notification, its words popped up.
  ASSERT_FALSE(screen->getHandRow().empty());
  screen->onUseNoCardPenelty(screen->getOwnPlayer(), screen->getHandRow().front()->getCard());
  advance(0.5f);
  auto* words = dynamic_cast<engine::Label*>(driver->findByName("txtNotification"));
  ASSERT_NE(words, nullptr);
  const std::string penalty = cLocalization::sharedLocalization()->getText("userInterface", "BATTLE_CARD_PENALTY_DESC");
  EXPECT_TRUE(screen_pixels::showsText(shot("battle-notification.png"), words, penalty, {"Opponent disconnected"}));
}

}  // namespace
