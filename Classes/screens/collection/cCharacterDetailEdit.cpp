/*
 * Builds the hero's screen on one scaled panel and turns taps into changes of the hero's deck
 * variation 0. An edit changes the local deck at once, then sortSlotTiles puts the row back in
 * card order and updateUI redraws counts, fades and positions from the deck and mMode. Leaving
 * edit mode goes through isValidExit, which remembers the tapped handler in mPending; a save sends
 * the counts, and onEditHeroCardSuccess then calls that handler again. The tutorial steps hang on
 * the same handlers, so a change in their order also changes the lesson.
 */
#include "screens/collection/cCharacterDetailEdit.h"

#include <algorithm>

#include "engine/core/Array.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/ModelTexts.h"
#include "model/PlayerCards.h"
#include "model/cGamePlayer.h"
#include "screens/collection/DeckRules.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/MenuHooks.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cMainBG.h"
#include "screens/menu/cMenuCurrency.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/CharacterDetail";
// Also the hero shown when the screen is opened without a hero id, see onInit.
constexpr int kTutorialHero = 1004;
// Layers inside mPanel. The tutorial dialog covers cards and slot tiles, and a widget the player
// must tap is lifted to kRaisedZ to stand above it.
constexpr int kCardTileZ = 14, kEnlargedZ = 15, kSlotZ = 16, kTutorialZ = 17, kRaisedZ = 18;
// Layers on the screen itself, so they cover the whole panel whatever the z orders inside it.
constexpr int kMessageZ = 99, kSpinnerZ = 100;
// Left of the portrait (which stands at the right of the profile page).
constexpr float kDescriptionWidth = 560;

GameLogic* logic() { return GameLogic::Singleton(); }
cGamePlayer* player() { return cGamePlayer::singleton(); }
engine::Size window() { return engine::Director::getInstance()->getWinSize(); }
std::string image(const char* file) { return path(kFolder, file); }

cHero* findHero(int heroId) { return player()->getPlayerHeroInventory()->find(heroId); }

// Gives the fallback for a null array, an array that is too short or an element that is not an
// Integer, so onInit accepts a partial argument. A negative index is not checked.
int intAt(engine::Array* values, int index, int fallback) {
  if (!values || index >= static_cast<int>(values->count())) return fallback;
  auto* number = values->objectAtIndexAs<engine::Integer>(index);
  return number ? number->intValue() : fallback;
}

bool heroActive(const cHero* hero) { return player()->getHeroActiveState(hero) == HeroActiveState::Active; }

}  // namespace

cCharacterDetailEdit::cCharacterDetailEdit() : cSceneBase(kScreenId, false) {}

// Centre of cell i when the panel right of the 230 wide tab column, less a margin on both sides,
// is cut into n equal cells. For n = 10 and margin 40 the span is 1300 - 230 - 80 = 990, so cell 0
// is at x = 230 + 40 + 49.5 = 319.5 and cell 9 at 1210.5. y is 70.8 for every cell.
engine::Vec2 cCharacterDetailEdit::elementPosition(int i, int n, float margin) const {
  constexpr float kLeftColumn = 230;
  const float span = kPanelWidth - kLeftColumn - 2 * margin;
  return engine::Vec2(kLeftColumn + margin + span / n * (i + 0.5f), 0.12f * kPanelHeight);
}

// Takes only x from the four-cell row: the cells are 260 wide, so the tiles stand at x = 375, 635,
// 895 and 1155, all at y = 354 - 30 = 324.
engine::Vec2 cCharacterDetailEdit::cardTilePosition(int i) const {
  return engine::Vec2(elementPosition(i, 4, 15).x, 0.6f * kPanelHeight - 30);
}

