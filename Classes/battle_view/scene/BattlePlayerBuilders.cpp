/*
 * Turns the player model's teams and textual hero lists into players filled with units. A practice
 * battle takes both sides from the model; a campaign stage takes the own side from the model and
 * the other from the stage's XML. A listed side works out each unit's deck while the unit is
 * created, so start values must be in the argument by then. Life and deck order wait until
 * `applyHeroStartValues` runs on finished players. A builder that fails returns null or false and
 * puts the reason in `error`.
 */
#include "battle_view/scene/BattlePlayerBuilders.h"

#include <tinyxml2.h>

#include "battle/headless/CustomBattleFile.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/Guided.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "model/CardDef.h"
#include "model/HeroDefInventory.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

namespace {

constexpr float kPermutationSeconds = 18.0f;
constexpr float kThinkingSeconds = 36.0f;
constexpr int kVariationDeckSize = 10;
constexpr int kReplayCopiesPerSlot = 4;

// A side of owned heroes, each with the card copies it has equipped.
BattlePlayer* teamPlayer(int index, PlayerType type, const std::string& name, HeroTeamType team, std::string& error) {
  const std::vector<cHero*> heroes = cGamePlayer::singleton()->getHeroTeam(team);
  if (heroes.empty()) {
    error = "team " + std::to_string(static_cast<int>(team)) + " is empty";
    return nullptr;
  }
  BattlePlayer* player = BattlePlayerFactory::Singleton().create(type);
  if (!player) {
    error = "no player of type " + std::to_string(static_cast<int>(type));
    return nullptr;
  }
  player->init(index, name);
  for (cHero* hero : heroes) {
    // A skipped entry never reaches `popNextHeroId`, so it uses up no unit id.
    if (!hero || !hero->getHeroDef()) continue;
    const auto counts = hero->getHeroEquipCardCounts(0);
    player->addHero(BattleHero::create(hero->getHeroDef(), player->popNextHeroId(),
                                       std::vector<int>(counts.begin(), counts.end())));
  }
  return player;
}

void setComputerBudget(BattlePlayer* player, int level) {
  player->setAILevel(level);
  player->setAIPermutationTime(kPermutationSeconds);
  player->setAIThinkingTime(kThinkingSeconds);
}

cHero* modelHero(int heroId) {
  cPlayerHeroInventory* owned = cGamePlayer::singleton()->getPlayerHeroInventory();
  return owned ? owned->find(heroId) : nullptr;
}

std::vector<int> variationDeck(const HeroDef& hero, int variation, bool replaying) {
  std::vector<int> copies(kHeroCardSlotCount, 0);
  const cHero* owned = modelHero(hero.getId());
  // Each lookup passes a null on, so the one test of `rule` below covers both a missing variation
  // and one without a definition. A hero the model does not hold returns without a log line.
  const cHeroVariation* deck = owned ? owned->getVariation(variation) : nullptr;
  const cHeroVariationDef* rule = deck ? deck->getHeroVariationDef() : nullptr;
  if (!owned) return copies;
  if (!rule) {
    engine::log("[Scene] Hero %d has no deck variation %d.", hero.getId(), variation);
    return copies;
  }
  // A replay gives four copies even to slots the definition does not allow, but only after the
  // checks above: a missing hero or variation still yields zeros.
  if (replaying) return std::vector<int>(kHeroCardSlotCount, kReplayCopiesPerSlot);
  std::vector<int> slots;
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
    if (hero.getCard(slot) && rule->getCardMaxQuantity(slot) > 0) slots.push_back(slot);
  // Four usable slots give 10 + 1 - 4 = 7 for the first and 1 for each other, ten in all. With all
  // eight the first still gets 3; with none the loop does not run and every count stays 0.
  for (std::size_t i = 0; i < slots.size(); ++i)
    copies[slots[i]] = i == 0 ? kVariationDeckSize + 1 - static_cast<int>(slots.size()) : 1;
  return copies;
}

std::vector<int> equippedDeck(const HeroDef& hero) {
  const cHero* owned = modelHero(hero.getId());
  // A hero the model holds but has not equipped would bring no cards: it plays one of
  // each, as a hero the model does not hold.
  if (!owned || owned->getHeroEquipCardCount(0) == 0) return std::vector<int>(kHeroCardSlotCount, 1);
  std::vector<int> copies;
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
    copies.push_back(owned->getHeroEquippedCardCountByCardIndex(0, slot));
  return copies;
}

}  // namespace

