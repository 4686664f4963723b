/*
 * Works in two steps: describeCardDetail turns a card definition into plain strings, paths and
 * flags without touching a node, and fillCardDetail writes those into a layout's named nodes.
 * Lookups that fail fall back to defaults in the first step and are skipped in the second, so an
 * incomplete card or layout still gives a usable result. Since one layout can be filled
 * repeatedly, font sizes are reset before texts are fitted.
 */
#include "battle_view/preview/CardDetail.h"

#include <set>

#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/IWidgetAccessProvider.h"
#include "framework/layout/WidgetHelper.h"
#include "model/AssetPaths.h"
#include "model/CardAction.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"

namespace {

constexpr float kDescriptionWidth = 210;
// The header plate right of the cost's stone (CardDetail.xml): a longer name shrinks to it.
constexpr float kNameWidth = 180;

// Any class other than Rare and Dust gets brown, including the Basic that describeCardDetail
// assumes for a card without a known owner.
std::string colourOf(HeroClassType type) {
  switch (type) {
    case HeroClassType::Rare:
      return "blue";
    case HeroClassType::Dust:
      return "red";
    default:
      return "brown";
  }
}

std::string text(const char* key) { return cLocalization::sharedLocalization()->getText("userInterface", key); }

std::string unitTypeName(UnitType type) {
  switch (type) {
    case UnitType::Trap:
      return text("BATTLE_UNIT_TYPE_TRAP");
    case UnitType::Totem:
      return text("BATTLE_UNIT_TYPE_TOTEM");
    case UnitType::Vardin:
      return text("BATTLE_UNIT_TYPE_VARDIN");
    default:
      return text("BATTLE_UNIT_TYPE_CREATURE");
  }
}

// Every row other than 1 and 2 reads as the back row.
std::string rowName(int row) {
  switch (row) {
    case 1:
      return text("UI_CHARACTER_SCREEN_FRONT");
    case 2:
      return text("UI_CHARACTER_SCREEN_MID");
    default:
      return text("UI_CHARACTER_SCREEN_BACK");
  }
}

// A fontSize of 0 keeps the label's current size. A node that is missing or is not a label is
// skipped, because dynamic_cast gives null in both cases.
void setLabel(IWidgetAccessProvider& widgets, engine::Node* root, const char* name, const std::string& value,
              float fontSize) {
  auto* label = dynamic_cast<engine::Label*>(widgets.tryGetNode(name, root));
  if (!label) return;
  if (fontSize > 0) label->setSystemFontSize(fontSize);
  label->setString(value);
}

void setSprite(IWidgetAccessProvider& widgets, engine::Node* root, const char* name, const std::string& file) {
  auto* sprite = dynamic_cast<engine::Sprite*>(widgets.tryGetNode(name, root));
  // An empty path keeps the texture the sprite already has.
  if (sprite && !file.empty()) sprite->setTexture(file);
}

// The unit a summon card brings: the one it summons, else the one it turns its caster into.
int summonedUnitId(const CardDef& card) {
  // A summon action wins over a transform; among transforms the first in group order counts. The
  // result is 0 when the card has neither, which the caller takes as no unit.
  if (const CardSummonAction* summon = card.getSummonAction()) return summon->getSummonUnitId();
  for (const CardActionGroup* group : card.getActionGroups())
    for (const CardAction* action : group->getActions())
      if (action->getType() == CardActionType::Transform)
        return static_cast<const CardTransformAction*>(action)->getFinalUnitId();
  return 0;
}

}  // namespace

