/*
 * Drives the shared cGamePlayer through experience, decks, owned cards, currencies and teams, and
 * checks what is stored in the settings and read back. The fixture points the settings at a
 * temporary folder, loads cards, heroes and levels, and then resets the player, which builds on
 * all of these. Heroes belong to the player's hero store, and init replaces that store, so hero
 * pointers and teams taken before it must not be used after it. The league and cOtherPlayer tests
 * stand alone and set up what they need.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <vector>

#include "ModelTestSupport.h"
#include "TempFolder.h"
#include "engine/core/UserDefault.h"
#include "framework/core/cLocalization.h"
#include "model/CardDefInventory.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/ModelHooks.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

namespace {

// Heroes 1001..1004 and 2001 (a hero outside the player range) with two cards each,
// a creature, and a system card.
const char* const kCards = R"(<cards>
  <card id="100101" num="1"/><card id="100102" num="2"/><card id="100201" num="1"/><card id="100202" num="2"/>
  <card id="100301" num="1"/><card id="100302" num="2"/><card id="100401" num="1"/><card id="100402" num="2"/>
  <card id="200101" num="1"/><card id="900101" summon-card="true"/>
</cards>)";
// Position and localStanding set the team order: 1003 ranks 100, 1001 ranks 101, 1004 ranks 200
// and 1002 ranks 300. Changing them changes the sorting, filter and default team checks below.
const char* const kHeroes = R"(<heroes>
  <hero id="1001" position="1" localStanding="1" cards="100101,100102"><variation index="0" max="3,3"/></hero>
  <hero id="1002" position="3" localStanding="0" cards="100201,100202"><variation index="0" max="3,3"/></hero>
  <hero id="1003" position="1" localStanding="0" cards="100301,100302"><variation index="0" max="3,3"/></hero>
  <hero id="1004" position="2" localStanding="0" cards="100401,100402"><variation index="0" max="3,3"/></hero>
  <hero id="2001" position="2" cards="200101"/>
  <hero id="9001" unit-type="1" position="2" cards="900101"><variation index="0" max="3"/></hero>
</heroes>)";
// The requirements are per level, not totals: levels are reached at 100, 300 and 600 experience,
// and 600 is also the cap.
const char* const kLevels = R"(<config><heroLevels>
  <heroLevel level="1" expRequire="100"/><heroLevel level="2" expRequire="200"/><heroLevel level="3" expRequire="300"/>
</heroLevels></config>)";

// The player and the inventories are process-wide and carry state from one test to the next, so
// SetUp rebuilds all that these tests read.
class PlayerModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before reset, which writes the empty teams to the settings; otherwise they would
    // go to whatever file was set before.
    engine::UserDefault::getInstance()->setFilePath((folder / "UserDefault.json").string());
    // Cards go first because heroes link to them by id and because loading cards empties the hero
    // store.
    ASSERT_TRUE(CardDefInventory::Singleton()->fromXmlString(kCards, "cards.xml"));
    ASSERT_TRUE(HeroDefInventory::Singleton()->fromXmlString(kHeroes, "heroes.xml"));
    ASSERT_TRUE(GameConfig::Singleton()->fromXmlString(kLevels, "levels.xml"));
    player->reset();
  }
  // Drops the settings instance so that the next test opens its own file instead of keeping these
  // values in memory.
  void TearDown() override { engine::UserDefault::destroyInstance(); }
  // Gives null for heroes the player cannot have, such as 2001 and 9001.
  cHero* hero(int id) { return player->getPlayerHeroInventory()->find(id); }
  CardDef* card(int id) { return CardDefInventory::Singleton()->find(id); }
  // Reduces a team to ids, which stay comparable after init has replaced the hero objects.
  std::vector<int> teamIds(HeroTeamType type) {
    std::vector<int> ids;
    for (const cHero* h : player->getHeroTeam(type)) ids.push_back(h->getHeroDef()->getId());
    return ids;
  }

  cGamePlayer* player = cGamePlayer::singleton();
  // Declared before folder, because members are initialised in declaration order and folder is
  // built from its path.
  quellmoor::test::TempFolder temp;
  const std::filesystem::path folder{temp.path()};
};

TEST_F(PlayerModelTest, LevelWalkOverTheConfiguredTable) {
  struct Case {
    int total;
    int level;
    float exp;
    float requirement;
  };
  // Each row gives total, level, experience within the level, and what the level needs. For 250,
  // the first 100 pay for level 1 and 150 of the next 200 remain. At 600 the table is used up:
  // level 3, nothing left over, and the requirement stays at the last row's 300.
  const Case cases[] = {{0, 0, 0, 100}, {99, 0, 99, 100}, {100, 1, 0, 200}, {250, 1, 150, 200}, {600, 3, 0, 300}};
  for (const Case& c : cases) {
    cHero* h = hero(1001);
    // Starts each row from zero, since addHeroExp adds to the running total.
    h->resetHeroExp();
    h->addHeroExp(c.total);
    EXPECT_EQ(h->getCurrentLevel(), c.level) << c.total;
    EXPECT_FLOAT_EQ(h->getCurrentExp(), c.exp) << c.total;
    EXPECT_FLOAT_EQ(h->getCurrentRequireExp(), c.requirement) << c.total;
  }
  // 100 + 200 + 300, the sum of the table.
  EXPECT_EQ(cHero::getMaxExpCap(), 600);
}

TEST_F(PlayerModelTest, ExperienceStaysWithinTheCapAndRemembersThePreviousLevel) {
  std::vector<int> levelUps;
  model_hooks::setHeroLevelUp([&](int id) { levelUps.push_back(id); });
  cHero* h = hero(1003);
  h->addHeroExp(250);
  // 250 + 1000 is cut to the cap of 600, which takes the hero from level 1 straight to level 3.
  h->addHeroExp(1000);
  EXPECT_FLOAT_EQ(h->getCurrentTotalExp(), 600);
  EXPECT_EQ(h->getLastLevel(), 1);  // before the change
  EXPECT_FLOAT_EQ(h->getLastExp(), 150);
  EXPECT_FLOAT_EQ(h->getLastTotalExp(), 600);  // the last total is already the new one
  // The total stops at 0 instead of going negative.
  h->addHeroExp(-5000);
  EXPECT_FLOAT_EQ(h->getCurrentTotalExp(), 0);
  // One event for each call that changed the level: 0 to 1, 1 to 3, and 3 back to 0. A jump over
  // two levels counts once, and a drop raises the event too.
  EXPECT_EQ(levelUps, (std::vector<int>{1003, 1003, 1003}));
  h->addHeroExp(10);  // no level change, no event
  EXPECT_EQ(levelUps.size(), 3u);
  // The hook holds a reference to the local levelUps, so it must be removed before this test
  // returns.
  model_hooks::setHeroLevelUp({});

  // An empty config replaces the level table with nothing, so the 10 points held and the 50 added
  // are both cut to 0.
  ASSERT_TRUE(GameConfig::Singleton()->fromXmlString("<config/>", "empty.xml"));
  h->addHeroExp(50);
  EXPECT_EQ(h->getCurrentLevel(), 0);
  EXPECT_FLOAT_EQ(h->getCurrentRequireExp(), 0);
  EXPECT_FLOAT_EQ(h->getCurrentTotalExp(), 0);  // the cap of an empty table is 0
}

TEST_F(PlayerModelTest, DeckEquipAndUnequipLimits) {
  cHeroVariation* deck = hero(1001)->getVariation(0);
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(hero(1001)->getVariation(1), nullptr);
  EXPECT_FALSE(deck->unequipCard(card(100101)));  // empty deck
  // Indexes 0, 3, 6 and 9 take 100102, so the deck gets four of it and six of 100101. equipCard
  // accepts all ten although the variation's max is 3: the limit it applies is the deck size.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(deck->equipCard(card(i % 3 == 0 ? 100102 : 100101)));
  EXPECT_FALSE(deck->equipCard(card(100101)));
  EXPECT_EQ(deck->getEquipCardCount(), 10);
  EXPECT_EQ(deck->getEquippedCardCount(100102), 4);
  // Counts are listed by the hero's card slot, not by deck position, and unused slots read 0.
  EXPECT_EQ(hero(1001)->getHeroEquipCardCounts(0), (std::array<int, 8>{6, 4, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(hero(1001)->getHeroEquippedCardCountByCardIndex(0, 5), 0);    // empty slot
  EXPECT_EQ(hero(1001)->getHeroEquippedCardCountByCardID(3, 100101), 0);  // no such variation

  EXPECT_FALSE(deck->unequipCard(card(100201)));  // not in the deck
  // Cards were added in the order 100102, 100101, 100101 and so on, so removing the front copy
  // moves a 100101 to position 0.
  EXPECT_TRUE(deck->unequipCard(card(100102)));   // the first copy, at the front
  EXPECT_EQ(deck->getEquipCard(0), card(100101));
  // Nine cards are left, so position 9 is now past the end.
  EXPECT_EQ(deck->getEquipCard(9), nullptr);
  deck->sortEquipCard();
  // After sorting, the six copies of 100101 fill positions 0 to 5 and the three left of 100102
  // follow.
  EXPECT_EQ(deck->getEquipCard(5), card(100101));
  EXPECT_EQ(deck->getEquipCard(6), card(100102));
  deck->unequipCardAll();
  EXPECT_EQ(deck->getEquipCardCount(), 0);

  // A summoned creature's decks never count.
  cHero creature(HeroDefInventory::Singleton()->find(9001));
  // Hero 9001 is not in the player's store, so the creature is built directly from its record; its
  // deck takes the card, but the count still reads 0.
  creature.getVariation(0)->equipCard(card(900101));
  EXPECT_EQ(creature.getHeroEquippedCardCountByCardID(0, 900101), 0);
}

TEST_F(PlayerModelTest, OwnedCardsAndHeroes) {
  cPlayerCardInventory* cards = player->getPlayerCardInventory();
  EXPECT_EQ(cards->find(900101), nullptr);  // system cards are never owned
  EXPECT_EQ(cards->getCardCount(900101), 0);
  cards->updatePlayerCardToQuantity(100101, 4);
  cards->updatePlayerCardByQuantity(card(100102), 7);
  cards->updatePlayerCardByQuantity(424242, 1);  // unknown: nothing happens
  // 4 + 7 over the two cards of the hero.
  EXPECT_EQ(cards->getHeroCardCount(hero(1001)->getHeroDef()), 11);
  cards->updatePlayerCardToQuantity(100102, INT_MAX);  // the sum holds at the largest count
  EXPECT_EQ(cards->getHeroCardCount(hero(1001)->getHeroDef()), INT_MAX);
  cards->updatePlayerCardToQuantity(100102, 7);
  // The state follows from the owned cards: 11 make the hero active, 3 leave it incomplete and
  // none leaves it locked.
  EXPECT_EQ(player->getHeroActiveState(hero(1001)), HeroActiveState::Active);
  cards->updatePlayerCardToQuantity(100201, 3);
  EXPECT_EQ(player->getHeroActiveState(hero(1002)), HeroActiveState::Incomplete);
  EXPECT_EQ(player->getHeroActiveState(hero(1003)), HeroActiveState::Locked);

  EXPECT_EQ(hero(2001), nullptr);  // outside the player hero range
  EXPECT_EQ(hero(9001), nullptr);
  EXPECT_EQ(player->getPlayerHeroInventory()->size(), 4u);

  // Most equipped first, then most cards owned, then lowest id.
  hero(1004)->getVariation(0)->equipCard(card(100401));
  // 1004 owns no cards, yet its one equipped card puts it ahead of 1001 with 11 owned.
  EXPECT_EQ(player->getHeroVector(HeroPositionFilter::All).front(), hero(1004));
  std::vector<cHero*> front = player->getHeroVector(HeroPositionFilter::Front);
  // These are the two heroes with position 1. Neither has a card equipped, so the 11 owned cards
  // put 1001 first.
  EXPECT_EQ(front, (std::vector<cHero*>{hero(1001), hero(1003)}));
  // 4 lies outside the filter's values and gives an empty list rather than all heroes.
  EXPECT_TRUE(player->getHeroVector(static_cast<HeroPositionFilter>(4)).empty());
}

TEST_F(PlayerModelTest, CurrenciesSpendOnlyWhatIsThere) {
  player->addGem(5);
  // A refused spend takes nothing, not even the part that is there.
  EXPECT_FALSE(player->spendGem(6));
  EXPECT_EQ(player->getGem(), 5);
  EXPECT_TRUE(player->spendGem(5));
  player->addGold(-30);
  // Adding a negative amount is not held at zero, so the balance can go below it, and then even a
  // price of 0 is too much.
  EXPECT_EQ(player->getGold(), -30);
  EXPECT_FALSE(player->isEnoughGold(0));
  player->addDust(INT_MAX);
  player->addDust(INT_MAX);  // saturates instead of wrapping
  EXPECT_EQ(player->getDust(), INT_MAX);
  player->addToken(2);
  EXPECT_TRUE(player->spendToken(2));
  EXPECT_FALSE(player->spendToken(1));
}

TEST_F(PlayerModelTest, TeamEditingRules) {
  // This team is not loaded by init, so it starts empty and the default heroes do not get in the
  // way.
  const HeroTeamType t = HeroTeamType::Opponent;
  EXPECT_FALSE(player->removeHeroTeamHero(t, hero(1001)));  // empty team
  for (int id : {1001, 1002, 1003}) ASSERT_TRUE(player->addHeroTeamHero(t, hero(id)));
  EXPECT_TRUE(player->addHeroTeamHero(t, hero(1001)));  // repeats are allowed
  EXPECT_TRUE(player->addHeroTeamHero(t, hero(1001)));
  EXPECT_FALSE(player->addHeroTeamHero(t, hero(1004)));  // five is the limit
  EXPECT_EQ(teamIds(t), (std::vector<int>{1001, 1002, 1003, 1001, 1001}));
  // Removing by hero takes out the first match alone, leaving 1002, 1003, 1001, 1001.
  EXPECT_TRUE(player->removeHeroTeamHero(t, hero(1001)));
  EXPECT_TRUE(player->removeHeroTeamHero(t, 9));  // outside the team: nothing removed
  // The literal 0 is taken as an index, not as a null hero, so 1002 goes.
  EXPECT_TRUE(player->removeHeroTeamHero(t, 0));
  EXPECT_EQ(teamIds(t), (std::vector<int>{1003, 1001, 1001}));
  player->sortHeroTeamByPositionB2F(t);
  // The rank is position * 100 + localStanding, highest first here: 1001 gives 101 and 1003 gives
  // 100.
  EXPECT_EQ(teamIds(t), (std::vector<int>{1001, 1001, 1003}));  // 101 before 100
  player->setHeroTeam(t, {hero(1002), hero(1004), hero(1003)});
  player->sortHeroTeamByPositionF2B(t);
  // The same ranks in rising order: 100, 200, 300.
  EXPECT_EQ(teamIds(t), (std::vector<int>{1003, 1004, 1002}));
  EXPECT_TRUE(player->getHeroTeam(static_cast<HeroTeamType>(11)).empty());
  // Team types outside the valid range are refused on writing and read as empty.
  EXPECT_FALSE(player->addHeroTeamHero(static_cast<HeroTeamType>(0), hero(1001)));
}

TEST_F(PlayerModelTest, TeamsRoundTripThroughTheSettings) {
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  // After reset every team is stored empty, and an empty stored team loads the defaults.
  EXPECT_EQ(settings->getIntegerForKey("hero-team-7-index-4", -1), 0);
  EXPECT_EQ(teamIds(HeroTeamType::League2), (std::vector<int>{1001, 1003, 1004}));
  EXPECT_TRUE(player->getHeroTeam(HeroTeamType::Opponent).empty());  // not loaded by init

  player->setHeroTeam(HeroTeamType::League2, {hero(1004), hero(1002)});
  player->saveHeroTeam(HeroTeamType::League2);
  EXPECT_EQ(settings->getIntegerForKey("hero-team-2-index-0"), 1004);
  // Unused slots are written as 0, so a shorter team overwrites what a longer one had stored.
  EXPECT_EQ(settings->getIntegerForKey("hero-team-2-index-2", -1), 0);
  player->setCurrPvpTeamType(HeroTeamType::League3);
  player->saveCurrPvpTeam();
  player->setCurrPVEMapPage(3);
  player->saveCurrPveMapPage();
  // Edits the stored team directly, since the player would not hand out hero 2001. Slot 2 stays 0,
  // which also tests a gap in the middle.
  settings->setIntegerForKey("hero-team-3-index-1", 2001);  // a hero the player does not own
  settings->setIntegerForKey("hero-team-3-index-3", 1002);

  // From here on the settings pointer refers to a destroyed object and must not be used; the
  // checks after this go through the player.
  engine::UserDefault::destroyInstance();  // as after a restart
  engine::UserDefault::getInstance()->setFilePath((folder / "UserDefault.json").string());
  // Must be init and not reset, because reset would overwrite the saved teams with empty ones.
  player->init();
  EXPECT_EQ(teamIds(HeroTeamType::League2), (std::vector<int>{1004, 1002}));
  // The unowned 2001 and the empty slots are skipped, and the rest close up without gaps.
  EXPECT_EQ(teamIds(HeroTeamType::League3), (std::vector<int>{1002}));
  EXPECT_EQ(player->getCurrPvpTeamType(), HeroTeamType::League3);
  EXPECT_EQ(player->getCurrPVEMapPage(), 3);
}

TEST_F(PlayerModelTest, InitDropsTeamsThatPointIntoTheOldHeroStore) {
  player->addHeroTeamHero(HeroTeamType::Opponent, hero(1002));
  // init replaces the hero objects, so a team kept across it would hold dangling pointers.
  player->init();
  EXPECT_TRUE(player->getHeroTeam(HeroTeamType::Opponent).empty());
  EXPECT_EQ(player->getHeroTeam(HeroTeamType::League1).front(), hero(1001));  // the new store's hero
}

TEST(Leagues, TypesTiersTextsAndLookup) {
  // Indexed by league id. Ids 1 to 4 come in pairs and 5 to 16 in threes, so league 9 has type 4
  // and tier 2. Ids 0 and 17 lie just outside the range and give 0 for both.
  const int types[] = {0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 0};
  const int tiers[] = {0, 1, 2, 1, 2, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 0};
  for (int id = 0; id <= 17; ++id) {
    EXPECT_EQ(cGamePlayer::getLeagueType(id), types[id]) << id;
    EXPECT_EQ(cGamePlayer::getLeagueTier(id), tiers[id]) << id;
  }
  model_test::LogCapture quiet;
  cLocalization* localization = cLocalization::sharedLocalization();
  localization->setDirectoryPath2(cLocalization::kEnglish, std::string(QUELLMOOR_RESOURCES_DIR) + "/iPhone/en/text");
  localization->addTextBundle("userInterface");
  localization->setLocale(cLocalization::kEnglish);
  // Checks that the key exists before returning its text; otherwise a missing key could pass
  // because both sides of a comparison fall back to the same value.
  auto text = [&](const char* key) {
    EXPECT_TRUE(localization->hasText("userInterface", key)) << key;
    return localization->getText("userInterface", key);
  };
  // League 0 has type 0 but shows the same text as type 1.
  EXPECT_EQ(cGamePlayer::getLeagueTypeString(0), text("LEAGUE_TYPE_NOVICE"));
  EXPECT_EQ(cGamePlayer::getLeagueTypeString(2), text("LEAGUE_TYPE_NOVICE"));
  EXPECT_EQ(cGamePlayer::getLeagueTypeString(9), text("LEAGUE_TYPE_EXPERT"));
  EXPECT_EQ(cGamePlayer::getLeagueTypeString(16), text("LEAGUE_TYPE_CHAMPION"));

  ASSERT_TRUE(GameConfig::Singleton()->fromXmlString("<config/>", "empty.xml"));
  // With no leagues at all, the result is a default record with id 0.
  EXPECT_EQ(cGamePlayer::getLeagueDefByID(3).getLeagueId(), 0);  // none configured
  ASSERT_TRUE(GameConfig::Singleton()->fromXmlString(
      R"(<config><leagues><league leagueId="4" name="a"/><league leagueId="5"/><league leagueId="4" name="b"/>
           </leagues></config>)",
      "leagues.xml"));
  // Of two leagues with the same id, the first in the file is found.
  EXPECT_EQ(cGamePlayer::getLeagueDefByID(4).getName(), "a");
  EXPECT_EQ(cGamePlayer::getLeagueDefByID(9).getLeagueId(), 4);  // unknown: the first league
}

TEST(OtherPlayer, DefaultsAndTeamLimit) {
  cOtherPlayer* other = cOtherPlayer::create(42, "Rival");
  // create hands over one reference, which the release at the end of the test gives back.
  EXPECT_EQ(other->getReferenceCount(), 1u);
  EXPECT_EQ(other->getType(), "Player");
  EXPECT_EQ(other->getStatus(), 0);
  EXPECT_EQ(other->getRelationship(), cOtherPlayer::Relationship::None);
  EXPECT_FALSE(other->getHasInvitation());
  HeroDef def;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(other->addHeroToHeroTeam(cHero::create(&def)));
  cHero extra(&def);
  // The sixth hero is refused, so the team does not hold a pointer to this stack object.
  EXPECT_FALSE(other->addHeroToHeroTeam(&extra));
  EXPECT_EQ(other->getHeroTeam().size(), 5u);
  other->removeAllHeroFromHeroTeam();
  EXPECT_TRUE(other->getHeroTeam().empty());
  other->release();
}

}  // namespace