// `index` is the row counted from the top, not the mode: row 0 is at y = 530, row 1 at 454, row 3
// at 302. The caller stores the tab under its mode.
cButton* cCharacterDetailEdit::makeTab(int index, const char* key, Action handler) {
  cButton* tab = cButton::create(240, 62, true);
  tab->setSprite(image("Tag.png"), image("Tag.png"), image("Tag_on.png"));
  engine::Label* caption =
      tab->setLabel(ui(key), "Bree Serif", 26, engine::Color3B::WHITE, 2, engine::Color3B(43, 43, 43), 255,
                    engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
  (void)caption;
  tab->setPosition(engine::Vec2(120, kPanelHeight - 60 - 76.0f * index));
  tab->addEvent(kButtonTouchUpInside, this, static_cast<EventHandler>(handler), true);
  mPanel->addChild(tab, 2);
  return tab;
}

// The argument is an array of hero id, id of the screen that opened this one and, from the team
// editor, the team type. The last two decide where onClickBtnBack leads and what it hands over.
void cCharacterDetailEdit::onInit(engine::Ref* argument) {
  // Undoes the global button lock that onClickBtnBack sets before it switches screens; without
  // this a screen entered under such a lock would not react to taps.
  cButton::setAllButtonsEnabled(true);
  auto* values = dynamic_cast<engine::Array*>(argument);
  mHeroId = intAt(values, 0, kTutorialHero);
  mOpenedFrom = intAt(values, 1, kRosterScreenId);
  mTeamType = mOpenedFrom == kTeamEditorScreenId ? intAt(values, 2, 1) : 0;
  // Has to come before the saved counts are read below, because it may replace the deck they are
  // taken from.
  if (logic()->isTutorialStep(44)) stageTutorialHero();
  mHero = findHero(mHeroId);
  if (!mHero) {
    // A hero the player does not own: nothing to edit, straight back to the roster.
    engine::log("cCharacterDetailEdit: hero %d is not owned", mHeroId);
    switchLayer(kRosterScreenId);
    return;
  }
  // Snapshot of the deck as it stood on entry. Copy caps are worked out from it, so it must not
  // follow unsaved edits; only a finished save refreshes it.
  mSavedCounts = mHero->getHeroEquipCardCounts(0);
  mMoreThanFour = deck_rules::hasMoreThanFourRealCards(*mHero->getHeroDef());

  const engine::Size win = window();
  mBackground = cMainBG::create(2);
  addChild(mBackground, -10);
  menu_hooks::placeFriendButton(*this);
  mCurrency = cMenuCurrency::create();
  if (mCurrency) {
    mCurrency->setPosition(engine::Vec2(win.width - mCurrency->getContentSize().width, win.height - 66));
    addChild(mCurrency, 6);
  }
  mPanel = engine::Node::create();
  mPanel->setContentSize(engine::Size(kPanelWidth, kPanelHeight));
  mPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mPanel->setPosition(engine::Vec2(win.width / 2, win.height / 2 + 15));
  // Fits the panel's fixed 1300 units into the window width less 60. Children are placed in panel
  // units and need no scaling of their own.
  mPanel->setScale((win.width - 60) / kPanelWidth);
  addChild(mPanel, 1);
  buildFrame();
  if (engine::Sprite* left = engine::Sprite::create(image("BG_left.png"))) {
    left->setAnchorPoint(engine::Vec2(0, 0));
    mPanel->addChild(left, 1);
  }
  buildHeroBadges();

  mProfile = engine::Node::create();
  mPanel->addChild(mProfile, 3);
  const bool active = heroActive(mHero);
  engine::Label* description = menu_assets::label(active ? getHeroDesc(mHeroId) : getHeroUnlockDesc(mHeroId), 30,
                                                  engine::Size(kDescriptionWidth, 0));
  description->setPosition(engine::Vec2(540, kPanelHeight * 0.45f));
  mProfile->addChild(description);
  buildPortrait();

  // mTabs is indexed by CharacterDetailMode while the first argument is the row on screen, so
  // Profile is entry 0 but stands lowest.
  mTabs[1] = makeTab(0, "UI_CHARACTER_DETAIL_EDIT", &cCharacterDetailEdit::onClickBtnEdit);
  mTabs[2] = makeTab(1, "UI_CHARACTER_DETAIL_BUY", &cCharacterDetailEdit::onClickBtnBuy);
  mTabs[3] = makeTab(2, "UI_CHARACTER_DETAIL_SELL", &cCharacterDetailEdit::onClickBtnSell);
  mTabs[0] = makeTab(3, "UI_CHARACTER_DETAIL_PROFILE", &cCharacterDetailEdit::onClickBtnProfile);

  // Index 0 is the level-up page and 1 the draw page, the same numbers showPage takes. Their x
  // positions are 1300 - 90 - 170 = 1040 and 1210.
  const Action pages[2] = {&cCharacterDetailEdit::onClickBtnCardLevelup, &cCharacterDetailEdit::onClickBtnCardDraw};
  const char* icons[2] = {"levelup_icon.png", "draw_icon.png"};
  for (int i = 0; i < 2; ++i) {
    cButton* page = cButton::create(158, 111, true);
    page->setSprite(image("flag.png"), image("flag.png"), image("flag_on.png"));
    if (engine::Sprite* icon = engine::Sprite::create(image(icons[i]))) {
      icon->setPosition(engine::Vec2(0, 0));
      icon->setTag(kPageIconTag);
      page->addChild(icon, 1);
    }
    page->setPosition(engine::Vec2(kPanelWidth - 90 - 170.0f * (1 - i), -40));
    page->addEvent(kButtonTouchUpInside, this, static_cast<EventHandler>(pages[i]), true);
    mPanel->addChild(page, 2);
    mPageButtons[i] = page;
    // With no more than four real cards there is no second page to turn to, so both buttons are
    // hidden and disabled.
    page->setVisible(mMoreThanFour);
    page->setEnabled(mMoreThanFour);
  }
  if (logic()->isHeroCardNewNotice(mHeroId)) {
    if (engine::Sprite* dot = engine::Sprite::create(path("image/General_UI", "notice.png"))) {
      dot->setPosition(engine::Vec2(60, 90));
      dot->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
      mPageButtons[0]->addChild(dot, 2);
    }
  }
  // Opens on the draw page, matching the initial value of mPage. The tiles must exist before
  // updateUI below fills in their counts.
  showPage(1);
  for (int i = 0; i < kMaxDeckCards; ++i) {
    engine::Sprite* backdrop = engine::Sprite::create(image("Edit_card_bg.png"));
    // A missing picture is skipped, so mSlotBackdrops can be shorter than the deck and its indexes
    // need not match deck positions.
    if (!backdrop) continue;
    backdrop->setPosition(elementPosition(i, 10, 40));
    backdrop->setOpacity(0);
    mPanel->addChild(backdrop, kSlotZ - 1);
    mSlotBackdrops.push_back(backdrop);
  }
  // The first two slots keep a default card: a backdrop marks them.
  mBasicBackdrop = engine::Sprite::create(image("edit_basiccardBG.png"));
  if (mBasicBackdrop) {
    // Midway between the first two places: (319.5 + 418.5) / 2 gives x = 369.
    mBasicBackdrop->setPosition((elementPosition(0, 10, 40) + elementPosition(1, 10, 40)) / 2);
    mBasicBackdrop->setVisible(false);
    mPanel->addChild(mBasicBackdrop, kSlotZ - 2);
  }
  buildTradeButtons();
  mBack = cButton::create(192, 80, true);
  mBack->setSprite(path("image/General_UI", "back_button.png"), path("image/General_UI", "back_button_on.png"));
  mBack->setAnchorPoint(engine::Vec2(0, 0));
  mBack->setPosition(engine::Vec2(10, 5));
  mBack->addEvent(kButtonTouchUpInside, this, event_handler(cCharacterDetailEdit::onClickBtnBack), true);
  addChild(mBack, 10);

  // The row has to be filled before updateUI, which enables the slot tiles and moves them to their
  // places.
  initCardSlotCards();
  updateUI();
  playMusic("main_theme.mp3", true);
  cSceneBase::onInit(argument);
  // A hero that is not active cannot enter edit mode, as onClickBtnEdit returns at once for it, so
  // such a hero starts on its profile. The null sender there keeps the click sound silent.
  if (active)
    onClickBtnEdit(this);
  else
    onClickBtnProfile(nullptr);
}

// Gives the tutorial a known starting point: fixed card quantities, a deck of nine copies of
// 100401 and one of 100403, and a hero with 3 experience. Nothing is sent from here.
void cCharacterDetailEdit::stageTutorialHero() {
  cPlayerCardInventory* cards = player()->getPlayerCardInventory();
  cards->updatePlayerCardToQuantity(100401, 10);
  cards->updatePlayerCardToQuantity(100403, 1);
  cards->updatePlayerCardToQuantity(100408, 2);
  cHero* hero = findHero(kTutorialHero);
  const CardDef* first = nullptr;
  const CardDef* third = nullptr;
  if (hero) {
    for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
      if (const CardDef* card = hero->getHeroDef()->getCard(slot)) {
        if (card->getCardId() == 100401) first = card;
        if (card->getCardId() == 100403) third = card;
      }
  }
  // If the hero or one of the two cards is missing, the old deck and experience stay untouched,
  // though the quantities above have already been set.
  if (!hero || !first || !third) return;
  // Steps 47 to 49 equip two copies of the level-up page's second card: a new player who
  // drew none of it can follow them too.
  if (const CardDef* second = hero->getHeroDef()->getCard(1))
    if (cards->getCardCount(second) < 2) cards->updatePlayerCardToQuantity(second->getCardId(), 2);
  cHeroVariation* deck = hero->getVariation(0);
  // Emptied first, so that the nine and one copies added below make exactly the ten cards that
  // leaving edit mode asks for.
  deck->unequipCardAll();
  for (int i = 0; i < 9; ++i) deck->equipCard(const_cast<CardDef*>(first));
  deck->equipCard(const_cast<CardDef*>(third));
  // The reset comes first so the total is exactly 3 whatever the hero had, and the level is worked
  // out again only once the new total is in.
  hero->resetHeroExp();
  hero->addHeroExp(3);
  hero->updateHeroLevel();
}

// Replaces the large tiles with those of the given page. It fills in no counts and no lock notes,
// so callers follow it with updateUI.
void cCharacterDetailEdit::showPage(int page) {
  mPage = page;
  for (cCardDetail* tile : mCardTiles) tile->removeFromParent();
  mCardTiles.clear();
  const std::array<int, 4> slots = deck_rules::pageCardIndexes(mMoreThanFour, page);
  for (int p = 0; p < 4; ++p) {
    CardDef* card = mHero->getHeroDef()->getCard(slots[p]);
    if (!card) continue;
    cCardDetail* tile = cCardDetail::create(card, true);
    if (!tile) continue;
    // The tag is the position on the page, and pageCardIndexes turns it back into a card slot.
    // Empty slots are skipped, so an index into mCardTiles cannot stand in for the tag.
    tile->setTag(p);
    tile->addEvent(kButtonTouchUpInside, this, event_handler(cCharacterDetailEdit::onClickBtnCard), true);
    tile->setPosition(cardTilePosition(0));
    mPanel->addChild(tile, kCardTileZ);
    // The tiles start on the first place and fan out, the last one taking 3 * 0.3 = 0.9 s.
    tile->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(p * 0.3f, cardTilePosition(p))));
    mCardTiles.push_back(tile);
    // Building the tile counts as having seen the card, so its new mark is cleared here.
    if (logic()->isCardNewNotice(card->getCardId())) logic()->setCardNewNotice(card->getCardId(), false);
  }
}

