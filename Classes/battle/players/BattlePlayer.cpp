/*
 * Keeps one side of a battle: its units, the three rows they stand in, and its cards. A card in
 * mCards tells by its location where it is, while mHand and mUsedCards point to the same cards, so
 * a change to one list has to fit the others. Drawing and selecting are passed on to the
 * BattleLogic singleton, and the notification methods react to what happens in the battle. A
 * player is either a real one or a copy, and mIsCopy decides how its units are freed.
 */
#include "battle/players/BattlePlayer.h"

#include <algorithm>
#include <atomic>

#include "battle/cards/SkillCard.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/SmallCopy.h"

namespace {
std::atomic<int> gPlayerInstances{0};

int indexOf(const std::vector<SkillCard*>& cards, const SkillCard* card) {
  auto it = std::find(cards.begin(), cards.end(), card);
  return it == cards.end() ? -1 : static_cast<int>(it - cards.begin());
}
}  // namespace

// mRows[0] to mRows[2] hold regions 1 to 3. The links to the neighbours are set in a second loop
// because a row can only point to a next row that exists.
BattlePlayer::BattlePlayer(PlayerType type) : mType(type) {
  ++gPlayerInstances;
  for (int region = 1; region <= 3; ++region) mRows.push_back(std::make_unique<BattleStageRegion>(region));
  for (int i = 0; i < 3; ++i) {
    if (i > 0) mRows[i]->setPrev(mRows[i - 1].get());
    if (i < 2) mRows[i]->setNext(mRows[i + 1].get());
  }
}

// A copy deletes its units, a real player gives them back with recycle(). After release() the list
// is empty and nothing is left to free here.
BattlePlayer::~BattlePlayer() {
  for (BattleHero* unit : mUnits) {
    if (mIsCopy)
      delete unit;
    else
      unit->recycle();
  }
  --gPlayerInstances;
  BLOG("--BattlePlayer: %d", gPlayerInstances.load());
}

int BattlePlayer::getInstanceTotal() { return gPlayerInstances.load(); }

void BattlePlayer::init(int index, const std::string& name) {
  mIndex = index;
  mName = name;
  mStartGameReady = false;
}

std::string BattlePlayer::toString() const { return "Player-" + std::to_string(mIndex); }

std::string BattlePlayer::description() const {
  std::string text = "Team: ";
  for (BattleHero* unit : mUnits) text += unit->description();
  return text;
}

bool BattlePlayer::isActive() const { return BattleLogic::Singleton().getActivePlayer() == this; }

void BattlePlayer::askNextTurn() { BattleLogic::Singleton().nextTurnReady(); }

// ---- Units and rows

void BattlePlayer::addHero(BattleHero* unit) {
  unit->setOwner(this);
  mUnits.push_back(unit);
  if (BattleStageRegion* row = getRegion(unit->getStandingGroup())) row->addHero(unit);
  if (unit->isUnitType(UnitType::Hero))
    for (SkillCard* card : unit->getAvailableCardArray()) mCards.push_back(card);
}

// Takes the unit off the side but leaves its cards in the lists; a caller that wants them gone
// calls removeCardsFromHero() first, as removeSimulatedSummons() does.
void BattlePlayer::removeHero(BattleHero* unit) {
  BLOG("Removing %s.", unit->toString().c_str());
  auto it = std::find(mUnits.begin(), mUnits.end(), unit);
  if (it == mUnits.end()) return;
  mUnits.erase(it);
  // The row the unit actually stands in: summons and corpses may stand away from their
  // definition's row.
  for (auto& row : mRows)
    if (row->removeHero(unit)) break;
  unit->recycle();
}

void BattlePlayer::removeSimulatedSummons() {
  // Collected first, because removeHero() erases from mUnits and would break a loop over it.
  std::vector<BattleHero*> simulated;
  for (BattleHero* unit : mUnits)
    if (unit->getSimulationOnly()) simulated.push_back(unit);
  for (BattleHero* unit : simulated) {
    BLOG("Removing summon-unit(%s) from simulation.", unit->toString().c_str());
    removeCardsFromHero(unit);
    removeHero(unit);
  }
}

