// The shipped content set: every file loads cleanly and its parts agree with each other
// and with what the battle rules and screens ask of them.

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "engine/core/FileUtils.h"
#include "framework/core/cLocalization.h"
#include "model/CardDefInventory.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"
#include "model/ProjectileDefInventory.h"

namespace {

// The content is read once for the whole suite and then only looked up, so the tests share the
// singletons filled by SetUpTestSuite. The outcome of loading is kept in statics and checked by
// the first test, while the others go straight to the inventories.
class ContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The file names below are relative, so the root has to be set before the first reading.
    engine::FileUtils::getInstance()->setContentRoot(QUELLMOOR_RESOURCES_DIR);
    model_test::LogCapture log;
    // The chain stops at the first file that fails, and the files after it are then not read at
    // all.
    loaded = CardDefInventory::Singleton()->fromXml("data/Card.xml") &&
             HeroDefInventory::Singleton()->fromXml("data/Hero.xml") &&
             ProjectileDefInventory::Singleton()->fromXml("data/Projectile.xml") &&
             GameConfig::Singleton()->fromXml("data/GameConfig.xml");
    // Copied out because the capture ends with this function, while the test that looks at the
    // messages runs later.
    problems = log.problems;
  }
  static const CardDef* card(int id) { return CardDefInventory::Singleton()->find(id); }
  static const HeroDef* unit(int id) { return HeroDefInventory::Singleton()->find(id); }

  static bool loaded;
  static std::vector<std::string> problems;
};

// Stays false unless all four readings succeed.
bool ContentTest::loaded = false;
std::vector<std::string> ContentTest::problems;

TEST_F(ContentTest, EveryFileLoadsWithoutWarnings) {
  EXPECT_TRUE(loaded);
  // The message after << is evaluated only when the check fails, so front() is called only when
  // the list has an element.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // A file without entries could load without a message, so the count is checked as well.
  EXPECT_GT(ProjectileDefInventory::Singleton()->size(), 0u);
}

TEST_F(ContentTest, PlayerHeroesHaveEightCardsAndDeckRules) {
  for (int id = 1001; id <= 1023; ++id) {
    const HeroDef* hero = unit(id);
    ASSERT_NE(hero, nullptr) << id;
    EXPECT_EQ(hero->getUnitType(), UnitType::Hero) << id;
    EXPECT_NE(hero->getClassType(), HeroClassType::Unknown) << id;
    EXPECT_GE(hero->getHeroPosition(), 1) << id;
    EXPECT_LE(hero->getHeroPosition(), 3) << id;
    EXPECT_GT(hero->getLife(), 0) << id;
    for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
      const CardDef* slotCard = hero->getCard(slot);
      // Fatal, because the next lines use the pointer; one missing card ends this test.
      ASSERT_NE(slotCard, nullptr) << id << " slot " << slot;
      // Card ids are built from the hero id and the slot counted from 1: hero 1001 has 100101 in
      // slot 0 and 100108 in slot 7.
      EXPECT_EQ(slotCard->getCardId(), id * 100 + slot + 1);
      EXPECT_EQ(slotCard->getSlotNum(), slot + 1);
      EXPECT_FALSE(slotCard->isSystemCard());
    }
    ASSERT_GE(hero->getHeroVariationDefCount(), 1) << id;
    const auto& defaults = hero->getDefaultEquipCounts();
    // The default counts of the eight slots add up to a deck of ten cards.
    EXPECT_EQ(std::accumulate(defaults.begin(), defaults.end(), 0), 10) << id;
    for (int v = 0; v < hero->getHeroVariationDefCount(); ++v) {
      const cHeroVariationDef* variation = hero->getHeroVariationDef(v);
      EXPECT_EQ(variation->getCardMaxQuantities().size(), 8u) << id;
      for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
        // Checked against each variation of the hero, so the default deck stays within the slot
        // limits whichever variation is used.
        EXPECT_LE(defaults[slot], variation->getCardMaxQuantity(slot)) << id << " slot " << slot;
      }
    }
  }
  for (int id : {1001, 1003, 1004}) EXPECT_NE(unit(id), nullptr);  // the default team
}

