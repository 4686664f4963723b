/*
 * Builds the options dialog with a language panel above it, and handles the taps on both. Name and
 * switches are applied as soon as they change, while a language choice waits in mSelected until
 * the panel closes; a changed one then resets the locale, the search path and the layer. The
 * leaderboard and link buttons share one sign-in and the same six application events, told apart
 * by two pairs of handlers. After a sign-in for linking, the flow goes on through logic() events:
 * look up the account, then link it directly or ask first.
 */
#include "screens/menu/cOptionPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/input/Touch.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/ui/EditBox.h"
#include "engine/scene/ui/ScrollView.h"
#include "framework/app/cApplication.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cSpecialDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/services/cAudio.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cScrollView.h"
#include "framework/widgets/cTextField.h"
#include "game/GameLogic.h"
#include "game/GameSettings.h"
#include "game/pvp/cOnlineGame.h"
#include "model/ContentSearchPath.h"
#include "model/cGamePlayer.h"
#include "screens/menu/MenuAssets.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/Option";
constexpr float kWidth = 1100;
constexpr float kHeight = 600;
// Above the language panel (20) and the dialog, so spinners and message popups are not covered by
// either.
constexpr int kPopupZ = 99;
constexpr const char* kSnapKey = "language-snap";
constexpr const char* kSnapStartKey = "language-snap-start";
// Settings of the game's own accounts; their defaults stand until a build sets them.
constexpr const char* kSupportAddressSetting = "SUPPORT_EMAIL";
constexpr const char* kSocialPageSetting = "SOCIAL_PAGE_URL";

GameLogic* logic() { return GameLogic::Singleton(); }
cApplication* app() { return cApplication::sharedApplication(); }
engine::Size window() { return engine::Director::getInstance()->getWinSize(); }
// Turns fractions of the dialog into its own coordinates: at(0.5f, 0.85f) is (550, 510). The
// dialog's scale applies on top.
engine::Vec2 at(float x, float y) { return engine::Vec2(kWidth * x, kHeight * y); }

cButton* button(const std::string& normal, const std::string& down, const engine::Size& size) {
  cButton* made = cButton::create(size.width, size.height, true);
  made->setSprite(normal, down);
  made->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return made;
}

// A fitWidth of 0 keeps the font size; a positive one hands the label to WidgetHelper to fit that
// width.
void caption(cButton* target, const std::string& text, int outline, float fitWidth) {
  engine::Label* label =
      target->setLabel(text, "Bree Serif", 28, engine::Color3B::WHITE, outline, engine::Color3B::BLACK, 180,
                       engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
  if (fitWidth > 0) WidgetHelper::AdjustFontSizeByBoundingBox(label, fitWidth, 0);
}

// Selected means switched off here: the off picture is the second sprite, and callers pass the
// negated setting. With MUSIC_ON true, offNow is false and the toggle starts unselected.
cToggleButton* toggle(const char* on, const char* off, const engine::Size& size, bool offNow) {
  cToggleButton* made = cToggleButton::create(size.width, size.height, true);
  made->setSprite(path(kFolder, on), path(kFolder, off));
  made->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  made->setSelected(offNow);
  return made;
}

std::string setting(const char* key, const char* fallback) {
  const std::string value = engine::UserDefault::getInstance()->getStringForKey(key, "");
  return value.empty() ? fallback : value;
}

}  // namespace

// The touch catcher over the language list: the list scrolls under it, and it keeps where
// the last touch went down and came up, so that a tap can pick the row under the finger.
class cLanguageListCatcher : public cButton {
 public:
  static cLanguageListCatcher* create(const engine::Size& size) {
    auto* made = new cLanguageListCatcher();
    if (!made->init(size.width, size.height, false)) {
      delete made;
      return nullptr;
    }
    return engine::autoreleased(made);
  }
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override {
    mDown = mUp = touch->getLocation();
    return cButton::onTouchBegan(touch, event);
  }
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override {
    mUp = touch->getLocation();
    cButton::onTouchMoved(touch, event);
  }
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override {
    // Recorded before the base call, because that call can fire the release event, and
    // onUpBtnScrollView reads these points in its handler.
    mUp = touch->getLocation();
    cButton::onTouchEnded(touch, event);
  }
  // The finger came up about where it went down: the list never started to follow it.
  bool wasTap() const { return mDown.distance(mUp) < engine::ScrollView::kScrollStartDistance; }
  engine::Vec2 upAt() const { return mUp; }