// Clears the unit's cards from all three lists at once. A card left in the hand but not in mCards
// would still point to the removed unit and would hash as position -1.
void BattlePlayer::removeCardsFromHero(BattleHero* unit) {
  auto owned = [unit](SkillCard* card) { return card->getOwner() == unit; };
  mCards.erase(std::remove_if(mCards.begin(), mCards.end(), owned), mCards.end());
  mHand.remove_if(owned);
  mUsedCards.remove_if(owned);
}

// Looks for the unit's own index, not its place in mUnits, so the answer stays right after another
// unit has been removed.
BattleHero* BattlePlayer::getHero(int unitIndex) const {
  for (BattleHero* unit : mUnits)
    if (unit->getIndex() == unitIndex) return unit;
  return nullptr;
}

int BattlePlayer::getAliveHeroCount() const {
  return static_cast<int>(std::count_if(mUnits.begin(), mUnits.end(), [](BattleHero* u) { return !u->isDead(); }));
}

int BattlePlayer::countHeroAlive(UnitType type) const {
  return static_cast<int>(std::count_if(mUnits.begin(), mUnits.end(),
                                        [type](BattleHero* u) { return !u->isDead() && u->isUnitType(type); }));
}

bool BattlePlayer::hasAliveHeroOrVardin() const {
  // Asked after every resolved card, simulated ones included.
  return std::any_of(mUnits.begin(), mUnits.end(), [](const BattleHero* u) {
    const UnitType type = u->getUnitType();
    return (type == UnitType::Hero || type == UnitType::Vardin) && !u->isDead();
  });
}

bool BattlePlayer::isSummoned(const BattleHero& unit) {
  // Relies on the order of UnitType: the values 1 to 5 count as summoned, so a type added or moved
  // in the enum can change the answer.
  const int type = static_cast<int>(unit.getUnitType());
  return type >= 1 && type <= 5;
}

void BattlePlayer::getSummonedHero(std::vector<BattleHero*>& out) const {
  for (BattleHero* unit : mUnits)
    if (isSummoned(*unit)) out.push_back(unit);
}

int BattlePlayer::getAvailableHeroCardCount() const {
  int count = 0;
  for (BattleHero* unit : mUnits)
    if (!unit->isDead() && unit->isUnitType(UnitType::Hero)) count += unit->getAvailableCardCount();
  return count;
}

void BattlePlayer::killAllUnits() {
  for (BattleHero* unit : SmallCopy<BattleHero*>(mUnits))
    if (!unit->isDead()) unit->takeDamage(999, DamageType::True);
}

// Regions count from 1, rows from 0: region 3 is mRows[2], while 0 and 4 give null.
BattleStageRegion* BattlePlayer::getRegion(int region) const {
  return region >= 1 && region <= 3 ? mRows[region - 1].get() : nullptr;
}

BattleStageRegion* BattlePlayer::getRegion_FrontMostOccupied() const {
  for (const auto& row : mRows)
    if (row->hasAliveHero()) return row.get();
  return nullptr;
}

BattleStageRegion* BattlePlayer::getRegion_BackMostOccupied() const {
  for (auto it = mRows.rbegin(); it != mRows.rend(); ++it)
    if ((*it)->hasAliveHero()) return it->get();
  return nullptr;
}

// ---- Hand and cards

void BattlePlayer::addHandCard(SkillCard* card) {
  card->setHandStamp(++mNextHandStamp);
  mHand.push_back(card);
}

// Puts a card back at its old place: with stamps 1, 2 and 4 in hand, a card stamped 3 goes in
// before 4. If no stamp is larger it goes to the end, and a card already in hand is not added
// twice.
void BattlePlayer::returnHandCard(SkillCard* card) {
  if (std::find(mHand.begin(), mHand.end(), card) != mHand.end()) return;
  auto it = std::find_if(mHand.begin(), mHand.end(),
                         [card](SkillCard* held) { return held->getHandStamp() > card->getHandStamp(); });
  mHand.insert(it, card);
}

