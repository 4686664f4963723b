/*
 * Fills the projectile store from XML, given as a file or as a string. Both entry points parse
 * into a local document first and pass it to read, which replaces the whole store. Pointers to
 * earlier definitions must therefore be fetched again after a successful load.
 */
#include "model/ProjectileDefInventory.h"

#include <memory>

#include "engine/core/Log.h"
#include "model/DataXml.h"
#include "model/ModelText.h"

using tinyxml2::XMLElement;

namespace {

ProjectileDef::Offset offsetOf(const XMLElement* element, const char* name) {
  // "12,-4" gives x 12 and y -4. A single number leaves y at 0, and numbers after the second are
  // ignored.
  std::vector<int> xy = model_text::splitIntList(data_xml::text(element, name));
  ProjectileDef::Offset offset;
  if (!xy.empty()) offset.x = xy[0];
  if (xy.size() > 1) offset.y = xy[1];
  return offset;
}

}  // namespace

ProjectileDefInventory* ProjectileDefInventory::Singleton() {
  // Created on first use and not deleted, so it stays usable during program shutdown.
  static ProjectileDefInventory* instance = new ProjectileDefInventory();
  return instance;
}

bool ProjectileDefInventory::fromXml(const std::string& path) {
  data_xml::Document document;
  // Returns before read, which is what keeps the old content when loading fails.
  if (!data_xml::loadFile(path, document)) return false;
  read(document);
  return true;
}

bool ProjectileDefInventory::fromXmlString(const std::string& xml, const std::string& sourceName) {
  data_xml::Document document;
  if (!data_xml::parseText(xml, sourceName, document)) return false;
  read(document);
  return true;
}

void ProjectileDefInventory::read(const tinyxml2::XMLDocument& document) {
  clear(true);
  // The document must have a root element. Children with other names are skipped.
  for (const XMLElement* element = document.RootElement()->FirstChildElement("projectile"); element != nullptr;
       element = element->NextSiblingElement("projectile")) {
    auto projectile = std::make_unique<ProjectileDef>();
    projectile->setId(element->IntAttribute("id", 0));
    projectile->setName(data_xml::text(element, "name"));
    projectile->setSpeed(element->FloatAttribute("speed", 0.0f));
    projectile->setInterval(element->FloatAttribute("interval", 0.0f));
    projectile->setAnimationId(element->IntAttribute("animation-id", 0));
    const char* impacts = element->Attribute("impact-animation-id");
    // Without the attribute the list stays empty; an unreadable piece inside it becomes animation
    // id 0.
    if (impacts != nullptr) projectile->setImpactAnimationIds(model_text::splitIntList(impacts));
    projectile->setImpactSound(data_xml::text(element, "impact-sound"));
    projectile->setSrcOffset(offsetOf(element, "src-offset"));
    projectile->setDstOffset(offsetOf(element, "dst-offset"));
    // Copied first because the projectile is moved into insert, while the warning still needs the
    // id.
    int id = projectile->getId();
    if (!insert(id, std::move(projectile))) {
      ENGINE_LOGW("Data", "projectile %d appears twice (line %d); the first one is kept", id, element->GetLineNum());
    }
  }
}
