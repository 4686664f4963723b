// The roster, the deck editor and the team editor drawn offscreen by GL: each picture is
// checked by what it shows where there is a reference to compare with (the team's hero
// portraits), by pixel statistics elsewhere (set QUELLMOOR_SCREENSHOTS=DIR to keep the PNGs).
#include <gtest/gtest.h>

#include "CollectionTestSupport.h"
#include "ScreenPixels.h"
#include "engine/core/Array.h"
#include "engine/scene/Director.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/collection/cCharacterEquipCard.h"
#include "screens/collection/cCharacterScreen.h"
#include "screens/collection/cEditTeam.h"
#include "screens/menu/cCardDetail.h"

namespace {

using screen_pixels::boxOf;
using screen_pixels::statsOf;
using screen_pixels::worldRectOf;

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
  // Portrait, name and thumbnails: many colours on the tile, and coloured ones.
  EXPECT_GT(statsOf(pixels, boxOf(playable)).coarseColours, 20);
  // The tabs stand right of the list with their captions.
  EXPECT_GT(statsOf(pixels, boxOf(roster->getTab(0))).coarseColours, 6);
  // A locked tile in view is drawn gray: far fewer coloured pixels than a playable one.
  // The portrait's part of each tile, inside the frame.
  auto portrait = [](const screen_pixels::Box& tile) {
    return screen_pixels::Box{tile.x + 10, tile.y + 20, static_cast<int>(tile.w * 0.22f), tile.h - 40};
  };
  const double playableColour = statsOf(pixels, portrait(boxOf(playable))).colouredShare;
  EXPECT_GT(playableColour, 3 * statsOf(pixels, portrait(boxOf(roster->getTiles()[5]))).colouredShare + 0.02);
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
  for (cCardDetail* tile : editor->getCardTiles()) EXPECT_GT(statsOf(edit, boxOf(tile)).coarseColours, 15);
  ASSERT_EQ(editor->getSlotTiles().size(), 10u);
  EXPECT_GT(statsOf(edit, boxOf(editor->getSlotTiles()[0].get())).coarseColours, 8);
  EXPECT_GT(statsOf(edit, boxOf(editor->getTab(CharacterDetailMode::Edit))).coarseColours, 6);

  // Profile: the cards fade out and the description stands in the middle.
  tapNode(editor->getTab(CharacterDetailMode::Profile));
  driver->advanceTime(1.5f, 0.1f);
  ASSERT_EQ(editor->getMode(), CharacterDetailMode::Profile);
  const engine::Image profile = picture("deck-editor-profile");
  const screen_pixels::Box middle = boxOf(editor->getCardTiles()[1]);
  EXPECT_LT(statsOf(profile, middle).coarseColours, statsOf(edit, middle).coarseColours);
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
  // The team's one hero, told apart from every other hero's picture.
  EXPECT_TRUE(screen_pixels::showsPicture(pixels, boxOf(editor->getPortraits()[0]),
                                          screen_pixels::picturesIn(testsupport::kResources + "/image/Hero/Pic/Cut"),
                                          "1001"));
  EXPECT_GT(statsOf(pixels, boxOf(editor->getTab(0))).coarseColours, 6);
  // Hero 1001 has a full deck and is drawn in colour; 1023 has none and is gray.
  EXPECT_GT(statsOf(pixels, boxOf(editor->getIcon(1001))).colouredShare,
            2 * statsOf(pixels, boxOf(editor->getIcon(1023))).colouredShare + 0.02);
  // The five slots and the portrait stand inside the window, none running off its top.
  const engine::Rect window(0, 0, 1334, 750);
  for (engine::Node* slot : editor->getSlots()) {
    const engine::Rect box = worldRectOf(slot);
    EXPECT_LE(box.getMaxY(), window.getMaxY() + 1) << "slot top at " << box.getMaxY();
    EXPECT_GE(box.getMinX(), -1.0f);
    EXPECT_LE(box.getMaxX(), window.getMaxX() + 1);
  }
  EXPECT_LE(worldRectOf(editor->getPortraits()[0]).getMaxY(), window.getMaxY() + 1);

  // A hero tapped in is drawn in its slot at once, beside the one already there.
  int added = 0;
  for (int id = cEditTeam::kFirstHero + 1; id <= cEditTeam::kLastHero && !added; ++id) {
    cHero* hero = player.getPlayerHeroInventory()->find(id);
    if (hero && player.getHeroActiveState(hero) == HeroActiveState::Active && !editor->isHeroIconButtonGray(hero))
      added = id;
  }
  ASSERT_NE(added, 0);
  tapNode(editor->getIcon(added));
  frames(1);
  ASSERT_EQ(editor->getPortraits().size(), 2u);
  const engine::Image after = picture("team-editor-hero-added");
  for (cButton* portrait : editor->getPortraits())
    EXPECT_TRUE(screen_pixels::showsPicture(after, boxOf(portrait),
                                            screen_pixels::picturesIn(testsupport::kResources + "/image/Hero/Pic/Cut"),
                                            std::to_string(portrait->getTag())))
        << "the portrait of " << portrait->getTag();
}

// The tutorial arrow's yellow in a band over the top centre of a box: the picture (60 high)
// and its 30-unit bob above the edge.
int arrowPixelsOver(const engine::Image& pixels, const screen_pixels::Box& target) {
  const int x = target.x + target.w / 2, top = target.y + target.h;
  int yellow = 0;
  for (int j = top - 10; j < top + 95; ++j)
    for (int i = x - 24; i < x + 24; ++i) {
      if (j < 0 || j >= pixels.getHeight() || i < 0 || i >= pixels.getWidth()) continue;
      const screen_pixels::Rgb c = screen_pixels::at(pixels, i, j);
      yellow += c.r > 220 && c.g > 190 && c.g < 245 && c.b < 110;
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
  EXPECT_GT(arrowPixelsOver(page, boxOf(editor->getLevelUpPageButton()->getCurrentImage())), 300);
  // Its dialog stands inside the window, above the cards (0.5 / 0.8 of the panel).
  ASSERT_NE(editor->getTutorialPopup(), nullptr);
  const screen_pixels::Box text = boxOf(editor->getTutorialPopup()->getLabel());
  const screen_pixels::Box firstCard = boxOf(editor->getCardTiles()[0]);
  EXPECT_GE(text.x, 0);
  EXPECT_LE(text.x + text.w, engine::Director::getInstance()->getWinSize().width);
  EXPECT_NEAR(text.x + text.w / 2, engine::Director::getInstance()->getWinSize().width / 2, 40);
  EXPECT_GT(text.y + text.h / 2, firstCard.y + firstCard.h / 2);

  // Steps 45 to 47: two slot tiles out; then card tile 1 carries the arrow.
  tapNode(editor->getLevelUpPageButton());
  driver->advanceTime(0.6f, 0.1f);
  for (int slot : {8, 7}) {
    tapNode(editor->getSlotTiles()[slot].get());
    driver->advanceTime(0.6f, 0.1f);
  }
  ASSERT_EQ(GameLogic::Singleton()->getTutorialStep(), 48);
  const engine::Image card = picture("deck-editor-tutorial-47");
  EXPECT_GT(arrowPixelsOver(card, boxOf(editor->getCardTiles()[1])), 300);
  EXPECT_LT(arrowPixelsOver(card, boxOf(editor->getCardTiles()[2])), 20) << "one arrow, on tile 1";
  GameLogic::Singleton()->tutorialMode = false;
}

}  // namespace
