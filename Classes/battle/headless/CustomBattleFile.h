#pragma once
// Custom battle files (tutorial stages, test beds, computer teams): the sides of a battle
// with their heroes, start values and scripted turns, and the set-up that builds the
// players from them. The battle screen's set-up uses the same loader.

#include <memory>
#include <string>
#include <vector>

#include "battle/players/Guided.h"

class BattlePlayer;

struct CustomBattlePlayer {
  std::string name;
  std::string heros;  // "id[:variation],..."
  std::string type;   // PlayerType text
  int initCardCount = 0;
  std::vector<HeroInitParams> units;
  std::vector<GuidedTurn> guidedTurns;
};

struct CustomBattleFile {
  int startingMana = 5;
  std::vector<CustomBattlePlayer> players;

  // False with a reason for a missing, unreadable or malformed file (a side without
  // "name", "heros" or "type"), or one that sets a number out of its range (the reason
  // then names the file and line).
  static bool load(const std::string& path, CustomBattleFile& out, std::string& error);
  static bool parse(const std::string& text, const std::string& sourceName, CustomBattleFile& out, std::string& error);
};

// Builds the sides of a custom battle with the player factory and hands them to the rules.
class CustomBattleSetup {
 public:
  // Every side as "ai_replay" when replaying. The tutorial script (guided turns of
  // every side) stays owned here and must outlive the battle.
  bool build(const CustomBattleFile& file, bool replay, std::string& error);
  const std::vector<BattlePlayer*>& getPlayers() const { return mPlayers; }
  BattleTutorial* getTutorial() const { return mTutorial.get(); }

  // One side: hero list entries "id" or "id:variation", copies per slot from the
  // matching start values when they list cards, else one per slot.
  static BattlePlayer* createPlayer(int index, const std::string& typeText, const std::string& name,
                                    const std::string& heroList, const std::vector<HeroInitParams>& units,
                                    std::string& error);

 private:
  std::vector<BattlePlayer*> mPlayers;
  std::unique_ptr<BattleTutorial> mTutorial;
};
