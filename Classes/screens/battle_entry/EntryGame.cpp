/*
 * Keeps one unowned pointer; installing replaces it, and installing null clears it.
 */
#include "screens/battle_entry/EntryGame.h"

namespace battle_entry {

namespace {
EntryGame* gInstalled = nullptr;
}

EntryGame* EntryGame::shared() { return gInstalled; }
void EntryGame::install(EntryGame* game) { gInstalled = game; }

}  // namespace battle_entry
