/*
 * Reads a small card file from a string and checks how the card and target inventories turn its
 * attributes, actions and target names into objects, and how faulty input is reported. SetUp reads
 * the text anew before each test, and both stores are process-wide singletons. The target store
 * therefore grows with every reading, and tests compare its size with an earlier value instead of
 * a fixed number. Tests that check messages start a log capture before the reading they are
 * interested in.
 */
#include <gtest/gtest.h>

#include <set>

#include "ModelTestSupport.h"
#include "model/CardDefInventory.h"

namespace {

// Target names are unique to this file: the target store is never cleared.
const char* const kCards = R"(<cards>
  <targets>
    <target name="cf-enemy" team="1" region="0" rule="0"/>
    <target name="cf-self" team="0" region="0" rule="8"/>
    <target name="cf-previous" team="0" region="0" rule="16"/>
    <target name="cf-both" team="2"/>
  </targets>
  <card id="1" name="First" cost="2" num="5" preview="false" safe-select="true" damage-present="variable"
        skill-type="magical" show-time="turn-end">
    <action loop="0"><damage target="cf-enemy" type="1" value="4" param="3,,5" target-loop="1"/></action>
    <action><damage target="cf-self" type="0" value="1"/><note/><status target="cf-enemy" id="4" param="-2"/></action>
  </card>
  <card id="1" name="Duplicate" cost="9"/>
  <card id="2" skill-type="Physical" show-time="later" damage-present="none">
    <action loop="3" unique-target="true"><damage target="cf-self" type="3" value="6"/></action>
  </card>
  <card id="3">
    <action><damage target="cf-self" type="3" value="6" name="main"/>
            <status target="cf-self" id="8" value="1" param="-1"/>
            <summon target="missing" unit-id="9001" target-loop="3"/></action>
  </card>
  <card id="4">
    <action><status target="cf-enemy" id="4" param="2"/><damage target="cf-previous" type="0" value="2"/></action>
  </card>
</cards>)";

class CardFileTest : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp makes the framework skip the test body, so no test goes on to use
  // cards that were not read. The second argument is the name that appears in messages about the
  // text.
  void SetUp() override { ASSERT_TRUE(CardDefInventory::Singleton()->fromXmlString(kCards, "cards.xml")); }
  CardDef* card(int id) { return CardDefInventory::Singleton()->find(id); }
};

TEST_F(CardFileTest, CardAttributesAndTheirDefaults) {
  const CardDef* first = card(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getName(), "First");  // the duplicate id is dropped
  EXPECT_EQ(first->getManaCost(), 2);
  EXPECT_EQ(first->getSlotNum(), 5);
  EXPECT_FALSE(first->getCanPreview());
  EXPECT_TRUE(first->getRequireSafeSelect());
  EXPECT_EQ(first->getDamagePresent(), CardDamagePresent::Variable);
  EXPECT_EQ(first->getSkillType(), SkillType::Magical);
  EXPECT_EQ(first->getShowTime(), UseCardMoment::TurnEnd);

  const CardDef* second = card(2);
  // This card leaves out its cost and preview attributes, so these two are the defaults: cost 0
  // and preview allowed.
  EXPECT_EQ(second->getManaCost(), 0);
  EXPECT_TRUE(second->getCanPreview());
  EXPECT_EQ(second->getSkillType(), SkillType::Unknown);  // texts are case-sensitive
  // The text "later" names no known moment, so the value falls back to Normal and the card is
  // still read.
  EXPECT_EQ(second->getShowTime(), UseCardMoment::Normal);
  EXPECT_EQ(second->getDamagePresent(), CardDamagePresent::None);
  EXPECT_EQ(second->getOwnerHeroId(), -1);
  // The text has five card elements, but id 1 appears twice, which leaves ids 1 to 4.
  EXPECT_EQ(CardDefInventory::Singleton()->size(), 4u);
}