// Creates the tile and puts it on the panel, but not in mSlotTiles: the caller adds it there,
// places it and sorts. Returns null when the tile cannot be created.
cCardDetailSmall* cCharacterDetailEdit::makeSlotTile(CardDef* card) {
  cCardDetailSmall* tile = cCardDetailSmall::create(card, false);
  if (!tile) return nullptr;
  tile->addEvent(kButtonTouchUpInside, this, event_handler(cCharacterDetailEdit::onClickBtnCardSlot), true);
  tile->addEvent(kButtonHeld, this, event_handler(cCharacterDetailEdit::onBtnHoldCardSlotShowDetail), true);
  // A release inside the tile reaches two handlers, onClickBtnCardSlot and the one that ends the
  // hold. The click must still find mHolding set, or letting go of a held tile would also take the
  // card out of the deck.
  for (int released : {kButtonTouchUpOutside, kButtonTouchCancel, kButtonTouchUpInside})
    tile->addEvent(released, this, event_handler(cCharacterDetailEdit::onBtnCardSlotHideDetail), true);
  mPanel->addChild(tile, kSlotZ);
  return tile;
}

// Must run after every change of mSlotTiles, as a tile's index is also its place in the row. The
// sort is stable, so copies of one card keep their order and a newly added copy lands after its
// equals.
void cCharacterDetailEdit::sortSlotTiles() {
  const HeroDef* def = mHero->getHeroDef();
  std::stable_sort(mSlotTiles.begin(), mSlotTiles.end(), [def](const auto& a, const auto& b) {
    return def->getCardIndex(a->getCardDef()) < def->getCardIndex(b->getCardDef());
  });
  for (int i = 0; i < static_cast<int>(mSlotTiles.size()); ++i) {
    // The old index has to be copied before the new one is overwritten on the next line.
    mSlotTiles[i]->setOldVectorIndex(mSlotTiles[i]->getNewVectorIndex());
    mSlotTiles[i]->setNewVectorIndex(i);
  }
}

