// The deck editor's rules on a small hero: which taps equip or unequip, and when the
// player may leave edit mode.
#include <gtest/gtest.h>

#include <memory>

#include "model/CardDef.h"
#include "model/PlayerCards.h"
#include "screens/collection/DeckRules.h"

using namespace deck_rules;

namespace {

// A hero of five cards: slot 0 a default card (max 4), slot 1 a card unlocked at level 5,
// slots 2..4 ordinary cards (max 2, 3 and 1), slot 4 fake; copies owned per slot.
class DeckRulesTest : public ::testing::Test {
 protected:
  DeckRulesTest() {
    def.setId(1001);
    def.setUnitType(UnitType::Hero);
    for (int slot = 0; slot < 5; ++slot) {
      auto& card = cards[slot];
      card = std::make_unique<CardDef>();
      card->setCardId(100101 + slot);
      card->setCardIndex(slot);
      def.setCard(slot, card.get());
    }
    cards[0]->setIsDefault(true);
    cards[1]->setUnlockLevel(5);
    cards[4]->setIsFake(true);
    def.addHeroVariationDef(std::unique_ptr<cHeroVariationDef>(cHeroVariationDef::create(0, {4, 2, 2, 3, 1})));
    hero = std::make_unique<cHero>(&def);
    const int quantities[5] = {0, 3, 2, 1, 1};
    for (int slot = 0; slot < 5; ++slot)
      owned.insert(cards[slot]->getCardId(), cPlayerCard::create(cards[slot].get(), quantities[slot]));
  }
  ~DeckRulesTest() override { owned.clear(true); }

  void equip(int slot, int copies) {
    for (int i = 0; i < copies; ++i) ASSERT_TRUE(hero->getVariation(0)->equipCard(cards[slot].get()));
  }

