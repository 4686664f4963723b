#pragma once
// A side concern of the battle screen, driven from the screen's turn and frame hooks,
// with its own access to the screen's layout nodes and data values. The screen offers
// console commands to its components in turn until one handles it.

#include <string>

#include "framework/layout/IWidgetAccessProvider.h"

class BattlePlayer;

namespace engine {
class Node;
}

class BattleSceneComponent : public IWidgetAccessProvider {
 public:
  BattleSceneComponent(std::string name, engine::Node* root);
  ~BattleSceneComponent() override = default;

  const std::string& getName() const { return mName; }
  engine::Node* getRoot() const { return mRoot; }

  virtual void init() = 0;
  virtual void onTurnBegin(BattlePlayer* /*player*/) {}
  virtual void onConfirmEndTurn(BattlePlayer* /*player*/) {}
  virtual void onTurnEnd(BattlePlayer* /*player*/) {}
  virtual void onGameOver(BattlePlayer* /*player*/) {}
  virtual void update(float /*seconds*/) {}
  virtual bool handleCommand(const std::string& /*text*/) { return false; }
  virtual int playSound(const std::string& name, bool loop);
  int getBattleMode() const;

 private:
  std::string mName;
  engine::Node* mRoot;
};
