#include <algorithm>
#include <list>
#include <map>

#include "battle/ai/BattlePlayerAI.h"
#include "battle/ai/BattlePlayerAIScoring.h"
#include "battle/cards/SkillCard.h"
#include "battle/cards/SkillCardFactory.h"
#include "battle/players/BattlePlayer.h"
#include "battle/replay/BattlePlayerReplay.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"

namespace {
std::map<PlayerType, BattlePlayerFactory::Maker>& registeredMakers() {
  static std::map<PlayerType, BattlePlayerFactory::Maker> makers;
  return makers;
}

int positionOf(const std::vector<SkillCard*>& cards, const SkillCard* card) {
  auto it = std::find(cards.begin(), cards.end(), card);
  return it == cards.end() ? -1 : static_cast<int>(it - cards.begin());
}
}  // namespace

BattlePlayerFactory& BattlePlayerFactory::Singleton() {
  // Lives for the whole process: players it still holds at exit release their statuses
  // into the status pool, which must not have been destroyed before them.
  static BattlePlayerFactory& factory = *new BattlePlayerFactory;
  return factory;
}

void BattlePlayerFactory::registerType(PlayerType type, Maker maker) { registeredMakers()[type] = maker; }

std::unique_ptr<BattlePlayer> BattlePlayerFactory::make(PlayerType type) {
  switch (type) {
    case PlayerType::Local:
      return std::make_unique<BattlePlayerLocal>();
    case PlayerType::AI:
      return std::make_unique<BattlePlayerAI>(PlayerType::AI);
    case PlayerType::AINoob:
      return std::make_unique<BattlePlayerAI_Noob>();
    case PlayerType::AI1Level:
      return std::make_unique<BattlePlayerAI_1LevelScoring>();
    case PlayerType::AIRandom:
      return std::make_unique<BattlePlayerAI_Random>();
    case PlayerType::Replay:
      return std::make_unique<BattlePlayer_Replay>();
    default:
      break;
  }
  auto it = registeredMakers().find(type);
  return it == registeredMakers().end() ? nullptr : it->second();
}

BattlePlayer* BattlePlayerFactory::create(PlayerType type, bool /*online*/) {
  std::unique_ptr<BattlePlayer> player = make(type);
  if (!player) return nullptr;
  player->setId(1001 + static_cast<int>(mPlayers.size()));
  mPlayers.push_back(std::move(player));
  return mPlayers.back().get();
}

std::unique_ptr<BattlePlayer> BattlePlayerFactory::duplicate(const BattlePlayer& source) {
  BLOG("  Duplicating player...");
  std::unique_ptr<BattlePlayer> copy = make(source.getType());
  if (!copy) copy = std::make_unique<BattlePlayerLocal>();
  copy->mIsCopy = true;
  copy->copyStateFrom(source);
  BLOG("    Duplicating %d card(s)...", static_cast<int>(source.mCards.size()));
  for (SkillCard* card : source.mCards) {
    std::unique_ptr<SkillCard> cardCopy = SkillCardFactory::make(card->getCardDef());
    cardCopy->copyFrom(*card);
    cardCopy->setInstId(card->getInstId());
    cardCopy->setManaged(false);
    copy->mCards.push_back(cardCopy.get());
    copy->mOwnedCopies.push_back(std::move(cardCopy));
  }
  for (SkillCard* card : source.mHand) copy->mCopyHandOrder.push_back(positionOf(source.mCards, card));
  for (SkillCard* card : source.mUsedCards) copy->mCopyUsedOrder.push_back(positionOf(source.mCards, card));
  BLOG("    Duplicating %d hero(es)...", static_cast<int>(source.mUnits.size()));
  for (BattleHero* unit : source.mUnits) copy->mUnits.push_back(unit->duplicate());
  // Summoned units' own cards are in no card list of the side; their state is kept too,
  // or a simulated turn-end cast would leave such a card used in the live battle.
  for (BattleHero* unit : source.mUnits) {
    for (SkillCard* card : unit->getSkillCards()) {
      if (positionOf(source.mCards, card) >= 0) continue;
      std::unique_ptr<SkillCard> cardCopy = SkillCardFactory::make(card->getCardDef());
      cardCopy->copyFrom(*card);
      cardCopy->setManaged(false);
      copy->mCopyUnitCards.push_back({unit, card, std::move(cardCopy)});
    }
  }
  return copy;
}

void BattlePlayerFactory::duplicateInto(BattlePlayer& copy, const BattlePlayer& source) {
  // What duplicate makes, written over a copy it made of the player as it stood then.
  copy.copyStateFrom(source);
  for (std::size_t i = 0; i < source.mCards.size(); ++i) {
    copy.mCards[i]->copyFrom(*source.mCards[i]);
    copy.mCards[i]->setInstId(source.mCards[i]->getInstId());
  }
  // Each card notes its place (the first, walking back) so that the hand and used lists
  // find theirs in one step; a note another side's list left is checked and not trusted.
  for (std::size_t i = source.mCards.size(); i-- > 0;) source.mCards[i]->noteSidePosition(static_cast<int>(i));
  auto placeOf = [&source](const SkillCard* card) {
    const int noted = card->getNotedSidePosition();
    if (noted >= 0 && noted < static_cast<int>(source.mCards.size()) && source.mCards[noted] == card) return noted;
    return positionOf(source.mCards, card);
  };
  copy.mCopyHandOrder.clear();
  for (SkillCard* card : source.mHand) copy.mCopyHandOrder.push_back(placeOf(card));
  copy.mCopyUsedOrder.clear();
  for (SkillCard* card : source.mUsedCards) copy.mCopyUsedOrder.push_back(placeOf(card));
  for (std::size_t i = 0; i < source.mUnits.size(); ++i) copy.mUnits[i]->copyFrom(*source.mUnits[i]);
  for (BattlePlayer::UnitCardCopy& saved : copy.mCopyUnitCards) saved.copy->copyFrom(*saved.card);
}

