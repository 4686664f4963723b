/*
 * Unpacks a zip into a destination folder in phases, so that a bad package is refused before it
 * touches the files already there. The entries are first listed and checked against the limits,
 * then against each other and the destination, then extracted into a staging folder, and only then
 * moved into place. The list of entries ties the phases together: extraction walks the zip a
 * second time and pairs each entry with the list by position. Placement records each move, so a
 * failure part way can be undone. Failures come back as a Result with the reason.
 */
#include "game/packages/PackageUnzip.h"

#include <minizip/unzip.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

namespace package_unzip {

namespace {

namespace fs = std::filesystem;

constexpr unsigned kUnixHost = 3;

struct Entry {
  std::string name;
  bool directory = false;
  uint64_t size = 0;
};

// Unix hosts keep the mode in the high half of the external attributes.
bool isRegularOrDirectory(const unz_file_info64& info) {
  // The high byte of `version` names the host that made the entry. For any host but Unix the
  // attributes are not read as a mode, and the entry passes.
  if (((info.version >> 8) & 0xff) != kUnixHost) return true;
  // Mode 0100644 leaves S_IFREG and passes; 0120777, a symbolic link, is refused. A mode of 0
  // means that no file type was stored.
  const unsigned mode = static_cast<unsigned>(info.external_fa >> 16) & S_IFMT;
  return mode == 0 || mode == S_IFREG || mode == S_IFDIR;
}

Result refuse(std::string why) { return Result{false, std::move(why)}; }

// Owns the zip handle, so each return of unzipPackage closes it. Copying is deleted because two
// owners would close the same handle twice.
class ZipFile {
 public:
  explicit ZipFile(const std::string& path) : _zip(unzOpen64(path.c_str())) {}
  ~ZipFile() {
    if (_zip) unzClose(_zip);
  }
  ZipFile(const ZipFile&) = delete;
  ZipFile& operator=(const ZipFile&) = delete;
  unzFile get() const { return _zip; }

