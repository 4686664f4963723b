/*
 * Runs the main menu: it builds the buttons, slides the two bottom bars in, and then starts
 * whatever the player's state calls for, a tutorial step or the sign-in, shop data and daily popup
 * requests. Data that is already loaded goes straight to the handler that a reply would reach, so
 * both ways share one path. Clicks that leave for another screen first move the bars out and
 * switch after a delay. Building comes before the tutorial because its dialogs raise and decorate
 * the finished buttons, and because showing a step also passes it.
 */
#include "screens/menu/cMainMenu.h"

#include <algorithm>

#include "battle_view/scene/BattleSceneArgs.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/RecordingUtils.h"
#include "framework/services/TextFormat.h"
#include "framework/services/cAnalyticsBridge.h"
#include "framework/services/cGameServices.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "game/GameLogic.h"
#include "game/config/NewGameConfig.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/PlayerCards.h"
#include "model/cGamePlayer.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/MenuHooks.h"
#include "screens/menu/MenuRules.h"
#include "screens/menu/cDrawPopups.h"
#include "screens/menu/cMainBG.h"
#include "screens/menu/cMenuCurrency.h"
#include "screens/menu/cOptionPopup.h"
#include "screens/menu/cRequestWait.h"
#include "screens/menu/cSalePackage.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/MainMenu";
constexpr const char* kDisplayFont = "Zantroke";
constexpr const char* kRefusedSignIn = "DO_WANT_USE_GAME_CENTER";
constexpr int kSpinnerZ = 100;
constexpr int kDailyPopupZ = 120;
constexpr float kBadgeGap = 4;  // between the draw bar's icon, its discount badge and the window edge

GameLogic* logic() { return GameLogic::Singleton(); }
cApplication* app() { return cApplication::sharedApplication(); }
engine::Size window() { return engine::Director::getInstance()->getWinSize(); }
std::string image(const char* file) { return path(kFolder, file); }

// MoveBy is relative, so the caller gives a distance and the node must stand at its starting place
// when the action begins.
engine::ActionInterval* slide(float time, const engine::Vec2& by) {
  return engine::EaseExponentialInOut::create(engine::MoveBy::create(time, by));
}

// A reward is left when the next index is inside the table; claiming starts again at the
// first reward of a new campaign, so a finished old campaign hides nothing of a new one.
bool hasLoginRewardToClaim() {
  const DailyLoginRewardDef& rewards = logic()->getDailyLoginReward();
  const cGamePlayer* player = cGamePlayer::singleton();
  // With seven rewards and a last index of 6 in the same campaign, next is 7 and nothing is left.
  // With another campaign id next is 0, which counts as claimable unless the table is empty.
  const int next = player->getLastGetDailyLoginRewardCampaignId() == rewards.getCampaignId()
                       ? player->getLastGetDailyLoginRewardIndex() + 1
                       : 0;
  return next < static_cast<int>(rewards.getRewards().size());
}

// The popup opens by itself for a challenge among the first three that is done (progress
// exactly at the total) and not claimed, or for a league reward due today.
bool hasDailyChallengeToClaim() {
  // The answer is only meaningful once the challenges and the battle reward are known, which is
  // why onShowDailyChallengePopup tests its two flags before it asks. Fewer than three challenges,
  // or none, are fine.
  const std::vector<PlayerChallenge>& challenges = cGamePlayer::singleton()->getPlayerChallenges();
  for (std::size_t i = 0; i < challenges.size() && i < 3; ++i)
    if (challenges[i].getCurrentProgress() == challenges[i].getTotalProgress() && !challenges[i].getClaimed())
      return true;
  return logic()->hasLeagueDailyReward() && logic()->getLeagueDailyRewardRemainDuration().getTotalSecond() <= 0;
}

}  // namespace

cMainMenu::cMainMenu() : cSceneBase(kScreenId, false) {}

