/*
 * Derives a third set of layout values by interpolating number by number between two sets in the
 * same XML document. The factor comes from the design width, and the result is appended to the
 * root as one more target node, so the blend must run before that target is read.
 */
#include "framework/layout/LayoutTargets.h"

#include <tinyxml2.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/layout/XmlValues.h"

namespace {

using ValueSet = std::vector<std::pair<std::string, std::string>>;  // file order

// Several elements with the same target are merged in file order, and entries lacking a key or a
// value are skipped.
ValueSet collect(const tinyxml2::XMLElement& root, const char* target) {
  ValueSet values;
  for (auto* child = root.FirstChildElement(); child; child = child->NextSiblingElement()) {
    const char* childTarget = child->Attribute("target");
    if (!childTarget || std::string(childTarget) != target) continue;
    for (auto* entry = child->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
      const char* key = entry->Attribute("key");
      const char* value = entry->Attribute("val");
      if (key && value) values.emplace_back(key, value);
    }
  }
  return values;
}

}  // namespace

// The divisor is the span 1334 - 1125 = 209, so a width of 1229.5 gives 104.5 / 209 = 0.5.
float androidMagicValueForDesignWidth(float designWidth) {
  if (designWidth <= 1125.0f) return 0.0f;
  if (designWidth <= 1334.0f) return (designWidth - 1125.0f) / 209.0f;
  return 1.0f;
}

void addAndroidLayoutTarget(tinyxml2::XMLDocument& document, float magic) {
  tinyxml2::XMLElement* root = document.RootElement();
  if (!root) return;
  const ValueSet narrow = collect(*root, "ar_3_2");
  const ValueSet wide = collect(*root, "ar_16_9");
  if (narrow.empty() || wide.empty()) return;
  // If a key repeats in the wide set, the map keeps its first value.
  std::map<std::string, std::string> wideByKey(wide.begin(), wide.end());

  tinyxml2::XMLElement* blended = document.NewElement("node");
  blended->SetAttribute("target", "ar_android");
  for (const auto& [key, narrowValue] : narrow) {
    const auto found = wideByKey.find(key);
    if (found == wideByKey.end()) {
      engine::log("Error: layout value %s has no ar_16_9 counterpart", key.c_str());
      continue;
    }
    const auto a = xmlvalues::parseFloatList(narrowValue);
    const auto b = xmlvalues::parseFloatList(found->second);
    // The loop below indexes b by a's length, so a shorter b would be read past its end. Surplus
    // wide numbers are ignored.
    if (b.size() < a.size()) {
      engine::log("Error: layout value %s has fewer ar_16_9 numbers than ar_3_2 ones", key.c_str());
      continue;
    }
    std::string value;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (i > 0) value += ',';
      // With magic 0.5, "10,20" and "30,60" become "20.000000,40.000000".
      value += engine::stringFormat("%f", a[i] + (b[i] - a[i]) * magic);
    }
    tinyxml2::XMLElement* data = document.NewElement("data");
    data->SetAttribute("key", key.c_str());
    data->SetAttribute("val", value.c_str());
    blended->InsertEndChild(data);
  }
  root->InsertEndChild(blended);
}
