/*
 * Shows chat as two lists of label rows, world and local, that share one scroll container and swap
 * visibility with a toggle. Opening the popup copies the messages the channels already hold; after
 * that, each receive event appends the latest batch, even to the list that is hidden. Every
 * message takes the same path: its labels are built, surplus old rows are dropped, the list is
 * restacked and the scroll content is fitted to the shown list. The toggle's state alone decides
 * which list is fitted and which channel a typed line goes to.
 */
#include "screens/collection/cChatPopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cScrollView.h"
#include "framework/widgets/cTextField.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/cChatChannels.h"
#include "game/pvp/cOnlineGame.h"
#include "screens/menu/MenuAssets.h"

using menu_assets::path;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/DialogBox";
constexpr const char* kRowFont = "Arial";
constexpr float kRowFontSize = 22;
constexpr int kRowZ = 10;
const engine::Color3B kSenderColour(248, 195, 81);

// The middle anchor makes the positions in init() the centre of the button.
cButton* imageButton(float width, float height, const std::string& normal, const std::string& down) {
  cButton* button = cButton::create(width, height, true);
  button->setSprite(normal, down);
  button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  return button;
}

}  // namespace

// The popup comes back autoreleased, so it stays alive only once a parent or a reference holds it.
cChatPopup* cChatPopup::create() {
  auto* popup = new cChatPopup();
  if (!popup->init()) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

// Looked up again at each use and never stored, since there may be no online game; callers have to
// test for null.
cChatChannels* cChatPopup::chat() {
  cOnlineGame* online = cOnlineGame::shared();
  return online ? &online->chat() : nullptr;
}

// Malformed bytes go first, so the limit counts only characters that can be shown. A negative
// limit is raised to 0 before the cast, because -1 as an unsigned size would become a huge number
// and cut nothing.
std::string cChatPopup::shownText(const std::string& text, int limit) {
  return engine::utf8::truncate(engine::utf8::sanitize(text), static_cast<std::size_t>(std::max(0, limit)));
}

bool cChatPopup::init() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 180), win.width, win.height, true)) return false;

  // Everything below is placed as a share of this picture's size and added to it, so moving the
  // board moves the whole window.
  engine::Sprite* background = menu_assets::sprite(path(kFolder, "bg.png"));
  background->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  addChild(background);
  mBackground = background;
  const engine::Size bg = background->getContentSize();

  mClose = imageButton(85, 87, path("image/Option", "X.png"), path("image/Option", "X_on.png"));
  mClose->setPosition(engine::Vec2(bg.width - 20, bg.height - 20));
  mClose->addEvent(kButtonTouchUpInside, this, event_handler(cChatPopup::onClickBtnClose), true, true);
  background->addChild(mClose, 10);

  mScroll = cScrollView::create(engine::Size(kViewWidth, kViewHeight));
  mScroll->setContentSize(engine::Size(kViewWidth, kViewHeight));
  mScroll->setDirection(engine::ScrollView::Direction::VERTICAL);
  mScroll->setPosition(engine::Vec2(0.05f * bg.width, 0.18f * bg.height));
  mScroll->setContentOffset(engine::Vec2::ZERO);
  background->addChild(mScroll, 1);
  // The list nodes use a zero anchor so that layOut() can treat a node's position as the point its
  // rows hang down from.
  for (List* list : {&mLocal, &mWorld}) {
    list->node = engine::Node::create();
    list->node->setAnchorPoint(engine::Vec2::ZERO);
    list->node->setPosition(engine::Vec2::ZERO);
    mScroll->getContainer()->addChild(list->node);
  }

  // Unselected stands for the world channel and selected for the local one, here and in
  // fitContent() and onClickBtnEnter(). The toggle and the scroll view must exist before the
  // history is added below, because addMsg() uses both.
  mToggle = cToggleButton::create(66, 66, true);
  mToggle->setSprite(path(kFolder, "Global.png"), path(kFolder, "Local.png"));
  mToggle->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  mToggle->setPosition(engine::Vec2(0.05f * bg.width, 0.09f * bg.height));
  mToggle->addEvent(kButtonTouchUpInside, this, event_handler(cChatPopup::onClickBtnChatSelect), true);
  background->addChild(mToggle, 2);

  mEnter = imageButton(128, 78, path(kFolder, "Enter.png"), path(kFolder, "Enter_on.png"));
  mEnter->setPosition(engine::Vec2(0.92f * bg.width, 0.09f * bg.height));
  mEnter->addEvent(kButtonTouchUpInside, this, event_handler(cChatPopup::onClickBtnEnter), true);
  background->addChild(mEnter, 2);

  mField = cTextField::create("Bree Serif", 28, engine::Size(600, 80));
  mField->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  mField->setPosition(engine::Vec2(0.5f * bg.width, 0.09f * bg.height));
  // A cap of ours: the chat service carries short lines, not documents.
  mField->setMaxLength(kMaxMessageLength);
  mField->setString("");
  background->addChild(mField, 2);

  // The handlers ignore the event's argument: it only tells them that something changed, and they
  // read the messages from the channels themselves.
  GameLogic* logic = GameLogic::Singleton();
  logic->addEvent(Event::PhotonChatConnected, this, event_handler(cChatPopup::onConnectPhotonChatSuccess), true);
  logic->addEvent(Event::PhotonChatConnectFail, this, event_handler(cChatPopup::onConnectPhotonChatFail), true);
  logic->addEvent(Event::PhotonChatDisconnected, this, event_handler(cChatPopup::onPhotonChatDisconnected), true);
  logic->addEvent(Event::SubscribeGlobalChannelSuccess, this,
                  event_handler(cChatPopup::onSubscribeGlobalChannelSuccess), true);
  logic->addEvent(Event::SubscribeLocalChannelSuccess, this, event_handler(cChatPopup::onSubscribeLocalChannelSuccess),
                  true);
  logic->addEvent(Event::ReceiveLocalChannelMsg, this, event_handler(cChatPopup::onReceiveLocalChannelMsg), true);
  logic->addEvent(Event::ReceiveGlobalChannelMsg, this, event_handler(cChatPopup::onReceiveWorldChannelMsg), true);
  logic->addEvent(Event::ReceivePrivateMsg, this, event_handler(cChatPopup::onReceivePrivateMsg), true);

  // Matches the unselected toggle; onClickBtnChatSelect() swaps the two from here on.
  mLocal.node->setVisible(false);
  mWorld.node->setVisible(true);
  if (const cChatChannels* channels = chat()) {
    // Each call restacks its list, which stays cheap because a list never holds more than kMaxRows
    // rows.
    for (const sPhotonChatMsg& message : channels->getReceivedGlobalChannelMsgs()) addMsg(mWorld, message);
    for (const sPhotonChatMsg& message : channels->getReceivedLocalChannelMsgs()) addMsg(mLocal, message);
  } else {
    // No chat service in this program: nothing could be sent or received.
    showControls(false);
  }
  return true;
}