cButton* cMainMenu::bigButton(const char* normal, const char* down, const std::string& captionKey, int shift) {
  cButton* button = cButton::create(407, 200, true);
  button->setSprite(image(normal), image(down));
  engine::Label* caption = button->setLabel(ui(captionKey), kDisplayFont, 50, engine::Color3B(94, 55, 31), 0,
                                            engine::Color3B::BLACK, 0, engine::Vec2(0, static_cast<float>(shift)),
                                            engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
  // Long translations are shrunk to a width of 250, which leaves the caption well inside the 407
  // wide button.
  if (caption) WidgetHelper::AdjustFontSizeByBoundingBox(caption, 250, 0);
  addChild(button, 2);
  return button;
}

// Makes a bottom bar that starts wholly outside the window. The roster bar is anchored at its
// right corner and placed at x = 0, the draw-shop bar at its left corner and placed at the
// window's right edge. Only slideIn brings them into view, so a caller that skips it leaves the
// bar hidden.
cButton* cMainMenu::barButton(const char* face, const char* icon, const std::string& captionKey, bool fromLeft) {
  engine::Sprite* probe = engine::Sprite::create(image(face));
  // A missing face image still gives a usable size of 600 by 150, so the positions below never
  // depend on a null sprite.
  const engine::Size size = probe ? probe->getContentSize() : engine::Size(600, 150);
  cButton* button = cButton::create(size.width, size.height, true);
  button->setSprite(image(face), image(face));
  button->setAnchorPoint(engine::Vec2(fromLeft ? 1.0f : 0.0f, 0.0f));
  // Children stand in a container at the anchor point: the outer bottom corner.
  const float toAnchor = fromLeft ? -size.width : 0.0f;
  if (engine::Sprite* mark = engine::Sprite::create(image(icon))) {
    mark->setName("icon");
    // Standing on the bar, above its caption; it starts at the bar's outer end and slides
    // to its place after the bar.
    mark->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    mark->setPosition(engine::Vec2(toAnchor + (fromLeft ? 0.0f : size.width), size.height * 0.55f));
    button->addChild(mark, 1);
  }
  engine::Label* caption = menu_assets::label(ui(captionKey), 39, engine::Size(400, 90));
  caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  caption->setPosition(engine::Vec2(toAnchor + size.width * (fromLeft ? 0.55f : 0.45f), size.height * 0.4f));
  button->addChild(caption, 2);
  const float y = window().height * 0.1f;
  button->setPosition(engine::Vec2(fromLeft ? 0.0f : window().width, y));
  addChild(button, 3);
  return button;
}

// The button is placed by its top left corner, so callers count down from the top of the window.
// An empty caption key makes an image-only button.
cButton* cMainMenu::sideButton(const char* file, const engine::Size& size, const std::string& captionKey) {
  cButton* button = cButton::create(size.width, size.height, true);
  button->setSprite(file, file, file);
  button->setAnchorPoint(engine::Vec2(0, 1));
  if (!captionKey.empty()) {
    // One line, shrunk into 170: a box that wide would break a long word ("Challenge/s").
    engine::Label* caption = menu_assets::label(ui(captionKey), 28);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The container of children is at the top left corner (the anchor).
    caption->setPosition(engine::Vec2(size.width / 2, -size.height * 0.7f));
    WidgetHelper::AdjustFontSizeByBoundingBox(caption, 170, 0);
    button->addChild(caption, 1);
  }
  addChild(button, 4);
  return button;
}

void cMainMenu::onInit(engine::Ref* argument) {
  // The switch is global, and onClickBtnTeam and onClickBtnSkill turn it off before they leave;
  // without this line a menu opened afterwards could stay dead to touches.
  cButton::setAllButtonsEnabled(true);
  // The layout only tunes the timings here: each member is its own fallback, so a layout that
  // fails to load, or lacks a key, leaves the class defaults in force.
  if (loadScene("layout/MainMenu.xml")) {
    mBarSlideDelay = getData_Float("barSlideDelay", mBarSlideDelay);
    mIconSlideDelay = getData_Float("iconSlideDelay", mIconSlideDelay);
    mBarSlideTime = getData_Float("barSlideTime", mBarSlideTime);
    mLeaveDelay = getData_Float("leaveDelay", mLeaveDelay);
    mLeaveDelayBars = getData_Float("leaveDelayBars", mLeaveDelayBars);
  }
  const engine::Size win = window();
  const auto* number = dynamic_cast<engine::Integer*>(argument);
  // A null argument and one of another type both count as state 0, since dynamic_cast gives null
  // for either.
  const int state = number ? number->getValue() : 0;
  mBackground = cMainBG::create(state);
  addChild(mBackground, -10);
  GameLogic* game = logic();

  if (cGameServices::shared()->isPrivilegedPlayer()) {
    cButton* test = cButton::create(120, 80, true);
    test->setLabel(ui("UI_BACK"), "Bree Serif", 20, engine::Color3B::WHITE, 2, engine::Color3B::BLACK, 255,
                   engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
    test->setPosition(engine::Vec2(win.width / 2, 40));
    test->addEvent(kButtonTouchUpInside, this, event_handler(cMainMenu::onClickBtnTestMenu), true);
    addChild(test, 5);
  }

  // The locale code may be null, so it falls back to an empty text before the test. Play takes the
  // shift as negative and Adventures as positive, so with 30 the captions are offset by -30 and
  // 30, each towards the line between the two buttons.
  const int shift =
      menu_rules::isCjkLocale(cLocalization::getLocaleCodeWithLocaleId(cLocalization::sharedLocalization()->getLocale())
                                  ?: "")
          ? 12
          : 30;
  const float line = win.height * 0.55f;
  mPlay = bigButton("play_button.png", "play_on.png", "UI_MAIN_MENU_ARENA", -shift);
  mPlay->setPosition(engine::Vec2(win.width / 2, line + 100));
  mPlay->addEvent(kButtonTouchUpInside, this, event_handler(cMainMenu::onClickBtnPlay), true, true);
  mAdventures = bigButton("Adventure_button.png", "adventure_on.png", "UI_MAIN_MENU_ADVENTRUES", shift);
  mAdventures->setPosition(engine::Vec2(win.width / 2, line - 100));
  mAdventures->addEvent(kButtonTouchUpInside, this, event_handler(cMainMenu::onClickBtnAdventures), true, true);
  if (engine::Node* ornament = tryGetNode("center")) ornament->setPosition(engine::Vec2(win.width / 2, line));

  // The side buttons hang below this line at fixed steps: the daily challenge 145 under it, the
  // options 250 and the recording button 310. A taller button needs the steps below it moved as
  // well.
  const float top = win.height - 80;
  if (!game->tutorialMode) {
    mChat = sideButton(image("btn_chatbox.png").c_str(), engine::Size(84, 57), "");
    mChat->setPosition(engine::Vec2(150, win.height - 10));
    mChat->addEvent(kButtonTouchUpInside, this, event_handler(cMainMenu::onClickBtnChat), true);
  }
  mLoginReward = sideButton(path("image/DailyLoginReward", "reward.png").c_str(), engine::Size(221, 135),
                            "UI_DAILY_LOGIN_REWARD_MENU");
  mLoginReward->setPosition(engine::Vec2(0, top));
  mLoginReward->addEvent(kButtonTouchUpInside, this, event_handler(cMainMenu::onClickBtnDailyLoginReward), true);
  // Until the reward table has arrived nobody knows whether a reward is left, so the button stays
  // visible; a click then requests the table. It is hidden at once only when the table is loaded
  // and used up.
  const bool allClaimed = game->isDailyLoginRewardReady() && !hasLoginRewardToClaim();
  mLoginReward->setVisible(!game->tutorialMode && !allClaimed);
  // The dot means a reward can be claimed now: the button is shown and the waiting time has run
  // down to zero or less.
  if (mLoginReward->isVisible() && game->getDailyLoginRewardRemainDuration().getTotalSecond() <= 0) {
    if (engine::Sprite* dot = engine::Sprite::create(path("image/General_UI", "notice.png"))) {
      dot->setName("redDot");
      dot->setPosition(engine::Vec2(200, -115));
      // One blink lasts a second, half of it fading out and half fading in, until the claim
      // handler stops it.
      dot->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
      mLoginReward->addChild(dot, 10);
    }
    // Registered only along with the dot, because fading the dot is all the handler does.
    game->addEvent(Event::ClaimDailyLoginRewardSuccess, this, event_handler(cMainMenu::onClaimDailyLoginRewardSuccess),
                   true);
  }
  mDailyChallenge = sideButton(path("image/DailyChallenge", "daily_challenge_button.png").c_str(),
                               engine::Size(221, 93), "UI_DAILY_CHALLENGE_TITLE");
  mDailyChallenge->setPosition(engine::Vec2(0, top - 145));
  mDailyChallenge->setVisible(!game->tutorialMode);
  mDailyChallenge->addEvent(kButtonTouchUpInside, this, event_handler(cMainMenu::onClickBtnDailyChallenge), true);
  mOptions = sideButton(image("option.png").c_str(), engine::Size(119, 51), "");
  mOptions->setPosition(engine::Vec2(10, top - 250));
  mOptions->addEvent(kButtonTouchUpInside, this, event_handler(cMainMenu::onClickBtnOption), true);
  mRec = sideButton(image("rec.png").c_str(), engine::Size(119, 71), "");
  mRec->setPosition(engine::Vec2(10, top - 310));
  mRec->addEvent(kButtonTouchUpInside, this, event_handler(cMainMenu::onClickBtnRec), true);
  mRec->setVisible(false);

  mCurrency = cMenuCurrency::create();
  if (mCurrency) {
    mCurrency->setPosition(engine::Vec2(win.width - mCurrency->getContentSize().width, win.height - 66));
    addChild(mCurrency, 6);
  }
  // The hook may place no button and return null, so its result is tested. The flag tells it
  // whether the menu was opened with state 0.
  if (engine::Node* friends = menu_hooks::placeFriendButton(*this, state == 0))
    friends->setVisible(!game->isTutorialStep(1));
  // The first tutorial step shows a bare menu: options, currency and friend button are hidden
  // here, and the bars below are built but not slid in.
  if (game->isTutorialStep(1)) {
    mOptions->setVisible(false);
    if (mCurrency) mCurrency->setVisible(false);
  }

  mRoster = barButton("myheroes.png", "myheroes_icon.png", "UI_MAIN_MENU_VARDINS", true);
  mRoster->addEvent(kButtonTouchUpInside, this, event_handler(cMainMenu::onClickBtnTeam), true, true);
  mDrawShop = barButton("skillunlock.png", "skillunlock_icon.png", "UI_MAIN_MENU_SKILL_SHOP", false);
  mDrawShop->addEvent(kButtonTouchUpInside, this, event_handler(cMainMenu::onClickBtnSkill), true, true);
  // Must follow the making of the draw-shop bar, since the badge is measured against that bar and
  // its icon and becomes its child.
  if (!game->tutorialMode && NewGameConfig::Singleton()->isDrawCardsDiscountActive(game->getCurrentDateTime()))
    addDiscountBadge();
  // This test has to stand before showTutorialStep, which passes step 1 while showing it; asked
  // afterwards, the answer would be different and the bars would slide in under the welcome
  // dialog.
  if (!game->isTutorialStep(1)) slideIn();
  if (!game->tutorialMode) {
    if (game->isIAPDataReady()) {
      onRequestIAPDataSuccess(nullptr);
    } else {
      // The listener goes in before the request, so that even an immediate reply finds it.
      game->addEvent(Event::RequestIAPDataSuccess, this, event_handler(cMainMenu::onRequestIAPDataSuccess), true, true);
      game->requestIAPData();
    }
  }

  // Comes after all buttons exist: the steps reorder the big button and the bars and hang arrows
  // on them.
  showTutorialStep();
  if (!game->tutorialMode) signInToGamesService();
  startDailyChallengeAutoPopup();
  if (mCurrency) mCurrency->updateUI(false);
  cSceneBase::onInit(argument);
  playMusic("main_theme.mp3", true);
}

void cMainMenu::onRequestIAPDataSuccess(engine::Ref*) {
  // The handler can be reached directly from onInit or through the event, so it makes the banner
  // once and ignores any later call.
  if (!logic()->isIAPDataReady() || mSaleBanner) return;
  mSaleBanner = cSalePackageButton::create();
  if (!mSaleBanner) return;
  // At the right, above the draw-shop bar; it shows once there is a package to sell.
  const engine::Size win = window();
  mSaleBanner->setPosition(engine::Vec2(win.width - cSalePackageButton::kWidth, win.height * 0.1f + 90));
  // The banner starts transparent and fades in only if it has pages; with none it stays in the
  // scene unseen.
  mSaleBanner->setOpacity(0);
  addChild(mSaleBanner, 5);
  if (!mSaleBanner->getPages().empty()) mSaleBanner->runAction(engine::FadeIn::create(0.5f));
}

void cMainMenu::addDiscountBadge() {
  engine::Sprite* badge = engine::Sprite::create(path("image/General_UI", "discount_bg.png"));
  if (!badge) return;
  badge->setName("discountBadge");
  // Beside the bar's icon (which comes to rest at 45 % of the bar), inside the part of the bar
  // that slides into the window (80 %), on its top edge.
  const engine::Size bar = mDrawShop->getContentSize();
  engine::Node* icon = mDrawShop->getChildByName("icon");
  // Example with a bar of 600 and an icon of 100: the icon's right edge comes to 270 + 50 = 320,
  // leaving room of 480 - 320 - 8 = 152. A badge of 200 is scaled to 0.76, so it is 152 wide with
  // its centre at 320 + 4 + 76 = 400. It ends at 476, one gap short of the visible 480. A small
  // badge is never enlarged.
  const float iconRight = bar.width * 0.45f + (icon ? icon->getContentSize().width / 2 : 0.0f);
  const float room = bar.width * 0.8f - iconRight - 2 * kBadgeGap;
  const float scale = std::min(1.0f, room / badge->getContentSize().width);
  badge->setScale(scale);
  badge->setPosition(engine::Vec2(iconRight + kBadgeGap + badge->getContentSize().width * scale / 2, bar.height));
  // The unscaled size is right for the children, because the badge's own scale is applied to them
  // as well.
  const engine::Size size = badge->getContentSize();
  const std::string percent = formatText("%d%%", {std::to_string(NewGameConfig::Singleton()->getDrawCardsDiscount())});
  if (engine::Label* value = engine::Label::createWithBMFont("font/DiscountFont/DISCOUNTFONT.fnt", percent)) {
    value->setScale(0.5f);
    value->setPosition(engine::Vec2(size.width * 0.3f, size.height / 2));
    badge->addChild(value);
  }
  engine::Label* off = menu_assets::label(ui("UI_SKILL_UNLOCK_SALE_OFF"), 20, engine::Size(size.width * 0.45f, 0));
  WidgetHelper::AdjustFontSizeByBoundingBox(off, size.width * 0.45f, size.height * 0.85f);
  off->setColor(engine::Color3B(248, 195, 81));
  off->setPosition(engine::Vec2(size.width * 0.72f, size.height / 2));
  badge->addChild(off);
  mDrawShop->addChild(badge, 4);
  mDiscountBadge = badge;
}

// Brings 80 % of each bar into the window. For a width of 600 the roster's right edge ends at x =
// 480, and the draw shop's left edge 480 short of the window's right side; the last 20 % stays
// outside. Both slides are relative and count on the starting places set by barButton.
void cMainMenu::slideIn() {
  const float rosterBy = mRoster->getContentSize().width * 0.8f;
  const float drawBy = mDrawShop->getContentSize().width * 0.8f;
  mRoster->runAction(engine::Sequence::create(engine::DelayTime::create(mBarSlideDelay),
                                              slide(mBarSlideTime, engine::Vec2(rosterBy, 0))));
  mDrawShop->runAction(engine::Sequence::create(engine::DelayTime::create(mBarSlideDelay),
                                                slide(mBarSlideTime, engine::Vec2(-drawBy, 0))));
  for (cButton* bar : {mRoster, mDrawShop}) {
    engine::Node* icon = bar->getChildByName("icon");
    if (!icon) continue;
    const float width = bar->getContentSize().width;
    // Roster: its icon at 55 % of the face; draw shop: at 45 %.
    const float to = bar == mRoster ? -width + width * 0.55f : width * 0.45f;
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(mIconSlideDelay),
                                             slide(mBarSlideTime, engine::Vec2(to - icon->getPositionX(), 0))));
  }
}

