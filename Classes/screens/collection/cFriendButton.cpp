/*
 * Shows a summary of the friend list and keeps it current through GameLogic events. Requests and
 * results are separate: requestUpdateUI only asks, and when the reply events arrive the handlers
 * read the lists back from GameLogic. The flag and the count are recomputed from each friend list,
 * while the notice is switched on by a pending-list reply and off by a touch.
 */
#include "screens/collection/cFriendButton.h"

#include <string>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/widgets/cLabel.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "screens/collection/FriendListRules.h"
#include "screens/collection/cFriendList.h"
#include "screens/menu/MenuAssets.h"

using menu_assets::path;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/General_UI";

GameLogic* logic() { return GameLogic::Singleton(); }

// One cycle lasts a second. Each call makes a new action, because a running action belongs to one
// node.
engine::Action* blinking() {
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)));
}

}  // namespace

cFriendButton* cFriendButton::create(bool swallowTouches) {
  auto* button = new cFriendButton();
  // The size follows the picture; init works it out.
  if (!button->init(0, 0, swallowTouches)) {
    delete button;
    return nullptr;
  }
  button->autorelease();
  return button;
}

// Ignores both size arguments; the button is as large as its picture plus 40 units on the right
// for the count.
bool cFriendButton::init(float, float, bool swallowTouches) {
  engine::Sprite* normal = menu_assets::sprite(path(kFolder, "friendlist.png"));
  engine::Sprite* pressed = menu_assets::sprite(path(kFolder, "friendlist.png"));
  const engine::Size image = normal->getContentSize();
  if (!cButton::init(image.width + 40, image.height, swallowTouches)) return false;
  setSprite(normal, pressed, nullptr);
  setStringPosition(engine::Vec2(0, getContentSize().height - image.height));

  mCount = cLabel::create("0", "Bree Serif", 26, engine::Size::ZERO, engine::TextHAlignment::Left,
                          engine::TextVAlignment::Center);
  mCount->setColor(engine::Color3B::WHITE);
  cLabel::setOutline(mCount, 2, engine::Color3B(43, 43, 43), 255);
  mCount->setAnchorPoint(engine::Vec2(0, 0.5f));
  mCount->setPosition(engine::Vec2(image.width + 4, image.height / 2));
  addDirectChild(mCount, 2);

  mFlag = menu_assets::sprite(path(kFolder, "FLAG.png"));
  mFlag->setPosition(engine::Vec2(image.width * 0.35f, image.height));
  mFlag->setVisible(false);
  // The blinking runs from the start, also while the flag is hidden; later code only changes
  // visibility.
  mFlag->runAction(blinking());
  addDirectChild(mFlag, 3);

  mNotice = menu_assets::sprite(path(kFolder, "notice.png"));
  mNotice->setPosition(engine::Vec2(image.width / 2 + 15, image.height - 10));
  mNotice->setVisible(false);
  mNotice->runAction(blinking());
  addDirectChild(mNotice, 3);

  logic()->addEvent(Event::FriendStatusUpdated, this, event_handler(cFriendButton::onFriendStatusUpdated), true);
  addEvent(kButtonTouchUpInside, this, event_handler(cFriendButton::onClickBtnFriendList), true);
  logic()->addEvent(Event::RequestFriendList, this, event_handler(cFriendButton::onRequestFriendList), true);
  logic()->addEvent(Event::RequestPendingFriendList, this, event_handler(cFriendButton::onRequestPendingFriendList),
                    true);
  // Fills the button from the list GameLogic already holds, so it does not wait for the first
  // reply.
  onRequestFriendList(nullptr);
  return true;
}

void cFriendButton::requestUpdateUI() {
  logic()->requestFriendList();
  logic()->requestPendingFriendList();
}

void cFriendButton::updateUI() {
  mFlag->setVisible(mHasInvitation);
  mCount->setString(std::to_string(mReachable));
}

void cFriendButton::onRequestFriendList(engine::Ref*) {
  const std::vector<cOtherPlayer*> friends = logic()->getFriendList();
  mHasInvitation = friend_rules::anyInvitation(friends);
  mReachable = friend_rules::reachableCount(friends);
  updateUI();
}

void cFriendButton::onRequestPendingFriendList(engine::Ref*) {
  // The new count goes in first, since the question on the next line is about it. This handler
  // only ever turns the notice on.
  logic()->setAddFriendNewNoticeCount(static_cast<int>(logic()->getPendingFriendList().size()));
  if (logic()->isAddFriendNewNoticeCount()) mNotice->setVisible(true);
}

// Does not recount here: the request leads to a RequestFriendList event, whose handler does.
void cFriendButton::onFriendStatusUpdated(engine::Ref*) { logic()->requestFriendList(); }

void cFriendButton::onClickBtnFriendList(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  mNotice->setVisible(false);
  cFriendList* popup = cFriendList::create();
  // The popup is added beside the button, so a button without a parent has nowhere to open it.
  if (!popup || !getParent()) return;
  getParent()->addChild(popup, kPopupZOrder);
  popup->open();
  // The popup's callback holds a reference, so the button still exists when the popup closes, even
  // if it has left the screen by then.
  engine::RefPtr<cFriendButton> self(this);
  popup->setOnCloseCallBack([self] { self->requestUpdateUI(); });
}
