#pragma once
// The draw menu's 10,000-draw simulation: ten-card draws one after the other, each card
// tallied, and a text of how often each hero's slot 4 to 7 cards came out.

#include <utility>
#include <vector>

#include <string>

class CardDef;
class HeroDef;

namespace debug_screens {

class DrawSimulation {
 public:
  static constexpr int kDrawsPerReply = 10;
  static constexpr int kTotalDraws = 10000;

  void start(bool gem);
  bool running() const { return mRunning; }
  bool gem() const { return mGem; }
  // Tallies one reply's cards; false once the cap is reached (no further draw is due).
  bool addReply(const std::vector<CardDef*>& cards);
  void stop() { mRunning = false; }
  int replies() const { return mReplies; }
  int total() const { return mReplies * kDrawsPerReply; }
  int count(const CardDef* card) const;
  // Heroes with ids of 2000 and above are left out; cards outside slots 4 to 7 are tallied only.
  std::string text(const std::vector<HeroDef*>& heroes) const;

 private:
  bool mRunning = false;
  bool mGem = false;
  int mReplies = 0;
  std::vector<std::pair<const CardDef*, int>> mTally;  // in order of first appearance
};

}  // namespace debug_screens
