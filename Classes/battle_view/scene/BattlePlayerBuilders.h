#pragma once
// The two sides of the battles the player model sets up: a practice battle (mode 4:
// the practice team against the computer's practice team) and a campaign stage (mode 3:
// the campaign team against the stage file's enemy), and the start values the screen's
// argument gives their units.

#include <string>
#include <vector>

class BattlePlayer;
class BattleSceneArgs;
class HeroDef;

// False with a reason when a team is empty or a file is missing or malformed.
bool buildPracticePlayers(std::vector<BattlePlayer*>& players, std::string& error);
// `stagePath` is a resolved path of a campaign stage file ("enemy" form). The enemy's
// "unit" start values join the argument's, under the enemy's name.
bool buildCampaignStagePlayers(const std::string& stagePath, BattleSceneArgs& args, std::vector<BattlePlayer*>& players,
                               std::string& error);

// One side from a hero list ("id" or "id:variation", comma-separated), of the player type
// the text names, each unit's deck by `listedHeroCopies`. Null with a reason for an
// unknown type or hero, or a list without heroes.
BattlePlayer* createListedPlayer(int index, const std::string& typeText, const std::string& name,
                                 const std::string& heroList, const BattleSceneArgs& args, std::string& error);

// The copies of each of the hero's eight card slots for a listed unit of `playerName`:
// with the argument's variation decks, the variation definition's cards of the player
// model's hero (the first card 11 minus their number, each further one 1: ten in all;
// four of every slot when replaying; none for a hero the model does not hold); without
// them, the model hero's equipped counts, or one per slot when it has none equipped.
// The argument's start values for that hero and player, when they list cards, replace
// either.
std::vector<int> listedHeroCopies(const HeroDef& hero, int variation, const std::string& playerName,
                                  const BattleSceneArgs& args);

// Each unit of each side whose hero id and side name match a start value of the argument
// takes its life (above 0) and deck order (when given).
void applyHeroStartValues(const std::vector<BattlePlayer*>& players, const BattleSceneArgs& args);
