/*
 * Builds a localization key from a fixed prefix and an id or word, and looks it up in one bundle.
 * Every lookup ends in modelTextOr, which chooses between the localized text and the caller's
 * fallback. Skill descriptions take one more step: the card's definition is fetched and its action
 * values are written into the text. Status texts first map the type to a key word, and a type
 * without one gives an empty text.
 */
#include "model/ModelTexts.h"

#include "framework/core/cLocalization.h"
#include "model/CardDefInventory.h"
#include "model/ModelText.h"

namespace {

std::string keyWithId(const char* prefix, int id) { return prefix + std::to_string(id); }

// The key word of each shown status type.
const char* statusSuffix(int statusType) {
  // A type without a case here counts as not shown, and null tells statusText so. A new status
  // needs its case here as well as its two texts, name and description.
  switch (statusType) {
    case 1:
      return "STUN";
    case 2:
      return "SILENCE";
    case 4:
      return "ARMOR";
    case 5:
      return "WEAK";
    case 6:
      return "BUFF";
    case 7:
      return "ENCHANT";
    case 8:
      return "WARMTH";
    case 9:
      return "POISONED";
    case 12:
      return "LAST_STAND";
    case 17:
      return "BREAK";
    case 19:
      return "SLOW";
    case 25:
      return "BARRIER";
    case 26:
      return "REVIVE";
    case 27:
      return "FREEZE";
    default:
      return nullptr;
  }
}

std::string statusText(const char* prefix, int statusType) {
  const char* suffix = statusSuffix(statusType);
  // The null test comes before the join because a null pointer must not be appended to a
  // std::string.
  return suffix != nullptr ? modelTextOr("userInterface", std::string(prefix) + suffix, "") : std::string();
}

// The first and second parameters come from the status action, else from the direct action.
void fillPlaceholders(std::string& text, const CardDef& card) {
  const CardDirectAction* direct = card.getDirectAction();
  // Damage is read from the direct action alone, so "{dmg}" stays in the text of a card without
  // one. With damage 30, "Deal {dmg}" becomes "Deal 30". Each placeholder is replaced once, at its
  // first occurrence.
  if (direct != nullptr) model_text::replaceFirst(text, "{dmg}", std::to_string(direct->getDamage()));
  const CardAction* source = card.getEffectAction();
  // The choice is made for the whole action: an effect action with one parameter leaves "{param2}"
  // as it is, even if the direct action has two.
  if (source == nullptr) source = direct;
  if (source == nullptr) return;
  if (source->getParamCount() >= 1) model_text::replaceFirst(text, "{param1}", source->getParam(0));
  if (source->getParamCount() >= 2) model_text::replaceFirst(text, "{param2}", source->getParam(1));
}

}  // namespace

std::string modelTextOr(const char* bundle, const std::string& key, std::string fallback) {
  const cLocalization* localization = cLocalization::sharedLocalization();
  // The key is tested before it is read, so a missing one goes straight to the fallback.
  return localization->hasText(bundle, key) ? localization->getText(bundle, key) : std::move(fallback);
}

std::string getHeroName(int heroId) {
  return modelTextOr("heroName", keyWithId("HERO_NAME_", heroId), std::to_string(heroId));
}

std::string getHeroDesc(int heroId) {
  return modelTextOr("heroName", keyWithId("HERO_DESC_", heroId), std::to_string(heroId));
}

std::string getHeroUnlockDesc(int heroId) {
  return modelTextOr("heroName", keyWithId("HERO_UNLOCK_DESC_", heroId), std::to_string(heroId));
}

std::string getHeroPVESpeechBubble(int heroId) {
  return modelTextOr("heroName", keyWithId("HERO_PVE_SPEECH_BUBBLE_", heroId), std::to_string(heroId));
}

std::string getSkillName(int cardId) {
  return modelTextOr("cardSkillName", keyWithId("HERO_SKILL_NAME_", cardId), std::to_string(cardId));
}

std::string getSkillDesc(int cardId) {
  std::string text = modelTextOr("cardSkillDesc", keyWithId("HERO_SKILL_DESC_", cardId), keyWithId("Desc-", cardId));
  // An unknown card keeps its placeholders unfilled. The "Desc-" fallback also passes through here
  // unchanged, since it contains none.
  if (const CardDef* card = CardDefInventory::Singleton()->find(cardId)) fillPlaceholders(text, *card);
  return text;
}

std::string getSkillTypeName(int cardId) {
  const CardDef* card = CardDefInventory::Singleton()->find(cardId);
  const char* key = "SKILL_NATURE_UNKNOWN";
  // A card id without a definition is handled like a card of unknown type and gets the text of
  // SKILL_NATURE_UNKNOWN.
  switch (card != nullptr ? card->getSkillType() : SkillType::Unknown) {
    case SkillType::Physical:
      key = "SKILL_NATURE_PHYSICAL";
      break;
    case SkillType::Magical:
      key = "SKILL_NATURE_MAGICAL";
      break;
    case SkillType::Poison:
      key = "SKILL_NATURE_POISON";
      break;
    case SkillType::Spell:
      key = "SKILL_NATURE_SPELL";
      break;
    case SkillType::Summon:
      key = "SKILL_NATURE_SUMMON";
      break;
    default:
      break;
  }
  return modelTextOr("userInterface", key, "");
}

std::string getStatusEffectName(int statusType) { return statusText("BATTLE_STATUS_EFFECT_NAME_", statusType); }

std::string getStatusEffectDesc(int statusType) { return statusText("BATTLE_STATUS_EFFECT_DESC_", statusType); }
