// The friends popup's add page through real taps against the development backend: what
// counts as an id, an id that names no one, the own id (the backend refuses it; the popup
// does not stay behind its spinner), the copied id, and the request page of a new account.
#include <gtest/gtest.h>

#include "CollectionTestSupport.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cTextField.h"
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"
#include "platform/desktop/cDesktopApplication.h"
#include "screens/collection/FriendListRules.h"
#include "screens/collection/cFriendButton.h"
#include "screens/collection/cFriendList.h"
#include "screens/collection/cFriendTags.h"
#include "screens/menu/MenuAssets.h"

namespace {

class FriendsSearchTest : public collection_test::CollectionTest {
 protected:
  template <class T>
  T* child(engine::Node* parent) {
    for (engine::Node* each : parent->getChildren())
      if (auto* found = dynamic_cast<T*>(each)) return found;
    return nullptr;
  }
  cFriendList* openAddPage() {
    open(16, nullptr);
    cFriendButton* button = child<cFriendButton>(core->currentLayer());
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    tapNode(button);
    advance(0.4f);
    cFriendList* list = child<cFriendList>(core->currentLayer());
    if (list) {
      tapNode(list->getTab(1));
      advance(0.2f);
    }
    return list;
  }
  int requestsSent() const { return GameLogic::Singleton()->isActionInProgress("requestPlayerInfo") ? 1 : 0; }
  bool showsMessage(cFriendList* list, const std::string& key) {
    for (engine::Node* each : list->getChildren())
      if (auto* ok = dynamic_cast<cPopupOK*>(each);
          ok && !ok->isClosing() && ok->getMessageLabel()->getString() == menu_assets::ui(key))
        return true;
    return false;
  }
};

TEST_F(FriendsSearchTest, OnlyNineDigitsAreSearchedAnUnknownIdSaysSoAndTheOwnIdEndsInTheFailurePopup) {
  cFriendList* list = openAddPage();
  ASSERT_NE(list, nullptr);
  tapNode(list->getCopyButton());
  EXPECT_EQ(platform::desktop::cDesktopApplication::shared()->services().clipboard,
            friend_rules::nineDigits(cGamePlayer::singleton()->getPlayerId()));
  for (const char* notAnId : {"12345678", "a12345678", "1abcdefgh"}) {
    list->getIdField()->setString(notAnId);
    tapNode(list->getFindButton());
    frames(2);
    EXPECT_EQ(list->getBusyPopup(), nullptr) << notAnId;
    EXPECT_EQ(requestsSent(), 0) << notAnId;
  }

  list->getIdField()->setString("999999999");
  tapNode(list->getFindButton());
  ASSERT_NE(list->getBusyPopup(), nullptr);
  ASSERT_TRUE(runUntil([&] { return showsMessage(list, "UI_FRIEND_LIST_ID_NOT_EXIST"); }));
  EXPECT_EQ(list->getBusyPopup(), nullptr);

  // The backend finds the own id but refuses the request: the action-failed popup answers,
  // and the spinner is gone with it.
  list->getIdField()->setString(friend_rules::nineDigits(cGamePlayer::singleton()->getPlayerId()));
  tapNode(list->getFindButton());
  ASSERT_TRUE(runUntil([&] { return list->getBusyPopup() == nullptr; }));
  EXPECT_TRUE(cButton::areAllButtonsEnabled());
  EXPECT_FALSE(showsMessage(list, "UI_FRIEND_LIST_FRIEND_REQUEST_SENT"));
}

TEST_F(FriendsSearchTest, ANewAccountHasNoRequestsAndTheRequestTabStoresTheNoticeCount) {
  cFriendList* list = openAddPage();
  ASSERT_NE(list, nullptr);
  GameLogic::Singleton()->setAddFriendNewNoticeCount(3);
  tapNode(list->getTab(2));
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("new-notice-add-friend-count", -1), 3);
  EXPECT_FALSE(list->getNotice()->isVisible());
  ASSERT_TRUE(
      runUntil([&] { return list->getPendingMessage()->getString() == menu_assets::ui("UI_FRIEND_LIST_TAP_ADD"); }));
  EXPECT_TRUE(list->getPendingMessage()->isVisible());
  EXPECT_EQ(GameLogic::Singleton()->getAddFriendnewNoticeCount(), 0) << "the reply's count, in memory";
  EXPECT_TRUE(GameLogic::Singleton()->isAddFriendNewNoticeCount());

