#pragma once
// Registers the start-up, main menu and shop screens with the screen factory.

class cBaseLayerDef;

void registerMenuScreens(cBaseLayerDef& factory);
