#include "battle_view/scene/BattlePlayerBuilders.h"

#include <tinyxml2.h>

#include "battle/headless/CustomBattleFile.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/Guided.h"
#include "battle/units/BattleUnit.h"
#include "engine/core/FileUtils.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

namespace {

constexpr float kPermutationSeconds = 18.0f;
constexpr float kThinkingSeconds = 36.0f;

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

}  // namespace

bool buildPracticePlayers(std::vector<BattlePlayer*>& players, std::string& error) {
    BattlePlayer* own = teamPlayer(0, PlayerType::Local, "Local-Player", HeroTeamType::Practice, error);
    if (!own) return false;
    BattlePlayer* other = teamPlayer(1, PlayerType::AI1Level, "AI-Player", HeroTeamType::PracticeOpponent, error);
    if (!other) return false;
    setComputerBudget(other, 80);
    players = {own, other};
    return true;
}

bool buildCampaignStagePlayers(const std::string& stagePath, std::vector<BattlePlayer*>& players, std::string& error) {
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
    std::vector<HeroInitParams> units;
    for (const auto* unit = enemy->FirstChildElement("unit"); unit; unit = unit->NextSiblingElement("unit")) {
        HeroInitParams params = HeroInitParams::create(*unit);
        params.playerName = enemyName;
        units.push_back(params);
    }
    BattlePlayer* own = teamPlayer(0, PlayerType::Local, "Local-Player", HeroTeamType::Campaign, error);
    if (!own) return false;
    BattlePlayer* other = CustomBattleSetup::createPlayer(1, "ai_1lv", enemyName, heros, units, error);
    if (!other) return false;
    setComputerBudget(other, enemy->IntAttribute("aiLevel", 0));
    players = {own, other};
    return true;
}
