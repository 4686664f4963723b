#pragma once
// What the status popup of a touched unit shows: its name, "HP / max HP", and one item per
// shown status that has an icon and a description, stacked downward from the top.

#include <map>
#include <string>
#include <vector>

class BattleHero;

struct HeroPopupItem {
  int statusType = 0;
  std::string icon;
  std::string desc;
  float y = 0;  // below the popup's top: -(top padding + k × item height)
};

struct HeroPopupContent {
  std::string name;
  std::string life;
  std::vector<HeroPopupItem> items;
  // Beside the widget, towards the middle of the window.
  float x = 0;
};

// `statuses`: the widget's shown statuses (type -> turns); `widgetX` the widget's world x.
HeroPopupContent describeHeroPopup(const BattleHero& unit, const std::map<int, int>& statuses, float widgetX,
                                   float windowWidth, float topPadding, float itemHeight);