 private:
  engine::Vec2 mDown, mUp;
};

cOptionPopup* cOptionPopup::create() {
  auto* popup = new cOptionPopup();
  if (!popup->init()) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

// Gives the row nearest the selection place for a list offset. The 35, about half the pitch of 71,
// turns the integer division into rounding: offset -100 gives 135 / 71 = 1, offset -107 gives 142
// / 71 = 2. A list pulled past its start has a positive offset and yields 0; the cap of 994 and
// the clamp hold the other end.
LocaleId cOptionPopup::snapRow(float offsetY) {
  const int k = static_cast<int>(std::min(std::max(35.0f - offsetY, 0.0f), 994.0f)) / 71;
  return std::clamp(k, 0, cLocalization::kLocaleCount - 1);
}

// Finds the row whose centre is within half a pitch of a height in the list content, or -1 outside
// the rows. With a pitch of 71, a point 100 above kSelectedRowY gives 1.41 + 0.5, so row 1; 40
// below gives -0.06, which floor takes to -1 where a plain cast would give row 0.
LocaleId cOptionPopup::rowAtContentY(float contentY) {
  const float band = std::floor((contentY - kSelectedRowY) / kRowPitch + 0.5f);
  if (band < 0 || band >= cLocalization::kLocaleCount) return -1;
  return static_cast<LocaleId>(band);
}

bool cOptionPopup::init() {
  const engine::Size win = window();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 180), win.width, win.height, true)) return false;
  auto* settings = engine::UserDefault::getInstance();
  engine::Scale9Sprite* dialog = engine::Scale9Sprite::create(path("image/General_Popup", "BG_popup.png"));
  // Without its background the popup is not built and create returns null. The plain sprites
  // further down are replaced by empty ones or skipped when their image is missing.
  if (!dialog) return false;
  dialog->setContentSize(engine::Size(kWidth, kHeight));
  dialog->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  // The dialog's layout is meant for a window 1333 wide; at 2000 it is drawn about 1.5 times as
  // large. The language panel hangs on the popup itself, so this scale does not reach it.
  dialog->setScale(win.width / 1333);
  addChild(dialog);
  mDialog = dialog;

  cButton* close = button(path(kFolder, "X.png"), path(kFolder, "X_on.png"), engine::Size(85, 87));
  close->setPosition(at(1, 1));
  close->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnClose), true, true);
  dialog->addChild(close, 10);
  engine::Label* version = menu_assets::label(formatText("v%s", {app()->getProjectVersion()}), 20);
  version->setPosition(at(0.5f, 0.95f));
  dialog->addChild(version, 10);

  engine::Sprite* plate = engine::Sprite::create(path(kFolder, "playername.png"));
  if (!plate) plate = engine::Sprite::create();
  plate->setPosition(at(0.5f, 0.85f));
  dialog->addChild(plate, 10);
  const engine::Size plateSize = plate->getContentSize();
  cButton* edit = button(path(kFolder, "Edit_button.png"), path(kFolder, "edit_ON.png"), engine::Size(163, 72));
  edit->setPosition(engine::Vec2(plateSize.width - 82, plateSize.height / 2));
  caption(edit, ui("UI_EDIT"), 3, 130);
  edit->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnEdit), true);
  plate->addChild(edit, 1);
  mName = cTextField::create("Bree Serif", 28, engine::Size(600, 80));
  mName->setMaxLength(12);
  mName->setString(cGamePlayer::singleton()->getDisplayName());
  mName->setAnchorPoint(engine::Vec2(0, 0.5f));
  mName->setPosition(engine::Vec2(20, plateSize.height / 2));
  mName->setEditCompleteHandler([this] { onNameEdited(); });
  plate->addChild(mName, 1);

  // Music and sound count as on until stored otherwise, the camera as off.
  mMusic = toggle("music_on.png", "music_off.png", engine::Size(162, 109), !settings->getBoolForKey("MUSIC_ON", true));
  mMusic->setPosition(at(0.3f, 0.29f));
  mMusic->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnBGM), true);
  dialog->addChild(mMusic, 10);
  mSound = toggle("sound_on.png", "sound_off.png", engine::Size(162, 109), !settings->getBoolForKey("SOUND_ON", true));
  mSound->setPosition(at(0.5f, 0.29f));
  mSound->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnSound), true);
  dialog->addChild(mSound, 10);
  mCamera = toggle("video_button_on.png", "video_button_off.png", engine::Size(162, 108),
                   !settings->getBoolForKey("CAMERA_ON", false));
  mCamera->setPosition(at(0.7f, 0.29f));
  mCamera->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnCamera), true);
  dialog->addChild(mCamera, 10);

  engine::Sprite* info = engine::Sprite::create(path(kFolder, "info.png"));
  if (info) {
    info->setPosition(at(0.8f, 0.29f));
    dialog->addChild(info, 10);
  }
  cButton* infoButton = cButton::create(80, 80, true);
  infoButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  infoButton->setPosition(at(0.8f, 0.29f));
  infoButton->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnInfo), true);
  dialog->addChild(infoButton, 11);
  engine::Label* help = menu_assets::label(ui("UI_OPTION_CAMERA_HELP"), 20, engine::Size(400, 0));
  cLabel::setOutline(help, 2, engine::Color3B(43, 43, 43), 180);
  engine::Scale9Sprite* helpPanel = engine::Scale9Sprite::create(path("image/General_Popup", "BG_popup.png"));
  if (helpPanel) {
    // Leaves 20 units around the text on each side. The bottom anchor lets a longer translation
    // grow upwards, away from the info icon.
    helpPanel->setContentSize(help->getContentSize() + engine::Size(40, 40));
    helpPanel->setAnchorPoint(engine::Vec2(0.5f, 0));
    helpPanel->setPosition(at(0.8f, 0.35f));
    help->setPosition(engine::Vec2(helpPanel->getContentSize().width / 2, helpPanel->getContentSize().height / 2));
    helpPanel->addChild(help);
    helpPanel->setCascadeOpacityEnabled(true);
    helpPanel->setOpacity(0);
    dialog->addChild(helpPanel, 20);
    mInfoPanel = helpPanel;
  }
  // Covers the dialog above its controls (10 and 11) and below the help panel (20), so a touch
  // that begins anywhere on the dialog can close the help.
  cButton* infoCloser = cButton::create(kWidth, kHeight, false);
  infoCloser->setAnchorPoint(engine::Vec2::ZERO);
  infoCloser->addEvent(kButtonTouchDown, this, event_handler(cOptionPopup::onDownBtnCloseInfo), true);
  dialog->addChild(infoCloser, 16);

  const LocaleId current = cLocalization::sharedLocalization()->getLocale();
  mLanguageButton = button(path(kFolder, "language.png"), path(kFolder, "language_on.png"), engine::Size(404, 99));
  mLanguageButton->setPosition(at(0.5f, 0.67f));
  const char* name = cLocalization::getLocaleStrWithLocaleId(current);
  caption(mLanguageButton, name ? name : "", 3, 0);
  mLanguageButton->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnLanguage), true);
  dialog->addChild(mLanguageButton, 10);

  // The language panel stands over the whole window, above the dialog.
  mLanguagePanel = engine::Node::create();
  mLanguagePanel->setCascadeOpacityEnabled(true);
  mLanguagePanel->setVisible(false);
  mLanguagePanel->setOpacity(0);
  mLanguagePanel->setContentSize(win);
  mLanguagePanel->setPosition(engine::Vec2::ZERO);
  addChild(mLanguagePanel, 20);
  auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160), win.width, win.height);
  mLanguagePanel->addChild(shade, 5);
  cButton* catcher = cButton::create(win.width, win.height, true);
  catcher->setAnchorPoint(engine::Vec2::ZERO);
  mLanguagePanel->addChild(catcher, 5);
  engine::Sprite* board = engine::Sprite::create(path("image/Option/Language", "BG.png"));
  if (!board) board = engine::Sprite::create();
  board->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  mLanguagePanel->addChild(board, 6);
  mLanguageClose = button(path(kFolder, "X.png"), path(kFolder, "X_on.png"), engine::Size(85, 87));
  mLanguageClose->setPosition(engine::Vec2(board->getContentSize().width, board->getContentSize().height));
  mLanguageClose->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnCloseLanguagePanel), true);
  board->addChild(mLanguageClose, 10);
  engine::Sprite* frame = engine::Sprite::create(path("image/Option/Language", "Language.png"));
  if (!frame) frame = engine::Sprite::create();
  frame->setPosition(engine::Vec2(board->getContentSize().width / 2, board->getContentSize().height / 2));
  board->addChild(frame, 1);
  // Takes 7 units off each side; the list and its catcher both sit at (7, 7) to match.
  const engine::Size view = frame->getContentSize() - engine::Size(14, 14);
  mList = cScrollView::create(view);
  mList->setDirection(engine::ScrollView::Direction::VERTICAL);
  mList->setContentSize(engine::Size(view.width, 1217));
  mList->setPosition(engine::Vec2(7, 7));
  frame->addChild(mList, 1);
  for (LocaleId id = 0; id < cLocalization::kLocaleCount; ++id) {
    const char* language = cLocalization::getLocaleStrWithLocaleId(id);
    engine::Label* row = cLabel::create(language ? language : "", "Arial", 42, engine::Size::ZERO,
                                        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    cLabel::setOutline(row, 4, engine::Color3B(43, 43, 43), 180);
    row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With the offset (0, -71 k) the row of locale k stands at the selection place.
    row->setPosition(engine::Vec2(view.width / 2, kRowPitch * static_cast<float>(id) + kSelectedRowY));
    // Keeps a long name inside 300 by 64, less than the row pitch, so neighbouring rows do not run
    // into each other.
    WidgetHelper::AdjustFontSizeByBoundingBox(row, 300, 64);
    row->setTag(id);
    mList->addChild(row);
  }
  if (engine::Sprite* dim = engine::Sprite::create(path("image/Option/Language", "Language_dim.png"))) {
    dim->setPosition(engine::Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
    frame->addChild(dim, 2);
  }
  mListCatcher = cLanguageListCatcher::create(view);
  mListCatcher->setAnchorPoint(engine::Vec2::ZERO);
  mListCatcher->setPosition(engine::Vec2(7, 7));
  // A drag may end outside the list or be cancelled; each ending must lead to a snap, or the list
  // could come to rest between two rows.
  for (int event : {kButtonTouchUpInside, kButtonTouchUpOutside, kButtonTouchCancel})
    mListCatcher->addEvent(event, this, event_handler(cOptionPopup::onUpBtnScrollView), true);
  frame->addChild(mListCatcher, 10);
  // Needs mList, and puts the current locale in the frame, so closing the panel untouched finds
  // mSelected equal to it.
  setLanguage(current);

  cButton* support = button(path(kFolder, "support.png"), path(kFolder, "support_on.png"), engine::Size(404, 99));
  support->setPosition(at(0.5f, 0.49f));
  caption(support, ui("UI_OPTION_SUPPORT"), 3, 0);
  support->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnSupport), true);
  dialog->addChild(support, 10);
  // A linked account shows just the two icons, at 0.3 and 0.7. Otherwise the link button is added,
  // anchored at its right edge: it spans 170 to 770, and the icons move to 880 and 990.
  const bool linked = !cGamePlayer::singleton()->getGameCenterId().empty();
  cButton* social = button(path(kFolder, "facebook.png"), path(kFolder, "facebook.png"), engine::Size(68, 68));
  social->setPosition(linked ? at(0.3f, 0.12f) : at(0.8f, 0.12f));
  social->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnFB), true);
  dialog->addChild(social, 10);
  cButton* games = button(path(kFolder, "gamecentre.png"), path(kFolder, "gamecentre.png"), engine::Size(68, 68));
  games->setPosition(linked ? at(0.7f, 0.12f) : at(0.9f, 0.12f));
  games->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnGC), true);
  dialog->addChild(games, 10);
  if (!linked) {
    mLink = button(path("image/General_Popup", "button.png"), path("image/General_Popup", "button_press.png"),
                   engine::Size(600, 85));
    mLink->setAnchorPoint(engine::Vec2(1, 0.5f));
    mLink->setPosition(at(0.7f, 0.12f));
    mLink->setLabel(ui("GAME_CENTER_LINK"), "Bree Serif", 28, engine::Color3B::WHITE, 2, engine::Color3B(43, 43, 43),
                    180, engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
    mLink->addEvent(kButtonTouchUpInside, this, event_handler(cOptionPopup::onClickBtnLink), true);
    dialog->addChild(mLink, 10);
  }
  return true;
}

