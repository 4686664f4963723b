#pragma once
// Files for the game: content lookup through a search-path list, whole-file reads,
// atomic writes, folder listing and the writable folder.
//
// Relative names resolve inside the search paths first (in list order), then inside
// the content root; a name that would climb out of them ("../x", "a/../../x") resolves
// to nothing. Relative search paths are taken from the content root at the time they
// are set, so set the content root first. Absolute names
// stand as they are: callers build them from getWritablePath() or a resolved path.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
 public:
  // Content kept outside the folders on disk (Android's expansion file and package
  // assets), by names relative to the content root.
  class ContentSource {
   public:
    virtual ~ContentSource() = default;
    virtual bool has(const std::string& name) const = 0;
    virtual std::optional<std::vector<uint8_t>> read(const std::string& name) const = 0;
  };

  static FileUtils* getInstance();

  // Files under the content root (and its search paths) are looked up in the source
  // before the disk, so the source's file hides one on disk; their full paths are the
  // paths they would have on disk. nullptr removes it. Not owned; set it before other
  // threads read files.
  void setContentSource(const ContentSource* source);

  // The content folder ("Resources"); defaults to the working folder.
  void setContentRoot(const std::string& path);
  const std::string& getContentRoot() const { return _contentRoot; }

  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

  // The full path of an existing file or folder, or "" when there is none.
  std::string fullPathForFilename(const std::string& filename) const;
  // Forgets cached lookups (after content was added or removed).
  void purgeCachedEntries();

  // These take a name as fullPathForFilename does, or an absolute path.
  bool isFileExist(const std::string& filename) const;
  bool isDirectoryExist(const std::string& path) const;
  // The whole file, or "" when it cannot be read.
  std::string getStringFromFile(const std::string& filename) const;
  std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
  // Distinguishes an empty file from a missing one.
  std::optional<std::string> readFile(const std::string& filename) const;
  // Seconds since the Unix epoch, or nothing when the file does not exist.
  std::optional<int64_t> getFileModificationTime(const std::string& filename) const;
  std::optional<uint64_t> getFileSize(const std::string& filename) const;

  // Writes to a temporary name beside the target, flushes it to disk, then renames it
  // over the target: a reader sees the old file or the new one, never a part. Creates
  // missing parent folders. `path` is absolute or relative to the writable folder.
  bool writeStringToFile(const std::string& text, const std::string& path) const;
  bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;

  // Entry names of a folder (no "." or ".."), sorted; empty when it cannot be read.
  std::vector<std::string> listFolder(const std::string& path) const;
  // These take an absolute path or one relative to the writable folder.
  bool createDirectory(const std::string& path) const;  // with missing parents
  bool removeFile(const std::string& path);
  bool removeDirectory(const std::string& path);  // with its contents
  bool renameFile(const std::string& from, const std::string& to);

  // The folder the game may write to, ending in '/'; created on first use. Defaults to
  // $XDG_DATA_HOME/quellmoor/ (or ~/.local/share/quellmoor/).
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);

  // Joins with exactly one '/'.
  static std::string joinPath(const std::string& folder, const std::string& name);
  static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

 private:
  FileUtils();
  std::string resolveExisting(const std::string& filename) const;  // "" when absent
  std::string writeTarget(const std::string& path) const;
  // The source's name for a full path under the content root; "" when there is no
  // source or the path lies elsewhere.
  std::string sourceName(const std::string& full) const;
  bool inSource(const std::string& full) const;

  std::string _contentRoot;
  std::vector<std::string> _searchPaths;
  std::string _writablePath;
  const ContentSource* _source = nullptr;
  mutable std::mutex _cacheMutex;
  mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace engine
