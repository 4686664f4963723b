/*
 * Fills the one shared GameConfig from the configuration file. Both entry points parse into a
 * local document and call read only on success, so a bad file changes nothing. read goes through
 * the sections under the root: single values are assigned when their section exists, while each
 * list is cleared and rebuilt from its child elements. Small helpers turn one element into one
 * record.
 */
#include "model/GameConfig.h"

#include "model/DataXml.h"

using tinyxml2::XMLElement;

namespace {

// An attribute that is absent or not a number gives 0, and floatOf does the same. A section that
// is present but lacks an attribute therefore sets that value to 0 and does not keep the earlier
// one.
int intOf(const XMLElement* e, const char* name) { return e->IntAttribute(name, 0); }
float floatOf(const XMLElement* e, const char* name) { return e->FloatAttribute(name, 0.0f); }

// Calls `read` for every child named `name` of `parent` (none when the parent is absent).
template <typename Read>
void forEachChild(const XMLElement* parent, const char* name, Read read) {
  // Accepting null lets callers pass an optional section straight in. Only direct children are
  // visited, in file order, so the lists keep the order of the file.
  if (parent == nullptr) return;
  for (const XMLElement* e = parent->FirstChildElement(name); e != nullptr; e = e->NextSiblingElement(name)) read(e);
}

// Returns a complete record by value, with copied strings, so it outlives the document. The
// attribute names are the file format and are matched with exact case.
LeagueDef leagueOf(const XMLElement* e) {
  LeagueDef league;
  league.setLeagueId(intOf(e, "leagueId"));
  league.setName(data_xml::text(e, "name"));
  league.setScoreRequirement(intOf(e, "scoreRequirement"));
  league.setLoseScore(intOf(e, "loseScore"));
  league.setDailyGold(intOf(e, "dailyGold"));
  league.setDailyGem(intOf(e, "dailyGem"));
  league.setDailyToken(intOf(e, "dailyToken"));
  league.setPrizeGold(intOf(e, "prizeGold"));
  league.setPrizeGem(intOf(e, "prizeGem"));
  league.setPrizeDust(intOf(e, "prizeDust"));
  league.setRewardGold(intOf(e, "rewardGold"));
  league.setRewardExp(intOf(e, "rewardExp"));
  league.setAILevel(intOf(e, "aiLevel"));
  league.setAIReplaceSec(intOf(e, "aiReplaceSec"));
  return league;
}

PVEBattleDef pveBattleOf(const XMLElement* e) {
  PVEBattleDef battle;
  battle.setBattleId(intOf(e, "battleId"));
  battle.setLeagueRequirement(intOf(e, "leagueRequirement"));
  battle.setPrizeHeroId(intOf(e, "prizeHeroId"));
  battle.setPrizeToken(intOf(e, "prizeToken"));
  battle.setRewardGold(intOf(e, "rewardGold"));
  battle.setRewardExp(intOf(e, "rewardExp"));
  battle.setFile(data_xml::text(e, "file"));
  return battle;
}

// The id is read as written, not worked out from the page: battle 5 of page 3 has to be stored as
// 12 * 2 + 5 = 29. An absent requirement or card number becomes 0, which means none.
PVEMapBattleDef mapBattleOf(const XMLElement* e) {
  PVEMapBattleDef battle;
  battle.setBattleId(intOf(e, "battleId"));
  // The attribute's name is misspelt in the file format; stored files rely on it.
  battle.setBattleIdRequirement(intOf(e, "batleIdRequirement"));
  battle.setPrizeHeroId(intOf(e, "prizeHeroId"));
  battle.setPrizeToken(intOf(e, "prizeToken"));
  battle.setPrizeGem(intOf(e, "prizeGem"));
  battle.setPrizeCardNum(intOf(e, "prizeCardNum"));
  battle.setRewardGold(intOf(e, "rewardGold"));
  battle.setRewardExp(intOf(e, "rewardExp"));
  battle.setFile(data_xml::text(e, "file"));
  battle.setStaminaCost(intOf(e, "staminaCost"));
  return battle;
}

}  // namespace

GameConfig* GameConfig::Singleton() {
  static GameConfig* instance = new GameConfig();
  return instance;
}

bool GameConfig::fromXml(const std::string& path) {
  data_xml::Document document;
  // Parsing ends before any member is touched, so after a failure the previous configuration is
  // still whole.
  if (!data_xml::loadFile(path, document)) return false;
  read(document);
  return true;
}

bool GameConfig::fromXmlString(const std::string& xml, const std::string& sourceName) {
  data_xml::Document document;
  if (!data_xml::parseText(xml, sourceName, document)) return false;
  read(document);
  return true;
}

