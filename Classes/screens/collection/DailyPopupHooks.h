#pragma once
// Registers the daily popups and battle-prepare's daily challenge banner as what the
// menu's hooks (screens/menu/MenuHooks.h) create.

void registerDailyPopupHooks();
