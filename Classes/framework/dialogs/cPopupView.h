#pragma once
// The base of every code-built modal popup: a full-size colour layer that dims what
// lies beneath and claims every touch, a centred content node, a grow-in open and a
// shrink-away close that removes the popup, and PopupViewEvent ids on its dispatcher.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/input/EventListener.h"
#include "engine/scene/nodes/Layer.h"
#include "framework/core/cEventDispatcher.h"

enum PopupViewEvent { kPopupViewOpened = 0, kPopupViewClosed = 1 };

class cPopupView : public engine::LayerColor, public cEventDispatcher {
 public:
  static cPopupView* create(const engine::Color4B& color, float width, float height, bool swallowTouches);
  virtual bool init(const engine::Color4B& color, float width, float height, bool swallowTouches);

  void open();
  // Runs once; later calls do nothing.
  void close();
  bool isClosing() const { return mClosing; }
  void playSound(const std::string& file);
  void setPopUpBG(const engine::Color4B& color) { mPopUpBG = color; }
  const engine::Color4B& getPopUpBG() const { return mPopUpBG; }
  engine::Node* getContentNode() const { return mContent; }

  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "cPopupView"; }

 protected:
  cPopupView() = default;
  // The window size and centre, for the dialogs' layouts.
  static engine::Size windowSize();
  static engine::Vec2 windowCentre();

 private:
  bool mSwallowsTouches = true;
  bool mClosing = false;
  engine::Color4B mPopUpBG;
  engine::Node* mContent = nullptr;  // a child
  engine::RefPtr<engine::EventListenerTouchOneByOne> mTouchListener;
};
