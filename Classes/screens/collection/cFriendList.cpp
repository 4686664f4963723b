/*
 * Runs the friends popup, whose three tabs show the friend list, a page for adding a friend by id,
 * and the pending requests with a panel to answer them. init builds all pages once and showPage
 * makes one visible. Each server action follows the same path: register handlers, show a popup,
 * send the request through GameLogic, and let the reply event close the popup and show the result.
 * The failure handlers are shared by the id search and by accepting or declining, with
 * mAwaitingReply telling closeBusy whether they are still needed.
 */
#include "screens/collection/cFriendList.h"

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/app/cApplication.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cScrollView.h"
#include "framework/widgets/cTextField.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"
#include "screens/collection/FriendListRules.h"
#include "screens/collection/FriendMatch.h"
#include "screens/collection/cFriendTags.h"
#include "screens/menu/MenuAssets.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/FriendList";
constexpr const char* kPopupFolder = "image/General_Popup";
const engine::Color3B kOutline(43, 43, 43);
const engine::Color3B kGold(248, 195, 81);
constexpr int kNumericInput = 2;
// Limits what can be typed into the id field; ids are copied out through nineDigits.
constexpr int kIdLength = 9;
// The failures that end a request for good (connection, update, maintenance, login, action).
constexpr int kFailureEvents[] = {Event::ConnectingError, Event::ForceUpdate, Event::Maintenance,
                                  Event::SimultaneouslyLogin, Event::ActionFail};

GameLogic* logic() { return GameLogic::Singleton(); }
engine::Size window() { return engine::Director::getInstance()->getWinSize(); }
engine::Vec2 centre() { return engine::Vec2(window().width / 2, window().height / 2); }

engine::Label* text(const std::string& value, float size, const engine::Size& box = engine::Size::ZERO,
                    engine::TextHAlignment align = engine::TextHAlignment::Center,
                    const engine::Color3B& colour = engine::Color3B::WHITE) {
  engine::Label* label = cLabel::create(value, "Bree Serif", size, box, align, engine::TextVAlignment::Center);
  label->setColor(colour);
  cLabel::setOutline(label, 2, kOutline, 255);
  return label;
}

engine::Sprite* picture(const char* file) { return menu_assets::sprite(path(kFolder, file)); }

// Turns fractions of a node's size into a position inside it: (0.5, 0.08) on an 800 x 600 node is
// (400, 48).
engine::Vec2 at(const engine::Node* node, float x, float y) {
  return engine::Vec2(node->getContentSize().width * x, node->getContentSize().height * y);
}

// The down picture serves both the pressed and the third state. The caption is given the width w -
// 16, so 209 on a button 225 wide.
cButton* captioned(float w, float h, const std::string& normal, const std::string& down, const std::string& caption) {
  cButton* button = cButton::create(w, h, true);
  button->setSprite(normal, down, down);
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  button->setLabel(caption, "Bree Serif", 28, engine::Color3B::WHITE, 2, engine::Color3B::BLACK, 255,
                   engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center, true, w - 16);
  return button;
}

cButton* yesNoButton(const std::string& caption) {
  return captioned(225, 79, path(kPopupFolder, "yesno_button.png"), path(kPopupFolder, "yesno_button_on.png"), caption);
}

}  // namespace

