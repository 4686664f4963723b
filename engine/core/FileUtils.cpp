/*
 * Turns names into full paths for reading and does file changes in the writable folder. Reads go
 * through fullPathForFilename, which answers from a mutex-guarded cache or walks the search paths
 * and then the content root. At each folder the content source is asked before the disk. Writes,
 * removals and renames skip that lookup and take their path from writeTarget. Whatever can change
 * the outcome of a lookup, such as a new root, source or search path, has to purge the cache, or
 * old paths keep being returned.
 */
#include "engine/core/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// True when a relative name stays inside the folder it is joined to.
bool staysInside(const std::string& relative) {
  // Normalising first leaves any climb at the front, so checking the first component is enough:
  // "a/../x" becomes "x" and passes, while "a/../../x" becomes "../x" and is refused.
  const fs::path normal = fs::path(relative).lexically_normal();
  if (normal.empty()) return true;
  const auto first = *normal.begin();
  return first != ".." && !normal.is_absolute();
}

// An empty path stays empty, since adding a slash would turn it into the root of the file system.
std::string withTrailingSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

// write() may accept only part of the data, so the loop moves on by what was taken. A call
// interrupted by a signal is repeated.
bool writeAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The process id and the counter keep the temporary names of parallel writers apart. The temporary
// file sits in the target's folder because rename cannot move a file across file systems.
bool writeAtomically(const std::string& target, const void* data, std::size_t size) {
  static std::atomic<unsigned> counter{0};
  std::error_code error;
  const fs::path parent = fs::path(target).parent_path();
  if (!parent.empty()) fs::create_directories(parent, error);
  const std::string temporary = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    ENGINE_LOGE("files", "cannot create %s", temporary.c_str());
    return false;
  }
  // The data is flushed before the rename, so that after a crash the target's name does not point
  // at contents that never reached the disk.
  const bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
    ENGINE_LOGE("files", "cannot write %s", target.c_str());
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

FileUtils::FileUtils() {
  std::error_code error;
  _contentRoot = withTrailingSlash(fs::current_path(error).string());
}

void FileUtils::setContentRoot(const std::string& path) {
  // Search paths added earlier were stored as full paths and do not follow the new root.
  _contentRoot = withTrailingSlash(path);
  purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  _searchPaths.clear();
  for (const auto& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::string full = withTrailingSlash(isAbsolutePath(path) ? path : joinPath(_contentRoot, path));
  if (front) {
    _searchPaths.insert(_searchPaths.begin(), std::move(full));
  } else {
    _searchPaths.push_back(std::move(full));
  }
  // A cached name may now be found in the added folder first.
  purgeCachedEntries();
}

std::string FileUtils::joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  if (folder.back() == '/') return name.front() == '/' ? folder + name.substr(1) : folder + name;
  return name.front() == '/' ? folder + name : folder + "/" + name;
}

void FileUtils::setContentSource(const ContentSource* source) {
  _source = source;
  purgeCachedEntries();
}

// With the root "/g/Resources/", "/g/Resources/ui/a.png" gives "ui/a.png". The root itself gives
// "", as nothing is left after the prefix.
std::string FileUtils::sourceName(const std::string& full) const {
  if (!_source || full.size() <= _contentRoot.size() || full.compare(0, _contentRoot.size(), _contentRoot) != 0)
    return {};
  return full.substr(_contentRoot.size());
}

bool FileUtils::inSource(const std::string& full) const {
  const std::string name = sourceName(full);
  // A name is non-empty only when a source is set, so the pointer is not followed while null.
  return !name.empty() && _source->has(name);
}

// Absolute names are returned unchanged if they exist and skip the staysInside check. For relative
// ones the first folder holding the name wins.
std::string FileUtils::resolveExisting(const std::string& filename) const {
  if (filename.empty()) return {};
  std::error_code error;
  auto exists = [this, &error](const std::string& path) { return inSource(path) || fs::exists(path, error); };
  if (isAbsolutePath(filename)) return exists(filename) ? filename : std::string();
  if (!staysInside(filename)) {
    ENGINE_LOGW("files", "refused a name that leaves the content folders: %s", filename.c_str());
    return {};
  }
  for (const auto& folder : _searchPaths) {
    std::string candidate = joinPath(folder, filename);
    if (exists(candidate)) return candidate;
  }
  std::string candidate = joinPath(_contentRoot, filename);
  return exists(candidate) ? candidate : std::string();
}

// The lock is not held during the disk lookup, so two threads may resolve the same name at once,
// and the later one stores over the earlier. Misses are not cached, so a file created later is
// found without a purge.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  {
    std::lock_guard lock(_cacheMutex);
    auto found = _fullPathCache.find(filename);
    if (found != _fullPathCache.end()) return found->second;
  }
  std::string full = resolveExisting(filename);
  if (!full.empty()) {
    std::lock_guard lock(_cacheMutex);
    _fullPathCache[filename] = full;
  }
  return full;
}

