/*
 * Turns parts of backend replies into model objects and applies won cards to the player. Replies
 * are treated as loosely typed: a dynamic_cast filters out values of the wrong kind, and a missing
 * value becomes a fallback, a null or an empty list. Card lookups go through heroCard, which turns
 * the backend's 1-based card numbers into slots. Grants change the shared cGamePlayer directly,
 * and the state of a hero's first deck decides between unlocking the hero and adding a copy.
 */
#include "game/flow/ReplyReading.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/HeroDefInventory.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

namespace reply_reading {

namespace {
constexpr int kUnlockCopies = 10;
}

cDateTime readDate(const engine::Dictionary* reply, const std::string& key) {
  const auto* object = reply ? dynamic_cast<const engine::Dictionary*>(reply->objectForKey(key)) : nullptr;
  // An object without "iso" counts as missing, so the conversion below only gets objects that have
  // the key.
  if (!object || !object->containsKey("iso")) return cDateTime(1);
  return GameLogic::convertParseObjToDateTime(object);
}

const engine::Array& elements(const engine::Array* array) {
  // Static because a reference is returned: the empty array must outlive the call.
  static const engine::Array kNone;
  return array ? *array : kNone;
}

int readInt(const engine::Dictionary* reply, const std::string& key, int fallback) {
  return reply ? static_cast<int>(reply->getInteger(key, fallback)) : fallback;
}

const engine::Dictionary* runningCampaign(const engine::Array* rows, const cDateTime& now,
                                          const engine::Dictionary** next) {
  *next = nullptr;
  // Relies on the order of the rows. With starts on days 30, 20 and 10 and now on day 25, day 30
  // becomes `next` and day 20 is returned. When no row has started, `next` ends as the last one
  // listed, the soonest to start.
  for (const auto& value : elements(rows)) {
    const auto* row = dynamic_cast<const engine::Dictionary*>(value.get());
    if (!row) continue;
    // A start equal to `now` counts as started, and so does a row without a date, since readDate
    // gives 1970 for it.
    if (!(now < readDate(row, "startDate"))) return row;
    *next = row;
  }
  return nullptr;
}

CardDef* heroCard(int heroId, int cardNum) {
  const HeroDef* hero = HeroDefInventory::Singleton()->find(heroId);
  // Checked before the subtraction below: card 1 is slot 0, and card 0 would ask for slot -1.
  if (!hero || cardNum < 1 || cardNum > kHeroCardSlotCount) return nullptr;
  return hero->getCard(cardNum - 1);
}

CardDef* pairCard(const engine::Ref* pair) {
  const auto* values = dynamic_cast<const engine::Array*>(pair);
  // Elements after the second are ignored: [1001, 3] gives the card in slot 2 of hero 1001.
  if (!values || values->count() < 2) return nullptr;
  return heroCard(static_cast<int>(engine::toInt64(values->objectAtIndex(0))),
                  static_cast<int>(engine::toInt64(values->objectAtIndex(1))));
}

void unlockHeroWithFirstCard(int heroId) {
  cGamePlayer* player = cGamePlayer::singleton();
  CardDef* first = heroCard(heroId, 1);
  cHero* hero = player->getPlayerHeroInventory()->find(heroId);
  // Does nothing for a hero the player's inventory does not hold.
  if (!first || !hero) return;
  // The owned copies are raised before the deck is filled. Owning 4 gives 10, owning 13 stays at
  // 13.
  cPlayerCardInventory* cards = player->getPlayerCardInventory();
  // A hero already playing keeps the copies beyond ten it has.
  cards->updatePlayerCardToQuantity(first, std::max(kUnlockCopies, cards->getCardCount(first)));
  cHeroVariation* deck = hero->getVariation(0);
  if (deck && deck->getEquipCardCount() == 0)
    for (int copy = 0; copy < kUnlockCopies; ++copy) deck->equipCard(first);
}

void grantCard(CardDef* card) {
  if (!card) return;
  cGamePlayer* player = cGamePlayer::singleton();
  cHero* hero = player->getPlayerHeroInventory()->find(card->getOwnerHeroId());
  const cHeroVariation* deck = hero ? hero->getVariation(0) : nullptr;
  // The empty deck is what marks a hero as not yet playing. Once the unlock has filled it, winning
  // the same card again takes the path below and adds one copy.
  if (card->getCardIndex() == 0 && deck && deck->getEquipCardCount() == 0) {
    unlockHeroWithFirstCard(card->getOwnerHeroId());
    return;
  }
  player->getPlayerCardInventory()->updatePlayerCardByQuantity(card, 1);
}

void readHeroTeam(cOtherPlayer* player, const engine::Dictionary* heroes, const engine::Dictionary* heroesExp) {
  if (!player) return;
  // Cleared before `heroes` is checked, so a reply without heroes leaves an empty team, not the
  // old one.
  player->removeAllHeroFromHeroTeam();
  if (!heroes) return;
  for (const auto& entry : *heroes) {
    const int heroId = std::atoi(entry.key.toString().c_str());
    const HeroDef* def = HeroDefInventory::Singleton()->find(heroId);
    const auto* counts = dynamic_cast<const engine::Array*>(entry.value.get());
    if (!def) {
      engine::log("[GameLogic]: Unknown hero %d in a team reply; left out.", heroId);
      continue;
    }
    cHero* hero = cHero::create(def);
    if (heroesExp) hero->addHeroExp(static_cast<int>(heroesExp->getInteger(entry.key.toString(), 0)));
    cHeroVariation* deck = hero->getVariation(0);
    // Without counts or a deck the hero still joins, with nothing equipped here. Counts beyond the
    // last card slot are ignored.
    for (std::size_t slot = 0; counts && deck && slot < counts->count() && slot < kHeroCardSlotCount; ++slot) {
      // A count from the reply is bounded by what a deck holds, and the equipping stops at
      // the first card the deck refuses.
      const std::int64_t copies =
          std::clamp<std::int64_t>(engine::toInt64(counts->objectAtIndex(slot)), 0, kMaxDeckCards);
      // The break ends only this card's copies; the next slot is still tried.
      for (std::int64_t copy = 0; copy < copies; ++copy)
        if (!deck->equipCard(def->getCard(static_cast<int>(slot)))) break;
    }
    // The team keeps the hero it accepts; one it refuses is still owned here and must be deleted.
    if (!player->addHeroToHeroTeam(hero)) delete hero;
  }
}

}  // namespace reply_reading
