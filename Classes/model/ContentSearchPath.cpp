#include "model/ContentSearchPath.h"

#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "framework/core/cLocalization.h"
#include "model/ModelHooks.h"

namespace {

bool gUseDownloadedContent = false;

// Puts a content folder in front of the search paths; a folder that does not exist
// has nothing to offer and is left out.
void addContentFolder(const std::string& folder) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string full = engine::FileUtils::isAbsolutePath(folder) ? folder : files->fullPathForFilename(folder);
  if (full.empty()) {
    ENGINE_LOGD("Content", "no content folder %s", folder.c_str());
    return;
  }
  files->addSearchPath(full, true);
}

// Adds "<prefix><english>" and then, when it differs, "<prefix><current>" in front.
void addLocaleFolders(const std::string& prefix, const std::string& english, const std::string& current) {
  addContentFolder(prefix + english);
  if (current != english) addContentFolder(prefix + current);
}

}  // namespace

void refreshSearchPath() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setSearchPaths({});
  files->purgeCachedEntries();  // lookups made through the old paths are stale
  const std::string english = cLocalization::getLocaleCodeWithLocaleId(cLocalization::kEnglish);
  const char* currentCode = cLocalization::getLocaleCodeWithLocaleId(cLocalization::sharedLocalization()->getLocale());
  const std::string current = currentCode != nullptr ? currentCode : english;

  addLocaleFolders("iPhone/", english, current);
  if (gUseDownloadedContent) {
    const std::string writable = files->getWritablePath();
    model_hooks::skipBackup(writable + "server");
    addLocaleFolders(writable + "server/", english, current);
  } else {
    addLocaleFolders("download/", english, current);
  }
}

void useDownloadedContent(bool use) {
  gUseDownloadedContent = use;
  refreshSearchPath();
}

bool isUsingDownloadedContent() { return gUseDownloadedContent; }
