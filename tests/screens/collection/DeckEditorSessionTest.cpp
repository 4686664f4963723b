// A deck editor session through real taps against the development backend: the equip and
// unequip refusals, the leaving rules, and a changed deck that the backend then holds.
#include <gtest/gtest.h>

#include <initializer_list>

#include "CollectionTestSupport.h"
#include "engine/core/Array.h"
#include "engine/render/Sprite.h"
#include "framework/core/cLocalization.h"
#include "framework/dialogs/cDialogs.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/PlayerCards.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/collection/cCharacterScreen.h"
#include "screens/menu/cCardDetail.h"

using collection_test::CollectionTest;

namespace {

cGamePlayer& player() { return *cGamePlayer::singleton(); }

engine::Array* editorArgument(int heroId) {
  engine::Array* values = engine::Array::create();
  values->addObject(engine::Integer::create(heroId));
  values->addObject(engine::Integer::create(16));
  return values;
}

// The message popup that holds this text, anywhere under the node.
cPopupOK* messageWith(engine::Node* node, const std::string& text) {
  if (auto* popup = dynamic_cast<cPopupOK*>(node))
    if (popup->getMessageLabel() && popup->getMessageLabel()->getString() == text) return popup;
  for (engine::Node* child : node->getChildren())
    if (cPopupOK* found = messageWith(child, text)) return found;
  return nullptr;
}

class DeckEditorSessionTest : public CollectionTest {
 protected:
  cCharacterDetailEdit* editor() { return current<cCharacterDetailEdit>(); }
  int slotTiles() { return static_cast<int>(editor()->getSlotTiles().size()); }
  void tapAndSettle(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    tapNode(node);
    advance(0.8f);
  }
  // The card tile of a slot, after a tap on the page button that shows it.
  cCardDetail* tileOfSlot(int slot) {
    const HeroDef* def = editor()->getHero()->getHeroDef();
    for (int attempt = 0; attempt < 2; ++attempt) {
      for (cCardDetail* tile : editor()->getCardTiles())
        if (def->getCardIndex(tile->getCardDef()) == slot) return tile;
      tapNode(slot < 4 ? editor()->getLevelUpPageButton() : editor()->getDrawPageButton());
      advance(0.8f);
    }
    return nullptr;
  }
  // A full-deck hero whose first card is its default one, its deck made `basic` copies of
  // that card and a copy of each slot of `others`, opened in the editor: the basic card's tile.
  cCardDetail* openWithBasicCopies(int basic, std::initializer_list<int> others) {
    cHero* hero = nullptr;
    for (cHero* candidate : player().getPlayerHeroInventory()->getVector())
      if (candidate->getHeroEquipCardCount(0) == kMaxDeckCards && candidate->getHeroDef()->getCard(0)->getIsDefault())
        hero = candidate;
    if (!hero) return nullptr;
    const HeroDef* def = hero->getHeroDef();
    cHeroVariation* deck = hero->getVariation(0);
    deck->unequipCardAll();
    for (int copy = 0; copy < basic; ++copy) deck->equipCard(def->getCard(0));
    for (int slot : others) deck->equipCard(def->getCard(slot));
    open(17, editorArgument(def->getId()));
    return editor() ? tileOfSlot(0) : nullptr;
  }
};

// A full-deck hero's card that the dust shop sells, below its slot's maximum.
std::pair<cHero*, int> dustShopCard() {
  for (cHero* hero : player().getPlayerHeroInventory()->getVector()) {
    if (hero->getHeroEquipCardCount(0) != kMaxDeckCards) continue;
    const HeroDef* def = hero->getHeroDef();
    for (int slot = 1; slot < kHeroCardSlotCount; ++slot)
      if (const CardDef* card = def->getCard(slot);
          card && card->getIsDustShop() && card->getDustBuy() > 0 &&
          hero->getHeroEquippedCardCountByCardIndex(0, slot) < def->getCardMaxQuantity(slot, 0))
        return {hero, slot};
  }
  return {nullptr, -1};
}

TEST_F(DeckEditorSessionTest, EquipsAndUnequipsByTheRulesAndSavesTheEightCountsOnLeaving) {
  // A spare copy bought for dust: the deck can then change and stay within what is owned.
  auto [hero, spare] = dustShopCard();
  ASSERT_NE(hero, nullptr) << "the dust shop sells a card of a new player's hero";
  testControl({{"setFields", {{"playerId", player().getPlayerId()}, {"fields", {{"dust", 50000}}}}}});
  GameLogic::Singleton()->requestPlayerData();
  settle();
  GameLogic::Singleton()->buyCardByDust(hero->getHeroDef()->getId(), spare + 1);
  settle();
  ASSERT_GT(player().getPlayerCardInventory()->getCardCount(hero->getHeroDef()->getCard(spare)),
            hero->getHeroEquippedCardCountByCardIndex(0, spare));
  const int heroId = hero->getHeroDef()->getId();
  const HeroDef* def = hero->getHeroDef();
  cPlayerCardInventory* owned = player().getPlayerCardInventory();
  auto expected = hero->getHeroEquipCardCounts(0);
  open(17, editorArgument(heroId));
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->getMode(), CharacterDetailMode::Edit) << "a playable hero opens in edit mode";
  ASSERT_EQ(slotTiles(), kMaxDeckCards);

