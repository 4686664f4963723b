#pragma once
// Projectile looks, read again before every battle.

#include <string>

#include "model/Inventory.h"
#include "model/ProjectileDef.h"

namespace tinyxml2 {
class XMLDocument;
}

class ProjectileDefInventory : public Inventory<ProjectileDef> {
 public:
  static ProjectileDefInventory* Singleton();
  ~ProjectileDefInventory() override { clear(true); }

  // Reads "data/Projectile.xml"; a missing or malformed file leaves the store unchanged.
  bool fromXml(const std::string& path);
  bool fromXmlString(const std::string& xml, const std::string& sourceName);

 private:
  void read(const tinyxml2::XMLDocument& document);
};