// Rebuilds the row from variation 0. The tiles begin transparent and disabled, and are placed
// directly instead of sliding in.
void cCharacterDetailEdit::initCardSlotCards() {
  for (auto& tile : mSlotTiles) tile->removeFromParent();
  mSlotTiles.clear();
  for (CardDef* card : mHero->getVariation(0)->getEquipCards()) {
    cCardDetailSmall* tile = makeSlotTile(card);
    if (!tile) continue;
    tile->setOpacity(0);
    // Not marked as newly equipped, so updateMoveEquippedCard moves these tiles but leaves their
    // opacity alone.
    tile->setIsNewEquip(false);
    mSlotTiles.emplace_back(tile);
  }
  sortSlotTiles();
  for (int i = 0; i < static_cast<int>(mSlotTiles.size()); ++i) {
    mSlotTiles[i]->setPosition(elementPosition(i, 10, 40));
    mSlotTiles[i]->setEnabled(false);
  }
}

// Redraws from the current deck, mode and page, and may be called again at any time. Callers
// change those first, and sort mSlotTiles if the row changed. A creature hero gets only the
// currency refresh.
void cCharacterDetailEdit::updateUI() {
  if (mCurrency) mCurrency->updateUI(false);
  const HeroDef* def = mHero->getHeroDef();
  if (def->getUnitType() == UnitType::Creature) return;
  mName->setString(getHeroName(mHeroId));
  mLevel->setString(std::to_string(mHero->getCurrentLevel()));
  const std::array<int, 4> slots = deck_rules::pageCardIndexes(mMoreThanFour, mPage);
  const bool active = heroActive(mHero);
  const bool shown = mMode != CharacterDetailMode::Profile;
  for (cCardDetail* tile : mCardTiles) {
    const int slot = slots[tile->getTag()];
    CardDef* card = tile->getCardDef();
    const int owned = player()->getPlayerCardInventory()->getCardCount(card);
    const int equipped = mHero->getHeroEquippedCardCountByCardIndex(0, slot);
    tile->setEquipCardCount(equipped);
    tile->setMaxEquipCardCount(deck_rules::copyCap(*def, slot, mSavedCounts[slot]));
    // One note per tile, in this order of precedence: the level lock, then the unlimited mark of a
    // default card, then the spare copies. With 5 owned and 3 equipped the last one shows 2.
    if (mHero->getCurrentLevel() < card->getUnlockLevel()) {
      tile->setUnlockLevel(card->getUnlockLevel());
      tile->setNote2Type(CardDetailNote2::UnlockLevel);
    } else if (card->getIsDefault()) {
      tile->setNote2Type(CardDetailNote2::Infinite);
    } else {
      tile->setUnequipCardCount(owned - equipped);
      tile->setNote2Type(CardDetailNote2::Count);
    }
    // A card with an unlock level is gray while no copy is owned. One without is gray only when
    // the hero itself is not active.
    tile->setIsGray(card->getUnlockLevel() > 0 ? owned <= 0 : !active);
    tile->updateCard();
    // The previous fade is stopped by its tag first; otherwise a quick mode change would leave a
    // fade in and a fade out both setting the opacity.
    tile->stopActionByTag(7);
    engine::Action* fade = shown ? static_cast<engine::Action*>(engine::FadeIn::create(0.5f))
                                 : static_cast<engine::Action*>(engine::FadeOut::create(0.5f));
    fade->setTag(7);
    tile->runAction(fade);
  }
  mProfile->setVisible(!shown);
  updateButtonPrograms();
  if (mBasicBackdrop)
    mBasicBackdrop->setVisible(mMode == CharacterDetailMode::Edit && def->getCard(0) &&
                               def->getCard(0)->getIsDefault());
  for (auto& tile : mSlotTiles) tile->setEnabled(mMode == CharacterDetailMode::Edit);
  refreshTradeRows();
  updateMoveEquippedCard();
}