TEST_F(ContentTest, OtherUnitsAndWhatTheRulesExpectOfThem) {
  struct Case {
    int id;
    UnitType type;
  };
  const Case cases[] = {{9005, UnitType::Creature},
                        {9007, UnitType::Creature},
                        {9018, UnitType::Totem},
                        {9020, UnitType::Totem},
                        {9999, UnitType::Corpse}};
  for (const Case& c : cases) {
    ASSERT_NE(unit(c.id), nullptr) << c.id;
    EXPECT_EQ(unit(c.id)->getUnitType(), c.type) << c.id;
  }
  // A totem's passive skill id follows the pattern of card ids: the unit id times 100, plus 1.
  EXPECT_EQ(unit(9018)->getPassiveSkillIds(), std::vector<int>{901801});
  EXPECT_EQ(unit(9020)->getPassiveSkillIds(), std::vector<int>{902001});
  EXPECT_EQ(card(102303)->getSummonAction()->getSummonUnitId(), 9020);  // the Mystic totem's summoner
  EXPECT_EQ(card(900501)->getOwnerHeroId(), 9005);
  const CardDef* rise = unit(9999)->getCard(0);
  // Fatal, because the checks below use the card that makes a corpse rise.
  ASSERT_NE(rise, nullptr);
  EXPECT_TRUE(rise->isSystemCard());
  EXPECT_NE(rise->findAction(CardActionType::Revive, ""), nullptr);

  // Cards of summoned units are cast automatically and never owned.
  for (const HeroDef* def : HeroDefInventory::Singleton()->getVector()) {
    // Heroes are the opposite case: the test of player heroes requires that none of their cards is
    // a system card.
    if (def->getUnitType() == UnitType::Hero) continue;
    // Uses the unit's own card count, because the eight slots are a rule for heroes.
    for (int slot = 0; slot < def->getCardCount(); ++slot) {
      EXPECT_TRUE(def->getCard(slot)->isSystemCard()) << def->getId();
    }
  }
}

TEST_F(ContentTest, ActionsNameExistingTargetsUnitsAndCounterCards) {
  // These rules rewrite their summon action's unit while they resolve.
  const std::set<int> rewrittenSummons = {100906, 101803};
  for (const CardDef* def : CardDefInventory::Singleton()->getVector()) {
    // Other code takes the first group by index, as the checks for special cards do, so a card
    // without groups is not allowed.
    ASSERT_FALSE(def->getActionGroups().empty()) << def->getCardId();
    for (const CardActionGroup* group : def->getActionGroups()) {
      for (const CardAction* action : group->getActions()) {
        // A target name that matches nothing is read as a null target, so this finds misspelled
        // names in the card file.
        EXPECT_NE(action->getTarget(), nullptr) << def->getCardId();
        if (action->getType() == CardActionType::Summon) {
          // The cast relies on the type check just above it; each action type has its own class
          // with its own ids.
          int id = static_cast<const CardSummonAction*>(action)->getSummonUnitId();
          if (rewrittenSummons.count(def->getCardId()) == 0) {
            EXPECT_NE(unit(id), nullptr) << def->getCardId();
          }
        }
        if (action->getType() == CardActionType::Transform) {
          EXPECT_NE(unit(static_cast<const CardTransformAction*>(action)->getFinalUnitId()), nullptr);
        }
        // For a Counter status the second parameter selects the kind. When it is 1, the third
        // parameter is the id of a card, which has to exist.
        if (action->getType() == CardActionType::StatusEffect &&
            static_cast<const CardEffectAction*>(action)->getEffectId() == StatusEffectType::Counter &&
            action->getParamInt(1) == 1) {
          EXPECT_NE(card(action->getParamInt(2)), nullptr) << def->getCardId();
        }
      }
    }
  }
  // A unit's built-in counter that makes a counter card names an existing card too.
  EXPECT_EQ(unit(9007)->getStatusEffect(), "15:-1:1:0:3:0");
}