  // The full deck takes nothing more; the first two slots keep their default card.
  tapAndSettle(tileOfSlot(spare));
  ASSERT_TRUE(editor()->getSlotTiles()[0]->getCardDef()->getIsDefault());
  tapAndSettle(editor()->getSlotTiles()[0].get());
  tapAndSettle(editor()->getSlotTiles()[1].get());
  EXPECT_EQ(slotTiles(), kMaxDeckCards);
  EXPECT_FALSE(editor()->isDeckChanged());
  // The last slot tile (not the spare card's) comes out.
  int out = slotTiles() - 1;
  while (def->getCardIndex(editor()->getSlotTiles()[out]->getCardDef()) == spare) --out;
  const int outSlot = def->getCardIndex(editor()->getSlotTiles()[out]->getCardDef());
  tapAndSettle(editor()->getSlotTiles()[out].get());
  ASSERT_EQ(hero->getHeroEquipCardCount(0), kMaxDeckCards - 1);
  --expected[outSlot];
  EXPECT_TRUE(editor()->isDeckChanged());

  // Leaving with nine cards is refused with the message; the player stays in edit mode.
  tapAndSettle(editor()->getBackButton());
  cPopupOK* message = messageWith(
      editor(), cLocalization::sharedLocalization()->getText("userInterface", "UI_CHARACTER_DETAIL_EDIT_10_CARD"));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(editor()->getMode(), CharacterDetailMode::Edit);
  EXPECT_EQ(core->currentLayer(), static_cast<cBaseLayer*>(editor()));
  tapAndSettle(message->getOKButton());

