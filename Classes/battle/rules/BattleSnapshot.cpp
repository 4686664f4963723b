/*
 * Saves and restores a battle in two ways and condenses its state into a hash. Named snapshots
 * stay in memory and hold copied sides plus the counters of the running turn; loading one writes
 * the copies back into the live sides. The XML form holds less, namely the turn, hit points,
 * statuses and card ids, and loading it only updates sides and units that already exist. Both
 * loaders hold the battle's lock while they write.
 */
#include "battle/rules/BattleSnapshot.h"

#include <tinyxml2.h>
#include <algorithm>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/Guided.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/StatusEffect.h"

// The copied sides are cleared first, so the instance counts logged below are read after their
// release.
BattleSnapshot::~BattleSnapshot() {
  BLOG("[Memory] Releasing Battle Snapshot Item...");
  players.clear();
  BLOG("[Memory] BattleHero Instance: %d", BattleHero::getInstanceCount());
  BLOG("[Memory] BattlePlayer Instances: %d", BattlePlayer::getInstanceTotal());
}

// Tells whether a side still has the same units and cards, in the same order, as when the layout
// was taken. The comparison is by pointer, so an equal unit at another address doesn't match.
bool BattleSnapshot::Layout::matches(const BattlePlayer& player) const {
  if (player.getType() != type || player.getHeroArray() != units || player.getCards() != cards) return false;
  // The comparison above has shown that the units are the side's current ones, so they can be
  // asked for their stamps. take fills units and stamps together, which makes one index fit both.
  for (std::size_t i = 0; i < units.size(); ++i)
    if (units[i]->getSkillCardsStamp() != unitCardStamps[i]) return false;
  return true;
}

void BattleSnapshot::Layout::take(const BattlePlayer& player) {
  type = player.getType();
  units = player.getHeroArray();
  cards = player.getCards();
  unitCardStamps.clear();
  for (BattleHero* unit : units) unitCardStamps.push_back(unit->getSkillCardsStamp());
}

// Keeps one snapshot per name. If the old one has matching layouts, its copies are overwritten in
// place; otherwise it is erased and a new one is built with fresh copies.
void BattleLogic::saveSnapShot(const std::string& name) {
  BLOG("[Battle] <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<");
  BLOG("[Battle] Saving Snapshot (%s)...", name.c_str());
  BLOG("[Battle] <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<");
  BattlePlayerFactory& factory = BattlePlayerFactory::Singleton();
  BattleSnapshot* snapshot = nullptr;
  for (auto it = mSnapshots.begin(); it != mSnapshots.end(); ++it) {
    if ((*it)->name != name) continue;
    // The computer saves a snapshot per decision and more while it thinks: one whose
    // copies were made of the same units and cards takes the state into them.
    bool same = (*it)->layouts.size() == mPlayers.size();
    // One differing side is enough to give up the reuse, because the copies are refreshed for all
    // sides or for none.
    for (std::size_t i = 0; same && i < mPlayers.size(); ++i) same = (*it)->layouts[i].matches(*mPlayers[i]);
    if (same) {
      snapshot = it->get();
      for (std::size_t i = 0; i < mPlayers.size(); ++i) factory.duplicateInto(*snapshot->players[i], *mPlayers[i]);
    } else {
      mSnapshots.erase(it);
    }
    // Leaving the loop here is required, since the erase above has invalidated the iterator.
    break;
  }
  if (!snapshot) {
    auto made = std::make_unique<BattleSnapshot>();
    made->name = name;
    made->layouts.resize(mPlayers.size());
    for (std::size_t i = 0; i < mPlayers.size(); ++i) {
      made->players.push_back(factory.duplicate(*mPlayers[i]));
      // Records which live units and cards the copy was made from, for the match test of the next
      // save under this name.
      made->layouts[i].take(*mPlayers[i]);
    }
    snapshot = made.get();
    mSnapshots.push_back(std::move(made));
  }
  snapshot->startingPlayerIndex = mStartingPlayer ? mStartingPlayer->getIndex() : -1;
  snapshot->turn = mCurrentTurn;
  snapshot->currentMana = mCurrentMana.get();
  snapshot->phase = mPhase;
  snapshot->totalUnitDown = mTotalUnitDown;
  snapshot->usedCardCount = mUsedCardCount.get();
  snapshot->selectedCardCount = mSelectedCardCount;
  snapshot->resolveStep = mResolveStep;
  snapshot->resolveSeqNum = mResolveSeqNum;
  snapshot->nextResolveNum = mNextResolveNum;
  snapshot->endTurnConfirmed = mEndTurnConfirmed;
  snapshot->endTurnComplete = mEndTurnComplete;
  snapshot->endTurnReviveChecked = mEndTurnReviveChecked;
  // The players and cards stored from here on are the battle's own objects, not the copies. That
  // is why loadSnapShot can assign them back directly.
  snapshot->activePlayer = mActivePlayer;
  snapshot->winner = mWinner;
  snapshot->selectedCards.assign(mSelectedCards.begin(), mSelectedCards.end());
  snapshot->resolvedCards = mResolvedCards;
  snapshot->rememberedTargets = mRememberedTargets;
  // A reused snapshot may still carry the mark of an earlier simulation point, so it is cleared on
  // each save.
  snapshot->simulationPoint = false;
}