bool BattlePlayer::removeHandCard(SkillCard* card) {
  auto it = std::find(mHand.begin(), mHand.end(), card);
  if (it == mHand.end()) {
    BLOG("Warning: Remove Hand Card failed: Card not found!");
    return false;
  }
  mHand.erase(it);
  return true;
}

SkillCard* BattlePlayer::getHandCard(int position) const {
  if (position < 0 || position >= getHandCardCount()) return nullptr;
  return *std::next(mHand.begin(), position);
}

std::string BattlePlayer::getHandCardString() const {
  std::string text;
  for (SkillCard* card : mHand) text += std::to_string(card->getCardId()) + " ";
  return text;
}

SkillCard* BattlePlayer::findHandCardById(int cardId, bool skipSelected) const {
  for (SkillCard* card : mHand) {
    if (card->getCardId() != cardId) continue;
    // A card in mHand can have another location than Hand, for instance once it is selected.
    // Skipping it lets a second copy of the same card be found.
    if (skipSelected && card->getLocation() != CardLocation::Hand) continue;
    return card;
  }
  return nullptr;
}

SkillCard* BattlePlayer::findCard(int cardId, int location) const {
  if (location == CardLocation::Hand) return findHandCardById(cardId, true);
  if (location == CardLocation::Selected) {
    // The selection is one list in the rules, so the owner's owner has to be checked to keep the
    // other side's cards out.
    for (SkillCard* card : BattleLogic::Singleton().selectedCards())
      if (card->getCardId() == cardId && card->getOwner() && card->getOwner()->getOwner() == this) return card;
    return nullptr;
  }
  if (location == CardLocation::Deck) {
    for (SkillCard* card : mCards)
      if (card->getCardId() == cardId && card->getLocation() == CardLocation::Deck) return card;
  }
  return nullptr;
}

void BattlePlayer::findHandCards(int cardId, std::vector<SkillCard*>& out) const {
  for (SkillCard* card : mHand)
    if (card->getCardId() == cardId) out.push_back(card);
}

// Draws one random start and takes matching cards from there, wrapping round: with 5 cards and
// start 3 the order is 3, 4, 0, 1, 2. `n` limits the size of `out`, so cards already in it count.
// With no cards or an `n` of 0 no random number is used up, which matters to a seeded battle.
void BattlePlayer::getRandomCards(int n, std::vector<SkillCard*>& out, int location) {
  if (mCards.empty() || n <= 0) return;
  const int count = static_cast<int>(mCards.size());
  const int start = BattleLogic::Singleton().random().nextBelow(count);
  for (int i = 0; i < count && static_cast<int>(out.size()) < n; ++i) {
    SkillCard* card = mCards[(start + i) % count];
    if (card->getLocation() == location) out.push_back(card);
  }
}

SkillCard* BattlePlayer::getCard(int position) const {
  return position >= 0 && position < static_cast<int>(mCards.size()) ? mCards[position] : nullptr;
}

void BattlePlayer::getCards(int location, std::vector<SkillCard*>& out) const {
  for (SkillCard* card : mCards)
    if (card->getLocation() == location) out.push_back(card);
}

SkillCard* BattlePlayer::getRandomHandCard() {
  if (mHand.empty()) return nullptr;
  return getHandCard(BattleLogic::Singleton().random().nextBelow(getHandCardCount()));
}

void BattlePlayer::getUsableHandCard(std::vector<SkillCard*>& out) const {
  for (SkillCard* card : mHand)
    if (!card->isDisabled() && card->getOwner() && !card->getOwner()->isDead()) out.push_back(card);
}

// Looks for the cheapest card that is not disabled, with -1 for none so that a free card still
// counts. Costs of 4 and 3 plus a disabled 2 give 3: playable with 3 mana, not with 2.
bool BattlePlayer::canUseCardWithMana(int mana) const {
  int cheapest = -1;
  for (SkillCard* card : mHand) {
    if (card->isDisabled()) continue;
    if (cheapest < 0 || card->getManaCost() < cheapest) cheapest = card->getManaCost();
  }
  return cheapest >= 0 && cheapest <= mana;
}

