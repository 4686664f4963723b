#pragma once
// Receives the presses of every XML button and hands the pressed widget's record to
// the current button handler (the screen that loaded the layout).

#include "engine/core/Ref.h"
#include "framework/core/cEventDispatcher.h"

class ButtonWidgetEventHandler : public engine::Ref, public cEventListener {
 public:
  static ButtonWidgetEventHandler* Singleton();
  void onButtonPress(engine::Ref* pressed);

 private:
  ButtonWidgetEventHandler() = default;
};