std::vector<int> listedHeroCopies(const HeroDef& hero, int variation, const std::string& playerName,
                                  const BattleSceneArgs& args) {
  // Both sources return one count per card slot, which the indexed writes below rely on.
  std::vector<int> copies =
      args.useVariationDeck ? variationDeck(hero, variation, !args.replayFile.empty()) : equippedDeck(hero);
  const HeroInitParams* start = args.findHeroInitParams(hero.getId(), playerName);
  // Start values that only set a life keep the deck: replacing it would leave none.
  if (start && !start->copies.empty()) {
    for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
      const CardDef* card = hero.getCard(slot);
      copies[slot] = card ? start->getCardQuantity(card->getCardId(), 0) : 0;
    }
  }
  return copies;
}

BattlePlayer* createListedPlayer(int index, const std::string& typeText, const std::string& name,
                                 const std::string& heroList, const BattleSceneArgs& args, std::string& error) {
  BattlePlayer* player = BattlePlayerFactory::Singleton().create(PlayerType_FromString(typeText.c_str()));
  if (!player) {
    error = "unknown player type \"" + typeText + "\"";
    return nullptr;
  }
  player->init(index, name);
  for (const ListedHero& listed : parseHeroList(heroList)) {
    // Ids of 0 or below are passed over, while an unknown positive id fails the whole side. A list
    // with nothing but passed-over ids ends at the hero count check below.
    if (listed.id <= 0) continue;
    const HeroDef* hero = HeroDefInventory::Singleton()->find(listed.id);
    if (!hero) {
      error = "unknown hero " + std::to_string(listed.id);
      return nullptr;
    }
    player->addHero(
        BattleHero::create(hero, player->popNextHeroId(), listedHeroCopies(*hero, listed.variation, name, args)));
  }
  if (player->getHeroCount() == 0) {
    error = "side \"" + name + "\" has no heroes";
    return nullptr;
  }
  return player;
}

// Runs after the players are built, since it works on their units; the builders here do not call
// it. A life of 0 or below, or an empty deck order, leaves that part of the unit as it was.
void applyHeroStartValues(const std::vector<BattlePlayer*>& players, const BattleSceneArgs& args) {
  for (BattlePlayer* player : players)
    for (BattleHero* unit : player->getHeroArray()) {
      const HeroInitParams* start = args.findHeroInitParams(unit->getDefId(), player->getName());
      if (!start) continue;
      if (start->life > 0) BattleLogic::Singleton().setHeroLife(unit, start->life);
      if (!start->deckOrder.empty()) BattleLogic::Singleton().setHeroDeckOrder(unit, start->deckOrder);
    }
}

bool buildPracticePlayers(std::vector<BattlePlayer*>& players, std::string& error) {
  BattlePlayer* own = teamPlayer(0, PlayerType::Local, "Local-Player", HeroTeamType::Practice, error);
  if (!own) return false;
  BattlePlayer* other = teamPlayer(1, PlayerType::AI1Level, "AI-Player", HeroTeamType::PracticeOpponent, error);
  if (!other) return false;
  setComputerBudget(other, 80);
  // Written only once both sides exist, so a failed call leaves the caller's list as it was.
  players = {own, other};
  return true;
}

bool buildCampaignStagePlayers(const std::string& stagePath, BattleSceneArgs& args, std::vector<BattlePlayer*>& players,
                               std::string& error) {
  // Owns the elements and attribute text read below, so it has to outlive the last use of `enemy`
  // and `heros`.
  tinyxml2::XMLDocument document;
  const std::string text = engine::FileUtils::getInstance()->getStringFromFile(stagePath);
  if (text.empty() || document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
    error = "cannot read " + stagePath;
    return false;
  }
  const tinyxml2::XMLElement* enemy = document.RootElement()->FirstChildElement("enemy");
  const char* heros = enemy ? enemy->Attribute("heros") : nullptr;
  if (!heros) {
    error = stagePath + " has no enemy with heroes";
    return false;
  }
  const char* name = enemy->Attribute("name");
  const std::string enemyName = name ? name : "enemy";
  // These have to join the argument before the enemy side is created, which reads them for its
  // decks. They stay in it even when a later step fails.
  for (const auto* unit = enemy->FirstChildElement("unit"); unit; unit = unit->NextSiblingElement("unit")) {
    HeroInitParams params = HeroInitParams::create(*unit);
    // `listedHeroCopies` looks start values up by side name, so they carry the same name the enemy
    // player is created with.
    params.playerName = enemyName;
    args.addHeroInitParams(params);
  }
  BattlePlayer* own = teamPlayer(0, PlayerType::Local, "Local-Player", HeroTeamType::Campaign, error);
  if (!own) return false;
  BattlePlayer* other = createListedPlayer(1, "ai_1lv", enemyName, heros, args, error);
  if (!other) return false;
  setComputerBudget(other, enemy->IntAttribute("aiLevel", 0));
  players = {own, other};
  return true;
}
