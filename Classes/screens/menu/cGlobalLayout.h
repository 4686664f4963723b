#pragma once
// The leaderboard's global tab: the top players and those around the player's world rank.

#include "screens/menu/cRankLayout.h"

class cGlobalLayout : public cRankLayout {
 public:
  static cGlobalLayout* create();
  bool init() override;
  void onTopPlayersRankUpdated1(engine::Ref* sender);
  void onTopPlayersRankUpdated2(engine::Ref* sender);

 private:
  void build() override;
};
