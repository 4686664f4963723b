/*
 * Manages the friend list and leads two players into a PVP battle. The request buttons fetch
 * friends or pending requests, and rebuild() turns the list into rows under mList, where a row's
 * tag is the player id that its buttons read back through rowPlayerId(). Status updates then
 * refresh the rows and give friend rows an Invite or Join button. Either choice locks the test
 * buttons and hands over to the online match, whose events are reported by logMatchEvent(), which
 * also opens Start Battle or Reconnect when their turn comes.
 */
#include "debug/cTestFriendManagement.h"

#include "battle_view/scene/BattleSceneArgs.h"
#include "engine/core/Format.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/app/cApplication.h"
#include "framework/services/cGameServices.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/cOnlineGame.h"
#include "model/HeroDef.h"
#include "model/PlayerHero.h"
#include "model/cOtherPlayer.h"

namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFont = "Arial";
constexpr const char* kRowImage = "image/OptionTag.png";
constexpr const char* kButtonImage = "image/BtnNoText.png";
// The distance from one row to the next; the label box of a row is 94 high, so a smaller step
// would make rows overlap.
constexpr float kRowStep = 100;
constexpr int kBattleScreenId = 13;
// Used as indexes into the test buttons, so the order must match the createTestBtn() calls in
// onInit().
enum Button { kFriendListButton, kPendingListButton, kAddFriendButton, kStartBattleButton, kReconnectButton };

GameLogic* logic() { return GameLogic::Singleton(); }
engine::Size window() { return engine::Director::getInstance()->getWinSize(); }
cOnlineMatch* online() { return cOnlineGame::shared() ? &cOnlineGame::shared()->match() : nullptr; }

}  // namespace

// A number outside 1 to 3 is named Unknown, so a row can still be printed for it. statusColour()
// switches on the same numbers, and the two must change together.
const char* cTestFriendManagement::statusText(int status) {
  switch (status) {
    case 1:
      return "OnlineInLobby";
    case 2:
      return "OnlineInGame";
    case 3:
      return "Offline";
    default:
      return "Unknown";
  }
}

engine::Color3B cTestFriendManagement::statusColour(int status) {
  switch (status) {
    case 1:
      return kGreen;
    case 2:
      return kYellow;
    case 3:
      return kRed;
    default:
      return engine::Color3B::BLACK;
  }
}

void cTestFriendManagement::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  setUp("Friend Management", true, 1);
  createTestBtn("Request Friend List", &cTestFriendManagement::onClickRequestFriendList);
  createTestBtn("Request Pending Friend List", &cTestFriendManagement::onClickRequestPendingList);
  createTestBtn("Add Friend", &cTestFriendManagement::onClickAddFriend);
  createTestBtn("Start Battle", &cTestFriendManagement::onClickStartBattle);
  createTestBtn("Reconnect", &cTestFriendManagement::onClickReconnect);
  // Locked from the start: Start Battle opens when the opponent's info arrives, Reconnect after a
  // lost connection or a failed reconnect.
  setTestBtn(kStartBattleButton, true);
  setTestBtn(kReconnectButton, true);

  // An empty node that holds the rows, placed 500 left of the right edge and 100 below the top.
  // Clearing it removes the rows without touching the other widgets of the screen.
  mList = engine::Node::create();
  mList->setTag(kListTag);
  mList->setPosition(engine::Vec2(window().width - 500, window().height - 100));
  addChild(mList, 3);

  logic()->addEvent(Event::FriendStatusUpdated, this, event_handler(cTestFriendManagement::onFriendStatusUpdated),
                    true);
  logic()->addEvent(Event::PVPFriendBattleFail, this, event_handler(cTestFriendManagement::onInvitationFailed), true);
  // The room events 40 to 52 (49 is never raised).
  const std::pair<int, EventHandler> room[] = {
      {Event::PVPSelfJoinedGame, event_handler(cTestFriendManagement::onMatchEvent<Event::PVPSelfJoinedGame>)},
      {Event::PVPOpponentJoinedGame, event_handler(cTestFriendManagement::onMatchEvent<Event::PVPOpponentJoinedGame>)},
      {Event::PVPOpponentInfoReady, event_handler(cTestFriendManagement::onMatchEvent<Event::PVPOpponentInfoReady>)},
      {Event::PVPConnectingError, event_handler(cTestFriendManagement::onMatchEvent<Event::PVPConnectingError>)},
      {Event::PVPReconnectingError, event_handler(cTestFriendManagement::onMatchEvent<Event::PVPReconnectingError>)},
      {Event::PVPSelfDisconnected, event_handler(cTestFriendManagement::onMatchEvent<Event::PVPSelfDisconnected>)},
      {Event::PVPOpponentDisconnected,
       event_handler(cTestFriendManagement::onMatchEvent<Event::PVPOpponentDisconnected>)},
      {Event::PVPSelfReconnected, event_handler(cTestFriendManagement::onMatchEvent<Event::PVPSelfReconnected>)},
      {Event::PVPOpponentReconnected,
       event_handler(cTestFriendManagement::onMatchEvent<Event::PVPOpponentReconnected>)},
      {Event::PVPSelfReady, event_handler(cTestFriendManagement::onMatchEvent<Event::PVPSelfReady>)},
      {Event::PVPOpponentReady, event_handler(cTestFriendManagement::onMatchEvent<Event::PVPOpponentReady>)},
      {Event::PVPBothReady, event_handler(cTestFriendManagement::onMatchEvent<Event::PVPBothReady>)},
  };
  // A handler receives a sender but not which event was raised, so the table pairs an id with an
  // instance of the onMatchEvent template that has the same id built in. A pair with two different
  // ids would report the wrong event.
  for (const auto& [id, handler] : room) logic()->addEvent(id, this, handler, true);
}

