// The adventure screen through real taps: a campaign-map battle from its slot through
// the popup, played to the end on the battle screen by a scripted player, the result
// screen and back to the map; a practice battle played to its end and back to the practice
// page; practice starts and the computer team's draw.
#include "EntryScreenTestSupport.h"
#include "battle_view/shader/cShaderProgram.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/input/Event.h"
#include "engine/scene/input/EventDispatcher.h"
#include "framework/dialogs/cDialogs.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "screens/battle_entry/cPVEMapPopup.h"

namespace battle_entry_test {
namespace {

class AdventureFlow : public EntryScreenTest {
 protected:
  void SetUp() override {
    EntryScreenTest::SetUp();
    game.battles[1] = samplePage();
  }
};

TEST_F(AdventureFlow, ACampaignBattleFromTheMapIsPlayedAndComesBackToTheMap) {
  SetUpScreens(true);
  game.owned = {1001, 1002, 1003, 1005};
  auto* adventure = open<cAdventurePrepare>(24, nullptr);
  ASSERT_NE(adventure, nullptr);
  EXPECT_EQ(adventure->getMode(), 8);  // no argument: the campaign page
  EXPECT_TRUE(shown("campaign-page"));
  EXPECT_FALSE(shown("practice-page"));
  // Cleared, next and locked battles read apart; a gem battle (id 4) shows its gem.
  EXPECT_TRUE(shown("btnSlot-0-tick"));
  EXPECT_FALSE(shown("btnSlot-0-arrow"));
  EXPECT_TRUE(shown("btnSlot-1-arrow"));
  EXPECT_TRUE(shown("btnSlot-2-lock"));
  EXPECT_TRUE(shown("btnSlot-3-gem"));
  EXPECT_FALSE(shown("btnSlot-3-art"));
  EXPECT_TRUE(shown("page-lock-2"));
  const engine::ShaderProgram* grey = cShaderProgram::grayScale();
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(driver->findByName("btnSlot-2-art")->getGLProgram(), grey) << "a locked battle is drawn grey";
  EXPECT_NE(driver->findByName("btnSlot-1-art")->getGLProgram(), grey);

  // A locked slot opens nothing; the next battle opens its popup with the file's teams.
  tap("btnSlot-2");
  EXPECT_EQ(adventure->getMapPopup(), nullptr);
  tap("btnSlot-1");
  cPVEMapPopup* popup = adventure->getMapPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getBattle().id, 2);
  EXPECT_EQ(popup->getTeams().player, (std::vector<int>{1001, 1004, 1002}));
  EXPECT_EQ(popup->getTeams().enemy, (std::vector<int>{1011, 1010, 1018}));
  EXPECT_EQ(textOf("map-popup-cost"), "x1");

  // The team the backend confirms is the file's heroes the player owns (1004 is not).
  tap("btnMapBattle");
  ASSERT_EQ(game.confirmedTeams.size(), 1u);
  EXPECT_EQ(game.confirmedTeams[0], (std::vector<int>{1001, 1002}));
  EXPECT_TRUE(game.playedMapBattles.empty()) << "the battle waits for the confirmed team";
  ASSERT_NE(popup->getBusyPopup(), nullptr);
  EXPECT_EQ(popup->getBusyPopup()->getLabel()->getString(), "Connecting.");
  tap("btnMapBattle");
  EXPECT_EQ(game.confirmedTeams.size(), 1u) << "one start at a time";
  FakeEntryGame::answer(game.pendingConfirm);
  EXPECT_EQ(game.team(10), (std::vector<int>{1001, 1002}));
  EXPECT_TRUE(game.storedTeams[10]);
  EXPECT_EQ(game.playedMapBattles, std::vector<int>{2});
  FakeEntryGame::answer(game.pendingMapBattle);
  cBattleScene* battle = waitFor<cBattleScene>();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->getBattleMode(), BattleMode::PVEMap);

