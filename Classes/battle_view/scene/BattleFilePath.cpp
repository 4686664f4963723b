/*
 * Looks a battle file up by name, first below "data", then in the content root, last as the plain
 * path given; battleFileProblem adds a trial load and turns the outcome into a message.
 */
#include "battle_view/scene/BattleFilePath.h"

#include "battle/headless/CustomBattleFile.h"
#include "engine/core/FileUtils.h"

std::string findBattleFile(const std::string& name) {
  if (name.empty()) return {};
  auto* files = engine::FileUtils::getInstance();
  for (const std::string& candidate : {"data/" + name, name}) {
    const std::string path = files->fullPathForFilename(candidate);
    if (!path.empty() && files->isFileExist(path)) return path;
  }
  return files->isFileExist(name) ? name : std::string();
}

std::string battleFileProblem(const std::string& name) {
  const std::string path = findBattleFile(name);
  if (path.empty()) return "no battle file " + name + " below the content's data folder, the content root or as given";
  // Filled only to test the file, then dropped.
  CustomBattleFile file;
  std::string error;
  if (!CustomBattleFile::load(path, file, error)) return path + " is no battle file: " + error;
  return {};
}