  HeroDef def;
  std::unique_ptr<CardDef> cards[5];
  std::unique_ptr<cHero> hero;
  cPlayerCardInventory owned;
};

TEST_F(DeckRulesTest, EquipIsRefusedForAFullDeckALockedLevelTheMaximumAndNoSpareCopy) {
  equip(0, 3);
  equip(2, 2);
  equip(3, 1);
  // Default cards need no owned copy; the level-5 card waits; slot 2 is at its maximum
  // of 2; slot 3 owns one copy and has it in the deck; slot 4 is free.
  EXPECT_EQ(equipRefusal(*hero, 0, owned, 0), EquipRefusal::None);
  EXPECT_EQ(equipRefusal(*hero, 1, owned, 0), EquipRefusal::LevelLocked);
  EXPECT_EQ(equipRefusal(*hero, 2, owned, 0), EquipRefusal::AtMaximum);
  EXPECT_EQ(equipRefusal(*hero, 3, owned, 0), EquipRefusal::NoSpareCopy);
  EXPECT_EQ(equipRefusal(*hero, 4, owned, 0), EquipRefusal::None);
  equip(0, 1);
  EXPECT_EQ(equipRefusal(*hero, 0, owned, 0), EquipRefusal::AtMaximum) << "a default card's own maximum holds";
  EXPECT_EQ(equipRefusal(*hero, 7, owned, 0), EquipRefusal::NotPlayerHero) << "an empty slot";
  equip(4, 1);
  equip(0, 0);
  // Fill to ten with the default card's neighbours out of the way.
  hero->getVariation(0)->unequipCardAll();
  equip(0, 4);
  equip(2, 2);
  equip(3, 1);
  equip(4, 1);
  owned.updatePlayerCardToQuantity(cards[3].get(), 3);
  equip(3, 2);
  EXPECT_EQ(hero->getHeroEquipCardCount(0), kMaxDeckCards);
  EXPECT_EQ(equipRefusal(*hero, 3, owned, 0), EquipRefusal::DeckFull);
  def.setUnitType(UnitType::Creature);
  hero->getVariation(0)->unequipCard(cards[3].get());
  EXPECT_EQ(equipRefusal(*hero, 3, owned, 0), EquipRefusal::NotPlayerHero);
  EXPECT_EQ(unequipRefusal(*hero, 5), UnequipRefusal::NotPlayerHero);
}

// A recruited hero's deck holds ten copies of its default card, past the slot's maximum of 4:
// the saved deck's copies are the default card's cap, so one taken out can go back in, and
// no other card's cap moves with what the saved deck holds.
TEST_F(DeckRulesTest, ADefaultCardMayReturnToWhatTheSavedDeckHoldsAndNoFurther) {
  struct Case {
    int slot, saved, equipped;
    int cap;
    EquipRefusal refusal;
  };
  const Case cases[] = {
      {0, 10, 9, 10, EquipRefusal::None},       // one basic copy taken out goes back in
      {0, 10, 10, 10, EquipRefusal::DeckFull},  // the recruit's deck as it was
      {0, 7, 7, 7, EquipRefusal::AtMaximum},    // never above the saved deck
      {0, 2, 3, 4, EquipRefusal::None},         // below the maximum the maximum holds
      {0, 0, 4, 4, EquipRefusal::AtMaximum},
      {2, 5, 2, 2, EquipRefusal::AtMaximum},  // an ordinary card keeps its maximum
  };
  owned.updatePlayerCardToQuantity(cards[2].get(), 5);
  for (const Case& c : cases) {
    hero->getVariation(0)->unequipCardAll();
    equip(c.slot, c.equipped);
    EXPECT_EQ(copyCap(def, c.slot, c.saved), c.cap) << "slot " << c.slot << " saved " << c.saved;
    EXPECT_EQ(equipRefusal(*hero, c.slot, owned, c.saved), c.refusal)
        << "slot " << c.slot << " saved " << c.saved << " equipped " << c.equipped;
  }
}

TEST_F(DeckRulesTest, TheFirstTwoSlotsKeepADefaultCardAndTheSlotOrderFollowsTheCardSlots) {
  equip(3, 1);
  equip(0, 3);
  equip(2, 1);
  const std::vector<CardDef*> sorted = sortedDeck(*hero);
  ASSERT_EQ(sorted.size(), 5u);
  EXPECT_EQ(sorted[0], cards[0].get());
  EXPECT_EQ(sorted[4], cards[3].get());
  EXPECT_EQ(unequipRefusal(*hero, 0), UnequipRefusal::LockedDefault);
  EXPECT_EQ(unequipRefusal(*hero, 1), UnequipRefusal::LockedDefault);
  EXPECT_EQ(unequipRefusal(*hero, 2), UnequipRefusal::None) << "a third default copy comes out";
  EXPECT_EQ(unequipRefusal(*hero, 4), UnequipRefusal::None);
  EXPECT_EQ(unequipRefusal(*hero, 5), UnequipRefusal::OutOfRange);
  EXPECT_EQ(unequipRefusal(*hero, -1), UnequipRefusal::OutOfRange);
  // A single default copy in slot 0 can never be removed.
  hero->getVariation(0)->unequipCardAll();
  equip(0, 1);
  EXPECT_EQ(unequipRefusal(*hero, 0), UnequipRefusal::LockedDefault);
}

TEST_F(DeckRulesTest, LeavingEditModeNeedsTenCardsAndSavesOnlyAChangedDeck) {
  equip(0, 4);
  equip(2, 2);
  equip(3, 1);
  equip(4, 1);
  EXPECT_EQ(leaveCheck(true, *hero, true), LeaveCheck::NeedsTenCards);
  EXPECT_EQ(leaveCheck(false, *hero, true), LeaveCheck::Pass) << "only edit mode checks";
  owned.updatePlayerCardToQuantity(cards[3].get(), 3);
  equip(3, 2);
  EXPECT_EQ(leaveCheck(true, *hero, false), LeaveCheck::Pass);
  EXPECT_EQ(leaveCheck(true, *hero, true), LeaveCheck::Save);
  EXPECT_EQ(hero->getHeroEquipCardCounts(0), (std::array<int, kHeroCardSlotCount>{4, 0, 2, 3, 1, 0, 0, 0}));
}

TEST(DeckPages, AHeroOfFourRealCardsShowsSlotsZeroFourSixAndSevenOnEitherPage) {
  EXPECT_EQ(pageCardIndexes(false, 0), (std::array<int, 4>{0, 4, 6, 7}));
  EXPECT_EQ(pageCardIndexes(false, 1), (std::array<int, 4>{0, 4, 6, 7}));
  EXPECT_EQ(pageCardIndexes(true, 0), (std::array<int, 4>{0, 1, 2, 3}));
  EXPECT_EQ(pageCardIndexes(true, 1), (std::array<int, 4>{4, 5, 6, 7}));
}

}  // namespace
