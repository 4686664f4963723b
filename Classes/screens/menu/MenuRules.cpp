/*
 * Computes what the loading screen, the currency count-up and the sale banner show, as functions
 * of their arguments that keep no state between calls. Only the loading texts reach outside, to
 * the localization for their "current of total" detail. A caller of the count-up feeds each
 * returned shown value and step into the next call until a tick reports no move.
 */
#include "screens/menu/MenuRules.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/cLocalization.h"
#include "framework/services/TextFormat.h"

namespace menu_rules {

CountTick countTick(int shown, int target, int step) {
  // Widened before subtracting, because two ints far apart can differ by more than an int holds.
  const long long diff = static_cast<long long>(target) - shown;
  if (diff == 0) return {target, 0, false};
  const long long distance = std::llabs(diff);
  // No step yet, or one that would move away from the target (a slot set to a value of 0
  // or below takes that value as its step): a tenth of the way, at least 1.
  if (step <= 0) step = static_cast<int>(std::max<long long>(1, distance / 10));
  // Capped at the distance, so the last tick lands exactly on the target. From 0 to 25 with step
  // 0, the step becomes 2, twelve ticks reach 24 and the thirteenth adds 1; the tick after that
  // returns step 0 and no move.
  const int move = static_cast<int>(std::min<long long>(step, distance));
  return {diff > 0 ? shown + move : shown - move, step, true};
}

namespace {
std::string ui(const char* key) { return cLocalization::sharedLocalization()->getText("userInterface", key); }
std::string of(int current, int total) {
  return formatText(ui("UI_START_GAME_OF"), {std::to_string(current), std::to_string(total)});
}
}  // namespace

LoadingStepText loadingStepText(int step, float currentFileProgress, int patchedFiles, int totalFiles) {
  switch (step) {
    case 1:
    case 2:
    case 3:
      return {"UI_START_GAME_CONNECTING", ""};
    case 4:
      return {"UI_START_GAME_CHECKING", ""};
    case 5: {
      const int percent = static_cast<int>(std::clamp(currentFileProgress, 0.0f, 1.0f) * 100.0f);
      // The file in progress is counted too: with 2 of 5 files patched and progress 0.5, the
      // detail is "50% " followed by the text for 3 of 5.
      return {"UI_START_GAME_PATCHING", std::to_string(percent) + "% " + of(patchedFiles + 1, totalFiles)};
    }
    case 6:
      return {"UI_START_GAME_LOGGING", ""};
    case 7:
      return {"UI_START_GAME_RETRIEVING", ""};
    case 8:
      return {"UI_START_GAME_PREPARING", of(0, 3)};
    case 9:
      return {"UI_START_GAME_PREPARING", of(1, 3)};
    case 10:
      return {"UI_START_GAME_PREPARING", of(2, 3)};
    case 11:
      return {"UI_START_GAME_PREPARING", of(3, 3)};
    default:
      return {};
  }
}

bool isCjkLocale(const std::string& localeName) {
  return localeName == "zh_Hant" || localeName == "zh_Hans" || localeName == "ja" || localeName == "ko";
}

}  // namespace menu_rules

namespace menu_rules {

std::string salePackageKey(const std::string& productId) {
  const std::size_t at = productId.find("starterpack");
  return at == std::string::npos ? std::string() : productId.substr(at);
}

std::optional<float> priceBeforeDiscount(float price, float discount) {
  // Written as a negated range test so that a NaN discount is refused too.
  if (!(discount >= 0.0f && discount < 1.0f)) return std::nullopt;
  // A price of 6 at a discount of 0.25 gives 8.
  return price / (1.0f - discount);
}

int nextSalePage(int current, int pageCount) { return current + 1 > pageCount ? 1 : current + 1; }

}  // namespace menu_rules
