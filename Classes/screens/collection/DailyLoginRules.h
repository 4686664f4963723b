#pragma once
// What the daily login reward popup shows, worked out from the campaign record and the
// player's last claim: today's and tomorrow's day, the claim button, the day counter and
// the featured hero's full collection. No nodes, tested on model fixtures.

#include <string>
#include <string_view>
#include <vector>

#include "model/PlayerRecords.h"

class CardDef;
class HeroDef;

namespace daily_login {

// The hero whose collection a campaign features when its days grant no card.
inline constexpr int kFeaturedHeroId = 1011;
// The campaign record names no hero: the featured one is the hero whose cards its days grant
// the most copies of (the first such hero in day order on a tie), so its collection panel
// shows what the campaign gives; kFeaturedHeroId when no day grants a card.
int featuredHero(const DailyLoginRewardDef& campaign);

struct Days {
  int today = 0;
  // -1 on the campaign's last day.
  int tomorrow = -1;
  bool canClaim = false;
};

// A claim from another campaign starts the new one at day 0; a day claimed earlier stays
// today until the remaining duration reaches 0.
Days days(const DailyLoginRewardDef& campaign, const std::string& lastCampaignId, int lastIndex,
          long long remainingSeconds);

struct CollectionTile {
  CardDef* card = nullptr;
  int total = 0;
};

// The featured hero's cards in slot order with the copies all days grant together; a card
// no day grants has no tile.
std::vector<CollectionTile> fullCollection(const DailyLoginRewardDef& campaign, const HeroDef& hero);

// The day counter "day X of N" through the checked formatter, so a translation may put the
// arguments in its own order ("%2$d günün %1$d. günü").
std::string dayCounter(std::string_view format, int today, int dayCount);

}  // namespace daily_login