// ---- the buttons

void cTestFriendManagement::onClickRequestFriendList(cButton*) {
  logic()->addEvent(Event::RequestFriendList, this, event_handler(cTestFriendManagement::onFriendList), true, true);
  logic()->requestFriendList();
}

void cTestFriendManagement::onClickRequestPendingList(cButton*) {
  logic()->addEvent(Event::RequestPendingFriendList, this, event_handler(cTestFriendManagement::onPendingList), true,
                    true);
  logic()->requestPendingFriendList();
}

void cTestFriendManagement::onClickAddFriend(cButton*) { logic()->addFriend(kFixedFriendId); }

void cTestFriendManagement::onClickStartBattle(cButton*) {
  // Both values come from the online match when there is one, otherwise from the game logic.
  const bool starter = online() ? online()->getPVPIsStarter() : logic()->getPVPIsStarter();
  const int background = online() ? online()->getPVPBackgroundIndex() : logic()->getPVPBackgroundIndex();
  auto* args = BattleSceneArgs::create(starter, "SampleBattle_PVP.xml", "", BattleMode::PVP, false, background);
  args->tutorialIndex = -1;
  cApplication::sharedApplication()->switchLayerTo(kBattleScreenId, args);
}

void cTestFriendManagement::onClickReconnect(cButton*) {
  // Locked until PVPReconnectingError or PVPSelfDisconnected opens it again, so repeated clicks do
  // not pile up connection attempts.
  setTestBtn(kReconnectButton, true);
  printLog("Reconnecting...", kYellow);
  cGameServices::shared()->connectToPhoton();
}

void cTestFriendManagement::showListButtons(bool shown) {
  // setTestBtn() takes true for locked, so the flag is negated: showing the three buttons passes
  // false.
  for (int index : {kFriendListButton, kPendingListButton, kAddFriendButton}) setTestBtn(index, !shown);
}

// ---- the rows

int cTestFriendManagement::rowPlayerId(engine::Ref* sender) const {
  auto* button = dynamic_cast<engine::Node*>(sender);
  // The button is a child of its row, and the row's tag is the player id. A sender that is not a
  // node, or has no parent, gives 0.
  return button && button->getParent() ? button->getParent()->getTag() : 0;
}

cButton* cTestFriendManagement::rowButton(engine::Node* row, const std::string& label, float x, int tag) {
  cButton* button = cButton::create(70, 60, true);
  button->setSprite(kButtonImage, kButtonImage);
  button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  button->setLabel(label, kFont, 18, engine::Color3B::WHITE, 2, engine::Color3B::BLACK, 255, engine::Vec2::ZERO,
                   engine::TextHAlignment::Center, engine::TextVAlignment::Center, true, 64);
  button->setPosition(engine::Vec2(x, 47));
  button->setTag(tag);
  // Order 2 keeps the button above the plate at 0 and the label at 1, whose 494-wide box reaches
  // under it.
  row->addChild(button, 2);
  return button;
}

engine::Node* cTestFriendManagement::makeRow(cOtherPlayer* player, int index, const std::string& text) {
  engine::Node* row = engine::Node::create();
  row->setTag(player->getPlayerId());
  // The y axis points up, so rows go down by negative offsets: index 0 sits at 0, index 2 at -200.
  row->setPosition(engine::Vec2(0, -kRowStep * static_cast<float>(index)));
  // If the image cannot be loaded, the row goes without a plate and keeps its label and buttons.
  if (engine::Sprite* plate = engine::Sprite::create(kRowImage)) {
    plate->setAnchorPoint(engine::Vec2::ZERO);
    row->addChild(plate);
  }
  engine::Label* label = engine::Label::createWithSystemFont(
      text, kFont, 24, engine::Size(494, 94), engine::TextHAlignment::Left, engine::TextVAlignment::Center);
  label->setTextColor(engine::Color4B(statusColour(player->getStatus()), 255));
  label->enableOutline(engine::Color4B::BLACK, 1);
  label->setAnchorPoint(engine::Vec2::ZERO);
  label->setTag(kLabelTag);
  row->addChild(label, 1);
  mList->addChild(row);
  return row;
}

