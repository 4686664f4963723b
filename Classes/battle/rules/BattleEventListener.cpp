/*
 * Turns custom event numbers into the names listeners receive as text.
 */
#include "battle/rules/BattleEventListener.h"

const char* battleCustomEventName(BattleCustomEvent event) {
  switch (event) {
    case BattleCustomEvent::UpdateCards:
      return "UPDATE_CARDS";
  }
  return "";
}
