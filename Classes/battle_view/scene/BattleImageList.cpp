/*
 * Gathers the paths of the pictures a battle needs loaded, in three steps. Fixed interface sheets
 * go in first, then the battle mode picks which sources of hero ids are read: the player's team,
 * the opponents passed in, or a custom battle file. Last, the ids become paths and entries without
 * a file are dropped.
 */
#include "battle_view/scene/BattleImageList.h"

#include <algorithm>

#include "battle/headless/CustomBattleFile.h"
#include "battle/players/Guided.h"
#include "battle_view/scene/BattleFilePath.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "model/HeroDef.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

namespace {

void addTeam(HeroTeamType type, std::vector<int>& ids) {
  for (const cHero* hero : cGamePlayer::singleton()->getHeroTeam(type))
    if (hero && hero->getHeroDef()) ids.push_back(hero->getHeroDef()->getId());
}

// A battle file that is not found or does not load adds no ids and its error text is dropped, so
// the list just lacks those hero pictures.
void addFileHeroes(const std::string& battleFile, std::vector<int>& ids) {
  const std::string path = findBattleFile(battleFile);
  CustomBattleFile file;
  std::string error;
  if (path.empty() || !CustomBattleFile::load(path, file, error)) return;
  for (const CustomBattlePlayer& player : file.players)
    for (int id : parseIdList(player.heros.c_str())) ids.push_back(id);
}

}  // namespace

std::vector<std::string> battleImageList(const BattleSceneArgs& args, const std::vector<int>& opponentHeroes) {
  const int mode = args.battleMode;
  // The ".pvr.ccz" sheets load as the ".png" beside them.
  std::vector<std::string> images = {"image/Battle/main_ui.png", "image/Battle/animations/coin_animation.png"};
  if (mode == BattleMode::PVP || mode == BattleMode::PVPAI || mode == BattleMode::Friend)
    images.push_back("image/Battle/animations/timewatch.png");
  std::vector<int> ids;
  // A friend battle matches no branch here: it gets the turn watch but no hero pictures.
  if (mode == BattleMode::PVP || mode == BattleMode::PVPAI) {
    addTeam(cGamePlayer::singleton()->getCurrPvpTeamType(), ids);
    ids.insert(ids.end(), opponentHeroes.begin(), opponentHeroes.end());
  } else if (mode == BattleMode::PVE) {
    addTeam(HeroTeamType::Campaign, ids);
  } else if (mode == BattleMode::Custom && !args.battleFile.empty()) {
    addFileHeroes(args.battleFile, ids);
  }
  // Ids 12, 0, 12, 7 leave 12 and 7, in that order, so a hero on both sides is listed once.
  std::vector<int> listed;
  for (int id : ids)
    if (id > 0 && std::find(listed.begin(), listed.end(), id) == listed.end()) {
      listed.push_back(id);
      images.push_back(engine::stringFormat("image/Hero/%d/%d.png", id, id));
    }
  auto* files = engine::FileUtils::getInstance();
  std::erase_if(images, [files](const std::string& image) { return !files->isFileExist(image); });
  return images;
}
