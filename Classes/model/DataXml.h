#pragma once
// Opening the data files. Both forms log what went wrong (the file, and the line of a
// parse error) and return false; they never throw.

#include <string>

#include <tinyxml2.h>

namespace data_xml {

// A document with the data files' rules: entities processed, whitespace preserved.
class Document : public tinyxml2::XMLDocument {
 public:
  Document() : tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE) {}
};

// Reads `path` through the engine's file utilities and parses it.
bool loadFile(const std::string& path, tinyxml2::XMLDocument& document);
// Parses text already in memory; `sourceName` names it in the log.
bool parseText(const std::string& text, const std::string& sourceName, tinyxml2::XMLDocument& document);

// A text attribute, empty when absent.
std::string text(const tinyxml2::XMLElement* element, const char* name);

}  // namespace data_xml