// ---- name and switches

void cOptionPopup::onClickBtnEdit(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  mName->openKeyboard();
}

void cOptionPopup::onNameEdited() {
  cGamePlayer* player = cGamePlayer::singleton();
  const std::string typed = mName->getString();
  // An empty entry changes nothing: the field goes back to the stored name.
  if (typed.empty()) {
    mName->setString(player->getDisplayName());
    return;
  }
  // The local model changes at once, without waiting for an answer to the request made next.
  player->setDisplayName(typed);
  logic()->editPlayerDisplayName(typed);
  mName->setString(typed);
}

// Counts on the tap having flipped the toggle already, so isSelected is the new state. Mute is set
// before the music is asked to play, so that switching off does not start it audibly; the play
// call is made in both cases.
void cOptionPopup::onClickBtnBGM(engine::Ref*) {
  const bool off = mMusic->isSelected();
  cAudio::sharedAudio()->setMusicMute(off);
  cAudio::sharedAudio()->playBackgroundMusic(path("audio/bgm", "main_theme.mp3"), false);
  menu_assets::playSound("ButtonGeneral.mp3");
  engine::UserDefault::getInstance()->setBoolForKey("MUSIC_ON", !off);
  engine::UserDefault::getInstance()->flush();
}

void cOptionPopup::onClickBtnSound(engine::Ref*) {
  const bool off = mSound->isSelected();
  cAudio::sharedAudio()->setEffectMute(off);
  menu_assets::playSound("ButtonGeneral.mp3");
  engine::UserDefault::getInstance()->setBoolForKey("SOUND_ON", !off);
  engine::UserDefault::getInstance()->flush();
}