  // The scripted player plays the local side to the end; the result goes to the game.
  game.onReport = [this](const std::string&, bool won) {
    game.result.mapWin = won;
    game.result.mapRewardGold = 80;
    game.result.mapRewardExp = 8;
  };
  battleview_test::ScriptedPerson person;
  for (int frame = 0; frame < 60 * 600 && !current<cVictory>(); ++frame) {
    frames(1);
    if (auto* scene = current<cBattleScene>()) person.act(*driver, scene);
  }
  cVictory* result = current<cVictory>();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(game.reported.size(), 1u);
  const bool won = game.reported[0] == "winPVEMap";
  EXPECT_TRUE(won || game.reported[0] == "losePVEMap");
  EXPECT_EQ(result->getMode(), 8);
  EXPECT_EQ(result->getRewards().won, won);
  advance(4.5f);
  EXPECT_EQ(textOf("reward-gold-value"), won ? "80" : "0");
  EXPECT_EQ(textOf("reward-exp-value"), "8");
  tap("btnNext");
  EXPECT_TRUE(result->isOnSecondPage());
  ASSERT_TRUE(waitForResultButtons());
  tap("btnPlay");
  auto* back = waitFor<cAdventurePrepare>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getMode(), 8);
}

TEST_F(AdventureFlow, AtStepFiftyEightTheBattleButtonSignsUpAndTheBattleFollowsTheChain) {
  SetUpScreens(false);
  game.tutorial = true;
  game.tutorialStep = 58;
  auto* adventure = open<cAdventurePrepare>(24, nullptr);
  ASSERT_NE(adventure, nullptr);
  tap("btnSlot-1");
  cPVEMapPopup* popup = adventure->getMapPopup();
  ASSERT_NE(popup, nullptr);
  tap("btnMapBattle");
  EXPECT_EQ(game.signUps, std::vector<int>{59});
  ASSERT_NE(popup->getBusyPopup(), nullptr);
  EXPECT_EQ(popup->getBusyPopup()->getLabel()->getString(), "Saving your team.");
  tap("btnMapBattle");  // every button waits for the chain
  EXPECT_EQ(game.signUps.size(), 1u);
  EXPECT_TRUE(game.playedMapBattles.empty());

  // The packages, then the stages after them, counted on the busy popup.
  game.files = {0.42f, 1, 3};
  game.signUpState(1);
  frames(1);
  EXPECT_EQ(popup->getBusyPopup()->getLabel()->getString(), "Downloading new content 42% 2 of 4");
  game.signUpState(5);
  frames(1);
  EXPECT_EQ(popup->getBusyPopup()->getLabel()->getString(), "Downloading new content 100% 4 of 4");

  // Connected and out of the tutorial: the battle starts without a second tap.
  game.tutorial = false;
  FakeEntryGame::answer(game.pendingSignUp);
  ASSERT_EQ(game.confirmedTeams.size(), 1u);
  FakeEntryGame::answer(game.pendingConfirm);
  EXPECT_EQ(game.playedMapBattles, std::vector<int>{2});
  FakeEntryGame::answer(game.pendingMapBattle);
  for (int i = 0; i < 120 && arrivals.empty(); ++i) frames(1);
  ASSERT_FALSE(arrivals.empty());
  EXPECT_EQ(arrivals.back().screen, 13);
}

