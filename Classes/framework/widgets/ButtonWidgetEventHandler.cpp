/*
 * Turns a press into a call of the handler held by WidgetLoader, passing the WidgetInfo found for
 * the pressed node. Without a handler the press is dropped silently; without a record it is only
 * logged.
 */
#include "framework/widgets/ButtonWidgetEventHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/layout/WidgetLoader.h"

ButtonWidgetEventHandler* ButtonWidgetEventHandler::Singleton() {
  // Created on first use and never deleted here, so the pointer stays valid until the program
  // ends.
  static ButtonWidgetEventHandler* shared = new ButtonWidgetEventHandler();
  return shared;
}

void ButtonWidgetEventHandler::onButtonPress(engine::Ref* pressed) {
  const auto& handler = WidgetLoader::Singleton()->getButtonHandler();
  if (!handler) return;
  WidgetInfo* info = WidgetInfo::of(dynamic_cast<engine::Node*>(pressed));
  if (!info) {
    engine::log("Button Pressed. (No Widget Info)");
    return;
  }
  engine::RefPtr<WidgetInfo> keep(info);  // the handler may switch screens
  // The call runs on a copy, so the callable survives even if it sets another handler while it
  // runs.
  auto call = handler;
  call(info);
}
