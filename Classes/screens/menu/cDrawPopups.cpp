/*
 * Builds the popups that show drawn cards and heroes or ask a question about them, each as wide
 * and high as the window. A static create() constructs the popup, lets build() lay out its
 * children and returns it autoreleased, or returns null when build() fails. Confirming runs the
 * optional callback first and then closes. cDrawCardPopup adds a timed sequence: while mState is 1
 * a tap jumps to its end, and at 2 a tap confirms. The two hero popups share addHeroPicture() and
 * disable their confirm button for a moment in showUpAni().
 */
#include "screens/menu/cDrawPopups.h"

#include <algorithm>
#include <cmath>

#include "battle_view/animation/AnimationDef.h"
#include "engine/core/Autorelease.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cScrollView.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cCardDetail.h"

using menu_assets::path;
using menu_assets::ui;

namespace {

// Used when an id is not found. These lookups can fail as well, so their results are still tested
// for null.
constexpr int kFallbackCard = 100101;
constexpr int kFallbackHero = 1001;
// Tied to the 36 degree step in rays(): ten rays close the circle, so another count needs another
// step.
constexpr int kRayCount = 10;
// The hero popup's description: a share of the window's width, and the height under the portrait.
constexpr float kDescriptionWidth = 0.9f;
constexpr float kDescriptionHeight = 72;
const engine::Color3B kHeroNameColour(248, 195, 81);

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour,
                     const engine::Size& box = engine::Size::ZERO) {
  engine::Label* label =
      cLabel::create(text, "Bree Serif", size, box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setColor(colour);
  cLabel::setOutline(label, 2, engine::Color3B::BLACK, 255);
  return label;
}

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

// A button the size of the window that confirms the popup.
cButton* windowButton(cEventListener* listener, EventHandler handler) {
  const engine::Size size = window();
  // No sprite is set, so what lies under the button stays in view. Parent, position and z-order
  // are left to the caller.
  cButton* button = cButton::create(size.width, size.height, true);
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  button->addEvent(kButtonTouchUpInside, listener, handler, true);
  return button;
}

// Collects the cached frames named by a printf pattern with one int, first to last inclusive,
// counting down when first is larger: 3 to 1 asks for 3, 2, 1. Unknown names are skipped, so the
// result can be empty. The sheets must be loaded before.
std::vector<engine::SpriteFrame*> frames(const std::string& pattern, int first, int last) {
  std::vector<engine::SpriteFrame*> found;
  auto* cache = engine::SpriteFrameCache::getInstance();
  const int step = first <= last ? 1 : -1;
  for (int n = first;; n += step) {
    char name[128];
    std::snprintf(name, sizeof name, pattern.c_str(), n);
    if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) found.push_back(frame);
    if (n == last) break;
  }
  return found;
}

// Counts from 0 to count - 1: the gold chest's 4 sheets are Draw_GoldCard0.plist to
// Draw_GoldCard3.plist.
void loadSheets(const char* folder, const char* prefix, int count) {
  for (int i = 0; i < count; ++i)
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        path(folder, std::string(prefix) + std::to_string(i) + ".plist"));
}

struct Effect {
  const char* rays;
  const char* rayPattern;
  const char* chestPrefix;
  int chestSheets;
  const char* chestPattern;
};

// The static objects keep the returned pointer valid. Other draw types give null, and the card
// popup then shows neither rays nor chest.
const Effect* effectOf(DrawType type) {
  static const Effect gold{"BgEfxGold", "Light Flare_gold_render_%02d.png", "Draw_GoldCard", 4,
                           "Draw_GoldCard_000%02d.png"};
  static const Effect gem{"BgEfxGem", "Light Flare_Gem_render_%02d.png", "Draw_GemCard", 6, "Draw_GemCard_000%02d.png"};
  if (type == DrawType::Gold) return &gold;
  if (type == DrawType::Gem) return &gem;
  return nullptr;
}