void BattlePlayerFactory::restoreDirect(BattlePlayer& player, const BattlePlayer& copy) {
  player.copyStateFrom(copy);
  // Cards made during a simulation (a spirit's cards) come after the saved ones.
  if (player.mCards.size() > copy.mCards.size()) player.mCards.resize(copy.mCards.size());
  for (std::size_t i = 0; i < player.mCards.size(); ++i) player.mCards[i]->copyFrom(*copy.mCards[i]);
  // Written over the lists' own nodes: a simulation restores them for every order.
  auto restoreList = [&player](CardList& list, const std::vector<int>& positions) {
    const int count = static_cast<int>(player.mCards.size());
    auto node = list.begin();
    for (int position : positions) {
      if (position < 0 || position >= count) continue;
      if (node != list.end())
        *node++ = player.mCards[position];
      else
        list.push_back(player.mCards[position]);
    }
    list.erase(node, list.end());
  };
  restoreList(player.mHand, copy.mCopyHandOrder);
  restoreList(player.mUsedCards, copy.mCopyUsedOrder);
  for (std::size_t i = 0; i < player.mUnits.size(); ++i) {
    BattleHero* unit = player.mUnits[i];
    if (i < copy.mUnits.size()) {
      unit->copyFrom(*copy.mUnits[i]);
      unit->setOwner(&player);
    } else {
      unit->killBySystem();
      unit->setSimulationOnly(true);
    }
  }
  player.removeSimulatedSummons();
  for (const BattlePlayer::UnitCardCopy& saved : copy.mCopyUnitCards) {
    if (std::find(player.mUnits.begin(), player.mUnits.end(), saved.unit) == player.mUnits.end()) continue;
    const std::vector<SkillCard*>& cards = saved.unit->getSkillCards();
    if (std::find(cards.begin(), cards.end(), saved.card) != cards.end()) saved.card->copyFrom(*saved.copy);
  }
  for (auto& row : player.mRows) {
    row->getUnits().clear();
  }
  for (BattleHero* unit : player.mUnits)
    if (BattleStageRegion* row = player.getRegion(unit->getStandingGroup())) row->getUnits().push_back(unit);
  for (auto& row : player.mRows) row->sort();
}

void BattlePlayerFactory::restore(BattlePlayer& player, BattlePlayer& copy) {
  player.copyStateFrom(copy);
  for (BattleHero* unit : player.mUnits) unit->recycle();
  for (auto& row : player.mRows) row->getUnits().clear();
  // The copy's units still list the live cards (a copy shares them): each card of the old
  // list is swapped for the copy's card at its place.
  const std::vector<SkillCard*> oldCards = std::move(player.mCards);
  player.mCards = std::move(copy.mCards);
  auto replacement = [&](SkillCard* card) {
    const int position = positionOf(oldCards, card);
    return position >= 0 && position < static_cast<int>(player.mCards.size()) ? player.mCards[position] : card;
  };
  // The copy's cards are its own objects, in no factory store: the player keeps them now.
  for (auto& owned : copy.mOwnedCopies) player.mOwnedCopies.push_back(std::move(owned));
  player.mHand.clear();
  for (int position : copy.mCopyHandOrder)
    if (position >= 0 && position < static_cast<int>(player.mCards.size()))
      player.mHand.push_back(player.mCards[position]);
  player.mUsedCards.clear();
  for (int position : copy.mCopyUsedOrder)
    if (position >= 0 && position < static_cast<int>(player.mCards.size()))
      player.mUsedCards.push_back(player.mCards[position]);
  player.mUnits = std::move(copy.mUnits);
  for (BattleHero* unit : player.mUnits) {
    unit->setOwner(&player);
    unit->adoptCards(replacement);
    if (BattleStageRegion* row = player.getRegion(unit->getStandingGroup())) row->getUnits().push_back(unit);
  }
  for (auto& row : player.mRows) row->sort();
  copy.mCards.clear();
  copy.mOwnedCopies.clear();
  copy.mUnits.clear();
  copy.mCopyHandOrder.clear();
  copy.mCopyUsedOrder.clear();
  copy.mCopyUnitCards.clear();
}

BattlePlayer* BattlePlayerFactory::recreate(PlayerType type, BattlePlayer& copy) {
  BattlePlayer* player = create(type);
  if (player) restore(*player, copy);
  return player;
}

void BattlePlayerFactory::clear(bool /*destroy*/) {
  // The store owns its players: emptying it always destroys them.
  mPlayers.clear();
}
