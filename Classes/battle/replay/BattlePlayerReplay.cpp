#include "battle/replay/BattlePlayerReplay.h"

#include "battle/cards/SkillCard.h"
#include "battle/replay/ReplayStepInventory.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "engine/core/Log.h"

namespace {
constexpr int kDrawCardReady = 3;
// The rules never let a side hold more after its draws.
constexpr int kMaxHandCards = 8;
}  // namespace

// A record that cannot be played (its card is not in the deck, or its draws would take the
// hand past what the rules allow) ends the battle with an error instead of leaving it to
// wait for a draw or a use that never comes.
void BattlePlayer_Replay::giveUp(const std::string& why) {
  ENGINE_LOGE("battle", "The replay of %s cannot go on in turn %d: %s; the battle ends.", toString().c_str(),
              BattleLogic::Singleton().getCurrentTurn(), why.c_str());
  asMove([&] { BattleLogic::Singleton().surrender(this); });
}

void BattlePlayer_Replay::onStartGame() {
  BattlePlayerAI::onStartGame();
  if (ReplayStepInventory::Singleton().size() == 0) BLOG("Replay data is not loaded!");
}

void BattlePlayer_Replay::onPreTurnBegin() {
  // As every player, without the first-turn draws: they come from the file.
  mManaBoost = 0;
  for (BattleHero* unit : mUnits) unit->setCurrentTurnUsedCardCount(0);
  for (SkillCard* card : mCards)
    if (card->getLocation() == CardLocation::Hand || card->getLocation() == CardLocation::Deck)
      card->updateAttributes();
}

void BattlePlayer_Replay::onTurnBegin(BattlePlayer* active) {
  if (active != this) return;
  BattleLogic& logic = BattleLogic::Singleton();
  const ReplayStep* step = ReplayStepInventory::Singleton().find(logic.getCurrentTurn());
  if (!step) return;
  if (mDrawCardPending > 0 || !step->draws.empty()) {
    if (!step->draws.empty() && !waitForSceneState(kDrawCardReady)) return;
    if (logic.getCurrentTurn() > logic.getPlayerCount() && static_cast<int>(step->draws.size()) != mDrawCardPending) {
      BLOG("Inconsistent data between replay and run-time state.");
      BLOG("  Draw card pending(%d) != Draw Attempts(%d)!", mDrawCardPending, static_cast<int>(step->draws.size()));
    }
    if (asMove([&] { return getHandCardCount(); }) + static_cast<int>(step->draws.size()) > kMaxHandCards) {
      giveUp("its draws would hold more than " + std::to_string(kMaxHandCards) + " cards");
      return;
    }
    for (int id : step->draws) {
      BLOG("Replay Draw Card: %d", id);
      const bool drawn = asMove([&] {
        SkillCard* card = findCard(id, CardLocation::Deck);
        if (!card || !card->getOwner()) return false;
        logic.drawCardEx(this, card->getOwner()->getIndex(), id, true, true);
        return true;
      });
      if (!drawn) {
        giveUp("card " + std::to_string(id) + " is not in the deck");
        return;
      }
    }
  }
  if (!step->uses.empty()) {
    if (!waitForUseReady()) return;
    for (std::size_t i = 0; i < step->uses.size(); ++i) {
      const int id = step->uses[i];
      if (i < step->useMoments.size()) {
        // Select at the moment the recorded battle did: costs and mana may change
        // with every resolution.
        const ReplayStep::Moment moment = step->useMoments[i];
        if (!waitUntil([&] {
              return logic.getResolvedCardCount() >= moment.resolved && logic.getUsedCardCount() >= moment.used;
            }))
          return;
      }
      asMove([&] {
        SkillCard* card = findHandCardById(id, true);
        if (!card || !card->getCardDef()->isSystemCard()) logic.selectCard(id);
      });
    }
  }
  if (!logic.isGameOver()) asMove([&] { logic.useCardComplete(); });
}

SkillCard* BattlePlayer_Replay::getPeneltyHandCard() {
  SkillCard* drawn = getRandomHandCard();
  const ReplayStep* step = ReplayStepInventory::Singleton().find(BattleLogic::Singleton().getCurrentTurn());
  if (step && step->penaltyCardId >= 0)
    if (SkillCard* recorded = findHandCardById(step->penaltyCardId, false)) return recorded;
  return drawn;
}