// Loads the sheet and adds kRayCount additive sprites around one point, returned so that the
// caller can move them. A scale of 0 makes them start unseen, for a caller that grows them.
std::vector<engine::Sprite*> rays(engine::Node* parent, const char* sheet, const char* pattern, const engine::Vec2& at,
                                  float scale) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path("image/Draw", std::string(sheet) + ".plist"));
  const auto loop = frames(pattern, 0, 14);
  std::vector<engine::Sprite*> made;
  for (int i = 0; i < kRayCount; ++i) {
    engine::Sprite* ray = loop.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrame(loop[0]);
    // With the anchor at the middle of the lower edge each ray turns about `at`: ray 0 reaches up
    // from it, ray 5 at 180 degrees reaches down.
    ray->setAnchorPoint(engine::Vec2(0.5f, 0));
    ray->setPosition(at);
    ray->setRotation(36.0f * static_cast<float>(i));
    ray->setBlendFunc(engine::BlendFunc::ADDITIVE);
    ray->setScale(scale);
    // 15 frames at 1/15 second make a loop of one second. It carries no tag, so stopping by
    // kSkippableTag leaves it running.
    if (!loop.empty())
      ray->runAction(engine::RepeatForever::create(
          engine::Animate::create(engine::Animation::createWithSpriteFrames(loop, 1.0f / 15.0f))));
    parent->addChild(ray, 1);
    made.push_back(ray);
  }
  return made;
}

// Null only when hero 1001 is missing too.
const HeroDef* heroOr1001(int heroId) {
  const HeroDef* hero = HeroDefInventory::Singleton()->find(heroId);
  return hero ? hero : HeroDefInventory::Singleton()->find(kFallbackHero);
}

// What the hero popups share: the rays, the hero's full picture (hero 1001's when it has
// none) and the portrait frame, centred on `at` in the popup.
struct HeroPicture {
  int heroId = 0;
  engine::Sprite* portrait = nullptr;
  engine::Sprite* frame = nullptr;
};

// Adds rays, portrait and frame to the popup and returns the last two for the caller to scale.
// heroId in the result is the hero actually found, and callers take name and description from it
// rather than from the id they were given.
HeroPicture addHeroPicture(engine::Node* popup, int heroId, const engine::Vec2& at) {
  const HeroDef* hero = heroOr1001(heroId);
  HeroPicture built;
  built.heroId = hero ? hero->getId() : kFallbackHero;
  rays(popup, "BgEfxNewHero", "Light Flare_newCharacter_render_%02d.png", at, 5);
  std::string picture = hero && !hero->getImageFull().empty() ? path("image/Hero/Pic/Full", hero->getImageFull()) : "";
  if (picture.empty() || !engine::FileUtils::getInstance()->isFileExist(picture))
    picture = path("image/Hero/Pic/Full", "1001.jpg");
  built.portrait = menu_assets::sprite(picture);
  built.portrait->setPosition(at);
  popup->addChild(built.portrait, 5);
  built.frame = menu_assets::sprite(path("image/Draw", "protrait_frame.png"));
  built.frame->setPosition(at);
  popup->addChild(built.frame, 6);
  return built;
}

}  // namespace

// ---- the card

