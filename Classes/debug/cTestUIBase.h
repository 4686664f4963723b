#pragma once
// The common frame of the test screens: a grey background, a status line refreshed every
// frame, an optional back button, a column of recording and camera buttons, a grid of
// test buttons (six rows per column, filled top-down) and an on-screen log that stays
// centred as it grows.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Geometry.h"
#include "framework/screen/cSceneBase.h"

namespace engine {
class Label;
}
class cButton;

class cTestUIBase : public cSceneBase {
 public:
  using Handler = void (cTestUIBase::*)(cButton* sender);

  static constexpr int kBackButtonTag = 88;
  static constexpr int kGridRows = 6;

  static const engine::Color3B kYellow;
  static const engine::Color3B kGreen;
  static const engine::Color3B kRed;

  explicit cTestUIBase(int screenId);

  // The grid position of the test button with this index (0-based) in a window of this height.
  static engine::Vec2 gridPosition(int index, float windowHeight);

  void setUp(const std::string& title, bool hasBack, int backScreenId);
  // A test button that calls `handler` on this screen with itself; none does nothing.
  template <class Screen>
  cButton* createTestBtn(const std::string& label, void (Screen::*handler)(cButton*)) {
    return addTestBtn(label, static_cast<Handler>(handler));
  }
  cButton* createTestBtn(const std::string& label) { return addTestBtn(label, nullptr); }
  // A test button that switches to a screen, keeping `argument` alive with the button.
  cButton* createTestBtn(const std::string& label, int screenId, engine::Ref* argument);
  void setBackBtn(bool hidden);
  void setTestBtn(int index, bool hidden);
  // The log keeps its newest kMaxLogLines lines; an older one leaves the screen.
  static constexpr std::size_t kMaxLogLines = 20;
  void printLog(const std::string& text, const engine::Color3B& color);
  // Rewrites the newest log line; with an empty log it prints the line instead.
  void editLastLog(const std::string& text, const engine::Color3B& color);

  // Skips the screen base's connection checks: a test screen is no failure target and
  // does not reconnect a realtime service it finds down.
  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}

  const std::string& getTitle() const { return mTitle; }
  engine::Label* getStatusLabel() const { return mStatus; }
  const std::vector<cButton*>& getTestButtons() const { return mButtons; }
  const std::vector<engine::Label*>& getLogLabels() const { return mLogs; }
  cButton* getBackButton() const { return mBack; }

 protected:
  // Whether the account may use this screen; a refused screen builds nothing and goes
  // back to the loading screen.
  bool admit();
  virtual void updateStatus();

 private:
  cButton* addTestBtn(const std::string& label, Handler handler);
  cButton* frameButton(const std::string& label, const engine::Vec2& position);
  void onStatusFrame(engine::Ref* sender);
  void onClickTestBtn(engine::Ref* sender);
  void onClickBtnToLayer(cButton* sender);
  void onClickBack(engine::Ref* sender);
  void onClickRecording(engine::Ref* sender);
  void placeLogs();

  std::string mTitle;
  bool mHasBack = false;
  int mBackScreenId = 1;
  engine::Label* mStatus = nullptr;
  cButton* mBack = nullptr;
  std::vector<cButton*> mButtons;
  std::vector<Handler> mHandlers;
  std::vector<engine::RefPtr<engine::Ref>> mArguments;
  std::vector<engine::Label*> mLogs;
};
