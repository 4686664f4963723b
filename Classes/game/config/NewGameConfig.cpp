/*
 * Reads typed values out of one shared parameter dictionary, whose keys are built from a group and
 * an item, such as "DrawCards_Gem1". The price methods first ask whether the given time falls in
 * the discount window and then pick a parameter, while the date conversions are handed on to
 * GameLogic.
 */
#include "game/config/NewGameConfig.h"

#include "engine/core/Array.h"
#include "engine/core/Value.h"
#include "game/GameLogic.h"

NewGameConfig* NewGameConfig::Singleton() {
  static NewGameConfig config;
  return &config;
}

std::string NewGameConfig::key(const std::string& group, const std::string& item) { return group + "_" + item; }

int NewGameConfig::getInt(const std::string& group, const std::string& item) const {
  if (!_params) return 0;
  return static_cast<int>(_params->getInteger(key(group, item), 0));
}

cDateTime NewGameConfig::getDate(const std::string& group, const std::string& item) const {
  // Without parameters the converter still gets called, with null, so the fallback date is decided
  // there.
  const engine::Ref* value = _params ? _params->objectForKey(key(group, item)) : nullptr;
  return convertParseObjToDateTime(value);
}

bool NewGameConfig::isDrawCardsDiscountActive(const cDateTime& now) const {
  return getDrawCardsDiscountStartDate() <= now && now < getDrawCardsDiscountEndDate();
}

int NewGameConfig::getDrawCardsGemPrice(int count, const cDateTime& now) const {
  // Every count other than 1 is charged the price for ten.
  const bool one = count == 1;
  if (isDrawCardsDiscountActive(now)) return one ? getDrawCardsDiscountGem1() : getDrawCardsDiscountGem10();
  return one ? getDrawCardsGem1() : getDrawCardsGem10();
}

std::vector<int> NewGameConfig::getBattleBackgroundAppearWeight() const {
  std::vector<int> weights;
  const engine::Array* values = _params ? _params->getArray(key("Battle", "BackgroundAppearWeight")) : nullptr;
  if (!values) return weights;
  // Elements that are not numbers still take a slot as 0, so a weight's index stays that of its
  // element.
  for (const auto& value : *values) weights.push_back(static_cast<int>(engine::toInt64(value.get(), 0)));
  return weights;
}

cDateTime NewGameConfig::convertParseStrToDateTime(const std::string& text) {
  return GameLogic::convertParseStrToDateTime(text);
}

cDateTime NewGameConfig::convertParseObjToDateTime(const engine::Ref* dateObject) {
  return GameLogic::convertParseObjToDateTime(dateObject);
}
