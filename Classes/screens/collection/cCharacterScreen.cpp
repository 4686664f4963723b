/*
 * Shows the hero roster as a scrolling list of two columns, with filter tabs on the right. Each
 * filter change rebuilds the list in two steps that must run in order:
 * updateCharacterEquipCardFilter creates the tiles, all in the first cell, and
 * characterEquipCardMoveToSortedPos spreads them out. Choosing a hero or going back sets mLeaving,
 * which blocks further choices, and mHeroChosen, which tells onRemoveAnimation whether to gather
 * the tiles while closing. In the tutorial, a veil, a button and an arrow are laid over one hero's
 * tile, and that button passes its tap on to the tile.
 */
#include "screens/collection/cCharacterScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Array.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cScrollView.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/PlayerCards.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cCharacterEquipCard.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/MenuHooks.h"
#include "screens/menu/cMainBG.h"
#include "screens/menu/cMenuCurrency.h"

using menu_assets::path;
using menu_assets::ui;

namespace {

constexpr const char* kFolder = "image/CharacterScreen";
constexpr float kListHeight = 574;
// A row takes 163 + 10 = 173.
constexpr float kRowPitch = cCharacterEquipCard::kHeight + 10;
constexpr int kTutorialHero = 1004;

GameLogic* logic() { return GameLogic::Singleton(); }
cGamePlayer* player() { return cGamePlayer::singleton(); }
engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

// Gives the hero exactly the listed cards by emptying the deck first. Cards are found by id among
// the hero's own slots, so an id in none of them adds nothing, and a hero not in the inventory is
// left alone.
void fillDeck(int heroId, std::initializer_list<std::pair<int, int>> cards) {
  cHero* hero = player()->getPlayerHeroInventory()->find(heroId);
  if (!hero) return;
  cHeroVariation* deck = hero->getVariation(0);
  deck->unequipCardAll();
  const HeroDef* def = hero->getHeroDef();
  for (auto [cardId, copies] : cards)
    for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
      if (CardDef* card = def->getCard(slot); card && card->getCardId() == cardId)
        for (int i = 0; i < copies; ++i) deck->equipCard(card);
}

}  // namespace

// The captions stand in the order of the tab tags, which are also the filter numbers: index 0 is
// the caption for all heroes.
cCharacterScreen::cCharacterScreen() : cSceneBase(kScreenId, false) {
  for (const char* key :
       {"UI_CHARACTER_SCREEN_ALL", "UI_CHARACTER_SCREEN_FRONT", "UI_CHARACTER_SCREEN_MID", "UI_CHARACTER_SCREEN_BACK"})
    mFilterTexts.push_back(ui(key));
}

void cCharacterScreen::stageTutorialDecks() {
  cPlayerCardInventory* cards = player()->getPlayerCardInventory();
  // The quantities cover what the decks below use, for example 10 copies of 100101 for the 8
  // equipped. Each of the three decks comes to 10 cards, such as 7 + 2 + 1 for hero 1003.
  for (auto [cardId, quantity] : {std::pair{100101, 10},
                                  {100103, 1},
                                  {100104, 1},
                                  {100301, 10},
                                  {100302, 2},
                                  {100303, 1},
                                  {100401, 10},
                                  {100403, 1}})
    cards->updatePlayerCardToQuantity(cardId, quantity);
  fillDeck(1001, {{100101, 8}, {100103, 1}, {100104, 1}});
  fillDeck(1003, {{100301, 7}, {100302, 2}, {100303, 1}});
  fillDeck(1004, {{100401, 9}, {100403, 1}});
}