// A popup whose init fails is deleted here and null returned. Otherwise it is autoreleased, so the
// caller has to add it to a parent or keep a reference.
cFriendList* cFriendList::create() {
  auto* popup = new cFriendList();
  if (!popup->init()) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

// The pages take their size from mContentSize and their place from mBackground, so both come
// first. The opening tab is chosen last, because it touches all three pages, the request panel and
// the friend rows.
bool cFriendList::init() {
  cButton::setAllButtonsEnabled(true);
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 180), window().width, window().height, true)) return false;
  setPosition(centre());
  mBackground = picture("BG.png");
  mBackground->setPosition(centre());
  addChild(mBackground);
  const engine::Size bg = mBackground->getContentSize();
  if (engine::Sprite* frame = picture("frame.png")) {
    frame->setPosition(at(mBackground, 0.5f, 0.5f));
    // At 101 the frame is drawn over the pages at 3, the tabs at 5, the close button at 10 and the
    // request panel at 20.
    mBackground->addChild(frame, 101);
  }
  // The area of each page: a background of 800 x 600 leaves 784 x 408.
  mContentSize = engine::Size(bg.width - 16, bg.height * 0.7f - 12);

  mClose = cButton::create(85, 87, true);
  mClose->setSprite(path("image/Option", "X.png"), path("image/Option", "X_on.png"));
  mClose->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mClose->setPosition(engine::Vec2(bg.width, bg.height));
  // Registered for a single touch, so a second one during closing cannot run mOnClose again.
  mClose->addOneTimeEvent(kButtonTouchUpInside, this, event_handler(cFriendList::onClickBtnClose));
  mBackground->addChild(mClose, 10);

  buildHeader();
  buildTabs();
  mFriendPage = buildListPage(mFriendView, mFriendRows, mFriendMessage);
  buildAddPage();
  mPendingPage = buildListPage(mPendingView, mPendingRows, mPendingMessage);
  buildRequestPanel();

  logic()->addEvent(Event::FriendStatusUpdated, this, event_handler(cFriendList::onFriendStatusUpdated), true);
  logic()->addEvent(Event::PVPFriendBattleFail, this, event_handler(cFriendList::onInviteFriendPVPFail), true);
  logic()->addEvent(Event::PVPOpponentInfoReady, this, event_handler(cFriendList::onGameLogicPVPOpponentInfoReady),
                    true);
  // Opens the friend page and sends the first request; the null sender keeps it silent.
  onClickBtnFriendPvp(nullptr);
  // Selected by hand, since the handler above shows the page but does not touch the tabs.
  mTabs[0]->setSelected(true);
  return true;
}

// ---- building

void cFriendList::buildHeader() {
  const float y = mBackground->getContentSize().height * 0.92f;
  engine::Sprite* icon = picture("League_icon_Temp.png");
  // Anchored at its right edge, so the texts can start 10 units beyond its x whatever its width.
  icon->setAnchorPoint(engine::Vec2(1, 0.5f));
  icon->setPosition(engine::Vec2(mBackground->getContentSize().width * 0.2f, y));
  mBackground->addChild(icon, 2);
  const float left = icon->getPositionX() + 10;
  engine::Label* name =
      text(cGamePlayer::singleton()->getDisplayName(), 27, engine::Size(400, 40), engine::TextHAlignment::Left);
  name->setAnchorPoint(engine::Vec2(0, 0.5f));
  name->setPosition(engine::Vec2(left, y + 20));
  mBackground->addChild(name, 2);
  // Shows the default text until the first friend list arrives and updateOnlineCount replaces it.
  mOnlineCount =
      text(ui("UI_FRIEND_LIST_PLAYER_ONLINE_DEFAULT"), 27, engine::Size(400, 40), engine::TextHAlignment::Left);
  mOnlineCount->setAnchorPoint(engine::Vec2(0, 0.5f));
  mOnlineCount->setPosition(engine::Vec2(left, y - 20));
  mBackground->addChild(mOnlineCount, 2);
}

