// The friends popup's rules without nodes: the list order, reachability and the typed id.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "model/cOtherPlayer.h"
#include "screens/collection/FriendListRules.h"

namespace {

// Checks the friend rules on players built from small tables of id, invitation and status. One
// helper turns a table into reference-counted players, and another lists plain pointers to them,
// which is the form the rules take. The pointers own nothing, so the player vector must outlive
// each list made from it. The later tests need no players and check only how ids are typed and
// shown.
struct Friend {
  int id;
  bool invited;
  int status;
};

std::vector<engine::RefPtr<cOtherPlayer>> make(const std::vector<Friend>& table) {
  std::vector<engine::RefPtr<cOtherPlayer>> players;
  for (const Friend& f : table) {
    auto player = engine::RefPtr<cOtherPlayer>::adopt(cOtherPlayer::create(f.id, "P" + std::to_string(f.id)));
    player->setHasInvitation(f.invited);
    player->setStatus(f.status);
    players.push_back(player);
  }
  return players;
}

std::vector<cOtherPlayer*> raw(const std::vector<engine::RefPtr<cOtherPlayer>>& players) {
  std::vector<cOtherPlayer*> out;
  for (const auto& p : players) out.push_back(p.get());
  return out;
}

TEST(FriendListRules, TwentyFriendsShowTheInvitedFirstEachGroupByStatusAndTiesInTheControllersOrder) {
  std::vector<Friend> table;
  // Every third friend is invited, seven of the twenty, and the statuses run 0, 3, 2, 1 and
  // repeat, so both groups start out of order. Ids rise with the table position.
  for (int i = 0; i < 20; ++i) table.push_back({100 + i, i % 3 == 0, (i * 7) % 4});
  const auto players = make(table);
  const std::vector<cOtherPlayer*> ordered = friend_rules::listOrder(raw(players));
  ASSERT_EQ(ordered.size(), 20u);
  for (std::size_t i = 1; i < ordered.size(); ++i) {
    const cOtherPlayer* a = ordered[i - 1];
    const cOtherPlayer* b = ordered[i];
    ASSERT_FALSE(!a->getHasInvitation() && b->getHasInvitation()) << i;
    if (a->getHasInvitation() == b->getHasInvitation()) {
      ASSERT_LE(a->getStatus(), b->getStatus()) << i;
      if (a->getStatus() == b->getStatus()) {
        // Since ids rise in input order, a rising id between equal neighbours proves that the sort
        // kept their order.
        EXPECT_LT(a->getPlayerId(), b->getPlayerId()) << "stable at " << i;
      }
    }
  }
  // The loop compares neighbours only and would also pass on a list without any invitation; friend
  // 100 is invited, so the front must be too.
  EXPECT_TRUE(ordered.front()->getHasInvitation());
}

TEST(FriendListRules, ANeverQueriedFriendReadsOfflineIsNotReachableAndStandsBeforeOnlineOnes) {
  const auto players = make({{1, false, 1}, {2, false, 0}, {3, false, 3}, {4, false, 2}});
  const std::vector<cOtherPlayer*> ordered = friend_rules::listOrder(raw(players));
  // Status 0 sorts before status 1, so id 2 comes ahead of id 1 although the table lists it
  // second.
  EXPECT_EQ(ordered[0]->getPlayerId(), 2);
  EXPECT_EQ(ordered[1]->getPlayerId(), 1);
  EXPECT_STREQ(friend_rules::statusTextKey(0), "UI_FRIEND_LIST_OFFLINE");
  EXPECT_STREQ(friend_rules::statusTextKey(1), "UI_FRIEND_LIST_ONLINE");
  EXPECT_STREQ(friend_rules::statusTextKey(2), "UI_FRIEND_LIST_IN_BATTLE");
  EXPECT_STREQ(friend_rules::statusTextKey(3), "UI_FRIEND_LIST_OFFLINE");
  // A status outside the known values falls back to the offline text.
  EXPECT_STREQ(friend_rules::statusTextKey(7), "UI_FRIEND_LIST_OFFLINE");
  // The two counted fit ids 1 and 4, whose statuses 1 and 2 are the ones with a text other than
  // offline.
  EXPECT_EQ(friend_rules::reachableCount(raw(players)), 2);
  EXPECT_FALSE(friend_rules::anyInvitation(raw(players)));
  // The temporary players live until the whole expression ends, so the plain pointers stay valid
  // during the call.
  EXPECT_TRUE(friend_rules::anyInvitation(raw(make({{5, true, 3}}))));
}

TEST(FriendListRules, OnlyNineDigitsAreAnId) {
  struct Case {
    const char* typed;
    int id;  // -1: no id
  } cases[] = {
      {"012345678", 12345678}, {"100000002", 100000002}, {"000010001", 10001}, {"12345678", -1}, {"a12345678", -1},
      {"1abcdefgh", -1},       {"12345678 ", -1},        {"1234567890", -1},   {"", -1},         {"-12345678", -1},
  };
  for (const Case& c : cases) {
    // Leading zeros are accepted and dropped, so "000010001" gives 10001, while "-12345678" has
    // nine characters but only eight digits. No accepted id can be negative, which leaves -1 free
    // to mean no id.
    const std::optional<int> id = friend_rules::typedPlayerId(c.typed);
    EXPECT_EQ(id.value_or(-1), c.id) << c.typed;
  }
}

TEST(FriendListRules, TheOwnIdIsShownAsNineDigitsThatTypeBackToIt) {
  EXPECT_EQ(friend_rules::groupedId(100000002), "100 000 002");
  EXPECT_EQ(friend_rules::groupedId(10001), "000 010 001");
  // The short id 7 tests the padding: it must become nine digits to be accepted, and then read
  // back as 7. The grouped form with spaces is for display and is not typed back here.
  for (int id : {10001, 123456789, 7})
    EXPECT_EQ(friend_rules::typedPlayerId(friend_rules::nineDigits(id)).value_or(-1), id);
}

}  // namespace
