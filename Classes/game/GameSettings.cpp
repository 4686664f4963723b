/*
 * Looks up a setting's stored text by key, offering its built-in default.
 */
#include "game/GameSettings.h"

#include "engine/core/UserDefault.h"

namespace game_settings {

std::string read(const cGameSetting& setting) {
  return engine::UserDefault::getInstance()->getStringForKey(setting.key, setting.fallback);
}

}  // namespace game_settings