// Saves a normal snapshot and then adds the random state of the simulation. The mark has to be set
// afterwards because saveSnapShot resets it.
void BattleLogic::saveSimulationPoint(const std::string& name) {
  saveSnapShot(name);
  for (auto& candidate : mSnapshots)
    if (candidate->name == name) {
      candidate->simulationPoint = true;
      candidate->simulationRandom = mSimulationRandom;
    }
}

// Puts the battle back to the named snapshot, which stays stored and can be loaded again. An
// unknown name returns false and changes nothing.
bool BattleLogic::loadSnapShot(const std::string& name) {
  BattleSnapshot* snapshot = nullptr;
  for (auto& candidate : mSnapshots)
    if (candidate->name == name) snapshot = candidate.get();
  if (!snapshot) {
    BLOG("Snapshot (%s) NOT FOUND !", name.c_str());
    return false;
  }
  {
    // Held for this block only. The listeners further down are told after the lock is released.
    Lock lock(*this);
    mCurrentTurn = snapshot->turn;
    mCurrentMana = snapshot->currentMana;
    mPhase = snapshot->phase;
    mTotalUnitDown = snapshot->totalUnitDown;
    mUsedCardCount = snapshot->usedCardCount;
    mSelectedCardCount = snapshot->selectedCardCount;
    mResolveStep = snapshot->resolveStep;
    mResolveSeqNum = snapshot->resolveSeqNum;
    mNextResolveNum = snapshot->nextResolveNum;
    mEndTurnConfirmed = snapshot->endTurnConfirmed;
    mEndTurnComplete = snapshot->endTurnComplete;
    mEndTurnReviveChecked = snapshot->endTurnReviveChecked;
    mActivePlayer = snapshot->activePlayer;
    mWinner = snapshot->winner;
    // The snapshot has no value for this flag or for the queue, so both start empty instead of
    // carrying over work from the state being left.
    mSkipResolveCheck = false;
    mResolveQueue.clear();
    mSelectedCards.assign(snapshot->selectedCards.begin(), snapshot->selectedCards.end());
    mResolvedCards = snapshot->resolvedCards;
    // Ad hoc tasks made by simulated cards point at simulated units; drop them.
    mAdhocTasks.clear();
    // The last targeting's memory (rule 16) as saved: a simulated one may name a unit
    // the restore removes.
    mRememberedTargets = snapshot->rememberedTargets;
    // A simulation point continues its random sequence from where it was saved. A plain snapshot
    // sets the simulation back to the battle's own generator.
    mSimulationRandom = snapshot->simulationPoint ? snapshot->simulationRandom : mRandom;
    // Raised only while the sides are being written, so that code reached from restoreDirect can
    // tell a restore from normal play.
    mRestoringSnapshot = true;
    for (std::size_t i = 0; i < mPlayers.size() && i < snapshot->players.size(); ++i)
      BattlePlayerFactory::Singleton().restoreDirect(*mPlayers[i], *snapshot->players[i]);
    mRestoringSnapshot = false;
  }
  BLOG(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
  BLOG("Restoring snapshot (Turn %d)...", mCurrentTurn);
  BLOG(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
  // A point of a simulation brings the cards back as they stood there: working their
  // attributes out again would give the rest of the simulation other cards than it had.
  if (!snapshot->simulationPoint)
    notify([](BattleEventListener* l) { l->onBattleEvent(BattleCustomEvent::UpdateCards); });
  return true;
}

// Chains the values one into the next, so their order is part of the result. The resolve step
// numbers and the random generators are not mixed in here.
std::uint64_t BattleLogic::hashState() const {
  std::uint64_t h = kHashSeed;
  h = hashMix(h, static_cast<std::uint64_t>(mCurrentTurn));
  h = hashMix(h, static_cast<std::uint64_t>(mCurrentMana.get()));
  h = hashMix(h, static_cast<std::uint64_t>(mPhase.load()));
  h = hashMix(h, static_cast<std::uint64_t>(mTotalUnitDown));
  h = hashMix(h, static_cast<std::uint64_t>(mUsedCardCount.get()));
  // Each flag has its own bit, so the combinations stay distinct. Confirmed and revive-checked
  // without complete gives 1 + 4 = 5.
  h = hashMix(h, (mEndTurnConfirmed ? 1u : 0u) | (mEndTurnComplete ? 2u : 0u) | (mEndTurnReviveChecked ? 4u : 0u));
  // The index is hashed and not the pointer, which keeps memory addresses out of the result. No
  // active player counts as -1.
  h = hashMix(h, static_cast<std::uint64_t>(mActivePlayer ? mActivePlayer->getIndex() : -1));
  const BattlePlayer* winner = mWinner.load();
  h = hashMix(h, static_cast<std::uint64_t>(winner ? winner->getIndex() : -1));
  for (SkillCard* card : mSelectedCards) h = card->hashState(h);
  for (SkillCard* card : mResolvedCards) h = card->hashState(h);
  for (BattlePlayer* player : mPlayers) h = player->hashState(h);
  return h;
}

// Writes the battle as XML, returns the text and also keeps it in mSavedStates. A file is written
// only when a name is given.
std::string BattleLogic::saveState(const std::string& fileName) {
  tinyxml2::XMLDocument document;
  // The document owns the elements it creates and frees them, so nothing here is deleted by hand.
  tinyxml2::XMLElement* root = document.NewElement("data");
  document.InsertEndChild(root);
  tinyxml2::XMLElement* stage = document.NewElement("stage");
  stage->SetAttribute("current-turn", mCurrentTurn);
  stage->SetAttribute("starting-player-index", mStartingPlayer ? mStartingPlayer->getIndex() : -1);
  root->InsertEndChild(stage);
  tinyxml2::XMLElement* players = document.NewElement("players");
  root->InsertEndChild(players);
  for (BattlePlayer* player : mPlayers) {
    tinyxml2::XMLElement* element = document.NewElement("player");
    element->SetAttribute("index", player->getIndex());
    element->SetAttribute("type", static_cast<int>(player->getType()));
    tinyxml2::XMLElement* heros = document.NewElement("heros");
    for (BattleHero* unit : player->getHeroArray()) {
      tinyxml2::XMLElement* hero = document.NewElement("hero");
      hero->SetAttribute("id", unit->getDefId());
      // loadState finds the unit again by this index, not by the definition id.
      hero->SetAttribute("index", unit->getIndex());
      hero->SetAttribute("hp", unit->getHP());
      if (!unit->getStatusEffects().empty()) {
        tinyxml2::XMLElement* statuses = document.NewElement("status-effects");
        for (StatusEffectInstance* effect : unit->getStatusEffects()) {
          tinyxml2::XMLElement* status = document.NewElement("status");
          status->SetAttribute("id", static_cast<int>(effect->getType()));
          status->SetAttribute("remain-turn", effect->getRemainTurn());
          // Beyond the listed form: what loading needs to bring the status back whole.
          std::string params;
          // Joined with commas, so "3" and "5" become "3,5", which loadHero splits again.
          for (const std::string& param : effect->getParams()) params += (params.empty() ? "" : ",") + param;
          status->SetAttribute("params", params.c_str());
          status->SetAttribute("step", effect->getResolveStep());
          statuses->InsertEndChild(status);
        }
        hero->InsertEndChild(statuses);
      }
      std::string deck;
      // The ids follow the order of the deck, and loadHero rebuilds the deck in that order.
      for (SkillCard* card : unit->getAvailableCardArray()) deck += std::to_string(card->getCardId()) + " ";
      if (!deck.empty()) {
        tinyxml2::XMLElement* cards = document.NewElement("deck-cards");
        cards->SetText(deck.c_str());
        hero->InsertEndChild(cards);
      }
      heros->InsertEndChild(hero);
    }
    element->InsertEndChild(heros);
    // The hand and used elements are written even when they are empty. This lets loadPlayerCards
    // tell an empty list from a state that never had one.
    tinyxml2::XMLElement* hand = document.NewElement("hand-cards");
    hand->SetText(player->getHandCardString().c_str());
    element->InsertEndChild(hand);
    std::string used;
    for (SkillCard* card : player->getUsedCards()) used += std::to_string(card->getCardId()) + " ";
    tinyxml2::XMLElement* usedCards = document.NewElement("used-cards");
    usedCards->SetText(used.c_str());
    element->InsertEndChild(usedCards);
    players->InsertEndChild(element);
  }
  tinyxml2::XMLPrinter printer;
  document.Print(&printer);
  std::string text = printer.CStr();
  // loadState with an empty file name reads the last entry of this list.
  mSavedStates.push_back(text);
  if (!fileName.empty()) document.SaveFile(fileName.c_str());
  return text;
}

namespace {

// Takes the first card with the id out of the pool.
SkillCard* takeCard(std::vector<SkillCard*>& pool, int id) {
  auto it = std::find_if(pool.begin(), pool.end(), [id](SkillCard* card) { return card->getCardId() == id; });
  if (it == pool.end()) return nullptr;
  SkillCard* card = *it;
  // Removal makes a repeated id pick another copy. With cards 7, 7 and 9 in the pool, the list "7
  // 7 7" yields both copies and then nullptr.
  pool.erase(it);
  return card;
}

void loadHero(BattleHero& unit, const tinyxml2::XMLElement& hero) {
  // Without the attribute the current hit points stay. A saved 120 for a unit with a maximum of
  // 100 becomes 100.
  unit.setHP(std::min(hero.IntAttribute("hp", unit.getHP()), unit.getMaxHP()));
  std::vector<BattleUnit::SavedStatus> statuses;
  if (const tinyxml2::XMLElement* list = hero.FirstChildElement("status-effects"))
    for (const tinyxml2::XMLElement* status = list->FirstChildElement("status"); status;
         status = status->NextSiblingElement("status")) {
      const int type = status->IntAttribute("id", -1);
      // Ids outside the known range are skipped, so the cast below can't produce a status type
      // that doesn't exist.
      if (type < 0 || type >= kStatusEffectTypeCount) continue;
      statuses.push_back({static_cast<StatusEffectType>(type), status->IntAttribute("remain-turn", 0),
                          splitList(status->Attribute("params"), ','), status->IntAttribute("step", -1)});
    }
  // A hero saved without statuses has no list element, so an empty list is passed here.
  unit.setStatusEffects(statuses);
  const tinyxml2::XMLElement* deckCards = hero.FirstChildElement("deck-cards");
  if (!deckCards) return;
  // The deck takes the listed cards of the unit, in the listed order.
  std::vector<SkillCard*> pool(unit.getSkillCards().begin(), unit.getSkillCards().end());
  // Built separately because the old deck is still needed below to find the cards that drop out of
  // it.
  std::vector<SkillCard*> deck;
  for (int id : parseIdList(deckCards->GetText(), ' '))
    if (SkillCard* card = takeCard(pool, id)) {
      card->setLocation(CardLocation::Deck);
      deck.push_back(card);
    }
  // Cards of the old deck that are not listed go out of play. This has to happen before the array
  // is overwritten. loadPlayerCards may still move them to the hand or the used cards.
  for (SkillCard* card : unit.getAvailableCardArray())
    if (std::find(deck.begin(), deck.end(), card) == deck.end()) card->setLocation(0);
  unit.getAvailableCardArray() = deck;
}

// The hand and used cards: the listed ids from the side's cards outside every deck; the
// side's other cards outside the decks are out of play.
void loadPlayerCards(BattlePlayer& player, const tinyxml2::XMLElement& element) {
  // Deck membership is read from the arrays that loadHero rebuilds, so the side's heroes must be
  // loaded first. A card without an owner counts as outside the decks.
  std::vector<SkillCard*> pool;
  for (SkillCard* card : player.getCards()) {
    const BattleHero* owner = card->getOwner();
    const bool inDeck = owner && std::find(owner->getAvailableCardArray().begin(), owner->getAvailableCardArray().end(),
                                           card) != owner->getAvailableCardArray().end();
    if (!inDeck) pool.push_back(card);
  }
  const tinyxml2::XMLElement* hand = element.FirstChildElement("hand-cards");
  const tinyxml2::XMLElement* used = element.FirstChildElement("used-cards");
  if (!hand && !used) return;  // an older saved state: the cards stay as they are
  // The hand picks before the used list and both draw on one pool, so no card ends up in both. If
  // id 7 is in both lists but only one copy is left, the hand gets it.
  std::vector<SkillCard*> handCards;
  for (int id : parseIdList(hand ? hand->GetText() : nullptr, ' '))
    if (SkillCard* card = takeCard(pool, id)) handCards.push_back(card);
  std::vector<SkillCard*> usedCards;
  for (int id : parseIdList(used ? used->GetText() : nullptr, ' '))
    if (SkillCard* card = takeCard(pool, id)) usedCards.push_back(card);
  // The pool now holds only the cards neither list took, so this can't touch a card that was just
  // assigned.
  for (SkillCard* card : pool) card->setLocation(0);
  for (SkillCard* card : handCards) card->setLocation(CardLocation::Hand);
  for (SkillCard* card : usedCards) card->setLocation(CardLocation::Used);
  // Runs once all locations are set. The used list is filled after it, so the saved order of the
  // used cards is the one that remains.
  player.maintain();
  player.usedCardList().assign(usedCards.begin(), usedCards.end());
}

}  // namespace

// Loads the named file, or the last text kept by saveState if the name is empty. It creates no
// sides or units. If nothing can be parsed it returns false before anything has changed.
bool BattleLogic::loadState(const std::string& fileName) {
  tinyxml2::XMLDocument document;
  const bool parsed =
      fileName.empty() ? !mSavedStates.empty() && document.Parse(mSavedStates.back().c_str()) == tinyxml2::XML_SUCCESS
                       : document.LoadFile(fileName.c_str()) == tinyxml2::XML_SUCCESS;
  const tinyxml2::XMLElement* root = parsed ? document.FirstChildElement() : nullptr;
  if (!root) {
    BLOG("[Battle] Error: no saved state to load.");
    return false;
  }
  Lock lock(*this);
  // The phase is still Initializing when this returns true, so moving the battle on is left to the
  // caller.
  mPhase = BattlePhase::Initializing;
  if (const tinyxml2::XMLElement* stage = root->FirstChildElement("stage"))
    mCurrentTurn = stage->IntAttribute("current-turn", mCurrentTurn);
  const tinyxml2::XMLElement* players = root->FirstChildElement("players");
  int position = 0;
  for (const tinyxml2::XMLElement* element = players ? players->FirstChildElement("player") : nullptr; element;
       element = element->NextSiblingElement("player"), ++position) {
    // Sides are matched by their order in the document, not by the stored index attribute.
    BattlePlayer* player = getPlayer(position);
    if (!player) continue;  // sides are made by the set-up, not from a saved state
    const tinyxml2::XMLElement* heros = element->FirstChildElement("heros");
    // A hero whose index is unknown to the side is passed over, and a missing index is looked up
    // as -1. Units that the document doesn't list keep their state.
    for (const tinyxml2::XMLElement* hero = heros ? heros->FirstChildElement("hero") : nullptr; hero;
         hero = hero->NextSiblingElement("hero"))
      if (BattleHero* unit = player->getHero(hero->IntAttribute("index", -1))) loadHero(*unit, *hero);
    // Comes after the hero loop because it treats each card outside the rebuilt decks as free for
    // the hand or the used list.
    loadPlayerCards(*player, *element);
  }
  return true;
}
