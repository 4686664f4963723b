// The loading screen opened again for a privileged account: the debug panel comes first and
// the start-up chain waits for one of its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"
#include "screens/menu/cLoading.h"
#include "screens/menu/cMainMenu.h"

namespace {

using menu_test::MenuTest;

class LoadingDebugPanelTest : public MenuTest {
 protected:
  cLoading* openPrivileged() {
    // The account type is set before the switch because the loading screen decides on its panel as
    // it opens.
    cGamePlayer::singleton()->setType("Navigator");
    core->switchLayerTo(cLoading::kScreenId);
    cLoading* loading = nullptr;
    EXPECT_TRUE(runUntil([&] { return (loading = dynamic_cast<cLoading*>(core->currentLayer())) != nullptr; }));
    return loading;
  }
  // The texts are read from the buttons at every call, so a test sees a switch's label change
  // after a tap.
  static std::vector<std::string> labels(const cLoading& loading) {
    std::vector<std::string> texts;
    for (cButton* button : loading.getDebugButtons()) texts.push_back(button->getLabel()->getString());
    return texts;
  }
};

TEST_F(LoadingDebugPanelTest, AReturningPrivilegedAccountWaitsForLoginWithTheTriggerSwitchItSet) {
  // A stored account makes the panel offer Login and Delete Account. Without this call, as in the
  // offline test, it offers Create Account and a tutorial switch, and Offline Mode moves from
  // index 3 to 2.
  returningPlayer(100, 10, 0);
  cLoading* loading = openPrivileged();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(labels(*loading),
            (std::vector<std::string>{"Login", "Delete Account", "Reset Tutorial Trigger - NO", "Offline Mode"}));
  const float height = engine::Director::getInstance()->getWinSize().height;
  for (std::size_t n = 0; n < loading->getDebugButtons().size(); ++n) {
    const engine::Vec2 at = loading->getDebugButtons()[n]->getPosition();
    EXPECT_EQ(at.x, 250.0f) << "button " << n;
    // The buttons stand in one column, 100 apart from 180 below the top, so the third is at height
    // - 380.
    EXPECT_EQ(at.y, height - 180.0f - 100.0f * static_cast<float>(n)) << "button " << n;
  }
  advance(1.0f);
  EXPECT_EQ(loading->getCurrentStep(), 0) << "the chain waits for a button";

  tapNode(loading->getDebugButtons()[2]);
  EXPECT_TRUE(loading->getResetTutorialTrigger());
  EXPECT_EQ(labels(*loading)[2], "Reset Tutorial Trigger - YES");

  tapNode(loading->getDebugButtons()[0]);
  for (cButton* button : loading->getDebugButtons()) EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(GameLogic::Singleton()->getTutorialTriggerStep(0), 1) << "the switch reset the trigger counters";
  // The limit is wide because the whole start-up chain, login included, runs between the tap and
  // the main menu.
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<cMainMenu*>(core->currentLayer()) != nullptr; }, 3000))
      << "player data came back as an ordinary account";
  EXPECT_EQ(cloudCalls("login"), 1);
}

TEST_F(LoadingDebugPanelTest, OfflineModeFillsTheCollectionAndOpensTheTestMenuWithoutTheBackend) {
  cLoading* loading = openPrivileged();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(labels(*loading), (std::vector<std::string>{"Create Account", "Skip Tutorial - NO", "Offline Mode"}));
  tapNode(loading->getDebugButtons()[1]);
  EXPECT_EQ(labels(*loading)[1], "Skip Tutorial - YES");

  cGamePlayer* player = cGamePlayer::singleton();
  // The gold is read before the tap because offline mode adds 999 to the balance instead of
  // setting it.
  const int gold = player->getGold();
  tapNode(loading->getDebugButtons()[2]);
  ASSERT_TRUE(runUntil([&] { return !arrivals.empty(); }));
  EXPECT_EQ(arrivals.back(), std::make_pair(1, -1));
  EXPECT_TRUE(GameLogic::Singleton()->offlineMode);
  EXPECT_EQ(player->getGold(), gold + 999);
  EXPECT_EQ(cloudCalls("login"), 0);
}

TEST_F(LoadingDebugPanelTest, DeleteAccountForgetsTheStoredUserAndStartsOverAsANewPlayer) {
  returningPlayer(100, 10, 0);
  cLoading* loading = openPrivileged();
  ASSERT_NE(loading, nullptr);
  tapNode(loading->getDebugButtons()[1]);
  EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(GameLogic::kUsernameSetting, "unset"), "");
  EXPECT_EQ(cGamePlayer::singleton()->getUsername(), "");
  // The reloaded screen no longer sees a privileged account: the chain starts at once.
  ASSERT_TRUE(runUntil([&] {
    auto* fresh = dynamic_cast<cLoading*>(core->currentLayer());
    // The old screen's pointer is only compared, never followed, since that screen may be gone by
    // now. A step above 0 with no button tapped shows that the chain did not wait.
    return fresh && fresh != loading && fresh->getCurrentStep() > 0;
  }));
  EXPECT_TRUE(dynamic_cast<cLoading*>(core->currentLayer())->getDebugButtons().empty());
}

}  // namespace
