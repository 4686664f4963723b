// The players' and units' smaller operations the battle screen and its tutorials use:
// restoring a side by taking a copy's objects, unselecting by card id, a hero's card
// views, card copies, the passive-skill store and the tutorial's dialog look-ups.

#include "BattleTestSupport.h"
#include "battle/cards/PassiveSkill.h"
#include "battle/cards/SkillCardFactory.h"
#include "battle/players/Guided.h"

using namespace battletest;

// restore hands the copy's own objects over to the live side instead of copying values across, so
// the checks compare card pointers and owner links as well as numbers.
TEST(PlayerOperations, RestoreTakesTheCopysObjectsAndRecreateMakesANewSide) {
  Arena arena({1001, 1005}, {1003});
  BattlePlayerFactory& factory = BattlePlayerFactory::Singleton();
  std::unique_ptr<BattlePlayer> copy = factory.duplicate(*arena.own);
  // HP and hand size are read before the damage, and the card pointers before the restore, because
  // the copy gives its cards away there and could no longer supply them.
  const int hp = arena.ownUnit(0)->getHP();
  const std::size_t hand = arena.own->getHandCards().size();
  const std::vector<SkillCard*> copiedCards = copy->getCards();
  // Damage after the duplicate makes the side differ from its copy, so the HP check below passes
  // only if the restore brings the older unit back.
  arena.ownUnit(0)->takeDamage(4, DamageType::True);
  factory.restore(*arena.own, *copy);
  EXPECT_EQ(arena.own->getCards(), copiedCards) << "the side holds the copy's own cards now";
  EXPECT_EQ(arena.ownUnit(0)->getHP(), hp);
  EXPECT_EQ(arena.ownUnit(0)->getOwner(), arena.own);
  // The links have to agree both ways: card to unit to this side, and unit back to card. A card
  // still pointing at a replaced unit, or at the copy as its side, would fail here.
  for (SkillCard* card : arena.own->getCards()) {
    ASSERT_NE(card->getOwner(), nullptr);
    EXPECT_EQ(card->getOwner()->getOwner(), arena.own) << "every card belongs to one of the side's units";
    const auto& owned = card->getOwner()->getSkillCards();
    EXPECT_NE(std::find(owned.begin(), owned.end(), card), owned.end()) << "and its unit lists it";
  }
  EXPECT_EQ(arena.own->getHandCards().size(), hand);
  EXPECT_TRUE(copy->getCards().empty());
  EXPECT_EQ(copy->getHeroCount(), 0);

  // The first copy holds neither cards nor heroes any more, so recreate gets a fresh duplicate,
  // this time of the enemy side. The new side must keep that side's index as well as its hero
  // count.
  std::unique_ptr<BattlePlayer> second = factory.duplicate(*arena.enemy);
  BattlePlayer* made = factory.recreate(PlayerType::Local, *second);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getHeroCount(), arena.enemy->getHeroCount());
  EXPECT_EQ(made->getIndex(), arena.enemy->getIndex());
}

// unselectCard answers with a status, 0 for a card put back and 1 when no selection has that id.
TEST(PlayerOperations, UnselectByCardIdFindsThisSidesSelection) {
  Arena arena({1001, 1005}, {1003});
  BattleLogic& logic = arena.logic();
  logic.setSceneState(4);
  SkillCard* card = arena.own->getHandCards().front();
  ASSERT_EQ(logic.selectCard(card), SelectResult::Ok);
  // The card is checked as Selected after an update has run; a step of 0.0f is enough for that.
  logic.update(0.0f);
  ASSERT_EQ(card->getLocation(), CardLocation::Selected);
  // The wrong id is tried first, while the selection stands, so the 1 comes from the id and not
  // from an empty selection. That failed call must also leave the card selected, or the next one
  // could not return 0.
  EXPECT_EQ(arena.own->unselectCard(card->getCardId() + 1000000), 1) << "no such selection";
  EXPECT_EQ(arena.own->unselectCard(card->getCardId()), 0);
  EXPECT_EQ(card->getLocation(), CardLocation::Hand);
}