void cMainMenu::moveOutBar() {
  // A slide-in still under way would go on pulling the bars back while they leave, so it is
  // stopped first.
  mRoster->stopAllActions();
  mDrawShop->stopAllActions();
  // MoveTo names a fixed goal, the starting places from barButton, so the bars get out of the
  // window from wherever a broken-off slide left them, or simply stay there if they never came in.
  mRoster->runAction(engine::EaseExponentialInOut::create(
      engine::MoveTo::create(mBarSlideTime, engine::Vec2(0, mRoster->getPositionY()))));
  mDrawShop->runAction(engine::EaseExponentialInOut::create(
      engine::MoveTo::create(mBarSlideTime, engine::Vec2(window().width, mDrawShop->getPositionY()))));
}

// Switches the screen after a delay, which gives the bars time to move out. The action belongs to
// this menu, so it is dropped if the menu goes away first.
void cMainMenu::leaveTo(int screen, engine::Ref* argument, float delay) {
  // The argument is usually a fresh autoreleased object that would be gone by the next frame; the
  // reference captured by the lambda keeps it until the switch. Null is allowed and passed on as
  // null.
  engine::RefPtr<engine::Ref> kept(argument);
  runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this, screen, kept] {
                                       switchLayer(screen, kept.get());
                                     })));
}

