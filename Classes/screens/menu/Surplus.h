#pragma once
// The card copies a player owns beyond what any deck of their hero can hold: what the
// sell-all popup lists and the dust selling them earns (the controller applies the same).

#include <vector>

class CardDef;

namespace surplus {

struct Entry {
  const CardDef* card = nullptr;
  int count = 0;
};

struct Listing {
  std::vector<Entry> entries;
  int dust = 0;
};

Listing compute();

}  // namespace surplus
