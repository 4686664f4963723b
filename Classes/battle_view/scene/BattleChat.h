#pragma once
// The chat panel and the chat bubbles over the speaking player's front hero.
// A part of the battle screen owned by `cBattleScene`, which keeps the screen's public
// operations and the rules' notifications and hands them on; the parts reach each other
// and the layout through the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_view/scene/cBattleScene.h"

class BattleChat {
 public:
  explicit BattleChat(cBattleScene& scene) : mScene(scene) {}
  BattleChat(const BattleChat&) = delete;
  BattleChat& operator=(const BattleChat&) = delete;

  void onChat(BattlePlayer* player, int lineId);
  void initChatPanel();
  bool onChatButton(const std::string& name);
  void resetChatsOfTurn();
  void showChatBubble(BattlePlayer* player, int lineId);

  int mChatsThisTurn = 0;
  int mChatBubbleZ = 0;

 private:
  cBattleScene& mScene;
};