// ---- buttons

void cMainMenu::onClickBtnPlay(engine::Ref*) {
  playSound("ButtonGeneral_Transition.mp3");
  moveOutBar();
  // Testing the step also passes it, so the tutorial battle starts from this click only once. It
  // switches at once, without the delay that leaveTo adds, and must return before the normal route
  // below.
  if (logic()->isTutorialStepAndPass(5)) {
    // Battle mode 5 (a battle file), the decks the file names.
    auto* battle =
        BattleSceneArgs::create(true, formatText("stages/Tutorial_%02d.xml", {"01"}), "", BattleMode::Custom, false, 0);
    battle->tutorialIndex = 0;
    switchLayer(13, battle);
    return;
  }
  leaveTo(19, engine::Integer::create(1), mLeaveDelay);
}

void cMainMenu::onClickBtnAdventures(engine::Ref*) {
  playSound("ButtonGeneral_Transition.mp3");
  moveOutBar();
  leaveTo(24, engine::Integer::create(8), mLeaveDelay);
}

void cMainMenu::onClickBtnTeam(engine::Ref*) {
  playSound("ButtonGeneral_Transition.mp3");
  mRoster->setEnabled(false);
  // Blocks every button, not just this one, while the delayed switch is pending, so no other click
  // can get in before it.
  cButton::setAllButtonsEnabled(false);
  moveOutBar();
  leaveTo(16, nullptr, mLeaveDelayBars);
}

