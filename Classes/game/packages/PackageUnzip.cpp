#include "game/packages/PackageUnzip.h"

#include <minizip/unzip.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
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
  if (((info.version >> 8) & 0xff) != kUnixHost) return true;
  const unsigned mode = static_cast<unsigned>(info.external_fa >> 16) & S_IFMT;
  return mode == 0 || mode == S_IFREG || mode == S_IFDIR;
}

Result refuse(std::string why) { return Result{false, std::move(why)}; }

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

Result listEntries(unzFile zip, const Limits& limits, std::vector<Entry>& entries) {
  uint64_t total = 0;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
      return refuse("unreadable entry");
    if (info.size_filename >= sizeof name) return refuse("entry name too long");
    Entry entry{name, false, info.uncompressed_size};
    entry.directory = !entry.name.empty() && entry.name.back() == '/';
    if (!isSafeEntryName(entry.name)) return refuse("entry outside the package folder: " + entry.name);
    if (!isRegularOrDirectory(info)) return refuse("link or device entry: " + entry.name);
    if (entry.size > limits.maxEntryBytes) return refuse("entry too large: " + entry.name);
    total += entry.size;
    if (total > limits.maxTotalBytes) return refuse("package too large");
    entries.push_back(std::move(entry));
    if (entries.size() > limits.maxEntries) return refuse("too many entries");
  }
  if (entries.empty()) return refuse("empty or unreadable package");
  return Result{true, {}};
}

// Writes the current entry, reading at most its declared size (a lying header cannot
// make it write more).
bool extractCurrent(unzFile zip, const Entry& entry, const fs::path& target) {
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
    if (written > entry.size) ok = false;
    if (ok) out.write(buffer.data(), read);
  }
  // A CRC mismatch shows up when the entry is closed.
  if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
  return ok && written == entry.size && static_cast<bool>(out);
}

}  // namespace

bool isSafeEntryName(const std::string& name) {
  const std::string prefix = kPackageFolder;
  if (name == prefix) return true;
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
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

Result unzipPackage(const std::string& zipPath, const std::string& destination, const Limits& limits) {
  ZipFile zip(zipPath);
  if (!zip.get()) return refuse("not a zip file");
  std::vector<Entry> entries;
  if (Result listed = listEntries(zip.get(), limits, entries); !listed.ok) return listed;

  std::error_code error;
  const fs::path root(destination);
  const fs::path staging = root / ".package-staging";
  fs::remove_all(staging, error);
  std::size_t index = 0;
  for (int status = unzGoToFirstFile(zip.get()); status == UNZ_OK && index < entries.size();
       status = unzGoToNextFile(zip.get()), ++index) {
    const Entry& entry = entries[index];
    const fs::path target = staging / entry.name;
    fs::create_directories(entry.directory ? target : target.parent_path(), error);
    if (error) break;
    if (!entry.directory && !extractCurrent(zip.get(), entry, target)) {
      fs::remove_all(staging, error);
      return refuse("broken entry: " + entry.name);
    }
  }
  if (index != entries.size()) {
    fs::remove_all(staging, error);
    return refuse("could not unpack into " + staging.string());
  }
  // Everything unpacked: move the files into place.
  for (const Entry& entry : entries) {
    const fs::path target = root / entry.name;
    if (entry.directory) {
      fs::create_directories(target, error);
      continue;
    }
    fs::create_directories(target.parent_path(), error);
    fs::rename(staging / entry.name, target, error);
    if (error) {
      fs::remove_all(staging, error);
      return refuse("could not place " + entry.name);
    }
  }
  fs::remove_all(staging, error);
  return Result{true, {}};
}

}  // namespace package_unzip
