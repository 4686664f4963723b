/*
 * Keeps the arithmetic of a long draw test apart from the screen that runs it. start() clears the
 * tally, addReply() counts the cards of one reply and ends the run at the cap, and text() turns
 * the counts into percentages.
 */
#include "debug/DrawSimulation.h"

#include "engine/core/Format.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"

namespace debug_screens {

void DrawSimulation::start(bool gem) {
  mRunning = true;
  mGem = gem;
  mReplies = 0;
  mTally.clear();
}

bool DrawSimulation::addReply(const std::vector<CardDef*>& cards) {
  for (const CardDef* card : cards) {
    auto found = mTally.begin();
    while (found != mTally.end() && found->first != card) ++found;
    if (found == mTally.end())
      mTally.emplace_back(card, 1);
    else
      ++found->second;
  }
  ++mReplies;
  // The total is replies times ten, so reply 1,000 reaches 10,000 and ends the run.
  if (total() >= kTotalDraws) mRunning = false;
  return mRunning;
}

int DrawSimulation::count(const CardDef* card) const {
  for (const auto& [tallied, n] : mTally)
    if (tallied == card) return n;
  return 0;
}

std::string DrawSimulation::text(const std::vector<HeroDef*>& heroes) const {
  constexpr int kMaxHeroId = 2000;
  std::string out = engine::stringFormat("Simulating %s Draw (%d/%d)", mGem ? "Gem" : "Gold", total(), kTotalDraws);
  // Before the first reply the divisor is 1, which avoids 0/0. Later, 25 copies in 1,000 draws
  // give 25 * 100 / 1000 = 2.50%.
  const float draws = static_cast<float>(total() > 0 ? total() : 1);
  for (const HeroDef* hero : heroes) {
    if (hero->getId() >= kMaxHeroId) continue;
    out += engine::stringFormat("\n[%d]", hero->getId());
    for (int slot = 4; slot <= 7; ++slot) {
      const CardDef* card = hero->getCard(slot);
      const int n = card ? count(card) : 0;
      out += engine::stringFormat(" [%03d %.2f%%]", n, static_cast<double>(static_cast<float>(n) * 100.0f / draws));
    }
  }
  return out;
}

}  // namespace debug_screens