  // A card the hero's level has not reached adds nothing.
  CardDef* card = def->getCard(spare);
  card->setUnlockLevel(hero->getCurrentLevel() + 1);
  tapAndSettle(tileOfSlot(spare));
  EXPECT_EQ(hero->getHeroEquipCardCount(0), kMaxDeckCards - 1) << "level lock";
  card->setUnlockLevel(0);
  // Nor a card (not the default one) whose owned copies are all in the deck.
  bool triedNoSpare = false;
  for (int slot = 0; slot < kHeroCardSlotCount && !triedNoSpare; ++slot) {
    CardDef* other = def->getCard(slot);
    const int equipped = hero->getHeroEquippedCardCountByCardIndex(0, slot);
    if (slot == spare || slot == outSlot || other->getIsDefault() || equipped >= def->getCardMaxQuantity(slot, 0) ||
        owned->getCardCount(other) != equipped)
      continue;
    tapAndSettle(tileOfSlot(slot));
    EXPECT_EQ(hero->getHeroEquipCardCount(0), kMaxDeckCards - 1) << "no spare copy of slot " << slot;
    triedNoSpare = true;
  }
  EXPECT_TRUE(triedNoSpare) << "a new player's hero has a card whose copies are all in its deck";
  // A slot at its maximum pulses its copies badge and adds nothing.
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
    if (hero->getHeroEquippedCardCountByCardIndex(0, slot) != def->getCardMaxQuantity(slot, 0)) continue;
    cCardDetail* full = tileOfSlot(slot);
    ASSERT_NE(full, nullptr);
    tapNode(full);
    frames(2);
    ASSERT_NE(full->getMaxBadge(), nullptr);
    EXPECT_GT(full->getMaxBadge()->getNumberOfRunningActions(), 0u) << "the badge of slot " << slot << " pulses";
    advance(0.8f);
    EXPECT_EQ(hero->getHeroEquipCardCount(0), kMaxDeckCards - 1);
    break;
  }

  // The spare copy goes in: ten cards again, one changed.
  tapAndSettle(tileOfSlot(spare));
  ++expected[spare];
  ASSERT_EQ(hero->getHeroEquipCardCounts(0), expected);

  // Back with a changed ten-card deck: the save under the spinner, then the roster.
  {
    // The save's reply is held back until the spinner is seen: a fast one could end it first.
    collection_test::HeldNetwork held;
    tapNode(editor()->getBackButton());
    frames(1);
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->isSaving());
  }
  ASSERT_TRUE(runUntil([&] { return current<cCharacterScreen>() != nullptr; }));

  // The backend holds the eight counts: a fresh load of the player data brings them back.
  hero->getVariation(0)->unequipCardAll();
  GameLogic::Singleton()->requestPlayerData();
  settle();
  cHero* reloaded = player().getPlayerHeroInventory()->find(heroId);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->getHeroEquipCardCounts(0), expected);
}

// A hero unlocked by its first card holds ten of its basic card; with three others put in,
// seven basic cards stand against a slot maximum of 3, and the count must not read 7/3.
TEST_F(DeckEditorSessionTest, TheBasicCardFillingTheDeckNeverCountsAboveItsCap) {
  cCardDetail* basic = openWithBasicCopies(7, {1, 1, 2});
  ASSERT_NE(basic, nullptr);
  ASSERT_LT(editor()->getHero()->getHeroDef()->getCardMaxQuantity(0, 0), 7);
  EXPECT_EQ(basic->getCountLabel()->getString(), "7/7");
  for (cCardDetail* tile : editor()->getCardTiles()) {
    EXPECT_LE(tile->getEquipCardCount(), tile->getMaxEquipCardCount()) << tile->getCountLabel()->getString();
  }
}

// A recruited hero's deck is ten copies of its basic card, past the slot's maximum of 3: a
// copy taken out goes back in by a tap on its card (the deck could never reach ten again
// otherwise, and edit mode could not be left), and the count reads against the ten saved.
TEST_F(DeckEditorSessionTest, ABasicCopyTakenOutOfARecruitsDeckGoesBackIn) {
  cCardDetail* basic = openWithBasicCopies(kMaxDeckCards, {});
  ASSERT_NE(basic, nullptr);
  cHero* hero = editor()->getHero();
  ASSERT_LT(hero->getHeroDef()->getCardMaxQuantity(0, 0), kMaxDeckCards);
  EXPECT_EQ(basic->getCountLabel()->getString(), "10/10");

  tapAndSettle(editor()->getSlotTiles()[kMaxDeckCards - 1].get());
  ASSERT_EQ(slotTiles(), kMaxDeckCards - 1);
  EXPECT_EQ(basic->getCountLabel()->getString(), "9/10");
  tapAndSettle(basic);
  EXPECT_EQ(slotTiles(), kMaxDeckCards);
  EXPECT_EQ(hero->getHeroEquippedCardCountByCardIndex(0, 0), kMaxDeckCards);
  EXPECT_EQ(basic->getCountLabel()->getString(), "10/10");
}

}  // namespace
