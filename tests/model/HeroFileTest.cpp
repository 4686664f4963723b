/*
 * Loads small card, hero and projectile texts into the shared inventories and checks the records,
 * the links between them and the handling of bad input. Heroes name their cards by id and resolve
 * them to pointers into the card store, so cards must be loaded before heroes, and loading cards
 * again empties the hero store. The hero tests share a fixture that reloads both stores in that
 * order. The last two tests cover the projectile store and the bare Inventory template, which need
 * no fixture.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"
#include "model/ProjectileDefInventory.h"

namespace {

// Id 700103 is left out on purpose of the link test: hero 7001 names it as its third card, which
// leaves slot 2 empty.
const char* const kCards = R"(<cards>
  <card id="700101" num="1"/><card id="700102" num="2"/><card id="700104" num="4"/><card id="700105" num="5"/>
  <card id="700106" num="6"/><card id="700107" num="7"/><card id="700108" num="8"/><card id="700109" num="9"/>
  <card id="700201" num="1"/>
</cards>)";

// Hero 7001 has nine card ids for eight slots and two variations with lists of different lengths.
// The second 7001 claims the card of 7002, 7003 lacks the cards attribute, and 7004 has it but
// empty. The last two must be told apart: 7003 is skipped, while 7004 is stored with no cards.
const char* const kHeroes = R"(<heroes>
  <hero id="7001" name="Nine" position="3" localStanding="2" life="30"
        cards="700101,700102,700103,700104,700105,700106,700107,700108,700109" passive-skills="901801,901801">
    <variation index="0" equip="2,2,1,1,1,1,1,1" max="3,3,2"/>
    <variation index="1" equip="1,1,1,1,1,1,1,1,5" max="1,1,1,1,1,1,1,1"/>
  </hero>
  <hero id="7002" class="epic" unit-type="1" cards="700201" act-upon-summon="true" status-effect="15:-1:1:0:3:0"/>
  <hero id="7001" name="Again" cards="700201"/>
  <hero id="7003" name="No cards" position="1"/>
  <hero id="7004" name="After the broken one" cards=""/>
</heroes>)";

class HeroFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reloading the cards also clears the heroes of the test before, so each test starts from
    // fresh links.
    ASSERT_TRUE(CardDefInventory::Singleton()->fromXmlString(kCards, "cards.xml"));
    // The result is kept, not asserted, because this text makes the load return false while the
    // good heroes are still stored.
    heroesRead = HeroDefInventory::Singleton()->fromXmlString(kHeroes, "heroes.xml");
  }
  // Looks the hero up on each call, so a test that reloads the store does not go on using a
  // pointer to a dropped record.
  const HeroDef* hero(int id) { return HeroDefInventory::Singleton()->find(id); }
  bool heroesRead = false;
};

TEST_F(HeroFileTest, CardSlotsLinkToTheCardStore) {
  const HeroDef* nine = hero(7001);
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(nine->getName(), "Nine");  // the later duplicate is dropped
  // The unknown third id leaves slot 2 empty; the ninth id is ignored.
  EXPECT_EQ(nine->getCardCount(), 7);
  EXPECT_EQ(nine->getCard(2), nullptr);
  EXPECT_EQ(nine->getCard(3)->getCardId(), 700104);
  EXPECT_EQ(nine->getCard(3)->getCardIndex(), 3);
  EXPECT_EQ(nine->getCard(3)->getOwnerHeroId(), 7001);
  // Ownership comes from filling a slot: the ninth id gets no slot, so its card stays at -1, the
  // value for no owner.
  EXPECT_EQ(CardDefInventory::Singleton()->find(700109)->getOwnerHeroId(), -1);
  // The dropped duplicate of 7001 did not take over the card of 7002.
  EXPECT_EQ(CardDefInventory::Singleton()->find(700201)->getOwnerHeroId(), 7002);
  EXPECT_TRUE(nine->containsCard(700108));
  EXPECT_FALSE(nine->containsCard(700103));
  // A null card is matched like any other slot content, so it finds the gap at slot 2; a card of
  // another hero gives -1.
  EXPECT_EQ(nine->getCardIndex(nullptr), 2);  // the first empty slot
  EXPECT_EQ(nine->getCardIndex(CardDefInventory::Singleton()->find(700201)), -1);
  // Slots run from 0 to 7, so 8 is the first index past the end.
  EXPECT_EQ(nine->getCard(8), nullptr);
}

TEST_F(HeroFileTest, AttributesDefaultsAndPortraits) {
  const HeroDef* nine = hero(7001);
  // A missing class gives Basic, while a class that is not recognised, such as "epic" on 7002,
  // gives Unknown.
  EXPECT_EQ(nine->getClassType(), HeroClassType::Basic);  // no class attribute
  EXPECT_EQ(nine->getUnitType(), UnitType::Hero);
  EXPECT_EQ(nine->getHeroPosition(), 3);
  EXPECT_EQ(nine->getHeroLocalStandingIndex(), 2);
  EXPECT_EQ(nine->getLife(), 30);
  EXPECT_EQ(nine->getMaxExp(), 7777);
  EXPECT_EQ(nine->getImageFull(), "image/Hero/Pic/Full/7001.jpg");
  EXPECT_EQ(nine->getImageCut(), "image/Hero/Pic/Cut/7001.jpg");
  EXPECT_EQ(nine->getImageIcon(), "image/Hero/Pic/Icon/7001.png");
  // The list keeps its order and its repeats; it is not treated as a set.
  EXPECT_EQ(nine->getPassiveSkillIds(), (std::vector<int>{901801, 901801}));

  const HeroDef* creature = hero(7002);
  EXPECT_EQ(creature->getClassType(), HeroClassType::Unknown);
  EXPECT_EQ(creature->getUnitType(), UnitType::Creature);
  // Portrait paths are built from the id for heroes; a creature gets none.
  EXPECT_TRUE(creature->getImageFull().empty());
  EXPECT_TRUE(creature->getActUponAppear());
  EXPECT_EQ(creature->getStatusEffect(), "15:-1:1:0:3:0");
  EXPECT_EQ(creature->getHeroPosition(), 2);  // no row given: the middle row, never row 0
  EXPECT_TRUE(creature->getPassiveSkillIds().empty());
}

TEST_F(HeroFileTest, VariationsAndCopyLimits) {
  const HeroDef* nine = hero(7001);
  ASSERT_EQ(nine->getHeroVariationDefCount(), 2);
  EXPECT_EQ(nine->getHeroVariationDef(1)->getIndex(), 1);
  EXPECT_EQ(nine->getHeroVariationDef(2), nullptr);
  // Indexes on both sides of the valid range give null.
  EXPECT_EQ(nine->getHeroVariationDef(-1), nullptr);
  // The last variation decides the default deck; at most eight counts are used.
  EXPECT_EQ(nine->getDefaultEquipCounts(), (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));

  const CardDef* slot1 = nine->getCard(1);
  struct Case {
    int slot;
    int variation;
    int expected;
  };
  // The limit is looked up by slot in the variation's max list. With "3,3,2", slot 0 gives 3 and
  // slot 2 gives 2, even though slot 2 holds no card; slot 5 is past the three entries and gives
  // 1.
  const Case cases[] = {
      {0, 0, 3}, {2, 0, 2}, {5, 0, 1},  // past the short max list: one copy, never a read past the list
      {5, 1, 1}, {0, 7, 1},             // no variation with that index
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nine->getCardMaxQuantity(c.slot, c.variation), c.expected) << c.slot << "/" << c.variation;
  }
  EXPECT_EQ(nine->getCardMaxQuantity(slot1, 0), 3);
  // By card, a foreign card gives 0, unlike the fallback of one copy that applies to the hero's
  // own slots.
  EXPECT_EQ(nine->getCardMaxQuantity(CardDefInventory::Singleton()->find(700201), 0), 0);  // another hero's
  EXPECT_EQ(hero(7002)->getCardMaxQuantity(0, 0), 1);                                      // no variations at all
}

TEST_F(HeroFileTest, HeroWithoutCardsIsSkippedAndTheRestStillRead) {
  EXPECT_FALSE(heroesRead);
  // The skipped hero leaves no partly filled record behind, and reading goes on to 7004.
  EXPECT_EQ(hero(7003), nullptr);
  ASSERT_NE(hero(7004), nullptr);
  EXPECT_EQ(hero(7004)->getCardCount(), 0);
}

TEST_F(HeroFileTest, NewCardsDropTheHeroesThatPointedAtTheOldOnes) {
  // Heroes hold raw pointers to card records, so replacing the cards must drop the heroes too, or
  // their slots would point at freed records.
  ASSERT_TRUE(CardDefInventory::Singleton()->fromXmlString(kCards, "cards.xml"));
  EXPECT_TRUE(HeroDefInventory::Singleton()->empty());
  HeroDefInventory::Singleton()->fromXmlString(kHeroes, "heroes.xml");
  // Compares addresses, not ids, to prove that the slot points into the new card store.
  EXPECT_EQ(hero(7001)->getCard(0), CardDefInventory::Singleton()->find(700101));
}

TEST_F(HeroFileTest, BadFilesLeaveTheStoreAsItWas) {
  model_test::LogCapture log;
  EXPECT_FALSE(HeroDefInventory::Singleton()->fromXml("data/NoSuchHero.xml"));
  EXPECT_FALSE(HeroDefInventory::Singleton()->fromXmlString("<heroes><hero id='1'></heroes>", "bad.xml"));
  // The store is replaced after a successful parse, so hero 7001 from SetUp survives both
  // failures.
  EXPECT_NE(hero(7001), nullptr);
  EXPECT_EQ(log.problems.size(), 3u);  // missing, parse failure and its line
}

TEST(ProjectileFile, DefaultsOffsetsAndDuplicates) {
  ASSERT_TRUE(ProjectileDefInventory::Singleton()->fromXmlString(R"(<projectiles>
        <projectile id="1" name="Arrow" speed="0.25" interval="0.5" animation-id="3001"
                    impact-animation-id="3101,3102" impact-sound="hit.mp3" src-offset="40,60" dst-offset="7"/>
        <projectile id="2"/>
        <projectile id="1" name="Second"/>
      </projectiles>)",
                                                                 "projectiles.xml"));
  const ProjectileDef* arrow = ProjectileDefInventory::Singleton()->find(1);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->getName(), "Arrow");
  EXPECT_FLOAT_EQ(arrow->getSpeed(), 0.25f);
  EXPECT_FLOAT_EQ(arrow->getInterval(), 0.5f);
  EXPECT_EQ(arrow->getImpactAnimationIds(), (std::vector<int>{3101, 3102}));
  EXPECT_EQ(arrow->getSrcOffset(), (ProjectileDef::Offset{40, 60}));
  EXPECT_EQ(arrow->getDstOffset(), (ProjectileDef::Offset{7, 0}));  // a missing y reads 0

  const ProjectileDef* bare = ProjectileDefInventory::Singleton()->find(2);
  // A record read from a file takes 0 for a missing number, while a default-constructed one has
  // speed 0.1 and animation id -1, as the last two checks show.
  EXPECT_FLOAT_EQ(bare->getSpeed(), 0.0f);  // not the record's 0.1
  EXPECT_EQ(bare->getAnimationId(), 0);
  EXPECT_TRUE(bare->getImpactAnimationIds().empty());
  // Three elements give two records because the second one with id 1 is dropped; the load still
  // returns true.
  EXPECT_EQ(ProjectileDefInventory::Singleton()->size(), 2u);
  EXPECT_FLOAT_EQ(ProjectileDef().getSpeed(), 0.1f);
  EXPECT_EQ(ProjectileDef().getAnimationId(), -1);
}

TEST(InventoryStore, FirstRecordWinsAndEmptyStoreListsNothing) {
  Inventory<int> store;
  EXPECT_TRUE(store.getVector().empty());
  EXPECT_TRUE(store.insert(5, std::make_unique<int>(1)));
  // A refused insert reports false and leaves the stored value at 1, which is what the duplicate
  // checks on heroes and projectiles rest on.
  EXPECT_FALSE(store.insert(5, std::make_unique<int>(2)));
  EXPECT_EQ(*store.find(5), 1);
  EXPECT_EQ(store.find(6), nullptr);
  store.clear(true);
  EXPECT_TRUE(store.empty());
}

}  // namespace
