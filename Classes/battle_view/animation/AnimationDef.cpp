/*
 * Turns animation XML into checked definitions and answers lookups by id or name. fromXml() reads
 * one document through readDocument(), which stores its animations and aliases and queues its
 * includes; fromXml() then works through that queue by calling itself. The queue and the list of
 * loaded paths are members shared by these nested calls. Each animation passes readAnimation()
 * before it is stored, so frameNumbers() and frameName() start from a usable step, range and
 * pattern.
 */
#include "battle_view/animation/AnimationDef.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "framework/services/TextFormat.h"

namespace {

// No animation has this many frames; a range from a package beyond it would fill memory.
constexpr std::int64_t kMaxFrames = 1000;
// Sprite frame names are short; a longer formatted name is cut here.
constexpr std::size_t kMaxFrameNameLength = 255;

// A whole number of the int range, or false.
bool readFrameNumber(const std::string& text, int& out) {
  // strtoll sets errno on overflow but never resets it, so an old ERANGE would refuse a good
  // number.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

// Whether a frame-name pattern holds exactly one integer conversion (%d, %i or %u with an
// optional '0' or '-' flag and a width) and otherwise only text and "%%".
bool isFramePattern(const std::string& pattern) {
  // Example: in "hero_%03d.png" the scan skips the flag '0' and the width 3, accepts 'd' and
  // counts one conversion. "%.2d" is refused at the dot, and a '%' at the very end is refused too.
  int conversions = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    // The increment steps onto the character after '%', so the second half of "%%" is not taken
    // for a new conversion.
    if (++i < pattern.size() && pattern[i] == '%') continue;
    if (i < pattern.size() && (pattern[i] == '0' || pattern[i] == '-')) ++i;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') ++i;
    if (i >= pattern.size() || (pattern[i] != 'd' && pattern[i] != 'i' && pattern[i] != 'u')) return false;
    ++conversions;
  }
  return conversions == 1;
}

// How many frames run from `first` to `last` in steps of `step` (not 0), counted without overflow.
std::int64_t frameCount(int first, int last, int step) {
  // Example: 1 to 8 in steps of 3 has span 7, and 7 / 3 + 1 = 3 frames: 1, 4, 7. From 5 to 1 in
  // steps of -2 also gives 3: 5, 3, 1. A step pointing away from the last frame gives a negative
  // span and no frames.
  const std::int64_t span = step > 0 ? std::int64_t{last} - first : std::int64_t{first} - last;
  if (span < 0) return 0;
  // Widened before negating, because the lowest int has no positive counterpart in int.
  const std::int64_t stride = step > 0 ? std::int64_t{step} : -std::int64_t{step};
  return span / stride + 1;
}

std::vector<std::string> splitCommas(const char* text) {
  // Empty pieces between commas are kept, but nothing follows a trailing comma: "1," gives one
  // part and ",8" gives two, the first empty.
  std::vector<std::string> parts;
  if (!text) return parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, ',')) parts.push_back(part);
  return parts;
}

// A definition the view can play: a pattern, a range and a step that ends.
bool readAnimation(const tinyxml2::XMLElement& element, const std::string& plist, AnimationDef& def, std::string& why) {
  // Fields are filled while checking, so after a false return `def` is half set and must be
  // dropped; `why` then holds the reason.
  def.plist = plist;
  def.id = element.IntAttribute("id", 0);
  if (const char* name = element.Attribute("name")) def.name = name;
  def.alpha = element.IntAttribute("alpha", 255);
  def.fps = element.IntAttribute("fps", 12);
  def.step = element.IntAttribute("step", 1);
  def.flip = element.IntAttribute("flip", 0) != 0;
  if (const char* blend = element.Attribute("blend")) def.blend = blend;
  const char* pattern = element.Attribute("pattern");
  if (!pattern || !*pattern) {
    why = "no pattern";
    return false;
  }
  def.pattern = pattern;
  if (!isFramePattern(def.pattern)) {
    why = "pattern must hold one integer conversion and nothing else";
    return false;
  }
  const std::vector<std::string> range = splitCommas(element.Attribute("range"));
  if (range.size() != 2) {
    why = "range is not two numbers";
    return false;
  }
  if (!readFrameNumber(range[0], def.firstFrame) || !readFrameNumber(range[1], def.lastFrame)) {
    why = "range is not two whole numbers";
    return false;
  }
  if (def.step == 0) {
    why = "step 0 never reaches the last frame";
    return false;
  }
  if (frameCount(def.firstFrame, def.lastFrame, def.step) > kMaxFrames) {
    why = "range spans more than " + std::to_string(kMaxFrames) + " frames";
    return false;
  }
  // AnimationItem divides by fps for the frame delay and the duration.
  if (def.fps <= 0) {
    why = "fps must be above 0";
    return false;
  }
  if (const char* anchor = element.Attribute("anchor")) {
    const std::vector<std::string> xy = splitCommas(anchor);
    // One value serves both axes: "0.3" gives 0.3 and 0.3, while "0.3,0.8" overwrites the second
    // with 0.8.
    if (!xy.empty()) def.anchorX = def.anchorY = static_cast<float>(std::atof(xy[0].c_str()));
    if (xy.size() > 1) def.anchorY = static_cast<float>(std::atof(xy[1].c_str()));
  }
  for (const auto* event = element.FirstChildElement("event"); event; event = event->NextSiblingElement("event")) {
    AnimationEvent item;
    item.frame = static_cast<float>(event->IntAttribute("frame", 0));
    if (const char* name = event->Attribute("name")) item.name = name;
    item.args = splitCommas(event->Attribute("args"));
    def.events.push_back(std::move(item));
  }
  return true;
}

}  // namespace

