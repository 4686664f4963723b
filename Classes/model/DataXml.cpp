/*
 * Loads XML for the data readers: loadFile fetches the text and passes it to parseText, which
 * accepts only a document that has a root element.
 */
#include "model/DataXml.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace data_xml {

bool loadFile(const std::string& path, tinyxml2::XMLDocument& document) {
  std::optional<std::string> text = engine::FileUtils::getInstance()->readFile(path);
  if (!text) {
    ENGINE_LOGE("Data", "Error: missing file [%s].", path.c_str());
    return false;
  }
  return parseText(*text, path, document);
}

bool parseText(const std::string& text, const std::string& sourceName, tinyxml2::XMLDocument& document) {
  // The parser copies the text into its own buffer, so the caller's string may go away afterwards.
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    ENGINE_LOGE("Data", "Error: failed to parse XML file [%s].", sourceName.c_str());
    ENGINE_LOGE("Data", "  %s line %d: %s", sourceName.c_str(), document.ErrorLineNum(), document.ErrorStr());
    return false;
  }
  // Text holding only a comment parses without error yet has no root; the readers use the root
  // unchecked and rely on this test.
  if (document.RootElement() == nullptr) {
    ENGINE_LOGE("Data", "Error: failed to parse XML file [%s].", sourceName.c_str());
    ENGINE_LOGE("Data", "  %s line 1: no root element", sourceName.c_str());
    return false;
  }
  return true;
}

std::string text(const tinyxml2::XMLElement* element, const char* name) {
  const char* value = element->Attribute(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace data_xml
