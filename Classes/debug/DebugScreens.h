#pragma once
// The debug test screens (ids 0 to 12) exist only in development builds and open only
// for an account of the privileged player type: the factory's makers answer null for
// anyone else, and every test screen checks the type again when it starts.

class cBaseLayerDef;

namespace debug_screens {

constexpr int kFirstTestScreenId = 0;
constexpr int kLastTestScreenId = 12;
constexpr int kTestMainMenuId = 1;

// Registers a maker for each test screen id; without QUELLMOOR_DEVELOPMENT it registers
// none, so a release factory refuses every one of those ids.
void registerDebugScreens(cBaseLayerDef& factory);

// Whether the signed-in account may see test screens (logs a refusal for `screenId`).
bool admitted(int screenId);

}  // namespace debug_screens
