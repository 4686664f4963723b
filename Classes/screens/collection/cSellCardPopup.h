#pragma once
// The dust-break animation of one sold card: the card flies to the middle of the window and
// breaks into dust that rises off the top. The deck editor opens it when a sale goes out
// and closes it itself once both the reply and its minimum time are in.

#include <string>
#include <vector>

#include "framework/dialogs/cPopupView.h"

namespace engine {
class Sprite;
class SpriteFrame;
class Animation;
}  // namespace engine
class CardDef;
class cCardDetail;

class cSellCardPopup : public cPopupView, public cEventListener {
 public:
  static cSellCardPopup* create(CardDef* card, const engine::Vec2& start);
  // Frames format(first) .. format(last) of the frame cache, 1/fps s each, played once;
  // null when none is there.
  static engine::Animation* getAni(const std::string& format, int first, int last, float fps);

  cCardDetail* getCardView() const { return mCardView; }
  engine::Sprite* getBreak() const { return mBreak; }
  engine::Sprite* getGlow() const { return mGlow; }

 protected:
  bool init(CardDef* card, const engine::Vec2& start);

 private:
  cCardDetail* mCardView = nullptr;
  engine::Sprite* mBreak = nullptr;
  engine::Sprite* mGlow = nullptr;
};