// Replaces the rows with one per player in list order; an empty list just clears them. Friend rows
// get Delete and a battle button, pending rows Reject and Accept. For an offline player with id 7
// the text is 7 (Offline) with the name on the next line, followed by (Invite) for a friend with
// an invitation.
void cTestFriendManagement::rebuild(const std::vector<cOtherPlayer*>& players, bool friends) {
  mList->removeAllChildrenWithCleanup(true);
  int index = 0;
  for (cOtherPlayer* player : players) {
    const std::string text = engine::stringFormat("%d (%s)\n%s%s", player->getPlayerId(),
                                                  statusText(player->getStatus()), player->getDisplayName().c_str(),
                                                  friends && player->getHasInvitation() ? " (Invite)" : "");
    engine::Node* row = makeRow(player, index++, text);
    if (friends) {
      rowButton(row, "Delete", 230, player->getPlayerId())
          ->addEvent(kButtonTouchUpInside, this, event_handler(cTestFriendManagement::onClickDelete), true);
      // Hidden and without a handler until a status update decides between Invite and Join. Its
      // fixed tag is how onFriendStatusUpdated() finds it.
      rowButton(row, "", 305, kBattleButtonTag)->setVisible(false);
    } else {
      rowButton(row, "Reject", 230, player->getPlayerId())
          ->addEvent(kButtonTouchUpInside, this, event_handler(cTestFriendManagement::onClickReject), true);
      rowButton(row, "Accept", 305, player->getPlayerId())
          ->addEvent(kButtonTouchUpInside, this, event_handler(cTestFriendManagement::onClickAccept), true);
    }
  }
}

void cTestFriendManagement::onFriendList(engine::Ref*) { rebuild(logic()->getFriendList(), true); }
void cTestFriendManagement::onPendingList(engine::Ref*) { rebuild(logic()->getPendingFriendList(), false); }

void cTestFriendManagement::onFriendStatusUpdated(engine::Ref*) {
  for (engine::Node* row : mList->getChildren()) {
    cOtherPlayer* player = logic()->getPlayerInfo(row->getTag());
    if (!player) continue;
    if (auto* label = dynamic_cast<engine::Label*>(row->getChildByTag(kLabelTag))) {
      label->setString(engine::stringFormat("%d (%s)\n%s", player->getPlayerId(), statusText(player->getStatus()),
                                            player->getDisplayName().c_str()));
      label->setTextColor(engine::Color4B(statusColour(player->getStatus()), 255));
    }
    auto* battle = dynamic_cast<cButton*>(row->getChildByTag(kBattleButtonTag));
    // rebuild() gives pending rows no battle button, so for them the update ends with the text and
    // the colour.
    if (!battle) continue;
    // Old handlers go first: status updates repeat, and without this a single click could run
    // several handlers, even an Invite and a Join together.
    battle->removeAllEvents();
    battle->setVisible(true);
    const bool invited = player->getHasInvitation();
    battle->setString(invited ? "Join" : "Invite");
    battle->addEvent(kButtonTouchUpInside, this,
                     invited ? event_handler(cTestFriendManagement::onClickJoin)
                             : event_handler(cTestFriendManagement::onClickInvite),
                     true);
  }
}

void cTestFriendManagement::onClickDelete(engine::Ref* sender) {
  // The reply is treated like a fresh friend list: onFriendList() rebuilds the rows from the list
  // the game logic then holds.
  logic()->addEvent(Event::DeleteFriend, this, event_handler(cTestFriendManagement::onFriendList), true, true);
  logic()->deleteFriend(rowPlayerId(sender));
}

void cTestFriendManagement::onClickAccept(engine::Ref* sender) {
  // Accepting and rejecting both end in onPendingList(), which redraws the rows from the current
  // pending list.
  logic()->addEvent(Event::AcceptFriend, this, event_handler(cTestFriendManagement::onPendingList), true, true);
  logic()->acceptFriend(rowPlayerId(sender));
}

void cTestFriendManagement::onClickReject(engine::Ref* sender) {
  logic()->addEvent(Event::RejectFriend, this, event_handler(cTestFriendManagement::onPendingList), true, true);
  logic()->rejectFriend(rowPlayerId(sender));
}

// Locks the five buttons and clears the rows after 0.1 seconds. The delay matters because this
// runs inside the click handler of a button in one of those rows; removing the rows right away
// would take that button apart while its event is still being handled.
void cTestFriendManagement::startBattleRequest() {
  for (int index = kFriendListButton; index <= kReconnectButton; ++index) setTestBtn(index, true);
  engine::Node* list = mList;
  runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                     engine::CallFunc::create([list] { list->removeAllChildrenWithCleanup(true); })));
}

