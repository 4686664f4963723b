#pragma once
// The leaderboard's friends tab: the top friends and those around the player's rank among them.

#include "screens/menu/cRankLayout.h"

class cFriendsLayout : public cRankLayout {
 public:
  static cFriendsLayout* create();
  bool init() override;
  void onTopFriendsRankUpdated1(engine::Ref* sender);
  void onTopFriendsRankUpdated2(engine::Ref* sender);

 private:
  void build() override;
};
