/*
 * Derives one content name from another by string work alone, without looking at the file system.
 */
#include "engine/render/ContentPath.h"

#include <sstream>

namespace engine {

std::string contentPathBeside(const std::string& file, const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return {};
  std::stringstream segments(name);
  for (std::string segment; std::getline(segments, segment, '/');) {
    // Whole segments are compared, so "a..b.png" passes while "x/../y.png" is refused.
    if (segment == "..") return {};
  }
  std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? name : file.substr(0, slash + 1) + name;
}

std::string pngBeside(const std::string& file) {
  std::size_t dot = file.rfind('.');
  std::size_t slash = file.rfind('/');
  // A dot before the last slash belongs to a folder: "v1.2/sheet" becomes "v1.2/sheet.png".
  bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? file.substr(0, dot) : file) + ".png";
}

}  // namespace engine
