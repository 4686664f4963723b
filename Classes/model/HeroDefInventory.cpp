/*
 * Turns the hero XML into HeroDef records and stores them by id. Both loaders parse the whole
 * document first and then hand it to read(), which empties the store, builds each hero, links it
 * to cards already in the card store, adds its variations and inserts it. The card store must be
 * filled beforehand, because a card id it cannot find leaves that slot empty. Linking also writes
 * the hero's id and the slot number back into the card.
 */
#include "model/HeroDefInventory.h"

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "model/CardDefInventory.h"
#include "model/DataXml.h"
#include "model/ModelHooks.h"
#include "model/ModelText.h"

using tinyxml2::XMLElement;

namespace {

// The format must take exactly one int: folder "image/Hero/Pic/Icon", format "%d.png" and id 12
// give "image/Hero/Pic/Icon/12.png".
std::string portraitPath(const char* folder, const char* fileFormat, int id) {
  char file[64];
  std::snprintf(file, sizeof file, fileFormat, id);
  return std::string(folder) + "/" + file;
}

// The place in the list is the slot number, and an undefined card leaves a gap instead of moving
// later cards up: ids 11, 12, 13 with 12 undefined fill slots 0 and 2. Ids after the eighth are
// ignored.
void linkCards(HeroDef& hero, const std::string& cardList, const std::string& sourceName, int line) {
  std::vector<int> ids = model_text::splitIntList(cardList);
  for (int slot = 0; slot < static_cast<int>(ids.size()) && slot < kHeroCardSlotCount; ++slot) {
    CardDef* card = CardDefInventory::Singleton()->find(ids[slot]);
    if (card == nullptr) {
      model_hooks::crashReportLog("Card Def not found: %d", ids[slot]);
      ENGINE_LOGW("Data", "%s line %d: hero %d lists card %d, which is not defined; slot %d stays empty",
                  sourceName.c_str(), line, hero.getId(), ids[slot], slot);
      continue;
    }
    card->setOwnerHeroId(hero.getId());
    card->setCardIndex(slot);
    hero.setCard(slot, card);
  }
}

void readVariations(HeroDef& hero, const XMLElement* element, const std::string& sourceName) {
  for (const XMLElement* v = element->FirstChildElement("variation"); v != nullptr;
       v = v->NextSiblingElement("variation")) {
    std::vector<int> equip = model_text::splitIntList(data_xml::text(v, "equip"));
    for (int slot = 0; slot < static_cast<int>(equip.size()) && slot < kHeroCardSlotCount; ++slot) {
      // Default counts belong to the hero, not to the variation, so a later variation overwrites
      // the slots its list reaches: counts 2, 2, 1 followed by a list holding just 3 end as 3, 2,
      // 1.
      hero.setDefaultEquipCount(slot, equip[slot]);
    }
    std::vector<int> maxima = model_text::splitIntList(data_xml::text(v, "max"));
    // getCardCount() counts linked cards, so linkCards must have run before this; otherwise the
    // count is 0 and the warning never appears.
    if (static_cast<int>(maxima.size()) < hero.getCardCount()) {
      ENGINE_LOGW("Data", "%s line %d: hero %d variation lists %d maxima for %d cards; missing slots allow 1",
                  sourceName.c_str(), v->GetLineNum(), hero.getId(), static_cast<int>(maxima.size()),
                  hero.getCardCount());
    }
    hero.addHeroVariationDef(std::make_unique<cHeroVariationDef>(v->IntAttribute("index", 0), std::move(maxima)));
  }
}

}  // namespace

HeroDefInventory* HeroDefInventory::Singleton() {
  // Allocated once on first use and never deleted, so the store and its heroes stay usable while
  // other static objects are destroyed at exit.
  static HeroDefInventory* instance = new HeroDefInventory();
  return instance;
}

