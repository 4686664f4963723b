/*
 * Presents a card won as a reward on top of a host node, then runs a completion callback once the
 * card is confirmed. A card that unlocks its hero shows the hero popup first and the card after
 * it. Any other card starts a delayed offer to put it in the deck, and accepting sends the new
 * deck through a waiting request. The veil, popups and request are added to the host rather than
 * to this node, with the kVeilZ, kCardZ, kHeroZ, kOfferZ and kBusyZ constants setting their
 * layers.
 */
#include "screens/collection/cCardRewardReveal.h"

#include <array>

#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/dialogs/cDialogs.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/CardDef.h"
#include "screens/menu/AutoInsert.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cDrawPopups.h"
#include "screens/menu/cRequestWait.h"

using menu_assets::ui;

namespace {
constexpr int kOfferActionTag = 791;

engine::Vec2 centreIn(engine::Node* host) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  return host->convertToNodeSpace(engine::Vec2(win.width / 2, win.height / 2));
}
}  // namespace

bool cCardRewardReveal::unlocksHero(const CardDef& card) { return card.getIsDefault() && card.getUnlockLevel() == 0; }

cCardRewardReveal* cCardRewardReveal::show(engine::Node* host, CardDef* card, const engine::Vec2& start,
                                           std::function<void()> done) {
  // On failure the caller gets null and `done` is never run, so the caller has to continue by
  // itself.
  auto* reveal = new cCardRewardReveal();
  reveal->mDone = std::move(done);
  if (!host || !card || !reveal->build(host, card, start)) {
    delete reveal;
    return nullptr;
  }
  reveal->autorelease();
  return reveal;
}

cCardRewardReveal::~cCardRewardReveal() = default;

bool cCardRewardReveal::isSavingDeck() const { return mSave && mSave->isWaiting(); }

bool cCardRewardReveal::build(engine::Node* host, CardDef* card, const engine::Vec2& start) {
  if (!engine::Node::init()) return false;
  mHost = host;
  mCardDef = card;
  host->addChild(this);
  menu_assets::playSound("DrawCharacterUnlock.mp3");
  mVeil = cPopupBlank::create();
  mVeil->setPosition(centreIn(host));
  host->addChild(mVeil.get(), kVeilZ);

  mCard = cDrawCardPopup::create(card, start, DrawType::Gem, false);
  if (!mCard) return false;
  mCard->setPosition(centreIn(host));
  mCard->setOnOKCallBack([this] { confirmed(); });
  host->addChild(mCard.get(), kCardZ);

  if (unlocksHero(*card)) {
    mHero = cDrawHeroPopup::create(card->getOwnerHeroId());
    if (mHero) {
      mHero->setPosition(centreIn(host));
      mHero->setVisible(false);
      mHero->setOnOKCallBack([this] {
        if (mCard) mCard->setVisible(true);
      });
      host->addChild(mHero.get(), kHeroZ);
      // The card is built already but stays hidden until OK on the hero popup, so the two are seen
      // one after the other.
      mCard->setVisible(false);
      mHero->setVisible(true);
      mHero->showUpAni();
    }
    // Leaving here means a hero unlock never schedules the deck offer below.
    return true;
  }
  engine::Action* later = runAction(engine::Sequence::create(engine::DelayTime::create(kOfferDelay),
                                                             engine::CallFunc::create([this] { offerAutoInsert(); })));
  // The tag lets confirmed() find and stop this action while the delay is still running.
  later->setTag(kOfferActionTag);
  return true;
}

void cCardRewardReveal::offerAutoInsert() {
  auto_insert::Deck deck;
  // Conditions are checked when the delay ends, not when it starts, because the card may be
  // closing by then.
  if (!mCard || mCard->isClosing() || !auto_insert::readDeck(*mCardDef, deck) || !auto_insert::offers(deck)) return;
  mOffer = cDrawPopupYesNo::create();
  if (!mOffer) return;
  mOffer->setString(ui("UI_AUTO_INSERT"));
  mOffer->setPosition(centreIn(mHost));
  mOffer->setOnYesCallBack([this] { saveDeck(); });
  mHost->addChild(mOffer.get(), kOfferZ);
}

void cCardRewardReveal::saveDeck() {
  std::array<int, 8> counts{};
  // When apply reports failure, no request is sent and no waiting layer appears.
  if (!auto_insert::apply(*mCardDef, counts)) return;
  const int heroId = mCardDef->getOwnerHeroId();
  mSave = cRequestWait::start(
      mHost, kBusyZ, ui("UI_UPDATING_DECK"), GameLogicEvent::EditHeroCardsSuccess, "editHeroCards",
      [heroId, counts] {
        GameLogic::Singleton()->editHeroCards(heroId, 0, counts[0], counts[1], counts[2], counts[3], counts[4],
                                              counts[5], counts[6], counts[7]);
      },
      nullptr);
}

void cCardRewardReveal::confirmed() {
  // The offer belongs to the card just confirmed: one not yet shown never comes.
  stopAllActionsByTag(kOfferActionTag);
  if (mVeil) mVeil->close();
  mVeil = nullptr;
  // The callback is moved out and the member cleared before the call, so a second confirmation
  // cannot run it again and the callback can replace or release things without destroying itself
  // mid-run.
  std::function<void()> done = std::move(mDone);
  mDone = nullptr;
  if (done) done();
}
