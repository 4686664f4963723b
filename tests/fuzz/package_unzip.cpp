// Resource packages: the downloaded zip unpacked into a writable folder that already holds
// files and folders, with the entry checks, the staging and the moves into place. Whatever
// the package holds, nothing lands outside the folder and a refused package changes nothing.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "game/packages/PackageUnzip.h"

namespace {

namespace fs = std::filesystem;

// Every file below `root` with its content, to compare before and after a refusal.
std::string snapshot(const fs::path& root) {
  std::ostringstream out;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    out << it->path().string() << (it->is_directory() ? "/" : "") << "\n";
    if (it->is_regular_file()) out << std::ifstream(it->path(), std::ios::binary).rdbuf() << "\n";
  }
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const fs::path scratch = [] {
    char pattern[] = "/tmp/fuzz-package-XXXXXX";
    return fs::path(mkdtemp(pattern));
  }();
  const fs::path zip = scratch / "p.zip";
  const fs::path destination = scratch / "writable";
  std::error_code error;
  fs::remove_all(destination, error);
  fs::create_directories(destination / "server/en/dir", error);
  std::ofstream(destination / "server/en/old.txt") << "old";
  std::ofstream(destination / "server/en/dir/inside.txt") << "inside";
  std::ofstream(zip, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const std::string before = snapshot(scratch);
  package_unzip::Limits limits;
  limits.maxEntryBytes = 1 << 20;
  limits.maxTotalBytes = 4 << 20;
  limits.maxEntries = 200;
  const package_unzip::Result result = package_unzip::unzipPackage(zip.string(), destination.string(), limits);
  // Only the destination may change, and a refusal leaves it as it was.
  for (const auto& entry : fs::directory_iterator(scratch, error))
    if (entry.path() != zip && entry.path() != destination) std::abort();
  if (!result.ok && snapshot(scratch) != before) std::abort();
  if (fs::exists(destination / ".package-staging")) std::abort();
  return 0;
}
