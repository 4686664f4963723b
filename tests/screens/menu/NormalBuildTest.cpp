// A privileged account in a build without the test screens (screen 1): the loading screen's
// end, its debug panel's Offline Mode and the main menu lead to the main menu's own
// screens, and a switch to a screen that is not there leaves the screen usable.
#include <gtest/gtest.h>

#include <string>

#include "MenuTestSupport.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"
#include "screens/menu/cLoading.h"
#include "screens/menu/cMainMenu.h"

namespace {

constexpr int kTestScreen = 1;
constexpr int kPrepare = 19;

class NormalBuildTest : public menu_test::MenuTest {
 protected:
  NormalBuildTest() {
    absentScreens = {kTestScreen};
    realtimeUp = true;  // no reconnect popup over the menu
  }

  void privilegedPlayer() {
    cGamePlayer::singleton()->setType("Navigator");
    engine::UserDefault::getInstance()->setStringForKey(GameLogic::kUsernameSetting, "navigator-user");
    cloud("requestPlayerData", R"("user":{"createdAt":"2026-12-01T10:00:00.000Z","playerId":78,"score":950,)"
                               R"("leagueId":6,"topLeagueId":7,"displayName":"Nina","gold":100,"gem":10,)"
                               R"("token":3,"dust":0,"type":"Navigator"},"heroAr":[],"heroVariationAr":[])");
  }
  cLoading* openLoading() {
    core->switchLayerTo(cLoading::kScreenId);
    cLoading* loading = nullptr;
    EXPECT_TRUE(runUntil([&] { return (loading = dynamic_cast<cLoading*>(core->currentLayer())) != nullptr; }));
    return loading;
  }
  cMainMenu* waitForMenu() {
    cMainMenu* menu = nullptr;
    EXPECT_TRUE(runUntil([&] { return (menu = dynamic_cast<cMainMenu*>(core->currentLayer())) != nullptr; }, 3000));
    return menu;
  }
  // The menu answers a tap: its play button leads to battle-prepare.
  void expectPlayLeadsToPrepare(cMainMenu* menu) {
    advance(2.0f);  // the bars are in
    arrivals.clear();
    tapNode(menu->getPlayButton());
    advance(1.5f);
    ASSERT_EQ(arrivals.size(), 1u) << "the menu ignored the tap";
    EXPECT_EQ(arrivals[0].first, kPrepare);
  }
};

TEST_F(NormalBuildTest, APrivilegedAccountLogsInToAMainMenuWithoutTheTestButtonThatAnswersTaps) {
  privilegedPlayer();
  cLoading* loading = openLoading();
  ASSERT_NE(loading, nullptr);
  ASSERT_FALSE(loading->getDebugButtons().empty()) << "the debug panel is offered to the account";
  tapNode(loading->getDebugButtons()[0]);  // Login
  cMainMenu* menu = waitForMenu();
  ASSERT_NE(menu, nullptr) << "the chain's end went to a screen that is not there";
  ASSERT_EQ(cGamePlayer::singleton()->getType(), "Navigator");
  EXPECT_EQ(menu->getChildByName("btnTestMenu"), nullptr) << "the menu offers a screen this build lacks";
  expectPlayLeadsToPrepare(menu);
}

TEST_F(NormalBuildTest, OfflineModeOpensTheMainMenu) {
  cGamePlayer::singleton()->setType("Navigator");
  cLoading* loading = openLoading();
  ASSERT_NE(loading, nullptr);
  ASSERT_EQ(loading->getDebugButtons().size(), 3u);
  tapNode(loading->getDebugButtons()[2]);  // Offline Mode
  cMainMenu* menu = waitForMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(GameLogic::Singleton()->offlineMode);
  expectPlayLeadsToPrepare(menu);
}

TEST_F(NormalBuildTest, ARefusedSwitchLeavesTheScreenItsTouches) {
  GameLogic::Singleton()->offlineMode = true;
  core->switchLayerTo(15, engine::Integer::create(0));
  cMainMenu* menu = waitForMenu();
  ASSERT_NE(menu, nullptr);
  menu->switchLayer(kTestScreen);
  advance(0.5f);
  EXPECT_EQ(core->currentLayer(), menu);
  expectPlayLeadsToPrepare(menu);
}

// A development build has the test screens: the privileged account's button leads there.
class DevelopmentBuildTest : public NormalBuildTest {
 protected:
  DevelopmentBuildTest() { absentScreens.clear(); }
};

TEST_F(DevelopmentBuildTest, ThePrivilegedMenuButtonLeadsToTheTestScreens) {
  cGamePlayer::singleton()->setType("Navigator");
  GameLogic::Singleton()->offlineMode = true;
  core->switchLayerTo(15, engine::Integer::create(0));
  cMainMenu* menu = waitForMenu();
  ASSERT_NE(menu, nullptr);
  auto* button = dynamic_cast<cButton*>(menu->getChildByName("btnTestMenu"));
  ASSERT_NE(button, nullptr);
  advance(2.0f);
  arrivals.clear();
  tapNode(button);
  ASSERT_TRUE(runUntil([&] { return !arrivals.empty(); }));
  EXPECT_EQ(arrivals[0].first, kTestScreen);
}

}  // namespace
