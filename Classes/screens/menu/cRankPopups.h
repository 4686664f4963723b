#pragma once
// The league leaderboard (cLGF_Popup with its global and friends tabs) and the league ladder
// (cL_Popup), for the screens that open either.

#include "screens/menu/cDailyBonusScrollView.h"
#include "screens/menu/cFriendsLayout.h"
#include "screens/menu/cGlobalLayout.h"
#include "screens/menu/cLGF_Popup.h"
#include "screens/menu/cL_Popup.h"
#include "screens/menu/cLeaguesLayout.h"
#include "screens/menu/cRankLayout.h"
