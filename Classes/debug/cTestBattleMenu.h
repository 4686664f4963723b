#pragma once
// The battle test menu (screen 4): battles from sample files, the test bed, hero line-ups
// and the tutorial stages, and the rank lists. It plays the packaged content, so it turns
// the downloaded content off while it is open and back on when it leaves.

#include "debug/cTestUIBase.h"

class cTestBattleMenu : public cTestUIBase {
 public:
  static constexpr int kScreenId = 4;
  static constexpr int kMatchingPlayerId = 2;
  cTestBattleMenu() : cTestUIBase(kScreenId) {}
  ~cTestBattleMenu() override;

  void onInit(engine::Ref* argument) override;

  void onClickPlayerRank(cButton* sender);
  void onClickTopPlayersRank(cButton* sender);
  void onClickTopFriendsRank(cButton* sender);

 private:
  void onTopPlayersRank(engine::Ref* sender);
  void onTopFriendsRank(engine::Ref* sender);
  void battleButton(const std::string& label, const std::string& file, bool starter, bool variationDecks,
                    int background, int tutorialIndex = -1);

  bool mRestoreDownloadedContent = false;
};
