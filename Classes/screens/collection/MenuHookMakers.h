#pragma once
// Registers what the menu's hooks (screens/menu/MenuHooks.h) make and this library builds:
// the daily popups, battle-prepare's daily challenge banner, the friends button and the
// chat popup.

void registerMenuHookMakers();
