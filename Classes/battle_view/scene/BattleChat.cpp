/*
 * Carries chat both ways: a press in the panel queues a move for the rules, and the rules' chat
 * notification comes back through onChat to the main thread, where showChatBubble draws it. The
 * press itself therefore shows no bubble. mChatsThisTurn limits how often the panel opens and is
 * cleared by resetChatsOfTurn. initChatPanel has to run before bubbles are shown, since it records
 * the draw order they are restored to.
 */
#include "battle_view/scene/BattleChat.h"

#include <cmath>
#include <cstdlib>

#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/core/cLocalization.h"

namespace {

constexpr const char* kChatBundle = "battleChatText";
constexpr const char* kChatButton = "btnChat";
constexpr int kChatsPerTurn = 2;

std::string chatKey(int lineId) { return engine::stringFormat("CHAT_TEXT_%03d", lineId); }

// "btnChat" followed by digits only: the line it sends, else -1.
int chatLineOfButton(const std::string& name) {
  const std::string prefix = kChatButton;
  // "btnChat" alone and "btnOpenChat" are no line buttons; "btnChat12" gives 12.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  int line = 0;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    // The limit is tested before the next digit is added, so the value stays at 999999 or below
    // and cannot overflow an int.
    if (name[i] < '0' || name[i] > '9' || line > 99999) return -1;
    line = line * 10 + (name[i] - '0');
  }
  return line;
}

}  // namespace
   // namespace

void BattleChat::initChatPanel() {
  if (engine::Node* bubble = mScene.tryGetNode("chat-bubble-left")) mChatBubbleZ = bubble->getLocalZOrder();
  engine::Node* panel = mScene.tryGetNode("chat-panel");
  if (!panel) return;
  // Button names must run from 1 without a gap: with btnChat1, btnChat2 and btnChat4 the loop ends
  // at 3 and the fourth keeps its layout text.
  for (int line = 1;; ++line) {
    engine::Node* button = mScene.tryGetNode(kChatButton + std::to_string(line), panel);
    if (!button) break;
    mScene.setLabelText(kChatButton + std::to_string(line) + "-text",
                        cLocalization::sharedLocalization()->getText(kChatBundle, chatKey(line)), button);
  }
}

bool BattleChat::onChatButton(const std::string& name) {
  engine::Node* panel = mScene.tryGetNode("chat-panel");
  if (name == "btnOpenChat") {
    engine::Node* preview = mScene.tryGetNode("preview-ui-layer");
    // The press counts as handled even when a visible preview layer keeps the panel shut.
    if (!panel || (preview && preview->isVisible())) return true;
    if (panel->isVisible()) {
      panel->setVisible(false);
    } else if (mChatsThisTurn < kChatsPerTurn) {
      mScene.setNodeVisible("chat-bubble-left", false);
      panel->stopAllActions();
      panel->setVisible(true);
      panel->setOpacity(0);
      panel->setPositionX(-300);
      panel->runAction(
          engine::Spawn::create(engine::FadeIn::create(0.1f),
                                engine::EaseBackOut::create(engine::MoveTo::create(0.1f, {0, panel->getPositionY()}))));
    }
    return true;
  }
  const int line = chatLineOfButton(name);
  if (line >= 0) {
    // The player is looked up when the move runs, not now, as the pointer may be null by then.
    mScene.mPendingMoves.push_back([this, line] {
      if (mScene.mOwnPlayer) mScene.mOwnPlayer->chat(line);
    });
    if (panel) panel->setVisible(false);
    // Counted at the press: the second line greys the open button, and btnOpenChat then no longer
    // opens the panel.
    if (++mChatsThisTurn >= kChatsPerTurn)
      if (engine::Node* open = mScene.tryGetNode("btnOpenChat")) open->setColor({128, 128, 128});
    return true;
  }
  // Another button closes the panel but is reported as unhandled, so the caller may still act on
  // it.
  if (panel && panel->isVisible()) panel->setVisible(false);
  return false;
}

