#pragma once
// Bitmap-font labels that animate: one that pops when its text changes, and a number
// that counts from its value to a new one over time, with a prefix and a postfix.
// The engine's bitmap-font label is a child (the engine does not open it to subclasses).

#include <string>

#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "framework/core/cEventDispatcher.h"

enum NumberAnimEvent { kNumberAnimStarted = 0, kNumberAnimCut = 1, kNumberAnimFinished = 2 };

class cBMFontAnim : public engine::Node {
 public:
  static cBMFontAnim* create(const std::string& text, const std::string& fontFile, float width = 0,
                             engine::TextHAlignment hAlign = engine::TextHAlignment::Left,
                             const engine::Vec2& imageOffset = engine::Vec2::ZERO);
  // Sets the text and pops the label to 1.5 and back in 0.4 s.
  void setStringAnim(const std::string& text);
  engine::Label* getLabel() const { return mLabel; }

 protected:
  cBMFontAnim() = default;
  engine::Label* mLabel = nullptr;  // a child
};

class cBMFontNumAnim : public engine::Node, public cEventDispatcher {
 public:
  static cBMFontNumAnim* create(int number, const std::string& fontFile, float width = 0,
                                engine::TextHAlignment hAlign = engine::TextHAlignment::Left,
                                const engine::Vec2& imageOffset = engine::Vec2::ZERO);

  void setNumber(int number, bool animate, float duration = 0, float delay = 0);
  void addNumber(int n, bool animate, float duration = 0, float delay = 0);
  void subNumber(int n, bool animate, float duration = 0, float delay = 0);
  int getEndNumber() const { return mEnd; }
  int getCurrentNumber() const { return mCurrent; }
  bool isCounting() const { return mCounting; }
  void setPrefix(const std::string& text);
  void setPostfix(const std::string& text);
  void manualFinish();
  virtual void updateUI();
  engine::Label* getLabel() const { return mLabel; }

 protected:
  cBMFontNumAnim() = default;
  ~cBMFontNumAnim() override;

 private:
  void step(float dt);
  void finish();

  engine::Label* mLabel = nullptr;  // a child
  bool mCounting = false;
  int mStart = 0, mCurrent = 0, mEnd = 0;
  float mElapsed = 0, mDuration = 0, mDelay = 0;
  std::string mPrefix, mPostfix;
};
