/*
 * Turns numeric ids into asset paths and animation ids, using fixed tables and keeping no state
 * between calls. The two status lookups answer unknown types with an empty string or -1, so
 * callers have to test for those. The sprite-sheet lookup has no such answer: it builds a path for
 * whatever id it gets, without checking that the file exists.
 */
#include "model/AssetPaths.h"

#include <cstdio>

namespace {

std::string assetPath(const char* folder, const std::string& name) { return std::string(folder) + "/" + name; }

const char* statusIcon(int statusType) {
  switch (statusType) {
    case 1:
      return "stun.png";
    case 2:
      return "silence.png";
    case 4:
      return "armor.png";
    case 5:
      return "weaken.png";
    case 6:
      return "buff.png";
    case 7:
      return "enchant.png";
    case 8:
      return "warmth.png";
    case 9:
      return "poison.png";
    case 12:
      return "laststand.png";
    case 17:
      return "armor_broken.png";
    case 19:
      return "slow.png";
    case 25:
      return "barrier.png";
    case 26:
      return "revive.png";
    case 27:
      return "freeze.png";
    default:
      return nullptr;
  }
}

}  // namespace

std::string getStatusIconFile(int statusType) {
  const char* icon = statusIcon(statusType);
  return icon != nullptr ? assetPath("image", std::string("Battle/status_icons/") + icon) : std::string();
}

// Kept apart from the icon file table, and the two differ: type 20 has an animation here but no
// icon file. A new status type may need an entry in both.
int getStatusEffectIconAnimeId(int statusType) {
  switch (statusType) {
    case 1:
      return 2002;
    case 2:
      return 2010;
    case 4:
      return 2008;
    case 5:
      return 2012;
    case 6:
      return 2007;
    case 7:
      return 2005;
    case 8:
      return 2011;
    case 9:
      return 2006;
    case 12:
      return 2004;
    case 17:
      return 2009;
    case 19:
      return 2013;
    case 20:
      return 2003;
    case 25:
      return 2014;
    case 26:
      return 2015;
    case 27:
      return 2016;
    default:
      return -1;
  }
}

std::string getHeroAnimationPlist(int animationId) {
  // Some animations share another unit's sheet.
  static const struct {
    int id;
    const char* sheet;
  } shared[] = {
      {8011, "Hero/1005/1005.plist"},           {8021, "Hero/1002/1002.plist"},
      {8022, "Hero/9004/9004.plist"},           {8031, "Hero/1006/1006.plist"},
      {8032, "Hero/9003/9003.plist"},           {8041, "Hero/1007/1007.plist"},
      {8042, "Hero/9001/9001.plist"},           {8051, "Hero/1010/1010.plist"},
      {8052, "Hero/9005/9005.plist"},           {8061, "Hero/1009/1009.plist"},
      {8071, "Hero/1008/1008.plist"},           {8081, "Hero/1011/1011.plist"},
      {8091, "Hero/1020/1020.plist"},           {9007, "Hero/9007_9008/9007_9008.plist"},
      {9008, "Hero/9007_9008/9007_9008.plist"},
  };
  // Shared sheets must be looked up first, since the pattern below would accept these ids too:
  // 8011 gives image/Hero/1005/1005.plist, not image/Hero/8011/8011.plist.
  for (const auto& entry : shared) {
    if (entry.id == animationId) return assetPath("image", entry.sheet);
  }
  char sheet[64];
  // Two ids of 11 characters each, the longest a 32-bit int prints, still fit in the buffer.
  std::snprintf(sheet, sizeof sheet, "Hero/%d/%d.plist", animationId, animationId);
  return assetPath("image", sheet);
}
