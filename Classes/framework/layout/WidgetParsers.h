#pragma once
// One builder per element tag of screen-description XML.

#include <string>

namespace engine {
class Node;
}
namespace tinyxml2 {
class XMLElement;
}
namespace xmlvalues {
class Attributes;
}
class WidgetLoader;

struct WidgetParser {
  const char* tag;
  // Builds the element's widget, adds it to the parent and answers it; null when the
  // element builds no node (its children are then not built either).
  engine::Node* (*build)(WidgetLoader& loader, const tinyxml2::XMLElement& element,
                         const xmlvalues::Attributes& attributes, engine::Node* parent);
};

// The parser of a tag, or null for a tag the format does not know.
const WidgetParser* findWidgetParser(const std::string& tag);