void FileUtils::purgeCachedEntries() {
  std::lock_guard lock(_cacheMutex);
  _fullPathCache.clear();
}

bool FileUtils::isFileExist(const std::string& filename) const {
  const std::string full = fullPathForFilename(filename);
  std::error_code error;
  // The source is asked first because its files need not exist on disk. On disk a folder does not
  // count as a file.
  return !full.empty() && (inSource(full) || fs::is_regular_file(full, error));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  const std::string full = fullPathForFilename(path);
  std::error_code error;
  return !full.empty() && fs::is_directory(full, error);
}

// When the source cannot deliver the file, the read falls through to the disk at the same full
// path.
std::optional<std::string> FileUtils::readFile(const std::string& filename) const {
  const std::string full = fullPathForFilename(filename);
  if (const std::string name = sourceName(full); !name.empty()) {
    if (auto data = _source->read(name)) return std::string(data->begin(), data->end());
  }
  std::error_code error;
  if (full.empty() || !fs::is_regular_file(full, error)) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // Only the input stream is checked: copying an empty file sets the fail bit on the output
  // stream, yet must return an empty string and not nullopt.
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
  return readFile(filename).value_or(std::string());
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
  auto text = readFile(filename);
  if (!text) return {};
  return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<int64_t> FileUtils::getFileModificationTime(const std::string& filename) const {
  const std::string full = fullPathForFilename(filename);
  if (full.empty()) return std::nullopt;
  std::error_code error;
  const auto time = fs::last_write_time(full, error);
  if (error) return std::nullopt;
  // The file clock's epoch is up to the library, so the time is converted to the system clock,
  // which counts from the Unix epoch.
  const auto system = std::chrono::file_clock::to_sys(time);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

std::optional<uint64_t> FileUtils::getFileSize(const std::string& filename) const {
  const std::string full = fullPathForFilename(filename);
  if (full.empty()) return std::nullopt;
  if (const std::string name = sourceName(full); !name.empty()) {
    // ContentSource offers no size query, so the whole file is read to learn its length.
    if (auto data = _source->read(name)) return data->size();
  }
  std::error_code error;
  const auto size = fs::file_size(full, error);
  if (error) return std::nullopt;
  return size;
}

std::string FileUtils::writeTarget(const std::string& path) const {
  return isAbsolutePath(path) ? path : joinPath(getWritablePath(), path);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
  return writeAtomically(writeTarget(path), text.data(), text.size());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
  return writeAtomically(writeTarget(path), data.data(), data.size());
}

std::vector<std::string> FileUtils::listFolder(const std::string& path) const {
  std::vector<std::string> names;
  const std::string full = isAbsolutePath(path) ? path : fullPathForFilename(path);
  std::error_code error;
  if (full.empty()) return names;
  // An error ends the loop and keeps the names gathered so far.
  for (fs::directory_iterator it(full, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool FileUtils::createDirectory(const std::string& path) const {
  std::error_code error;
  const std::string target = writeTarget(path);
  fs::create_directories(target, error);
  // The folder itself is checked because create_directories returns false when it already exists,
  // which counts as success here.
  return fs::is_directory(target, error);
}

bool FileUtils::removeFile(const std::string& path) {
  std::error_code error;
  // A path that does not exist gives false without an error, and so leaves the cache alone.
  const bool removed = fs::remove(writeTarget(path), error) && !error;
  if (removed) purgeCachedEntries();
  return removed;
}

bool FileUtils::removeDirectory(const std::string& path) {
  std::error_code error;
  const auto count = fs::remove_all(writeTarget(path), error);
  // On failure remove_all returns the largest count, so the cache is purged then too; part of the
  // tree may already be gone.
  if (count > 0) purgeCachedEntries();
  return !error && count > 0;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(writeTarget(from), writeTarget(to), error);
  purgeCachedEntries();
  return !error;
}

// A path that was set wins, then XDG_DATA_HOME, then HOME, then /tmp; a variable set to nothing
// counts as unset. Failure to create the folder is not reported here but shows up when something
// is written.
std::string FileUtils::getWritablePath() const {
  std::string path = _writablePath;
  if (path.empty()) {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
      path = joinPath(data, "quellmoor/");
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      path = joinPath(home, ".local/share/quellmoor/");
    } else {
      path = "/tmp/quellmoor/";
    }
  }
  std::error_code error;
  fs::create_directories(path, error);
  return withTrailingSlash(path);
}

// An empty path stays empty and so brings back the default folder.
void FileUtils::setWritablePath(const std::string& path) { _writablePath = withTrailingSlash(path); }

}  // namespace engine