cDrawCardPopup* cDrawCardPopup::create(CardDef* card, const engine::Vec2& start, DrawType type, bool skipEffect) {
  auto* popup = new cDrawCardPopup();
  // The popup is not autoreleased yet, so a failed build has to be deleted here.
  if (!popup->build(card, start, type, skipEffect)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cDrawCardPopup::build(CardDef* card, const engine::Vec2& start, DrawType type, bool skipEffect) {
  const engine::Size w = window();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 0), w.width, w.height, true)) return false;
  if (!card) card = CardDefInventory::Singleton()->find(kFallbackCard);
  if (!card) return false;
  const HeroDef* owner = heroOr1001(card->getOwnerHeroId());
  // Index 0 counts as the card that comes with a new hero: it selects the new-hero title and shows
  // the basic-card note.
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
  // Hidden by visibility, not opacity, so the later fade-in and jumpToEnd() cannot bring the note
  // up for other cards.
  mBasicNote->setVisible(firstCard);
  addChild(mBasicNote, 12);

  mConfirm = windowButton(this, event_handler(cDrawCardPopup::onClickBtnOK));
  mConfirm->setPosition(engine::Vec2(w.width / 2, w.height / 2));
  addChild(mConfirm, 20);

  // Everything already stands in its final place, so mState goes straight to 2 and the first tap
  // confirms.
  if (skipEffect) {
    menu_assets::playSound("DrawReveal.mp3");
    mState = 2;
    return true;
  }
  mState = 1;
  const Effect* effect = effectOf(type);
  // Without an effect the card still grows out of `start`, only without rays, chest and reveal
  // sound.
  if (effect) {
    loadSheets("image/SkillUnlock", effect->chestPrefix, effect->chestSheets);
    mRays = rays(this, effect->rays, effect->rayPattern, start, 0);
    for (engine::Sprite* ray : mRays) {
      ray->runAction(engine::ScaleTo::create(0.3f, 1.0f));
      // Only the delayed move is tagged. jumpToEnd() stops it and sets the position itself, while
      // the growth and the frame loop run on.
      engine::Action* move = ray->runAction(
          engine::Sequence::create(engine::DelayTime::create(2.5f), engine::MoveTo::create(0.5f, cardAt)));
      move->setTag(kSkippableTag);
    }
    const auto opening = frames(effect->chestPattern, 1, 17);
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
  // The steps add up to 3.0 seconds: 1.0 + 0.3 + 1.2 + 0.5. The move starts at 2.5, the same delay
  // that the rays and the change of mState use, so these times have to be changed together.
  mCardView->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::ScaleTo::create(0.3f, 1.0f),
                                                engine::CallFunc::create([this] { mCardView->aniGrowCover(0.7f); }),
                                                engine::DelayTime::create(1.2f), engine::MoveTo::create(0.5f, cardAt)));
  std::vector<engine::Node*> later{mTitle, mHeroName, mBasicNote};
  if (mShadow) later.push_back(mShadow);
  for (engine::Node* node : later) {
    node->setOpacity(0);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::FadeIn::create(0.5f)));
  }
  // The unit already runs its endless frame loop, so its fade is tagged to be stopped alone; the
  // nodes above have no such loop and are simply cleared.
  if (mUnit) {
    mUnit->setOpacity(0);
    engine::Action* fade =
        mUnit->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::FadeIn::create(0.5f)));
    fade->setTag(kSkippableTag);
  }
  // From 2.5 seconds on a tap closes the popup, even though the card is still moving and the texts
  // have not faded in.
  runAction(
      engine::Sequence::create(engine::DelayTime::create(2.5f), engine::CallFunc::create([this] { mState = 2; })));
  return true;
}

// Adds the shadow and the looping unit at 0.7 of the window's width. A missing definition or an
// empty frame list leaves mUnit unset, which build() and jumpToEnd() allow for.
void cDrawCardPopup::addUnitAnimation(const CardDef& card) {
  auto* animations = AnimationDefInventory::Singleton();
  const AnimationDef* def = animations->find(card.getCardId());
  // Card 101604 borrows the animation of 900926 when it has none of its own; the fallback card's
  // animation comes last.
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
  // Cuts the six characters of ".plist", so "a/b.plist" gives "a/b"; a name too short for that is
  // kept whole.
  const std::string base = plist.size() > 6 ? plist.substr(0, plist.size() - 6) : plist;
  if (!files->isFileExist(base + ".pvr.ccz") && !files->isFileExist(base + ".png"))
    plist = "image/Hero/1001/1001.plist";
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
  std::vector<engine::SpriteFrame*> loop;
  for (const std::string& name : def->frameNames())
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
      loop.push_back(frame);
  if (loop.empty()) return;
  mUnit = engine::Sprite::createWithSpriteFrame(loop[0]);
  mUnit->setAnchorPoint(engine::Vec2(def->anchorX, def->anchorY));
  mUnit->setPosition(engine::Vec2(w.width * 0.7f, w.height * 0.4f));
  // Guards the division below: a rate of 0 or less becomes 12 frames a second.
  const float fps = def->fps > 0 ? static_cast<float>(def->fps) : 12.0f;
  // The half-second pause is inside the repeated sequence, so it comes before every round, not
  // just the first.
  mUnit->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(0.5f),
                               engine::Animate::create(engine::Animation::createWithSpriteFrames(loop, 1.0f / fps)))));
  addChild(mUnit, 10);
}

