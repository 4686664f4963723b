/*
 * Runs a small cycle: the banner starts behind the panel, slides out when a challenge qualifies,
 * opens the popup on a touch and slides back when that popup closes. The end of each slide back is
 * also the moment the challenges are looked at again, so hideBanner() doubles as the check. If the
 * challenges are not loaded, a request goes out first and its reply enters the same cycle. Both
 * slides share one action tag, so a new one replaces the one still running.
 */
#include "screens/collection/cDailyChallengeBanner.h"

#include "engine/render/Sprite.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/core/cLocalization.h"
#include "framework/screen/cSceneBase.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/ModelTexts.h"
#include "model/cGamePlayer.h"
#include "screens/collection/DailyChallengeRules.h"
#include "screens/collection/DailyWidgets.h"
#include "screens/collection/cDailyChallengePopup.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cRequestWait.h"

using menu_assets::path;
using menu_assets::ui;

namespace {
constexpr const char* kFolder = "image/BattlePrepare";
// Without a common tag, a slide in and a slide out could run together and pull the banner both
// ways.
constexpr int kSlideTag = 792;
GameLogic* logic() { return GameLogic::Singleton(); }
}  // namespace

// Only y differs, so the banner travels 140 straight down and back.
const engine::Vec2 cDailyChallengeBanner::kHiddenAt(0, -200);
const engine::Vec2 cDailyChallengeBanner::kShownAt(0, -340);

cDailyChallengeBanner* cDailyChallengeBanner::create(cSceneBase* screen, cMenuCurrency* currencyBar) {
  auto* banner = new cDailyChallengeBanner();
  if (!banner->build(screen, currencyBar)) {
    delete banner;
    return nullptr;
  }
  banner->autorelease();
  return banner;
}

// The popup stands on the screen and may outlive the banner: it calls it no more.
cDailyChallengeBanner::~cDailyChallengeBanner() {
  if (mPopup) mPopup->setOnCloseCallBack(nullptr);
}

// Still false while the banner is sliding out; it turns true when that slide ends.
bool cDailyChallengeBanner::isShown() const { return mShown; }

// mPopup keeps its reference after the popup has left the screen, so a non-null pointer is not
// enough: the popup must also have a parent and not be on its way out.
bool cDailyChallengeBanner::isPopupOpen() const { return mPopup && mPopup->getParent() && !mPopup->isClosing(); }

bool cDailyChallengeBanner::build(cSceneBase* screen, cMenuCurrency* currencyBar) {
  if (!engine::Node::init() || !screen) return false;
  mScreen = screen;
  mCurrency = currencyBar;
  setPosition(kHiddenAt);
  mButton = cButton::create(492, 124, true);
  mButton->setSprite(path(kFolder, "daily_challege_bg.png"), path(kFolder, "daily_challege_bg.png"));
  mButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Stays off until showBanner() has finished its slide, so the button takes no touch behind the
  // panel.
  mButton->setEnabled(false);
  mButton->addEvent(kButtonTouchUpInside, this, event_handler(cDailyChallengeBanner::onClickBtnDailyChallenge), true);
  addChild(mButton);
  engine::Sprite* icon = menu_assets::sprite(path(kFolder, "daily_challege_icon.png"));
  icon->setAnchorPoint(engine::Vec2(1, 0.5f));
  icon->setPosition(engine::Vec2(-145, 0));
  mButton->addChild(icon, 1);
  mText = cLabel::create("", "Bree Serif", 26, engine::Size(380, 0), engine::TextHAlignment::Left,
                         engine::TextVAlignment::Center);
  mText->setAnchorPoint(engine::Vec2(0, 0.5f));
  mText->setPosition(engine::Vec2(-130, 0));
  cLabel::setOutline(mText, 2, engine::Color3B(14, 66, 72), 180);
  mButton->addChild(mText, 2);

  // With the data at hand, hideBanner() moves the banner to where it already is, and the check
  // follows kSlideTime later. Otherwise the listener is added before the request goes out, so even
  // an immediate reply finds it.
  if (logic()->isPlayerChallengeReady()) {
    hideBanner(nullptr);
  } else {
    logic()->addEvent(GameLogicEvent::RequestPlayerChallengeSuccess, this,
                      event_handler(cDailyChallengeBanner::hideBanner), true, true);
    logic()->requestPlayerChallenge();
  }
  return true;
}