void cFriendList::buildTabs() {
  const char* keys[3] = {"UI_FRIEND_LIST_DEFAULT", "UI_FRIEND_LIST_ADD", "UI_FRIEND_LIST_PENDING"};
  const float xs[3] = {0.18f, 0.5f, 0.82f};
  // The three arrays run in step. Index 2 is the page of pending requests, although its handler is
  // named onClickBtnFriendEdit.
  const EventHandler handlers[3] = {event_handler(cFriendList::onClickBtnFriendPvp),
                                    event_handler(cFriendList::onClickBtnFriendAdd),
                                    event_handler(cFriendList::onClickBtnFriendEdit)};
  for (int i = 0; i < 3; ++i) {
    cRadioButton* tab = cRadioButton::create(186, 80, true);
    tab->setSprite(path(kFolder, "button.png"), path(kFolder, "button_press.png"), path(kFolder, "button_on.png"));
    tab->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    tab->setPosition(at(mBackground, xs[i], 0.08f));
    engine::Label* caption =
        tab->setLabel(ui(keys[i]), "Bree Serif", 26, engine::Color3B::WHITE, 2, engine::Color3B::BLACK, 255,
                      engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
    if (caption) WidgetHelper::AdjustFontSizeByBoundingBox(caption, 150, 70);
    tab->addEvent(kButtonTouchUpInside, this, handlers[i], true);
    mBackground->addChild(tab, 5);
    mTabs[i] = tab;
    // Tab 0 is the head of the radio group and already exists when the others link to it.
    if (i > 0) mTabs[0]->linkButton(tab);
  }
  mNotice = menu_assets::sprite(path("image/General_UI", "notice.png"));
  mNotice->setPosition(engine::Vec2(30, mTabs[2]->getContentSize().height - 10));
  // Decided once, when the popup is built; opening the pending tab hides it.
  mNotice->setVisible(logic()->isAddFriendNewNoticeCount());
  mNotice->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
  mTabs[2]->addChild(mNotice, 5);
}

// Builds one scrolling page and hands its parts back through the three references, so the friend
// and pending pages share this code. Rows sit in their own node inside the view, which lets redraw
// empty the list without touching the view.
engine::Node* cFriendList::buildListPage(cScrollView*& view, engine::Node*& rows, engine::Label*& message) {
  engine::Node* page = engine::Node::create();
  page->setContentSize(mContentSize);
  page->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  page->setPosition(at(mBackground, 0.5f, 0.5f));
  mBackground->addChild(page, 3);
  message = text(ui("UI_LOADING_DOT"), 22, mContentSize);
  message->setAnchorPoint(engine::Vec2::ZERO);
  message->setVisible(false);
  // Lies under the scroll view, which is no hindrance because the text is shown only while there
  // are no rows.
  page->addChild(message, 1);
  view = cScrollView::create(mContentSize);
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setContentOffset(engine::Vec2::ZERO, false);
  rows = engine::Node::create();
  rows->setContentSize(mContentSize);
  view->addChild(rows);
  page->addChild(view, 2);
  return page;
}

void cFriendList::buildAddPage() {
  mAddPage = engine::Node::create();
  mAddPage->setContentSize(mContentSize);
  mAddPage->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mAddPage->setPosition(at(mBackground, 0.5f, 0.5f));
  mBackground->addChild(mAddPage, 3);

  engine::Sprite* own = picture("yourplayerid_bg.png");
  own->setPosition(at(mAddPage, 0.5f, 0.75f));
  mAddPage->addChild(own);
  engine::Sprite* caption = picture("yourplayerID.png");
  caption->setPosition(at(own, 0.3f, 0.72f));
  own->addChild(caption);
  engine::Label* captionText = text(ui("UI_FRIEND_LIST_PLAYER_ID"), 22, caption->getContentSize());
  captionText->setAnchorPoint(engine::Vec2::ZERO);
  caption->addChild(captionText);
  engine::Sprite* number = picture("playerID_number.png");
  number->setPosition(at(own, 0.3f, 0.35f));
  own->addChild(number);
  engine::Label* digits =
      text(friend_rules::groupedId(cGamePlayer::singleton()->getPlayerId()), 27, number->getContentSize());
  digits->setAnchorPoint(engine::Vec2::ZERO);
  // The name lets the label be found among the children of its picture.
  digits->setName("playerId");
  number->addChild(digits);
  engine::Label* hint = text(ui("UI_FRIEND_LIST_THIS_ID"), 18, engine::Size(own->getContentSize().width * 0.42f, 80));
  hint->setPosition(at(own, 0.75f, 0.5f));
  own->addChild(hint);

  mCopy = cButton::create(89, 89, true);
  mCopy->setSprite(path(kFolder, "copy.png"), path(kFolder, "copy_on.png"), path(kFolder, "copy_on.png"));
  mCopy->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mCopy->setPosition(engine::Vec2(own->getPositionX() + own->getContentSize().width / 2 + 60, own->getPositionY()));
  if (engine::Label* label = mCopy->setLabel(ui("UI_FRIEND_LIST_COPY"), "Bree Serif", 20, engine::Color3B::WHITE, 2,
                                             engine::Color3B::BLACK, 255, engine::Vec2(0, -30),
                                             engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0))
    WidgetHelper::AdjustFontSizeByBoundingBox(label, 55, 30);
  mCopy->addEvent(kButtonTouchUpInside, this, event_handler(cFriendList::onClickBtnCopyPlayerID), true);
  mAddPage->addChild(mCopy, 2);

  engine::Sprite* find = picture("findfriend_BG.png");
  find->setPosition(at(mAddPage, 0.5f, 0.3f));
  mAddPage->addChild(find);
  engine::Label* title =
      text(ui("UI_FRIEND_LIST_FIND_FRIENDS"), 27, engine::Size::ZERO, engine::TextHAlignment::Center, kGold);
  title->setPosition(at(find, 0.5f, 0.85f));
  find->addChild(title);
  engine::Label* idHint = text(ui("UI_FRIEND_LIST_FIND_FRIEND_ID"), 18);
  idHint->setPosition(at(find, 0.35f, 0.6f));
  find->addChild(idHint);
  engine::Sprite* field = picture("findfriend_number.png");
  field->setPosition(at(find, 0.35f, 0.3f));
  find->addChild(field);
  mIdField = cTextField::create("Bree Serif", 28, engine::Size(380, 50));
  mIdField->setMaxLength(kIdLength);
  mIdField->setInputMode(kNumericInput);
  mIdField->setString("");
  mIdField->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mIdField->setPosition(at(field, 0.5f, 0.5f));
  // The handler captures a plain pointer: a counted reference would make the field hold itself
  // through its own handler and never be released.
  cTextField* idField = mIdField;
  mIdField->setEditCompleteHandler([idField] { idField->setString(idField->getString()); });
  field->addChild(mIdField);

  mFind = yesNoButton(ui("UI_FRIEND_LIST_FIND"));
  mFind->setPosition(at(find, 0.8f, 0.35f));
  mFind->addEvent(kButtonTouchUpInside, this, event_handler(cFriendList::onClickBtnFindFriend), true);
  find->addChild(mFind, 2);
}

// Builds the panel hidden above pages, tabs and close button. showRequestPanel fills in the name
// and shows it.
void cFriendList::buildRequestPanel() {
  mRequestPanel = engine::Node::create();
  mRequestPanel->setPosition(engine::Vec2::ZERO);
  mBackground->addChild(mRequestPanel, 20);
  engine::Sprite* panel = picture("BG_request.png");
  panel->setAnchorPoint(engine::Vec2::ZERO);
  mRequestPanel->addChild(panel);
  mRequestPanel->setContentSize(panel->getContentSize());
  // The panel takes the touches of the page below it.
  cButton* veil = cButton::create(panel->getContentSize().width, panel->getContentSize().height, true);
  veil->setAnchorPoint(engine::Vec2::ZERO);
  // Drawn behind the panel's other children, so the answer buttons at 2 lie above it.
  panel->addChild(veil, -1);

  engine::Label* title =
      text(ui("UI_FRIEND_LIST_FIND_FRIEND_REQUEST"), 30, engine::Size::ZERO, engine::TextHAlignment::Center, kGold);
  title->setPosition(at(panel, 0.5f, 0.95f));
  panel->addChild(title, 1);
  engine::Sprite* row = picture("Player_bg.png");
  row->setPosition(at(panel, 0.5f, 0.7f));
  panel->addChild(row, 1);
  engine::Sprite* icon = picture("League_icon_player_temp.png");
  icon->setPosition(at(row, 0.16f, 0.5f));
  row->addChild(icon);
  // The text is a filler until showRequestPanel sets the player's name.
  mRequestName = cLabel::create("Player", "Bree Serif", 28, engine::Size(400, 40), engine::TextHAlignment::Left,
                                engine::TextVAlignment::Center);
  mRequestName->setColor(kGold);
  cLabel::setOutline(mRequestName, 2, kOutline, 255);
  mRequestName->setAnchorPoint(engine::Vec2(0, 0.5f));
  mRequestName->setPosition(at(row, 0.25f, 0.5f));
  row->addChild(mRequestName);
  engine::Label* question =
      text(ui("UI_FRIEND_LIST_EDIT_FRIEND_REQUEST"), 27, engine::Size(panel->getContentSize().width * 0.8f, 80));
  question->setPosition(at(panel, 0.5f, 0.55f));
  panel->addChild(question, 1);

  mAccept =
      captioned(381, 90, path(kFolder, "Accept.png"), path(kFolder, "Accept_press.png"), ui("UI_FRIEND_LIST_ACCEPT"));
  mAccept->setPosition(at(panel, 0.5f, 0.4f));
  mAccept->addEvent(kButtonTouchUpInside, this, event_handler(cFriendList::onClickBtnRequestFriendAccept), true);
  panel->addChild(mAccept, 2);
  mDecline = yesNoButton(ui("UI_FRIEND_LIST_DECLINE"));
  mDecline->setPosition(at(panel, 0.25f, 0.2f));
  mDecline->addEvent(kButtonTouchUpInside, this, event_handler(cFriendList::onClickBtnRequestFriendDecline), true);
  panel->addChild(mDecline, 2);
  mCancel = yesNoButton(ui("UI_FRIEND_LIST_CANCEL"));
  mCancel->setPosition(at(panel, 0.75f, 0.2f));
  mCancel->addEvent(kButtonTouchUpInside, this, event_handler(cFriendList::onClickBtnRequestFriendCancel), true);
  panel->addChild(mCancel, 2);
  mRequestPanel->setVisible(false);
}

// ---- tabs and pages

void cFriendList::showPage(engine::Node* page) {
  // Exactly one of the three pages stays visible. The request panel is hidden as well, so whoever
  // wants it must show it after this call.
  for (engine::Node* each : {mFriendPage, mAddPage, mPendingPage}) each->setVisible(each == page);
  mRequestPanel->setVisible(false);
}

void cFriendList::onClickBtnFriendPvp(engine::Ref* sender) {
  // Called with null by init and onDeleteFriend, where the player did not touch the tab.
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  showPage(mFriendPage);
  requestFriendList();
}

void cFriendList::onClickBtnFriendAdd(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  showPage(mAddPage);
}

void cFriendList::onClickBtnFriendEdit(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  showPage(mPendingPage);
  // Opening the page counts as having looked: the notice goes and the count is saved before the
  // new list is asked for.
  mNotice->setVisible(false);
  logic()->saveAddFriendNewNoticeCount();
  requestPendingFriendList();
}

// ---- lists

void cFriendList::requestFriendList() {
  mFriendMessage->setString(ui("UI_LOADING_DOT"));
  // The loading text appears only over an empty list, so a refresh leaves the old rows in view
  // until the reply.
  mFriendMessage->setVisible(mFriendRows->getChildrenCount() == 0);
  // Registered before the request goes out, so a reply that comes at once is not missed. It serves
  // one reply, which is why each request registers it anew.
  logic()->addOneTimeEvent(Event::RequestFriendList, this, event_handler(cFriendList::onRequestFriendList));
  logic()->requestFriendList();
}

void cFriendList::requestPendingFriendList() {
  mPendingMessage->setString(ui("UI_LOADING_DOT"));
  // As on the friend page, existing rows stay visible while the new list loads.
  mPendingMessage->setVisible(mPendingRows->getChildrenCount() == 0);
  logic()->addOneTimeEvent(Event::RequestPendingFriendList, this,
                           event_handler(cFriendList::onRequestPendingFriendList));
  logic()->requestPendingFriendList();
}

// The event only says that the reply is in; the list itself is read from GameLogic.
void cFriendList::onRequestFriendList(engine::Ref*) { updateFriendListUI(logic()->getFriendList()); }

void cFriendList::onRequestPendingFriendList(engine::Ref*) {
  const std::vector<cOtherPlayer*> pending = logic()->getPendingFriendList();
  updatePendingFriendListUI(pending);
  logic()->setAddFriendNewNoticeCount(static_cast<int>(pending.size()));
}

// Orders by ascending status value. Equal values compare false both ways, as a sort needs.
bool cFriendList::sortOtherPlayerByStatus(const cOtherPlayer* a, const cOtherPlayer* b) {
  return a->getStatus() < b->getStatus();
}

// Puts players with an invitation first; two that both have one, or both lack it, count as equal.
bool cFriendList::sortOtherPlayerByInvitation(const cOtherPlayer* a, const cOtherPlayer* b) {
  return a->getHasInvitation() && !b->getHasInvitation();
}

void cFriendList::clearFriendList() { mFriendRows->removeAllChildrenWithCleanup(true); }
void cFriendList::clearPendingFriendList() { mPendingRows->removeAllChildrenWithCleanup(true); }

// Rebuilds all rows from the top down. With a row height of 100 and ten players h is 1000; in a
// view 408 high the offset is 408 - 1000 = -592, which shows the top of the list. With three
// players it is 408 - 300 = 108, so a short list also starts at the top.
void cFriendList::redraw(cScrollView* view, engine::Node* rows, const std::vector<cOtherPlayer*>& ordered,
                         bool friends) {
  rows->removeAllChildrenWithCleanup(true);
  const float h = kRowHeight * static_cast<float>(ordered.size());
  view->setContentSize(engine::Size(mContentSize.width, h));
  rows->setContentSize(engine::Size(mContentSize.width, h));
  view->setContentOffset(engine::Vec2(0, view->getViewSize().height - h), false);
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    // The casts give both branches one type; the flag picks the friend row or the pending row.
    engine::Node* row = friends ? static_cast<engine::Node*>(cFriendTag::create(ordered[i], this))
                                : static_cast<engine::Node*>(cFriendEditTag::create(ordered[i], this));
    // A row that cannot be made leaves its place empty, as positions follow the index i.
    if (!row) continue;
    row->setAnchorPoint(engine::Vec2(0.5f, 1));
    row->setTag(ordered[i]->getPlayerId());
    // y grows upwards, so the first row's top is at h - 8 and each further one a row height lower.
    row->setPosition(engine::Vec2(mContentSize.width / 2, h - 8 - kRowHeight * static_cast<float>(i)));
    rows->addChild(row);
  }
}