void cOptionPopup::onClickBtnCamera(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  const bool on = !mCamera->isSelected();
  engine::UserDefault::getInstance()->setBoolForKey("CAMERA_ON", on);
  engine::UserDefault::getInstance()->flush();
  // The camera is created only on switching on; switching off just stores the setting.
  if (on) app()->createCamera(engine::Rect(0, 0, 160, 90));
}

void cOptionPopup::onClickBtnInfo(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  if (mInfoPanel) mInfoPanel->runAction(engine::FadeIn::create(0.2f));
}

void cOptionPopup::onDownBtnCloseInfo(engine::Ref*) {
  // Ordinary touches on the dialog can land here too, so a panel that is already transparent
  // starts no fade.
  if (mInfoPanel && mInfoPanel->getOpacity() > 0) mInfoPanel->runAction(engine::FadeOut::create(0.2f));
}

// ---- languages

void cOptionPopup::onClickBtnLanguage(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  // A closing panel may still have a sequence running that ends in Hide; left alone, it would hide
  // the panel just reopened.
  mLanguagePanel->stopAllActions();
  mLanguagePanel->setVisible(true);
  mLanguagePanel->runAction(engine::FadeIn::create(0.2f));
}

// Jumps without animation and selects the row. The offset is minus one pitch per row: locale 3
// gives -213, which brings that row's centre down to kSelectedRowY.
void cOptionPopup::setLanguage(LocaleId locale) {
  mList->setContentOffset(engine::Vec2(0, -kRowPitch * static_cast<float>(locale)), false);
  mSelected = locale;
}

