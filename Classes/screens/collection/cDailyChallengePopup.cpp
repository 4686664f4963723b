/*
 * Draws the renewal timer and the rows from the player's current challenges. updateUI() is the
 * centre of it: with the challenges ready it rebuilds the timer and rows, otherwise it starts a
 * fetch whose successful reply leads back to updateUI(). A counter bounds that loop. The rows
 * handle their own claims, so the popup only creates, places and removes them.
 */
#include "screens/collection/cDailyChallengePopup.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/screen/cSceneBase.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/cGamePlayer.h"
#include "screens/collection/DailyChallengeRules.h"
#include "screens/collection/DailyWidgets.h"
#include "screens/collection/cDailyChallengeTag.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cRequestWait.h"

using daily_widgets::label;
using menu_assets::ui;

namespace {
constexpr const char* kFolder = "image/DailyChallenge";
GameLogic* logic() { return GameLogic::Singleton(); }
}  // namespace

cDailyChallengePopup* cDailyChallengePopup::create(cSceneBase* screen, cMenuCurrency* currencyBar) {
  auto* popup = new cDailyChallengePopup();
  if (!popup->build(screen, currencyBar)) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

bool cDailyChallengePopup::isFetching() const { return mFetch && mFetch->isWaiting(); }

bool cDailyChallengePopup::build(cSceneBase* screen, cMenuCurrency* currencyBar) {
  if (!screen) return false;
  mScreen = screen;
  mCurrency = currencyBar;
  cButton::setAllButtonsEnabled(true);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 180), win.width, win.height, true)) return false;
  // The close button, title, timer and rows are all children of this picture, so its scale applies
  // to them as well.
  mBackground = menu_assets::sprite(menu_assets::path(kFolder, "BG.png"));
  mBackground->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  mBackground->setScale(daily_widgets::backgroundScale());
  addChild(mBackground, 10);
  const engine::Size bg = mBackground->getContentSize();
  mClose = daily_widgets::closeButton(mBackground, this, event_handler(cDailyChallengePopup::onClickBtnClose));
  engine::Sprite* title = menu_assets::sprite(menu_assets::path(kFolder, "title.png"));
  title->setPosition(engine::Vec2(bg.width / 2, bg.height));
  mBackground->addChild(title, 5);
  engine::Label* titleText = label(ui("UI_DAILY_CHALLENGE_TITLE"), 38, engine::Color3B::WHITE);
  titleText->setPosition(engine::Vec2(title->getContentSize().width / 2, title->getContentSize().height / 2 + 10));
  WidgetHelper::AdjustFontSizeByBoundingBox(titleText, 450, 0);
  title->addChild(titleText);
  // Needs mBackground in place. If the challenges are not ready, the popup opens with only its
  // title and close button and fills up when the reply comes.
  updateUI();
  return true;
}

void cDailyChallengePopup::updateUI() {
  if (!logic()->isPlayerChallengeReady()) {
    fetch();
    return;
  }
  // The data is here, so a wait that may still be running is called off before the rows are drawn.
  if (mFetch) mFetch->cancel();
  mFetch = nullptr;
  const engine::Size bg = mBackground->getContentSize();
  if (mTimer) mTimer->removeFromParentAndCleanup(true);
  mTimer = label(
      daily_challenge::resetTimer(ui("UI_DAILY_CHALLENGE_RESET_TIMER"), logic()->getPlayerChallengeExpireDuration()),
      30, engine::Color3B(255, 236, 212));
  mTimer->setPosition(engine::Vec2(bg.width / 2, bg.height * 0.94f));
  mBackground->addChild(mTimer, 5);

  // The background owns the rows and the vector only points at them, so it is emptied as soon as
  // they are removed.
  for (cDailyChallengeTag* row : mRows) row->removeFromParentAndCleanup(true);
  mRows.clear();
  // The league row, then a row for each challenge there is (four at most).
  const int challenges = static_cast<int>(cGamePlayer::singleton()->getPlayerChallenges().size());
  // Two challenges give three rows; six give five, because the challenge part stops at
  // kChallengeRows.
  const int rows = 1 + std::min(daily_challenge::kChallengeRows, challenges);
  for (int i = 0; i < rows; ++i) {
    // The index is one behind the row: the first row gets -1 for the league, the second gets 0,
    // the first challenge.
    cDailyChallengeTag* row = cDailyChallengeTag::create(i - 1, mScreen, mCurrency);
    // Positions come from i, so a row that cannot be built leaves its place empty and the others
    // do not move up.
    if (!row) continue;
    const float height = row->getContentSize().height;
    row->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The anchor is the row's top edge. With rows 100 high, the tops stand 0, 120 and 240 below
    // the 89% line.
    row->setPosition(engine::Vec2(bg.width / 2, bg.height * 0.89f - static_cast<float>(i) * (height + 20)));
    mBackground->addChild(row, 6);
    mRows.push_back(row);
  }
}

void cDailyChallengePopup::fetch() {
  if (isFetching()) return;
  // mFetches is never reset, so the limit covers the popup's whole life: three requests may go
  // out, and a fourth call only logs.
  if (mFetches >= kMaxFetches) {
    engine::log("cDailyChallengePopup: the challenges are still not ready after %d replies", mFetches);
    return;
  }
  ++mFetches;
  mFetch = cRequestWait::start(
      this, kBusyZ, ui("UI_CONNECTING"), GameLogicEvent::RequestPlayerChallengeSuccess, "requestPlayerChallenge",
      [] { logic()->requestPlayerChallenge(); },
      [this](cRequestWait::Outcome outcome) {
        if (outcome == cRequestWait::Outcome::Succeeded) onRequestDailyChallengeSuccess(nullptr);
      });
}

void cDailyChallengePopup::onRequestDailyChallengeSuccess(engine::Ref*) {
  // The finished wait is let go first, because updateUI() may start a new one right away.
  mFetch = nullptr;
  updateUI();
}

void cDailyChallengePopup::onClickBtnClose(engine::Ref* sender) {
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  // Told before close(), while the popup is still on the screen. An opener that has gone sets an
  // empty callback, which this test skips.
  if (mOnClose) mOnClose();
  close();
}
