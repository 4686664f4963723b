#pragma once
// Shown texts of model objects, looked up by keys built from ids in the current locale.
// A key without a text gives the fallback named with each function.

#include <string>

// The text of the key in the bundle, or the fallback when the key has none (and nothing
// is logged: the fallbacks below are what the screens show instead).
std::string modelTextOr(const char* bundle, const std::string& key, std::string fallback);

// Bundle "heroName"; the id in decimal when the key is missing.
std::string getHeroName(int heroId);
std::string getHeroDesc(int heroId);
std::string getHeroUnlockDesc(int heroId);
std::string getHeroPVESpeechBubble(int heroId);

// Bundle "cardSkillName"; the id in decimal when the key is missing.
std::string getSkillName(int cardId);
// Bundle "cardSkillDesc" with "{dmg}", "{param1}" and "{param2}" filled from the card's
// actions; "Desc-<id>" when the key is missing.
std::string getSkillDesc(int cardId);
// Bundle "userInterface": the card's skill type ("SKILL_NATURE_..."); empty when missing.
std::string getSkillTypeName(int cardId);
// Bundle "userInterface"; empty for a type that is not shown or a missing key.
std::string getStatusEffectName(int statusType);
std::string getStatusEffectDesc(int statusType);
