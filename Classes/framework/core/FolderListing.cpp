#include "framework/core/FolderListing.h"

#include <dirent.h>

namespace {
template <class Container>
int listInto(const std::string& path, Container& names) {
  if (DIR* folder = opendir(path.c_str())) {
    while (const dirent* entry = readdir(folder)) names.push_back(entry->d_name);
    closedir(folder);
  }
  return static_cast<int>(names.size());
}
}  // namespace

int listFolder(const std::string& path, std::vector<std::string>& names) { return listInto(path, names); }

int listFolder(const std::string& path, std::list<std::string>& names) { return listInto(path, names); }