TEST_F(AdventureFlow, APopupShowsFourHeroesASideAndAMissingFileFallsBackToTheFirstBattle) {
  SetUpScreens(false);
  game.battles[1][1].file = "Lv_25.xml";
  auto* adventure = open<cAdventurePrepare>(24, nullptr);
  ASSERT_NE(adventure, nullptr);
  tap("btnSlot-1");
  cPVEMapPopup* popup = adventure->getMapPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getTeams().enemy, (std::vector<int>{1011, 1017, 1010, 1007}));
  for (int k = 0; k < 4; ++k) {
    const std::string box = "map-popup-enemy-" + std::to_string(k);
    ASSERT_NE(driver->findByName(box), nullptr) << box;
    EXPECT_NE(driver->findByName(box)->getChildByTag(700), nullptr) << box << " holds its hero's picture";
  }
  EXPECT_EQ(textOf("map-popup-mine"), "Your team");
  EXPECT_EQ(textOf("map-popup-theirs"), "Enemy team");
  tap("btnMapClose");
  EXPECT_EQ(adventure->getMapPopup(), nullptr);

  game.battles[1][1].file = "Lv_99_missing.xml";
  auto* again = open<cAdventurePrepare>(24, nullptr);
  ASSERT_NE(again, nullptr);
  tap("btnSlot-1");
  ASSERT_NE(again->getMapPopup(), nullptr);
  EXPECT_EQ(again->getMapPopup()->getTeams().enemy, (std::vector<int>{1011, 1010, 1018}));
}

TEST_F(AdventureFlow, PracticeStartsWithTheDrawnBackgroundAndRefusesAnEmptyTeam) {
  SetUpScreens(false);
  game.active = {1001, 1002, 1003};
  auto* adventure = open<cAdventurePrepare>(24, engine::Integer::create(4));
  ASSERT_NE(adventure, nullptr);
  EXPECT_TRUE(shown("practice-page"));
  // An empty computer team is drawn at the build, from the heroes with ten cards.
  EXPECT_EQ(game.team(7).size(), 3u);

  tap("btnPracticeBattle");
  EXPECT_NE(adventure->getOpenDialog(), nullptr);
  EXPECT_TRUE(arrivals.empty());

  game.teams[5] = {1001, 1003};
  adventure->getOpenDialog()->close();
  frames(30);
  game.nextRandom = 0;  // the pool [1, 1, 1, 2]: index 0 is background 1
  tap("btnPracticeBattle");
  frames(20);
  ASSERT_EQ(arrivals.size(), 1u);
  ASSERT_NE(arrivals[0].battle, nullptr);
  EXPECT_EQ(arrivals[0].battle->battleMode, BattleMode::Practice);
  EXPECT_EQ(arrivals[0].battle->battleFile, "SampleBattle_PV_AI.xml");
  EXPECT_EQ(arrivals[0].battle->backgroundIndex, 1);
}

TEST_F(AdventureFlow, APracticeBattleIsPlayedOnTheBattleScreenAndComesBackToThePracticePage) {
  SetUpScreens(true);
  game.active = {1001, 1002, 1003};
  game.teams[5] = {1001, 1003};
  // The battle screen builds both sides from the player model's practice teams.
  loadShippedContent();
  cGamePlayer::singleton()->reset();
  battleview_test::equipTeam(HeroTeamType::Practice, {1001, 1003});
  battleview_test::equipTeam(HeroTeamType::PracticeOpponent, {1002, 1004});
  auto* adventure = open<cAdventurePrepare>(24, engine::Integer::create(4));
  ASSERT_NE(adventure, nullptr);
  tap("btnPracticeBattle");
  cBattleScene* battle = waitFor<cBattleScene>();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->getBattleMode(), BattleMode::Practice);

  // Practice reports nothing: the battle's end leads straight back to the practice page.
  battleview_test::ScriptedPerson person;
  for (int frame = 0; frame < 60 * 600 && !current<cAdventurePrepare>(); ++frame) {
    frames(1);
    if (auto* scene = current<cBattleScene>()) person.act(*driver, scene);
  }
  auto* back = current<cAdventurePrepare>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getMode(), 4);
  EXPECT_TRUE(shown("practice-page"));
  EXPECT_TRUE(game.reported.empty());
}

