#pragma once
// SDL key symbols to the engine's fixed key codes (Escape and the Android back key are
// both the back key). Keys without a code map to KEY_NONE.

#include <cstdint>

#include "engine/scene/input/KeyCode.h"

namespace engine {

KeyCode keyCodeFromSdl(int32_t sdlKeySymbol);

}  // namespace engine
