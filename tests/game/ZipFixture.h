#pragma once
// Writes small zip files for the package tests, with entries of any name and kind.

#include <string>
#include <vector>

namespace quellmoor::test {

struct ZipEntry {
  std::string name;
  std::string content;
  enum class Kind { File, Directory, Link, Device } kind = Kind::File;
};

// Writes the entries to `path`; false when the file cannot be written.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);
// The bytes of such a file.
std::string zipBytes(const std::string& folder, const std::vector<ZipEntry>& entries);

}  // namespace quellmoor::test
