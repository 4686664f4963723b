#pragma once
// The unit store, filled from the hero file after the card file (heroes link their
// card slots to the card store).

#include <string>

#include "model/HeroDef.h"
#include "model/Inventory.h"

namespace tinyxml2 {
class XMLDocument;
}

class HeroDefInventory : public Inventory<HeroDef> {
 public:
  static HeroDefInventory* Singleton();
  ~HeroDefInventory() override { clear(true); }

  // Reads the hero file (normally "data/Hero.xml"). A missing or malformed file is
  // logged and leaves the store unchanged. A hero without `cards` is logged and
  // skipped, the rest of the file is still read, and the result is false.
  bool fromXml(const std::string& path);
  bool fromXmlString(const std::string& xml, const std::string& sourceName);

 private:
  bool read(const tinyxml2::XMLDocument& document, const std::string& sourceName);
};
