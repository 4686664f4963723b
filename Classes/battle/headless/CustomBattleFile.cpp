/*
 * Turns the XML text of a stage file into plain values, and those values into players for the
 * rules. parse() refuses a file with a number out of range or an unplayable guided card before it
 * fills a CustomBattleFile; CustomBattleSetup::build() then walks the sides in file order and
 * calls createPlayer() for each. Failures travel as a false or null result with the reason in the
 * error text. Heroes, cards and the rules come from singletons, so the definitions have to be
 * loaded before a side can be built.
 */
#include "battle/headless/CustomBattleFile.h"

#include <tinyxml2.h>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/StatusEffect.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"

// Splits at commas and reads each entry as a number with an optional variation. "1003:2,abc,1001"
// gives {1003, 2} and {1001, 0}: the middle entry has no digits to read and is dropped. An empty
// list gives no heroes, which createPlayer() later reports as a side without heroes.
std::vector<ListedHero> parseHeroList(const std::string& list) {
  std::vector<ListedHero> heroes;
  std::stringstream entries(list);
  std::string entry;
  while (std::getline(entries, entry, ',')) {
    char* end = nullptr;
    const long id = std::strtol(entry.c_str(), &end, 10);
    // strtol leaves `end` at the start when it read no digits; without this test such an entry
    // would come out as hero 0.
    if (end == entry.c_str()) continue;
    ListedHero hero{static_cast<int>(id), 0};
    if (*end == ':') hero.variation = std::atoi(end + 1);
    heroes.push_back(hero);
  }
  return heroes;
}

bool CustomBattleFile::load(const std::string& path, CustomBattleFile& out, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "Error : File not found [" + path + "].";
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  return parse(text.str(), path, out, error);
}

namespace {

// Ranges of what a stage file may set: beyond them the rules' sums overflow (mana near the
// integer limit), break their invariants (negative mana) or build cards until memory runs out.
constexpr int kMaxStartingMana = 10;
constexpr int kMaxInitCardCount = 8;
constexpr int kMaxLife = 9999;
constexpr int kMaxCardCount = 10;
constexpr int kMaxTurn = 1000;

// Reads an optional integer attribute within a range; false with "file:line: ..." otherwise.
class RangeCheck {
 public:
  RangeCheck(const std::string& sourceName, std::string& error) : mSource(sourceName), mError(error) {}

  // Both bounds are allowed values, and a missing attribute passes. The reason is written only on
  // failure, for example "Error : stage.xml:12: <card> count=11 is out of range 0..10." for a card
  // element that asks for eleven copies.
  bool check(const tinyxml2::XMLElement& element, const char* name, int low, int high) {
    int value = 0;
    const tinyxml2::XMLError result = element.QueryIntAttribute(name, &value);
    if (result == tinyxml2::XML_NO_ATTRIBUTE) return true;
    const std::string where = mSource + ":" + std::to_string(element.GetLineNum()) + ": <" + element.Name() + "> ";
    if (result != tinyxml2::XML_SUCCESS) {
      mError = "Error : " + where + name + "=\"" + element.Attribute(name) + "\" is not a whole number.";
      return false;
    }
    if (value < low || value > high) {
      mError = "Error : " + where + name + "=" + std::to_string(value) + " is out of range " + std::to_string(low) +
               ".." + std::to_string(high) + ".";
      return false;
    }
    return true;
  }

 private:
  const std::string& mSource;
  std::string& mError;
};

// Stops at the first bad number, so `error` names one place. A number added to the file format
// needs a check here too, or it reaches the rules unbounded.
bool checkRanges(const tinyxml2::XMLElement& root, const std::string& sourceName, std::string& error) {
  RangeCheck range(sourceName, error);
  if (!range.check(root, "starting-mana", 0, kMaxStartingMana)) return false;
  for (const tinyxml2::XMLElement* player = root.FirstChildElement("player"); player;
       player = player->NextSiblingElement("player")) {
    if (!range.check(*player, "init-card-count", 0, kMaxInitCardCount)) return false;
    for (const tinyxml2::XMLElement* unit = player->FirstChildElement("unit"); unit;
         unit = unit->NextSiblingElement("unit")) {
      if (!range.check(*unit, "life", 0, kMaxLife)) return false;
      for (const tinyxml2::XMLElement* card = unit->FirstChildElement("card"); card;
           card = card->NextSiblingElement("card"))
        if (!range.check(*card, "count", 0, kMaxCardCount)) return false;
    }
    if (const tinyxml2::XMLElement* guided = player->FirstChildElement("guided-play"))
      for (const tinyxml2::XMLElement* guide = guided->FirstChildElement("guide"); guide;
           guide = guide->NextSiblingElement("guide"))
        if (!range.check(*guide, "turn", -1, kMaxTurn) || !range.check(*guide, "id", -1, kMaxTurn) ||
            !range.check(*guide, "max-use-count", 0, 999))
          return false;
  }
  return true;
}

// The cards a side's deck holds: every slot card of its heroes with copies in the file
// (one per slot when the hero's start values list no cards). Null when a hero is unknown
// (the set-up refuses the side then).
std::optional<std::set<int>> deckCards(const tinyxml2::XMLElement& player) {
  std::set<int> cards;
  for (int heroId : parseIdList(player.Attribute("heros"))) {
    if (heroId <= 0) continue;
    const HeroDef* hero = HeroDefInventory::Singleton()->find(heroId);
    if (!hero) return std::nullopt;
    HeroInitParams params;
    for (const tinyxml2::XMLElement* unit = player.FirstChildElement("unit"); unit;
         unit = unit->NextSiblingElement("unit"))
      if (unit->IntAttribute("id", 0) == heroId) params = HeroInitParams::create(*unit);
    for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
      const CardDef* card = hero->getCard(slot);
      if (card && (params.copies.empty() || params.getCardQuantity(card->getCardId(), 0) > 0))
        cards.insert(card->getCardId());
    }
  }
  return cards;
}

