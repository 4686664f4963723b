#pragma once
// Custom battle files (tutorial stages, test beds, computer teams): the sides of a battle
// with their heroes, start values and scripted turns, and the set-up that builds the
// players from them. The battle screen's set-up uses the same loader.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/players/Guided.h"

class BattlePlayer;
class HeroDef;

// One entry of a hero list: "1003" (variation 0) or "1003:2".
struct ListedHero {
  int id = 0;
  int variation = 0;
};
// The entries of a comma-separated hero list; entries that are no number are skipped.
std::vector<ListedHero> parseHeroList(const std::string& list);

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
  // The copies of each of a listed hero's eight card slots before the file's start values:
  // the battle screen gives the player model's decks; without one, one per slot.
  using DeckCopies = std::function<std::vector<int>(const HeroDef& hero, int variation, const std::string& playerName)>;
  void setDeckCopies(DeckCopies deckCopies) { mDeckCopies = std::move(deckCopies); }

  // Every side as "ai_replay" when replaying. The tutorial script (guided turns of
  // every side) stays owned here and must outlive the battle.
  bool build(const CustomBattleFile& file, bool replay, std::string& error);
  const std::vector<BattlePlayer*>& getPlayers() const { return mPlayers; }
  BattleTutorial* getTutorial() const { return mTutorial.get(); }

  // One side: hero list entries "id" or "id:variation", copies per slot from the
  // matching start values when they list cards, else from `deckCopies` (one per slot
  // without it).
  static BattlePlayer* createPlayer(int index, const std::string& typeText, const std::string& name,
                                    const std::string& heroList, const std::vector<HeroInitParams>& units,
                                    std::string& error, const DeckCopies& deckCopies = {});

 private:
  DeckCopies mDeckCopies;
  std::vector<BattlePlayer*> mPlayers;
  std::unique_ptr<BattleTutorial> mTutorial;
};