void cCharacterScreen::onInit(engine::Ref* argument) {
  cButton::setAllButtonsEnabled(true);
  // Has to come before any tile is created, since a tile reads its hero's deck while it is built.
  if (logic()->isTutorialStep(42)) stageTutorialDecks();
  auto* values = dynamic_cast<engine::Array*>(argument);
  // The entrance is animated only if the argument is an array whose second element is a non-zero
  // Integer. A null, shorter or different argument puts the tiles in place at once.
  auto* flag = values && values->count() > 1 ? values->objectAtIndexAs<engine::Integer>(1) : nullptr;
  const bool animate = flag && flag->intValue() != 0;

  const engine::Size win = window();
  addChild(cMainBG::create(2), -10);
  menu_hooks::placeFriendButton(*this);
  mCurrency = cMenuCurrency::create();
  if (mCurrency) {
    mCurrency->setPosition(engine::Vec2(win.width - mCurrency->getContentSize().width, win.height - 66));
    mCurrency->updateUI(false);
    addChild(mCurrency, 6);
  }
  mFrame = engine::Node::create();
  mFrame->setContentSize(engine::Size(1110, 590));
  mFrame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Left of the centre, so that the tabs hanging from its right edge stay in the window.
  mFrame->setPosition(engine::Vec2(win.width / 2 - 80, win.height / 2 + 15));
  // Fits the frame to the window's width: a window 1360 wide gives 1, one 1280 wide gives 1220 /
  // 1300, about 0.94. Anything placed over the list from outside mFrame has to apply this scale
  // itself.
  mFrame->setScale((win.width - 60) / 1300);
  addChild(mFrame, 1);
  if (engine::Sprite* frame = engine::Sprite::create(path(kFolder, "BG_Frame_ref.png"))) {
    frame->setPosition(engine::Vec2(555, 295));
    mFrame->addChild(frame, 0);
    // The frame opens 1300 wide and shrinks to the list's 1110.
    mFrameArt = frame;
    // Starts at 1300 / 1110, about 1.17 times the final width; only the picture is stretched, not
    // the list or the tabs.
    frame->setScaleX(kOpenFrameWidth / kFrameWidth);
    frame->runAction(engine::EaseExponentialInOut::create(engine::ScaleTo::create(kFrameMotion, 1.0f, 1.0f)));
  }
  // Creates mList, mTiles and mDivider, which the next call needs.
  updateCharacterEquipCardFilter(0);
  characterEquipCardMoveToSortedPos(animate);

  for (int i = 0; i < 4; ++i) {
    cButton* tab = cButton::create(202, 71, true);
    tab->setSprite(path(kFolder, "tag.png"), path(kFolder, "tag.png"), path(kFolder, "tag_on.png"));
    engine::Label* caption = tab->setLabel(mFilterTexts[i], "Bree Serif", 21, engine::Color3B(240, 228, 200), 2,
                                           engine::Color3B(43, 43, 43), 255, engine::Vec2::ZERO,
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
    if (caption) WidgetHelper::AdjustFontSizeByBoundingBox(caption, 160, 0);
    tab->setAnchorPoint(engine::Vec2(0, 1));
    // The tabs hang from their top left corners at the frame's right edge, with tops at 560, 476,
    // 392 and 308.
    tab->setPosition(engine::Vec2(1110, 590 - 30 - 84.0f * i));
    tab->setTag(i);
    tab->addEvent(kButtonTouchUpInside, this, event_handler(cCharacterScreen::onClickbtnFilter), true);
    // The list lies at 1, so the selected tab is drawn in front of it and the others behind.
    mFrame->addChild(tab, i == 0 ? 2 : 0);
    mTabs[i] = tab;
  }
  // The selected tab is the disabled one, so it cannot be tapped again. Tab 0 matches the filter 0
  // used above.
  mTabs[0]->setEnabled(false);

  mBack = cButton::create(192, 80, true);
  mBack->setSprite(path("image/General_UI", "back_button.png"), path("image/General_UI", "back_button_on.png"));
  mBack->setAnchorPoint(engine::Vec2(0, 0));
  mBack->setPosition(engine::Vec2(10, 5));
  mBack->addEvent(kButtonTouchUpInside, this, event_handler(cCharacterScreen::onClickBtnBack), true, true);
  addChild(mBack, 10);
  playMusic("main_theme.mp3", true);
  cSceneBase::onInit(argument);
}

// Tiles carry their hero's id as tag. Only the current filter's tiles are searched, so a hero it
// leaves out gives null.
cCharacterEquipCard* cCharacterScreen::getTile(int heroId) const {
  for (cCharacterEquipCard* tile : mTiles)
    if (tile->getTag() == heroId) return tile;
  return nullptr;
}

void cCharacterScreen::updateCharacterEquipCardFilter(int filter) {
  // mTiles holds plain pointers, so it is emptied together with the removal. The old divider is a
  // child of the list and goes with it.
  for (cCharacterEquipCard* tile : mTiles) tile->removeFromParent();
  mTiles.clear();
  if (mList) mList->removeFromParent();
  const std::vector<cHero*> heroes = player()->getHeroVector(static_cast<HeroPositionFilter>(filter));
  int playable = 0, locked = 0;
  for (const cHero* hero : heroes)
    (player()->getHeroActiveState(hero) == HeroActiveState::Locked ? locked : playable)++;
  // Playable and locked heroes are rounded up to whole rows separately, because the locked ones
  // begin on a new row. With 5 playable and 3 locked, that is 3 + 2 rows and a height of 10 + 173
  // * 5 = 875.
  const float height = 10 + kRowPitch * ((playable + 1) / 2 + (locked + 1) / 2);
  mList = cScrollView::create(engine::Size(1110, kListHeight));
  mList->setDirection(engine::ScrollView::Direction::VERTICAL);
  mList->setContentSize(engine::Size(kContentWidth, height));
  mList->setPosition(engine::Vec2(0, 8));
  // The content is measured from its bottom, so this offset brings its top to the top of the view:
  // 574 - 875 = -301. A list shorter than the view gets a positive offset and also lines up at the
  // top.
  mList->setContentOffset(engine::Vec2(0, kListHeight - height));
  mFrame->addChild(mList, 1);
  // Every tile starts in this top left cell, one on another, until
  // characterEquipCardMoveToSortedPos moves it.
  const engine::Vec2 first(kContentWidth / 2 - 12 - cCharacterEquipCard::kWidth, height - 10);
  for (cHero* hero : heroes) {
    cCharacterEquipCard* tile = cCharacterEquipCard::create(hero, false);
    if (!tile) continue;
    tile->setPosition(first);
    tile->setTag(hero->getHeroDef()->getId());
    tile->addEvent(kButtonSingleTap, this, event_handler(cCharacterScreen::onClickbtnSelectChara), true);
    mList->addChild(tile, 1);
    mTiles.push_back(tile);
  }
  mDivider = engine::Sprite::create(path(kFolder, "divider.png"));
  // An empty node takes the place of a picture that cannot be loaded, so the fades and moves need
  // no null check.
  if (!mDivider) mDivider = engine::Node::create();
  mDivider->setPosition(engine::Vec2(15 + kContentWidth / 2, height));
  // Stays hidden unless the sorting step meets a locked hero.
  mDivider->setOpacity(0);
  mList->addChild(mDivider, 2);
}

void cCharacterScreen::characterEquipCardMoveToSortedPos(bool animate) {
  const float height = mList->getContentSize().height;
  // Negative until the first locked hero is met, then the number of cells left empty before it, 0
  // or 1. The cells come out right only if the locked heroes follow all others in mTiles.
  int skip = -1;
  for (int i = 0; i < static_cast<int>(mTiles.size()); ++i) {
    cCharacterEquipCard* tile = mTiles[i];
    const HeroActiveState state = player()->getHeroActiveState(tile->getHero());
    tile->setState(state);
    int cell = i;
    if (state == HeroActiveState::Locked) {
      if (skip < 0) {
        // The locked heroes start on a row of their own, under the divider.
        skip = i % 2;
        mDivider->runAction(engine::Sequence::create(engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f)));
        // Runs alongside the fade and ends at the top of the first locked row. For i = 5 and a
        // height of 875 that is 865 - 173 * 3 = 346.
        mDivider->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(
            0.5f, engine::Vec2(15 + kContentWidth / 2, height - 10 - kRowPitch * ((i + skip) / 2)))));
      }
      cell = i + skip;
    }
    // Even cells go left and odd ones right. The left tile ends 12 before the middle and the right
    // one begins 40 after it, a gap of 52 with the divider's x near its centre.
    const float x = cell % 2 == 0 ? kContentWidth / 2 - 12 - cCharacterEquipCard::kWidth : kContentWidth / 2 + 40;
    const engine::Vec2 to(x, height - 10 - kRowPitch * (cell / 2));
    // Each tile takes 0.05 s longer than the one before it, so they fan out from the first cell
    // one after another.
    if (animate)
      tile->runAction(engine::EaseExponentialInOut::create(engine::MoveTo::create(0.3f + 0.05f * i, to)));
    else
      tile->setPosition(to);
  }
  // The layout is complete here; the rest only sets up the tutorial's overlay.
  if (!logic()->isTutorialStepSaveAndPass(42)) return;
  cCharacterEquipCard* target = getTile(kTutorialHero);
  // Without a tile for the tutorial's hero no veil is put up, so the screen is not covered with
  // nothing to tap.
  if (!target) return;
  const engine::Size win = window();
  mVeil = cTutorialPopupBlank::create();
  mVeil->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  addChild(mVeil, 120);
  const engine::Size size = target->getContentSize();
  const engine::Vec2 corner =
      target->getParent()->convertToWorldSpace(target->getPosition());  // the tile's top left: its anchor
  // The button belongs to the screen, not to the scaled frame, so the tile's size is multiplied by
  // the frame's scale. It lies at 121, between the veil and the arrow.
  mTutorialButton = cButton::create(size.width * mFrame->getScale(), size.height * mFrame->getScale(), true);
  mTutorialButton->setAnchorPoint(engine::Vec2(0, 1));
  mTutorialButton->setPosition(corner);
  mTutorialButton->setTag(kTutorialHero);
  mTutorialButton->addEvent(kButtonSingleTap, this, event_handler(cCharacterScreen::onTutorialTapChara), true);
  addChild(mTutorialButton, 121);
  // The arrow's point is the middle of the tile's lower edge: half the scaled width to the right
  // of the corner and the full scaled height down.
  mArrow = cTutorialPopupArrow::create(
      corner + engine::Vec2(size.width * mFrame->getScale() / 2, -size.height * mFrame->getScale()), 0);
  addChild(mArrow, 122);
}