void cDailyChallengeBanner::onClickBtnDailyChallenge(engine::Ref* sender) {
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  // A second touch is dropped both while the popup is up and while the fetch that leads to it is
  // still waiting.
  if (isPopupOpen() || (mFetch && mFetch->isWaiting())) return;
  if (logic()->isPlayerChallengeReady()) {
    onRequestDailyChallengeSuccess(nullptr);
    return;
  }
  mFetch = cRequestWait::start(
      mScreen, kBusyZ, ui("UI_CONNECTING"), GameLogicEvent::RequestPlayerChallengeSuccess, "requestPlayerChallenge",
      [] { logic()->requestPlayerChallenge(); },
      [this](cRequestWait::Outcome outcome) {
        // With any other outcome nothing opens and the banner stays as it is.
        if (outcome == cRequestWait::Outcome::Succeeded) onRequestDailyChallengeSuccess(nullptr);
      });
}

void cDailyChallengeBanner::onRequestDailyChallengeSuccess(engine::Ref*) {
  mFetch = nullptr;
  if (isPopupOpen()) return;
  mPopup = cDailyChallengePopup::create(mScreen, mCurrency);
  if (!mPopup) return;
  // Counted only after create() succeeded, so a popup that could not be built does not show up in
  // the number.
  ++mOpened;
  mPopup->setPosition(daily_widgets::windowCentreIn(mScreen));
  // The popup runs this just before it closes itself, so the banner starts back while the popup is
  // still there.
  mPopup->setOnCloseCallBack([this] { hideBanner(nullptr); });
  mScreen->addChild(mPopup.get(), kPopupZ);
}

void cDailyChallengeBanner::hideBanner(engine::Ref*) {
  mShown = false;
  // Stopping the sequence also drops the callback at its end, so an interrupted slide out never
  // marks the banner as shown.
  stopAllActionsByTag(kSlideTag);
  engine::Action* slide = runAction(
      engine::Sequence::create(engine::MoveTo::create(kSlideTime, kHiddenAt), engine::CallFunc::create([this] {
                                 mButton->setEnabled(false);
                                 onShowDailyChallengeBanner(nullptr);
                               })));
  slide->setTag(kSlideTag);
}

void cDailyChallengeBanner::onShowDailyChallengeBanner(engine::Ref*) {
  const auto& challenges = cGamePlayer::singleton()->getPlayerChallenges();
  const int shown = daily_challenge::bannerChallenge(challenges);
  // A negative index means no challenge qualifies; the banner then simply stays hidden until the
  // next check.
  if (shown < 0) return;
  const PlayerChallenge& challenge = challenges[static_cast<std::size_t>(shown)];
  const daily_challenge::Kind* kind = daily_challenge::kindOf(static_cast<int>(challenge.getChallengeType()));
  if (!kind) return;
  // The hero id is the second parameter: {3, 1001} gives 1001, while a list with fewer than two
  // entries gives 0. It only matters for WinWithHero, as the other types pass an empty name.
  const int heroId = challenge.getParams().size() > 1 ? challenge.getParams()[1] : 0;
  mText->setString(daily_challenge::title(
      ui(kind->textKey), challenge,
      challenge.getChallengeType() == ChallengeType::WinWithHero ? getHeroName(heroId) : std::string(),
      cLocalization::sharedLocalization()->getLocale()));
  showBanner();
}

void cDailyChallengeBanner::showBanner() {
  stopAllActionsByTag(kSlideTag);
  engine::Action* slide =
      runAction(engine::Sequence::create(engine::MoveTo::create(kSlideTime, kShownAt), engine::CallFunc::create([this] {
                                           mShown = true;
                                           mButton->setEnabled(true);
                                         })));
  slide->setTag(kSlideTag);
}
