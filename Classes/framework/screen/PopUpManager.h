#pragma once
// The process-wide stack of open XML-layout popups; the top one receives the screen's
// frames and button presses first. Not owning: a popup that is destroyed while on the
// stack takes itself off.

#include <vector>

class PopUpBase;
class WidgetInfo;

class PopUpManager {
 public:
  static PopUpManager* Singleton();

  // Forgets every popup without closing it (their nodes went with the old layout).
  void clear() { mStack.clear(); }
  // Closes the top popup; false on an empty stack.
  bool closeOne();
  void update(float dt);
  bool onButtonPress(WidgetInfo* widget);

  void push(PopUpBase* popup) { mStack.push_back(popup); }
  // Takes a popup off wherever it is; the others keep their order.
  bool remove(PopUpBase* popup);
  PopUpBase* top() const { return mStack.empty() ? nullptr : mStack.back(); }
  std::size_t size() const { return mStack.size(); }

 private:
  std::vector<PopUpBase*> mStack;
};