// A guided turn can only be played when it draws cards of the side's deck and uses deck
// cards or cards of summoned units; any other card would leave the battle waiting for a
// draw or a use that never comes.
bool checkGuidedCards(const tinyxml2::XMLElement& root, const std::string& sourceName, std::string& error) {
  for (const tinyxml2::XMLElement* player = root.FirstChildElement("player"); player;
       player = player->NextSiblingElement("player")) {
    const tinyxml2::XMLElement* guided = player->FirstChildElement("guided-play");
    if (!guided) continue;
    const std::optional<std::set<int>> deck = deckCards(*player);
    if (!deck) continue;
    const char* side = player->Attribute("name") ? player->Attribute("name") : "";
    for (const tinyxml2::XMLElement* guide = guided->FirstChildElement("guide"); guide;
         guide = guide->NextSiblingElement("guide")) {
      const std::string where = sourceName + ":" + std::to_string(guide->GetLineNum()) + ": <guide> ";
      for (int id : parseIdList(guide->Attribute("draws"))) {
        if (deck->count(id)) continue;
        error = "Error : " + where + "draws card " + std::to_string(id) + ", which is not in the deck of side \"" +
                side + "\".";
        return false;
      }
      for (int id : parseIdList(guide->Attribute("use"))) {
        const CardDef* card = CardDefInventory::Singleton()->find(id);
        // A system card passes without a look at which units the side can summon. `draws` has no
        // such exception, since a draw takes a card from the deck.
        if (deck->count(id) || (card && card->isSystemCard())) continue;
        error = "Error : " + where + "uses card " + std::to_string(id) + ", which is neither in the deck of side \"" +
                side + "\" nor a summoned unit's card.";
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool CustomBattleFile::parse(const std::string& text, const std::string& sourceName, CustomBattleFile& out,
                             std::string& error) {
  tinyxml2::XMLDocument document;
  // A text with nothing but an XML comment parses well yet has no element, and the code below
  // needs a root.
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !document.FirstChildElement()) {
    error = "Error : Could not parse [" + sourceName + "].";
    return false;
  }
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  // Ranges come first: the card check already builds start values from the units, and those should
  // not be read from unbounded counts. Both run before `out` is touched, so a file refused here
  // leaves the caller's value as it was.
  if (!checkRanges(*root, sourceName, error) || !checkGuidedCards(*root, sourceName, error)) return false;
  // Clears what an earlier parse left; otherwise a reused object would hold four players after a
  // second file and fail the count below.
  out = CustomBattleFile{};
  out.startingMana = root->IntAttribute("starting-mana", 5);
  for (const tinyxml2::XMLElement* element = root->FirstChildElement("player"); element;
       element = element->NextSiblingElement("player")) {
    const char* name = element->Attribute("name");
    const char* heros = element->Attribute("heros");
    const char* type = element->Attribute("type");
    // Tests for missing attributes, not for empty ones. heros="" gets past this point and is
    // refused by createPlayer() for having no heroes.
    if (!name || !heros || !type) {
      error = "Error : Could not parse [" + sourceName + "]: a player lacks name, heros or type.";
      return false;
    }
    CustomBattlePlayer player;
    player.name = name;
    player.heros = heros;
    player.type = type;
    player.initCardCount = element->IntAttribute("init-card-count", 0);
    for (const tinyxml2::XMLElement* unit = element->FirstChildElement("unit"); unit;
         unit = unit->NextSiblingElement("unit")) {
      HeroInitParams params = HeroInitParams::create(*unit);
      params.playerName = player.name;
      player.units.push_back(params);
    }
    if (const tinyxml2::XMLElement* guided = element->FirstChildElement("guided-play"))
      for (const tinyxml2::XMLElement* guide = guided->FirstChildElement("guide"); guide;
           guide = guide->NextSiblingElement("guide"))
        player.guidedTurns.push_back(GuidedTurn::fromXml(*guide));
    out.players.push_back(std::move(player));
  }
  if (out.players.size() != 2) {
    error = "Error : Could not parse [" + sourceName + "]: a battle needs two players.";
    return false;
  }
  return true;
}

// Makes the player by its type text, then adds one unit per list entry; a hero listed twice
// becomes two units with the same start values. The copies of a slot are settled in up to three
// steps, each overriding the one before: one per slot, then the `deckCopies` callback, then start
// values that list cards. Returns null with a reason for an unknown type, an unknown hero or a
// side left without heroes.
BattlePlayer* CustomBattleSetup::createPlayer(int index, const std::string& typeText, const std::string& name,
                                              const std::string& heroList, const std::vector<HeroInitParams>& units,
                                              std::string& error, const DeckCopies& deckCopies) {
  const PlayerType type = PlayerType_FromString(typeText.c_str());
  BattlePlayer* player = BattlePlayerFactory::Singleton().create(type);
  if (!player) {
    error = "unknown player type \"" + typeText + "\"";
    return nullptr;
  }
  player->init(index, name);
  for (const ListedHero& listed : parseHeroList(heroList)) {
    const int heroId = listed.id;
    if (heroId <= 0) continue;
    const HeroDef* definition = HeroDefInventory::Singleton()->find(heroId);
    if (!definition) {
      error = "unknown hero " + std::to_string(heroId);
      return nullptr;
    }
    std::vector<int> copies(kHeroCardSlotCount, 1);
    if (deckCopies) {
      copies = deckCopies(*definition, listed.variation, name);
      // Forces one number per slot, as the loop below writes by slot index. A callback that
      // returns five numbers gets three zeros added; extra ones are cut.
      copies.resize(kHeroCardSlotCount, 0);
    }
    for (const HeroInitParams& params : units) {
      // Start values that set just life or deck order have no copies and must not empty the deck
      // chosen above.
      if (params.heroId != heroId || params.copies.empty()) continue;
      for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
        const CardDef* card = definition->getCard(slot);
        copies[slot] = card ? params.getCardQuantity(card->getCardId(), 0) : 0;
      }
    }
    BattleHero* unit = BattleHero::create(definition, player->popNextHeroId(), copies);
    player->addHero(unit);
    // Runs after addHero(), so the unit already has its owner when life and deck order are set.
    for (const HeroInitParams& params : units) {
      if (params.heroId != heroId) continue;
      // Zero, which the range check allows, means the life is not set and the unit keeps the HP it
      // was created with.
      if (params.life > 0) BattleLogic::Singleton().setHeroLife(unit, params.life);
      if (!params.deckOrder.empty()) BattleLogic::Singleton().setHeroDeckOrder(unit, params.deckOrder);
    }
  }
  if (player->getHeroCount() == 0) {
    error = "side \"" + name + "\" has no heroes";
    return nullptr;
  }
  return player;
}

// Builds the script before the players, since a guided player is handed a pointer to it. On
// failure getPlayers() holds the sides built before the bad one; runHeadlessBattle() releases the
// rules in that case.
bool CustomBattleSetup::build(const CustomBattleFile& file, bool replay, std::string& error) {
  mPlayers.clear();
  BattleLogic::Singleton().set1stTurnMana(file.startingMana);
  bool anyGuided = false;
  for (const CustomBattlePlayer& side : file.players) anyGuided |= !side.guidedTurns.empty();
  if (anyGuided) {
    mTutorial = std::make_unique<BattleTutorial>(0);
    for (const CustomBattlePlayer& side : file.players)
      for (const GuidedTurn& turn : side.guidedTurns) mTutorial->addGuidedTurn(turn);
  }
  int index = 0;
  for (const CustomBattlePlayer& side : file.players) {
    BattlePlayer* player = createPlayer(index, replay ? std::string("ai_replay") : side.type, side.name, side.heros,
                                        side.units, error, mDeckCopies);
    if (!player) return false;
    // Zero keeps the player's own value; when that is negative, BattlePlayer::onStartGame() puts
    // the number of living heroes there.
    if (side.initCardCount > 0) player->setFirstTurnTotalDraw(side.initCardCount);
    // Depends on the class the factory chose: a side of another type gets no script, even if its
    // guided turns are in it.
    if (auto* guided = dynamic_cast<BattlePlayer_Guided*>(player)) guided->setTutorial(mTutorial.get());
    mPlayers.push_back(player);
    ++index;
  }
  return true;
}
