/*
 * Goes through the player's heroes and every card slot of each, compares the copies owned with the
 * most that can be used, and adds the excess to the list and the dust total.
 */
#include "screens/menu/Surplus.h"

#include <algorithm>

#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/PlayerCards.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

namespace surplus {

Listing compute() {
  Listing listing;
  cGamePlayer* player = cGamePlayer::singleton();
  for (cHero* hero : player->getPlayerHeroInventory()->getVector()) {
    const HeroDef* def = hero->getHeroDef();
    for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
      const CardDef* card = def->getCard(slot);
      if (!card) continue;
      // The most generous variation sets the need: limits of 2 and 3 with 5 copies owned leave 2
      // to sell.
      int needed = 0;
      for (int variation = 0; variation < def->getHeroVariationDefCount(); ++variation)
        needed = std::max(needed, def->getCardMaxQuantity(slot, variation));
      const int count = player->getPlayerCardInventory()->getCardCount(card) - needed;
      if (count <= 0) continue;
      listing.entries.push_back({card, count});
      listing.dust += count * card->getDustSell();
    }
  }
  return listing;
}

}  // namespace surplus
