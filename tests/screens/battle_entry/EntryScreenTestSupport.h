#pragma once
// The battle entry screens opened through the real screen switch on the null renderer,
// with the battle screen itself (lockstep clock, fixed seed) and a fake game below them.
// The menu, shop and team editor are stand-ins that record their arrival.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BattleViewTestSupport.h"
#include "FakeEntryGame.h"
#include "battle/headless/HeadlessBattle.h"
#include "engine/core/Value.h"
#include "framework/app/cAppDelegate.h"
#include "framework/core/cLocalization.h"
#include "screens/battle_entry/BattleEntryScreens.h"
#include "screens/battle_entry/cAdventurePrepare.h"
#include "screens/battle_entry/cBattlePrepare.h"
#include "screens/battle_entry/cVictory.h"

namespace battle_entry_test {

// Records its arrival, with the battle arguments when it stands in for the battle screen.
class RecordingScreen : public cBaseLayer {
 public:
  struct Arrival {
    int screen = 0;
    int argument = -1;
    engine::RefPtr<BattleSceneArgs> battle;
  };
  RecordingScreen(int id, std::vector<Arrival>& arrivals) : mId(id), mArrivals(arrivals) { init(); }
  void onInit(engine::Ref* argument) override {
    Arrival arrival;
    arrival.screen = mId;
    if (auto* number = dynamic_cast<engine::Integer*>(argument)) arrival.argument = number->getValue();
    arrival.battle = dynamic_cast<BattleSceneArgs*>(argument);
    mArrivals.push_back(arrival);
  }

 private:
  int mId;
  std::vector<Arrival>& mArrivals;
};

class EntryScreenTest : public testsupport::FrameworkTest {
 protected:
  // `realBattle`: the battle screen plays; otherwise a stand-in records its arguments.
  void SetUpScreens(bool realBattle) {
    engine::FileUtils::getInstance()->addSearchPath(battleview_test::kFixtures, true);
    // The texts the game loads at its start (hero lines among them), in every test alike.
    for (const char* bundle : cAppDelegate::kTextBundles) cLocalization::sharedLocalization()->addTextBundle(bundle);
    cLocalization::sharedLocalization()->setLocale(0);
    AnimationDefInventory::Singleton()->clear(true);
    EntryGame::install(&game);
    factory = cBaseLayerDef::create();
    if (realBattle) registerBattleScreen(*factory);
    registerBattleEntryScreens(*factory);
    std::vector<int> standIns = {15, 20, 21};
    if (!realBattle) standIns.push_back(13);
    for (int id : standIns) factory->registerScreen(id, [this, id] { return new RecordingScreen(id, arrivals); });
    core->initScene(factory.get());
    BattleSceneOptions& options = BattleSceneOptions::shared();
    options = BattleSceneOptions{};
    options.makeClock = [] { return std::make_unique<LockstepBattleClock>(); };
    options.seed = 7;
    options.replayDirectory = writable.string();
    options.reportResult = [this](const std::string& action, bool won, std::function<void()> done) {
      game.reportBattleResult(action, won, std::move(done));
    };
  }
  // The shipped cards and heroes, read only when not read yet: reading them again would free
  // the definitions the player model's heroes (built by an earlier test) still point at.
  void loadShippedContent() {
    std::string error;
    ASSERT_TRUE(loadBattleContent(testsupport::kResources, error)) << error;
  }
  void TearDown() override {
    BattleSceneOptions::shared() = BattleSceneOptions{};
    EntryGame::install(nullptr);
    FrameworkTest::TearDown();
  }

  template <class Screen>
  Screen* open(int id, engine::Ref* argument) {
    core->switchLayerTo(id, argument);
    for (int i = 0; i < 30 && !current<Screen>(); ++i) frames(1);
    frames(2);
    return current<Screen>();
  }
  template <class Screen>
  Screen* current() const {
    return dynamic_cast<Screen*>(core->currentLayer());
  }
  // Waits (at most `seconds`) for a screen of the type to be current.
  template <class Screen>
  Screen* waitFor(float seconds = 5.0f) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !current<Screen>(); ++i) frames(1);
    return current<Screen>();
  }
  // Runs the clock until the result screen's buttons have moved into place and take taps
  // (at most `seconds`); false when they never do.
  bool waitForResultButtons(float seconds = 10.0f) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      auto* result = current<cVictory>();
      if (result && result->areButtonsIn()) return true;
      frames(1);
    }
    return false;
  }
  bool tap(const std::string& name) {
    engine::Node* node = driver->findByName(name);
    if (!node || !node->isVisible()) return false;
    driver->tap(battleview_test::centreOf(node));
    frames(1);
    return true;
  }
  std::string textOf(const std::string& name) const {
    auto* label = dynamic_cast<engine::Label*>(driver->findByName(name));
    return label ? label->getString() : "<none>";
  }
  bool shown(const std::string& name) const {
    for (engine::Node* node = driver->findByName(name); node; node = node->getParent())
      if (!node->isVisible()) return false;
    return driver->findByName(name) != nullptr;
  }
  float fillOf(const std::string& bar) const {
    engine::Node* fill = driver->findByName(bar + "-fill");
    return fill ? fill->getScaleX() : -1.0f;
  }

  FakeEntryGame game;
  engine::RefPtr<cBaseLayerDef> factory;
  std::vector<RecordingScreen::Arrival> arrivals;
};

}  // namespace battle_entry_test