// Every card id the skill-card factory gives a rule of its own, with what that rule reads.
TEST_F(ContentTest, SpecialCardsCarryWhatTheirRulesRead) {
  // What a rule needs from its card: nothing beyond the card itself, one or two parameters on the
  // direct action, one on the direct damage action, or actions with certain names. A heal is a
  // direct action but not a direct damage action, so the two parameter checks are not
  // interchangeable.
  enum Needs { Nothing, DirectParam, DirectParams2, DamageParam, Named };
  struct Case {
    std::vector<int> ids;
    Needs needs;
    std::vector<std::string> names;  // action names the rule looks up
  };
  // A card given a rule that reads parameters or looks up action names belongs in the row for that
  // need. Otherwise a change to the card file could take away what the rule reads without failing
  // here.
  const std::vector<Case> cases = {
      {{100106, 100705, 100706, 100504, 101007, 100807, 101202, 102101, 101106, 101204, 101402, 101504,
        101701, 102004, 102006, 102104, 102202, 102306, 100602, 101005, 101203, 101006, 900501},
       Nothing,
       {}},
      // P0: the first parameter of the direct action.
      {{100601, 102105, 101501, 102001, 101902, 102102, 102201, 102304, 102305, 102308}, DirectParam, {}},
      {{100801}, DirectParams2, {}},
      // Q0: the first parameter of the direct damage action.
      {{100101, 100305, 101301, 100105, 101401, 101601, 100205, 100302, 100502, 100505, 100808, 100905, 101008, 101104,
        100805},
       DamageParam,
       {}},
      // A0: the first parameter of the action being run.
      {{100203, 100703, 102005, 101603}, DirectParam, {}},
      {{100605, 100802, 101001}, Named, {"self-damage"}},
      {{100803, 100806}, Named, {"self-damage", "main"}},
      {{101904}, Named, {"attack", "heal"}},
      {{100906}, Named, {"kill"}},
      {{102107}, Named, {"sacrifice"}},
  };
  for (const Case& c : cases) {
    for (int id : c.ids) {
      const CardDef* def = card(id);
      // Fatal, because every check below uses the card.
      ASSERT_NE(def, nullptr) << id;
      switch (c.needs) {
        case DirectParam:
          ASSERT_NE(def->getDirectAction(), nullptr) << id;
          EXPECT_GE(def->getDirectAction()->getParamCount(), 1u) << id;
          break;
        case DirectParams2:
          EXPECT_GE(def->getDirectAction()->getParamCount(), 2u) << id;
          break;
        case DamageParam:
          ASSERT_NE(def->getDirectDamageAction(), nullptr) << id;
          EXPECT_GE(def->getDirectDamageAction()->getParamCount(), 1u) << id;
          break;
        // Nothing needs no further check, and Named is covered by the loop below, which does no
        // work for rows without names.
        default:
          break;
      }
      for (const std::string& name : c.names) {
        // The type is part of the search, so an action with the right name but another type does
        // not satisfy the rule.
        EXPECT_NE(def->findAction(CardActionType::Direct, name), nullptr) << id << " " << name;
      }
    }
  }
  // Cleanse strips statuses with its first action and heals with the next.
  const auto& cleanse = card(100702)->getActionGroups()[0]->getActions();
  EXPECT_EQ(cleanse[0]->getType(), CardActionType::StatusEffect);
  EXPECT_EQ(static_cast<const CardDirectAction*>(cleanse[1])->getDamageType(), DamageType::Heal);
  EXPECT_NE(card(100906)->getSummonAction(), nullptr);          // Brainwash summons its stolen unit
  EXPECT_NE(card(101803)->getSummonAction(), nullptr);          // Second Wind summons the spirit
  EXPECT_GE(card(101602)->getActionGroups()[0]->getLoop(), 2);  // Hundred Fists strikes repeatedly
}

TEST_F(ContentTest, ConfigurationHasEveryTable) {
  const GameConfig* config = GameConfig::Singleton();
  const auto leagues = config->getLeagueDefs();
  ASSERT_EQ(leagues.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    // League ids run from 1 without gaps, in the order of the list.
    EXPECT_EQ(leagues[i].getLeagueId(), i + 1);
    if (i > 0) {
      // Strictly rising, so no two leagues begin at the same score.
      EXPECT_GT(leagues[i].getScoreRequirement(), leagues[i - 1].getScoreRequirement());
    }
    EXPECT_GT(leagues[i].getAIReplaceSec(), 0);
  }
  const auto pages = config->getPVEMapDefs();
  ASSERT_FALSE(pages.empty());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p].getPage(), static_cast<int>(p) + 1);
    const auto battles = pages[p].getPVEMapBattleDefs();
    ASSERT_EQ(battles.size(), 12u);
    for (int k = 0; k < 12; ++k) {
      // Battle ids run on across pages of twelve: the first battle of the second page has p = 1
      // and k = 0, which gives 13. It requires battle 12, the last one of the page before. Battle
      // 1 requires 0, which is no battle.
      int id = 12 * static_cast<int>(p) + k + 1;
      EXPECT_EQ(battles[k].getBattleId(), id);
      EXPECT_EQ(battles[k].getBattleIdRequirement(), id - 1);
      EXPECT_FALSE(battles[k].getFile().empty());
      // An id of 0 means that the battle has no prize hero.
      if (battles[k].getPrizeHeroId() != 0) {
        EXPECT_NE(unit(battles[k].getPrizeHeroId()), nullptr);
      }
    }
  }
  EXPECT_FALSE(config->getPVEBattleDefs().empty());
  EXPECT_FALSE(config->getHeroLevels().empty());
  EXPECT_FALSE(config->getRankDefs().empty());
  EXPECT_FALSE(config->getMissionWinBattleGemDefs().empty());
  EXPECT_GT(config->getDustShopDustCost(), 0);
  EXPECT_GT(config->getPlayerMaxStamina(), 0);
  EXPECT_FLOAT_EQ(config->getLeagueLoseRewardGoldRatio(), 0.25f);
}