void cFriendList::updateFriendListUI(const std::vector<cOtherPlayer*>& players) {
  mFriendMessage->setString(ui("UI_FRIEND_LIST_VIEW_FRIEND_REQUEST"));
  // The hint takes the place of the loading text, and only when the reply holds no friends.
  mFriendMessage->setVisible(players.empty());
  const std::vector<cOtherPlayer*> ordered = friend_rules::listOrder(players);
  redraw(mFriendView, mFriendRows, ordered, true);
  updateOnlineCount(friend_rules::reachableCount(ordered), static_cast<int>(ordered.size()));
}

void cFriendList::updatePendingFriendListUI(const std::vector<cOtherPlayer*>& players) {
  mPendingMessage->setString(ui("UI_FRIEND_LIST_TAP_ADD"));
  mPendingMessage->setVisible(players.empty());
  redraw(mPendingView, mPendingRows, friend_rules::listOrder(players), false);
}

void cFriendList::updateOnlineCount(int reachable, int count) {
  // The reachable friends fill the first place in the text, the total the second.
  mOnlineCount->setString(
      formatText(ui("UI_FRIEND_LIST_PLAYER_ONLINE"), {std::to_string(reachable), std::to_string(count)}));
}

// Refreshes the rows in place, without a request or a redraw, so scroll position and order stay as
// they are until the next list arrives.
void cFriendList::onFriendStatusUpdated(engine::Ref*) {
  std::vector<cOtherPlayer*> shown;
  for (engine::Node* child : mFriendRows->getChildren())
    if (auto* row = dynamic_cast<cFriendTag*>(child)) {
      row->updateFriendTag();
      // The count is taken from the rows on screen, so the header agrees with what the player
      // sees.
      shown.push_back(row->getPlayer());
    }
  updateOnlineCount(friend_rules::reachableCount(shown), static_cast<int>(shown.size()));
  for (engine::Node* child : mPendingRows->getChildren())
    if (auto* row = dynamic_cast<cFriendEditTag*>(child)) row->updateTag();
}

