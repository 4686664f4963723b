/*
 * Builds an archive entry by entry with minizip, storing each entry's kind as a Unix mode, and
 * reads a finished archive back as bytes when a test needs its content in memory.
 */
#include "ZipFixture.h"

#include <minizip/zip.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace quellmoor::test {

namespace {

// The upper byte, 3, names Unix as the host (3 << 8 | 20 is 788), so that readers take the upper
// 16 bits of the attributes as a file mode.
constexpr unsigned long kMadeOnUnix = 3ul << 8 | 20;

unsigned long modeOf(ZipEntry::Kind kind) {
  switch (kind) {
    case ZipEntry::Kind::Directory:
      return S_IFDIR | 0755;
    case ZipEntry::Kind::Link:
      return S_IFLNK | 0777;
    case ZipEntry::Kind::Device:
      return S_IFCHR | 0644;
    case ZipEntry::Kind::File:
      break;
  }
  return S_IFREG | 0644;
}

}  // namespace

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  zipFile zip = zipOpen64(path.c_str(), 0);
  if (!zip) return false;
  bool ok = true;
  for (const ZipEntry& entry : entries) {
    zip_fileinfo info{};
    info.external_fa = modeOf(entry.kind) << 16;
    // After a failure `ok` skips the remaining calls, for later entries too.
    ok = ok && zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                       Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                       0, kMadeOnUnix, 0, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
  }
  // Closing comes first in the condition so that the archive is released even when an entry
  // failed.
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

std::string zipBytes(const std::string& folder, const std::vector<ZipEntry>& entries) {
  const std::string path = folder + "/fixture.zip";
  if (!writeZip(path, entries)) return {};
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace quellmoor::test
