#pragma once
// Whether the own player may preview a card now: what the screen knows at that moment,
// and the first reason against it, in the order the screen tests them (a tutorial's own
// targets first, the animations on the stage last).

#include <string>

struct PreviewConditions {
  bool tutorialRefusesCard = false;  // a tutorial names preview targets and not this card
  bool previewAllowed = false;       // the own use phase, before the preview cut-off
  bool turnEnded = false;            // view state 6
  bool stepsWaiting = false;         // recorded steps not played yet
  bool cardInHand = false;
  bool gameEnded = false;  // game over or quitting
  bool ownCard = false;
  bool ownTurn = false;
  bool cardsFlying = false;
  bool heroesAnimating = false;
  bool projectilesFlying = false;
};

// The debug text of the first refusal, empty when the preview may begin.
std::string previewRefusal(const PreviewConditions& conditions);