TEST_F(CardFileTest, GroupsAndActions) {
  const auto& groups = card(1)->getActionGroups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->getLoop(), 1);  // loop 0 runs once
  EXPECT_EQ(card(2)->getActionGroups()[0]->getLoop(), 3);
  EXPECT_TRUE(card(2)->getActionGroups()[0]->getUniqueTarget());

  const CardAction* damage = groups[0]->getActions()[0];
  EXPECT_EQ(damage->getParams(), (std::vector<std::string>{"3", "5"}));  // empty pieces dropped
  EXPECT_EQ(damage->getTargetLoop(), 1);
  // Parameter indexes count the pieces that were kept: "3,,5" gives 3 at index 0 and 5 at index 1.
  // Index 7 is past the end and reads as 0.
  EXPECT_EQ(damage->getParamInt(1), 5);
  EXPECT_EQ(damage->getParamInt(7), 0);
  EXPECT_EQ(damage->getTarget()->getTeam(), TargetingTeam::Opposing);

  // The unknown element still counts for the indexes.
  const auto& mixed = groups[1]->getActions();
  // The group has three child elements: damage, note and status. The note yields no action, so the
  // status sits at position 1 of the list but keeps index 2 from the file.
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_EQ(mixed[0]->getIndex(), 0);
  EXPECT_EQ(mixed[1]->getIndex(), 2);
  EXPECT_EQ(mixed[1]->getType(), CardActionType::StatusEffect);

  const CardAction* summon = card(3)->getActionGroups()[0]->getActions()[2];
  // An unresolved target name leaves a null target, but the action itself is kept along with its
  // other attributes.
  EXPECT_EQ(summon->getTarget(), nullptr);  // no target of that name
  EXPECT_EQ(summon->getTargetLoop(), 3);
  EXPECT_EQ(static_cast<const CardSummonAction*>(summon)->getSummonUnitId(), 9001);

  // This target gives no region or rule, so the checks below show their defaults.
  const CardActionTarget* both = ActionTargetInventory::Singleton()->findByName("cf-both");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->getRegion(), StageRegion::All);
  EXPECT_EQ(both->getRule(), TargetingRule::Any);
}

TEST_F(CardFileTest, QuestionsAboutActions) {
  struct Case {
    int id;
    DamageType damageType;
    int damage;
    bool enemy;
    bool blocksAsync;
    bool magic;
  };
  // For card 1 the damage is the 4 of the first group; the 1 that the second group deals to its
  // own side is not added.
  const Case cases[] = {
      {1, DamageType::Magical, 4, true, false, true},
      {2, DamageType::None, 0, false, false, false},     // heal only: no direct damage action
      {3, DamageType::None, 6, false, true, false},      // the action named "main" gives the damage
      {4, DamageType::Physical, 2, true, false, false},  // rule 16 aims where the status aimed
  };
  for (const Case& c : cases) {
    const CardDef* def = card(c.id);
    EXPECT_EQ(def->getDamageType(), c.damageType) << c.id;
    EXPECT_EQ(def->getDamage(), c.damage) << c.id;
    EXPECT_EQ(def->isDamageEnemyCard(), c.enemy) << c.id;
    EXPECT_EQ(def->isBlockAsyncResolve(), c.blocksAsync) << c.id;
    EXPECT_EQ(def->hasMagicDamage(), c.magic) << c.id;
  }
  std::set<StatusEffectType> effects;
  // The result is the number of effects found, and the effects themselves go into the set.
  EXPECT_EQ(card(1)->getActionStatusEffects(effects), 1);
  EXPECT_EQ(*effects.begin(), StatusEffectType::ArmorBreak);  // Armored with a negative value
  // The set is cleared before each card because the checks read its first element, and a leftover
  // from an earlier card could sort ahead of the new one.
  effects.clear();
  card(4)->getActionStatusEffects(effects);
  // The same status id 4 as on card 1, but with a parameter of 2 instead of -2: the sign decides
  // between Armored and ArmorBreak.
  EXPECT_EQ(*effects.begin(), StatusEffectType::Armored);
  effects.clear();
  card(3)->getActionStatusEffects(effects);
  EXPECT_EQ(*effects.begin(), StatusEffectType::Slow);
  EXPECT_NE(card(3)->findAction(CardActionType::Any, "main"), nullptr);
  // The name exists on this card but belongs to the damage action, so asking for another type
  // finds nothing.
  EXPECT_EQ(card(3)->findAction(CardActionType::StatusEffect, "main"), nullptr);
  EXPECT_TRUE(card(3)->isSummonCard());
}

