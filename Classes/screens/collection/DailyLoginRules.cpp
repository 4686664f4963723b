/*
 * Turns a login campaign's reward days into the values a popup can show. The day position is
 * derived from the last claimed index and the time left, then held inside the reward table. The
 * hero and tile calculations both scan the same reward days, once to total copies per hero and
 * once to total them per card. All of it is computed from the arguments, with no state kept
 * between calls.
 */
#include "screens/collection/DailyLoginRules.h"

#include <algorithm>
#include <utility>

#include "framework/services/TextFormat.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"

namespace daily_login {

Days days(const DailyLoginRewardDef& campaign, const std::string& lastCampaignId, int lastIndex,
          long long remainingSeconds) {
  // The size is unsigned, so it is cast once here to keep the comparisons below signed.
  const int count = static_cast<int>(campaign.getRewards().size());
  Days out;
  // Set first because the next step adds it to the index. With lastIndex 2 in a seven-day
  // campaign, 0 seconds left gives today 3 and tomorrow 4, while 3600 left gives today 2 and
  // tomorrow 3.
  out.canClaim = remainingSeconds <= 0;
  if (lastCampaignId == campaign.getCampaignId()) out.today = lastIndex + (out.canClaim ? 1 : 0);
  // A stored index past the table (an edited campaign) must not name a missing day.
  if (out.today < 0) out.today = 0;
  // This also catches a finished campaign: index 6 of seven days plus a due claim gives 7, which
  // is pulled back to 6, and tomorrow becomes -1.
  if (count > 0 && out.today >= count) out.today = count - 1;
  out.tomorrow = out.today + 1 < count ? out.today + 1 : -1;
  return out;
}

int featuredHero(const DailyLoginRewardDef& campaign) {
  // A vector rather than a map keyed by hero id, because its insertion order is what settles ties.
  std::vector<std::pair<int, int>> copies;  // hero id, copies granted, in day order
  for (const auto& day : campaign.getRewards()) {
    // Skipping counts of zero or less leaves only positive totals, so any entry found beats the
    // starting `most` of 0.
    if (!day.card || day.count <= 0) continue;
    const int hero = day.card->getOwnerHeroId();
    auto found = std::find_if(copies.begin(), copies.end(), [hero](const auto& entry) { return entry.first == hero; });
    if (found == copies.end())
      copies.emplace_back(hero, day.count);
    else
      found->second += day.count;
  }
  int best = kFeaturedHeroId;
  int most = 0;
  for (const auto& [hero, count] : copies)
    if (count > most) {
      best = hero;
      most = count;
    }
  return best;
}

std::vector<CollectionTile> fullCollection(const DailyLoginRewardDef& campaign, const HeroDef& hero) {
  std::vector<CollectionTile> tiles;
  for (int slot = 0; slot < hero.getCardCount(); ++slot) {
    CardDef* card = hero.getCard(slot);
    if (!card) continue;
    int total = 0;
    // Cards are matched by pointer, so the campaign and the hero must refer to the same CardDef
    // objects.
    for (const auto& day : campaign.getRewards())
      if (day.card == card) total += day.count;
    if (total > 0) tiles.push_back({card, total});
  }
  return tiles;
}

// `today` is zero-based: 0 with a dayCount of 7 passes "1" and "7".
std::string dayCounter(std::string_view format, int today, int dayCount) {
  return formatText(format, {std::to_string(today + 1), std::to_string(dayCount)});
}

}  // namespace daily_login
