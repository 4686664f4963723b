/*
 * Decides what follows a battle: the next screen with its argument and, for some modes, an action
 * name paired with the number of the event to await. A tutorial battle is settled first and
 * returns early; otherwise the mode decides. Nothing is carried out here, the caller has to act on
 * the returned route.
 */
#include "battle_view/scene/BattleResultRoute.h"

BattleResultRoute routeBattleResult(int battleMode, bool won, int tutorialIndex) {
  BattleResultRoute route;
  if (tutorialIndex >= 0) {
    // A lost tutorial battle is loaded again, whatever its index or mode.
    if (!won) {
      route.reload = true;
      route.nextScreen = BattleScreenId::Battle;
    } else if (tutorialIndex == 3) {
      route.nextScreen = BattleScreenId::MainMenu;
    } else {
      route.nextScreen = BattleScreenId::Result;
      route.argument = 7;
    }
    return route;
  }
  switch (battleMode) {
    case 1:
    case 2:
      route.action = won ? "pvpWinLeagueBattle" : "pvpLoseLeagueBattle";
      route.awaitedEvent = won ? 76 : 77;
      route.nextScreen = BattleScreenId::Result;
      route.argument = battleMode;
      break;
    case 4:
      route.nextScreen = BattleScreenId::Adventure;
      route.argument = 4;
      break;
    case 6:
      // The action is the same for a win and a loss, unlike in modes 1, 2 and 8.
      route.action = "pvpEndFriendBattle";
      route.awaitedEvent = 78;
      route.nextScreen = BattleScreenId::Result;
      route.argument = battleMode;
      break;
    case 8:
      route.action = won ? "winPVEMap" : "losePVEMap";
      route.awaitedEvent = won ? 112 : 113;
      route.nextScreen = BattleScreenId::Result;
      route.argument = battleMode;
      break;
    case 3:
      // A campaign stage reports nothing of its own; the result screen follows, as
      // for the campaign map.
      route.nextScreen = BattleScreenId::Result;
      route.argument = battleMode;
      break;
    default:
      route.nextScreen = BattleScreenId::MainMenu;
      break;
  }
  return route;
}
