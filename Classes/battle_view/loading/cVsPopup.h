#pragma once
// The versus popup over the battle's loading screen: both names and team portraits on a
// frame at either side, and the "VS" emblem's animation with its sound. It also starts the
// gameplay recording and titles it with both names.

#include <string>
#include <vector>

#include "framework/dialogs/cPopupView.h"

namespace engine {
class Animation;
class Label;
class Sprite;
}  // namespace engine

// One side as the popup shows it: a name and the hero ids of its team.
struct VsSide {
  std::string name;
  std::vector<int> heroIds;
};

class cVsPopup : public cPopupView {
 public:
  static constexpr float kPortraitWidth = 157.0f;
  static constexpr float kEmblemFps = 12.0f;

  static cVsPopup* create(const VsSide& mine, const VsSide& theirs);
  // The frames pattern(first) to pattern(last) from the sprite-frame cache, each shown
  // 1/fps seconds, played once; null when a frame is missing.
  static engine::Animation* getAni(const std::string& pattern, int first, int last, float fps);
  void onClickBtnOK() { close(); }

  // What tests read.
  engine::Node* getMyFrame() const { return mMyFrame; }
  engine::Node* getTheirFrame() const { return mTheirFrame; }
  engine::Label* getMyName() const { return mMyName; }
  engine::Label* getTheirName() const { return mTheirName; }
  engine::Sprite* getEmblemStart() const { return mStart; }
  // The cut image each portrait of a frame shows, in order.
  static std::vector<std::string> portraitImages(engine::Node* frame);

  // My heroes back row first, theirs front row first: both teams face the centre.
  static std::vector<int> sortBackToFront(std::vector<int> heroIds);
  static std::vector<int> sortFrontToBack(std::vector<int> heroIds);
  static std::string cutImageOf(int heroId);

 private:
  bool initVs(const VsSide& mine, const VsSide& theirs);
  engine::Node* addTeamFrame(const std::vector<int>& heroIds, const engine::Vec2& anchor, const engine::Vec2& at);
  engine::Label* addName(const std::string& name, const char* font, const engine::Vec2& anchor, const engine::Vec2& at);
  void buildEmblem(float width, float height);

  engine::Node* mMyFrame = nullptr;
  engine::Node* mTheirFrame = nullptr;
  engine::Label* mMyName = nullptr;
  engine::Label* mTheirName = nullptr;
  engine::Sprite* mStart = nullptr;
};