// ---- the request panel

void cFriendList::showRequestPanel(cOtherPlayer* player) {
  // Must come before the panel is shown, because showPage hides it.
  showPage(mPendingPage);
  mRequestPanel->setVisible(true);
  mRequestName->setString(player ? player->getDisplayName() : std::string());
  // The player that accept and decline act on. With null the name is blank and both buttons do
  // nothing.
  mPendingPlayer = player;
}

// Begins accepting or declining: all buttons go off and a popup without a button appears, so the
// player waits until endProgress or onRequestFailed turns them on again.
void cFriendList::startProgress(const char* textKey) {
  menu_assets::playSound("ButtonGeneral.mp3");
  cButton::setAllButtonsEnabled(false);
  // Tells closeBusy to leave the failure handlers in place while this request is open.
  mAwaitingReply = true;
  mProgress = engine::RefPtr<cPopupOK>(cPopupOK::create());
  mProgress->setString(ui(textKey));
  mProgress->setBtnVisible(false);
  showMessage(mProgress.get());
  watchFailures();
}

// Ends a request that got its reply: the failure handlers go, the buttons work again, and a popup
// with an OK button replaces the one without.
void cFriendList::endProgress(const char* textKey) {
  for (int failure : kFailureEvents) logic()->removeEvent(failure, this, event_handler(cFriendList::onRequestFailed));
  mAwaitingReply = false;
  cButton::setAllButtonsEnabled(true);
  if (mProgress) mProgress->close();
  mProgress = engine::RefPtr<cPopupOK>(cPopupOK::create());
  mProgress->setString(ui(textKey));
  mProgress->setBtnVisible(true);
  mProgress->setBtnString(ui("OK"));
  showMessage(mProgress.get());
  // Shows the pending page again, which hides the request panel and asks for the list without the
  // request just answered.
  onClickBtnFriendEdit(nullptr);
}

