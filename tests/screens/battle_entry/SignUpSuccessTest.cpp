// What the screens a sign-up can be started from do when it succeeds: each hands the game the
// sign-up's end of the tutorial (EntryGame::completeSignUp), the campaign popup the one of
// its own chain, the tutorial's battle-prepare any it hears while open.
#include "EntryScreenTestSupport.h"
#include "screens/battle_entry/cPVEMapPopup.h"

namespace battle_entry_test {
namespace {

class SignUpSuccess : public EntryScreenTest {
 protected:
  void SetUp() override {
    EntryScreenTest::SetUp();
    SetUpScreens(false);
    game.battles[1] = samplePage();
  }
};

TEST_F(SignUpSuccess, TheCampaignPopupsSignUpEndsTheTutorialThroughTheGameOnce) {
  game.tutorial = true;
  game.tutorialStep = 58;
  auto* adventure = open<cAdventurePrepare>(24, nullptr);
  ASSERT_NE(adventure, nullptr);
  tap("btnSlot-1");
  ASSERT_NE(adventure->getMapPopup(), nullptr);
  EXPECT_TRUE(game.signUpWatchers.empty()) << "nothing heard before the sign-up starts";
  tap("btnMapBattle");
  ASSERT_EQ(game.signUpWatchers.size(), 1u);
  game.signUpSucceeds();
  EXPECT_EQ(game.completedSignUps, 1);
}

TEST_F(SignUpSuccess, TheTutorialsBattlePrepareAnswersASignUpItHearsAndOthersDoNotListen) {
  struct Case {
    bool tutorial;
    int completed;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    game.tutorial = c.tutorial;
    game.completedSignUps = 0;
    game.signUpWatchers.clear();
    ASSERT_NE(open<cBattlePrepare>(19, engine::Integer::create(c.tutorial ? 7 : 1)), nullptr);
    game.signUpSucceeds();
    EXPECT_EQ(game.completedSignUps, c.completed) << "tutorial " << c.tutorial;
  }
}

}  // namespace
}  // namespace battle_entry_test