// The cost is passed in rather than read from the card, so the caller decides which value is
// shown.
CardDetailContent describeCardDetail(const CardDef& card, int currentManaCost) {
  CardDetailContent content;
  content.name = getSkillName(card.getCardId());
  const HeroDef* owner = HeroDefInventory::Singleton()->find(card.getOwnerHeroId());
  const HeroClassType heroClass = owner ? owner->getClassType() : HeroClassType::Basic;
  content.frameColour = colourOf(heroClass);
  content.stars = card.getStarCount(heroClass);
  content.framePath = "image/General_UI/CardFrames/card_frame_" + content.frameColour + ".png";
  // Three stars choose a different upper plate: "card_frame_top_3s_blue.png" instead of
  // "card_frame_top_blue.png". One and two stars share the plain plate and are told apart by the
  // badges in fillCardDetail.
  content.frameTopPath = "image/General_UI/CardFrames/card_frame_top_" + std::string(content.stars == 3 ? "3s_" : "") +
                         content.frameColour + ".png";
  // Card 101604 gets the summon layout whatever its skill type. The flag depends on the card
  // alone, so it stays true when no unit is found, and life, attack and position are then empty.
  content.summon = card.getSkillType() == SkillType::Summon || card.getCardId() == 101604;
  if (content.summon) {
    const int unitId = summonedUnitId(card);
    const HeroDef* unit = unitId ? HeroDefInventory::Singleton()->find(unitId) : nullptr;
    if (unit) {
      content.life = std::to_string(unit->getLife());
      // The unit's attack is the damage of its first card, provided that card has a direct damage
      // action; otherwise it shows "0".
      const CardDef* first = unit->getCard(0);
      const CardDirectAction* hit = first ? first->getDirectDamageAction() : nullptr;
      content.attack = std::to_string(hit && first ? first->getDamage() : 0);
      content.positionAndType = unitTypeName(unit->getUnitType()) + " - " + rowName(unit->getHeroPosition());
    }
  }
  content.desc = getSkillDesc(card.getCardId());
  content.manaCost = std::to_string(currentManaCost);
  const std::string picture = engine::stringFormat("image/Cards/SkillCard/%d.jpg", card.getCardId());
  // A card without art of its own shows the cards' common art, as the small card does.
  const std::string common = "image/Cards/SkillCard/default.jpg";
  // Tries the card's own picture, such as "image/Cards/SkillCard/101604.jpg", then the common one,
  // then the mask image, which is used without checking that it exists.
  content.picture = engine::FileUtils::getInstance()->isFileExist(picture) ? picture
                    : engine::FileUtils::getInstance()->isFileExist(common)
                        ? common
                        : "image/General_UI/skill_card_image_mask.png";
  content.nature = getSkillTypeName(card.getCardId());
  // The set merges repeats, so a status applied by several actions is listed once, and it gives
  // the ascending order the header promises.
  std::set<StatusEffectType> types;
  card.getActionStatusEffects(types);
  for (StatusEffectType type : types) {
    const int id = static_cast<int>(type);
    const std::string icon = getStatusIconFile(id);
    if (icon.empty()) continue;
    content.statuses.push_back({id, icon, getStatusEffectName(id), getStatusEffectDesc(id)});
  }
  return content;
}

// Does nothing for a null node. The statuses in `content` are not read here.
void fillCardDetail(IWidgetAccessProvider& widgets, engine::Node* node, const CardDetailContent& content) {
  if (!node) return;
  // Restoring size 21 first matters when a card is refilled: a short name after a long one would
  // otherwise keep the shrunken size. The fit to kNameWidth must follow, as it measures the new
  // text.
  setLabel(widgets, node, "lbName", content.name, 21);
  if (auto* name = dynamic_cast<engine::Label*>(widgets.tryGetNode("lbName", node)))
    WidgetHelper::AdjustFontSizeByBoundingBox(name, kNameWidth, 0);
  // Each badge shows only for its own star count, so with three stars both are hidden and the
  // upper plate alone marks the card.
  for (const auto& [frame, stars] : {std::pair{"card-frame-1s", 1}, std::pair{"card-frame-2s", 2}})
    if (engine::Node* badge = widgets.tryGetNode(frame, node)) badge->setVisible(content.stars == stars);
  setSprite(widgets, node, "card-frame", content.framePath);
  setSprite(widgets, node, "card-frame-upper", content.frameTopPath);
  widgets.setNodeVisible("summon-desc", content.summon, node);
  widgets.setNodeVisible("non-summon-desc", !content.summon, node);
  // The labels below are looked up under the panel that was just made visible, so the description
  // goes to the one the player sees.
  engine::Node* description = widgets.tryGetNode(content.summon ? "summon-desc" : "non-summon-desc", node);
  if (content.summon) {
    setLabel(widgets, description, "lbLife", content.life, 0);
    setLabel(widgets, description, "lbAttack", content.attack, 0);
    setLabel(widgets, description, "lbPositionAndType", content.positionAndType, 20);
    // One line across the card's text width.
    if (auto* kind = dynamic_cast<engine::Label*>(widgets.tryGetNode("lbPositionAndType", description)))
      WidgetHelper::AdjustFontSizeByBoundingBox(kind, kDescriptionWidth, 0);
  }
  // Size 20 is set again before fitting, for the same reason as the name. The summon panel allows
  // the text a height of 80 instead of 135, as it also carries the unit's life, attack and type.
  setLabel(widgets, description, "lbDesc", content.desc, 20);
  if (auto* desc = dynamic_cast<engine::Label*>(widgets.tryGetNode("lbDesc", description)))
    WidgetHelper::AdjustFontSizeByBoundingBox(desc, 0, content.summon ? 80 : 135);
  setLabel(widgets, node, "lbManaCost", content.manaCost, 0);
  setSprite(widgets, node, "cardPreviewIcon", content.picture);
  setLabel(widgets, node, "lbNature", content.nature, 0);
}