void cCharacterScreen::onClickbtnFilter(engine::Ref* sender) {
  playSound("ButtonGeneral.mp3");
  auto* tab = dynamic_cast<cButton*>(sender);
  // All tabs are reset first, so the previously selected one need not be remembered.
  for (cButton* each : mTabs) {
    each->setEnabled(true);
    each->setLocalZOrder(0);
  }
  const int tag = tab ? tab->getTag() : 0;
  if (tab) {
    tab->setEnabled(false);
    tab->setLocalZOrder(2);
  }
  // The tag is the filter number; a value outside 1 to 3, or a sender that is no button, shows all
  // heroes.
  doFilterAction(tag >= 1 && tag <= 3 ? tag : 0);
}

void cCharacterScreen::doFilterAction(int filter) {
  updateCharacterEquipCardFilter(filter);
  characterEquipCardMoveToSortedPos(false);
}

// onClickbtnSelectChara accepts only a tile as sender, so the overlay button's tag is used to find
// the tile it covers.
void cCharacterScreen::onTutorialTapChara(engine::Ref* sender) {
  auto* button = dynamic_cast<cButton*>(sender);
  if (cCharacterEquipCard* tile = button ? getTile(button->getTag()) : nullptr) onClickbtnSelectChara(tile);
}

void cCharacterScreen::onClickbtnSelectChara(engine::Ref* sender) {
  auto* chosen = dynamic_cast<cCharacterEquipCard*>(sender);
  // mLeaving lets only the first choice through while the screen is closing.
  if (!chosen || mLeaving) return;
  playSound("ButtonCharacter.mp3");
  if (logic()->isTutorialStepAndPass(43)) {
    // The overlay pointers are tested because they are set only when the tutorial step built them.
    if (mVeil) mVeil->setVisible(false);
    if (mTutorialButton) mTutorialButton->setEnabled(false);
    if (mArrow) mArrow->setVisible(false);
  }
  mLeaving = true;
  // The list has to stand still from here on, as onRemoveAnimation works out the gathering cell
  // from its scroll offset.
  mList->stopScroll();
  mList->setTouchEnabled(false);
  for (cCharacterEquipCard* tile : mTiles) {
    tile->removeEvent(kButtonSingleTap, this, event_handler(cCharacterScreen::onClickbtnSelectChara));
    if (tile != chosen) tile->fadeOutHeroIcon(0.3f);
  }
  // Raises the chosen tile, so it stays on top when the tiles gather in one cell.
  chosen->setLocalZOrder(99);
  const int heroId = chosen->getHero()->getHeroDef()->getId();
  engine::log("cCharacterScreen HeroID[%d]", heroId);
  // Set before switchLayer, so the closing animation finds it.
  mHeroChosen = true;
  engine::Array* argument = engine::Array::create();
  // The next screen gets the hero's id first, then this screen's id.
  argument->addObject(engine::Integer::create(heroId));
  argument->addObject(engine::Integer::create(kScreenId));
  switchLayer(17, argument);
}

