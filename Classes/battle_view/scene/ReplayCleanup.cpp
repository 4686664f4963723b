/*
 * Sorts file names into replays to keep and replays to delete by the date in the name, without
 * touching the disk. Names in other forms are skipped or kept.
 */
#include "battle_view/scene/ReplayCleanup.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The writer's names: "YYYYMMDD_HH_MM_SS", "_n" for a second battle in one second.
bool writerDate(const std::string& name, int& date) {
  static const std::regex pattern(R"(^(\d{8})_\d{2}_\d{2}_\d{2}(_\d+)?\.replay\.xml$)");
  std::smatch match;
  if (!std::regex_match(name, match, pattern)) return false;
  date = std::atoi(match[1].str().c_str());
  return true;
}

std::chrono::year_month_day toDate(int date) {
  using namespace std::chrono;
  // 20240315 splits into 2024, 3 and 15.
  return year(date / 10000) / month(static_cast<unsigned>(date / 100 % 100)) / day(static_cast<unsigned>(date % 100));
}

}  // namespace

int daysBetween(int earlier, int later) {
  const auto a = toDate(earlier);
  const auto b = toDate(later);
  // An impossible date gives 0, so an invalid today removes nothing.
  if (!a.ok() || !b.ok()) return 0;
  return static_cast<int>((std::chrono::sys_days(b) - std::chrono::sys_days(a)).count());
}

ReplayCleanupResult planReplayCleanup(const std::vector<std::string>& names, int today) {
  ReplayCleanupResult result;
  for (const std::string& name : names) {
    // Names ending in "error.replay.xml" go in neither list: they are not deleted and not shown.
    if (!endsWith(name, ".replay.xml") || endsWith(name, "error.replay.xml")) continue;
    int date = 0;
    if (!writerDate(name, date) || !toDate(date).ok()) {
      result.keep.push_back(name);  // not ours to delete
      continue;
    }
    // Seven days old stays, eight goes; a date in the future gives a negative age and stays.
    if (daysBetween(date, today) < 8) {
      result.keep.push_back(name);
    } else {
      result.remove.push_back(name);
    }
  }
  std::sort(result.keep.begin(), result.keep.end());
  return result;
}
