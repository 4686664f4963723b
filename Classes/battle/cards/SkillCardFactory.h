#pragma once
// Makes the right class for a card id and keeps every card of the running battle.

#include <memory>
#include <vector>

class BattleHero;
class CardDef;
class SkillCard;

class SkillCardFactory {
 public:
  static SkillCardFactory& Singleton();

  // A stored card of the id's class; its instance id is the number of stored cards.
  SkillCard* create(CardDef* definition, BattleHero* owner, bool managed);
  // A copy with the card's location, select order, owner, damage and cost reduction.
  // An unmanaged copy is not stored: its holder (a snapshot) owns it.
  SkillCard* duplicate(SkillCard* card, bool managed);
  // The card object of the id's class, neither stored nor numbered.
  static std::unique_ptr<SkillCard> make(CardDef* definition);

  // Destroys the stored cards (with destroy) and empties the store; ids start at 0 again.
  void clear(bool destroy);
  int getCount() const { return static_cast<int>(mCards.size()); }
  SkillCard* find(int instId) const;

 private:
  std::vector<SkillCard*> mCards;
};