void cMainMenu::onClickBtnSkill(engine::Ref*) {
  playSound("ButtonGeneral_Transition.mp3");
  mDrawShop->setEnabled(false);
  cButton::setAllButtonsEnabled(false);
  moveOutBar();
  leaveTo(20, nullptr, mLeaveDelayBars);
}

void cMainMenu::onClickBtnChat(engine::Ref*) {
  playSound("ButtonGeneral.mp3");
  // The popup comes from a hook that may supply none; the click then does nothing more than play
  // its sound.
  cPopupView* chat = menu_hooks::makeChatPopup();
  if (!chat) return;
  chat->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  addChild(chat, 99);
  chat->open();
}

void cMainMenu::onClickBtnOption(engine::Ref*) {
  playSound("ButtonGeneral.mp3");
  cOptionPopup* options = cOptionPopup::create();
  if (!options) return;
  options->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  addChild(options, 99);
  options->open();
}

void cMainMenu::onClickBtnRec(engine::Ref*) { RecordingUtils::showWatchView(); }

void cMainMenu::onClickBtnTestMenu(engine::Ref*) { switchLayer(1); }

// Gives the busy popup only while a daily request started by a click is running; the silent
// requests of the automatic popup have no spinner and do not count here.
cSpinningCardPopup* cMainMenu::getSpinner() const {
  return mDailyWait && mDailyWait->isWaiting() ? mDailyWait->getBusyPopup() : nullptr;
}

bool cMainMenu::isAwaitingDailyChallengeReplies() const {
  return (mBattleRewardWait && mBattleRewardWait->isWaiting()) || (mChallengesWait && mChallengesWait->isWaiting());
}

void cMainMenu::onClickBtnDailyLoginReward(engine::Ref*) {
  playSound("ButtonGeneral.mp3");
  // With the table loaded the reply handler is called directly with a null sender, which it
  // ignores; otherwise the same handler runs when the reply comes.
  if (logic()->isDailyLoginRewardReady()) {
    onRequestDailyLoginRewardSuccess(nullptr);
    return;
  }
  waitFor(
      Event::RequestDailyLoginRewardSuccess, "requestDailyLoginReward", [] { logic()->requestDailyLoginReward(); },
      &cMainMenu::onRequestDailyLoginRewardSuccess);
}

void cMainMenu::onRequestDailyLoginRewardSuccess(engine::Ref*) {
  if (hasLoginRewardToClaim()) {
    openDailyPopup(menu_hooks::kDailyLoginRewardPopup);
    return;
  }
  // Nothing is left to claim, so the button fades away. It is disabled too, because a fully
  // transparent button would otherwise still take clicks.
  mLoginReward->runAction(engine::FadeOut::create(0.2f));
  mLoginReward->setEnabled(false);
}

void cMainMenu::onClickBtnDailyChallenge(engine::Ref*) {
  playSound("ButtonGeneral.mp3");
  if (logic()->isPlayerChallengeReady()) {
    onRequestDailyChallengeSuccess(nullptr);
    return;
  }
  waitFor(
      Event::RequestPlayerChallengeSuccess, "requestPlayerChallenge", [] { logic()->requestPlayerChallenge(); },
      &cMainMenu::onRequestDailyChallengeSuccess);
}

void cMainMenu::onRequestDailyChallengeSuccess(engine::Ref*) { openDailyPopup(menu_hooks::kDailyChallengePopup); }

// Returns true only when a new popup is really on the screen. The automatic popup relies on this
// to decide whether it has had its turn.
bool cMainMenu::openDailyPopup(const char* name) {
  // One daily popup at a time: a reply that comes while one is open opens nothing.
  if (mDailyPopup && mDailyPopup->getParent()) return false;
  engine::Node* popup = menu_hooks::create(name, *this, mCurrency);
  if (!popup) return false;
  popup->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  addChild(popup, kDailyPopupZ);
  mDailyPopup = popup;
  return true;
}