// ---- rows

void cChatPopup::addMsg(List& list, const sPhotonChatMsg& message) {
  // Only the channel and the size: what other players write stays out of the log.
  engine::log("[ChatPopup] a message on %s (%zu bytes)", message.channel.c_str(), message.msg.size());
  Row row;
  row.sender = cLabel::create(shownText(message.displayName, kMaxNameLength) + " : ", kRowFont, kRowFontSize);
  row.sender->setColor(kSenderColour);
  row.sender->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
  const float senderWidth = row.sender->getContentSize().width;
  // The message wraps in the width the sender leaves: with a sender 130 wide in the 850 view,
  // lines break at 720. The floor of 1 keeps the width positive when a name fills the whole row.
  const float wrap = std::max(1.0f, mScroll->getContentSize().width - senderWidth);
  row.text = cLabel::create(shownText(message.msg, kMaxMessageLength), kRowFont, kRowFontSize, engine::Size(wrap, 0),
                            engine::TextHAlignment::Left, engine::TextVAlignment::Top);
  row.text->setColor(engine::Color3B::WHITE);
  row.text->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
  // The taller label sets the row's height, so a message of several lines pushes the next row down
  // far enough.
  row.height = std::max(row.sender->getContentSize().height, row.text->getContentSize().height);
  list.node->addChild(row.sender, kRowZ);
  list.node->addChild(row.text, kRowZ);
  list.rows.push_back(row);
  // A Row holds plain pointers and the list's node owns the labels, so both labels leave the node
  // before the entry is popped; popping alone would leave them on screen. With one row added per
  // call, 101 rows become 100.
  while (list.rows.size() > static_cast<std::size_t>(kMaxRows)) {
    list.rows.front().sender->removeFromParent();
    list.rows.front().text->removeFromParent();
    list.rows.pop_front();
  }
  // layOut() comes first because fitContent() reads the height it stores.
  layOut(list);
  fitContent();
}