// Slides each tile from where it is now to the place its index gives it. This closes the gap after
// a removal and makes room after an insertion.
void cCharacterDetailEdit::updateMoveEquippedCard() {
  const bool edit = mMode == CharacterDetailMode::Edit;
  for (int i = 0; i < static_cast<int>(mSlotTiles.size()); ++i) {
    cCardDetailSmall* tile = mSlotTiles[i].get();
    // Outside edit mode the tiles went with the mode's elements.
    if (!edit) continue;
    // Two quick taps would otherwise leave two moves with different targets running on one tile.
    // The tag keeps the tile's fade out of this.
    tile->stopActionByTag(kSlotMoveTag);
    if (tile->getIsNewEquip() && tile->getOpacity() < 255) {
      tile->stopActionByTag(kMotionTag);
      tile->setVisible(true);
      engine::Action* fade = tile->runAction(engine::FadeIn::create(0.5f));
      fade->setTag(kMotionTag);
    }
    engine::Action* move =
        tile->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(0.5f, elementPosition(i, 10, 40))));
    move->setTag(kSlotMoveTag);
  }
}

void cCharacterDetailEdit::setEnableFilterBtn(bool enabled) {
  for (cButton* tab : mTabs) tab->setEnabled(enabled);
}

// Common path of the tabs. The chosen tab is disabled so it cannot be tapped again, and is raised
// to 4, above the profile node at 3, while the others stay at 2.
void cCharacterDetailEdit::switchMode(CharacterDetailMode mode, cButton* selected) {
  setEnableFilterBtn(true);
  // A hero that cannot play keeps its Edit tab unselected: its tap does nothing.
  if (selected != mTabs[1] || heroActive(mHero)) selected->setEnabled(false);
  for (cButton* tab : mTabs) tab->setLocalZOrder(2);
  selected->setLocalZOrder(4);
  const bool edit = mode == CharacterDetailMode::Edit;
  for (cButton* page : mPageButtons) page->setEnabled(edit && mMoreThanFour);
  // The old mode's elements have to be sent out while mMode still names that mode; mMode changes
  // between the two calls.
  elementAutoMoveOut(0);
  mMode = mode;
  elementAutoMoveIn(0.2f);
  if (mCurrency) {
    if (mode == CharacterDetailMode::Buy || mode == CharacterDetailMode::Sell)
      mCurrency->showDust();
    else
      mCurrency->hideDust();
  }
  if (mPortraitButton) mPortraitButton->setEnabled(mode == CharacterDetailMode::Profile);
  // Comes after the assignment of mMode, since tile fades, slot taps and the profile's visibility
  // are derived from it.
  updateUI();
}

void cCharacterDetailEdit::onClickBtnProfile(engine::Ref* sender) {
  if (sender) playSound("ButtonGeneral.mp3");
  // On a changed deck this returns false and the save starts. The handler is called again after it
  // with a null sender, so the sound is not played twice.
  if (!isValidExit(&cCharacterDetailEdit::onClickBtnProfile)) return;
  switchMode(CharacterDetailMode::Profile, mTabs[0]);
}

// Entering edit mode needs no exit check, unlike the way out of it.
void cCharacterDetailEdit::onClickBtnEdit(engine::Ref* sender) {
  if (!heroActive(mHero)) return;
  if (sender) playSound("ButtonGeneral.mp3");
  switchMode(CharacterDetailMode::Edit, mTabs[1]);
  if (logic()->isTutorialStepSaveAndPass(44)) {
    closeTutorialMarks();
    tutorialPopup("UI_CHARACTER_DETAIL_TUT_TAP_LEVEL_UP", engine::Vec2(0.5f, 0.8f), engine::Size(0.4f, 0.3f));
    mPageButtons[0]->setLocalZOrder(kRaisedZ);
    pointAt(mPageButtons[0], kRaisedZ);
  }
}