void BattleChat::resetChatsOfTurn() {
  mChatsThisTurn = 0;
  if (engine::Node* open = mScene.tryGetNode("btnOpenChat")) open->setColor({255, 255, 255});
}

void BattleChat::onChat(BattlePlayer* player, int lineId) {
  mScene.runOnMainThread([this, player, lineId] { showChatBubble(player, lineId); });
}

void BattleChat::showChatBubble(BattlePlayer* player, int lineId) {
  // The notification may reach the main thread after the screen was released.
  if (mScene.mReleased || !mScene.mLogic || !player) return;
  cLocalization* texts = cLocalization::sharedLocalization();
  if (!texts->hasText(kChatBundle, chatKey(lineId))) {
    engine::log("Incorrect chat text id:%d", lineId);
    return;
  }
  const std::string text = texts->getText(kChatBundle, chatKey(lineId));
  engine::log("[Scene] %s chat: %s", player->toString().c_str(), text.c_str());

  // The bubble speaks from the hero nearest the enemy.
  const float direction = mScene.mStage->getEnemyDirection(player);
  HeroWidget* anchor = nullptr;
  for (const auto& widget : mScene.mStage->mStageWidgets) {
    BattleHero* unit = widget->getUnit();
    if (!unit || unit->getOwner() != player || unit->isDead() || unit->getUnitType() != UnitType::Hero) continue;
    // Towards a positive direction the front hero has the largest x: of heroes at 200 and 350 the
    // one at 350 speaks.
    if (!anchor || (direction >= 0 ? widget->getPositionX() > anchor->getPositionX()
                                   : widget->getPositionX() < anchor->getPositionX()))
      anchor = widget.get();
  }
  if (!anchor || !anchor->getParent()) return;

  const bool left = direction > 0;
  engine::Node* bubble = mScene.tryGetNode(left ? "chat-bubble-left" : "chat-bubble-right");
  if (!bubble || !bubble->getParent()) return;
  const float finalScaleX = left ? 1.0f : -1.0f;
  const float depthScale = std::fabs(anchor->getScaleY());
  const float sign = direction > 0 ? 1.0f : (direction < 0 ? -1.0f : 0.0f);
  const engine::Vec2 world = anchor->getParent()->convertToWorldSpace(anchor->getPosition());
  const engine::Vec2 offset{mScene.tunable("CHAT_BUBBLE_OFFSET_X") * depthScale * sign,
                            mScene.tunable("CHAT_BUBBLE_OFFSET_Y") * depthScale};
  // Goes through world space, as the hero and the bubble may hang under different parents.
  bubble->setPosition(bubble->getParent()->convertToNodeSpace(world) + offset);
  const std::string labelName = left ? "chat-bubble-left-text" : "chat-bubble-right-text";
  mScene.setLabelText(labelName, text, bubble);
  // The mirrored right bubble mirrors its text back, so it reads.
  if (engine::Node* label = mScene.tryGetNode(labelName, bubble)) label->setScaleX(finalScaleX);
  // The newer bubble covers the older; both stay in the layout's layer of bubbles.
  for (const char* name : {"chat-bubble-left", "chat-bubble-right"})
    if (engine::Node* other = mScene.tryGetNode(name)) other->setLocalZOrder(mChatBubbleZ);
  bubble->setLocalZOrder(mChatBubbleZ + 1);
  // Cancels an earlier line's sequence, whose final Hide would otherwise cut the new bubble short.
  bubble->stopAllActions();
  bubble->setVisible(true);
  bubble->setOpacity(0);
  bubble->setScale(0, 0.5f);
  bubble->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::FadeIn::create(0.2f),
                            engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, finalScaleX, 1.0f))),
      engine::DelayTime::create(2.0f), engine::ScaleTo::create(0.1f, 0.0f), engine::Hide::create()));
}
