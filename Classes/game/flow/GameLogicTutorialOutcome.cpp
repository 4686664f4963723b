// What the tutorial leaves, handed to the account a tutorial sign-up makes: the balances and
// the tutorial heroes' cards and first decks. The backend checks it against what the
// tutorial can give (once per account) and applies it; the player data asked for after the
// sign-up then holds it.
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "game/GameLogic.h"
#include "game/backend/cBackend.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/PlayerCards.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

using engine::Array;
using engine::Dictionary;

namespace {

// The heroes the tutorial plays and edits.
constexpr int kTutorialHeroes[] = {1001, 1003, 1004};
// A lost answer is not worth a stuck sign-up: a few tries, then the account keeps its start.
constexpr int kAttempts = 3;
constexpr int kRetryPause = 3;

Array* countsArray(const std::array<int, kHeroCardSlotCount>& counts) {
  Array* values = Array::create();
  for (int count : counts) values->addObject(engine::Integer::create(count));
  return values;
}

Dictionary* heroOutcome(cGamePlayer& player, cHero& hero) {
  std::array<int, kHeroCardSlotCount> owned{};
  std::array<int, kHeroCardSlotCount> deck{};
  const cHeroVariation* first = hero.getVariation(0);
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
    const CardDef* card = hero.getHeroDef()->getCard(slot);
    if (!card) continue;
    owned[static_cast<std::size_t>(slot)] = player.getPlayerCardInventory()->getCardCount(card);
    deck[static_cast<std::size_t>(slot)] = first ? first->getEquippedCardCount(card) : 0;
  }
  Dictionary* outcome = Dictionary::create();
  outcome->setObject(countsArray(owned), "cards");
  outcome->setObject(countsArray(deck), "deck");
  return outcome;
}

}  // namespace

void GameLogic::sendTutorialOutcome(std::function<void()> then) {
  cGamePlayer& player = *cGamePlayer::singleton();
  Dictionary* params = mergeCloudCodeHeader(Dictionary::create());
  params->setInteger("gold", player.getGold());
  params->setInteger("gem", player.getGem());
  params->setInteger("dust", player.getDust());
  Dictionary* heroes = Dictionary::create();
  for (int heroId : kTutorialHeroes) {
    cHero* hero = player.getPlayerHeroInventory()->find(heroId);
    if (hero && hero->getHeroDef()) heroes->setObject(heroOutcome(player, *hero), std::to_string(heroId));
  }
  params->setObject(heroes, "heroes");
  _backend->parseCloudFunction(
      "takeTutorialOutcome", params,
      [then](Dictionary*, engine::Ref* result) {
        // A refusal leaves the account as the sign-up made it; the game goes on either way.
        const auto* reply = dynamic_cast<Dictionary*>(result);
        const std::string status = reply ? reply->getString("replyStr") : std::string("no answer");
        if (status != "success")
          engine::log("[GameLogic]: The backend did not take the tutorial's outcome (%s)", status.c_str());
        then();
      },
      kAttempts, kRetryPause);
}
