/*
 * Turns a set of flags about the screen and the card into the first refusal that applies, testing
 * them top to bottom, so with several set only the earliest test's text is returned.
 */
#include "battle_view/preview/CardPreviewGate.h"

std::string previewRefusal(const PreviewConditions& c) {
  if (c.tutorialRefusesCard) return "[Scene] Preview Skipped: Not tutorial preview target!";
  // False by default, so conditions nobody filled in are refused here.
  if (!c.previewAllowed) return "[Scene] Preview Skipped: Not allowed outside use-card phase!";
  if (c.turnEnded) return "[Scene] Preview Skipped: Can not preview after end turn!";
  if (c.stepsWaiting) return "[Scene] Preview Skipped: Animation task(s) not done!";
  if (!c.cardInHand) return "[Scene] Preview Skipped: Can only preview hand cards!";
  if (c.gameEnded) return "[Scene] Preview Skipped: Game Ended!";
  if (!c.ownCard) return "[Scene] Preview Skipped: Not Your Card!";
  if (!c.ownTurn) return "[Scene] Preview Skipped: Not Your Turn!";
  if (c.cardsFlying) return "[Scene] Preview Skipped: card in action!";
  if (c.heroesAnimating) return "[Scene] Preview Skipped: Hero still animating!";
  if (c.projectilesFlying) return "[Scene] Preview Skipped: Projectile animating!";
  return {};
}