// Puts the parts where the sequence would have left them and lets the next tap confirm. The
// targets repeat those of build(), so a new card position or final scale has to be entered in
// both.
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
  // Drops the pending change of mState, which is set by hand at the end.
  stopAllActions();
  for (engine::Node* node :
       {static_cast<engine::Node*>(mCardView), static_cast<engine::Node*>(mShadow), static_cast<engine::Node*>(mTitle),
        static_cast<engine::Node*>(mHeroName), static_cast<engine::Node*>(mBasicNote)}) {
    if (!node) continue;
    node->stopAllActions();
    node->setOpacity(255);
  }
  // The card may have been caught at any point of its growth, so position, scale and cover are all
  // set anew.
  mCardView->setPosition(cardAt);
  mCardView->setScale(1);
  mCardView->setGrowCoverOpacity(0);
  mState = 2;
}

// A tap during the sequence only skips it; the popup stays open until another tap.
void cDrawCardPopup::onClickBtnOK(engine::Ref*) {
  if (mState == 1) {
    jumpToEnd();
    return;
  }
  // Another tap while the popup is closing must not run the callback again.
  if (isClosing()) return;
  if (mOnOK) mOnOK();
  close();
}

// ---- the hero

cDrawHeroPopup* cDrawHeroPopup::create(int heroId) {
  auto* popup = new cDrawHeroPopup();
  if (!popup->build(heroId)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cDrawHeroPopup::build(int heroId) {
  const engine::Size w = window();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 0), w.width, w.height, true)) return false;
  const engine::Vec2 at(w.width * 0.5f, w.height * 0.46f);
  const HeroPicture built = addHeroPicture(this, heroId, at);
  mHeroId = built.heroId;
  mPortrait = built.portrait;
  mFrame = built.frame;
  const float height = mPortrait->getContentSize().height;
  // Brings the portrait to a height of 556, so a picture 1112 high gets 0.5. The scale is kept
  // because showUpAni() starts from 0 and needs the target; a height of 0 gives 1 instead of a
  // division by zero.
  mPortraitScale = height > 0 ? 556.0f / height : 1.0f;
  mPortrait->setScale(mPortraitScale);
  engine::Label* title = label(ui("UI_DRAW_NEW_HERO"), 30, engine::Color3B::WHITE);
  title->setPosition(engine::Vec2(w.width / 2, w.height - 30));
  engine::Label* name = label(getHeroName(mHeroId), 50, kHeroNameColour);
  name->setPosition(engine::Vec2(w.width / 2, w.height - 80));
  // Wrapped inside the window and shrunk into the band under the portrait.
  const engine::Size band(w.width * kDescriptionWidth, kDescriptionHeight);
  engine::Label* description = label(getHeroDesc(mHeroId), 30, engine::Color3B::WHITE, engine::Size(band.width, 0));
  WidgetHelper::AdjustFontSizeByBoundingBox(description, band.width, band.height);
  // Centred at 40, a text of the full 72 spans 4 to 76 and stays above the window's lower edge.
  description->setPosition(engine::Vec2(w.width / 2, 40));
  for (engine::Label* text : {title, name, description}) {
    addChild(text, 7);
    mLabels.push_back(text);
  }
  mConfirm = windowButton(this, event_handler(cDrawHeroPopup::onClickBtnOK));
  mConfirm->setPosition(engine::Vec2(w.width / 2, w.height / 2));
  addChild(mConfirm, 20);
  return true;
}