// Handles every kind of release registered for the list. A tap inside the visible part is turned
// into a height in the list's container, which moves with the scroll, and so into a row. Otherwise
// a snap starts 0.2 seconds later and is tried every 0.016 seconds until onUpdateScrollView finds
// the drag over.
void cOptionPopup::onUpBtnScrollView(engine::Ref*) {
  unschedule(kSnapKey);
  // A tap on a row's name picks that row; a drag (or a tap beside every row) snaps.
  if (mListCatcher->wasTap() && mList->getViewRect().containsPoint(mListCatcher->upAt())) {
    const LocaleId row = rowAtContentY(mList->getContainer()->convertToNodeSpace(mListCatcher->upAt()).y);
    if (row >= 0) {
      pickRow(row);
      return;
    }
  }
  scheduleOnce([this](float) { schedule([this](float dt) { onUpdateScrollView(dt); }, 0.016f, kSnapKey); }, 0.2f,
               kSnapStartKey);
}

// Both keys must go: a snap left over from an earlier drag would choose a row from the moving list
// and replace this pick. mSelected is set before the list arrives, and closing the panel during
// the glide relies on that.
void cOptionPopup::pickRow(LocaleId row) {
  unschedule(kSnapStartKey);
  unschedule(kSnapKey);
  mSelected = row;
  mList->setContentOffsetInDuration(engine::Vec2(0, -kRowPitch * static_cast<float>(row)), 0.2f);
}