void cFriendList::onRequestFailed(engine::Ref*) {
  // The reply handlers stay registered: a request the failure popup sends again still ends
  // as it would have.
  for (int failure : kFailureEvents) logic()->removeEvent(failure, this, event_handler(cFriendList::onRequestFailed));
  // Cleared before closeBusy runs, so that it no longer treats a reply as awaited.
  mAwaitingReply = false;
  cButton::setAllButtonsEnabled(true);
  if (mProgress) mProgress->close();
  mProgress = nullptr;
  // A failure also ends an id search, so its spinning popup closes too.
  closeBusy();
}

void cFriendList::watchFailures() {
  for (int failure : kFailureEvents)
    logic()->addEvent(failure, this, event_handler(cFriendList::onRequestFailed), true, true);
}

void cFriendList::onClickBtnRequestFriendAccept(engine::Ref*) {
  // Nothing to answer until showRequestPanel has set a player.
  if (!mPendingPlayer) return;
  startProgress("UI_FRIEND_LIST_ACCEPTING_REQUEST");
  // One request fewer: a count of 3 becomes 2 and is saved before the reply.
  logic()->setAddFriendNewNoticeCount(logic()->getAddFriendnewNoticeCount() - 1);
  logic()->saveAddFriendNewNoticeCount();
  // The reply handler stands before the request is sent; it leads to endProgress.
  logic()->addEvent(Event::AcceptFriend, this, event_handler(cFriendList::onAcceptFriend), true);
  logic()->acceptFriend(mPendingPlayer->getPlayerId());
}

