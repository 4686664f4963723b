/*
 * Builds the rows of the friends popup, one kind for a friend and one for a friend request, and
 * turns their clicks into controller requests or calls on the popup. Both kinds get their plate,
 * icon and labels from the same helper and their text from another, which also serves later
 * refreshes. A friend battle takes two steps: the click sends the current league team for
 * confirmation and puts up a wait, and the success event then sends the invitation or joins the
 * one received. The popup is reached by casting the row's listener, so popup work is skipped when
 * the listener is something else.
 */
#include "screens/collection/cFriendTags.h"

#include "engine/core/Autorelease.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/cOtherPlayer.h"
#include "screens/collection/FriendListRules.h"
#include "screens/collection/FriendMatch.h"
#include "screens/collection/cFriendList.h"
#include "screens/menu/MenuAssets.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/FriendList";
const engine::Color3B kOutline(43, 43, 43);
const engine::Color3B kGold(248, 195, 81);

GameLogic* logic() { return GameLogic::Singleton(); }

// The row's plate, league icon, name and status labels; the row takes the plate's size.
void buildRow(engine::Node* row, cOtherPlayer* player, float statusSize, engine::Label*& name, engine::Label*& status) {
  engine::Sprite* plate = menu_assets::sprite(path(kFolder, "Player_bg.png"));
  const engine::Size size = plate->getContentSize();
  row->setContentSize(size);
  // Anchored at its corner, the plate covers the row from the origin, so the fractions of the size
  // used below are also fractions of the picture.
  plate->setAnchorPoint(engine::Vec2::ZERO);
  row->addChild(plate);
  engine::Sprite* icon = menu_assets::sprite(path(kFolder, "League_icon_player_temp.png"));
  icon->setPosition(engine::Vec2(size.width * 0.16f, size.height / 2));
  row->addChild(icon, 1);
  name = cLabel::create(player->getDisplayName(), "Arial", 28, engine::Size(400, 40), engine::TextHAlignment::Left,
                        engine::TextVAlignment::Center);
  name->setColor(kGold);
  cLabel::setOutline(name, 2, kOutline, 255);
  name->setAnchorPoint(engine::Vec2(0, 0.5f));
  // Both labels are anchored at the middle of their left edge, so their texts start at the same x.
  // Their boxes are 40 high: centred 20 above and 20 below the row's middle, they meet there
  // without overlapping.
  name->setPosition(engine::Vec2(size.width * 0.25f, size.height / 2 + 20));
  row->addChild(name, 1);
  // Left empty here; each row's init ends with the refresh that fills it in.
  status = cLabel::create("", "Bree Serif", statusSize, engine::Size(400, 40), engine::TextHAlignment::Left,
                          engine::TextVAlignment::Center);
  status->setColor(engine::Color3B::WHITE);
  status->setAnchorPoint(engine::Vec2(0, 0.5f));
  status->setPosition(engine::Vec2(size.width * 0.25f, size.height / 2 - 20));
  row->addChild(status, 1);
}

void showNameAndStatus(cOtherPlayer* player, engine::Label* name, engine::Label* status) {
  // The name is set again along with the status, so a refresh also picks up a changed display
  // name.
  if (!player) return;
  name->setString(player->getDisplayName());
  status->setString(ui(friend_rules::statusTextKey(player->getStatus())));
}

}  // namespace

// ---- a friend

cFriendTag* cFriendTag::create(cOtherPlayer* player, cEventListener* listener) {
  auto* row = new cFriendTag();
  // A row that fails init, for instance for a null player, has not been handed to the autorelease
  // pool yet, so it is deleted directly.
  if (!row->init(player, listener)) {
    delete row;
    return nullptr;
  }
  return engine::autoreleased(row);
}