// Prepares the popup that opens by itself. Two facts are needed, the league reward and the
// challenges, and each has a flag that is set at once if the data is at hand or later by its
// reply. Whichever reply comes last finds both flags set and goes on to the decision, so the order
// of the replies does not matter.
void cMainMenu::startDailyChallengeAutoPopup() {
  GameLogic* game = logic();
  // The tutorial keeps the daily buttons hidden; its dialogs are not to be covered.
  if (game->tutorialMode || game->isDailyChallengePopupAutoShown()) return;
  // Both flags are cleared before any request goes out, since a reply may set them.
  mBattleRewardKnown = false;
  mChallengesKnown = false;
  // No spinner: the player does not wait for this. A refused or unsent request ends its
  // wait and the popup stays closed.
  if (game->getCurrentDateTime() > cGamePlayer::singleton()->getLastLeagueDailyRewardExpiryDateTime()) {
    mBattleRewardWait = cRequestWait::start(
        this, 0, "", Event::RequestBattleRewardSuccess, "requestBattleReward", [] { logic()->requestBattleReward(); },
        [this](cRequestWait::Outcome outcome) {
          if (outcome == cRequestWait::Outcome::Succeeded) onShowDailyChallengePopup1(nullptr);
        });
  } else {
    mBattleRewardKnown = true;
  }
  if (game->isPlayerChallengeReady()) {
    mChallengesKnown = true;
  } else {
    mChallengesWait = cRequestWait::start(
        this, 0, "", Event::RequestPlayerChallengeSuccess, "requestPlayerChallenge",
        [] { logic()->requestPlayerChallenge(); },
        [this](cRequestWait::Outcome outcome) {
          if (outcome == cRequestWait::Outcome::Succeeded) onShowDailyChallengePopup2(nullptr);
        });
  }
  // Reached with both flags set when no request was needed, so no reply will trigger the popup. It
  // is opened after a second instead, which lets the menu appear first.
  if (mBattleRewardKnown && mChallengesKnown)
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { onShowDailyChallengePopup(nullptr); })));
}

void cMainMenu::onShowDailyChallengePopup1(engine::Ref*) {
  mBattleRewardKnown = true;
  onShowDailyChallengePopup(nullptr);
}

void cMainMenu::onShowDailyChallengePopup2(engine::Ref*) {
  mChallengesKnown = true;
  onShowDailyChallengePopup(nullptr);
}

void cMainMenu::onShowDailyChallengePopup(engine::Ref*) {
  GameLogic* game = logic();
  // With two requests under way this runs twice: the first call stops here because one flag is
  // still false, the second goes on. The shown flag is kept in the game logic, not in this menu,
  // so it also holds for menus opened later.
  if (game->isDailyChallengePopupAutoShown() || !mBattleRewardKnown || !mChallengesKnown) return;
  if (!hasDailyChallengeToClaim()) return;
  // The player may have opened a daily popup meanwhile: it stays the only one.
  if (mDailyPopup && mDailyPopup->getParent()) return;
  // A click may have a daily request running; it is cancelled so that its reply does not act on
  // top of the popup opened here.
  if (mDailyWait) mDailyWait->cancel();
  // The turn is used up only if the popup opened. If it could not be made, a later menu may try
  // again.
  if (openDailyPopup(menu_hooks::kDailyChallengePopup)) game->setDailyChallengePopupAutoShown(true);
}

// Shared by both daily buttons: starts a request with a spinner and calls the given member when it
// succeeds, with a null sender. The wait is kept in mDailyWait so that getSpinner can report it
// and the automatic popup can cancel it.
void cMainMenu::waitFor(int event, const char* action, const std::function<void()>& send,
                        void (cMainMenu::*loaded)(engine::Ref*)) {
  // A refused or lost request ends the wait (the screen base's popups say why), and so does
  // one that is a no-op in this mode: no spinner waits for a reply that never comes.
  mDailyWait = cRequestWait::start(this, kSpinnerZ, ui("UI_CONNECTING"), event, action, send,
                                   [this, loaded](cRequestWait::Outcome outcome) {
                                     if (outcome == cRequestWait::Outcome::Succeeded) (this->*loaded)(nullptr);
                                   });
}

void cMainMenu::onClaimDailyLoginRewardSuccess(engine::Ref*) {
  if (engine::Node* dot = mLoginReward->getChildByName("redDot")) {
    // The blink repeats for ever and its fade-in would bring the dot back, so it has to stop
    // before the last fade-out.
    dot->stopAllActions();
    dot->runAction(engine::FadeOut::create(0.2f));
  }
}

// ---- games service

void cMainMenu::signInToGamesService() {
  // A player already signed in to the games service needs no events and goes straight to the
  // linking check.
  if (!app()->getGameCenterId().empty()) {
    onLoginGameCenterSuccess(nullptr);
    return;
  }
  const bool refused = engine::UserDefault::getInstance()->getBoolForKey(kRefusedSignIn, false);
  // A player whose account is already linked is signed in even after an earlier refusal; an
  // unlinked one is asked only as long as no refusal is stored. The setting defaults to false, so
  // a new player is asked.
  if (!cGamePlayer::singleton()->getGameCenterId().empty() || !refused) {
    // All four listeners are in place before the login starts, so a service that answers at once
    // is still heard.
    app()->addEvent(kAppEventGameCenterSignedIn, this, event_handler(cMainMenu::onLoginGameCenterSuccess), true, true);
    app()->addEvent(kAppEventGameCenterAlreadySignedIn, this, event_handler(cMainMenu::onLoginGameCenterSuccess), true,
                    true);
    app()->addEvent(18, this, event_handler(cMainMenu::onLoginGameUserCancelled), true, true);
    app()->addEvent(19, this, event_handler(cMainMenu::onLoginGameUserCancelled), true, true);
    app()->loginToGameCenter();
  }
}

// Remembers the refusal across launches, and flushes so that it is kept even if the app is closed
// right away. It silences later sign-ins only for players without a linked id.
void cMainMenu::onLoginGameUserCancelled(engine::Ref*) {
  auto* settings = engine::UserDefault::getInstance();
  settings->setBoolForKey(kRefusedSignIn, true);
  settings->flush();
}

void cMainMenu::onLoginGameCenterSuccess(engine::Ref*) {
  // A linked player is left as is. For the others the server is first asked about the id, and only
  // a not-found reply leads to linking, so an id that already belongs to an account is not
  // attached to this one too.
  if (!cGamePlayer::singleton()->getGameCenterId().empty()) return;
  logic()->addEvent(Event::RequestPlayerInfoWithGameCenterIdNotFound, this,
                    event_handler(cMainMenu::onGameLogicRequestPlayerInfoWithGameCenterIdNotFound), true, true);
  logic()->requestPlayerInfoWithGameCenterId(app()->getGameCenterId());
}

