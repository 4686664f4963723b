#pragma once
// The rules of the menu screens that hold without any node: the currency count-up, the
// loading steps, the discount window. Tests read them as tables.

#include <optional>
#include <string>

namespace menu_rules {

// One tick of a currency slot's count toward its target. `step` 0 means "not counting":
// the first tick takes a tenth of the difference (at least 1) as its step.
struct CountTick {
  int shown = 0;
  int step = 0;
  bool moved = false;  // the slot changed this tick and wants another tick
};
CountTick countTick(int shown, int target, int step);

// The loading screen's steps 1..11: the status text key and the detail text, given the
// patch counts (step 5 only). Steps outside 1..11 have no status text.
struct LoadingStepText {
  std::string statusKey;
  std::string detail;
};
LoadingStepText loadingStepText(int step, float currentFileProgress, int patchedFiles, int totalFiles);

// The Chinese, Japanese and Korean locales move the big buttons' captions less.
bool isCjkLocale(const std::string& localeName);

}  // namespace menu_rules

namespace menu_rules {

// A sale package's key: its product id from the first "starterpack" to the end; empty
// when the id has none. It names the package's pictures and texts.
std::string salePackageKey(const std::string& productId);
// The price a sale package had before its discount; none when the discount is not in
// [0, 1): a discount of 1 (or more) leaves nothing to divide by.
std::optional<float> priceBeforeDiscount(float price, float discount);
// The banner's page after an automatic turn (pages count from 1): the first after the last.
int nextSalePage(int current, int pageCount);

}  // namespace menu_rules