// Polls until the drag is over, then snaps once and ends its own schedule. An offset of -160 gives
// 195 / 71 = 2, so the list glides to -142.
void cOptionPopup::onUpdateScrollView(float) {
  if (mList->isDragging()) return;
  mSelected = snapRow(mList->getContentOffset().y);
  mList->setContentOffsetInDuration(engine::Vec2(0, -kRowPitch * static_cast<float>(mSelected)), 0.2f);
  unschedule(kSnapKey);
}

void cOptionPopup::onClickBtnCloseLanguagePanel(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  // While a finger still drags the list no row is settled, so the tap on close is ignored.
  if (mList->isDragging()) return;
  // The language in the frame is the one taken, even when the panel is closed before the
  // list's snap has run.
  unschedule(kSnapStartKey);
  unschedule(kSnapKey);
  // A list on its way to a picked or snapped row has that row selected already.
  if (!mList->isAnimatingOffset()) mSelected = snapRow(mList->getContentOffset().y);
  auto* texts = cLocalization::sharedLocalization();
  // An unchanged language only closes the panel. Hide follows the fade, so the transparent panel
  // does not stay visible over the dialog.
  if (mSelected == texts->getLocale()) {
    mLanguagePanel->runAction(engine::Sequence::create(engine::FadeOut::create(0.2f), engine::Hide::create()));
    return;
  }
  // The locale chat channel follows the locale: the old one is left before the new is joined.
  cChatChannels* chat = cOnlineGame::shared() ? &cOnlineGame::shared()->chat() : nullptr;
  // chat is null when no online game exists; without a chat connection there are no channels to
  // change over.
  if (chat && chat->isConnetedPhotonChat()) chat->unsubscribeChannels();
  // The order matters from here on: the locale is set before the search path is refreshed and the
  // channels are joined, and stored before the layer is switched. The switch comes last, when
  // everything else already uses the new language.
  texts->setLocale(mSelected);
  engine::UserDefault::getInstance()->setIntegerForKey("LOCALE_ID", mSelected);
  engine::UserDefault::getInstance()->flush();
  refreshSearchPath();
  if (chat && chat->isConnetedPhotonChat()) chat->subscribeChannels();
  app()->switchLayerTo(15, engine::Integer::create(0));
}