std::vector<int> AnimationDef::frameNumbers() const {
  std::vector<int> numbers;
  // The fields are public, so a definition not built by readAnimation() may hold step 0, which
  // frameCount() would divide by.
  if (step == 0) return numbers;
  // Counted in 64 bits: a step past the last frame near the int limit must not wrap.
  const std::int64_t count = std::min(frameCount(firstFrame, lastFrame, step), kMaxFrames);
  // `i` makes the sum 64-bit, and each result lies between the first and last frame, so the cast
  // loses nothing.
  for (std::int64_t i = 0; i < count; ++i) numbers.push_back(static_cast<int>(firstFrame + i * step));
  return numbers;
}

std::string AnimationDef::frameName(int number) const {
  // The pattern comes from content (a package may replace it): formatted by our own
  // formatter, never handed to printf.
  std::string name = formatText(pattern, {std::to_string(number)});
  if (name.size() > kMaxFrameNameLength) name.resize(kMaxFrameNameLength);
  return name;
}

std::vector<std::string> AnimationDef::frameNames() const {
  std::vector<std::string> names;
  for (int n : frameNumbers()) names.push_back(frameName(n));
  return names;
}

AnimationDefInventory* AnimationDefInventory::Singleton() {
  static AnimationDefInventory store;
  return &store;
}

// Within the destructor this calls this class's own clear(), while its maps and lists still exist.
AnimationDefInventory::~AnimationDefInventory() { clear(true); }

void AnimationDefInventory::clear(bool deleteItems) {
  Inventory<AnimationDef>::clear(deleteItems);
  mAliases.clear();
  // An emptied store may read its files again.
  mLoadedPaths.clear();
  mIncludeQueue.clear();
}

AnimationDef* AnimationDefInventory::find(int id) const {
  // An alias wins over an animation stored under the same id. With aliases 7 to 3 and 3 to 5,
  // find(7) returns what is stored under 3, not 5.
  auto alias = mAliases.find(id);
  return Inventory<AnimationDef>::find(alias == mAliases.end() ? id : alias->second.refId);
}

AnimationDef* AnimationDefInventory::findByName(const std::string& name) const {
  for (AnimationDef* def : getVector())
    if (def->name == name) return def;
  return nullptr;
}

bool AnimationDefInventory::fromXml(const std::string& path, bool clearFirst) {
  // Checked before the clear, so a missing file leaves the store as it was.
  if (!engine::FileUtils::getInstance()->isFileExist(path)) {
    engine::log("Error: missing file [%s].", path.c_str());
    return false;
  }
  if (clearFirst) clear(true);
  // A path counts as loaded until clear(), so a file included from two places is refused like a
  // circular one.
  for (const std::string& loaded : mLoadedPaths) {
    if (loaded == path) {
      engine::log("Error: file already loaded. (Circular include?)");
      return false;
    }
  }
  engine::log("Loading %s...", path.c_str());
  if (!readDocument(path)) return false;
  // Nested calls drain the same queue. If A includes B and C, and B includes D, the order is A, B,
  // C, D, and the outer loop then finds the queue empty.
  while (!mIncludeQueue.empty()) {
    const std::string include = "data/" + mIncludeQueue.front();
    mIncludeQueue.erase(mIncludeQueue.begin());
    if (!fromXml(include, false)) {
      engine::log("Load xml failed: %s", include.c_str());
      // Leftover entries would otherwise be read by the next, unrelated fromXml() call.
      mIncludeQueue.clear();
      return false;
    }
  }
  return true;
}

bool AnimationDefInventory::readDocument(const std::string& path) {
  tinyxml2::XMLDocument document;
  const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
  const tinyxml2::XMLElement* root = nullptr;
  if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS || !(root = document.RootElement())) {
    engine::log("Error: failed to parse XML file [%s].", path.c_str());
    return false;
  }
  // Noted only after a successful parse, so a file that failed can be tried again.
  mLoadedPaths.push_back(path);
  for (const auto* e = root->FirstChildElement("include"); e; e = e->NextSiblingElement("include"))
    if (const char* file = e->Attribute("file")) mIncludeQueue.push_back(file);
  for (const auto* e = root->FirstChildElement("alias"); e; e = e->NextSiblingElement("alias")) {
    AnimationDefAlias alias{e->IntAttribute("id", 0), e->IntAttribute("ref-id", 0)};
    // emplace keeps the first alias when an id is repeated.
    mAliases.emplace(alias.id, alias);
  }
  for (const auto* file = root->FirstChildElement("file"); file; file = file->NextSiblingElement("file")) {
    const char* plist = file->Attribute("plist");
    for (const auto* e = file->FirstChildElement("animation"); e; e = e->NextSiblingElement("animation")) {
      auto def = std::make_unique<AnimationDef>();
      std::string why;
      // A refused animation is skipped and the rest of the file still loads, with a true result.
      if (!readAnimation(*e, plist ? plist : "", *def, why)) {
        engine::log("Animation %d in %s refused: %s", e->IntAttribute("id", 0), path.c_str(), why.c_str());
        continue;
      }
      // Copied first, because the order in which call arguments are evaluated is not fixed and
      // `def` may already be moved from.
      const int id = def->id;
      insert(id, std::move(def));
    }
  }
  return true;
}
