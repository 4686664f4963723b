// Battle-prepare's offers: the play-battle gem mission's banner and the rate-the-game offer.
#include "engine/scene/actions/IntervalActions.h"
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
constexpr float kBannerY = 216;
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
    // It fades in where it stands, then bobs sideways for as long as the screen lives.
    banner->setVisible(true);
    banner->setPosition(engine::Vec2(992, kBannerY));
    banner->setCascadeOpacityEnabled(true);
    banner->setOpacity(0);
    banner->runAction(engine::Sequence::create(
        engine::FadeIn::create(1.0f),
        engine::RepeatForever::create(engine::Sequence::create(engine::MoveTo::create(0.6f, engine::Vec2(970, kBannerY)),
                                                               engine::MoveTo::create(0.6f, engine::Vec2(995, kBannerY))))));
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
        mRatingBusy = cSpinningCardPopup::create();
        mRatingBusy->setString(uiText("UI_CONNECTING"));
        mRatingBusy->setPosition(windowCentre());
        addChild(mRatingBusy.get(), kBusyZ);
        mGame->redeemRatingReward([this, alive](bool granted) {
            if (!alive.expired()) onRatingRedeemed(granted);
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
