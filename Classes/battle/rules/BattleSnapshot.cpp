#include "battle/rules/BattleSnapshot.h"

#include <algorithm>
#include <tinyxml2.h>

#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/players/BattlePlayer.h"
#include "battle/cards/SkillCard.h"
#include "battle/units/StatusEffect.h"

BattleSnapshot::~BattleSnapshot() {
    BLOG("[Memory] Releasing Battle Snapshot Item...");
    players.clear();
    BLOG("[Memory] BattleHero Instance: %d", BattleHero::getInstanceCount());
    BLOG("[Memory] BattlePlayer Instances: %d", BattlePlayer::getInstanceTotal());
}

void BattleLogic::saveSnapShot(const std::string& name) {
    BLOG("[Battle] <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<");
    BLOG("[Battle] Saving Snapshot (%s)...", name.c_str());
    BLOG("[Battle] <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<");
    auto snapshot = std::make_unique<BattleSnapshot>();
    snapshot->name = name;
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
    snapshot->activePlayer = mActivePlayer;
    snapshot->winner = mWinner;
    for (BattlePlayer* player : mPlayers) snapshot->players.push_back(BattlePlayerFactory::Singleton().duplicate(*player));
    snapshot->selectedCards.assign(mSelectedCards.begin(), mSelectedCards.end());
    snapshot->resolvedCards = mResolvedCards;
    snapshot->rememberedTargets = mRememberedTargets;
    for (auto it = mSnapshots.begin(); it != mSnapshots.end(); ++it) {
        if ((*it)->name == name) {
            mSnapshots.erase(it);
            break;
        }
    }
    mSnapshots.push_back(std::move(snapshot));
}

