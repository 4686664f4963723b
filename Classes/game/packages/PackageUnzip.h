#pragma once
// Unpacks a downloaded resource package into the writable folder, all or nothing.
// Every entry must lie under "server/" of the destination; absolute paths, "..", links,
// device files and entries or totals beyond the caps refuse the whole package before
// anything is written, and the entries are unpacked into a staging folder first, so a
// refused or broken package leaves the destination as it was.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace package_unzip {

struct Limits {
  uint64_t maxEntryBytes = 64ull << 20;
  uint64_t maxTotalBytes = 256ull << 20;
  uint64_t maxEntries = 20000;
};

struct Result {
  bool ok = false;
  std::string error;  // why it was refused; empty when ok
};

// The folder every entry must lie in, relative to the destination.
inline constexpr const char* kPackageFolder = "server/";

// Whether an entry name may be written: relative, under the package folder, no "..",
// no empty or "." components, no backslashes.
bool isSafeEntryName(const std::string& name);

// How an unpacked file is moved into place, and a file it replaces moved aside; empty is
// std::filesystem::rename. Tests pass one that fails, to see the destination put back.
using MoveFile =
    std::function<void(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)>;

Result unzipPackage(const std::string& zipPath, const std::string& destination, const Limits& limits = {},
                    const MoveFile& moveFile = {});

}  // namespace package_unzip
