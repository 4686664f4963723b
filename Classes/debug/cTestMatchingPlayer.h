#pragma once
// The matchmaking test screen (2, from the battle menu): league and casual searches against
// the realtime service or the computer stand-in, the match's start, and the result and
// reward actions. Its win and loss buttons are ordinary result reports: the backend settles
// them as it settles any client's (a win with no battle started is refused).

#include "debug/cTestUIBase.h"

class cTestMatchingPlayer : public cTestUIBase {
 public:
  static constexpr int kScreenId = 2;
  static constexpr int kBackScreenId = 4;
  enum Button {
    kMatchLeague,
    kMatchCasual,
    kMatchFakeLeague,
    kMatchFakeCasual,
    kStartBattle,
    kReconnect,
    kTestPlay,
    kTestWin,
    kTestLose,
    kTestEndFriend,
    kMission,
    kLeagueDaily,
    kBattleReward,
    kWinLeagueReward,
    kFriendReward
  };
  cTestMatchingPlayer() : cTestUIBase(kScreenId) {}

  void onInit(engine::Ref* argument) override;

  void onClickMatchLeague(cButton* sender);
  void onClickMatchCasual(cButton* sender);
  void onClickMatchFakeLeague(cButton* sender);
  void onClickMatchFakeCasual(cButton* sender);
  void onClickStartBattle(cButton* sender);
  void onClickReconnect(cButton* sender);
  void onClickTestPlay(cButton*) {}
  void onClickTestWin(cButton* sender);
  void onClickTestLose(cButton* sender);
  void onClickTestEndFriend(cButton* sender);
  void onClickMission(cButton* sender);
  void onClickLeagueDaily(cButton* sender);
  void onClickBattleReward(cButton* sender);
  void onClickWinLeagueReward(cButton* sender);
  void onClickFriendReward(cButton* sender);

  bool isFinding() const { return mFinding; }
  bool isComputerOpponent() const { return mComputerOpponent; }
  void updateLabels();

 private:
  void startSearch(const char* line, bool realtime, bool casual);
  void printOpponent(bool computer);
  void onFrame(engine::Ref* sender);
  void onSelfJoined(engine::Ref* sender);
  void onOpponentJoined(engine::Ref* sender);
  void onOpponentInfo(engine::Ref* sender);
  void onComputerStarted(engine::Ref* sender);
  void onComputerInfo(engine::Ref* sender);
  void onSelfReady(engine::Ref* sender);
  void onOpponentReady(engine::Ref* sender);
  void onBothReady(engine::Ref* sender);
  void onConnectingError(engine::Ref* sender);
  void onReconnectingError(engine::Ref* sender);
  void onSelfDisconnected(engine::Ref* sender);
  void onOpponentDisconnected(engine::Ref* sender);
  void onSelfReconnected(engine::Ref* sender);
  void onOpponentReconnected(engine::Ref* sender);

  bool mFinding = false;
  bool mComputerOpponent = false;
};
