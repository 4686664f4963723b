/*
 * Turns the card file into CardDef records and named targets. A file is first parsed into a
 * temporary document; only then does read empty the old stores and build the new records, targets
 * before cards, because each action resolves its target by name while it is being read. readCard
 * builds a card with its groups, and readAction picks the concrete action class from the element's
 * name. Records are held by unique_ptr until they are handed to their owner.
 */
#include "model/CardDefInventory.h"

#include <memory>

#include "engine/core/Log.h"
#include "model/DataXml.h"
#include "model/HeroDefInventory.h"
#include "model/ModelText.h"

using tinyxml2::XMLElement;

namespace {

// Fills what every action kind shares: target, target loop, parameters and name.
void readCommon(const XMLElement* element, CardAction& action) {
  // Only loops of 2 or more are stored; an absent attribute, 1, 0 or a negative number leaves the
  // action's own default in place.
  int targetLoop = element->IntAttribute("target-loop", 1);
  if (targetLoop >= 2) action.setTargetLoop(targetLoop);
  // The order of the pieces matters: the rules read parameters by position, as CardDef does with
  // parameter 0 for the sign of Haste and Slow.
  for (std::string& piece : model_text::splitList(data_xml::text(element, "param"))) {
    action.addParam(std::move(piece));
  }
  action.setName(data_xml::text(element, "name"));
}

// One action of the kind the element's name gives, or null for any other name.
std::unique_ptr<CardAction> readAction(const XMLElement* element, int index) {
  // Null when the attribute is absent or names no stored target; the action is still built with
  // it, so code that reads getTarget must expect null.
  const CardActionTarget* target = ActionTargetInventory::Singleton()->findByName(data_xml::text(element, "target"));
  const std::string kind = element->Name();
  std::unique_ptr<CardAction> action;
  if (kind == "damage") {
    auto direct = std::make_unique<CardDirectAction>(target);
    // The file stores the enum's number, so renumbering DamageType changes what existing card
    // files mean. The same holds for the status ids below and the target enums in read.
    direct->setDamageType(static_cast<DamageType>(element->IntAttribute("type", 0)));
    direct->setDamage(element->IntAttribute("value", 0));
    action = std::move(direct);
  } else if (kind == "status") {
    auto effect = std::make_unique<CardEffectAction>(target);
    effect->setEffectId(static_cast<StatusEffectType>(element->IntAttribute("id", 0)));
    effect->setDuration(element->IntAttribute("duration", 0));
    // This only warns; the action is kept, and the number in "value" is not used.
    if (element->Attribute("value") != nullptr) {
      ENGINE_LOGW("Data", "Error: Status action doesn't not have 'value' attribute.");
      ENGINE_LOGW("Data", "       Did you accidentally typed 'param' as 'value'?");
    }
    action = std::move(effect);
  } else if (kind == "summon") {
    auto summon = std::make_unique<CardSummonAction>(target);
    summon->setSummonUnitId(element->IntAttribute("unit-id", 0));
    action = std::move(summon);
  } else if (kind == "transform") {
    auto transform = std::make_unique<CardTransformAction>(target);
    transform->setFinalUnitId(element->IntAttribute("unit-id", 0));
    action = std::move(transform);
  } else if (kind == "revive") {
    action = std::make_unique<CardReviveAction>(target);
  } else {
    return nullptr;
  }
  // Shared steps come after the branches, so a new kind needs only its own branch with its own
  // attributes.
  action->setIndex(index);
  readCommon(element, *action);
  return action;
}

std::unique_ptr<CardDef> readCard(const XMLElement* element) {
  auto card = std::make_unique<CardDef>();
  card->setCardId(element->IntAttribute("id", 0));
  card->setName(data_xml::text(element, "name"));
  card->setManaCost(element->IntAttribute("cost", 0));
  card->setSlotNum(element->IntAttribute("num", 0));
  card->setCanPreview(element->BoolAttribute("preview", true));
  card->setSystemCard(element->BoolAttribute("summon-card", false));
  if (element->BoolAttribute("safe-select", false)) {
    card->setRequireSafeSelect(true);
    engine::log("Safe-Select card: %d", card->getCardId());
  }
  // Attribute returns null when the attribute is absent, so these three conversions receive a null
  // pointer then, not the empty string data_xml::text would give.
  card->setDamagePresent(CardDamagePresent_FromString(element->Attribute("damage-present")));
  card->setSkillType(SkillType_FromString(element->Attribute("skill-type")));
  card->setShowTime(UseCardMoment_FromString(element->Attribute("show-time")));

  for (const XMLElement* group = element->FirstChildElement("action"); group != nullptr;
       group = group->NextSiblingElement("action")) {
    auto actionGroup =
        std::make_unique<CardActionGroup>(group->IntAttribute("loop", 1), group->BoolAttribute("unique-target", false));
    // The index counts child elements, including those readAction rejects: damage, an unknown
    // element, then status gives indexes 0 and 2.
    int index = 0;
    for (const XMLElement* child = group->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement(), ++index) {
      if (std::unique_ptr<CardAction> action = readAction(child, index)) {
        actionGroup->addAction(action.release());
      }
    }
    // The group is added even when no action was read into it, so a card can hold empty groups.
    card->addActionGroup(actionGroup.release());
  }
  return card;
}

}  // namespace