TEST_F(AdventureFlow, RenewDrawsAgainAndTheLockedPageAnswersWithItsMessage) {
  SetUpScreens(false);
  game.active = {1001, 1002, 1003, 1004, 1005, 1006, 1007};
  game.teams[7] = {1006};
  auto* adventure = open<cAdventurePrepare>(24, engine::Integer::create(4));
  ASSERT_NE(adventure, nullptr);
  EXPECT_EQ(game.team(7), std::vector<int>{1006});  // kept while not empty
  game.nextRandom = 0;
  tap("btnRenew");
  EXPECT_EQ(game.team(7), (std::vector<int>{1001, 1003, 1005, 1007, 1004}));

  tap("btnCampaign");
  EXPECT_TRUE(shown("campaign-page"));
  tap("btnPage-2");
  EXPECT_NE(adventure->getOpenDialog(), nullptr);
  EXPECT_EQ(game.page, 1);
  adventure->getOpenDialog()->close();
  frames(30);
  tap("btnBack");
  frames(20);
  EXPECT_EQ(game.storedPage, 1);
  ASSERT_FALSE(arrivals.empty());
  EXPECT_EQ(arrivals.back().screen, 15);
  EXPECT_EQ(arrivals.back().argument, 1);
}

// The computer team stands back row first; a touch dragged off the edit button sets the copy
// flag, and renewing then copies the practice team; a touch dragged back onto the renew button
// renews as a tap does.
TEST_F(AdventureFlow, RenewSortsByPositionCopiesThePracticeTeamAfterADragOffEditAndAnswersADragBackOn) {
  SetUpScreens(false);
  game.active = {1001, 1002, 1003, 1004, 1005, 1006, 1007};
  game.positions = {{1003, 2}, {1005, 1}, {1007, 2}};
  game.teams[5] = {1002, 1006};
  auto* adventure = open<cAdventurePrepare>(24, engine::Integer::create(4));
  ASSERT_NE(adventure, nullptr);
  game.nextRandom = 0;
  tap("btnRenew");
  EXPECT_EQ(game.team(7), (std::vector<int>{1003, 1007, 1005, 1001, 1004})) << "back row first, draw order kept";

  // Off the renew button and back on it: one renewal, by the drag; the touch ends outside.
  engine::Node* renew = driver->findByName("btnRenew");
  ASSERT_NE(renew, nullptr);
  const engine::Vec2 onRenew = battleview_test::centreOf(renew), offRenew = onRenew + engine::Vec2(0, 300);
  game.teams[7] = {1006};
  driver->touchBegan(onRenew);
  driver->touchMoved(offRenew);
  EXPECT_EQ(game.team(7), std::vector<int>{1006}) << "leaving the button renews nothing";
  driver->touchMoved(onRenew);
  EXPECT_EQ(game.team(7).size(), 5u) << "coming back onto it renews";
  game.teams[7] = {1006};
  driver->touchMoved(offRenew);
  driver->touchEnded(offRenew);
  frames(2);
  EXPECT_EQ(game.team(7), std::vector<int>{1006});

  // A press on the edit button dragged off it opens nothing and sets the copy flag.
  EXPECT_FALSE(adventure->copiesPracticeTeam());
  engine::Node* edit = driver->findByName("btnEditPractice");
  ASSERT_NE(edit, nullptr);
  const engine::Vec2 onEdit = battleview_test::centreOf(edit);
  driver->touchBegan(onEdit);
  driver->touchMoved(onEdit + engine::Vec2(300, 0));
  driver->touchEnded(onEdit + engine::Vec2(300, 0));
  frames(5);
  EXPECT_TRUE(adventure->copiesPracticeTeam());
  EXPECT_TRUE(arrivals.empty()) << "the team editor stays closed";
  tap("btnRenew");
  EXPECT_EQ(game.team(7), (std::vector<int>{1002, 1006}));

  // The flag goes with the screen.
  ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
  auto* again = open<cAdventurePrepare>(24, engine::Integer::create(4));
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->copiesPracticeTeam());
}

