#pragma once
// Registers the collection screens with the screen factory, and what the menu's hooks make
// from this library (MenuHookMakers.h).

class cBaseLayerDef;

void registerCollectionScreens(cBaseLayerDef& factory);
