// The tutorial hints' part of the battle entry screens' game: triggers, analytics and the
// decks the team hint stages.
#include "engine/core/Value.h"
#include "framework/app/cApplication.h"
#include "framework/services/cAnalyticsBridge.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/PlayerCards.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "screens/battle_entry/BattleEntryGameLogic.h"

namespace battle_entry {

bool BattleEntryGameLogic::passTutorialTrigger(int trigger, int value) {
  // Only the answer of the call is handed back, so a caller learns from it whether the trigger
  // held `value` and has now moved on.
  return logic().isTutorialTriggerStepAndPassSave(trigger, value);
}

void BattleEntryGameLogic::logTutorialStep(const std::string& step) {
  auto* parameters = engine::Dictionary::create();
  parameters->setObject(engine::String::create(step), "Step");
  cApplication::sharedApplication()->analytics().logCustomEvent("TUTORIAL", *parameters);
}

void BattleEntryGameLogic::stageTutorialDecks() {
  cGamePlayer* player = cGamePlayer::singleton();
  cPlayerCardInventory* cards = player->getPlayerCardInventory();
  for (auto [heroId, cardId] : {std::pair{1001, 100101}, {1003, 100301}, {1004, 100401}}) {
    // The quantity is set before the hero is looked up, so the ten cards are owned even when the
    // hero or its first deck is missing and the rest is skipped.
    cards->updatePlayerCardToQuantity(cardId, 10);
    cHero* hero = player->getPlayerHeroInventory()->find(heroId);
    cHeroVariation* deck = hero ? hero->getVariation(0) : nullptr;
    if (!deck) continue;
    // Emptying the deck first keeps a repeated call from stacking ten more copies on the last
    // ones.
    deck->unequipCardAll();
    // Equipping takes a card definition, so the id is searched among the hero's own slots; without
    // a match the deck stays empty.
    for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
      if (CardDef* card = hero->getHeroDef()->getCard(slot); card && card->getCardId() == cardId)
        for (int copy = 0; copy < 10; ++copy) deck->equipCard(card);
  }
}

// Any stage outside 1 to 3 changes nothing, and a hero the player doesn't have is passed over.
void BattleEntryGameLogic::grantTutorialExp(int stage) {
  cPlayerHeroInventory* inventory = cGamePlayer::singleton()->getPlayerHeroInventory();
  auto hero = [inventory](int id) { return inventory->find(id); };
  // Each gain keeps the state before it as the previous one: the bars run over the last.
  if (stage == 1 || stage == 2) {
    for (int id : {1001, 1003}) {
      cHero* one = hero(id);
      if (!one) continue;
      one->resetHeroExp();
      if (stage == 1) {
        one->updateHeroLevel();
        one->addHeroExp(1);
      } else {
        // The first point is settled into the level before the second gain, so the bar runs from 1
        // to 3, going on from where stage 1 ended.
        one->addHeroExp(1);
        one->updateHeroLevel();
        one->addHeroExp(2);
      }
    }
  } else if (stage == 3) {
    const int ids[] = {1001, 1003, 1004};
    for (int id : ids)
      if (cHero* one = hero(id)) one->resetHeroExp();
    // Only these two fought before: they restart at 3 and end at 6, while 1004 goes from 0 to 3 in
    // the last loop.
    for (int id : {1001, 1003})
      if (cHero* one = hero(id)) one->addHeroExp(3);
    for (int id : ids)
      if (cHero* one = hero(id)) {
        one->updateHeroLevel();
        one->addHeroExp(3);
      }
  }
}

}  // namespace battle_entry
