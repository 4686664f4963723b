#pragma once
// What reacts to a battle implements this: the players, the battle view, the driver that
// stands in for it, test observers. Every notification has an empty default.
//
// Notifications raised inside a task run hold the rules' mutex (draws, selections, the
// end-turn confirmation and what they cause). A listener must not select, confirm or
// queue a locked draw from inside a notification: it defers such moves to its next step.

#include <string>

class BattlePlayer;
class BattleUnit;
class BattleHero;
class SkillCard;

// The rules' own custom events, by number: they are raised on every snapshot restore.
enum class BattleCustomEvent : int {
  UpdateCards,  // "UPDATE_CARDS": the cards' derived attributes must be worked out again
};
const char* battleCustomEventName(BattleCustomEvent event);

class BattleEventListener {
 public:
  virtual void onStartGameReady(BattlePlayer* /*player*/) {}
  virtual void onStartGame() {}
  virtual void onPreTurnBegin() {}
  virtual void onTurnBegin(BattlePlayer* /*active*/) {}
  virtual void onDrawCard(BattlePlayer* /*player*/, SkillCard* /*card*/) {}
  virtual void onPreSelectCard(BattlePlayer* /*active*/, SkillCard* /*card*/) {}
  virtual void onSelectCard(BattlePlayer* /*active*/, SkillCard* /*card*/) {}
  virtual void onUnselectCard(BattlePlayer* /*active*/, SkillCard* /*card*/) {}
  virtual void onUseCardReady(BattlePlayer* /*active*/) {}
  virtual void onUseCard(BattlePlayer* /*active*/, SkillCard* /*card*/) {}
  virtual void onUseCardComplete(BattlePlayer* /*active*/) {}
  virtual void onUseNoCardPenelty(BattlePlayer* /*active*/, SkillCard* /*card*/) {}
  virtual void onConfirmEndTurn(BattlePlayer* /*active*/) {}
  virtual void onTurnEnd(BattlePlayer* /*active*/) {}
  virtual void onPostTurnEnd() {}
  virtual void onSummonUnit(BattlePlayer* /*owner*/, BattleHero* /*unit*/) {}
  virtual void onTransformUnit(BattlePlayer* /*active*/, BattleHero* /*oldUnit*/, BattleHero* /*newUnit*/) {}
  virtual void onUnitTakeDamage(BattleUnit* /*unit*/, int /*dealt*/, int /*beforeReductions*/) {}
  virtual void onUnitDown(BattleUnit* /*unit*/) {}
  virtual void onChat(BattlePlayer* /*player*/, int /*lineId*/) {}
  virtual void onLeave(BattlePlayer* /*player*/) {}
  virtual void onGameOver(BattlePlayer* /*winner*/) {}
  virtual void onReconncet(BattlePlayer* /*player*/) {}
  virtual void onReconnceted(BattlePlayer* /*player*/) {}
  virtual void onDisconnceted(BattlePlayer* /*player*/) {}
  virtual void onCustomEvent(const std::string& /*name*/) {}
  // The rules raise their own events through this; by default it hands the event's name on.
  virtual void onBattleEvent(BattleCustomEvent event) { onCustomEvent(std::string(battleCustomEventName(event))); }
  virtual int getListenPriority() { return 0; }
  virtual bool requireThreadedCallback() { return false; }
  // False for a listener that must not hear a computer player's simulated moves (they
  // come on its worker thread and are undone afterwards): the battle view, observers.
  virtual bool followsSimulations() { return true; }

 protected:
  // Listeners are owned and destroyed through their own class.
  ~BattleEventListener() = default;
};
