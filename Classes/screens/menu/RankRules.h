#pragma once
// The leaderboard's rows and the league ladder's names, worked out without nodes.

#include <string>
#include <vector>

class cOtherPlayer;

namespace rank_rules {

struct Row {
  cOtherPlayer* player = nullptr;
  int rank = 0;
  bool dimmed = false;
  bool around = false;  // in the group around the player's own rank
};

// The top list, then the players around the own rank when the player is among those and
// not in the top list.
std::vector<Row> rows(const std::vector<cOtherPlayer*>& top, const std::vector<cOtherPlayer*>& around, int ownId,
                      int ownRank);
bool usesAround(const std::vector<cOtherPlayer*>& top, const std::vector<cOtherPlayer*>& around, int ownId);

std::string roman(int value);
// "<type name> <tier numeral>" of a league id.
std::string leagueName(int leagueId);
// The ladder page (0..5) that shows a league; the first page for an id outside 1..16.
int leaguePage(int leagueId);

}  // namespace rank_rules
