/*
 * Shows one received card beside its animated unit, either at once or through a timed entrance.
 * The build step first creates the finished layout, then, unless the effect is skipped, resets the
 * nodes to their starting look and queues actions that bring them back. mState links this to the
 * confirm button: during the entrance a tap goes to jumpToEnd, which forces the final layout, and
 * afterwards a tap runs the callback and closes. A node added to the entrance therefore needs its
 * end state set in jumpToEnd too.
 */
#include "screens/menu/cDrawCardPopup.h"

#include "battle_view/animation/AnimationDef.h"
#include "engine/core/Autorelease.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"
#include "screens/menu/DrawPopupParts.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cCardDetail.h"

using menu_assets::path;
using menu_assets::ui;
using namespace draw_popup_parts;

cDrawCardPopup* cDrawCardPopup::create(CardDef* card, const engine::Vec2& start, DrawType type, bool skipEffect) {
  auto* popup = new cDrawCardPopup();
  if (!popup->build(card, start, type, skipEffect)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cDrawCardPopup::build(CardDef* card, const engine::Vec2& start, DrawType type, bool skipEffect) {
  const engine::Size w = window();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 0), w.width, w.height, true)) return false;
  // A null card is replaced by the fallback card; the popup fails to build if that is not found
  // either.
  if (!card) card = CardDefInventory::Singleton()->find(kFallbackCard);
  if (!card) return false;
  const HeroDef* owner = heroOr1001(card->getOwnerHeroId());
  // The card with index 0 selects the new-hero title and shows the basic-card note; other indexes
  // get the new-card title and keep the note hidden.
  const bool firstCard = card->getCardIndex() == 0;
  // Children in window coordinates from the popup's lower left corner.
  const engine::Vec2 cardAt(w.width * 0.3f, w.height * 0.5f);

  mCardView = cCardDetail::createOneCopy(card, true);
  if (!mCardView) return false;
  mCardView->setIsGray(false);
  mCardView->updateCard();
  mCardView->setPosition(cardAt);
  addChild(mCardView, 10);

  addUnitAnimation(*card);
  mTitle = label(ui(firstCard ? "UI_DRAW_NEW_HERO" : "UI_DRAW_NEW_CARD"), 30, engine::Color3B::WHITE);
  mTitle->setPosition(engine::Vec2(w.width / 2, w.height - 40));
  addChild(mTitle, 12);
  mHeroName = label(owner ? getHeroName(owner->getId()) : "", 50, kHeroNameColour);
  mHeroName->setPosition(engine::Vec2(w.width / 2, w.height - 90));
  addChild(mHeroName, 12);
  mBasicNote = label(ui("UI_DRAW_BASIC_CARD"), 30, engine::Color3B::WHITE);
  mBasicNote->setPosition(engine::Vec2(w.width / 2, 60));
  mBasicNote->setVisible(firstCard);
  addChild(mBasicNote, 12);

  // Placed above the other children, so that a tap can skip or confirm while the chest or card is
  // showing.
  mConfirm = windowButton(this, event_handler(cDrawCardPopup::onClickBtnOK));
  mConfirm->setPosition(engine::Vec2(w.width / 2, w.height / 2));
  addChild(mConfirm, 20);

  // Without the effect everything already stands in its final place, so the popup is ready for
  // confirmation immediately.
  if (skipEffect) {
    menu_assets::playSound("DrawReveal.mp3");
    mState = 2;
    return true;
  }
  mState = 1;
  // A type without an effect gets no rays and no chest, but the card and texts still play their
  // entrance.
  const Effect* effect = effectOf(type);
  if (effect) {
    loadSheets("image/SkillUnlock", effect->chestPrefix, effect->chestSheets);
    mRays = rays(this, effect->rays, effect->rayPattern, start, 0);
    for (engine::Sprite* ray : mRays) {
      ray->runAction(engine::ScaleTo::create(0.3f, 1.0f));
      // Only the move carries the tag. A skip cancels it by tag and leaves the growing of the ray
      // to finish on its own.
      engine::Action* move = ray->runAction(
          engine::Sequence::create(engine::DelayTime::create(2.5f), engine::MoveTo::create(0.5f, cardAt)));
      move->setTag(kSkippableTag);
    }
    const auto opening = frames(effect->chestPattern, 1, 17);
    // If no chest frames are found, a blank sprite stands in and neither the opening nor its sound
    // is played.
    mChest = opening.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrame(opening[0]);
    mChest->setPosition(start);
    addChild(mChest, 15);
    if (!opening.empty())
      mChest->runAction(engine::Sequence::create(
          engine::DelayTime::create(0.5f), engine::CallFunc::create([] { menu_assets::playSound("DrawReveal.mp3"); }),
          engine::Animate::create(engine::Animation::createWithSpriteFrames(opening, 1.0f / 12.0f))));
  }
  mCardView->setPosition(start);
  mCardView->setScale(0);
  mCardView->setGrowCoverOpacity(255);
  // The card waits 1.0 s, grows until 1.3 s, starts clearing its cover, rests until 2.5 s and
  // reaches its place at 3.0 s. The rays wait 2.5 s and move for 0.5 s, so they travel with it;
  // change both timelines together.
  mCardView->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::ScaleTo::create(0.3f, 1.0f),
                                                engine::CallFunc::create([this] { mCardView->aniGrowCover(0.7f); }),
                                                engine::DelayTime::create(1.2f), engine::MoveTo::create(0.5f, cardAt)));
  // These nodes have no action besides the fade, so jumpToEnd can stop all their actions.
  std::vector<engine::Node*> later{mTitle, mHeroName, mBasicNote};
  if (mShadow) later.push_back(mShadow);
  for (engine::Node* node : later) {
    node->setOpacity(0);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::FadeIn::create(0.5f)));
  }
  // The unit is kept out of the list above because it also runs its endless frame loop. The tag
  // lets a skip end the fade without freezing that loop.
  if (mUnit) {
    mUnit->setOpacity(0);
    engine::Action* fade =
        mUnit->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::FadeIn::create(0.5f)));
    fade->setTag(kSkippableTag);
  }
  // The popup's own timer makes it confirmable at 2.5 s, as the card sets off on its last move.
  runAction(
      engine::Sequence::create(engine::DelayTime::create(2.5f), engine::CallFunc::create([this] { mState = 2; })));
  return true;
}

