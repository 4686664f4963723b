#pragma once
// What the large detail card shows for a skill card (held in the hand, or drawn large):
// its name, frame colour and stars by the owner hero's class, the picture, cost and
// nature, the description, for a summon card the summoned unit's life, attack, type and
// row, and the statuses its actions apply.

#include <string>
#include <vector>

class CardDef;
class IWidgetAccessProvider;

namespace engine {
class Node;
}

struct CardDetailStatus {
  int statusType = 0;
  std::string icon;
  std::string name;
  std::string desc;
};

struct CardDetailContent {
  std::string name;
  std::string frameColour;  // "brown", "blue" or "red"
  int stars = 0;
  std::string framePath;
  std::string frameTopPath;
  bool summon = false;
  std::string life, attack, positionAndType;
  std::string desc;
  std::string manaCost;
  std::string picture;
  std::string nature;
  std::vector<CardDetailStatus> statuses;  // ascending type, only those with an icon file
};

CardDetailContent describeCardDetail(const CardDef& card, int currentManaCost);
// Fills the nodes named in the layout component "CardDetail.xml" below `node`.
void fillCardDetail(IWidgetAccessProvider& widgets, engine::Node* node, const CardDetailContent& content);