TEST(PlayerOperations, AHerosCardViewsCopiesAndThePassiveSkillStore) {
  Arena arena({1001}, {1003});
  BattleHero* hero = arena.ownUnit(0);
  // The clone is a separate list of the same SkillCard pointers, not of copied cards. After one
  // draw the hero's list is shorter by one while the clone keeps its length.
  std::vector<SkillCard*> deck = hero->cloneCurrentAvailableCards();
  EXPECT_EQ(deck, hero->getAvailableCardArray());
  hero->drawCard();
  EXPECT_EQ(deck.size(), hero->getAvailableCardArray().size() + 1) << "the clone stays as it was";
  EXPECT_EQ(hero->getHeroCardArray(), hero->getSkillCards());
  int visited = 0;
  // The visitor returns false for the first card and true for the second, so the walk must report
  // true and leave the count at 2. The hero needs at least two cards for this to hold.
  EXPECT_TRUE(hero->forEachSkillCard([&](SkillCard*) { return ++visited == 2; }));
  EXPECT_EQ(visited, 2) << "the walk stops at the first true";

  SkillCard* original = hero->getAvailableCardArray().back();
  original->setLocation(CardLocation::Hand);
  // The store's count tells the two kinds of copy apart: duplicate(false) leaves it alone and the
  // unique_ptr owns the result, while duplicate(true) raises it by one and the test does not
  // delete that card.
  const int stored = SkillCardFactory::Singleton().getCount();
  std::unique_ptr<SkillCard> loose(original->duplicate(false));
  EXPECT_EQ(loose->getCardId(), original->getCardId());
  EXPECT_EQ(loose->getLocation(), CardLocation::Hand);
  EXPECT_EQ(loose->getOwner(), hero);
  EXPECT_EQ(SkillCardFactory::Singleton().getCount(), stored) << "an unmanaged copy is the caller's";
  SkillCard* managed = original->duplicate(true);
  EXPECT_EQ(SkillCardFactory::Singleton().getCount(), stored + 1);
  EXPECT_TRUE(managed->getManaged());

  // Emptying the shared store makes the final count of 1 exact, whatever ran before. It also shows
  // that the unknown id 1 gives null and leaves no entry behind.
  PassiveSkillFactory::Singleton().clear();
  EXPECT_EQ(PassiveSkillFactory::create(1, hero), nullptr);
  std::unique_ptr<PassiveSkill> first = PassiveSkillFactory::create(901801, hero);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getOwner(), hero);
  // The store keeps an object of its own, apart from the one handed to the caller: that one has
  // the hero as owner, this one has none. The pointer therefore stays usable after first.reset().
  const PassiveSkill* kept = PassiveSkillFactory::Singleton().find(901801);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->getName(), "CoffinTotem");
  EXPECT_EQ(kept->getOwner(), nullptr) << "the store's skill outlives any unit";
  first.reset();
  // The returned skill is dropped at once; only the effect on the store matters, which must
  // neither replace its entry nor add a second.
  PassiveSkillFactory::create(901801, hero);
  EXPECT_EQ(PassiveSkillFactory::Singleton().find(901801), kept) << "the first one made stays";
  EXPECT_EQ(PassiveSkillFactory::Singleton().getCount(), 1);
}

TEST(PlayerOperations, TutorialDialogItemsAreFoundByShowTimeTurnIndexAndText) {
  Arena arena({1001}, {1003});  // turn 1
  BattleTutorial tutorial(2);
  tutorial.addDialogItem({0, 2, "LATER", 1, 0, true, "narrator"});
  // The references are compared with look-up results after more items were added, so adding an
  // item must not move the earlier ones in memory. A -1 for the turn matches whatever turn it is.
  DialogItem& anyTurn = tutorial.addDialogItem({-1, -1, "ANY", 1, 2, false, "guide"});
  DialogItem& now = tutorial.addDialogItem({0, 1, "NOW", 3, 0, true, "narrator"});
  EXPECT_EQ(tutorial.findDialogItem(1), &anyTurn) << "the turn-2 item waits";
  EXPECT_EQ(tutorial.findDialogItem(3), &now);
  tutorial.nextDialogIndex();
  EXPECT_EQ(tutorial.findDialogItem(3), nullptr) << "its dialog index has passed";
  // The look-up by text id ignores the current turn: it finds the turn-2 item during turn 1, which
  // findDialogItem passed over.
  EXPECT_EQ(tutorial.findDialogItemByTextId("LATER")->turn, 2);
  EXPECT_EQ(tutorial.findDialogItemByTextId("NONE"), nullptr);
  tutorial.setCurrDialogItem(&now);
  EXPECT_EQ(tutorial.getCurrDialogItem(), &now);
  std::vector<SkillCard*> previews;
  std::vector<int> highlighted;
  tutorial.getPreviewTargets(previews);
  tutorial.getHighlightHeroes(highlighted);
  EXPECT_TRUE(previews.empty() && highlighted.empty());

  std::vector<std::string> events;
  // The sink is shared by all tutorials and captures the local events list by reference, so it has
  // to be taken out again before this test ends.
  BattleTutorial::setAnalyticsSink([&](const std::string& event, const auto& params) {
    events.push_back(event + ":" + params.at(0).first + "=" + params.at(0).second);
  });
  tutorial.setAnalysitcData("T2_DRAW");
  BattleTutorial::setAnalyticsSink({});
  // With an empty sink the call must do nothing, so the list still holds the single entry from
  // before.
  tutorial.setAnalysitcData("unheard");
  EXPECT_EQ(events, (std::vector<std::string>{"TUTORIAL:Step=T2_DRAW"}));
}
