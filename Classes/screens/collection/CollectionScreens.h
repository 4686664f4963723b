#pragma once
// Registers the collection screens with the screen factory, the daily popups and
// battle-prepare's daily challenge banner with the menu's hooks, and the chat popup as what
// the main menu's chat button opens.

class cBaseLayerDef;

void registerCollectionScreens(cBaseLayerDef& factory);