ActionTargetInventory* ActionTargetInventory::Singleton() {
  static ActionTargetInventory* instance = new ActionTargetInventory();
  return instance;
}

const CardActionTarget* ActionTargetInventory::findByName(const std::string& name) const {
  // An absent target attribute arrives as an empty string; returning here keeps it from matching a
  // target stored without a name.
  if (name.empty()) return nullptr;
  for (const CardActionTarget* target : getVector()) {
    if (target->getName() == name) return target;
  }
  return nullptr;
}

void ActionTargetInventory::add(std::unique_ptr<CardActionTarget> target) {
  // The count so far is the key: the first target gets 0, the next 1. Keys stay unique only as
  // long as single targets are not removed.
  insert(static_cast<int>(size()), std::move(target));
}

CardDefInventory* CardDefInventory::Singleton() {
  static CardDefInventory* instance = new CardDefInventory();
  return instance;
}

bool CardDefInventory::fromXml(const std::string& path) {
  data_xml::Document document;
  // Loading into a local document first is what keeps the current cards when the file is bad. The
  // document ends with this method, so records must not keep pointers into it.
  if (!data_xml::loadFile(path, document)) return false;
  read(document);
  return true;
}

bool CardDefInventory::fromXmlString(const std::string& xml, const std::string& sourceName) {
  data_xml::Document document;
  if (!data_xml::parseText(xml, sourceName, document)) return false;
  read(document);
  return true;
}

void CardDefInventory::read(const tinyxml2::XMLDocument& document) {
  // The heroes' card slots point at the records about to be deleted.
  if (!HeroDefInventory::Singleton()->empty()) {
    ENGINE_LOGI("Data", "card definitions replaced: the hero definitions must be read again");
    HeroDefInventory::Singleton()->clear(true);
  }
  clear(true);
  // Not null here, since parseText refuses a document without a root element.
  const XMLElement* root = document.RootElement();
  if (const XMLElement* targets = root->FirstChildElement("targets")) {
    for (const XMLElement* t = targets->FirstChildElement("target"); t != nullptr;
         t = t->NextSiblingElement("target")) {
      ActionTargetInventory::Singleton()->add(std::make_unique<CardActionTarget>(
          data_xml::text(t, "name"), static_cast<TargetingTeam>(t->IntAttribute("team", 0)),
          static_cast<StageRegion>(t->IntAttribute("region", 0)),
          static_cast<TargetingRule>(t->IntAttribute("rule", 0))));
    }
  }
  for (const XMLElement* element = root->FirstChildElement("card"); element != nullptr;
       element = element->NextSiblingElement("card")) {
    std::unique_ptr<CardDef> card = readCard(element);
    // The id is taken out before the call because the order in which arguments are evaluated is
    // not fixed, and the card may already have been moved from.
    int id = card->getCardId();
    if (!insert(id, std::move(card))) {
      ENGINE_LOGW("Data", "card %d appears twice (line %d); the first one is kept", id, element->GetLineNum());
    }
  }
}
