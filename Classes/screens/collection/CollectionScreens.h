#pragma once
// Registers the collection screens with the screen factory.

class cBaseLayerDef;

void registerCollectionScreens(cBaseLayerDef& factory);