// ---- support, social page, leaderboard

void cOptionPopup::onClickBtnSupport(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  // Arguments are passed as text and fill the placeholders in order, the %d included: player 42 on
  // version 1.0 ends the subject with <42> 1.0.
  const std::string subject =
      formatText("Quellmoor[%s] <%d> %s",
                 {"Android", std::to_string(cGamePlayer::singleton()->getPlayerId()), app()->getProjectVersion()});
  app()->extSendMail(setting(kSupportAddressSetting, "support@quellmoor.example"), subject, "");
}

void cOptionPopup::onClickBtnFB(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  app()->extWebBrowser(setting(kSocialPageSetting, "https://quellmoor.example/community"));
}

void cOptionPopup::openSpinner(const char* key) {
  // Closing first keeps it to one spinner, even when the other sign-in button starts a new wait.
  closeSpinner();
  mSpinner = cSpinningCardPopup::create();
  mSpinner->setString(ui(key));
  mSpinner->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  addChild(mSpinner.get(), kPopupZ);
}

// Can be called with no spinner open. The reference is dropped after closing, so a second call
// does nothing.
void cOptionPopup::closeSpinner() {
  if (mSpinner) mSpinner->close();
  mSpinner = nullptr;
}

// Removes the handlers of both flows from all six ids. Once one result has arrived, handlers left
// on the other ids would answer a later sign-in, even one started by the other button. It relies
// on removeEvent accepting pairs that were not registered.
void cOptionPopup::dropSignInEvents() {
  for (int id : {16, 17, 18, 19, 20, 21}) {
    app()->removeEvent(id, this, event_handler(cOptionPopup::onLoginGameCenterSuccess));
    app()->removeEvent(id, this, event_handler(cOptionPopup::onLoginGameCenterFail));
    app()->removeEvent(id, this, event_handler(cOptionPopup::onLoginGameCenterSuccess2));
    app()->removeEvent(id, this, event_handler(cOptionPopup::onLoginGameCenterFail2));
  }
}

// Shows a message with an OK button; despite its name it also reports a successful link. With
// closesOptions, OK closes the whole options popup as well.
void cOptionPopup::failPopup(const char* key, bool closesOptions) {
  cPopupOK* popup = cPopupOK::create();
  popup->setString(ui(key));
  popup->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  if (closesOptions) popup->setOnOKCallBack([this] { close(); }, true);
  addChild(popup, kPopupZ);
  popup->open();
}

void cOptionPopup::onClickBtnGC(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  openSpinner("UI_CONNECTING");
  // Handlers go in before the login call, so an answer given during that call is not lost. Events
  // 16 and 17 count as success, 18 to 21 as failure.
  for (int id : {16, 17}) app()->addEvent(id, this, event_handler(cOptionPopup::onLoginGameCenterSuccess2), true);
  for (int id : {18, 19, 20, 21}) app()->addEvent(id, this, event_handler(cOptionPopup::onLoginGameCenterFail2), true);
  app()->loginToGameCenter();
}

void cOptionPopup::onLoginGameCenterSuccess2(engine::Ref*) {
  dropSignInEvents();
  closeSpinner();
  logic()->showGameCenterLeaderboard();
}

void cOptionPopup::onLoginGameCenterFail2(engine::Ref*) {
  dropSignInEvents();
  closeSpinner();
  failPopup("GAME_CENTER_LOGIN_FAIL", false);
}

