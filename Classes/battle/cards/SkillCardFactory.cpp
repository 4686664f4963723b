/*
 * Builds card objects, letting the special-card table choose the class before falling back to
 * plain SkillCard, and keeps raw pointers to those made through create. A card is numbered before
 * it is pushed, so its number equals its index in mCards, which find relies on.
 */
#include "battle/cards/SkillCardFactory.h"

#include "battle/cards/SkillCard.h"
#include "battle/cards/SpecialCards.h"

SkillCardFactory& SkillCardFactory::Singleton() {
  static SkillCardFactory factory;
  return factory;
}

std::unique_ptr<SkillCard> SkillCardFactory::make(CardDef* definition) {
  if (std::unique_ptr<SkillCard> special = makeSpecialCard(definition)) return special;
  return std::make_unique<SkillCard>(definition);
}

SkillCard* SkillCardFactory::create(CardDef* definition, BattleHero* owner, bool managed) {
  SkillCard* card = make(definition).release();
  if (owner) card->setOwner(owner);
  card->setManaged(managed);
  card->setInstId(getCount());
  mCards.push_back(card);
  return card;
}

SkillCard* SkillCardFactory::duplicate(SkillCard* card, bool managed) {
  SkillCard* copy = managed ? create(card->getCardDef(), card->getOwner(), true) : make(card->getCardDef()).release();
  copy->copyFrom(*card);
  copy->setManaged(managed);
  return copy;
}

void SkillCardFactory::clear(bool destroy) {
  // Cards whose managed flag is off are not deleted here; only the pointers to them are dropped.
  if (destroy)
    for (SkillCard* card : mCards)
      if (card->getManaged()) delete card;
  mCards.clear();
}

SkillCard* SkillCardFactory::find(int instId) const {
  return instId >= 0 && instId < getCount() ? mCards[instId] : nullptr;
}
