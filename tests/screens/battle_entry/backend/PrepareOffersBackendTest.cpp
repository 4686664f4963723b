// Battle-prepare's stamina refill and rating reward through real taps on the development
// backend (server/backend): the refill takes the gems and the backend's stamina is full
// after; too few gems ask nothing of the backend; the rating's dust is granted once, and
// the backend's refusal of a second grant ends the wait without a reward.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "DevelopmentBackendSupport.h"
#include "MenuTestSupport.h"
#include "battle_view/scene/BattleScreen.h"
#include "engine/core/UserDefault.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cSpecialDialogs.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"
#include "screens/battle_entry/BattleEntryGameLogic.h"
#include "screens/battle_entry/BattleEntryScreens.h"
#include "screens/battle_entry/cBattlePrepare.h"

namespace {

using battle_entry::cBattlePrepare;

nlohmann::json clientSettings() {
  const char* variable = std::getenv("QM_BACKEND_DATA");
  std::ifstream file(std::string(variable && *variable ? variable : QUELLMOOR_BACKEND_TEST_DATA) + "/client.json");
  if (!file) return {};
  return nlohmann::json::parse(file, nullptr, false);
}

cGamePlayer& player() { return *cGamePlayer::singleton(); }
GameLogic& logic() { return *GameLogic::Singleton(); }

class PrepareOffersBackend : public menu_test::MenuTest {
 protected:
  PrepareOffersBackend() {
    realtimeUp = true;
    realScreens = {15, 18, 19, 24};
  }
  void configureBackend() override {
    client = clientSettings();
    if (!client.is_object()) return;
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(game_settings::kBackendHost.key, client["host"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendApplicationId.key, client["applicationId"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendRestKey.key, client["restKey"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendCaFile.key, client["caFile"].get<std::string>());
  }
  void SetUp() override {
    MenuTest::SetUp();
    registerBattleScreen(*factory);
    battle_entry::registerBattleEntryScreens(*factory);
    battle_entry::BattleEntryGameLogic::install();
  }
  void TearDown() override {
    battle_entry::EntryGame::install(nullptr);
    MenuTest::TearDown();
  }
  // Frames and network until nothing is in flight.
  void settle() {
    frames(2);
    awaitReplies();
    runUntil([] { return engine::HttpClient::getInstance().pendingCount() == 0; }, 1200);
    frames(2);
  }
  // A new player through the loading chain, out of the tutorial.
  void signUp() {
    logic().connectToParse();
    settle();
    logic().requestGameConfig();
    settle();
    logic().requestCardDefData();
    settle();
    logic().patchResourceFiles();
    runUntil([] { return !logic().isPatchingResources(); });
    settle();
    logic().loadDefinitionFiles();
    ASSERT_TRUE(logic().needSignUp());
    logic().signUp("Refiller", "");
    settle();
    logic().requestPlayerData();
    settle();
    ASSERT_FALSE(logic().needSignUp());
    logic().tutorialMode = false;
  }
  cBattlePrepare* openPrepare() {
    if (dynamic_cast<cBattlePrepare*>(core->currentLayer())) {
      core->switchLayerTo(15, static_cast<engine::Ref*>(nullptr));
      runUntil([&] { return !dynamic_cast<cBattlePrepare*>(core->currentLayer()); }, 60);
    }
    core->switchLayerTo(19, static_cast<engine::Ref*>(nullptr));
    runUntil([&] { return dynamic_cast<cBattlePrepare*>(core->currentLayer()) != nullptr; }, 60);
    frames(2);
    return dynamic_cast<cBattlePrepare*>(core->currentLayer());
  }
  void pressYes(cPopupView* dialog) {
    auto* question = dynamic_cast<cPopupYesNo*>(dialog);
    ASSERT_NE(question, nullptr) << "no question on show";
    tapNode(question->getYesButton());
    frames(2);
  }
  // What the backend holds for the player, read back into the model.
  void reload() {
    logic().requestPlayerData();
    settle();
  }

  nlohmann::json client;
};

TEST_F(PrepareOffersBackend, TheRefillTakesTheGemsAndFillsTheStaminaOnTheBackend) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  signUp();
  const int price = GameConfig::Singleton()->getPlayerGemsForRefillAllStamina();
  const int gems = player().getGem();
  ASSERT_GE(gems, price);
  // Two matches' worth short of full on the backend (which refuses a refill with nothing to
  // fill), read back into the model.
  const std::time_t inAnHour = std::time(nullptr) + 3600;
  char fullAt[32];
  std::strftime(fullAt, sizeof fullAt, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&inAnHour));
  ASSERT_FALSE(
      quellmoor::test::developmentBackendTestControl(
          {{"setFields", {{"playerId", player().getPlayerId()}, {"fields", {{"fullStaminaEndDate", fullAt}}}}}})
          .is_null());
  reload();
  const int max = GameConfig::Singleton()->getPlayerMaxStamina();
  ASSERT_LT(logic().getCurrentStamina(), max);

  cBattlePrepare* prepare = openPrepare();
  ASSERT_NE(prepare, nullptr);
  tapNode(driver->findByName("btnStaminaRefill"));
  frames(2);
  // The busy popup comes up with the yes itself, before any frame could bring the reply.
  auto* question = dynamic_cast<cPopupYesNo*>(prepare->getOpenDialog());
  ASSERT_NE(question, nullptr) << "no question on show";
  tapNode(question->getYesButton());
  ASSERT_NE(prepare->getRefillBusyPopup(), nullptr);
  awaitReplies();
  ASSERT_TRUE(runUntil([&] { return prepare->getRefillBusyPopup() == nullptr; }));
  EXPECT_EQ(player().getGem(), gems - price);
  EXPECT_EQ(logic().getCurrentStamina(), max);
  auto* label = dynamic_cast<engine::Label*>(driver->findByName("stamina-label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), std::to_string(max) + "/" + std::to_string(max));

  // The backend's own record: the gems taken, the stamina full.
  reload();
  EXPECT_EQ(player().getGem(), gems - price);
  EXPECT_EQ(logic().getCurrentStamina(), max);

  // Too few gems: the gem shop is offered and the backend is not asked.
  frames(30);
  player().setFullStaminaEndDateTime(logic().getCurrentDateTime() + cDuration(30 * 60));
  player().setGem(price - 1);
  tapNode(driver->findByName("btnStaminaRefill"));
  frames(2);
  pressYes(prepare->getOpenDialog());
  auto* offer = dynamic_cast<cPopupYesNo*>(prepare->getOpenDialog());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->getMessageLabel()->getString(), "You do not have enough gems. Get more?");
  EXPECT_EQ(prepare->getRefillBusyPopup(), nullptr);
  reload();
  EXPECT_EQ(player().getGem(), gems - price);
}

TEST_F(PrepareOffersBackend, TheRatingRewardIsGrantedOnceAtTheOfferLeague) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  signUp();
  const int dust = player().getDust();
  const int prize = GameConfig::Singleton()->getRatingPrizeDust();
  ASSERT_GT(prize, 0);
  player().setLeagueId(3);
  logic().setTutorialTriggerStep(4, 1);

  cBattlePrepare* prepare = openPrepare();
  ASSERT_NE(prepare, nullptr);
  auto* offer = dynamic_cast<cPopupRateGame*>(prepare->getRatingPopup());
  ASSERT_NE(offer, nullptr);
  tapNode(offer->getYesButton());
  frames(2);
  awaitReplies();
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<cPopupItemOK*>(prepare->getRatingPopup()) != nullptr; }));
  EXPECT_EQ(prepare->getRatingBusyPopup(), nullptr);
  EXPECT_EQ(player().getDust(), dust + prize);
  EXPECT_EQ(logic().getTutorialTriggerStep(4), 6);
  reload();
  EXPECT_EQ(player().getDust(), dust + prize);

  // Granted: the offer does not come again (the reload brought the backend's league back).
  player().setLeagueId(3);
  prepare = openPrepare();
  ASSERT_NE(prepare, nullptr);
  EXPECT_EQ(prepare->getRatingPopup(), nullptr);
  // Were it offered again, the backend refuses a second grant: the wait ends, no reward.
  logic().setTutorialTriggerStep(4, 1);
  prepare = openPrepare();
  ASSERT_NE(prepare, nullptr);
  offer = dynamic_cast<cPopupRateGame*>(prepare->getRatingPopup());
  ASSERT_NE(offer, nullptr);
  tapNode(offer->getYesButton());
  frames(2);
  awaitReplies();
  ASSERT_TRUE(runUntil([&] { return prepare->getRatingBusyPopup() == nullptr; }));
  EXPECT_EQ(dynamic_cast<cPopupItemOK*>(prepare->getRatingPopup()), nullptr);
  reload();
  EXPECT_EQ(player().getDust(), dust + prize);
}

}  // namespace
