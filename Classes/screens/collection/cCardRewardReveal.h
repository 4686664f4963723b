#pragma once
// The reveal of a card the player has just been given by a daily reward: a veil, the
// card popup, and either the new-hero popup first (the card is the first card of a hero
// the player did not have) or, 1.5 s later, the offer to put the card into its hero's
// deck. Yes saves the deck under a busy popup. The popups go on the host at the
// reward layers; the reveal itself is an empty node on the host.

#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "framework/core/cEventDispatcher.h"

class CardDef;
class cDrawCardPopup;
class cDrawHeroPopup;
class cDrawPopupYesNo;
class cPopupBlank;
class cRequestWait;

class cCardRewardReveal : public engine::Node, public cEventListener {
 public:
  static constexpr float kOfferDelay = 1.5f;
  static constexpr int kBusyZ = 100;
  static constexpr int kVeilZ = 130;
  static constexpr int kCardZ = 140;
  static constexpr int kHeroZ = 145;
  static constexpr int kOfferZ = 150;

  // `done` runs once the card popup is confirmed (the veil already gone). `start` is the
  // world point the card flies from.
  static cCardRewardReveal* show(engine::Node* host, CardDef* card, const engine::Vec2& start,
                                 std::function<void()> done);
  // The first card of a hero the player did not have.
  static bool unlocksHero(const CardDef& card);

  cDrawCardPopup* getCardPopup() const { return mCard.get(); }
  cDrawHeroPopup* getHeroPopup() const { return mHero.get(); }
  cDrawPopupYesNo* getOffer() const { return mOffer.get(); }
  bool isSavingDeck() const;
  // The reveal stays on its host; its function is not called any more (its owner is gone).
  void forgetDone() { mDone = nullptr; }

 private:
  cCardRewardReveal() = default;
  ~cCardRewardReveal() override;
  bool build(engine::Node* host, CardDef* card, const engine::Vec2& start);
  void offerAutoInsert();
  void saveDeck();
  void confirmed();

  engine::Node* mHost = nullptr;
  CardDef* mCardDef = nullptr;
  std::function<void()> mDone;
  engine::RefPtr<cPopupBlank> mVeil;
  engine::RefPtr<cDrawCardPopup> mCard;
  engine::RefPtr<cDrawHeroPopup> mHero;
  engine::RefPtr<cDrawPopupYesNo> mOffer;
  engine::RefPtr<cRequestWait> mSave;
};