bool cFriendTag::init(cOtherPlayer* player, cEventListener* listener) {
  if (!engine::Node::init() || !player) return false;
  mPlayer = player;
  mListener = listener;
  buildRow(this, player, 26, mName, mStatus);
  const engine::Size size = getContentSize();
  // A button draws its picture from its corner: as large as the picture, the trash can
  // stands centred where the button stands, inside the row.
  const engine::Size trash = menu_assets::sprite(path(kFolder, "trash_button.png"))->getContentSize();
  // A picture that reports no width or height falls back to 60 on that side, so the button keeps
  // an area to touch.
  mDelete = cButton::create(trash.width > 0 ? trash.width : 60, trash.height > 0 ? trash.height : 60, true);
  mDelete->setSprite(path(kFolder, "trash_button.png"), path(kFolder, "trash_button.png"));
  mDelete->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mDelete->setPosition(engine::Vec2(size.width * 0.05f, size.height / 2));
  mDelete->addEvent(kButtonTouchUpInside, this, event_handler(cFriendTag::onClickBtnDel), true);
  addChild(mDelete, 2);
  mBattle = cButton::create(82, 82, true);
  mBattle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mBattle->setPosition(engine::Vec2(size.width * 0.9f, size.height / 2));
  addChild(mBattle, 2);
  // Has to come after the battle button exists: this call gives it its pictures, its click handler
  // and its enabled state.
  updateFriendTag();
  return true;
}

cFriendList* cFriendTag::popup() const { return dynamic_cast<cFriendList*>(mListener); }

void cFriendTag::updateFriendTag() {
  if (!mPlayer) return;
  showNameAndStatus(mPlayer, mName, mStatus);
  // The button changes between inviting and accepting as invitations come and go. The old handler
  // goes first, otherwise a refreshed button would gather handlers and one click would run
  // several.
  mBattle->removeAllEvents();
  const bool invited = mPlayer->getHasInvitation();
  if (invited) {
    mBattle->setSprite(path(kFolder, "fighting_request.png"), path(kFolder, "fighting_request_press.png"),
                       path(kFolder, "fighting_dim.png"));
    mBattle->addEvent(kButtonTouchUpInside, this, event_handler(cFriendTag::onClickBtnAccept), true);
  } else {
    mBattle->setSprite(path(kFolder, "fighting.png"), path(kFolder, "fighting_press.png"),
                       path(kFolder, "fighting_dim.png"));
    mBattle->addEvent(kButtonTouchUpInside, this, event_handler(cFriendTag::onClickBtnRequest), true);
  }
  // Reachability alone decides this: a friend who has invited the player but is no longer
  // reachable keeps the request picture on a disabled button.
  mBattle->setEnabled(friend_rules::isReachable(mPlayer->getStatus()));
  engine::log("cFriendTag::updateFriendTag(%p) - isAskForPvp = %d", static_cast<void*>(this), invited ? 1 : 0);
}

void cFriendTag::onClickBtnDel(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  cFriendList* list = popup();
  if (!list) return;
  cPopupYesNo* question = cPopupYesNo::create("Arial");
  question->setString(formatText(ui("UI_FRIEND_LIST_DELETE_QUESTION"), {mPlayer->getDisplayName()}));
  // The callback takes the id by value and holds the popup, not the row, so the answer still works
  // if the list is redrawn while the question is open.
  const int friendId = mPlayer->getPlayerId();
  engine::RefPtr<cFriendList> owner(list);
  question->setOnYesCallBack([owner, friendId] {
    logic()->addEvent(Event::DeleteFriend, owner.get(), event_handler(cFriendList::onDeleteFriend), true, true);
    logic()->deleteFriend(friendId);
  });
  list->showMessage(question);
}

void cFriendTag::confirmTeam(EventHandler confirmed) {
  menu_assets::playSound("ButtonGeneral.mp3");
  // The handler is registered before the request goes out, so even an immediate confirmation finds
  // it.
  logic()->addEvent(Event::ConfirmHeroTeamSuccess, this, confirmed, true);
  logic()->confirmHeroTeam(friend_match::currentLeagueTeam());
  cFriendList* list = popup();
  // With no popup behind the row the confirmation is still under way; only the wait and its cancel
  // button are left out.
  if (!list) return;
  cPopupOK* wait = cPopupOK::create();
  wait->setString(ui("UI_FRIEND_LIST_WAITING_OPPONENT"));
  wait->setBtnString(ui("UI_FRIEND_LIST_CANCEL"));
  // Holds the row for as long as the wait keeps its callback, since a redraw may drop the row from
  // the list meanwhile.
  engine::RefPtr<cFriendTag> self(this);
  wait->setOnOKCallBack(
      [self, confirmed] {
        // Cancelling takes the handler off first, so a confirmation that arrives late no longer
        // invites or joins. It must be the same handler that was registered, which is why it is
        // captured.
        logic()->removeEvent(Event::ConfirmHeroTeamSuccess, self.get(), confirmed);
        friend_match::quit();
      },
      true);
  list->addWaitingPopup(wait);
}