bool BattlePlayer::isRunningOutOfCard() const { return getAvailableHeroCardCount() == 0 && mHand.empty(); }

void BattlePlayer::maintain() {
  mHand.clear();
  for (SkillCard* card : mCards)
    if (card->getLocation() == CardLocation::Hand) mHand.push_back(card);
}

SkillCard* BattlePlayer::getPeneltyHandCard() { return getRandomHandCard(); }

void BattlePlayer::confirmUseCard() { BattleLogic::Singleton().useCardComplete(); }

// Hands out the pending first-turn cards in rounds, one draw per living hero and round: four
// pending cards and three heroes make a full round and one more draw from the first hero. Does
// nothing for a side that is not active, after turn 2, or during a simulation.
void BattlePlayer::doFirstTurnAutoDraw() {
  BattleLogic& logic = BattleLogic::Singleton();
  if (!isActive() || logic.getCurrentTurn() > 2 || logic.getSimulationEnabled()) return;
  while (mDrawCardPending > 0) {
    const int before = mDrawCardPending;
    for (BattleHero* unit : SmallCopy<BattleHero*>(mUnits)) {
      if (mDrawCardPending <= 0) break;
      if (unit->isDead() || !unit->isUnitType(UnitType::Hero)) continue;
      drawCard(unit->getIndex(), isAIPlayer(), false);
    }
    if (mDrawCardPending == before) break;  // no unit could draw: never loop for ever
  }
}

// ---- Forwarders

void BattlePlayer::confirmStartGameReady() { BattleLogic::Singleton().confirmStartGameReady(this); }
int BattlePlayer::selectCard(SkillCard* card) { return BattleLogic::Singleton().selectCard(card); }

int BattlePlayer::selectCard(int cardId) {
  SkillCard* card = findHandCardById(cardId, true);
  if (!card) {
    BLOG("  Hand Cards: ");
    for (SkillCard* held : mHand) BLOG("    %s", held->toString().c_str());
    return SelectResult::NotInHand;
  }
  return BattleLogic::Singleton().selectCard(card);
}

int BattlePlayer::unselectCard(SkillCard* card) { return BattleLogic::Singleton().unselectCard(card); }

int BattlePlayer::unselectCard(int cardId) {
  SkillCard* card = findCard(cardId, CardLocation::Selected);
  return card ? unselectCard(card) : 1;
}

int BattlePlayer::drawCard(int unitIndex, bool queued, bool lock) {
  return BattleLogic::Singleton().drawCard(this, unitIndex, queued, lock);
}

void BattlePlayer::leave() { BattleLogic::Singleton().leave(this); }
void BattlePlayer::chat(int lineId) { BattleLogic::Singleton().chat(this, lineId); }

int BattlePlayer::getRemainMana() const { return BattleLogic::Singleton().getCurrentMana() - mManaUsed; }

// ---- Notifications

void BattlePlayer::onStartGame() {
  // Negative means not set; a number given by the set-up stays.
  if (mFirstTurnTotalDraw < 0) mFirstTurnTotalDraw = countHeroAlive(UnitType::Hero);
}

void BattlePlayer::onPreTurnBegin() {
  mManaBoost = 0;
  if (mDrawCardPending > 0 && mType != PlayerType::OnlineRemote) doFirstTurnAutoDraw();
  for (BattleHero* unit : mUnits) unit->setCurrentTurnUsedCardCount(0);
  // Comes last, so cards are updated with the boost and the counters already reset.
  refreshCardAttributes();
}

void BattlePlayer::onUnitDown(BattleUnit* unit) {
  auto* hero = dynamic_cast<BattleHero*>(unit);
  // The fallen unit may be the other side's, so the owner is tested; summons and heroes in spirit
  // form are not counted.
  if (hero && hero->getOwner() == this && hero->isUnitType(UnitType::Hero) && !hero->getSpiritForm()) ++mDeadHeroCount;
}

void BattlePlayer::onUseNoCardPenelty(BattlePlayer* player, SkillCard* /*card*/) {
  if (player == this) BLOG("[Player] Use NO card penalty!");
}

