// The friends popup drawn offscreen by GL over the roster, with a few friends of each kind
// and a friend request (set QUELLMOOR_SCREENSHOTS=DIR to keep the PNGs).
#include <gtest/gtest.h>

#include "CollectionTestSupport.h"
#include "ScreenPixels.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "model/cOtherPlayer.h"
#include "screens/collection/cFriendButton.h"
#include "screens/collection/cFriendList.h"
#include "screens/collection/cFriendTags.h"
#include "screens/menu/MenuAssets.h"

namespace {

// Distinct colours (in steps of 16) over a node's box: a flat fill has one, art and text many.
using screen_pixels::statsOf;
using screen_pixels::worldRectOf;

// Builds its friends in memory instead of adding them on the backend, so the test chooses each
// row's id, status and invitation itself.
class FriendsScreenshotTest : public collection_test::CollectionTest {
 protected:
  FriendsScreenshotTest() : CollectionTest(true) {}
  // Callers keep the returned RefPtr in a local, because the list is handed only the raw pointer
  // from get().
  engine::RefPtr<cOtherPlayer> player(int id, const char* name, int status, bool invited) {
    auto made = engine::RefPtr<cOtherPlayer>::adopt(cOtherPlayer::create(id, name));
    made->setStatus(status);
    made->setHasInvitation(invited);
    return made;
  }
};

TEST_F(FriendsScreenshotTest, ThePopupDrawsItsRowsTheAddPageAndTheRequestPanel) {
  open(16, nullptr);
  cFriendButton* button = nullptr;
  // No break here: with several matches the last child wins, and with none the pointer stays null
  // for the assertion below to stop on.
  for (engine::Node* child : core->currentLayer()->getChildren())
    if (auto* found = dynamic_cast<cFriendButton*>(child)) button = found;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getCountLabel()->getString(), "0");
  EXPECT_FALSE(button->getFlag()->isVisible());
  tapNode(button);
  // The popup's own request has to finish before the test supplies friends, or a late reply could
  // replace them.
  runUntil([] { return !GameLogic::Singleton()->isActionInProgress("requestFriendList"); });
  cFriendList* list = nullptr;
  for (engine::Node* child : core->currentLayer()->getChildren())
    if (auto* found = dynamic_cast<cFriendList*>(child)) list = found;
  ASSERT_NE(list, nullptr);
  driver->advanceTime(0.5f, 0.1f);
  // A new account has no friends yet.
  EXPECT_TRUE(list->getFriendMessage()->isVisible());
  EXPECT_EQ(list->getFriendMessage()->getString(), menu_assets::ui("UI_FRIEND_LIST_VIEW_FRIEND_REQUEST"));

  // Ida and Finn share status 2 and differ only in the invitation. Ida is third in the input, so
  // finding her row above Oskar's, who is second, shows sorting rather than input order. The ids
  // double as the row tags looked up below.
  const std::vector<engine::RefPtr<cOtherPlayer>> friends = {
      player(100000011, "Offline Olga", 3, false), player(100000012, "Online Oskar", 1, false),
      player(100000013, "Inviting Ida", 2, true), player(100000014, "Fighting Finn", 2, false)};
  std::vector<cOtherPlayer*> shown;
  for (const auto& each : friends) shown.push_back(each.get());
  list->updateFriendListUI(shown);
  driver->advanceTime(0.3f, 0.1f);
  const engine::Image rows = picture("friends-list");
  ASSERT_EQ(list->getFriendRows()->getChildrenCount(), 4);
  auto* first = dynamic_cast<cFriendTag*>(list->getFriendRows()->getChildByTag(100000013));
  ASSERT_NE(first, nullptr);
  // Y grows upwards, so the larger value is the higher row.
  EXPECT_GT(first->getPositionY(),
            dynamic_cast<cFriendTag*>(list->getFriendRows()->getChildByTag(100000012))->getPositionY())
      << "the invitation first";
  EXPECT_TRUE(first->getBattleButton()->isEnabled());
  EXPECT_FALSE(
      dynamic_cast<cFriendTag*>(list->getFriendRows()->getChildByTag(100000011))->getBattleButton()->isEnabled());
  // A flat fill counts as one coarse colour, so more than 12 means the row's art and text were
  // really drawn. The smaller tabs and buttons need only more than 4.
  EXPECT_GT(statsOf(rows, first).coarseColours, 12);
  EXPECT_GT(statsOf(rows, list->getTab(0)).coarseColours, 4);
  // Each row's trash can is drawn inside its row, not over the row's edge.
  for (engine::Node* child : list->getFriendRows()->getChildren()) {
    auto* row = dynamic_cast<cFriendTag*>(child);
    ASSERT_NE(row, nullptr);
    // Measures the button's current picture rather than the button node, since the picture is what
    // could spill over the edge.
    engine::Sprite* trash = row->getDeleteButton()->getCurrentImage();
    ASSERT_NE(trash, nullptr);
    // Both boxes are in world space, so they compare directly although the nodes have different
    // parents.
    const engine::Rect can = worldRectOf(trash), plate = worldRectOf(row);
    EXPECT_GE(can.getMinX(), plate.getMinX());
    EXPECT_LE(can.getMaxX(), plate.getMaxX());
    EXPECT_GE(can.getMinY(), plate.getMinY()) << "the can's bottom under the row's";
    EXPECT_LE(can.getMaxY(), plate.getMaxY());
  }

  tapNode(list->getTab(1));
  driver->advanceTime(0.3f, 0.1f);
  const engine::Image add = picture("friends-add");
  EXPECT_TRUE(list->getAddPage()->isVisible());
  EXPECT_FALSE(list->getFriendPage()->isVisible());
  EXPECT_GT(statsOf(add, list->getFindButton()).coarseColours, 4);

  tapNode(list->getTab(2));
  // As with the friend list, the tab's request must be over before Arne is put in.
  runUntil([] { return !GameLogic::Singleton()->isActionInProgress("requestPendingFriendList"); });
  // A named local keeps Arne alive to the end of the test; a temporary inside the call would drop
  // its reference when that statement ends.
  const auto asking = player(100000015, "Asking Arne", 1, false);
  list->updatePendingFriendListUI({asking.get()});
  // The cast gives null for a missing row as well as for one of another type, so the assertion
  // covers both.
  auto* request = dynamic_cast<cFriendEditTag*>(list->getPendingRows()->getChildByTag(100000015));
  ASSERT_NE(request, nullptr);
  driver->advanceTime(0.3f, 0.1f);
  tapNode(request->getEditButton());
  driver->advanceTime(0.3f, 0.1f);
  const engine::Image panel = picture("friends-request");
  EXPECT_TRUE(list->getRequestPanel()->isVisible());
  EXPECT_EQ(list->getRequestName()->getString(), "Asking Arne");
  EXPECT_GT(statsOf(panel, list->getAcceptButton()).coarseColours, 4);
  tapNode(list->getCancelButton());
  driver->advanceTime(0.2f, 0.1f);
  EXPECT_FALSE(list->getRequestPanel()->isVisible());
  // Cancelling closes just the panel and leaves the request page showing.
  EXPECT_TRUE(list->getPendingPage()->isVisible());
}

}  // namespace