bool BattleLogic::loadSnapShot(const std::string& name) {
    BattleSnapshot* snapshot = nullptr;
    for (auto& candidate : mSnapshots)
        if (candidate->name == name) snapshot = candidate.get();
    if (!snapshot) {
        BLOG("Snapshot (%s) NOT FOUND !", name.c_str());
        return false;
    }
    {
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
        mSkipResolveCheck = false;
        mResolveQueue.clear();
        mSelectedCards.assign(snapshot->selectedCards.begin(), snapshot->selectedCards.end());
        mResolvedCards = snapshot->resolvedCards;
        // Ad hoc tasks made by simulated cards point at simulated units; drop them.
        mAdhocTasks.clear();
        // The last targeting's memory (rule 16) as saved: a simulated one may name a unit
        // the restore removes.
        mRememberedTargets = snapshot->rememberedTargets;
        mSimulationRandom = mRandom;
        mRestoringSnapshot = true;
        for (std::size_t i = 0; i < mPlayers.size() && i < snapshot->players.size(); ++i)
            BattlePlayerFactory::Singleton().restoreDirect(*mPlayers[i], *snapshot->players[i]);
        mRestoringSnapshot = false;
    }
    BLOG(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
    BLOG("Restoring snapshot (Turn %d)...", mCurrentTurn);
    BLOG(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
    notify([](BattleEventListener* l) { l->onCustomEvent("UPDATE_CARDS"); });
    return true;
}

std::uint64_t BattleLogic::hashState() const {
    std::uint64_t h = kHashSeed;
    h = hashMix(h, static_cast<std::uint64_t>(mCurrentTurn));
    h = hashMix(h, static_cast<std::uint64_t>(mCurrentMana.get()));
    h = hashMix(h, static_cast<std::uint64_t>(mPhase.load()));
    h = hashMix(h, static_cast<std::uint64_t>(mTotalUnitDown));
    h = hashMix(h, static_cast<std::uint64_t>(mUsedCardCount.get()));
    h = hashMix(h, (mEndTurnConfirmed ? 1u : 0u) | (mEndTurnComplete ? 2u : 0u) | (mEndTurnReviveChecked ? 4u : 0u));
    h = hashMix(h, static_cast<std::uint64_t>(mActivePlayer ? mActivePlayer->getIndex() : -1));
    const BattlePlayer* winner = mWinner.load();
    h = hashMix(h, static_cast<std::uint64_t>(winner ? winner->getIndex() : -1));
    for (SkillCard* card : mSelectedCards) h = card->hashState(h);
    for (SkillCard* card : mResolvedCards) h = card->hashState(h);
    for (BattlePlayer* player : mPlayers) h = player->hashState(h);
    return h;
}

std::string BattleLogic::saveState(const std::string& fileName) {
    tinyxml2::XMLDocument document;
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
            hero->SetAttribute("index", unit->getIndex());
            hero->SetAttribute("hp", unit->getHP());
            std::string deck;
            for (SkillCard* card : unit->getAvailableCardArray()) deck += std::to_string(card->getCardId()) + " ";
            if (!deck.empty()) {
                tinyxml2::XMLElement* cards = document.NewElement("deck-cards");
                cards->SetText(deck.c_str());
                hero->InsertEndChild(cards);
            }
            heros->InsertEndChild(hero);
        }
        element->InsertEndChild(heros);
        tinyxml2::XMLElement* hand = document.NewElement("hand-cards");
        hand->SetText(player->getHandCardString().c_str());
        element->InsertEndChild(hand);
        players->InsertEndChild(element);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    std::string text = printer.CStr();
    mSavedStates.push_back(text);
    if (!fileName.empty()) document.SaveFile(fileName.c_str());
    return text;
}

bool BattleLogic::loadState(const std::string& fileName) {
    tinyxml2::XMLDocument document;
    const bool parsed = fileName.empty()
                            ? !mSavedStates.empty() && document.Parse(mSavedStates.back().c_str()) == tinyxml2::XML_SUCCESS
                            : document.LoadFile(fileName.c_str()) == tinyxml2::XML_SUCCESS;
    const tinyxml2::XMLElement* root = parsed ? document.FirstChildElement() : nullptr;
    if (!root) {
        BLOG("[Battle] Error: no saved state to load.");
        return false;
    }
    mPhase = BattlePhase::Initializing;
    if (const tinyxml2::XMLElement* stage = root->FirstChildElement("stage"))
        mCurrentTurn = stage->IntAttribute("current-turn", mCurrentTurn);
    const tinyxml2::XMLElement* players = root->FirstChildElement("players");
    int position = 0;
    for (const tinyxml2::XMLElement* element = players ? players->FirstChildElement("player") : nullptr; element;
         element = element->NextSiblingElement("player"), ++position) {
        BattlePlayer* player = getPlayer(position);
        if (!player) continue;  // sides are made by the set-up, not from a saved state
        const tinyxml2::XMLElement* heros = element->FirstChildElement("heros");
        for (const tinyxml2::XMLElement* hero = heros ? heros->FirstChildElement("hero") : nullptr; hero;
             hero = hero->NextSiblingElement("hero")) {
            BattleHero* unit = player->getHero(hero->IntAttribute("index", -1));
            if (!unit) continue;
            unit->setHP(std::min(hero->IntAttribute("hp", unit->getHP()), unit->getMaxHP()));
            const tinyxml2::XMLElement* deckCards = hero->FirstChildElement("deck-cards");
            if (!deckCards || !deckCards->GetText()) continue;
            // The deck takes the listed cards of the unit, in the listed order.
            std::vector<SkillCard*> pool(unit->getSkillCards().begin(), unit->getSkillCards().end());
            std::vector<SkillCard*> deck;
            std::string item;
            for (const char* c = deckCards->GetText();; ++c) {
                if (*c == ' ' || *c == '\0') {
                    if (!item.empty()) {
                        const int id = parseDecimal(item);
                        auto it = std::find_if(pool.begin(), pool.end(), [id](SkillCard* card) { return card->getCardId() == id; });
                        if (it != pool.end()) {
                            (*it)->setLocation(CardLocation::Deck);
                            deck.push_back(*it);
                            pool.erase(it);
                        }
                    }
                    item.clear();
                    if (*c == '\0') break;
                } else {
                    item += *c;
                }
            }
            for (SkillCard* card : unit->getAvailableCardArray())
                if (std::find(deck.begin(), deck.end(), card) == deck.end()) card->setLocation(0);
            unit->getAvailableCardArray() = deck;
        }
    }
    return true;
}