// Restarts from zero scale and opacity what build() left finished, so without this call the popup
// simply shows its final state.
void cDrawHeroPopup::showUpAni() {
  // Taps during the entrance are not taken as a confirmation.
  mConfirm->setEnabled(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kLockout),
                                     engine::CallFunc::create([this] { mConfirm->setEnabled(true); })));
  mPortrait->setScale(0);
  mPortrait->runAction(engine::ScaleTo::create(0.3f, mPortraitScale));
  mFrame->setScale(0);
  mFrame->runAction(engine::ScaleTo::create(0.3f, 1.0f));
  for (engine::Label* text : mLabels) {
    text->setOpacity(0);
    text->runAction(engine::FadeIn::create(0.5f));
  }
}

void cDrawHeroPopup::onClickBtnOK(engine::Ref*) {
  if (isClosing()) return;
  if (mOnOK) mOnOK();
  close();
}

// ---- a hero's picture, large

cDrawHeroBigPopup* cDrawHeroBigPopup::create(int heroId) {
  auto* popup = new cDrawHeroBigPopup();
  if (!popup->build(heroId)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cDrawHeroBigPopup::build(int heroId) {
  const engine::Size w = window();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 0), w.width, w.height, true)) return false;
  const engine::Vec2 at(w.width * 0.5f, w.height * 0.5f);
  const HeroPicture built = addHeroPicture(this, heroId, at);
  mHeroId = built.heroId;
  mPortrait = built.portrait;
  mFrame = built.frame;
  // The box fitted into the window; the frame is drawn for the picture's own size.
  mPortraitScale = std::min(w.width / kBoxWidth, w.height / kBoxHeight);
  mPortrait->setScale(mPortraitScale);
  mFrame->setScale(mPortraitScale);
  mConfirm = windowButton(this, event_handler(cDrawHeroBigPopup::onClickBtnOK));
  mConfirm->setPosition(at);
  addChild(mConfirm, 20);
  return true;
}

void cDrawHeroBigPopup::showUpAni() {
  // The tap that opened the popup is not taken as its confirmation.
  mConfirm->setEnabled(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kLockout),
                                     engine::CallFunc::create([this] { mConfirm->setEnabled(true); })));
  // Both grow to the same scale, which keeps the frame fitted to the portrait throughout.
  for (engine::Sprite* grown : {mPortrait, mFrame}) {
    grown->setScale(0);
    grown->runAction(engine::ScaleTo::create(0.3f, mPortraitScale));
  }
}

void cDrawHeroBigPopup::onClickBtnOK(engine::Ref*) {
  if (isClosing()) return;
  if (mOnOK) mOnOK();
  close();
}

// ---- every card of a draw

cDrawCardListPopup* cDrawCardListPopup::create(const std::vector<CardDef*>& cards) {
  auto* popup = new cDrawCardListPopup();
  if (!popup->build(cards)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

// Places the cards in a horizontal list between 0.2 and 0.9 of the window's height. The confirm
// button is a small tick below the list instead of a window-sized one, which leaves the list free
// for dragging.
bool cDrawCardListPopup::build(const std::vector<CardDef*>& cards) {
  const engine::Size w = window();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 180), w.width, w.height, true)) return false;
  const engine::Size view(w.width, w.height * 0.7f);
  cScrollView* list = cScrollView::create(view);
  list->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  // Has to reach past the last card, or the end of the list cannot be scrolled into view.
  mContentWidth = contentWidth(cards.size());
  list->setContentSize(engine::Size(mContentWidth, view.height));
  list->setPosition(engine::Vec2(0, w.height * 0.2f));
  addChild(list, 5);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cCardDetail* card = cCardDetail::createOneCopy(cards[i], false);
    // A card that cannot be made is left out, but its place stays empty because positions come
    // from i.
    if (!card) continue;
    card->updateCard();
    card->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Left edges are 285 apart: 30, 315, 600 and so on.
    card->setPosition(engine::Vec2(30 + 285 * static_cast<float>(i), view.height / 2));
    list->addChild(card);
  }
  mConfirm = cButton::create(200, 87, true);
  mConfirm->setSprite(path("image/Draw", "tick.png"), path("image/Draw", "tick_press.png"));
  mConfirm->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mConfirm->setPosition(engine::Vec2(w.width * 0.5f, w.height * 0.1f));
  mConfirm->addEvent(kButtonTouchUpInside, this, event_handler(cDrawCardListPopup::onClickBtnOK), true, true);
  addChild(mConfirm, 6);
  return true;
}

