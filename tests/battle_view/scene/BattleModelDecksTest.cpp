// The decks of the battles the player model sets up: a campaign enemy's variation decks and
// start values, the practice sides' start values, and the rule for listed heroes.
#include <map>

#include "BattleViewTestSupport.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattlePlayerBuilders.h"
#include "model/HeroDefInventory.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

namespace {

using battleview_test::BattleScreenTest;

// Card id -> copies in the unit's deck.
std::map<int, int> deckOf(const BattleHero* unit) {
  std::map<int, int> copies;
  for (const SkillCard* card : unit->getAvailableCardArray()) ++copies[card->getCardId()];
  return copies;
}

const BattleHero* unitOf(int playerIndex, int heroId) {
  for (const BattleHero* unit : BattleLogic::Singleton().getPlayer(playerIndex)->getHeroArray())
    if (unit->getDefId() == heroId) return unit;
  return nullptr;
}

class BattleModelDecks : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    std::string error;
    ASSERT_TRUE(loadBattleContent(testsupport::kResources, error)) << error;
    cGamePlayer::singleton()->reset();
    team(HeroTeamType::Practice, {1001, 1005, 1002});
    team(HeroTeamType::PracticeOpponent, {1004, 1007, 1011});
    team(HeroTeamType::Campaign, {1001, 1005, 1002});
  }
  void team(HeroTeamType type, const std::vector<int>& ids) { battleview_test::equipTeam(type, ids); }
  void playToResult(int maxFrames) {
    for (int frame = 0; frame < maxFrames && arrivals.empty(); ++frame) {
      frames(1);
      if (cBattleScene* screen = scene()) person.act(*driver, screen);
    }
  }
  battleview_test::ScriptedPerson person;
};

TEST_F(BattleModelDecks, ListedHeroesTakeTheirDeckByTheArgumentsRule) {
  const HeroDef& kael = *HeroDefInventory::Singleton()->find(1001);    // equipped 2,2,1,1,1,1,1,1
  const HeroDef& brakka = *HeroDefInventory::Singleton()->find(1003);  // held by the model, nothing equipped
  const HeroDef& sprite = *HeroDefInventory::Singleton()->find(9001);  // a creature: not the model's
  const std::vector<int> ones(8, 1), none(8, 0);
  const std::vector<int> tenOfVariation{3, 1, 1, 1, 1, 1, 1, 1};
  struct Case {
    const char* what;
    const HeroDef& hero;
    int variation;
    bool variationDecks;
    const char* replay;
    std::vector<int> expected;
  } cases[] = {
      {"equipped deck", kael, 0, false, "", {2, 2, 1, 1, 1, 1, 1, 1}},
      {"nothing equipped: one of each", brakka, 0, false, "", ones},
      {"not the model's: one of each", sprite, 0, false, "", ones},
      {"variation 1: ten from its rule", kael, 1, true, "", tenOfVariation},
      {"variation 0 of an unequipped hero", brakka, 0, true, "", tenOfVariation},
      {"variation deck of a replay: four each", kael, 1, true, "x.replay.xml", std::vector<int>(8, 4)},
      {"variation deck of a hero not the model's", sprite, 0, true, "", none},
      {"a variation the hero lacks", kael, 5, true, "", none},
  };
  for (const Case& c : cases) {
    engine::RefPtr<BattleSceneArgs> args(
        BattleSceneArgs::create(true, "", c.replay, BattleMode::PVE, c.variationDecks, 0));
    EXPECT_EQ(listedHeroCopies(c.hero, c.variation, "Side", *args), c.expected) << c.what;
  }
  // Start values with cards replace the deck; one with a life only keeps it.
  engine::RefPtr<BattleSceneArgs> args(BattleSceneArgs::create(true, "", "", BattleMode::PVE, true, 0));
  HeroInitParams cards;
  cards.heroId = 1001;
  cards.playerName = "Side";
  cards.setCardQuantity(100103, 5);
  args->addHeroInitParams(cards);
  HeroInitParams life;
  life.heroId = 1003;
  life.playerName = "Side";
  life.life = 9;
  args->addHeroInitParams(life);
  EXPECT_EQ(listedHeroCopies(kael, 1, "Side", *args), (std::vector<int>{0, 0, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(listedHeroCopies(kael, 1, "Other side", *args), tenOfVariation);
  EXPECT_EQ(listedHeroCopies(brakka, 0, "Side", *args), tenOfVariation);
}

TEST_F(BattleModelDecks, ACampaignEnemyPlaysItsVariationDecksAndStartValuesToTheResult) {
  auto* args = BattleSceneArgs::create(true, "campaign_variations.xml", "", BattleMode::PVE, true, 0);
  ASSERT_NE(open(args), nullptr);
  ASSERT_TRUE(scene()->isInitialized());
  BattlePlayer* enemy = BattleLogic::Singleton().getPlayer(1);
  EXPECT_EQ(enemy->getName(), "Marsh Raiders");
  EXPECT_EQ(enemy->getType(), PlayerType::AI1Level);
  EXPECT_EQ(enemy->getAILevel(), 30);
  // Variation 1 of 1004 allows all eight cards: the first three times, the others once.
  const BattleHero* first = unitOf(1, 1004);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(deckOf(first).at(100401), 3);
  EXPECT_EQ(static_cast<int>(first->getAvailableCardCount()), 10);
  // 1007's deck order puts its last two cards on top.
  const BattleHero* second = unitOf(1, 1007);
  ASSERT_NE(second, nullptr);
  const auto& order = second->getAvailableCardArray();
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order.back()->getCardId(), 100708);
  // 1011's start values: life 7, four of its first card and two of its third.
  const BattleHero* third = unitOf(1, 1011);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->getHP(), 7);
  EXPECT_EQ(deckOf(third), (std::map<int, int>{{101101, 4}, {101103, 2}}));
  // The stage's start values stay with the argument, under the enemy's name.
  EXPECT_NE(scene()->getArgs()->findHeroInitParams(1011, "Marsh Raiders"), nullptr);
  // The own side keeps its equipped decks.
  EXPECT_EQ(deckOf(unitOf(0, 1001)).at(100101), 2);
  playToResult(60 * 60 * 60);
  ASSERT_FALSE(arrivals.empty());
  EXPECT_EQ(arrivals.front(), std::make_pair(23, 3));
}

TEST_F(BattleModelDecks, PracticeSidesTakeTheArgumentsStartValues) {
  auto* args = BattleSceneArgs::create(true, "SampleBattle_PV_AI.xml", "", BattleMode::Practice, false, 0);
  HeroInitParams own;
  own.heroId = 1005;
  own.playerName = "Local-Player";
  own.life = 11;
  own.deckOrder = {100508};
  args->addHeroInitParams(own);
  HeroInitParams theirs;
  theirs.heroId = 1005;  // a hero the computer's side does not field
  theirs.playerName = "AI-Player";
  theirs.life = 3;
  args->addHeroInitParams(theirs);
  ASSERT_NE(open(args), nullptr);
  ASSERT_TRUE(scene()->isInitialized());
  const BattleHero* unit = unitOf(0, 1005);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->getHP(), 11);
  EXPECT_EQ(unit->getMaxHP(), 11);
  EXPECT_EQ(unit->getAvailableCardArray().back()->getCardId(), 100508);
  EXPECT_EQ(BattleLogic::Singleton().getPlayer(1)->getAILevel(), 80);
  for (const BattleHero* other : BattleLogic::Singleton().getPlayer(1)->getHeroArray()) EXPECT_NE(other->getHP(), 3);
}