 private:
  unzFile _zip;
};

// Reads only the zip's directory and writes nothing to disk. `entries` keeps the zip's order,
// which the extraction depends on.
Result listEntries(unzFile zip, const Limits& limits, std::vector<Entry>& entries) {
  uint64_t total = 0;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
      return refuse("unreadable entry");
    // A name of 1024 bytes or more leaves no room for the ending zero, so this must come before
    // `name` is read as a string. 1023 bytes is the longest accepted.
    if (info.size_filename >= sizeof name) return refuse("entry name too long");
    Entry entry{name, false, info.uncompressed_size};
    entry.directory = !entry.name.empty() && entry.name.back() == '/';
    if (!isSafeEntryName(entry.name)) return refuse("entry outside the package folder: " + entry.name);
    if (!isRegularOrDirectory(info)) return refuse("link or device entry: " + entry.name);
    if (entry.size > limits.maxEntryBytes) return refuse("entry too large: " + entry.name);
    // The entry's size was bounded just above and the total is checked after each addition, so the
    // sum passes the limit by at most one entry before it is refused.
    total += entry.size;
    if (total > limits.maxTotalBytes) return refuse("package too large");
    entries.push_back(std::move(entry));
    if (entries.size() > limits.maxEntries) return refuse("too many entries");
  }
  // Also reached when the first entry could not be found at all.
  if (entries.empty()) return refuse("empty or unreadable package");
  return Result{true, {}};
}

// Writes the current entry, reading at most its declared size (a lying header cannot
// make it write more).
bool extractCurrent(unzFile zip, const Entry& entry, const fs::path& target) {
  // Extracts the entry the zip is positioned on; the caller must keep that in step with `entry`.
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  std::vector<char> buffer(64 * 1024);
  uint64_t written = 0;
  bool ok = static_cast<bool>(out);
  while (ok) {
    const int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (read < 0) ok = false;
    if (read <= 0) break;
    written += static_cast<uint64_t>(read);
    // Checked before the write, so the block that goes too far is dropped. With a declared size of
    // 100000, a first block of 65536 is written; a second of 40000 would make 105536 and fails.
    if (written > entry.size) ok = false;
    if (ok) out.write(buffer.data(), read);
  }
  // A CRC mismatch shows up when the entry is closed.
  if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
  // The equality also refuses an entry that ends before its declared size.
  return ok && written == entry.size && static_cast<bool>(out);
}

// An entry's name without the trailing slash of a folder.
std::string pathOf(const Entry& entry) {
  // Without this "a/b/" and "a/b" would count as different paths, and parent_path of the first
  // would be the folder itself.
  return entry.directory ? entry.name.substr(0, entry.name.size() - 1) : entry.name;
}

// Refuses a package whose entries cannot all be placed: a name twice, a file where a
// folder of the package or of the destination is, or a folder where a file is. Checked
// before anything is written, so such a package changes nothing.
Result checkLayout(const std::vector<Entry>& entries, const fs::path& root) {
  std::map<std::string, bool> kinds;  // path -> is a folder
  for (const Entry& entry : entries)
    if (!kinds.emplace(pathOf(entry), entry.directory).second) return refuse("entry named twice: " + entry.name);
  // A second loop, since `kinds` must be complete first: a file entry may be listed after an entry
  // that lies inside it.
  for (const Entry& entry : entries) {
    const std::string path = pathOf(entry);
    // Visits each parent folder: for "a/b/c.txt" these are "a" and "a/b". A parent that has no
    // entry of its own is fine, as Placement creates it.
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
      const std::string folder = path.substr(0, slash);
      const auto known = kinds.find(folder);
      if (known != kinds.end() && !known->second) return refuse("entry inside a file entry: " + entry.name);
      std::error_code error;
      const fs::file_status status = fs::status(root / folder, error);
      if (fs::exists(status) && !fs::is_directory(status)) return refuse("folder over a file: " + folder);
    }
    std::error_code error;
    const fs::file_status status = fs::status(root / path, error);
    if (!fs::exists(status)) continue;
    if (entry.directory && !fs::is_directory(status)) return refuse("folder over a file: " + entry.name);
    // An existing regular file passes here; Placement moves it aside and replaces it.
    if (!entry.directory && !fs::is_regular_file(status)) return refuse("file over a folder: " + entry.name);
  }
  return Result{true, {}};
}

// Moves unpacked entries into place and remembers enough to put the destination back:
// the files it replaced (moved aside, not deleted, until the whole package is placed) and
// the folders it made.
class Placement {
 public:
  Placement(fs::path root, const fs::path& staging, const MoveFile& moveFile)
      : _root(std::move(root)), _staging(staging), _aside(staging / ".replaced"), _moveFile(moveFile) {}

  // On false the work may be half done, and the caller has to call undo.
  bool place(const Entry& entry) {
    const fs::path target = _root / pathOf(entry);
    if (!makeFolders(entry.directory ? target : target.parent_path())) return false;
    if (entry.directory) return true;
    std::error_code error;
    fs::path replaced;
    if (fs::exists(target, error)) {
      replaced = _aside / pathOf(entry);
      fs::create_directories(replaced.parent_path(), error);
      if (error) return false;
      move(target, replaced, error);
      if (error) return false;
    }
    // Recorded before the move, so that if the move fails, undo still brings back the file set
    // aside above.
    _placed.push_back({target, replaced});
    move(_staging / entry.name, target, error);
    return !error;
  }

  // Puts back every replaced file and removes what the package added.
  void undo() {
    // Errors are ignored so that one failed step does not stop the rest from being put back.
    std::error_code error;
    for (auto it = _placed.rbegin(); it != _placed.rend(); ++it) {
      fs::remove(it->target, error);
      if (!it->replaced.empty()) fs::rename(it->replaced, it->target, error);
    }
    // fs::remove deletes a folder only when it is empty. The files therefore go first, and the
    // folders in reverse order, children before parents.
    for (auto it = _madeFolders.rbegin(); it != _madeFolders.rend(); ++it) fs::remove(*it, error);
    _placed.clear();
    _madeFolders.clear();
  }

