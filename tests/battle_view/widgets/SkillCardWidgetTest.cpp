// What a skill card shows of its owner's state (the one-card-per-turn icon, the grey of a
// hero waiting to revive), its two backs (the owner's picture or the general back) and its
// art kept to the card's window, drawn.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FrameworkTestSupport.h"
#include "HeroWidgetStage.h"
#include "ScreenPixels.h"
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/widgets/BattleLabels.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/core/cLocalization.h"
#include "model/HeroDefInventory.h"

namespace {

constexpr int kOneCardPerTurn = 27;

class SkillCardWidgets : public testsupport::HeroWidgetStageTest {
 protected:
  BattleHero* heroOf(int heroId, PlayerType side) {
    players.push_back(std::make_unique<BattlePlayer>(side));
    BattleHero* unit = BattleHero::create(HeroDefInventory::Singleton()->find(heroId), 1, std::vector<int>(8, 1));
    units.emplace_back(unit);
    unit->setOwner(players.back().get());
    return unit;
  }
  SkillCardWidget* cardOf(BattleHero* owner, bool opponent = false, bool generalBack = false) {
    EXPECT_FALSE(owner->getSkillCards().empty());
    SkillCard* card = owner->getSkillCards().front();
    card->setOwner(owner);
    SkillCardWidget* widget = SkillCardWidget::create(card, opponent, generalBack);
    widget->setVisibleSide(CardSide::Front);
    stage->addChild(widget);
    return widget;
  }
  static std::vector<int> shownIcons(SkillCardWidget* card) {
    std::vector<int> shown;
    for (int type : SkillCardWidget::kStatusIconTypes)
      if (card->findStatusIcon(type)->isVisible()) shown.push_back(type);
    return shown;
  }