// Adds the shadow and the looping unit at the right of the window. Either may stay null, when the
// shadow picture does not load or no definition or frames are found, so later code has to test
// both.
void cDrawCardPopup::addUnitAnimation(const CardDef& card) {
  auto* animations = AnimationDefInventory::Singleton();
  // The lookup goes from the card's own animation, through a substitute for card 101604, to the
  // fallback card's.
  const AnimationDef* def = animations->find(card.getCardId());
  if (!def && card.getCardId() == 101604) def = animations->find(900926);
  if (!def) def = animations->find(kFallbackCard);
  const engine::Size w = window();
  mShadow = engine::Sprite::create(path("image/General_UI", "character_shadow.png"));
  if (mShadow) {
    mShadow->setPosition(engine::Vec2(w.width * 0.7f, w.height * 0.4f));
    addChild(mShadow, 9);
  }
  if (!def) return;
  // The sheet's texture: ".pvr.ccz" beside the property list, else ".png", else hero 1001's.
  std::string plist = path("image", def->plist);
  auto* files = engine::FileUtils::getInstance();
  // Cuts the six characters of ".plist", so "a/b.plist" becomes "a/b" and the texture names can be
  // tried on it.
  const std::string base = plist.size() > 6 ? plist.substr(0, plist.size() - 6) : plist;
  if (!files->isFileExist(base + ".pvr.ccz") && !files->isFileExist(base + ".png"))
    plist = "image/Hero/1001/1001.plist";
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
  std::vector<engine::SpriteFrame*> loop;
  // Names missing from the frame cache are left out, so the loop may be shorter than the
  // definition.
  for (const std::string& name : def->frameNames())
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
      loop.push_back(frame);
  if (loop.empty()) return;
  mUnit = engine::Sprite::createWithSpriteFrame(loop[0]);
  mUnit->setAnchorPoint(engine::Vec2(def->anchorX, def->anchorY));
  mUnit->setPosition(engine::Vec2(w.width * 0.7f, w.height * 0.4f));
  // A rate of zero or less would break the division below, so it becomes 12 frames a second.
  const float fps = def->fps > 0 ? static_cast<float>(def->fps) : 12.0f;
  mUnit->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(0.5f),
                               engine::Animate::create(engine::Animation::createWithSpriteFrames(loop, 1.0f / fps)))));
  addChild(mUnit, 10);
}

// Forces the layout the entrance would have ended in, whatever moment the tap comes at. The chest
// is left alone and plays on.
void cDrawCardPopup::jumpToEnd() {
  const engine::Size w = window();
  const engine::Vec2 cardAt(w.width * 0.3f, w.height * 0.5f);
  for (engine::Sprite* ray : mRays) {
    ray->stopAllActionsByTag(kSkippableTag);
    ray->setPosition(cardAt);
  }
  if (mUnit) {
    mUnit->stopAllActionsByTag(kSkippableTag);
    mUnit->setOpacity(255);
  }
  // Cancels the popup's timer for mState, which is set directly at the end.
  stopAllActions();
  for (engine::Node* node :
       {static_cast<engine::Node*>(mCardView), static_cast<engine::Node*>(mShadow), static_cast<engine::Node*>(mTitle),
        static_cast<engine::Node*>(mHeroName), static_cast<engine::Node*>(mBasicNote)}) {
    if (!node) continue;
    node->stopAllActions();
    node->setOpacity(255);
  }
  mCardView->setPosition(cardAt);
  mCardView->setScale(1);
  // The cover starts opaque and is cleared by a step of the card's sequence. A tap before 1.3 s
  // cancels that step, so the cover is cleared here.
  mCardView->setGrowCoverOpacity(0);
  mState = 2;
}

void cDrawCardPopup::onClickBtnOK(engine::Ref*) {
  // The first tap during the entrance only skips; it takes another one to confirm.
  if (mState == 1) {
    jumpToEnd();
    return;
  }
  // Further taps while the popup closes must not run the callback again.
  if (isClosing()) return;
  if (mOnOK) mOnOK();
  close();
}
