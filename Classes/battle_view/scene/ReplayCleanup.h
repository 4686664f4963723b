#pragma once
// Which replay files of the writable folder are old enough to go. Only names the replay
// writer makes ("YYYYMMDD_HH_MM_SS[_n].replay.xml") are ever deleted; anything else
// in the folder is left alone.

#include <string>
#include <vector>

struct ReplayCleanupResult {
  std::vector<std::string> keep;    // replays listed for the screen, sorted
  std::vector<std::string> remove;  // writer-named replays a week old or older
};

// `today` is year * 10000 + month * 100 + day of the game clock.
ReplayCleanupResult planReplayCleanup(const std::vector<std::string>& names, int today);
// Whole days between two dates in that form (later minus earlier).
int daysBetween(int earlier, int later);
