#pragma once
// Registers the battle entry and result screens (19, 23, 24) with the screen factory.

class cBaseLayerDef;

namespace battle_entry {
void registerBattleEntryScreens(cBaseLayerDef& factory);
}
