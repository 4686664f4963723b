#pragma once
// Names that content files give for other content (a sheet's texture, a font's pages)
// are relative to the naming file and must stay inside the content: absolute names and
// ".." segments are refused.

#include <string>

namespace engine {

// The content name of `name` beside `file` ("ui/sheet.plist" + "sheet.png" ->
// "ui/sheet.png"); empty when `name` is empty, absolute or climbs with "..".
std::string contentPathBeside(const std::string& file, const std::string& name);

// The ".png" of the same name as `file`, where a sheet's texture lies unless it names
// another ("ui/sheet.plist" -> "ui/sheet.png").
std::string pngBeside(const std::string& file);

}  // namespace engine
