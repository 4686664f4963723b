#pragma once
// Reading backend replies into the model: dates, card pairs, hero teams, and the card
// grants several replies share.

#include <string>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "framework/core/cDateTime.h"

class CardDef;
class cHero;
class cOtherPlayer;

namespace reply_reading {

// A backend date object under `key`; a missing or null date reads as long ago
// (1970-01-01 00:00:01 UTC), so a reward never taken is available.
cDateTime readDate(const engine::Dictionary* reply, const std::string& key);
// The array's elements; none for a missing array.
const engine::Array& elements(const engine::Array* array);
int readInt(const engine::Dictionary* reply, const std::string& key, int fallback = 0);

// Of campaign rows listed newest start first: the first that has started by `now`
// (null when none has), with the row listed just before it, the next campaign, in `next`.
const engine::Dictionary* runningCampaign(const engine::Array* rows, const cDateTime& now,
                                          const engine::Dictionary** next);

// Card `cardNum` (1-based) of the hero definition `heroId`; null when there is none.
CardDef* heroCard(int heroId, int cardNum);
// The card a pair [hero id, card number] names; null for anything else.
CardDef* pairCard(const engine::Ref* pair);

// A card won by the player: a hero's first card unlocks the hero (its battle deck
// filled with ten copies and ten owned) while the hero's battle deck is still empty;
// any other card, and the first card of a hero already playing, adds one copy.
void grantCard(CardDef* card);
// At least ten copies of the hero's first card owned, and ten in its battle deck when that is empty.
void unlockHeroWithFirstCard(int heroId);

// Replaces the team of `player` with new heroes from "heroes" (hero id text -> per-card
// counts of the battle deck), each first gaining its "heroesExp" experience when given.
void readHeroTeam(cOtherPlayer* player, const engine::Dictionary* heroes, const engine::Dictionary* heroesExp);

}  // namespace reply_reading