void cMainMenu::onGameLogicRequestPlayerInfoWithGameCenterIdNotFound(engine::Ref*) {
  const std::string id = app()->getGameCenterId();
  // Both ids are tested again because the reply comes later: the player may have been linked
  // meanwhile, or the service may no longer give an id.
  if (cGamePlayer::singleton()->getGameCenterId().empty() && !id.empty()) logic()->linkPlayerToGameCenter(id);
}

// ---- tutorial

namespace {
void logTutorial(const char* step) {
  auto* parameters = engine::Dictionary::create();
  parameters->setObject(engine::String::create(step), "Step");
  app()->analytics().logCustomEvent("TUTORIAL", *parameters);
}
}  // namespace

// Shows what the current tutorial step needs on this menu. The branches exclude each other, so one
// visit starts at most one of them, and a step without a branch shows nothing.
void cMainMenu::showTutorialStep() {
  GameLogic* game = logic();
  if (!game->tutorialMode) return;
  const engine::Size win = window();
  // Positions and sizes are fractions of the window, so {0.5, 0.5} is its centre at any
  // resolution. The lambda captures locals by reference and so must not be kept for a later
  // callback; those build their dialogs themselves.
  auto dialog = [&](const std::string& key, engine::Vec2 at, engine::Size size, int z) {
    cTutorialPopup* popup = cTutorialPopup::create();
    popup->setString(ui(key));
    popup->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    popup->setDialogPos(engine::Vec2(win.width * at.x, win.height * at.y));
    popup->setDialogContent(engine::Size(win.width * size.width, win.height * size.height));
    addChild(popup, z);
    popup->open();
    return popup;
  };
  // Each step is saved and passed as the menu shows it.
  if (game->isTutorialStepSaveAndPass(1)) {
    logTutorial("tutorial_1");
    // The layers are stacked by z: dark sheet 119, dialog 120, arrow 124. The gifts that follow
    // use the numbers between 121 and 124, so they cover the dialog.
    cPopupBlank* dark = cPopupBlank::create();
    dark->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    addChild(dark, 119);
    cTutorialPopupArrow* arrow =
        cTutorialPopupArrow::create(engine::Vec2(win.width * 0.5f, win.height * 0.55f), cTutorialPopupArrow::kArrowUp);
    addChild(arrow, 124);
    mTutorialDialog = dialog("UI_MAIN_TUT_WELCOME", {0.55f, 0.2f}, {0.4f, 0.2f}, 120);
    mTutorialDialog->setTalkerSide(0);
    mTutorialDialog->setBtnBlueShieldVisible(true);
    // The callback runs on a later tap, long after these locals are gone; the references it holds
    // keep the sheet and the arrow usable until then.
    engine::RefPtr<cPopupBlank> keptDark(dark);
    engine::RefPtr<cTutorialPopupArrow> keptArrow(arrow);
    mTutorialDialog->setOnBlueShieldCallBack([this, keptDark, keptArrow] {
      const engine::Size w = window();
      cPopupBlank* second = cPopupBlank::create();
      second->setPosition(engine::Vec2(w.width / 2, w.height / 2));
      addChild(second, 120);
      engine::RefPtr<cPopupBlank> keptSecond(second);
      mTutorialDialog->setVisible(false);
      keptArrow->setVisible(false);
      // The steps are passed one by one as the player goes on: 1 on showing, 2 on this tap, 3
      // after the first gift and 4 after the second. onClickBtnPlay then waits for step 5, so
      // leaving one out would break the chain.
      logic()->isTutorialStepAndPass(2);
      revealGift(100101, 1001, 121, [this, keptDark, keptSecond, keptArrow] {
        logic()->isTutorialStepAndPass(3);
        revealGift(100301, 1003, 123, [this, keptDark, keptSecond, keptArrow] {
          logTutorial("tutorial_2");
          keptDark->setVisible(false);
          keptSecond->setVisible(false);
          logic()->isTutorialStepAndPass(4);
          // Play is lifted above the dialog at 120 and below the arrow at 124, so that it stands
          // out as the next thing to press.
          reorderChild(mPlay, 123);
          const engine::Size s = window();
          mTutorialDialog->setString(ui("UI_MAIN_TUT_LETS_BATTLE"));
          mTutorialDialog->setBtnBlueShieldVisible(false);
          mTutorialDialog->setDialogPos(engine::Vec2(s.width * 0.35f, s.height * 0.85f));
          mTutorialDialog->setDialogContent(engine::Size(s.width * 0.2f, s.height * 0.1f));
          mTutorialDialog->setVisible(true);
          keptArrow->setPosition(engine::Vec2(s.width * 0.5f, s.height * 0.8f));
          keptArrow->setVisible(true);
        });
      });
    });
  } else if (game->isTutorialStep(8) || game->isTutorialStep(27)) {
    // At step 8 the first call passes it and picks the skill-shop text. At step 27 it gives false,
    // so 27 is passed by the next line and the unlock text is used.
    const bool eight = game->isTutorialStepSaveAndPass(8);
    if (!eight) game->isTutorialStepSaveAndPass(27);
    dialog(eight ? "UI_MAIN_TUT_TO_SKILL_SHOP" : "UI_MAIN_TUT_TO_SKILL_UNLOCK", {0.5f, 0.5f}, {0.4f, 0.2f}, 120)
        ->setTalkerSide(0);
    reorderChild(mDrawShop, 121);
    // The draw-shop bar's children are measured from its left corner, so 47 % lands by the icon,
    // which rests at 45 %.
    const engine::Size bar = mDrawShop->getContentSize();
    mDrawShop->addChild(
        cTutorialPopupArrow::create(engine::Vec2(bar.width * 0.47f, bar.height * 0.8f), cTutorialPopupArrow::kArrowUp),
        122);
  } else if (game->isTutorialStepSaveAndPass(41)) {
    logTutorial("tutorial_27");
    dialog("UI_MAIN_TUT_ADD_CARD", {0.5f, 0.5f}, {0.4f, 0.2f}, 120);
    reorderChild(mRoster, 121);
    const engine::Size bar = mRoster->getContentSize();
    // The roster's children stand from its right edge (its anchor).
    mRoster->addChild(
        cTutorialPopupArrow::create(engine::Vec2(-bar.width * 0.4f, bar.height * 0.8f), cTutorialPopupArrow::kArrowUp),
        122);
    cPlayerCardInventory* cards = cGamePlayer::singleton()->getPlayerCardInventory();
    // Passes the difference to ten: a player with 3 copies gets 7 more, one with exactly 10 gets
    // 0. A card without a definition is skipped.
    for (int id : {100101, 100301, 100401})
      if (const CardDef* card = CardDefInventory::Singleton()->find(id))
        cards->updatePlayerCardByQuantity(card, 10 - cards->getCardCount(card));
  } else if (game->isTutorialStep(53) || game->isTutorialStep(54)) {
    // 53 is passed and saved without anything shown, and the name is asked for at once
    // (54): the last tutorial battle returns here, and nothing else would lead on.
    game->isTutorialStepSaveAndPass(53);
    game->isTutorialStepSaveAndPass(54);
    cTutorialNamePopup* name = cTutorialNamePopup::create();
    name->setString(ui("UI_MAIN_TUT_INPUT_NAME"));
    name->setTalkerSide(cTutorialNamePopup::kTalkerRight);
    name->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    addChild(name, 120);
    name->open();
    // The tutorial goes on only when the name is confirmed; showReadyDialog opens the next dialog.
    name->setOnClickBtnConfirm([this] { showReadyDialog(); });
  }
}

