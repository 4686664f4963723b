#pragma once
// The card store and the store of named targets, filled from the card file.

#include <string>

#include "model/CardAction.h"
#include "model/CardDef.h"
#include "model/Inventory.h"

namespace tinyxml2 {
class XMLDocument;
}

// Targets keyed by reading position; never cleared, so a second reading appends and
// lookups by name keep finding the first reading's entries.
class ActionTargetInventory : public Inventory<CardActionTarget> {
 public:
  static ActionTargetInventory* Singleton();
  ~ActionTargetInventory() override { clear(true); }

  // The first stored target with exactly this name, or null.
  const CardActionTarget* findByName(const std::string& name) const;
  void add(std::unique_ptr<CardActionTarget> target);
};

class CardDefInventory : public Inventory<CardDef> {
 public:
  static CardDefInventory* Singleton();
  ~CardDefInventory() override { clear(true); }

  // Reads the card file (normally "data/Card.xml"). A missing or malformed file is
  // logged and leaves the store unchanged; true when the file was read. Replacing the
  // cards also empties the hero store, whose card slots pointed at the old records.
  bool fromXml(const std::string& path);
  // The same from text in memory; `sourceName` names it in the log.
  bool fromXmlString(const std::string& xml, const std::string& sourceName);

 private:
  void read(const tinyxml2::XMLDocument& document);
};
