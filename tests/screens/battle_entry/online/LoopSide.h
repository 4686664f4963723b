#pragma once
// One device of the whole loop: the real game as the game program assembles it (controller on
// the development backend, its online side on the realtime server, the menu, battle entry and
// battle screens) on the test driver's null renderer, driven through real taps. The parent
// test runs two of these as child processes and talks to them through files in a folder:
// "<side>.ready" (the player id, written once at the menu or battle-prepare), "<side>.go"
// (written by the parent: the opponent's player id), "<side>.waiting" (the match room's name,
// once this side waits in it) and "<side>.out" (what the side saw, one "key value" a line).

#include <functional>
#include <map>
#include <string>

#include "FrameworkTestSupport.h"
#include "engine/core/RefPtr.h"
#include "framework/screen/cBaseLayerDef.h"

class cBattleScene;

namespace loop_test {

class LoopSide : public testsupport::FrameworkTest {
 protected:
  static constexpr double kFramesPerSecond = 240;
  void SetUp() override;
  void TearDown() override;

  // Signs up a new account, moves it to league 5 (where league rooms are listed) with a fifth
  // hero, and walks the loading screen's chain into the main menu. False with `failure` set.
  bool startAtMenu(const std::string& displayName);
  // Frames (with the network given time) until `done` holds or `seconds` of wall time passed.
  bool runUntil(const std::function<bool()>& done, double seconds = 60);
  void pumpFor(double seconds) {
    runUntil([] { return false; }, seconds);
  }
  bool tapNode(engine::Node* node);
  bool tapName(const std::string& name);
  std::string textOf(const std::string& name) const;

  // The battle screen played to its end by the scripted person; false when it never ended.
  bool playBattle();
  // The account's balances and score as the backend holds them (master-key hooks).
  int backendBalance(const std::string& currency) const;
  int backendScore();

  // The folder protocol with the parent.
  void announce(const std::string& what, const std::string& value) const;
  std::string awaitGo();
  void report(const std::string& key, const std::string& value);
  void reportFailure(const std::string& what) {
    ADD_FAILURE() << what;
    report("failure", what);
  }

  std::string folder;
  std::string side;
  int playerId = 0;
  int battleWinner = -1;  // the battle screen's winner index (0: this device's side)
  int battleTurns = 0;

 private:
  engine::RefPtr<cBaseLayerDef> mFactory;
  std::map<std::string, std::string> mReport;
};

}  // namespace loop_test