TEST_F(ContentTest, EveryTextTheModelAsksForExistsInEnglish) {
  cLocalization* localization = cLocalization::sharedLocalization();
  // The path, the bundles and the locale are all set up before the first text is looked up,
  // because the texts used further down come from this shared object.
  localization->setDirectoryPath2(cLocalization::kEnglish, std::string(QUELLMOOR_RESOURCES_DIR) + "/iPhone/en/text");
  for (const char* bundle : {"heroName", "cardSkillName", "cardSkillDesc", "userInterface"}) {
    localization->addTextBundle(bundle);
  }
  localization->setLocale(cLocalization::kEnglish);
  // Uses a check that does not stop the test, so one run lists all missing keys with their
  // bundles.
  auto has = [&](const char* bundle, const std::string& key) {
    EXPECT_TRUE(localization->hasText(bundle, key)) << bundle << " " << key;
  };
  for (const HeroDef* def : HeroDefInventory::Singleton()->getVector()) {
    std::string id = std::to_string(def->getId());
    has("heroName", "HERO_NAME_" + id);
    has("heroName", "HERO_DESC_" + id);
    // Unlock and speech bubble texts are required for heroes only; other units need just a name
    // and a description.
    if (def->getUnitType() == UnitType::Hero) {
      has("heroName", "HERO_UNLOCK_DESC_" + id);
      has("heroName", "HERO_PVE_SPEECH_BUBBLE_" + id);
    }
  }
  for (const CardDef* def : CardDefInventory::Singleton()->getVector()) {
    has("cardSkillName", "HERO_SKILL_NAME_" + std::to_string(def->getCardId()));
    has("cardSkillDesc", "HERO_SKILL_DESC_" + std::to_string(def->getCardId()));
    // Every placeholder of a description is filled from the card.
    std::string desc = getSkillDesc(def->getCardId());
    // A brace left in the finished text means that a placeholder was not replaced, and the message
    // shows the whole description.
    EXPECT_EQ(desc.find('{'), std::string::npos) << def->getCardId() << ": " << desc;
    EXPECT_NE(getSkillTypeName(def->getCardId()), "");
  }
  for (int type : {1, 2, 4, 5, 6, 7, 8, 9, 12, 17, 19, 25, 26, 27}) {
    EXPECT_NE(getStatusEffectName(type), "") << type;
    EXPECT_NE(getStatusEffectDesc(type), "") << type;
  }
  for (const char* league : {"NOVICE", "ADVENTURER", "WARRIOR", "EXPERT", "MASTER", "CHAMPION"}) {
    has("userInterface", std::string("LEAGUE_TYPE_") + league);
  }
  // A hero that a campaign map gives away says so, and names that map.
  const char* const ordinals[] = {"first", "second", "third", "fourth", "fifth"};
  for (const auto& page : GameConfig::Singleton()->getPVEMapDefs()) {
    for (const auto& battle : page.getPVEMapBattleDefs()) {
      // There are ordinals for five pages, so later pages are skipped before the array is indexed.
      // Battles without a prize hero have no unlock text to compare.
      if (battle.getPrizeHeroId() == 0 || page.getPage() > 5) continue;
      const std::string unlock = getHeroUnlockDesc(battle.getPrizeHeroId());
      // Pages count from 1 and the array from 0: a prize on page 2 takes ordinals[1], so the text
      // must contain "second campaign map".
      EXPECT_NE(unlock.find(std::string(ordinals[page.getPage() - 1]) + " campaign map"), std::string::npos)
          << battle.getPrizeHeroId() << ": " << unlock;
    }
  }
}

}  // namespace