void cFriendTag::onClickBtnRequest(engine::Ref*) {
  engine::log("cFriendTag::onClickBtnRequest(%p)", static_cast<void*>(this));
  confirmTeam(event_handler(cFriendTag::onRequestConfirmTeam));
}

void cFriendTag::onRequestConfirmTeam(engine::Ref*) {
  // Works once per click: left registered, the handler would send another invitation at the next
  // team confirmation, even one started from another row.
  logic()->removeEvent(Event::ConfirmHeroTeamSuccess, this, event_handler(cFriendTag::onRequestConfirmTeam));
  engine::log("cFriendTag::onRequestConfirmTeam(%p)", static_cast<void*>(this));
  friend_match::invite(mPlayer->getPlayerId());
}

void cFriendTag::onClickBtnAccept(engine::Ref*) {
  engine::log("cFriendTag::onClickBtnAccept(%p) - 1", static_cast<void*>(this));
  if (!mPlayer) {
    menu_assets::playSound("ButtonGeneral.mp3");
    updateFriendTag();
    return;
  }
  engine::log("cFriendTag::onClickBtnAccept(%p) - 2", static_cast<void*>(this));
  confirmTeam(event_handler(cFriendTag::onAcceptConfirmTeam));
}

void cFriendTag::onAcceptConfirmTeam(engine::Ref*) {
  // Removed for the same reason as in the request path; here the id is that of the friend who sent
  // the invitation.
  logic()->removeEvent(Event::ConfirmHeroTeamSuccess, this, event_handler(cFriendTag::onAcceptConfirmTeam));
  engine::log("cFriendTag::onAcceptConfirmTeam(%p)", static_cast<void*>(this));
  friend_match::join(mPlayer->getPlayerId());
}

// ---- a friend request

cFriendEditTag* cFriendEditTag::create(cOtherPlayer* player, cEventListener* listener) {
  auto* row = new cFriendEditTag();
  if (!row->init(player, listener)) {
    delete row;
    return nullptr;
  }
  return engine::autoreleased(row);
}

bool cFriendEditTag::init(cOtherPlayer* player, cEventListener* listener) {
  if (!engine::Node::init() || !player) return false;
  mPlayer = player;
  mListener = listener;
  buildRow(this, player, 27, mName, mStatus);
  const engine::Size size = getContentSize();
  mEdit = cButton::create(77, 76, true);
  mEdit->setSprite(path(kFolder, "Edit.png"), path(kFolder, "Edit_press.png"), path(kFolder, "Edit_press.png"));
  mEdit->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mEdit->setPosition(engine::Vec2(size.width * 0.9f, size.height / 2));
  mEdit->setLabel(ui("UI_FRIEND_LIST_EDIT"), "Bree Serif", 20, engine::Color3B::WHITE, 2, engine::Color3B::BLACK, 180,
                  engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center, true, 70);
  mEdit->addEvent(kButtonTouchUpInside, this, event_handler(cFriendEditTag::onClickBtnEdit), true);
  addChild(mEdit, 2);
  updateTag();
  return true;
}

// The edit button looks and acts the same in every state, so a refresh touches only the two texts.
void cFriendEditTag::updateTag() { showNameAndStatus(mPlayer, mName, mStatus); }

void cFriendEditTag::onClickBtnEdit(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  // The row decides nothing itself: it hands its player to the popup, whose request panel holds
  // the accept and decline buttons.
  if (auto* list = dynamic_cast<cFriendList*>(mListener)) list->showRequestPanel(mPlayer);
}