void BattlePlayer::onCustomEvent(const std::string& name) {
  if (name == battleCustomEventName(BattleCustomEvent::UpdateCards)) onBattleEvent(BattleCustomEvent::UpdateCards);
}

void BattlePlayer::onBattleEvent(BattleCustomEvent event) {
  if (event == BattleCustomEvent::UpdateCards) refreshCardAttributes();
}

void BattlePlayer::refreshCardAttributes() {
  for (SkillCard* card : mCards)
    if (card->refreshesAttributes() &&
        (card->getLocation() == CardLocation::Hand || card->getLocation() == CardLocation::Deck))
      card->updateAttributes();
}

void BattlePlayer::onPostTurnEnd() {
  BattleLogic& logic = BattleLogic::Singleton();
  // Replaces the earlier count for the player with index 1, as turn 1 may have cost it heroes:
  // three at the start and one lost gives 2.
  if (logic.getCurrentTurn() == 1 && mIndex == 1) mFirstTurnTotalDraw = countHeroAlive(UnitType::Hero);
  for (BattleHero* unit : mUnits)
    if (!unit->isDead()) unit->postTurnEnd();
}

// ---- Snapshots

void BattlePlayer::copyStateFrom(const BattlePlayer& other) {
  // Copies plain values only; units, rows and card lists are not filled here.
  mId = other.mId;
  mIndex = other.mIndex;
  mName = other.mName;
  mDrawCardPending = other.mDrawCardPending;
  mFirstTurnTotalDraw = other.mFirstTurnTotalDraw;
  mNextUnitIndex = other.mNextUnitIndex;
  mManaBoost = other.mManaBoost;
  mManaUsed = other.mManaUsed;
  mDeadHeroCount = other.mDeadHeroCount;
}

std::uint64_t BattlePlayer::hashState(std::uint64_t h) const {
  h = hashMix(h, static_cast<std::uint64_t>(mIndex));
  h = hashMix(h, static_cast<std::uint64_t>(mManaUsed));
  h = hashMix(h, static_cast<std::uint64_t>(mManaBoost));
  h = hashMix(h, static_cast<std::uint64_t>(mDeadHeroCount));
  h = hashMix(h, static_cast<std::uint64_t>(mDrawCardPending));
  h = hashMix(h, static_cast<std::uint64_t>(mFirstTurnTotalDraw));
  h = hashMix(h, static_cast<std::uint64_t>(mNextUnitIndex));
  for (SkillCard* card : mCards) h = card->hashState(h);
  // Mixes positions in mCards and not pointers, so a copy at other addresses can hash the same.
  // With cards A, B, C and a hand of C, A the values are 2, then 0.
  for (SkillCard* card : mHand) h = hashMix(h, static_cast<std::uint64_t>(indexOf(mCards, card)));
  for (SkillCard* card : mUsedCards) h = hashMix(h, static_cast<std::uint64_t>(indexOf(mCards, card)));
  h = hashMix(h, mUnits.size());
  for (BattleHero* unit : mUnits) h = unit->hashState(h);
  return h;
}

// Frees the units by the same rule as the destructor and then empties the lists that may point to
// them or their cards. Clearing mUnits is what keeps the destructor from freeing them a second
// time; the row objects stay, with their links.
void BattlePlayer::release() {
  for (BattleHero* unit : mUnits) {
    if (mIsCopy)
      delete unit;
    else
      unit->recycle();
  }
  mUnits.clear();
  for (auto& row : mRows) row->getUnits().clear();
  mCards.clear();
  mHand.clear();
  mUsedCards.clear();
  mOwnedCopies.clear();
  mCopyUnitCards.clear();
}

// ---- The local player

std::string BattlePlayerLocal::toString() const { return BattlePlayer::toString() + "(Me)"; }

void BattlePlayerLocal::onTurnEnd(BattlePlayer* active) {
  // The end of the other side's turn is ignored, so this player asks for the next turn only after
  // its own.
  if (active == this) askNextTurn();
}
