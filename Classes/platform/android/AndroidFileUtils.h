#pragma once
// The engine's Android file lookup: a relative name is looked up first as an entry of
// the expansion file (a zip whose path the host activity hands over), then among the
// package's assets with a leading "assets/" removed; a name starting with "/" is a path
// of the file system only. Entry names match case-sensitively, so a file in the
// expansion file hides an asset of the same name.
//
// Off a device the package's assets are a folder. install() makes the engine's file
// utilities look names up here first.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"

namespace platform::android {

class AndroidFileUtils final : public engine::FileUtils::ContentSource {
 public:
  enum class Source { None, ExpansionFile, Assets, FileSystem };

  static AndroidFileUtils& getInstance();
  // Makes the engine's file utilities read content through this lookup.
  static void install();

  // Thread-safe: the activity sets it on its own thread while the game reads.
  void setObbPath(const std::string& path);
  std::string getObbPath() const;
  void setAssetsFolder(const std::string& folder);

  // Where the name is found, or None.
  Source locate(const std::string& name) const;
  bool isFileExist(const std::string& name) const { return locate(name) != Source::None; }
  // The whole file, or nothing when it is not found or can't be read.
  std::optional<std::vector<uint8_t>> getData(const std::string& name) const;

  bool has(const std::string& name) const override { return isFileExist(name); }
  std::optional<std::vector<uint8_t>> read(const std::string& name) const override { return getData(name); }

 private:
  std::optional<std::string> assetPath(const std::string& name) const;

  mutable std::mutex _mutex;
  std::string _obbPath;
  std::string _assetsFolder;
};

}  // namespace platform::android
