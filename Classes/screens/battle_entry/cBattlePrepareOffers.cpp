// Battle-prepare's offers: the play-battle gem mission's banner and the rate-the-game offer.
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/dialogs/LeavableBusy.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cSpecialDialogs.h"
#include "screens/battle_entry/EntryGame.h"
#include "screens/battle_entry/EntryRules.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/battle_entry/cBattlePrepare.h"

namespace battle_entry {

namespace {
constexpr int kRatingTrigger = 4;
constexpr int kBusyZ = 100;
constexpr int kRewardZ = 101;
}  // namespace

void cBattlePrepare::showPlayBattleMission() {
  engine::Node* banner = tryGetNode("mission-banner");
  if (!banner) return;
  const int progress = mGame->playBattleMissionProgress();
  const int most = mGame->playBattleMissionMax();
  if (!showsPlayBattleMission(mMode, mGame->tutorialMode(), progress, most)) {
    banner->setVisible(false);
    return;
  }
  setLabelText("mission-progress", std::to_string(progress) + " / " + std::to_string(most), getSceneRoot());
  setLabelText("mission-reward", "+" + std::to_string(mGame->playBattleMissionReward()), getSceneRoot());
  // It fades in where the layout puts it, then bobs sideways (22 left, 3 right of that
  // place) for as long as the screen lives.
  banner->setVisible(true);
  const engine::Vec2 home = banner->getPosition();
  banner->setCascadeOpacityEnabled(true);
  banner->setOpacity(0);
  // A sequence never ends on a repeat-forever: the bob starts from the fade's end.
  banner->runAction(engine::Sequence::create(engine::FadeIn::create(1.0f), engine::CallFunc::create([banner, home] {
                                               banner->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                                   engine::MoveTo::create(0.6f, home + engine::Vec2(-22, 0)),
                                                   engine::MoveTo::create(0.6f, home + engine::Vec2(3, 0)))));
                                             })));
}

void cBattlePrepare::offerRating() {
  // The first visit arms the offer; it then comes once in each offer league reached on this screen.
  mGame->passTutorialTrigger(kRatingTrigger, 0);
  const int expected = ratingOfferTrigger(mGame->leagueId());
  if (expected == 0 || !mGame->passTutorialTrigger(kRatingTrigger, expected)) return;
  cPopupRateGame* offer = cPopupRateGame::create();
  if (!offer) return;
  mRating = offer;
  std::weak_ptr<bool> alive = mAlive;
  offer->setOnYesCallBack([this, alive] {
    if (alive.expired()) return;
    mGame->openStoreReview();
    if (mRatingBusy && mRatingBusy->getParent()) mRatingBusy->close();
    mRatingBusy = showLeavableBusy(this, kBusyZ, uiText("UI_CONNECTING"), [this, alive] {
      if (!alive.expired()) mRatingBusy = nullptr;
    });
    cSpinningCardPopup* waiting = mRatingBusy.get();
    mGame->redeemRatingReward([this, alive, waiting](bool granted) {
      // Left, the answer is not shown (the dust is the account's either way).
      if (!alive.expired() && mRatingBusy.get() == waiting) onRatingRedeemed(granted);
    });
  });
  offer->setOnNoCallBack([] {});
  offer->setPosition(windowCentre());
  addChild(offer, kBusyZ);
  offer->open();
}

void cBattlePrepare::onRatingRedeemed(bool granted) {
  if (mRatingBusy && mRatingBusy->getParent()) mRatingBusy->close();
  mRatingBusy = nullptr;
  if (!granted) return;  // the screen base's popup says why
  cPopupItemOK* reward = cPopupItemOK::create();
  reward->setString(uiText("UI_RATE_POPUP_RATE_GAME_REWARD"));
  reward->setItems({"image/General_UI/Group_150.png"}, {mGame->ratingPrizeDust()});
  reward->setOnOKCallBack([] {});
  reward->setPosition(windowCentre());
  mRating = reward;
  addChild(reward, kRewardZ);
  reward->open();
}

}  // namespace battle_entry