  // Closing the popup asks the button to refresh; its pending reply shows the changed count.
  cFriendButton* button = child<cFriendButton>(core->currentLayer());
  tapNode(list->getCloseButton());
  ASSERT_TRUE(runUntil([&] { return child<cFriendList>(core->currentLayer()) == nullptr; }));
  ASSERT_TRUE(runUntil([&] { return !GameLogic::Singleton()->isActionInProgress("requestPendingFriendList"); }));
  frames(2);
  EXPECT_TRUE(button->getNotice()->isVisible());
}

}  // namespace

namespace {

struct Heard : engine::Ref, cEventListener {
  int count = 0;
  void on(engine::Ref*) { ++count; }
};

// Without a realtime side an invitation fails at once (event 107), which shows whether the
// team confirmation's reply went on to invite.
TEST_F(FriendsSearchTest, ACancelBeforeTheTeamIsConfirmedStartsNoInvitationAndAFailedOneClosesTheWait) {
  cFriendList* list = openAddPage();
  ASSERT_NE(list, nullptr);
  tapNode(list->getTab(0));
  ASSERT_TRUE(runUntil([] { return !GameLogic::Singleton()->isActionInProgress("requestFriendList"); }));
  auto online = engine::RefPtr<cOtherPlayer>::adopt(cOtherPlayer::create(100000021, "Online Oda"));
  online->setStatus(1);
  list->updateFriendListUI({online.get()});
  auto* row = dynamic_cast<cFriendTag*>(list->getFriendRows()->getChildByTag(100000021));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->getBattleButton()->isEnabled());
  auto failures = engine::makeRef<Heard>();
  GameLogic::Singleton()->addEvent(GameLogicEvent::PVPFriendBattleFail, failures.get(), event_handler(Heard::on), true);

  engine::RefPtr<cPopupOK> first;
  cPopupOK* wait = nullptr;
  {
    // The confirmation's reply is held back until the cancel is in.
    collection_test::HeldNetwork held;
    tapNode(row->getBattleButton());
    ASSERT_EQ(list->getWaitingPopups().size(), 1u);
    first = list->getWaitingPopups().back();
    wait = first.get();
    EXPECT_EQ(wait->getMessageLabel()->getString(), menu_assets::ui("UI_FRIEND_LIST_WAITING_OPPONENT"));
    EXPECT_EQ(wait->getOKButton()->getString(), menu_assets::ui("UI_FRIEND_LIST_CANCEL"));
    ASSERT_TRUE(GameLogic::Singleton()->isActionInProgress("confirmHeroTeam"));
    advance(0.1f);
    tapNode(wait->getOKButton());
  }
  ASSERT_TRUE(runUntil([] { return !GameLogic::Singleton()->isActionInProgress("confirmHeroTeam"); }));
  frames(5);
  EXPECT_EQ(failures->count, 0) << "the confirmation's reply started an invitation";
  EXPECT_TRUE(wait->isClosing());
  advance(0.5f);  // the wait's closing animation

  tapNode(row->getBattleButton());
  ASSERT_EQ(list->getWaitingPopups().size(), 1u) << "the closed wait left the list";
  EXPECT_NE(list->getWaitingPopups().back(), first);
  ASSERT_TRUE(runUntil([&] { return failures->count == 1; }));
  EXPECT_TRUE(list->getWaitingPopups().back()->isClosing());
}

}  // namespace