void cCharacterDetailEdit::onClickBtnCardLevelup(engine::Ref* sender) {
  if (sender) playSound("ButtonGeneral.mp3");
  showPage(0);
  updateUI();
  afterPageChange();
  // Tiles 7 and 8 are the eighth and ninth of the row. In the staged deck both are copies of
  // 100401, whichever of its two cards sorts first.
  if (logic()->isTutorialStepAndPass(45)) {
    closeTutorialMarks();
    mPageButtons[0]->setLocalZOrder(2);
    tutorialPopup("UI_CHARACTER_DETAIL_TUT_REMOVE_CARD_2", engine::Vec2(0.5f, 0.8f), engine::Size(0.4f, 0.3f));
    for (int k : {7, 8})
      if (k < static_cast<int>(mSlotTiles.size())) {
        mSlotTiles[k]->setEnabled(true);
        mSlotTiles[k]->setLocalZOrder(kRaisedZ);
        pointAt(mSlotTiles[k].get(), kRaisedZ);
      }
  }
}

void cCharacterDetailEdit::onClickBtnCardDraw(engine::Ref* sender) {
  if (sender) playSound("ButtonGeneral.mp3");
  showPage(1);
  updateUI();
  afterPageChange();
}

// Equips one copy locally; the server hears of it only when edit mode is left. A refused tap
// changes nothing, and only one refused for the maximum shows the lock on the tile.
void cCharacterDetailEdit::onClickBtnCard(engine::Ref* sender) {
  if (mMode != CharacterDetailMode::Edit) return;
  if (sender) playSound("QuellMoor_card_equip.mp3");
  auto* tile = dynamic_cast<cCardDetail*>(sender);
  if (!tile) return;
  const int slot = deck_rules::pageCardIndexes(mMoreThanFour, mPage)[tile->getTag()];
  using deck_rules::EquipRefusal;
  const EquipRefusal refusal =
      deck_rules::equipRefusal(*mHero, slot, *player()->getPlayerCardInventory(), mSavedCounts[slot]);
  if (refusal == EquipRefusal::AtMaximum) tile->updateCardMaxLock();
  if (refusal != EquipRefusal::None) return;
  CardDef* card = tile->getCardDef();
  mHero->getVariation(0)->equipCard(card);
  cCardDetailSmall* added = makeSlotTile(card);
  if (added) {
    // Starts invisible at the large card, so that updateUI below makes it travel from there down
    // to its place in the row.
    added->setPosition(tile->getPosition());
    added->setOpacity(0);
    mSlotTiles.emplace_back(added);
  }
  sortSlotTiles();
  mDeckChanged = true;
  updateUI();
  const bool first = logic()->isTutorialStepAndPass(48);
  if (first && added) {
    // Disabled after updateUI has enabled the row, so the tutorial's new copy cannot be taken
    // straight out again.
    added->setEnabled(false);
    if (mTutorial) mTutorial->setDialogPos(engine::Vec2(0.8f * kPanelWidth, 0.6f * kPanelHeight));
  } else if (logic()->isTutorialStepAndPass(49)) {
    if (added) added->setEnabled(false);
    closeTutorialMarks();
    // The deck is full again, so the veil covers the screen at 120 and only the back button is
    // lifted above it, to 121.
    mVeil = cTutorialPopupBlank::create();
    mVeil->setPosition(engine::Vec2(window().width / 2, window().height / 2));
    addChild(mVeil, 120);
    mBack->setLocalZOrder(121);
    pointAt(mBack, 122);
  }
}

// Takes one copy out locally. A tap that ends a hold is ignored through mHolding.
void cCharacterDetailEdit::onClickBtnCardSlot(engine::Ref* sender) {
  if (mHolding || mMode != CharacterDetailMode::Edit) return;
  if (sender) playSound("QuellMoor_card_unequip.mp3");
  mHero = findHero(mHeroId);
  auto* tile = dynamic_cast<cCardDetailSmall*>(sender);
  if (!mHero || !tile) return;
  int position = -1;
  for (int i = 0; i < static_cast<int>(mSlotTiles.size()); ++i)
    if (mSlotTiles[i].get() == tile) position = i;
  if (deck_rules::unequipRefusal(*mHero, position) != deck_rules::UnequipRefusal::None) return;
  tile->setEnabled(false);
  mHero->getVariation(0)->unequipCard(tile->getCardDef());
  // Taken out of the row before the sort and updateUI, which would otherwise enable the tile again
  // and slide it back. The panel keeps it alive until RemoveSelf ends its exit.
  engine::RefPtr<cCardDetailSmall> leaving = mSlotTiles[position];
  mSlotTiles.erase(mSlotTiles.begin() + position);
  leaving->stopAllActions();
  leaving->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveBy::create(0.5f, engine::Vec2(0, 100)), engine::FadeOut::create(0.5f)),
      engine::RemoveSelf::create()));
  sortSlotTiles();
  mDeckChanged = true;
  updateUI();
  // The first removal passes step 46 and the dialog stays for a second one. That one leaves 10 - 2
  // = 8 cards, and the two equips of steps 48 and 49 bring the deck back to ten.
  if (logic()->isTutorialStepAndPass(46)) return;
  if (logic()->isTutorialStepAndPass(47)) {
    closeTutorialMarks();
    tutorialPopup("UI_CHARACTER_DETAIL_TUT_EQUIP_CARD_2", engine::Vec2(0.8f, 0.6f), engine::Size(0.3f, 0.2f));
    if (mCardTiles.size() > 1) {
      mCardTiles[1]->setLocalZOrder(kRaisedZ);
      pointAt(mCardTiles[1], kRaisedZ);
    }
  }
}

