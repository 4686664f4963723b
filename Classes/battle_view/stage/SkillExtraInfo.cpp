/*
 * Reads per-skill caster settings from XML into one shared store, keyed by skill id. The default
 * element is read first and copied as the start of each info element, so an info lists just what
 * differs. Nothing stored changes until the default has parsed, so a failed load keeps the
 * previous contents.
 */
#include "battle_view/stage/SkillExtraInfo.h"

#include <tinyxml2.h>

#include <cstdlib>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace {

// Parses text such as "12.5,-3" into (12.5, -3). The comma must directly follow the first number.
// On false, out keeps its value, which is how an info keeps the default's offset.
bool readOffset(const char* text, engine::Vec2& out) {
  if (!text) return false;
  char* end = nullptr;
  const float x = std::strtof(text, &end);
  if (end == text || *end != ',') return false;
  out = {x, std::strtof(end + 1, nullptr)};
  return true;
}

}  // namespace

SkillExtraInfoInventory& SkillExtraInfoInventory::Singleton() {
  static SkillExtraInfoInventory store;
  return store;
}

bool SkillExtraInfoInventory::fromXml(const std::string& path) {
  auto* files = engine::FileUtils::getInstance();
  if (!files->isFileExist(path)) return false;
  return fromXmlString(files->getStringFromFile(path));
}

bool SkillExtraInfoInventory::fromXmlString(const std::string& text) {
  tinyxml2::XMLDocument document;
  if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) return false;
  const tinyxml2::XMLElement* fallback = document.RootElement()->FirstChildElement("default");
  SkillExtraInfo base;
  if (!fallback || !readOffset(fallback->Attribute("trigger-offset"), base.triggerOffset)) {
    engine::log("SkillExtraInfo: a default with its trigger-offset is required");
    return false;
  }
  base.melee = fallback->BoolAttribute("melee", false);
  base.skillEndIdle = fallback->FloatAttribute("skill-end-idle", 0.0f);
  mDefault = base;
  mInfos.clear();
  // Without its own backward attribute an info is false, whatever the default says. A repeated
  // skill-id keeps the last entry, and a missing one is stored under -1.
  for (const auto* e = document.RootElement()->FirstChildElement("info"); e; e = e->NextSiblingElement("info")) {
    SkillExtraInfo info = base;
    info.skillId = e->IntAttribute("skill-id", -1);
    info.backward = e->BoolAttribute("backward", false);
    info.melee = e->BoolAttribute("melee", base.melee);
    info.skillEndIdle = e->FloatAttribute("skill-end-idle", base.skillEndIdle);
    readOffset(e->Attribute("trigger-offset"), info.triggerOffset);
    mInfos[info.skillId] = info;
  }
  return true;
}

// The pointer holds until the next successful load, which clears the map.
const SkillExtraInfo* SkillExtraInfoInventory::find(int skillId) const {
  auto it = mInfos.find(skillId);
  return it == mInfos.end() ? nullptr : &it->second;
}
