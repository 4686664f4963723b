// The hero roster through real taps, and the tutorial chain 42 to 50 across the roster
// and the deck editor to the battle preparation, with the controller signed up on the
// development backend.
#include <gtest/gtest.h>

#include "CollectionTestSupport.h"
#include "engine/core/Array.h"
#include "engine/core/UserDefault.h"
#include "framework/app/cApplication.h"
#include "framework/widgets/cScrollView.h"
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/collection/cCharacterEquipCard.h"
#include "screens/collection/cCharacterScreen.h"
#include "screens/menu/cCardDetail.h"

using collection_test::CollectionTest;

namespace {

GameLogic& logic() { return *GameLogic::Singleton(); }
int storedStep() { return engine::UserDefault::getInstance()->getIntegerForKey("tutorial-step", -1); }

// A node's box in the window.
engine::Rect windowBox(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

class RosterTest : public CollectionTest {
 protected:
  // Every tutorial arrow of the editor stands over the top centre of what its target draws:
  // its tip, at the low point of its bob, within the picture's width and at most a bob above
  // its top edge. `drawn` is the target's picture (a button's image, a tile itself).
  void expectArrowsOnTargets(const std::vector<const engine::Node*>& drawn, const char* step) {
    const auto& arrows = editor()->getTutorialArrows();
    ASSERT_EQ(arrows.size(), drawn.size()) << step;
    for (std::size_t i = 0; i < arrows.size(); ++i) {
      const engine::Rect box = windowBox(drawn[i]);
      const engine::Vec2 tip = arrows[i]->getParent()->convertToWorldSpace(arrows[i]->getPosition());
      std::printf("%s: arrow %zu tip %.0f,%.0f box %.0f,%.0f %.0fx%.0f\n", step, i, tip.x, tip.y, box.origin.x,
                  box.origin.y, box.size.width, box.size.height);
      EXPECT_GT(tip.x, box.getMinX() + box.size.width * 0.25f) << step << " arrow " << i;
      EXPECT_LT(tip.x, box.getMaxX() - box.size.width * 0.25f) << step << " arrow " << i;
      EXPECT_GE(tip.y, box.getMaxY() - 20.0f) << step << " arrow " << i;
      EXPECT_LE(tip.y, box.getMaxY() + 40.0f) << step << " arrow " << i;
    }
  }
  cCharacterScreen* roster() { return current<cCharacterScreen>(); }
  cCharacterDetailEdit* editor() { return current<cCharacterDetailEdit>(); }
  // A single tap: the tile answers when the double-tap window has passed.
  void singleTap(engine::Node* node) {
    tapNode(node);
    advance(0.6f);
  }
};

TEST_F(RosterTest, PlayableHeroesComeFirstTheDividerStartsTheLockedRowAndATileOpensItsEditor) {
  // A card of a fifth hero makes it playable but incomplete; the others stay locked.
  cGamePlayer::singleton()->getPlayerCardInventory()->updatePlayerCardToQuantity(100501, 1);
  open(16, nullptr);
  ASSERT_NE(roster(), nullptr);
  const auto& tiles = roster()->getTiles();
  ASSERT_GT(tiles.size(), 5u);
  int playable = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    cCharacterEquipCard* tile = tiles[i];
    const bool locked = cGamePlayer::singleton()->getHeroActiveState(tile->getHero()) == HeroActiveState::Locked;
    EXPECT_EQ(tile->isGray(), locked) << tile->getTag();
    if (!locked) {
      EXPECT_EQ(static_cast<size_t>(playable), i) << "playable heroes first";
      ++playable;
    }
  }
  ASSERT_EQ(playable, 5);
  // Five playable heroes: the first locked one starts a new row, under the divider.
  const float height = roster()->getList()->getContentSize().height;
  const float row = cCharacterEquipCard::kHeight + 10;
  EXPECT_FLOAT_EQ(roster()->getDivider()->getPositionY(), height - 10 - row * 3);
  EXPECT_FLOAT_EQ(tiles[5]->getPositionY(), height - 10 - row * 3);
  EXPECT_GT(roster()->getDivider()->getOpacity(), 0);

  // The back tab filter keeps the back-row heroes; "all" brings the whole list back.
  singleTap(roster()->getTab(3));
  for (cCharacterEquipCard* tile : roster()->getTiles()) EXPECT_EQ(tile->getHero()->getHeroDef()->getHeroPosition(), 3);
  singleTap(roster()->getTab(0));
  ASSERT_EQ(roster()->getTiles().size(), tiles.size());

  // A tap on the first hero opens its deck editor; its back returns here with the fan-out.
  const int heroId = roster()->getTiles()[0]->getTag();
  singleTap(roster()->getTiles()[0]);
  ASSERT_TRUE(runUntil([&] { return editor() != nullptr; }));
  advance(1.0f);
  EXPECT_EQ(editor()->getHero()->getHeroDef()->getId(), heroId);
  singleTap(editor()->getBackButton());
  ASSERT_TRUE(runUntil([&] { return roster() != nullptr; }));
  advance(1.0f);
  singleTap(roster()->getBackButton());
  ASSERT_TRUE(runUntil([&] { return !arrivals.empty(); }));
  EXPECT_EQ(arrivals.back(), std::make_pair(15, 1));
}

TEST_F(RosterTest, TheFrameShrinksToTheListAsItOpensAndGrowsBackBeforeTheScreenGoes) {
  // Watched from the switch on: the frame starts at its opening width.
  cApplication::sharedApplication()->switchLayerTo(16);
  ASSERT_TRUE(runUntil([&] { return roster() != nullptr && roster()->getFrameArt() != nullptr; }));
  engine::Node* frame = roster()->getFrameArt();
  const float open = cCharacterScreen::kOpenFrameWidth / cCharacterScreen::kFrameWidth;
  EXPECT_GT(frame->getScaleX(), 1.0f) << "the frame opens wider than the list";
  EXPECT_LE(frame->getScaleX(), open);
  advance(1.0f);
  EXPECT_FLOAT_EQ(frame->getScaleX(), 1.0f) << "and shrinks to it";

  arrivals.clear();
  tapNode(roster()->getBackButton());
  advance(0.3f);
  EXPECT_GT(frame->getScaleX(), 1.0f) << "growing back";
  EXPECT_TRUE(arrivals.empty()) << "the menu waits for the frame";
  ASSERT_TRUE(runUntil([&] { return !arrivals.empty(); }));
  EXPECT_EQ(arrivals.back(), std::make_pair(15, 1));
}

// A chosen hero's closing gathers every tile in the first visible cell of the (scrolled) list,
// tile i in 0.3 + 0.05 i s, and the editor opens 0.1 s before the last one would arrive.
TEST_F(RosterTest, ChoosingAHeroGathersTheTilesInTheFirstVisibleCellBeforeTheEditorOpens) {
  open(16, nullptr);
  ASSERT_NE(roster(), nullptr);
  const auto tiles = roster()->getTiles();
  ASSERT_GT(tiles.size(), 8u);
  // Scrolled down by one row: the second row's first cell is the first visible one.
  const float row = cCharacterEquipCard::kHeight + 10;
  cScrollView* list = roster()->getList();
  list->setContentOffset(list->getContentOffset() + engine::Vec2(0, row));
  const engine::Vec2 cell = tiles[2]->getPosition();
  EXPECT_EQ(roster()->firstVisibleCell(), cell);

  // The tap answers once the double-tap window has passed; the closing starts with the switch.
  const engine::Vec2 start = tiles[0]->getPosition();
  tapNode(tiles[3]);
  ASSERT_TRUE(runUntil([&] { return tiles[0]->getPosition() != start; }));
  const float longest =
      cCharacterScreen::kGatherTime + cCharacterScreen::kGatherStep * static_cast<float>(tiles.size() - 1);
  advance(cCharacterScreen::kGatherTime + 0.05f);
  EXPECT_EQ(tiles[0]->getPosition(), cell) << "the first tile has gathered";
  EXPECT_NE(tiles.back()->getPosition(), cell) << "the last one is still on its way";
  const float later = longest - 0.25f;
  advance(later - cCharacterScreen::kGatherTime - 0.05f);
  EXPECT_EQ(editor(), nullptr) << "the editor waits for the gathering";
  for (std::size_t i = 0; i < tiles.size(); ++i)
    if (cCharacterScreen::kGatherTime + cCharacterScreen::kGatherStep * static_cast<float>(i) < later - 0.02f) {
      EXPECT_EQ(tiles[i]->getPosition(), cell) << "tile " << i;
    }
  ASSERT_TRUE(runUntil([&] { return editor() != nullptr; }));
}

TEST_F(RosterTest, TheTutorialChainRunsFromTheRosterThroughTheDeckEditorToTheBattlePreparation) {
  logic().tutorialMode = true;
  logic().setTutorialStep(42);
  open(16, nullptr);
  ASSERT_NE(roster(), nullptr);
  EXPECT_EQ(logic().getTutorialStep(), 43);
  EXPECT_EQ(storedStep(), 42);
  ASSERT_NE(roster()->getTutorialButton(), nullptr);

  singleTap(roster()->getTutorialButton());
  ASSERT_TRUE(runUntil([&] { return editor() != nullptr; }));
  advance(1.0f);
  // Step 44 staged hero 1004's deck (nine of its first card, one of its third) and opened
  // edit mode.
  EXPECT_EQ(editor()->getHero()->getHeroDef()->getId(), 1004);
  EXPECT_EQ(editor()->getHero()->getHeroEquipCardCounts(0),
            (std::array<int, kHeroCardSlotCount>{9, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(logic().getTutorialStep(), 45);
  EXPECT_EQ(storedStep(), 44);
  expectArrowsOnTargets({editor()->getLevelUpPageButton()->getCurrentImage()}, "step 44");

  singleTap(editor()->getLevelUpPageButton());
  EXPECT_EQ(logic().getTutorialStep(), 46);
  expectArrowsOnTargets({editor()->getSlotTiles()[7].get(), editor()->getSlotTiles()[8].get()}, "step 45");
  // Slot tiles 7 and 8 come out, one tap each.
  singleTap(editor()->getSlotTiles()[8].get());
  EXPECT_EQ(logic().getTutorialStep(), 47);
  singleTap(editor()->getSlotTiles()[7].get());
  EXPECT_EQ(logic().getTutorialStep(), 48);
  EXPECT_EQ(editor()->getHero()->getHeroEquipCardCount(0), 8);
  expectArrowsOnTargets({editor()->getCardTiles()[1]}, "step 47");
  // Card tile 1 goes in twice.
  singleTap(editor()->getCardTiles()[1]);
  EXPECT_EQ(logic().getTutorialStep(), 49);
  singleTap(editor()->getCardTiles()[1]);
  EXPECT_EQ(logic().getTutorialStep(), 50);
  EXPECT_EQ(editor()->getHero()->getHeroEquipCardCount(0), kMaxDeckCards);
  expectArrowsOnTargets({editor()->getBackButton()->getCurrentImage()}, "step 49");

  // Back under the veil: step 50 sends nothing and goes to the tutorial battle preparation.
  const auto backendDeck = std::array<int, kHeroCardSlotCount>{2, 2, 1, 1, 1, 1, 1, 1};
  tapNode(editor()->getBackButton());
  frames(1);
  EXPECT_FALSE(logic().isActionInProgress("editHeroCards"));
  EXPECT_EQ(logic().getTutorialStep(), 51);
  ASSERT_TRUE(runUntil([&] { return !arrivals.empty(); }));
  EXPECT_EQ(arrivals.back(), std::make_pair(19, 7));
  logic().tutorialMode = false;
  logic().requestPlayerData();
  settle();
  EXPECT_EQ(cGamePlayer::singleton()->getPlayerHeroInventory()->find(1004)->getHeroEquipCardCounts(0), backendDeck)
      << "the backend still holds a new player's deck";
}

}  // namespace