// Rows from the top down, oldest first; the list stands on the content's bottom edge.
void cChatPopup::layOut(List& list) {
  // The labels hang from their top left corners, so y runs downwards as a negative offset. Heights
  // of 30, 50 and 20 put the tops at 0, -30 and -80; the node then goes to y 100, which brings the
  // last row's bottom to 0.
  float y = 0;
  for (Row& row : list.rows) {
    row.sender->setPosition(engine::Vec2(0, -y));
    row.text->setPosition(engine::Vec2(row.sender->getContentSize().width, -y));
    y += row.height;
  }
  list.height = y;
  list.node->setContentSize(engine::Size(mScroll->getContentSize().width, y));
  list.node->setPosition(engine::Vec2(0, y));
}

// A list taller than the view makes the content as tall and shows its newest row at the
// bottom; a shorter one stands at the bottom of the view.
void cChatPopup::fitContent() {
  const List& shown = mToggle->isSelected() ? mLocal : mWorld;
  // The content is never lower than the view: a list 300 high keeps it at 450 and leaves 150 empty
  // above the rows, while one 620 high makes it 620 and lets it scroll.
  const float height = std::max(kViewHeight, shown.height);
  if (mScroll->getContentSize().height != height) mScroll->setContentSize(engine::Size(kViewWidth, height));
  // Offset zero puts the content's bottom edge on the view's, which is where the newest row
  // stands.
  mScroll->setContentOffset(engine::Vec2::ZERO);
}

// ---- touches

void cChatPopup::onClickBtnClose(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  close();
}

// The lists differ in height, so the content has to be fitted again after the swap.
void cChatPopup::onClickBtnChatSelect(engine::Ref*) {
  const bool local = mToggle->isSelected();
  mWorld.node->setVisible(!local);
  mLocal.node->setVisible(local);
  fitContent();
}

void cChatPopup::onClickBtnEnter(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  // Cleaned and cut the same way as received text, so a field holding nothing but malformed bytes
  // counts as empty and sends nothing.
  const std::string text = shownText(mField->getString(), kMaxMessageLength);
  if (text.empty()) return;
  // The first argument is true for the world channel. No row is added here; lists grow from the
  // channels' messages only.
  if (cChatChannels* channels = chat()) channels->sendMsgToChannel(!mToggle->isSelected(), text);
  mField->setString("");
}

// ---- the chat's events

void cChatPopup::showControls(bool shown) {
  // Only the toggle and the send button are hidden; the close button stays, so the popup can be
  // left without a connection. A hidden toggle keeps its state.
  mToggle->setVisible(shown);
  mEnter->setVisible(shown);
}

void cChatPopup::onConnectPhotonChatSuccess(engine::Ref*) {
  engine::log("Photon Chat is connected.");
  showControls(true);
}

void cChatPopup::onConnectPhotonChatFail(engine::Ref*) { showControls(false); }
void cChatPopup::onPhotonChatDisconnected(engine::Ref*) { showControls(false); }

// Either subscription brings the controls back, without waiting for the other.
void cChatPopup::onSubscribeGlobalChannelSuccess(engine::Ref*) {
  engine::log("Subscribed Global channel!");
  showControls(true);
}

void cChatPopup::onSubscribeLocalChannelSuccess(engine::Ref*) {
  engine::log("Subscribed Local channel!");
  showControls(true);
}

// This handler and the local one read the same last batch, and only the event tells them which
// list it belongs to. The batch therefore has to be taken while its event is being handled.
void cChatPopup::onReceiveWorldChannelMsg(engine::Ref*) {
  if (const cChatChannels* channels = chat())
    for (const sPhotonChatMsg& message : channels->getLastReceivedChannelMsgs()) addMsg(mWorld, message);
}

void cChatPopup::onReceiveLocalChannelMsg(engine::Ref*) {
  if (const cChatChannels* channels = chat())
    for (const sPhotonChatMsg& message : channels->getLastReceivedChannelMsgs()) addMsg(mLocal, message);
}
