#include "battle/headless/CustomBattleFile.h"

#include <fstream>
#include <sstream>
#include <tinyxml2.h>

#include "battle/rules/BattleLogic.h"
#include "battle/players/BattlePlayer.h"
#include "battle/cards/SkillCard.h"
#include "battle/units/StatusEffect.h"
#include "model/CardDef.h"
#include "model/HeroDefInventory.h"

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

bool CustomBattleFile::parse(const std::string& text, const std::string& sourceName, CustomBattleFile& out,
                             std::string& error) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !document.FirstChildElement()) {
        error = "Error : Could not parse [" + sourceName + "].";
        return false;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    out = CustomBattleFile{};
    out.startingMana = root->IntAttribute("starting-mana", 5);
    for (const tinyxml2::XMLElement* element = root->FirstChildElement("player"); element;
         element = element->NextSiblingElement("player")) {
        const char* name = element->Attribute("name");
        const char* heros = element->Attribute("heros");
        const char* type = element->Attribute("type");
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

BattlePlayer* CustomBattleSetup::createPlayer(int index, const std::string& typeText, const std::string& name,
                                              const std::string& heroList, const std::vector<HeroInitParams>& units,
                                              std::string& error) {
    const PlayerType type = PlayerType_FromString(typeText.c_str());
    BattlePlayer* player = BattlePlayerFactory::Singleton().create(type);
    if (!player) {
        error = "unknown player type \"" + typeText + "\"";
        return nullptr;
    }
    player->init(index, name);
    for (int heroId : parseIdList(heroList.c_str())) {
        // "1003:2" is read whole by parseIdList's decimal reading as 1003; the variation
        // only matters to owned heroes of the player model.
        const HeroDef* definition = HeroDefInventory::Singleton()->find(heroId);
        if (heroId <= 0) continue;
        if (!definition) {
            error = "unknown hero " + std::to_string(heroId);
            return nullptr;
        }
        std::vector<int> copies(kHeroCardSlotCount, 1);
        for (const HeroInitParams& params : units) {
            if (params.heroId != heroId || params.copies.empty()) continue;
            for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
                const CardDef* card = definition->getCard(slot);
                copies[slot] = card ? params.getCardQuantity(card->getCardId(), 0) : 0;
            }
        }
        BattleHero* unit = BattleHero::create(definition, player->popNextHeroId(), copies);
        player->addHero(unit);
        for (const HeroInitParams& params : units) {
            if (params.heroId != heroId) continue;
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
        BattlePlayer* player =
            createPlayer(index, replay ? std::string("ai_replay") : side.type, side.name, side.heros, side.units, error);
        if (!player) return false;
        if (side.initCardCount > 0) player->setFirstTurnTotalDraw(side.initCardCount);
        if (auto* guided = dynamic_cast<BattlePlayer_Guided*>(player)) guided->setTutorial(mTutorial.get());
        mPlayers.push_back(player);
        ++index;
    }
    return true;
}
