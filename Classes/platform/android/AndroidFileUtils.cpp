/*
 * Finds and reads files by name. An absolute path goes straight to the file system; a relative
 * name is tried in the expansion file first and then in the assets folder. The archive is opened
 * afresh for each lookup, so a changed path counts from the next one and no zip handle is shared
 * between threads. The mutex guards the two stored paths, not the reading.
 */
#include "platform/android/AndroidFileUtils.h"

#include <minizip/unzip.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace platform::android {
namespace {

constexpr const char* kTag = "files";
constexpr int kCaseSensitive = 1;

// The expansion file opened for one lookup; closed with this object.
class Archive {
 public:
  // With an empty path, or a file that can't be opened as a zip, the handle is null; has then
  // gives false and lookups move on to the assets.
  explicit Archive(const std::string& path) : _zip(path.empty() ? nullptr : unzOpen64(path.c_str())) {}
  ~Archive() {
    if (_zip) unzClose(_zip);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool has(const std::string& entry) const {
    return _zip && unzLocateFile(_zip, entry.c_str(), kCaseSensitive) == UNZ_OK;
  }

  std::optional<std::vector<uint8_t>> read(const std::string& entry) const {
    // Besides testing, has makes the found entry the archive's current one, which the calls below
    // work on.
    if (!has(entry)) return std::nullopt;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
    if (unzOpenCurrentFile(_zip) != UNZ_OK) return std::nullopt;
    std::vector<uint8_t> data(static_cast<std::size_t>(info.uncompressed_size));
    const int read = data.empty() ? 0 : unzReadCurrentFile(_zip, data.data(), static_cast<unsigned>(data.size()));
    const bool intact = unzCloseCurrentFile(_zip) == UNZ_OK;  // checks the entry's CRC
    // The read returns a byte count or a negative error, so 60 bytes of a 100-byte entry are
    // refused, as is a CRC mismatch. An empty entry skips the read and compares 0 with 0.
    if (read != static_cast<int>(data.size()) || !intact) {
      ENGINE_LOGE(kTag, "expansion file entry %s is damaged", entry.c_str());
      return std::nullopt;
    }
    return data;
  }

 private:
  unzFile _zip;
};

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // An existing empty file is not a failure: it gives an empty vector.
  if (!file) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

bool isRegularFile(const std::string& path) {
  // With an error code passed in, a missing path gives false instead of an exception.
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

AndroidFileUtils& AndroidFileUtils::getInstance() {
  static AndroidFileUtils instance;
  return instance;
}

void AndroidFileUtils::install() { engine::FileUtils::getInstance()->setContentSource(&getInstance()); }

void AndroidFileUtils::setObbPath(const std::string& path) {
  std::lock_guard lock(_mutex);
  _obbPath = path;
}

std::string AndroidFileUtils::getObbPath() const {
  std::lock_guard lock(_mutex);
  return _obbPath;
}

void AndroidFileUtils::setAssetsFolder(const std::string& folder) {
  std::lock_guard lock(_mutex);
  _assetsFolder = folder;
}

std::optional<std::string> AndroidFileUtils::assetPath(const std::string& name) const {
  // The prefix is optional: "assets/ui/a.png" and "ui/a.png" both become "ui/a.png", 7 being the
  // prefix's length.
  std::string relative = name.rfind("assets/", 0) == 0 ? name.substr(7) : name;
  // The package holds nothing outside its assets.
  for (const auto& part : std::filesystem::path(relative)) {
    // Whole path components are compared, so "a..b" passes and "ui/../a" is refused.
    if (part == "..") return std::nullopt;
  }
  std::lock_guard lock(_mutex);
  if (_assetsFolder.empty() || relative.empty()) return std::nullopt;
  return (std::filesystem::path(_assetsFolder) / relative).string();
}

AndroidFileUtils::Source AndroidFileUtils::locate(const std::string& name) const {
  if (name.empty()) return Source::None;
  if (name[0] == '/') return isRegularFile(name) ? Source::FileSystem : Source::None;
  // The search order has to match getData's, or the reported source would not be the one read.
  if (Archive(getObbPath()).has(name)) return Source::ExpansionFile;
  const auto asset = assetPath(name);
  return asset && isRegularFile(*asset) ? Source::Assets : Source::None;
}

std::optional<std::vector<uint8_t>> AndroidFileUtils::getData(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  if (name[0] == '/') return readWholeFile(name);
  // A damaged entry gives nothing, like a missing one, so the asset of that name is read instead.
  // The archive gets the name unchanged; the "assets/" prefix is stripped just for the folder.
  if (auto data = Archive(getObbPath()).read(name)) return data;
  const auto asset = assetPath(name);
  if (!asset || !isRegularFile(*asset)) return std::nullopt;
  return readWholeFile(*asset);
}

}  // namespace platform::android