void cTestFriendManagement::onClickInvite(engine::Ref* sender) {
  const int id = rowPlayerId(sender);
  printLog(engine::stringFormat("Invited Player - %d", id), kGreen);
  startBattleRequest();
  // With no online match nothing would answer the invitation, so the failure event is raised here;
  // it leads to onInvitationFailed(), which opens the list buttons that were just locked.
  if (online())
    online()->pvpInviteFriendBattle({id});
  else
    logic()->dispatchEvent(Event::PVPFriendBattleFail);
}

void cTestFriendManagement::onClickJoin(engine::Ref* sender) {
  const int id = rowPlayerId(sender);
  startBattleRequest();
  if (online())
    online()->pvpJoinFriendBattle(id);
  else
    logic()->dispatchEvent(Event::PVPFriendBattleFail);
}

// ---- the room's events

void cTestFriendManagement::onInvitationFailed(engine::Ref*) {
  // Returns the buttons to their state after onInit(): the three list buttons open, Start Battle
  // and Reconnect locked. The rows are not rebuilt, so a list has to be requested again.
  showListButtons(true);
  setTestBtn(kStartBattleButton, true);
  setTestBtn(kReconnectButton, true);
}

void cTestFriendManagement::logMatchEvent(int id) {
  switch (id) {
    case Event::PVPSelfJoinedGame:
      printLog("You joined game.", kGreen);
      break;
    case Event::PVPOpponentJoinedGame:
      printLog("Opponent joined game.", kGreen);
      printLog("Requesting opponent info...", kYellow);
      break;
    case Event::PVPOpponentInfoReady: {
      // Rewrites the yellow request line printed when the opponent joined, which relies on that
      // line still being the last in the log.
      editLastLog("Request opponent info success.", kGreen);
      if (cOtherPlayer* opponent = logic()->getOpponentInfo()) {
        printLog(engine::stringFormat("- Opponent Id: %d", opponent->getPlayerId()), kGreen);
        printLog(engine::stringFormat("- Opponent Name: %s", opponent->getDisplayName().c_str()), kGreen);
        int number = 0;
        for (const cHero* hero : opponent->getHeroTeam()) {
          printLog(engine::stringFormat("- Opponent Hero%d [%d, %d, %d, %d, %d]", ++number, hero->getHeroDef()->getId(),
                                        hero->getHeroEquippedCardCountByCardIndex(0, 0),
                                        hero->getHeroEquippedCardCountByCardIndex(0, 1),
                                        hero->getHeroEquippedCardCountByCardIndex(0, 2),
                                        hero->getHeroEquippedCardCountByCardIndex(0, 3)),
                   kGreen);
        }
      }
      // The one place that opens Start Battle, so the button stays locked until the opponent's
      // info event has arrived.
      setTestBtn(kStartBattleButton, false);
      break;
    }
    case Event::PVPSelfReady:
      printLog("Self Ready.", kGreen);
      break;
    case Event::PVPOpponentReady:
      printLog("Opponent Ready.", kGreen);
      break;
    case Event::PVPBothReady:
      printLog("Game is Started.", kGreen);
      break;
    // A failed connection ends the invitation, so the buttons go to the same state as in
    // onInvitationFailed().
    case Event::PVPConnectingError:
      printLog("Connecting Error. Invitation cancelled", kRed);
      showListButtons(true);
      setTestBtn(kStartBattleButton, true);
      setTestBtn(kReconnectButton, true);
      break;
    case Event::PVPReconnectingError:
      // The list buttons are left as they are; Reconnect opens for another try.
      printLog("Reconnecting Error. Please reconnect again.", kRed);
      setTestBtn(kReconnectButton, false);
      break;
    case Event::PVPSelfDisconnected:
      printLog("Self Disconnected. Please reconnect.", kRed);
      setTestBtn(kReconnectButton, false);
      break;
    case Event::PVPOpponentDisconnected:
      printLog("Opponent Disconnected. Please wait.", kRed);
      break;
    case Event::PVPOpponentReconnected:
      printLog("Opponent Reconnected.", kGreen);
      break;
    // The opponent may have dropped while this side was away, so the room is asked: an opponent
    // present in the room but not connected adds the second sentence. Without an online game the
    // plain text is logged.
    case Event::PVPSelfReconnected: {
      std::string text = "Self Reconnected.";
      if (cOnlineGame* game = cOnlineGame::shared())
        if (game->realtime().photonIsOpponentInRoom() && !game->realtime().photonIsOpponentConnected())
          text += " Opponent is disconnected.";
      printLog(text, kGreen);
      break;
    }
    default:
      break;
  }
}
