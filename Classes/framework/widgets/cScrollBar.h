#pragma once
// A vertical scroll indicator for a scroll view: a track and a bar sized to the share
// of the content on show, optionally fading in while scrolling and out 1 s after.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/ui/ScrollView.h"

namespace engine {
class Sprite;
}

class cScrollBar : public engine::ClippingNode, public engine::ScrollViewDelegate {
 public:
  static cScrollBar* create(engine::ScrollView* view, const std::string& trackFile, const std::string& barFile,
                            const engine::Size& size);
  void setScissor(bool scissor);
  void setScrollTrackAutoFadeInOut(bool fade);
  void setScrollBarAutoFadeInOut(bool fade);
  void updateUI();

  void scrollViewDidScroll(engine::ScrollView*) override;
  void scrollViewDidZoom(engine::ScrollView*) override;
  engine::Sprite* getBar() const { return mBar; }
  engine::Sprite* getTrack() const { return mTrack; }
  bool isShown() const { return mShown; }

 protected:
  cScrollBar() = default;
  ~cScrollBar() override;

 private:
  void onScrolled();
  // Held so that the bar may outlive its view (siblings are released in any order); the
  // bar must therefore never sit inside its own view.
  engine::RefPtr<engine::ScrollView> mView;
  engine::Sprite* mTrack = nullptr;
  engine::Sprite* mBar = nullptr;
  bool mScissor = false;
  bool mTrackFades = false;
  bool mBarFades = false;
  bool mShown = false;
};
