#pragma once
// The two sides of the battles the player model sets up: a practice battle (mode 4:
// the practice team against the computer's practice team) and a campaign stage (mode 3:
// the campaign team against the stage file's enemy).

#include <string>
#include <vector>

class BattlePlayer;

// False with a reason when a team is empty or a file is missing or malformed.
bool buildPracticePlayers(std::vector<BattlePlayer*>& players, std::string& error);
// `stagePath` is a resolved path of a campaign stage file ("enemy" form).
bool buildCampaignStagePlayers(const std::string& stagePath, std::vector<BattlePlayer*>& players, std::string& error);