// ---- linking to the games service

void cOptionPopup::onClickBtnLink(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  openSpinner("GAME_CENTER_LINKING");
  // Same sign-in as onClickBtnGC, but these handlers lead on to linking instead of the
  // leaderboard.
  for (int id : {16, 17}) app()->addEvent(id, this, event_handler(cOptionPopup::onLoginGameCenterSuccess), true);
  for (int id : {18, 19, 20, 21}) app()->addEvent(id, this, event_handler(cOptionPopup::onLoginGameCenterFail), true);
  app()->loginToGameCenter();
}

void cOptionPopup::onLoginGameCenterFail(engine::Ref*) {
  dropSignInEvents();
  closeSpinner();
  failPopup("GAME_CENTER_LOGIN_FAIL", false);
}

// The spinner stays open, since signing in is only the first step. Two answers are handled, and
// both are registered before the request; whichever comes removes the other's handler, so that one
// cannot answer a later request.
void cOptionPopup::onLoginGameCenterSuccess(engine::Ref*) {
  dropSignInEvents();
  logic()->addEvent(Event::RequestPlayerInfoWithGameCenterIdSuccess, this,
                    event_handler(cOptionPopup::onGameLogicRequestPlayerInfoWithGameCenterIdSuccess), true, true);
  logic()->addEvent(Event::RequestPlayerInfoWithGameCenterIdNotFound, this,
                    event_handler(cOptionPopup::onGameLogicRequestPlayerInfoWithGameCenterIdNotFound), true, true);
  logic()->requestPlayerInfoWithGameCenterId(app()->getGameCenterId());
}

// The account has no player yet, so it is linked without asking. Also called directly, with null,
// when the user agrees to link in the account popup.
void cOptionPopup::onGameLogicRequestPlayerInfoWithGameCenterIdNotFound(engine::Ref*) {
  logic()->removeEvent(Event::RequestPlayerInfoWithGameCenterIdSuccess, this,
                       event_handler(cOptionPopup::onGameLogicRequestPlayerInfoWithGameCenterIdSuccess));
  logic()->addEvent(Event::LinkPlayerInfoToGameCenterSuccess, this,
                    event_handler(cOptionPopup::onGameLogicLinkPlayerInfoToGameCenterSuccess), true, true);
  logic()->linkPlayerToGameCenter(app()->getGameCenterId());
}

// The games account already belongs to a player, so the user chooses in a popup that names it; the
// name is empty when no record is found. Nothing is linked until the create choice is taken.
void cOptionPopup::onGameLogicRequestPlayerInfoWithGameCenterIdSuccess(engine::Ref*) {
  logic()->removeEvent(Event::RequestPlayerInfoWithGameCenterIdNotFound, this,
                       event_handler(cOptionPopup::onGameLogicRequestPlayerInfoWithGameCenterIdNotFound));
  closeSpinner();
  cOtherPlayer* found = logic()->getOtherPlayerWithGameCenterId();
  cGameCenterAccountPopup* popup = cGameCenterAccountPopup::create(found ? found->getDisplayName() : "", 2);
  popup->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  // Kind 2: "link to this account" is the popup's create choice, "keep" its recover one.
  popup->setOnCreateAccountCallBack([this] {
    // The first spinner was closed for the question, so linking opens a new one, which the link's
    // success handler closes.
    openSpinner("GAME_CENTER_LINKING");
    onGameLogicRequestPlayerInfoWithGameCenterIdNotFound(nullptr);
  });
  addChild(popup, kPopupZ);
  popup->open();
}

void cOptionPopup::onGameLogicLinkPlayerInfoToGameCenterSuccess(engine::Ref*) {
  closeSpinner();
  // OK also closes the options, so the popup is not left showing the layout for an unlinked
  // account.
  failPopup("GAME_CENTER_LINK_SUCCESS", true);
}

void cOptionPopup::onClickBtnClose(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  close();
}