// Shows the held tile's card enlarged. The flag is set before anything can fail, and the release
// handler clears it again.
void cCharacterDetailEdit::onBtnHoldCardSlotShowDetail(engine::Ref* sender) {
  auto* tile = dynamic_cast<cCardDetailSmall*>(sender);
  if (!tile) return;
  mHolding = true;
  if (!mEnlarged) {
    mEnlarged = cCardDetail::create(tile->getCardDef(), false);
    if (!mEnlarged) return;
    mPanel->addChild(mEnlarged, kEnlargedZ);
  } else {
    mEnlarged->setCardDefAndUpdateUI(tile->getCardDef());
  }
  mEnlarged->setVisibleNote2(false);
  mEnlarged->setEnabled(false);
  const float tileHeight = tile->getContentSize().height;
  const float cardHeight = mEnlarged->getContentSize().height;
  mEnlarged->setPosition(tile->getPosition());
  // Starts at the tile's height and grows to full size: a tile 100 high and a card 400 high would
  // give 0.25. A card without height starts at 1 to avoid dividing by zero.
  mEnlarged->setScale(cardHeight > 0 ? tileHeight / cardHeight : 1.0f);
  mEnlarged->setOpacity(0);
  // Half of each height plus 10 leaves a gap of 10 between the tile's top and the full-size card,
  // when both are anchored at their centres.
  const engine::Vec2 target(tile->getPositionX(), tile->getPositionY() + tileHeight / 2 + cardHeight / 2 + 10);
  mEnlarged->runAction(engine::Spawn::create(engine::MoveTo::create(0.3f, target), engine::ScaleTo::create(0.3f, 1.0f),
                                             engine::FadeIn::create(0.3f)));
  showStatusScroll(*tile->getCardDef(), target, mEnlarged->getContentSize().width);
}

// Runs on every release, including a plain tap that never enlarged anything, hence the early
// return.
void cCharacterDetailEdit::onBtnCardSlotHideDetail(engine::Ref* sender) {
  mHolding = false;
  hideStatusScroll();
  if (!mEnlarged) return;
  // Ends a growth that is still running, which would work against the shrinking below.
  mEnlarged->stopAllActions();
  // Back into the tile it came from, shrinking to the tile's size, as it fades.
  std::vector<engine::FiniteTimeAction*> back{engine::FadeOut::create(0.3f)};
  if (auto* tile = dynamic_cast<cCardDetailSmall*>(sender)) {
    const float cardHeight = mEnlarged->getContentSize().height;
    back.push_back(engine::MoveTo::create(0.3f, tile->getPosition()));
    back.push_back(engine::ScaleTo::create(0.3f, cardHeight > 0 ? tile->getContentSize().height / cardHeight : 1.0f));
  }
  mEnlarged->runAction(engine::Sequence::create(engine::Spawn::create(back), engine::RemoveSelf::create()));
  // Forgotten while it still fades, so a new hold creates its own card instead of reusing one that
  // is about to remove itself.
  mEnlarged = nullptr;
}

// Gate for handlers that leave edit mode. The caller must return when it gets false, and must
// accept a null sender, since onEditHeroCardSuccess may call it again that way.
bool cCharacterDetailEdit::isValidExit(Action pending) {
  mPending = pending;
  switch (deck_rules::leaveCheck(mMode == CharacterDetailMode::Edit, *mHero, mDeckChanged)) {
    case deck_rules::LeaveCheck::Pass:
      return true;
    case deck_rules::LeaveCheck::NeedsTenCards: {
      cPopupOK* message = cPopupOK::create();
      message->setString(ui("UI_CHARACTER_DETAIL_EDIT_10_CARD"));
      message->setPosition(engine::Vec2(window().width / 2, window().height / 2));
      addChild(message, kMessageZ);
      message->open();
      return false;
    }
    case deck_rules::LeaveCheck::Save:
      updateEditCard();
      return false;
  }
  return false;
}

// Ends in one of three ways: the tutorial's last step waits a second and changes screens without a
// request, a sent request is answered by one of the listeners, and an unsent one is treated as a
// success at once.
void cCharacterDetailEdit::updateEditCard() {
  closeSpinner();
  cSpinningCardPopup* spinner = cSpinningCardPopup::create();
  spinner->setString(ui("UI_UPDATING_DECK"));
  spinner->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  addChild(spinner, kSpinnerZ);
  mSpinner = spinner;
  if (logic()->isTutorialStepAndPass(50)) {
    if (mVeil) mVeil->close();
    mVeil = nullptr;
    closeTutorialMarks();
    mBack->setLocalZOrder(10);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                         closeSpinner();
                                         switchLayer(19, engine::Integer::create(7));
                                       })));
    return;
  }
  const std::array<int, kHeroCardSlotCount> counts = mHero->getHeroEquipCardCounts(0);
  // The listeners are in place before the request goes out, so no answer can be missed.
  logic()->addEvent(Event::EditHeroCardsSuccess, this, event_handler(cCharacterDetailEdit::onEditHeroCardSuccess), true,
                    true);
  // A refused or lost save ends the wait: the deck stays marked changed and the screen
  // base's popups say why, so the player can try again.
  for (int failure = Event::ConnectingError; failure <= Event::ActionFail; ++failure)
    logic()->addEvent(failure, this, event_handler(cCharacterDetailEdit::onSaveFailed), true, true);
  logic()->editHeroCards(mHeroId, 0, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6],
                         counts[7]);
  // Offline the controller sends nothing and answers nothing: the deck stays local.
  if (!logic()->isActionInProgress("editHeroCards")) onEditHeroCardSuccess(nullptr);
}

