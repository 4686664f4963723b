// The deck editor drawn offscreen by GL: a held slot tile's enlarged card with its status
// scroll (released without taking the card out), the trade rows, and the profile portrait
// opening the big hero popup (set QUELLMOOR_SCREENSHOTS=DIR to keep the PNGs).
#include <gtest/gtest.h>

#include <set>

#include "CollectionTestSupport.h"
#include "engine/core/Array.h"
#include "engine/scene/Director.h"
#include "model/CardDef.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cDrawPopups.h"

namespace {

// Opens the deck editor as screen 17 for a chosen hero, drives it with touches and stepped time,
// and checks the nodes it then shows. The argument is an array holding the hero id first and the
// integer 16 second. One test holds a slot tile down and compares the deck before and after the
// release. The other moves through the Buy, Sell and Profile modes and ends at the popup opened
// from the portrait. Both save pictures between their checks, so the time steps also decide what
// the pictures show.
engine::Array* editorArgument(int heroId) {
  engine::Array* values = engine::Array::create();
  values->addObject(engine::Integer::create(heroId));
  values->addObject(engine::Integer::create(16));
  return values;
}

bool hasStatusEffects(const CardDef* card) {
  std::set<StatusEffectType> effects;
  card->getActionStatusEffects(effects);
  return !effects.empty();
}

class DeckEditorViewsTest : public collection_test::CollectionTest {
 protected:
  DeckEditorViewsTest() : CollectionTest(true) {}
  cCharacterDetailEdit* editor() { return current<cCharacterDetailEdit>(); }
  // Half the content size is the centre in the node's own coordinates, so it must be converted to
  // world space before it can serve as a touch point or be compared with the window.
  engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  }
};

TEST_F(DeckEditorViewsTest, AHeldSlotShowsItsCardAndStatusScrollAndReleasingKeepsTheCard) {
  // The first starter hero whose deck holds a card with status effects.
  int heroId = 0;
  // The id doubles as the found flag: once it is non-zero no further hero is looked at, and a hero
  // missing from the inventory is passed over.
  for (int id = 1001; id <= 1004 && !heroId; ++id)
    if (cHero* hero = cGamePlayer::singleton()->getPlayerHeroInventory()->find(id))
      for (CardDef* card : hero->getVariation(0)->getEquipCards())
        if (hasStatusEffects(card)) heroId = id;
  ASSERT_NE(heroId, 0) << "a starter deck holds a card with status effects";
  open(17, editorArgument(heroId));
  ASSERT_NE(editor(), nullptr);
  cCardDetailSmall* held = nullptr;
  // There is no break, so with several matching tiles the last one is held.
  for (auto& tile : editor()->getSlotTiles())
    if (hasStatusEffects(tile->getCardDef())) held = tile.get();
  ASSERT_NE(held, nullptr);
  const auto deck = editor()->getHero()->getHeroEquipCardCounts(0);

  // The point is taken once, before the touch, so press and release share the same place and the
  // same touch id 1.
  const engine::Vec2 at = centreOf(held);
  driver->touchBegan(at, 1);
  driver->advanceTime(0.6f, 0.1f);
  ASSERT_NE(editor()->getEnlargedCard(), nullptr);
  EXPECT_EQ(editor()->getEnlargedCard()->getCardDef(), held->getCardDef());
  engine::Node* scroll = editor()->getStatusScroll();
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->isVisible());
  // Three is the minimum for one effect; a card with more effects adds further children.
  EXPECT_GE(scroll->getChildrenCount(), 3u) << "an icon, a name and a description per effect";
  picture("deck-editor-held-card");
  driver->touchEnded(at, 1);
  driver->advanceTime(0.6f, 0.1f);
  EXPECT_EQ(editor()->getStatusScroll(), nullptr);
  EXPECT_EQ(editor()->getEnlargedCard(), nullptr);
  // A short tap on a slot tile takes its card out, so the release after a hold must not count as
  // such a tap.
  EXPECT_EQ(editor()->getHero()->getHeroEquipCardCounts(0), deck) << "releasing a held tile unequips nothing";
}

TEST_F(DeckEditorViewsTest, TheTradeRowsStandUnderTheCardsAndThePortraitOpensTheBigHeroPopup) {
  open(17, editorArgument(1001));
  ASSERT_NE(editor(), nullptr);
  tapNode(editor()->getTab(CharacterDetailMode::Buy));
  driver->advanceTime(1.0f, 0.1f);
  picture("deck-editor-buy");
  tapNode(editor()->getTab(CharacterDetailMode::Sell));
  driver->advanceTime(1.0f, 0.1f);
  picture("deck-editor-sell");
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // Only visibility and place are checked: a sell button stays visible even when its card has no
  // spare copy to sell.
  for (cButton* sell : editor()->getSellButtons()) {
    EXPECT_TRUE(sell->isVisible());
    const engine::Vec2 centre = centreOf(sell);
    EXPECT_GT(centre.y, 0);
    // World y grows upwards, so a centre below half the window height lies in the lower half.
    EXPECT_LT(centre.y, win.height / 2) << "the row stands in the lower half, under the cards";
  }

  tapNode(editor()->getTab(CharacterDetailMode::Profile));
  driver->advanceTime(1.0f, 0.1f);
  ASSERT_EQ(editor()->getMode(), CharacterDetailMode::Profile);
  ASSERT_NE(editor()->getPortraitButton(), nullptr);
  tapNode(editor()->getPortraitButton());
  frames(2);
  cDrawHeroBigPopup* popup = nullptr;
  for (engine::Node* child : editor()->getChildren())
    if (auto* found = dynamic_cast<cDrawHeroBigPopup*>(child)) popup = found;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), 99);
  EXPECT_EQ(popup->getHeroId(), 1001);
  // The smaller ratio wins, so the portrait fits both ways: a window of 1900 by 840 gives 2 and
  // 1.5, and 1.5 is expected.
  EXPECT_FLOAT_EQ(popup->getPortraitScale(), std::min(win.width / 950, win.height / 560));
  // A tap within its first half second is not a confirmation.
  tapNode(popup->getConfirmButton());
  frames(2);
  EXPECT_FALSE(popup->isClosing());
  // This wait carries the popup past its first half second, so the same tap now closes it.
  driver->advanceTime(0.6f, 0.1f);
  picture("deck-editor-big-portrait");
  tapNode(popup->getConfirmButton());
  frames(2);
  EXPECT_TRUE(popup->isClosing());
}

}  // namespace