void GameConfig::read(const tinyxml2::XMLDocument& document) {
  const XMLElement* root = document.RootElement();
  // Finds the first direct child of the root with that name; a second section of the same name is
  // ignored. The root itself is not null, as parseText guarantees.
  auto section = [root](const char* name) { return root->FirstChildElement(name); };

  // An absent section leaves its values as they were, from the defaults or an earlier reading.
  if (const XMLElement* e = section("system")) {
    mSystemFriendRefreshSec = intOf(e, "friendRefreshSec");
    mSystemServerCutoffHour = intOf(e, "serverCutoffHour");
  }
  if (const XMLElement* e = section("player")) {
    mPlayerMaxStamina = intOf(e, "maxStamina");
    mPlayerStaminaRecoverSec = intOf(e, "staminaRecoverSec");
    mPlayerGemsForRefillAllStamina = intOf(e, "gemsForRefillAllStamina");
  }
  if (const XMLElement* e = section("draw")) {
    mDrawGold1 = intOf(e, "gold1");
    mDrawGold10 = intOf(e, "gold10");
    mDrawGem1 = intOf(e, "gem1");
    mDrawGem10 = intOf(e, "gem10");
  }
  // Kept outside the if because the element serves twice, for the single values and for the list
  // of leagues below.
  const XMLElement* leagues = section("leagues");
  if (leagues != nullptr) {
    mLeagueWinScore = intOf(leagues, "winScore");
    mLeagueWinScoreOfSteakBonus = intOf(leagues, "winScoreOfSteakBonus");
    mLeagueLoseRewardGoldRatio = floatOf(leagues, "loseRewardGoldRatio");
    mLeagueRaiseLeagueScoreRatio = floatOf(leagues, "raiseLeagueScoreRatio");
    mLeagueRequireBattleCountForDailyReward = intOf(leagues, "requireBattleCountForDailyReward");
  }
  // Cleared even when the section is absent, so a second reading replaces the list and does not
  // append to it. A file without leagues leaves an empty list but keeps the old win score.
  mLeagueDefs.clear();
  forEachChild(leagues, "league", [this](const XMLElement* e) { mLeagueDefs.push_back(leagueOf(e)); });

  if (const XMLElement* e = section("casual")) {
    mCasualLoseRewardGoldRatio = floatOf(e, "loseRewardGoldRatio");
    mCasualRewardGold = intOf(e, "rewardGold");
    mCasualRewardExp = intOf(e, "rewardExp");
  }
  if (const XMLElement* e = section("dailyReward")) {
    mDailyRewardWinLeagueBattleRewardRequirement = intOf(e, "winLeagueBattleRewardRequirement");
    mDailyRewardPlayFriendBattleRewardRequirement = intOf(e, "playFriendBattleRewardRequirement");
  }
  const XMLElement* pve = section("pve");
  // Follows the same split as the leagues: the ratio survives an absent section, the battle list
  // does not.
  if (pve != nullptr) mPVELoseRewardGoldRatio = floatOf(pve, "loseRewardGoldRatio");
  mPVEBattleDefs.clear();
  forEachChild(pve, "battle", [this](const XMLElement* e) { mPVEBattleDefs.push_back(pveBattleOf(e)); });

  const XMLElement* pveMap = section("pveMap");
  if (pveMap != nullptr) mPVEMapLoseRewardGoldRatio = floatOf(pveMap, "loseRewardGoldRatio");
  mPVEMapDefs.clear();
  forEachChild(pveMap, "map", [this](const XMLElement* e) {
    PVEMapDef map;
    map.setPage(intOf(e, "page"));
    map.setLeagueRequirement(intOf(e, "leagueRequirement"));
    // Each page collects its own battles in a fresh vector; declared outside the lambda, it would
    // carry page 1's battles into page 2. A page without battles gets an empty list.
    std::vector<PVEMapBattleDef> battles;
    forEachChild(e, "battle", [&battles](const XMLElement* b) { battles.push_back(mapBattleOf(b)); });
    map.setPVEMapBattleDefs(battles);
    mPVEMapDefs.push_back(std::move(map));
  });

  // Bands are stored as they come: neither their order nor an overlap between Start and End is
  // checked here.
  mRankDefs.clear();
  forEachChild(section("ranks"), "rank", [this](const XMLElement* e) {
    RankDef rank;
    rank.setStart(intOf(e, "start"));
    rank.setEnd(intOf(e, "end"));
    rank.setPrizeGem(intOf(e, "prizeGem"));
    mRankDefs.push_back(rank);
  });

  // Entries are in file order, and the level number is stored in the record, so a position in the
  // list equals a level only if the file is written that way.
  mHeroLevels.clear();
  forEachChild(section("heroLevels"), "heroLevel", [this](const XMLElement* e) {
    HeroLevelDef level;
    level.setHeroLevel(intOf(e, "level"));
    level.setExpRequire(intOf(e, "expRequire"));
    mHeroLevels.push_back(level);
  });

  if (const XMLElement* e = section("dustShop")) {
    mDustShopDustCost = intOf(e, "dustCost");
    mDustShopTokenPack = intOf(e, "tokenPack");
  }
  if (const XMLElement* e = section("rating")) mRatingPrizeDust = intOf(e, "prizeDust");
  if (const XMLElement* e = section("shareVideo")) mShareVideoPrizeGem = intOf(e, "prizeGem");

  const XMLElement* mission = section("mission");
  if (mission != nullptr) {
    // Nested one step deeper than the other sections; without playBattleGem both values stay
    // unchanged.
    if (const XMLElement* play = mission->FirstChildElement("playBattleGem")) {
      mMissionPlayBattleGemMaxBattle = intOf(play, "maxBattle");
      mMissionPlayBattleGemRewardGem = intOf(play, "rewardGem");
    }
  }
  // Outside the if above, so that a file without a mission section still empties the list.
  mMissionWinBattleGemDefs.clear();
  // The test guards the call on a null mission; the null it yields makes forEachChild do nothing.
  forEachChild(mission != nullptr ? mission->FirstChildElement("winBattleGem") : nullptr, "mission",
               [this](const XMLElement* e) {
                 MissionWinBattleGemDef def;
                 def.setMissionId(intOf(e, "missionId"));
                 def.setWinGame(intOf(e, "winGame"));
                 def.setHeroId(intOf(e, "heroId"));
                 def.setRewardGem(intOf(e, "rewardGem"));
                 mMissionWinBattleGemDefs.push_back(def);
               });
}