// A hero battle's slot shows its prize hero in the normal frame (the first of four) or the gold
// one; a gem battle shows neither.
TEST_F(AdventureFlow, MapSlotsShowThePrizeHeroInTheNormalOrTheGoldFrame) {
  SetUpScreens(false);
  for (std::size_t k = 0; k < game.battles[1].size(); ++k) game.battles[1][k].prizeHeroId = 1001 + static_cast<int>(k);
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  for (int slot = 0; slot < 12; ++slot) {
    const int id = slot + 1;
    const std::string name = "btnSlot-" + std::to_string(slot);
    SCOPED_TRACE(name);
    const bool gem = id % 4 == 0, normal = id % 4 == 1;
    EXPECT_EQ(shown(name + "-normal-frame"), normal);
    EXPECT_EQ(shown(name + "-normal-card"), normal);
    EXPECT_EQ(shown(name + "-gold-frame"), !gem && !normal);
    EXPECT_EQ(shown(name + "-gold-card"), !gem && !normal);
    auto* hero = dynamic_cast<engine::Sprite*>(driver->findByName(name + "-icon-hero"));
    if (gem) {
      EXPECT_EQ(hero, nullptr);
      continue;
    }
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->getTexture(), nullptr);
    const std::string& path = hero->getTexture()->getPath();
    EXPECT_NE(path.find("image/Hero/Pic/Icon/" + std::to_string(1000 + id) + ".png"), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace battle_entry_test

namespace battle_entry_test {
namespace {

// Closing the popup while its battle is being started leaves the map usable and starts nothing.
TEST_F(AdventureFlow, ThePopupClosedDuringItsStartTakesItsBusyPopupAlongAndStartsNothing) {
  SetUpScreens(false);
  auto* adventure = open<cAdventurePrepare>(24, nullptr);
  ASSERT_NE(adventure, nullptr);
  tap("btnSlot-1");
  ASSERT_NE(adventure->getMapPopup(), nullptr);
  tap("btnMapBattle");
  ASSERT_EQ(game.confirmedTeams.size(), 1u);
  ASSERT_TRUE(tap("btnMapClose"));
  EXPECT_EQ(adventure->getMapPopup(), nullptr);
  FakeEntryGame::answer(game.pendingConfirm);
  EXPECT_TRUE(game.playedMapBattles.empty());
  advance(0.5f);  // the busy popup's closing
  tap("btnSlot-1");
  ASSERT_NE(adventure->getMapPopup(), nullptr) << "the map answers taps again";
}

void pressBack() {
  engine::EventKeyboard released(engine::KeyCode::KEY_BACK, false);
  engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&released);
}

// The sign-up chain is left by the close button: the map takes taps again, the chain runs on
// in the game, and the popup opened again joins it (no second sign-up) and starts the battle
// at its end; the left popup hears nothing late.
TEST_F(AdventureFlow, TheSignUpWaitIsLeftByTheCloseButtonAndAPopupOpenedAgainJoinsTheChain) {
  SetUpScreens(false);
  game.tutorial = true;
  game.tutorialStep = 58;
  auto* adventure = open<cAdventurePrepare>(24, nullptr);
  ASSERT_NE(adventure, nullptr);
  tap("btnSlot-1");
  engine::RefPtr<cPVEMapPopup> left(adventure->getMapPopup());
  ASSERT_NE(left, nullptr);
  tap("btnMapBattle");
  ASSERT_EQ(game.signUps, std::vector<int>{59});
  engine::RefPtr<cSpinningCardPopup> busy(left->getBusyPopup());
  ASSERT_NE(busy, nullptr);
  ASSERT_TRUE(tap("btnMapClose"));
  EXPECT_EQ(left->getParent(), nullptr);
  advance(0.5f);  // the busy popup's closing
  EXPECT_FALSE(busy->isRunning()) << "the busy popup goes with the popup";

  tap("btnSlot-1");
  cPVEMapPopup* again = adventure->getMapPopup();
  ASSERT_NE(again, nullptr) << "the map answers taps again";
  ASSERT_NE(again, left.get());
  tap("btnMapBattle");
  EXPECT_EQ(game.signUps.size(), 1u) << "the running chain is joined, not started again";
  ASSERT_NE(again->getBusyPopup(), nullptr);
  game.tutorial = false;
  FakeEntryGame::answer(game.pendingSignUp);
  ASSERT_EQ(game.confirmedTeams.size(), 1u) << "only the popup on show starts the battle";
  EXPECT_EQ(left->getBusyPopup(), nullptr);
}

// The back key leaves each wait of the popup: the refill's busy popup first (the popup stays),
// then the battle start's, whose late answer starts nothing.
TEST_F(AdventureFlow, TheBackKeyLeavesTheRefillWaitThenThePopupWithItsBattleStart) {
  SetUpScreens(false);
  game.gemsNow = 100;
  game.staminaNow = 1;
  auto* adventure = open<cAdventurePrepare>(24, nullptr);
  ASSERT_NE(adventure, nullptr);
  tap("btnSlot-1");
  cPVEMapPopup* popup = adventure->getMapPopup();
  ASSERT_NE(popup, nullptr);
  popup->onClickBtnStaminaRefill();
  ASSERT_NE(popup->getOpenDialog(), nullptr);
  auto* question = dynamic_cast<cPopupYesNo*>(popup->getOpenDialog());
  ASSERT_NE(question, nullptr);
  question->onClickBtnYes(nullptr);
  ASSERT_NE(popup->getRefillBusyPopup(), nullptr);
  pressBack();
  EXPECT_EQ(popup->getRefillBusyPopup(), nullptr);
  EXPECT_NE(popup->getParent(), nullptr) << "only the refill's wait is left";
  FakeEntryGame::answer(game.pendingRefill, true);  // late: nothing opens
  advance(0.5f);                                    // the question's and the busy popup's closing
  EXPECT_EQ(popup->getOpenDialog() ? popup->getOpenDialog()->isRunning() : false, false);

  tap("btnMapBattle");
  ASSERT_EQ(game.confirmedTeams.size(), 1u);
  ASSERT_NE(popup->getBusyPopup(), nullptr);
  pressBack();
  EXPECT_EQ(popup->getParent(), nullptr);
  FakeEntryGame::answer(game.pendingConfirm);
  EXPECT_TRUE(game.playedMapBattles.empty());
  advance(0.5f);
  tap("btnSlot-1");
  ASSERT_NE(adventure->getMapPopup(), nullptr);
  EXPECT_NE(adventure->getMapPopup(), popup) << "the map opens a new popup";
}

}  // namespace
}  // namespace battle_entry_test

namespace battle_entry_test {
namespace {

TEST_F(AdventureFlow, AnArrowBobsAtTheSecondPageWhileItIsOpenAndNoneOfItsBattlesIsWon) {
  SetUpScreens(false);
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  EXPECT_FALSE(shown("page-arrow-2")) << "page 2 is locked";

  game.firstLockedPage = 3;
  game.battles[2] = samplePage();
  for (MapBattle& battle : game.battles[2]) battle.cleared = false;
  ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  ASSERT_TRUE(shown("page-arrow-2"));
  engine::Node* arrow = driver->findByName("page-arrow-2");
  float low = arrow->getPositionY(), high = low;
  for (int frame = 0; frame < 90; ++frame) {
    frames(1);
    low = std::min(low, arrow->getPositionY());
    high = std::max(high, arrow->getPositionY());
  }
  EXPECT_NEAR(high - low, 30.0f, 2.0f) << "it bobs up and down by 30";

  game.battles[2][0].cleared = true;
  ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  EXPECT_FALSE(shown("page-arrow-2")) << "a battle of page 2 is won";
}

}  // namespace
}  // namespace battle_entry_test
