#pragma once
// Registers the collection screens with the screen factory, and the chat popup as what the
// main menu's chat button opens.

class cBaseLayerDef;

void registerCollectionScreens(cBaseLayerDef& factory);