void cDrawCardListPopup::onClickBtnOK(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  if (mOnOK) mOnOK();
  close();
}

// ---- the auto-insert offer

cDrawPopupYesNo* cDrawPopupYesNo::create() {
  auto* popup = new cDrawPopupYesNo();
  if (!popup->build()) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cDrawPopupYesNo::build() {
  const engine::Size w = window();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 0), w.width, w.height, true)) return false;
  engine::Scale9Sprite* panel = engine::Scale9Sprite::create(path("image/Draw", "insert panel.png"));
  if (!panel) return false;
  panel->setAnchorPoint(engine::Vec2(0.5f, 0));
  panel->setPosition(engine::Vec2(w.width / 2, 0));
  addChild(panel, 1);
  const engine::Size size = panel->getContentSize();
  // At 0.55 of the panel's width and centred on 0.3, the text box spans 0.025 to 0.575 and leaves
  // the right part to the buttons.
  mQuestion = cLabel::create("", "Bree Serif", 27, engine::Size(size.width * 0.55f, size.height * 0.9f),
                             engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  cLabel::setOutline(mQuestion, 2, engine::Color3B(43, 43, 43), 255);
  mQuestion->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mQuestion->setPosition(engine::Vec2(size.width * 0.3f, size.height / 2));
  panel->addChild(mQuestion);
  // x is a share of the panel's width. The buttons are 155 wide and their centres 0.2 apart, so
  // they need a panel at least 775 wide to stay clear of each other.
  auto button = [&](const char* key, float x, EventHandler handler) {
    cButton* b = cButton::create(155, 64, true);
    b->setSprite(path("image/Draw", "BUY1.png"), path("image/Draw", "BUY1_Press.png"));
    b->setLabel(ui(key), "Bree Serif", 30, engine::Color3B::WHITE, 2, engine::Color3B(43, 43, 43), 180,
                engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
    b->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    b->setPosition(engine::Vec2(size.width * x, size.height / 2));
    b->addEvent(kButtonTouchUpInside, this, handler, true, true);
    panel->addChild(b, 1);
    return b;
  };
  mYes = button("YES", 0.7f, event_handler(cDrawPopupYesNo::onClickBtnYes));
  mNo = button("NO", 0.9f, event_handler(cDrawPopupYesNo::onClickBtnNo));
  mReopen = windowButton(this, event_handler(cDrawPopupYesNo::onClickBtnReopen));
  mReopen->setPosition(engine::Vec2(w.width / 2, w.height / 2));
  // Starts hidden and disabled, matching a popup that starts visible; setVisible() keeps the two
  // opposite.
  mReopen->setVisible(false);
  mReopen->setEnabled(false);
  // Below the panel's z-order of 1, so it does not lie over the Yes and No buttons.
  addChild(mReopen, 0);
  return true;
}

void cDrawPopupYesNo::setString(const std::string& text) { mQuestion->setString(text); }

void cDrawPopupYesNo::onClickBtnYes(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  // The callback is optional, and calling an empty std::function would throw. It runs before
  // close() starts.
  if (mOnYes) mOnYes();
  close();
}

void cDrawPopupYesNo::onClickBtnNo(engine::Ref*) {
  menu_assets::playSound("ButtonGeneral.mp3");
  close();
}

void cDrawPopupYesNo::setVisible(bool visible) {
  cPopupView::setVisible(visible);
  // mReopen is made near the end of build(), so a call before that has nothing to switch.
  if (!mReopen) return;
  // Hidden, the panel leaves a window-sized button behind that brings it back.
  mReopen->setVisible(!visible);
  mReopen->setEnabled(!visible);
}

void cDrawPopupYesNo::onClickBtnReopen(engine::Ref*) { setVisible(true); }