void cCharacterDetailEdit::onEditHeroCardSuccess(engine::Ref*) {
  // Cleared before the pending handler runs; it passes through isValidExit again and would
  // otherwise ask for another save.
  mDeckChanged = false;
  mSavedCounts = mHero->getHeroEquipCardCounts(0);
  closeSpinner();
  logic()->removeEvent(Event::EditHeroCardsSuccess, this, event_handler(cCharacterDetailEdit::onEditHeroCardSuccess));
  for (int failure = Event::ConnectingError; failure <= Event::ActionFail; ++failure)
    logic()->removeEvent(failure, this, event_handler(cCharacterDetailEdit::onSaveFailed));
  // Copied and cleared before the call, because the handler sets mPending anew through
  // isValidExit.
  const Action pending = mPending;
  mPending = nullptr;
  if (pending) (this->*pending)(nullptr);
}

void cCharacterDetailEdit::onSaveFailed(engine::Ref*) {
  closeSpinner();
  cButton::setAllButtonsEnabled(true);
  // Both kinds of listener go, as the next attempt adds them all again. mDeckChanged stays set, so
  // leaving will start that attempt.
  logic()->removeEvent(Event::EditHeroCardsSuccess, this, event_handler(cCharacterDetailEdit::onEditHeroCardSuccess));
  for (int failure = Event::ConnectingError; failure <= Event::ActionFail; ++failure)
    logic()->removeEvent(failure, this, event_handler(cCharacterDetailEdit::onSaveFailed));
}

void cCharacterDetailEdit::closeSpinner() {
  if (mSpinner) mSpinner->close();
  // isSaving reads this pointer, so it must not outlive the popup.
  mSpinner = nullptr;
}

void cCharacterDetailEdit::onClickBtnBack(engine::Ref* sender) {
  if (sender) playSound("ButtonBack.mp3");
  if (!isValidExit(&cCharacterDetailEdit::onClickBtnBack)) return;
  // Blocks further taps while the screen is leaving, which could otherwise start a second switch.
  cButton::setAllButtonsEnabled(false);
  if (mOpenedFrom == kTeamEditorScreenId) {
    switchLayer(kTeamEditorScreenId, engine::Integer::create(mTeamType));
    return;
  }
  engine::Array* back = engine::Array::create();
  back->addObject(engine::Integer::create(mHeroId));
  back->addObject(engine::Integer::create(1));
  switchLayer(kRosterScreenId, back);
}

// Replaces any open dialog. `at` and `content` are fractions of the panel: (0.5, 0.8) becomes
// (650, 472), and a size of (0.4, 0.3) becomes 520 by 177.
void cCharacterDetailEdit::tutorialPopup(const char* key, const engine::Vec2& at, const engine::Size& content) {
  if (mTutorial) mTutorial->close();
  mTutorial = cTutorialPopup::create();
  // Its lower left corner on the panel's, so the dialog stands at the panel's fractions.
  mTutorial->setPosition(mTutorial->getAnchorPointInPoints());
  mTutorial->setTalkerSide(cTutorialPopup::kNoTalker);
  mTutorial->setDialogPos(engine::Vec2(at.x * kPanelWidth, at.y * kPanelHeight));
  mTutorial->setDialogContent(engine::Size(content.width * kPanelWidth, content.height * kPanelHeight));
  mTutorial->setString(ui(key));
  mPanel->addChild(mTutorial, kTutorialZ);
}

void cCharacterDetailEdit::pointAt(engine::Node* target, int z) {
  // At the target's top centre. A button's (and so a tile's) children stand from its anchor
  // point, other nodes' from their lower left corner.
  const engine::Size size = target->getContentSize();
  const engine::Vec2 origin = dynamic_cast<cButton*>(target) ? target->getAnchorPoint() : engine::Vec2::ZERO;
  // For a 158 by 111 button anchored at (0.5, 0.5) this gives (0, 55.5); for a plain node of that
  // size it gives (79, 111).
  cTutorialPopupArrow* arrow =
      cTutorialPopupArrow::create(engine::Vec2((0.5f - origin.x) * size.width, (1 - origin.y) * size.height), 1);
  // As a child the arrow follows its target, and z ranks it only among the target's own children.
  target->addChild(arrow, z);
  mArrows.emplace_back(arrow);
}

// Closes arrows and dialog but leaves raised widgets at their z order. onClickBtnCardLevelup and
// updateEditCard lower their buttons themselves.
void cCharacterDetailEdit::closeTutorialMarks() {
  for (auto& arrow : mArrows) arrow->close();
  mArrows.clear();
  if (mTutorial) mTutorial->close();
  mTutorial = nullptr;
}
