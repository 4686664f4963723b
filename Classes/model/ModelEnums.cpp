/*
 * Converts the data files' words to enum values, and two enums' numbers to readable names. The
 * word conversions share one exact-match table search and differ in their table and fallback; the
 * number conversions index an array after a range check.
 */
#include "model/ModelEnums.h"

#include <cstring>
#include <utility>

namespace {

// Taking the table by reference lets the compiler deduce N, so a new row needs no separate count.
// The search is linear and returns the first match.
template <typename Enum, std::size_t N>
Enum fromTable(const char* text, const std::pair<const char*, Enum> (&table)[N], Enum fallback) {
  // Needed before the loop, because strcmp on a null pointer is undefined.
  if (text == nullptr) return fallback;
  for (const auto& [name, value] : table) {
    if (std::strcmp(name, text) == 0) return value;
  }
  return fallback;
}

}  // namespace

SkillType SkillType_FromString(const char* text) {
  static const std::pair<const char*, SkillType> table[] = {
      {"physical", SkillType::Physical}, {"magical", SkillType::Magical}, {"poison", SkillType::Poison},
      {"spell", SkillType::Spell},       {"summon", SkillType::Summon},   {"special", SkillType::Special},
  };
  return fromTable(text, table, SkillType::Unknown);
}

HeroClassType HeroClassType_FromString(const char* text) {
  static const std::pair<const char*, HeroClassType> table[] = {
      {"basic", HeroClassType::Basic}, {"rare", HeroClassType::Rare}, {"dust", HeroClassType::Dust}};
  return fromTable(text, table, HeroClassType::Unknown);
}

CardDamagePresent CardDamagePresent_FromString(const char* text) {
  static const std::pair<const char*, CardDamagePresent> table[] = {{"none", CardDamagePresent::None},
                                                                    {"variable", CardDamagePresent::Variable}};
  // Here the fallback is a working value: null, "fixed" and a misspelt "Variable" all give Fixed.
  return fromTable(text, table, CardDamagePresent::Fixed);
}

PlayerType PlayerType_FromString(const char* text) {
  static const std::pair<const char*, PlayerType> table[] = {
      {"local", PlayerType::Local},
      {"online_local", PlayerType::OnlineLocal},
      {"online_remote", PlayerType::OnlineRemote},
      {"ai", PlayerType::AI},
      {"ai_noob", PlayerType::AINoob},
      {"ai_1lv", PlayerType::AI1Level},
      {"ai_random", PlayerType::AIRandom},
      {"ai_replay", PlayerType::Replay},
  };
  return fromTable(text, table, PlayerType::Unknown);
}

UseCardMoment UseCardMoment_FromString(const char* text) {
  static const std::pair<const char*, UseCardMoment> table[] = {{"turn-begin", UseCardMoment::TurnBegin},
                                                                {"turn-end", UseCardMoment::TurnEnd},
                                                                {"pre-turn-begin", UseCardMoment::PreTurnBegin},
                                                                {"manual", UseCardMoment::Manual}};
  // OnSummon has no word in the table, so a text can never produce it; "on-summon" would read as
  // Normal.
  return fromTable(text, table, UseCardMoment::Normal);
}

std::string StageRegion_ToString(int region) {
  static const char* const names[] = {"All", "Front", "Middle", "Back"};
  // The names must stay in the order of StageRegion's values. RandomRow is 4 and has no name, so
  // it gives "Undefined", as does -1.
  return region >= 0 && region < 4 ? names[region] : "Undefined";
}

std::string BattleSceneState_ToString(int state) {
  static const char* const names[] = {"Initializing", "PreTurnBegin", "TurnBegin", "DrawCardReady",
                                      "UseCardReady", "EndTurnReady", "TurnEnded", "Error"};
  // The 8 must grow along with the names, or a new state would print as "not_set".
  return state >= 0 && state < 8 ? names[state] : "not_set";
}