  std::vector<std::unique_ptr<BattlePlayer>> players;
  std::vector<std::unique_ptr<BattleHero>> units;
};

// Under one card per turn, a hero that already played a card this turn has the rest of its
// hand marked and greyed, on the local side only (the other side's hand is not the player's
// to play).
TEST_F(SkillCardWidgets, OneCardPerTurnMarksAndGreysTheLocalHeroesCardsOnceItPlayedOne) {
  struct Case {
    const char* what;
    PlayerType side;
    bool status;
    int used;
    bool marked;
  };
  const Case cases[] = {
      {"local, played one", PlayerType::Local, true, 1, true},
      {"online local, played two", PlayerType::OnlineLocal, true, 2, true},
      {"local, played none yet", PlayerType::Local, true, 0, false},
      {"local, played one, no status", PlayerType::Local, false, 1, false},
      {"the other side, played one", PlayerType::AI, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleHero* hero = heroOf(1001, c.side);
    if (c.status) hero->takeStatusEffect(StatusEffectType::SingleCardPerTurn, 2, {}, -1);
    hero->setCurrentTurnUsedCardCount(c.used);
    SkillCardWidget* card = cardOf(hero, c.side == PlayerType::AI);
    card->refresh();
    advance(0.3f);  // the grey tint runs
    EXPECT_EQ(shownIcons(card), c.marked ? std::vector<int>{kOneCardPerTurn} : std::vector<int>{});
    EXPECT_EQ(card->isContentGreyed(), c.marked);
    const std::uint8_t level = c.marked ? 128 : 255;
    EXPECT_EQ(card->getFrontContentNode()->getColor(), engine::Color3B(level, level, level));
    // The hero's next turn begins: the count goes back to none and the card comes back.
    hero->setCurrentTurnUsedCardCount(0);
    card->updateStatusVisual();
    advance(0.3f);
    EXPECT_TRUE(shownIcons(card).empty());
    EXPECT_FALSE(card->isContentGreyed());
    EXPECT_EQ(card->getFrontContentNode()->getColor(), engine::Color3B(255, 255, 255));
  }
}

// A hero that fell with a revive to come keeps its cards, greyed, with no status icon; one
// that fell for good does not grey them (its cards drop away instead).
TEST_F(SkillCardWidgets, AFallenHeroWaitingToReviveHasItsCardsGreyed) {
  for (bool revive : {true, false}) {
    SCOPED_TRACE(revive ? "revive to come" : "fell for good");
    BattleHero* hero = heroOf(1001, PlayerType::Local);
    SkillCardWidget* card = cardOf(hero);
    if (revive) hero->takeStatusEffect(StatusEffectType::ReviveOnDeath, 2, {}, -1);
    hero->setHP(0);
    hero->onUnitDown(true);
    ASSERT_EQ(hero->getRevivePending(), revive);
    card->updateStatusVisual();
    advance(0.3f);
    EXPECT_EQ(card->isContentGreyed(), revive);
    EXPECT_TRUE(shownIcons(card).empty());
    const std::uint8_t level = revive ? 128 : 255;
    EXPECT_EQ(card->getFrontContentNode()->getColor(), engine::Color3B(level, level, level));
    // Revived, the card comes back.
    hero->revive(10);
    card->updateStatusVisual();
    advance(0.3f);
    EXPECT_FALSE(card->isContentGreyed());
  }
}

// Drawn face down, a card shows its owning hero's picture on the hero back, and the plain
// general back (no hero picture) where the screen asks for it.
TEST_F(SkillCardWidgets, DrawnTheHeroBackShowsItsOwnersPictureAndTheGeneralBackNone) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"card-backs", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  stage->addChild(engine::LayerColor::create({90, 90, 110, 255}), -10);
  const int heroes[] = {1001, 1002};
  std::vector<SkillCardWidget*> heroBacks;
  for (int n = 0; n < 2; ++n) {
    SkillCardWidget* card = cardOf(heroOf(heroes[n], PlayerType::Local));
    card->setVisibleSide(CardSide::Back);
    card->setScale(2.0f);
    card->setPosition({300.0f + 300 * n, 375});
    heroBacks.push_back(card);
  }
  SkillCardWidget* general = cardOf(heroOf(1001, PlayerType::Local), false, true);
  general->setVisibleSide(CardSide::Back);
  general->setScale(2.0f);
  general->setPosition({1000, 375});
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(2);
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  ASSERT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/card-backs.png"));
  const engine::Image frame = renderer.readFramePixels();
  engine::Director::getInstance()->setRenderer(nullptr);

  const std::vector<screen_pixels::Candidate> portraits =
      screen_pixels::picturesIn(testsupport::kResources + "/image/Cards/HeroCard");
  for (int n = 0; n < 2; ++n) {
    SkillCardWidget* card = heroBacks[n];
    EXPECT_FALSE(card->getFrontNode()->isVisible());
    ASSERT_NE(card->getBackFace(), nullptr);
    EXPECT_TRUE(screen_pixels::showsPicture(frame, card->getBackFace(), portraits, std::to_string(heroes[n]), 1.1))
        << "hero " << heroes[n];
  }
  EXPECT_EQ(general->getBackFace(), nullptr);
  const std::vector<screen_pixels::Candidate> backs =
      screen_pixels::picturesOf({"image/Battle/card_frame_back.png", "image/Battle/card_back.png"});
  const engine::Node* generalFrame = general->getBackNode()->getChildByName("card-back-frame");
  ASSERT_NE(generalFrame, nullptr);
  EXPECT_TRUE(screen_pixels::showsPicture(frame, generalFrame, backs, "card_frame_back", 1.1));
}

// Drawn face up, the card's art shows through the card's rounded window only: around the
// window the backdrop (at the corners) or the frame shows, never the art.
TEST_F(SkillCardWidgets, DrawnTheArtStaysInsideTheCardsWindow) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"card-art", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  stage->addChild(engine::LayerColor::create({20, 160, 60, 255}), -10);
  SkillCardWidget* card = cardOf(heroOf(1001, PlayerType::Local));
  card->setScale(4.0f);
  card->setPosition({667, 375});
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(2);
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  ASSERT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/card-art.png"));
  const engine::Image frame = renderer.readFramePixels();
  engine::Director::getInstance()->setRenderer(nullptr);
  // A small square of the card at a point of its own (card units from its centre).
  const auto at = [](float x, float y) { return screen_pixels::centredBox({667 + 4 * x, 375 + 4 * y}, 8, 8); };
  const auto backdrop = [](const screen_pixels::Rgb& c) { return c.g > c.r + 60 && c.g > c.b + 60; };
  // Beyond the frame's rounded corners the backdrop shows, not the art behind.
  for (const auto& [x, y] : {std::pair{-54.0f, -69.0f}, {54.0f, -69.0f}, {-54.0f, 69.0f}, {54.0f, 69.0f}})
    EXPECT_GT(screen_pixels::shareWhere(frame, at(x, y), backdrop), 0.9) << "corner " << x << "," << y;
  // Inside the window, the art.
  for (const auto& [x, y] : {std::pair{-35.0f, 0.0f}, {35.0f, -30.0f}, {0.0f, 30.0f}})
    EXPECT_LT(screen_pixels::shareWhere(frame, at(x, y), backdrop), 0.1) << "window " << x << "," << y;
}

}  // namespace

namespace {

// Every card of every hero that carries its name on its face wraps it at blanks only: each
// word whole on a line of the name's box, the lines inside the box ("Withering" once broke
// into "Witherin" and "g").
TEST_F(SkillCardWidgets, EveryCardsNameWrapsAtBlanksInsideItsBox) {
  cLocalization::sharedLocalization()->addTextBundle("cardSkillName");
  cLocalization::sharedLocalization()->setLocale(0);
  int named = 0;
  for (HeroDef* def : HeroDefInventory::Singleton()->getVector()) {
    BattleHero* hero = heroOf(def->getId(), PlayerType::Local);
    for (SkillCard* card : hero->getSkillCards()) {
      card->setOwner(hero);
      SkillCardWidget* widget = SkillCardWidget::create(card, false, false);
      engine::Label* name = widget->getNameLabel();
      if (!name) continue;
      ++named;
      SCOPED_TRACE(name->getString());
      const float scale = name->getScale();
      EXPECT_LE(name->getContentSize().width * scale, SkillCardWidget::kNameWidth + 0.5f);
      EXPECT_LE(name->getContentSize().height * scale, SkillCardWidget::kNameHeight + 0.5f);
      std::istringstream words(name->getString());
      for (std::string word; words >> word;) {
        engine::Label* alone = makeBattleLabel(BattleFonts::kNames24, word, 16);
        EXPECT_LE(alone->getContentSize().width * scale, SkillCardWidget::kNameWidth + 0.5f)
            << '"' << word << "\" is cut at the line's end";
      }
    }
  }
  EXPECT_GT(named, 0);
}

}  // namespace