  // Ends the chance to undo. The replaced files are not deleted here; they go when unzipPackage
  // removes the staging folder they wait in.
  void commit() {
    _placed.clear();
    _madeFolders.clear();
  }

 private:
  struct Placed {
    fs::path target;
    fs::path replaced;  // where the file it replaced waits; empty when there was none
  };

  void move(const fs::path& from, const fs::path& to, std::error_code& error) const {
    if (_moveFile) {
      _moveFile(from, to, error);
    } else {
      fs::rename(from, to, error);
    }
  }

  bool makeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code error;
    // Climbs from the deepest folder to the first that exists, then creates them from the top
    // down. For "a/b/c" with only "a" present it collects c and b, then makes b and c. The climb
    // stops at the root, which exists by now because the staging folder lies inside it.
    for (fs::path at = folder; !at.empty() && at != _root && !fs::exists(at, error); at = at.parent_path())
      missing.push_back(at);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      fs::create_directory(*it, error);
      if (error) return false;
      // Recorded one by one, so undo also finds the folders made before a later one failed.
      _madeFolders.push_back(*it);
    }
    return true;
  }

  fs::path _root;
  fs::path _staging;
  fs::path _aside;
  // A reference, so the function passed in must outlive this object. When it is empty, fs::rename
  // is used.
  const MoveFile& _moveFile;
  std::vector<Placed> _placed;
  std::vector<fs::path> _madeFolders;
};

}  // namespace

bool isSafeEntryName(const std::string& name) {
  const std::string prefix = kPackageFolder;
  if (name == prefix) return true;
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  // A backslash separates folders on Windows, and a zero would cut the name short in calls that
  // take C strings.
  if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  // One trailing slash is allowed as the mark of a folder. "x/y/" gives the parts x and y, while
  // "x/y//" and "x//y" have an empty part and are refused, as is "x/../y".
  const std::size_t end = name.back() == '/' ? name.size() - 1 : name.size();
  while (start <= end) {
    std::size_t slash = name.find('/', start);
    if (slash == std::string::npos || slash > end) slash = end;
    const std::string part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

Result unzipPackage(const std::string& zipPath, const std::string& destination, const Limits& limits,
                    const MoveFile& moveFile) {
  ZipFile zip(zipPath);
  if (!zip.get()) return refuse("not a zip file");
  std::vector<Entry> entries;
  if (Result listed = listEntries(zip.get(), limits, entries); !listed.ok) return listed;
  const fs::path root(destination);
  if (Result fits = checkLayout(entries, root); !fits.ok) return fits;

  std::error_code error;
  // Inside the destination, so the later renames normally stay on one file system.
  const fs::path staging = root / ".package-staging";
  // Clears what an interrupted run may have left, including files it had set aside.
  fs::remove_all(staging, error);
  std::size_t index = 0;
  for (int status = unzGoToFirstFile(zip.get()); status == UNZ_OK && index < entries.size();
       status = unzGoToNextFile(zip.get()), ++index) {
    const Entry& entry = entries[index];
    const fs::path target = staging / entry.name;
    fs::create_directories(entry.directory ? target : target.parent_path(), error);
    // Leaves `index` short of the entry count, which the check after the loop reports as a
    // failure.
    if (error) break;
    if (!entry.directory && !extractCurrent(zip.get(), entry, target)) {
      fs::remove_all(staging, error);
      return refuse("broken entry: " + entry.name);
    }
  }
  // Covers both a folder that could not be made and a second walk that ended before the listed
  // entries did.
  if (index != entries.size()) {
    fs::remove_all(staging, error);
    return refuse("could not unpack into " + staging.string());
  }
  // Everything unpacked: move the files into place, undoing every move when one fails.
  Placement placement(root, staging, moveFile);
  for (const Entry& entry : entries) {
    if (placement.place(entry)) continue;
    // Must run before the staging folder is removed, because the replaced files are waiting inside
    // it.
    placement.undo();
    fs::remove_all(staging, error);
    return refuse("could not place " + entry.name);
  }
  placement.commit();
  fs::remove_all(staging, error);
  return Result{true, {}};
}

}  // namespace package_unzip
