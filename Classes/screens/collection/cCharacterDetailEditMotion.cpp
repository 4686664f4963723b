// How the deck editor's mode elements come and go: the slot backdrops and slot tiles of
// edit mode, the button row of buy or sell mode, each element a little after the one
// before; and the card tiles' copies badges showing one after another.
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"
#include "screens/collection/DeckRules.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/menu/cCardDetail.h"

namespace {

// Element i starts kStep * i seconds after the first, so the fourth starts at 0.15 s and is done
// at 0.45 s. kGrown is the swell an element leaves with and comes in from.
constexpr float kStep = 0.05f, kTime = 0.3f, kGrown = 1.1f;
constexpr float kTilesAfterBackdrops = 0.2f;

constexpr int kMotionTag = cCharacterDetailEdit::kMotionTag;

// Takes the node's resting scale, because the swell is an absolute target. Stopping the tagged
// action first drops a move still under way, whose later steps would otherwise fight this one.
void moveOut(engine::Node* node, float after, float scale) {
  node->stopActionByTag(kMotionTag);
  engine::Action* out = node->runAction(engine::Sequence::create(
      engine::DelayTime::create(after),
      engine::Spawn::create(engine::ScaleTo::create(kTime, scale * kGrown), engine::FadeOut::create(kTime)),
      engine::Hide::create()));
  out->setTag(kMotionTag);
}

// The start look is set at once, before the delay, so a waiting node is already visible but fully
// transparent. Cancelling the old action matters here too: a pending Hide would make the node
// vanish after it had come in.
void moveIn(engine::Node* node, float after, float scale) {
  node->stopActionByTag(kMotionTag);
  node->setVisible(true);
  node->setOpacity(0);
  node->setScale(scale * kGrown);
  engine::Action* in = node->runAction(engine::Sequence::create(
      engine::DelayTime::create(after),
      engine::Spawn::create(engine::ScaleTo::create(kTime, scale), engine::FadeIn::create(kTime))));
  in->setTag(kMotionTag);
}

}  // namespace

void cCharacterDetailEdit::elementAutoMoveOut(float delay) {
  switch (mMode) {
    case CharacterDetailMode::Edit:
      for (std::size_t i = 0; i < mSlotBackdrops.size(); ++i) moveOut(mSlotBackdrops[i], delay + kStep * i, 1);
      for (std::size_t i = 0; i < mSlotTiles.size(); ++i) {
        // Disabled at once rather than when its own delay ends, so a tile waiting to leave takes
        // no taps.
        mSlotTiles[i]->setEnabled(false);
        moveOut(mSlotTiles[i].get(), delay + kTilesAfterBackdrops + kStep * i, 1);
      }
      break;
    case CharacterDetailMode::Buy:
    case CharacterDetailMode::Sell:
      for (cButton* button : mode_row()) button->setEnabled(false);
      // A hidden button is skipped but still uses up its step, so the others keep their timing.
      for (std::size_t i = 0; i < mode_row().size(); ++i)
        if (mode_row()[i]->isVisible()) moveOut(mode_row()[i], delay + kStep * i, kTradeButtonScale);
      break;
    case CharacterDetailMode::Profile:
      break;
  }
}

void cCharacterDetailEdit::elementAutoMoveIn(float delay) {
  switch (mMode) {
    case CharacterDetailMode::Edit:
      for (std::size_t i = 0; i < mSlotBackdrops.size(); ++i) moveIn(mSlotBackdrops[i], delay + kStep * i, 1);
      for (std::size_t i = 0; i < mSlotTiles.size(); ++i)
        moveIn(mSlotTiles[i].get(), delay + kTilesAfterBackdrops + kStep * i, 1);
      break;
    case CharacterDetailMode::Buy:
    case CharacterDetailMode::Sell:
      // moveIn makes the whole row visible, including buttons the trade rules had hidden, so a
      // refreshTradeRows must follow.
      for (std::size_t i = 0; i < mode_row().size(); ++i) moveIn(mode_row()[i], delay + kStep * i, kTradeButtonScale);
      break;
    case CharacterDetailMode::Profile:
      return;
  }
  equipCountMoveIn();
}

const std::vector<cButton*>& cCharacterDetailEdit::mode_row() const {
  return mMode == CharacterDetailMode::Sell ? mSellButtons : mBuyButtons;
}

// The lock flag is set right away while the badge itself waits for its delay, so a second call in
// between passes over the tile instead of starting it twice. The tile's tag is its place on the
// page and must stay within 0 to 3.
void cCharacterDetailEdit::equipCountMoveIn() {
  const std::array<int, 4> slots = deck_rules::pageCardIndexes(mMoreThanFour, mPage);
  for (cCardDetail* tile : mCardTiles) {
    if (tile->getIsEnableCardmaxLock()) continue;
    const int p = tile->getTag();
    tile->setEquipCardCount(mHero->getHeroEquippedCardCountByCardIndex(0, slots[static_cast<std::size_t>(p)]));
    tile->setIsEnableCardmaxLock(true);
    tile->runAction(engine::Sequence::create(engine::DelayTime::create(kStep * p),
                                             engine::CallFunc::create([tile] { tile->initCardMaxLock(); })));
  }
}

void cCharacterDetailEdit::afterPageChange() {
  const bool canPlay = cGamePlayer::singleton()->getHeroActiveState(mHero) == HeroActiveState::Active ||
                       GameLogic::Singleton()->tutorialMode;
  if (!canPlay) return;
  if (mMode != CharacterDetailMode::Edit && mMode != CharacterDetailMode::Profile) {
    elementAutoMoveOut(0);
    elementAutoMoveIn(0.2f);
    // Has to come last: moving out disabled the buttons and moving in showed them all, and this
    // gives each one its own state back.
    refreshTradeRows();
  } else if (mMode == CharacterDetailMode::Edit) {
    equipCountMoveIn();
  }
}
