// The roster and the deck editor drawn offscreen by GL: each picture is checked by a few
// pixel statistics (set QUELLMOOR_SCREENSHOTS=DIR to keep the PNGs).
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "CollectionTestSupport.h"
#include "engine/core/Array.h"
#include "engine/scene/Director.h"
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/collection/cCharacterEquipCard.h"
#include "screens/collection/cCharacterScreen.h"
#include "screens/collection/cEditTeam.h"
#include "screens/menu/cCardDetail.h"

namespace {

using Rgb = std::array<int, 3>;

Rgb at(const engine::Image& pixels, float x, float y) {
  const int px = static_cast<int>(x);
  const int py = pixels.getHeight() - 1 - static_cast<int>(y);
  const uint8_t* p = &pixels.getPixels()[(static_cast<std::size_t>(py) * pixels.getWidth() + px) * 4];
  return {p[0], p[1], p[2]};
}

// Distinct colours (in steps of 16) over a rectangle: a flat fill has one, art and text many.
std::size_t colourCount(const engine::Image& pixels, const engine::Rect& box) {
  std::set<int> seen;
  for (int j = static_cast<int>(box.origin.y); j < static_cast<int>(box.origin.y + box.size.height); j += 2)
    for (int i = static_cast<int>(box.origin.x); i < static_cast<int>(box.origin.x + box.size.width); i += 2) {
      const Rgb c = at(pixels, static_cast<float>(i), static_cast<float>(j));
      seen.insert((c[0] / 16) << 8 | (c[1] / 16) << 4 | (c[2] / 16));
    }
  return seen.size();
}

// The share of pixels whose channels differ by more than 24: coloured, not gray.
double colouredShare(const engine::Image& pixels, const engine::Rect& box) {
  int coloured = 0, all = 0;
  for (int j = static_cast<int>(box.origin.y); j < static_cast<int>(box.origin.y + box.size.height); j += 3)
    for (int i = static_cast<int>(box.origin.x); i < static_cast<int>(box.origin.x + box.size.width); i += 3) {
      const Rgb c = at(pixels, static_cast<float>(i), static_cast<float>(j));
      const int spread = std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
      coloured += spread > 24;
      ++all;
    }
  return all ? static_cast<double>(coloured) / all : 0;
}

// A node's box in window coordinates.
engine::Rect windowBox(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

class CollectionScreenshotTest : public collection_test::CollectionTest {
 protected:
  CollectionScreenshotTest() : CollectionTest(true) {}
};

TEST_F(CollectionScreenshotTest, TheRosterDrawsPlayableTilesInColourAndLockedOnesInGray) {
  open(16, nullptr);
  auto* roster = current<cCharacterScreen>();
  ASSERT_NE(roster, nullptr);
  driver->advanceTime(1.0f, 0.1f);
  const engine::Image pixels = picture("roster");
  cCharacterEquipCard* playable = roster->getTiles().front();
  ASSERT_GT(roster->getTiles().size(), 5u);
  ASSERT_FALSE(playable->isGray());
  ASSERT_TRUE(roster->getTiles()[5]->isGray());
  const engine::Rect first = windowBox(playable);
  // Portrait, name and thumbnails: many colours on the tile, and coloured ones.
  EXPECT_GT(colourCount(pixels, first), 20u);
  // The tabs stand right of the list with their captions.
  EXPECT_GT(colourCount(pixels, windowBox(roster->getTab(0))), 6u);
  // A locked tile in view is drawn gray: far fewer coloured pixels than a playable one.
  // The portrait's part of each tile, inside the frame.
  auto portrait = [](const engine::Rect& tile) {
    return engine::Rect(tile.origin.x + 10, tile.origin.y + 20, tile.size.width * 0.22f, tile.size.height - 40);
  };
  const engine::Rect lockedInView = windowBox(roster->getTiles()[5]);
  EXPECT_GT(colouredShare(pixels, portrait(first)), 3 * colouredShare(pixels, portrait(lockedInView)) + 0.02);
}

TEST_F(CollectionScreenshotTest, TheDeckEditorShowsCardsAndSlotsInEditModeAndTheDescriptionInProfileMode) {
  engine::Array* argument = engine::Array::create();
  argument->addObject(engine::Integer::create(1001));
  argument->addObject(engine::Integer::create(16));
  open(17, argument);
  auto* editor = current<cCharacterDetailEdit>();
  ASSERT_NE(editor, nullptr);
  driver->advanceTime(1.5f, 0.1f);
  const engine::Image edit = picture("deck-editor-edit");
  for (cCardDetail* tile : editor->getCardTiles()) EXPECT_GT(colourCount(edit, windowBox(tile)), 15u);
  ASSERT_EQ(editor->getSlotTiles().size(), 10u);
  EXPECT_GT(colourCount(edit, windowBox(editor->getSlotTiles()[0].get())), 8u);
  EXPECT_GT(colourCount(edit, windowBox(editor->getTab(CharacterDetailMode::Edit))), 6u);

  // Profile: the cards fade out and the description stands in the middle.
  tapNode(editor->getTab(CharacterDetailMode::Profile));
  driver->advanceTime(1.5f, 0.1f);
  ASSERT_EQ(editor->getMode(), CharacterDetailMode::Profile);
  const engine::Image profile = picture("deck-editor-profile");
  const engine::Rect middle = windowBox(editor->getCardTiles()[1]);
  EXPECT_LT(colourCount(profile, middle), colourCount(edit, middle));
}

TEST_F(CollectionScreenshotTest, TheTeamEditorDrawsTheChosenPortraitsAndGraysTheIncompleteHeroes) {
  cGamePlayer& player = *cGamePlayer::singleton();
  player.removeHeroTeamAll(HeroTeamType::League1);
  player.addHeroTeamHero(HeroTeamType::League1, player.getPlayerHeroInventory()->find(1001));
  open(cEditTeam::kScreenId, engine::Integer::create(1));
  auto* editor = current<cEditTeam>();
  ASSERT_NE(editor, nullptr);
  driver->advanceTime(1.0f, 0.1f);
  const engine::Image pixels = picture("team-editor");
  ASSERT_EQ(editor->getPortraits().size(), 1u);
  EXPECT_GT(colourCount(pixels, windowBox(editor->getPortraits()[0])), 20u);
  EXPECT_GT(colourCount(pixels, windowBox(editor->getTab(0))), 6u);
  // Hero 1001 has a full deck and is drawn in colour; 1023 has none and is gray.
  EXPECT_GT(colouredShare(pixels, windowBox(editor->getIcon(1001))),
            2 * colouredShare(pixels, windowBox(editor->getIcon(1023))) + 0.02);
  // The five slots and the portrait stand inside the window, none running off its top.
  const engine::Rect window(0, 0, 1334, 750);
  for (engine::Node* slot : editor->getSlots()) {
    const engine::Rect box = windowBox(slot);
    EXPECT_LE(box.getMaxY(), window.getMaxY() + 1) << "slot top at " << box.getMaxY();
    EXPECT_GE(box.getMinX(), -1.0f);
    EXPECT_LE(box.getMaxX(), window.getMaxX() + 1);
  }
  EXPECT_LE(windowBox(editor->getPortraits()[0]).getMaxY(), window.getMaxY() + 1);
}

// The tutorial arrow's yellow in a band over the top centre of a box: the picture (60 high)
// and its 30-unit bob above the edge.
int arrowPixelsOver(const engine::Image& pixels, const engine::Rect& target) {
  const float x = target.getMidX(), top = target.getMaxY();
  int yellow = 0;
  for (float j = top - 10; j < top + 95; j += 1)
    for (float i = x - 24; i < x + 24; i += 1) {
      if (j < 0 || j >= pixels.getHeight() || i < 0 || i >= pixels.getWidth()) continue;
      const Rgb c = at(pixels, i, j);
      yellow += c[0] > 220 && c[1] > 190 && c[1] < 245 && c[2] < 110;
    }
  return yellow;
}

TEST_F(CollectionScreenshotTest, TheDeckEditorsTutorialArrowsAreDrawnOverTheirTargets) {
  GameLogic::Singleton()->tutorialMode = true;
  GameLogic::Singleton()->setTutorialStep(44);
  engine::Array* argument = engine::Array::create();
  argument->addObject(engine::Integer::create(1004));
  argument->addObject(engine::Integer::create(16));
  open(17, argument);
  auto* editor = current<cCharacterDetailEdit>();
  ASSERT_NE(editor, nullptr);
  driver->advanceTime(1.5f, 0.1f);
  ASSERT_EQ(GameLogic::Singleton()->getTutorialStep(), 45);
  // Step 44: on the level-up page button's flag, not beside it.
  const engine::Image page = picture("deck-editor-tutorial-44");
  EXPECT_GT(arrowPixelsOver(page, windowBox(editor->getLevelUpPageButton()->getCurrentImage())), 300);
  // Its dialog stands inside the window, above the cards (0.5 / 0.8 of the panel).
  ASSERT_NE(editor->getTutorialPopup(), nullptr);
  const engine::Rect text = windowBox(editor->getTutorialPopup()->getLabel());
  EXPECT_GE(text.getMinX(), 0);
  EXPECT_LE(text.getMaxX(), engine::Director::getInstance()->getWinSize().width);
  EXPECT_NEAR(text.getMidX(), engine::Director::getInstance()->getWinSize().width / 2, 40);
  EXPECT_GT(text.getMidY(), windowBox(editor->getCardTiles()[0]).getMidY());

  // Steps 45 to 47: two slot tiles out; then card tile 1 carries the arrow.
  tapNode(editor->getLevelUpPageButton());
  driver->advanceTime(0.6f, 0.1f);
  for (int slot : {8, 7}) {
    tapNode(editor->getSlotTiles()[slot].get());
    driver->advanceTime(0.6f, 0.1f);
  }
  ASSERT_EQ(GameLogic::Singleton()->getTutorialStep(), 48);
  const engine::Image card = picture("deck-editor-tutorial-47");
  EXPECT_GT(arrowPixelsOver(card, windowBox(editor->getCardTiles()[1])), 300);
  EXPECT_LT(arrowPixelsOver(card, windowBox(editor->getCardTiles()[2])), 20) << "one arrow, on tile 1";
  GameLogic::Singleton()->tutorialMode = false;
}

}  // namespace