void cFriendList::onClickBtnRequestFriendDecline(engine::Ref*) {
  if (!mPendingPlayer) return;
  startProgress("UI_FRIEND_LIST_DECLINING_REQUEST");
  logic()->setAddFriendNewNoticeCount(logic()->getAddFriendnewNoticeCount() - 1);
  logic()->saveAddFriendNewNoticeCount();
  logic()->addEvent(Event::RejectFriend, this, event_handler(cFriendList::onRejectFriend), true);
  logic()->rejectFriend(mPendingPlayer->getPlayerId());
}

void cFriendList::onClickBtnRequestFriendCancel(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  // Only hides the panel. The pending list beneath it is still there and no request is sent.
  mRequestPanel->setVisible(false);
}

void cFriendList::onAcceptFriend(engine::Ref*) { endProgress("UI_FRIEND_LIST_FRIEND_ACCEPTED"); }
void cFriendList::onRejectFriend(engine::Ref*) { endProgress("UI_FRIEND_LIST_FRIEND_REJECTED"); }

void cFriendList::onDeleteFriend(engine::Ref*) {
  // Turns the shared switch on again before the OK popup, whose button could not be touched
  // otherwise.
  cButton::setAllButtonsEnabled(true);
  cPopupOK* done = cPopupOK::create();
  done->setString(ui("UI_FRIEND_LIST_FRIEND_DELETED"));
  done->setBtnString(ui("OK"));
  showMessage(done);
  // Returns to the friend page without a sound and loads the list anew.
  onClickBtnFriendPvp(nullptr);
}

// ---- the add page

void cFriendList::onClickBtnCopyPlayerID(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  cApplication::sharedApplication()->copyToPasteboard(
      friend_rules::nineDigits(cGamePlayer::singleton()->getPlayerId()));
}

void cFriendList::onClickBtnFindFriend(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  const std::optional<int> id = friend_rules::typedPlayerId(mIdField->getString());
  // Text that does not form an id ends here: no popup, no request.
  if (!id) return;
  // Drops the popup of an earlier search before a new one takes its place in mBusy.
  closeBusy();
  mBusy = engine::RefPtr<cSpinningCardPopup>(cSpinningCardPopup::create());
  mBusy->setString(ui("UI_CONNECTING"));
  mBusy->setPosition(centre());
  addChild(mBusy.get(), kBusyZOrder);
  watchFailures();
  // The search has two steps: the player is looked up first, and only when found does
  // onSearchPlayerSuccess send the friend request. The spinning popup stays open across both.
  logic()->addEvent(Event::RequestPlayerInfoSuccess, this, event_handler(cFriendList::onSearchPlayerSuccess), true);
  logic()->addEvent(Event::RequestPlayerInfoNotFound, this, event_handler(cFriendList::onSearchPlayerFail), true);
  logic()->requestPlayerInfo(*id);
}