TEST_F(CardFileTest, StarCountsByClassAndNumber) {
  CardDef def;
  // Basic and Rare share a column. They have stars from number 5 on, growing to three at 8, while
  // Dust has two from the start. Number 9 lies outside the eight slots and has none for any class.
  const int expected[][3] = {
      // number, basic or rare, dust
      {1, 0, 2}, {4, 0, 2}, {5, 1, 2}, {6, 1, 2}, {7, 2, 2}, {8, 3, 3}, {9, 0, 0},
  };
  for (const auto& row : expected) {
    def.setSlotNum(row[0]);
    EXPECT_EQ(def.getStarCount(HeroClassType::Basic), row[1]) << row[0];
    EXPECT_EQ(def.getStarCount(HeroClassType::Rare), row[1]) << row[0];
    EXPECT_EQ(def.getStarCount(HeroClassType::Dust), row[2]) << row[0];
    EXPECT_EQ(def.getStarCount(HeroClassType::Unknown), 0) << row[0];
  }
  EXPECT_EQ(def.getStarCount(), 0);  // no owner hero
}

TEST_F(CardFileTest, ReadingAgainKeepsTheFirstTargetsAndFindsThemByName) {
  // Taken after SetUp, because earlier readings have already left targets in the store.
  std::size_t targets = ActionTargetInventory::Singleton()->size();
  ASSERT_TRUE(CardDefInventory::Singleton()->fromXmlString(kCards, "cards.xml"));
  EXPECT_EQ(ActionTargetInventory::Singleton()->size(), targets + 4);
  const CardAction* damage = card(1)->getActionGroups()[0]->getActions()[0];
  // Several targets now share this name. The freshly read action must point to the very object
  // that a lookup by name returns.
  EXPECT_EQ(damage->getTarget(), ActionTargetInventory::Singleton()->findByName("cf-enemy"));
}

TEST_F(CardFileTest, BadFilesAreReportedAndChangeNothing) {
  model_test::LogCapture log;
  EXPECT_FALSE(CardDefInventory::Singleton()->fromXml("data/NoSuchCard.xml"));
  EXPECT_TRUE(log.contains("Error: missing file [data/NoSuchCard.xml]."));
  EXPECT_FALSE(CardDefInventory::Singleton()->fromXmlString("<cards>\n<card id='1'>\n</cards>", "broken.xml"));
  EXPECT_TRUE(log.contains("Error: failed to parse XML file [broken.xml]."));
  EXPECT_TRUE(log.contains("broken.xml line 2"));
  EXPECT_FALSE(CardDefInventory::Singleton()->fromXmlString("", "empty.xml"));
  // The cards read by SetUp are still there after three failed readings.
  EXPECT_NE(card(4), nullptr);
}

TEST_F(CardFileTest, StatusWithValueAttributeIsStillReadAndReported) {
  model_test::LogCapture log;
  // SetUp's reading took place before the capture existed, so the text is read again to produce
  // the message. The status of card 3 has both a value and a param.
  ASSERT_TRUE(CardDefInventory::Singleton()->fromXmlString(kCards, "cards.xml"));
  EXPECT_TRUE(log.contains("Did you accidentally typed 'param' as 'value'?"));
  // The param is used even though the message was logged.
  EXPECT_EQ(card(3)->getEffectAction()->getParamInt(0), -1);
}

}  // namespace