// Battle files (modes 5 and 8): a hero the file lists no cards for takes the player model's
// deck by the argument's rule; one with cards in the file plays those.
TEST_F(BattleModelDecks, BattleFileHeroesWithoutCardsTakeTheModelsDecksByTheArgumentsRule) {
  const std::map<int, int> equipped = {{100101, 2}, {100102, 2}, {100103, 1}, {100104, 1},
                                       {100105, 1}, {100106, 1}, {100107, 1}, {100108, 1}};
  const std::map<int, int> oneOfEach = {{100301, 1}, {100302, 1}, {100303, 1}, {100304, 1},
                                        {100305, 1}, {100306, 1}, {100307, 1}, {100308, 1}};
  // Ten from the variation's rule: the first card 11 minus the eight it allows, the rest once.
  std::map<int, int> kaelOfTen, brakkaOfTen = oneOfEach;
  for (const auto& entry : equipped) kaelOfTen[entry.first] = entry.first == 100101 ? 3 : 1;
  brakkaOfTen[100301] = 3;
  struct Case {
    const char* what;
    int mode;
    bool variationDecks;
    std::map<int, int> kael, brakka;
  };
  const Case cases[] = {
      {"battle file, equipped decks", BattleMode::Custom, false, equipped, oneOfEach},
      {"map battle, equipped decks", BattleMode::PVEMap, false, equipped, oneOfEach},
      {"battle file, variation decks", BattleMode::Custom, true, kaelOfTen, brakkaOfTen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (scene()) {  // off the last battle first: a new one opens on a later frame
      core->switchLayerTo(15);
      for (int i = 0; i < 30 && scene(); ++i) frames(1);
    }
    ASSERT_NE(open(BattleSceneArgs::create(true, "stages/model_decks.xml", "", c.mode, c.variationDecks, 0)), nullptr);
    ASSERT_TRUE(scene()->isInitialized());
    ASSERT_NE(unitOf(0, 1001), nullptr);
    EXPECT_EQ(deckOf(unitOf(0, 1001)), c.kael);
    EXPECT_EQ(deckOf(unitOf(0, 1003)), c.brakka);
    EXPECT_EQ(deckOf(unitOf(0, 1005)), (std::map<int, int>{{100501, 4}, {100502, 2}}));
    EXPECT_EQ(deckOf(unitOf(1, 1004)), (std::map<int, int>{{100401, 5}, {100402, 5}}));
  }
}

}  // namespace
