#pragma once
// Per skill, how its caster moves: melee casters walk to the target and stop at an
// offset, some face backward, some idle a while after the skill. "SkillExtraInfo.xml".

#include <map>
#include <string>

#include "engine/scene/Geometry.h"

struct SkillExtraInfo {
  int skillId = -1;
  bool melee = false;
  bool backward = false;
  engine::Vec2 triggerOffset;
  float skillEndIdle = 0;
};

class SkillExtraInfoInventory {
 public:
  static SkillExtraInfoInventory& Singleton();
  // Reads the file again (every battle); false without a `default` element.
  bool fromXml(const std::string& path);
  bool fromXmlString(const std::string& text);
  const SkillExtraInfo* find(int skillId) const;
  const SkillExtraInfo& getDefault() const { return mDefault; }

 private:
  SkillExtraInfo mDefault;
  std::map<int, SkillExtraInfo> mInfos;
};
