// The chat panel and bubbles, tapped as a person would on the local side's turn.
#include "BattleViewTestSupport.h"
#include "battle/players/BattlePlayer.h"
#include "engine/render/Label.h"
#include "framework/core/cLocalization.h"

namespace {

using battleview_test::BattleScreenTest;
using battleview_test::centreOf;

class BattleChat : public BattleScreenTest {
 protected:
  // The tests compare against English lines, so they depend on this bundle being registered and on
  // locale 0 supplying its English texts.
  void SetUp() override {
    BattleScreenTest::SetUp();
    cLocalization::sharedLocalization()->addTextBundle("battleChatText");
    cLocalization::sharedLocalization()->setLocale(0);
  }

  // Opens a battle against the noob computer and waits for the person's first turn.
  cBattleScene* openAtOwnTurn() {
    // Returns null both when the battle does not open and when the turn never comes, so each test
    // asserts the result before using it.
    cBattleScene* screen =
        open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
    if (!screen) return nullptr;
    BattleLogic& logic = BattleLogic::Singleton();
    // Waits at most 7200 frames, two minutes at 60 a second. Both conditions are needed: the rules
    // may already name the own player active while the screen is not yet ready for a card. The
    // check precedes the step, so a screen that is ready at once loses no frame.
    for (int frame = 0; frame < 60 * 120; ++frame) {
      if (logic.getActivePlayer() == screen->getOwnPlayer() && screen->getViewState() == BattleSceneState::UseCardReady)
        return screen;
      frames(1);
    }
    return nullptr;
  }

  // A missing node fails the test but returns only from this helper; the caller's next lines still
  // run.
  void tap(const std::string& name) {
    engine::Node* node = driver->findByName(name);
    ASSERT_NE(node, nullptr) << name;
    driver->tap(centreOf(node));
    frames(12);  // the panel slides in within 0.1 s
  }

  // A missing node reads the same as a hidden one, so a false result alone does not prove that the
  // node exists.
  bool shown(const std::string& name) {
    engine::Node* node = driver->findByName(name);
    return node && node->isVisible();
  }

  // Gives an empty string when the node is missing or is no label, so a comparison with a real
  // line fails instead of crashing.
  std::string labelText(const std::string& name) {
    auto* label = dynamic_cast<engine::Label*>(driver->findByName(name));
    return label ? label->getString() : "";
  }
};

TEST_F(BattleChat, TwoChatsATurnEachShowABubbleWithTheLineAndTheThirdCannotBeOpened) {
  cBattleScene* screen = openAtOwnTurn();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(labelText("btnChat3-text"), "Well played!");

  tap("btnOpenChat");
  ASSERT_TRUE(shown("chat-panel"));
  EXPECT_NEAR(driver->findByName("chat-panel")->getPositionX(), 0.0f, 0.5f);
  tap("btnChat3");
  EXPECT_FALSE(shown("chat-panel"));
  // The person's side stands left of the enemy: the bubble points right, unmirrored.
  ASSERT_TRUE(shown("chat-bubble-left"));
  EXPECT_EQ(labelText("chat-bubble-left-text"), "Well played!");
  EXPECT_GT(driver->findByName("chat-bubble-left")->getScaleX(), 0.9f);

  // Opening the panel and putting it away spends no chat: the first was btnChat3, this opening
  // sends nothing, and btnChat1 below is still accepted as the second.
  tap("btnOpenChat");
  ASSERT_TRUE(shown("chat-panel"));
  driver->tap({900, 600});  // the sky: no line, no card, no unit
  frames(2);
  EXPECT_FALSE(shown("chat-panel")) << "a touch elsewhere puts the panel away";
  tap("btnOpenChat");
  ASSERT_TRUE(shown("chat-panel"));
  // About 38 frames have passed since the first line was sent, well under the bubble's 2 s, so it
  // cannot have gone by timing out.
  EXPECT_FALSE(shown("chat-bubble-left")) << "opening the panel hides the own bubble";
  tap("btnChat1");
  EXPECT_EQ(labelText("chat-bubble-left-text"), "Hello!");
  // With both chats of the turn spent the button is dimmed, its red channel at 128 of 255.
  EXPECT_EQ(driver->findByName("btnOpenChat")->getColor().r, 128);

  tap("btnOpenChat");
  EXPECT_FALSE(shown("chat-panel")) << "a third chat in one turn";
  // 180 frames are 3 s, enough to outlast the 2 s bubble.
  frames(60 * 3);
  EXPECT_FALSE(shown("chat-bubble-left")) << "a bubble stays 2 s";
}

TEST_F(BattleChat, TheEnemysChatSpeaksFromTheRightAndAnUnknownLineShowsNothing) {
  cBattleScene* screen = openAtOwnTurn();
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  BattlePlayer* enemy = logic.getAlternatePlayer(screen->getOwnPlayer());
  ASSERT_NE(enemy, nullptr);
  // The enemy's line goes straight through the rules, as no button speaks for that side. The 30
  // frames after it are half a second, so the bubble is checked while it is still up.
  logic.chat(enemy, 5);
  frames(30);
  ASSERT_TRUE(shown("chat-bubble-right"));
  EXPECT_EQ(labelText("chat-bubble-right-text"), "Oops!");
  EXPECT_LT(driver->findByName("chat-bubble-right")->getScaleX(), -0.9f);
  // The bubble is mirrored by a negative x scale, which its text would inherit. The label's own
  // scale must be negative too: -1 times -1 gives 1, and the line reads left to right.
  EXPECT_GT(
      driver->findByName("chat-bubble-right")->getScaleX() * driver->findByName("chat-bubble-right-text")->getScaleX(),
      0.9f)
      << "the text reads unmirrored";

  testsupport::LogCapture log;
  // The first bubble has to expire before the unknown id is sent, or the last check would find it
  // still showing.
  frames(60 * 3);
  logic.chat(enemy, 99);
  frames(30);
  EXPECT_TRUE(log.contains("Incorrect chat text id:99"));
  EXPECT_FALSE(shown("chat-bubble-right"));
}

TEST_F(BattleChat, ASideThatLeavesSaysItsFarewellLine) {
  cBattleScene* screen = openAtOwnTurn();
  ASSERT_NE(screen, nullptr);
  tap("btnPause");
  ASSERT_TRUE(shown("popUpMenu"));
  tap("btnLeave");
  ASSERT_TRUE(shown("chat-bubble-left"));
  // The first comparison ties the farewell to its key, the second to its wording, so a lookup that
  // gave the same wrong text on both sides would still fail.
  EXPECT_EQ(labelText("chat-bubble-left-text"),
            cLocalization::sharedLocalization()->getText("battleChatText", "CHAT_TEXT_000"));
  EXPECT_EQ(labelText("chat-bubble-left-text"), "I have to go. Farewell!");
}

}  // namespace