void cCharacterScreen::onClickBtnBack(engine::Ref*) {
  if (mLeaving) return;
  mLeaving = true;
  playSound("ButtonBack.mp3");
  // The tiles stay where they are on the way back; only the divider and the frame are animated.
  mHeroChosen = false;
  switchLayer(15, engine::Integer::create(1));
}

engine::Vec2 cCharacterScreen::firstVisibleCell() const {
  const float height = mList->getContentSize().height;
  // The list's top edge in its content, and the first row whose top lies at or below it.
  const float top = -mList->getContentOffset().y + kListHeight;
  // With a height of 875 and an offset of -201, the view's top is at 775, so (865 - 775) / 173 =
  // 0.52 rounds up to row 1, whose top is at 692. A row cut off by the upper edge is thus passed
  // over. The maximum keeps row 0 when the list is pulled down past its top.
  const float row = std::max(0.0f, std::ceil((height - 10 - top) / kRowPitch));
  return engine::Vec2(kContentWidth / 2 - 12 - cCharacterEquipCard::kWidth, height - 10 - kRowPitch * row);
}

// Closing: the divider goes and the frame grows back to its opening width; when a hero was
// chosen the tiles gather in the list's first visible cell, the screen going a little before
// the last one arrives.
void cCharacterScreen::onRemoveAnimation(float delay) {
  if (mDivider) mDivider->runAction(engine::FadeOut::create(kFrameMotion));
  if (mFrameArt) {
    // The opening stretch may still be running and would compete with this one for the same scale.
    mFrameArt->stopAllActions();
    mFrameArt->runAction(engine::EaseExponentialInOut::create(
        engine::ScaleTo::create(kFrameMotion, kOpenFrameWidth / kFrameWidth, 1.0f)));
  }
  // The time to wait if no tiles gather: just the frame's own motion.
  float wait = kFrameMotion;
  if (mHeroChosen && mList && !mTiles.empty()) {
    const engine::Vec2 cell = firstVisibleCell();
    float longest = 0;
    for (std::size_t i = 0; i < mTiles.size(); ++i) {
      // Later tiles take longer, so they arrive one by one in list order, and the last one sets
      // the longest time.
      const float time = kGatherTime + kGatherStep * static_cast<float>(i);
      // Ends an entrance move that has not finished, so that only the gathering move sets the
      // position.
      mTiles[i]->stopAllActions();
      mTiles[i]->runAction(engine::EaseExponentialInOut::create(engine::MoveTo::create(time, cell)));
      longest = std::max(longest, time);
    }
    wait = longest - 0.1f;
  }
  // The base class gets the caller's delay plus this screen's own wait, so the animations started
  // above have time to play.
  cSceneBase::onRemoveAnimation(delay + wait);
}
