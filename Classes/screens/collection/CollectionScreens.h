#pragma once
// Registers the collection screens with the screen factory, and the daily popups and
// battle-prepare's daily challenge banner with the menu's hooks.

class cBaseLayerDef;

void registerCollectionScreens(cBaseLayerDef& factory);
