/*
 * Keeps the open popups in order and passes frames and button presses to the top one alone,
 * answering false for a press when none is open.
 */
#include "framework/screen/PopUpManager.h"

#include <algorithm>

#include "framework/screen/PopUpBase.h"

PopUpManager* PopUpManager::Singleton() {
  static PopUpManager shared;
  return &shared;
}

bool PopUpManager::closeOne() {
  if (mStack.empty()) return false;
  // The popup removes itself from the stack inside close().
  mStack.back()->close();
  return true;
}

void PopUpManager::update(float dt) {
  if (PopUpBase* popup = top()) popup->update(dt);
}

bool PopUpManager::onButtonPress(WidgetInfo* widget) {
  PopUpBase* popup = top();
  return popup ? popup->onButtonPress(widget) : false;
}

bool PopUpManager::remove(PopUpBase* popup) {
  const auto found = std::find(mStack.begin(), mStack.end(), popup);
  if (found == mStack.end()) return false;
  mStack.erase(found);
  return true;
}