void cFriendList::onSearchPlayerSuccess(engine::Ref*) {
  // Success and not found exclude each other, so whichever comes removes both handlers and the
  // next search starts with none left over.
  logic()->removeEvent(Event::RequestPlayerInfoSuccess, this, event_handler(cFriendList::onSearchPlayerSuccess));
  logic()->removeEvent(Event::RequestPlayerInfoNotFound, this, event_handler(cFriendList::onSearchPlayerFail));
  // Read from the field again, as the event's argument is not used. If it no longer gives an id,
  // the search ends without a request.
  const std::optional<int> id = friend_rules::typedPlayerId(mIdField->getString());
  if (!id) {
    closeBusy();
    return;
  }
  // One of these two answers is expected; each handler removes the other's registration.
  logic()->addOneTimeEvent(Event::AddFriendAlreadySent, this, event_handler(cFriendList::onAddFriendAlready));
  logic()->addOneTimeEvent(Event::AddFriend, this, event_handler(cFriendList::onAddFriend));
  logic()->addFriend(*id);
}

void cFriendList::onSearchPlayerFail(engine::Ref*) {
  logic()->removeEvent(Event::RequestPlayerInfoSuccess, this, event_handler(cFriendList::onSearchPlayerSuccess));
  logic()->removeEvent(Event::RequestPlayerInfoNotFound, this, event_handler(cFriendList::onSearchPlayerFail));
  // Closed before the message opens, so the two popups do not overlap.
  closeBusy();
  cPopupOK* message = cPopupOK::create();
  message->setString(ui("UI_FRIEND_LIST_ID_NOT_EXIST"));
  showMessage(message);
}

void cFriendList::onAddFriend(engine::Ref*) {
  // The one-time handler that did not run would otherwise stay for the next request and answer it
  // as well.
  logic()->removeEvent(Event::AddFriendAlreadySent, this, event_handler(cFriendList::onAddFriendAlready));
  closeBusy();
  // Emptied after a request was sent, ready for another id; onSearchPlayerFail leaves the text so
  // it can be corrected.
  mIdField->setString("");
  cPopupOK* message = cPopupOK::create();
  message->setString(ui("UI_FRIEND_LIST_FRIEND_REQUEST_SENT"));
  showMessage(message);
}

void cFriendList::onAddFriendAlready(engine::Ref*) {
  logic()->removeEvent(Event::AddFriend, this, event_handler(cFriendList::onAddFriend));
  closeBusy();
  mIdField->setString("");
  cPopupOK* message = cPopupOK::create();
  message->setString(ui("UI_FRIEND_LIST_FRIEND_ALREADY_SENT"));
  showMessage(message);
}

// Safe to call without an open popup. The failure handlers are shared, so they are removed only
// when no accept or decline still awaits its reply.
void cFriendList::closeBusy() {
  if (mBusy) mBusy->close();
  mBusy = nullptr;
  if (!mAwaitingReply)
    for (int failure : kFailureEvents) logic()->removeEvent(failure, this, event_handler(cFriendList::onRequestFailed));
}

// ---- friend battles

void cFriendList::addWaitingPopup(cPopupOK* popup) {
  // One per invitation while the popup is open: those that closed and left go.
  std::erase_if(mWaiting, [](const engine::RefPtr<cPopupOK>& shown) { return !shown->getParent(); });
  // The counted reference keeps a closed popup alive until the next call, so its parent can still
  // be asked for above.
  mWaiting.emplace_back(popup);
  showMessage(popup);
}

void cFriendList::onInviteFriendPVPFail(engine::Ref*) {
  // Closes all waiting popups, whichever invitation failed. The entries stay in mWaiting until
  // addWaitingPopup next sorts out those without a parent.
  for (const auto& popup : mWaiting) popup->close();
}

void cFriendList::onGameLogicPVPOpponentInfoReady(engine::Ref*) { friend_match::startBattle(); }

// ---- closing and messages

void cFriendList::showMessage(cPopupView* popup) {
  popup->setPosition(centre());
  addChild(popup, kMessageZOrder);
  popup->open();
}

void cFriendList::onClickBtnClose(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  // Runs before close(), while the popup is still in place. The friends button uses it to ask for
  // fresh lists.
  if (mOnClose) mOnClose();
  close();
}