bool HeroDefInventory::fromXml(const std::string& path) {
  data_xml::Document document;
  // Returning before read() is what keeps the old heroes after a failed load, since read() starts
  // by clearing the store.
  if (!data_xml::loadFile(path, document)) return false;
  return read(document, path);
}

bool HeroDefInventory::fromXmlString(const std::string& xml, const std::string& sourceName) {
  data_xml::Document document;
  if (!data_xml::parseText(xml, sourceName, document)) return false;
  return read(document, sourceName);
}

bool HeroDefInventory::read(const tinyxml2::XMLDocument& document, const std::string& sourceName) {
  // Destroys every hero of an earlier load, so pointers obtained from find() or getVector() before
  // this call must not be used again.
  clear(true);
  model_hooks::crashReportLog("HeroDef Inventory Count: %d", static_cast<int>(CardDefInventory::Singleton()->size()));
  bool complete = true;
  for (const XMLElement* element = document.RootElement()->FirstChildElement("hero"); element != nullptr;
       element = element->NextSiblingElement("hero")) {
    auto hero = std::make_unique<HeroDef>();
    // A missing id reads as 0, so a second hero without an id counts as a duplicate of the first
    // and is dropped.
    hero->setId(element->IntAttribute("id", 0));
    const char* classText = element->Attribute("class");
    // A missing class means Basic, but a class text that is not recognised becomes Unknown.
    hero->setClassType(classText != nullptr ? HeroClassType_FromString(classText) : HeroClassType::Basic);
    // A missing unit-type reads as 0, which is UnitType::Hero.
    hero->setUnitType(static_cast<UnitType>(element->IntAttribute("unit-type", 0)));
    hero->setName(data_xml::text(element, "name"));
    engine::log("read hero[%s]", hero->getName().c_str());
    hero->setLife(element->IntAttribute("life", 0));

    // Only rows 1..3 exist; a unit without a usable row stands in the middle.
    int position = element->IntAttribute("position", 0);
    if (position < 1 || position > 3) {
      ENGINE_LOGW("Data", "%s line %d: hero %d has no row 1..3 in 'position'; it stands in row 2", sourceName.c_str(),
                  element->GetLineNum(), hero->getId());
      position = 2;
    }
    hero->setHeroPosition(position);
    hero->setHeroLocalStandingIndex(element->IntAttribute("localStanding", 0));
    hero->setActUponAppear(element->BoolAttribute("act-upon-summon", false));
    hero->setStatusEffect(data_xml::text(element, "status-effect"));

    const char* cards = element->Attribute("cards");
    if (cards == nullptr) {
      ENGINE_LOGE("Data", "Error: hero(%d) has incorrect 'cards attribute.", hero->getId());
      ENGINE_LOGE("Data", "  %s line %d: the hero is skipped", sourceName.c_str(), element->GetLineNum());
      complete = false;
      continue;
    }
    // A duplicate is dropped before it can claim the first hero's cards.
    if (find(hero->getId()) != nullptr) {
      ENGINE_LOGW("Data", "hero %d appears twice (line %d); the first one is kept", hero->getId(),
                  element->GetLineNum());
      continue;
    }
    linkCards(*hero, cards, sourceName, element->GetLineNum());
    if (const char* passives = element->Attribute("passive-skills")) {
      hero->setPassiveSkillIds(model_text::splitIntList(passives));
    }
    if (hero->getUnitType() == UnitType::Hero) {
      hero->setImages(portraitPath("image/Hero/Pic/Full", "%d.jpg", hero->getId()),
                      portraitPath("image/Hero/Pic/Cut", "%d.jpg", hero->getId()),
                      portraitPath("image/Hero/Pic/Icon", "%d.png", hero->getId()));
    }
    readVariations(*hero, element, sourceName);

    // Copied out first because the order in which arguments are evaluated is not fixed: calling
    // getId() beside std::move(hero) could go through a pointer already emptied.
    int id = hero->getId();
    insert(id, std::move(hero));
  }
  return complete;
}