// Shows a card and its hero one after the other and calls done when the player has finished with
// both. The hero lies one layer above the card, so a second gift needs a z at least two higher, as
// with 121 and 123.
void cMainMenu::revealGift(int cardId, int heroId, int z, std::function<void()> done) {
  const engine::Size w = window();
  const engine::Vec2 centre(w.width / 2, w.height / 2);
  cDrawCardPopup* card =
      cDrawCardPopup::create(CardDefInventory::Singleton()->find(cardId), centre, DrawType::Gem, false);
  cDrawHeroPopup* hero = cDrawHeroPopup::create(heroId);
  // If either popup cannot be made, the gift is skipped and done runs at once; otherwise the
  // tutorial would wait for an OK that never comes.
  if (!card || !hero) {
    done();
    return;
  }
  // The delayed action and the hero's callback use the popups later, so they capture counted
  // references and not the plain pointers.
  engine::RefPtr<cDrawCardPopup> keptCard(card);
  engine::RefPtr<cDrawHeroPopup> keptHero(hero);
  card->setPosition(centre);
  addChild(card, z);
  hero->setPosition(centre);
  hero->setVisible(false);
  addChild(hero, z + 1);
  // The card first, after a second its hero; the hero's OK brings the card back, whose
  // OK goes on.
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([keptCard, keptHero] {
                                       keptCard->setVisible(false);
                                       keptHero->setVisible(true);
                                       keptHero->showUpAni();
                                     })));
  hero->setOnOKCallBack([keptCard] { keptCard->setVisible(true); });
  card->setOnOKCallBack(std::move(done));
  // Remembers the latest gift only; the second call replaces the first pair.
  mGiftCard = card;
  mGiftHero = hero;
}

void cMainMenu::showReadyDialog() {
  logTutorial("tutorial_32");
  const engine::Size win = window();
  cTutorialPopup* ready = cTutorialPopup::create();
  ready->setString(ui("UI_MAIN_TUT_READY"));
  ready->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  ready->setDialogContent(engine::Size(win.width * 0.4f, win.height * 0.3f));
  ready->setBtnCloseEnable(true);
  // Step 55 is passed when the dialog is closed, not when it is shown, and the close button is
  // what leads on to the recruit dialog.
  ready->setOnCloseCallBack([this] {
    logic()->isTutorialStepAndPass(55);
    const engine::Size w = window();
    cTutorialPopup* recruit = cTutorialPopup::create();
    recruit->setString(ui("UI_MAIN_TUT_RECRUIT"));
    recruit->setPosition(engine::Vec2(w.width / 2, w.height / 2));
    recruit->setDialogPos(engine::Vec2(w.width * 0.3f, w.height * 0.65f));
    recruit->setDialogContent(engine::Size(w.width * 0.35f, w.height * 0.2f));
    addChild(recruit, 122);
    recruit->open();
    // Adventures is raised to 123, over the recruit dialog at 122, and the arrow at 124 points to
    // it from above both.
    reorderChild(mAdventures, 123);
    addChild(cTutorialPopupArrow::create(engine::Vec2(w.width * 0.5f, w.height * 0.5f), cTutorialPopupArrow::kArrowUp),
             124);
    // Notifications are registered only here, once the closing dialog of this chain is up, so
    // nothing of it interrupts the earlier steps.
    app()->registerNotification();
  });
  addChild(ready, 121);
  ready->open();
  mTutorialDialog = ready;
}
