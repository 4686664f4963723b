#pragma once
// Registers the battle screen (13) with the screen factory.

class cBaseLayerDef;

void registerBattleScreen(cBaseLayerDef& factory);
