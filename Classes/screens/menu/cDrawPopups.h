#pragma once
// The popups that present what the player has just received: a card with its chest and
// light rays (cDrawCardPopup), a newly unlocked hero (cDrawHeroPopup), a hero's picture
// shown large (cDrawHeroBigPopup), every card of a
// ten-card draw (cDrawCardListPopup), and the offer to put a new card into its hero's
// deck (cDrawPopupYesNo), each in its own file pair; this header gathers them.

#include "screens/menu/cDrawCardListPopup.h"
#include "screens/menu/cDrawCardPopup.h"
#include "screens/menu/cDrawHeroBigPopup.h"
#include "screens/menu/cDrawHeroPopup.h"
#include "screens/menu/cDrawPopupYesNo.h"
