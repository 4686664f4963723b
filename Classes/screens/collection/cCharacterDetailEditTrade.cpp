// The deck editor's buy and sell modes: the two rows of four buttons under the card tiles,
// a purchase revealed once the backend has granted it, and a sale under the dust-break
// popup that stays at least kSellPopupMinimum seconds and until the reply.
#include <string>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/PlayerCards.h"
#include "model/cGamePlayer.h"
#include "screens/collection/DeckRules.h"
#include "screens/collection/TradeRules.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cMenuCurrency.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

// The card reveal lies above the questions and the sale popup, and the tutorial just above the
// trade buttons.
constexpr int kTradeZ = 16, kTutorialZ = 17, kQuestionZ = 100, kSellPopupZ = 100, kRevealZ = 150;
constexpr int kSellTimerTag = 931;
// The failure events are handled as one unbroken, inclusive range of ids, so an event id placed
// between these two is treated as a failed trade as well.
constexpr int kFirstFailure = Event::ConnectingError, kLastFailure = Event::ActionFail;
const engine::Color3B kOffLabel(100, 100, 100);

GameLogic* logic() { return GameLogic::Singleton(); }
cGamePlayer* player() { return cGamePlayer::singleton(); }
engine::Vec2 windowCentre() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  return engine::Vec2(win.width / 2, win.height / 2);
}

// Only Enabled takes taps and shows white text. Any other state is disabled and grey, and Hidden
// is also invisible. The price is found by the child name that makeTradeButton gives it.
void applyState(cButton* button, trade_rules::TradeButton state) {
  const bool on = state == trade_rules::TradeButton::Enabled;
  button->setEnabled(on);
  button->setVisible(state != trade_rules::TradeButton::Hidden);
  const engine::Color3B colour = on ? engine::Color3B::WHITE : kOffLabel;
  if (engine::Label* caption = button->getLabel()) caption->setColor(colour);
  if (engine::Node* price = button->getChildByName("price")) price->setColor(colour);
}

}  // namespace

// Turns a button's place, 0 to 3, into the hero's card index. It always asks for page 1, whatever
// mPage holds, so the trade rows must only be used while that page is shown.
int cCharacterDetailEdit::tradeSlot(int position) const {
  return deck_rules::pageCardIndexes(mMoreThanFour, 1)[static_cast<std::size_t>(position)];
}

// Builds one button, hidden and disabled. It becomes visible when its row moves in and tappable
// when an update of its row finds the trade possible.
cButton* cCharacterDetailEdit::makeTradeButton(int position, const char* captionKey, const std::string& price,
                                               Action handler) {
  constexpr float kWidth = 240, kHeight = 141;
  cButton* button = cButton::create(kWidth, kHeight, true);
  button->setSprite(path("image/RatePopUp", "button_shop.png"), path("image/RatePopUp", "button_shop_Push.png"),
                    path("image/RatePopUp", "button_shop.png"));
  engine::Label* caption = button->setLabel(ui(captionKey), "Zantroke", 32, engine::Color3B::WHITE, 2,
                                            engine::Color3B(43, 43, 43), 180, engine::Vec2(0, -kHeight * 0.15f),
                                            engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
  if (caption) WidgetHelper::AdjustFontSizeByBoundingBox(caption, 160, 0);
  engine::Sprite* dust = menu_assets::sprite(path("image/BattlePrepare", "dust_icon.png"));
  dust->setAnchorPoint(engine::Vec2(0, 0.5f));
  dust->setScale(0.7f);
  // Children are placed from the button's centre: the dust icon's left edge is at -240 / 2 + 20 =
  // -100. The price is anchored by its right end at 60, so a longer number grows towards the icon.
  dust->setPosition(engine::Vec2(-kWidth / 2 + 20, kHeight * 0.16f));
  button->addChild(dust, 10);
  engine::Label* amount = menu_assets::label(price, 30);
  cLabel::setOutline(amount, 2, engine::Color3B(43, 43, 43), 180);
  amount->setAnchorPoint(engine::Vec2(1, 0.5f));
  amount->setName("price");
  amount->setPosition(engine::Vec2(60, kHeight * 0.16f));
  button->addChild(amount, 10);
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  button->setScale(kTradeButtonScale);
  button->setPosition(elementPosition(position, 4, 15));
  // The tag is the button's place in the row. The click handlers and the row updates read it back
  // to find the card.
  button->setTag(position);
  button->setVisible(false);
  button->setEnabled(false);
  button->addEvent(kButtonTouchUpInside, this, static_cast<EventHandler>(handler), true);
  mPanel->addChild(button, kTradeZ);
  return button;
}

void cCharacterDetailEdit::buildTradeButtons() {
  // The prices are those of the draw-cards page, the only page the trade modes show.
  const HeroDef* def = mHero->getHeroDef();
  // A missing card still gets its button, priced 0, so both rows keep four buttons and a button's
  // index equals its tag.
  for (int p = 0; p < 4; ++p) {
    const CardDef* card = def->getCard(tradeSlot(p));
    const int buy = card ? card->getDustBuy() : 0;
    const int sell = card ? card->getDustSell() : 0;
    mBuyButtons.push_back(makeTradeButton(p, "UI_CHARACTER_DETAIL_BUY_BTN", std::to_string(buy),
                                          &cCharacterDetailEdit::onClickBtnBuyCard));
    mSellButtons.push_back(makeTradeButton(p, "UI_CHARACTER_DETAIL_SELL_BTN", "+" + std::to_string(sell),
                                           &cCharacterDetailEdit::onClickBtnSellCard));
  }
}

// The row of the current mode gets its state worked out afresh, and the other is only disabled. In
// a mode that is neither Buy nor Sell both rows are disabled.
void cCharacterDetailEdit::refreshTradeRows() {
  if (mMode == CharacterDetailMode::Buy)
    updateCardBuyBtnVector();
  else
    setEnableCardBuyBtnVector(false);  // the row leaves with its mode
  if (mMode == CharacterDetailMode::Sell)
    updateCardSellBtnVector();
  else
    setEnableCardSellBtnVector(false);
}

// Gathers the facts for each button and leaves the decision to trade_rules. Without a card the
// card's own facts keep their defaults. Run it again whenever dust, stock or mTradeBusy changes,
// since nothing here watches them.
void cCharacterDetailEdit::updateCardBuyBtnVector() {
  const HeroDef* def = mHero->getHeroDef();
  const cPlayerCardInventory* cards = player()->getPlayerCardInventory();
  for (cButton* button : mBuyButtons) {
    const CardDef* card = def->getCard(tradeSlot(button->getTag()));
    trade_rules::BuyFacts facts;
    if (card) {
      facts.owned = cards->getCardCount(card);
      facts.maximum = def->getCardMaxQuantity(card, 0);
      facts.price = card->getDustBuy();
      facts.enoughDust = player()->isEnoughDust(facts.price);
    }
    facts.busy = mTradeBusy;
    facts.heroCards = cards->getHeroCardCount(def);
    applyState(button, trade_rules::buyButton(facts));
  }
}

void cCharacterDetailEdit::updateCardSellBtnVector() {
  const HeroDef* def = mHero->getHeroDef();
  const cPlayerCardInventory* cards = player()->getPlayerCardInventory();
  for (cButton* button : mSellButtons) {
    const int slot = tradeSlot(button->getTag());
    const CardDef* card = def->getCard(slot);
    trade_rules::SellFacts facts;
    if (card) {
      facts.owned = cards->getCardCount(card);
      // Copies in the deck are counted apart from those owned, since confirmSale refuses to sell a
      // copy that is equipped.
      facts.equipped = mHero->getHeroEquippedCardCountByCardIndex(0, slot);
      facts.price = card->getDustSell();
    }
    facts.busy = mTradeBusy;
    applyState(button, trade_rules::sellButton(facts));
  }
}

// Touches only the tapping, not colour or visibility, so a row can be blocked during a trade
// without changing its look.
void cCharacterDetailEdit::setEnableCardBuyBtnVector(bool enabled) {
  for (cButton* button : mBuyButtons) button->setEnabled(enabled);
}

void cCharacterDetailEdit::setEnableCardSellBtnVector(bool enabled) {
  for (cButton* button : mSellButtons) button->setEnabled(enabled);
}

void cCharacterDetailEdit::enterTradeMode(CharacterDetailMode mode, cButton* tab) {
  switchMode(mode, tab);
  // Paging is blocked because tradeSlot answers for page 1 only: with other cards above, the
  // buttons would trade cards the player does not see.
  for (cButton* page : mPageButtons) page->setEnabled(false);
  onClickBtnCardDraw(nullptr);
}

// A null sender means a call from code and plays no click. This handler is passed to isValidExit,
// and a false answer ends the call before the mode changes.
void cCharacterDetailEdit::onClickBtnBuy(engine::Ref* sender) {
  if (player()->getHeroActiveState(mHero) != HeroActiveState::Active) return;
  if (sender) playSound("ButtonGeneral.mp3");
  if (!isValidExit(&cCharacterDetailEdit::onClickBtnBuy)) return;
  // Asked only once the exit check has passed, so a refused switch does not bring up the tutorial.
  if (logic()->isTutorialTriggerStepAndPassSave(2, 1)) showBuyTutorial();
  enterTradeMode(CharacterDetailMode::Buy, mTabs[2]);
}

void cCharacterDetailEdit::onClickBtnSell(engine::Ref* sender) {
  if (player()->getHeroActiveState(mHero) != HeroActiveState::Active) return;
  if (sender) playSound("ButtonGeneral.mp3");
  if (!isValidExit(&cCharacterDetailEdit::onClickBtnSell)) return;
  enterTradeMode(CharacterDetailMode::Sell, mTabs[3]);
}

void cCharacterDetailEdit::showBuyTutorial() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  cPopupBlank* veil = cPopupBlank::create(engine::Color4B(0, 0, 0, 40));
  veil->setPosition(windowCentre());
  addChild(veil, kTutorialZ);
  veil->open();
  cTutorialPopup* tutorial = cTutorialPopup::create();
  tutorial->setTalkerSide(cTutorialPopup::kTalkerRight);
  tutorial->setDialogPos(windowCentre());
  tutorial->setDialogContent(engine::Size(win.width * 0.4f, win.height * 0.3f));
  tutorial->setString(ui("UI_CHARACTER_DETAIL_TUT_BUY_CARD"));
  tutorial->setBtnCloseEnable(true);
  // The callback holds its own reference, so the veil still exists when the tutorial closes and
  // takes it down.
  engine::RefPtr<cPopupBlank> kept(veil);
  tutorial->setOnCloseCallBack([kept] { kept->close(); });
  tutorial->setPosition(windowCentre());
  addChild(tutorial, kTutorialZ);
  tutorial->open();
  mBuyTutorial = tutorial;
}

// Call it before the request goes out, so that no reply can come before its listener. Every way a
// trade ends must go through stopListeningForTrade.
void cCharacterDetailEdit::listenForTrade(int success, EventHandler handler) {
  logic()->addEvent(success, this, handler, true, true);
  for (int failure = kFirstFailure; failure <= kLastFailure; ++failure)
    logic()->addEvent(failure, this, event_handler(cCharacterDetailEdit::onTradeFailed), true, true);
}

// Removes the success listeners of both trades, so the end of a purchase, a sale or a failure can
// use the same call.
void cCharacterDetailEdit::stopListeningForTrade() {
  logic()->removeEvent(Event::BuyCardByDustSuccess, this, event_handler(cCharacterDetailEdit::onBuyCardByDustSuccess));
  logic()->removeEvent(Event::SellOneCardSuccess, this, event_handler(cCharacterDetailEdit::onSellOneCardSuccess));
  for (int failure = kFirstFailure; failure <= kLastFailure; ++failure)
    logic()->removeEvent(failure, this, event_handler(cCharacterDetailEdit::onTradeFailed));
}

// Call it straight after the request, with the name of the action just started. True means the
// trade is already over and its state reset; without that, mTradeBusy would stay set and block all
// further trades.
bool cCharacterDetailEdit::endTradeIfNotSent(const char* action) {
  if (logic()->isActionInProgress(action)) return false;
  // Tutorial or offline mode: the controller sent nothing and no reply will come.
  stopListeningForTrade();
  mTradeBusy = false;
  mBuying = -1;
  refreshTradeRows();
  return true;
}

void cCharacterDetailEdit::onClickBtnBuyCard(engine::Ref* sender) {
  auto* button = dynamic_cast<cButton*>(sender);
  if (!button) return;
  playSound("ButtonGeneral.mp3");
  if (mMode != CharacterDetailMode::Buy || mTradeBusy) return;
  const int position = button->getTag();
  const int slot = tradeSlot(position);
  const CardDef* card = mHero->getHeroDef()->getCard(slot);
  // A price of 0 marks a card that cannot be bought.
  if (!card || card->getDustBuy() == 0) return;
  // Checked before anything is locked or listened for, so this way out has nothing to undo.
  if (!player()->isEnoughDust(card->getDustBuy())) {
    cPopupOK* message = cPopupOK::create();
    message->setString(ui("UI_CHARACTER_DETAIL_BUY_INSUFFICIENT"));
    message->setPosition(windowCentre());
    addChild(message, kQuestionZ);
    message->open();
    return;
  }
  // mTradeBusy turns away further taps until the reply, and mBuying remembers which tile the
  // reveal should start from.
  mTradeBusy = true;
  mBuying = position;
  setEnableCardBuyBtnVector(false);
  listenForTrade(Event::BuyCardByDustSuccess, event_handler(cCharacterDetailEdit::onBuyCardByDustSuccess));
  // Slots count from 0 here but from 1 in the request, so slot 0 is sent as 1.
  logic()->buyCardByDust(mHeroId, slot + 1);
  endTradeIfNotSent("buyCardByDust");
}

void cCharacterDetailEdit::onBuyCardByDustSuccess(engine::Ref*) {
  stopListeningForTrade();
  // Copied before mBuying is reset, as the reveal below still needs it.
  const int position = mBuying;
  mTradeBusy = false;
  mBuying = -1;
  updateUI();
  // The reveal waits for the backend: a refused purchase never shows a card the player
  // did not get.
  if (position < 0) return;
  CardDef* card = mHero->getHeroDef()->getCard(tradeSlot(position));
  engine::Vec2 from = windowCentre();
  // A tile's position is relative to its parent, so the parent converts it to world space. With no
  // tile at that place the card starts from the window's centre.
  if (position < static_cast<int>(mCardTiles.size()))
    from = mCardTiles[static_cast<std::size_t>(position)]->getParent()->convertToWorldSpace(
        mCardTiles[static_cast<std::size_t>(position)]->getPosition());
  mReveal = cDrawCardPopup::create(card, from, DrawType::Gem, false);
  if (!mReveal) return;
  mReveal->setPosition(windowCentre());
  mReveal->setOnOKCallBack([] {});
  addChild(mReveal.get(), kRevealZ);
  mReveal->open();
}

// Only asks. Nothing is locked or sent until the player says yes, and the callback carries just
// the position, so confirmSale looks everything up anew.
void cCharacterDetailEdit::onClickBtnSellCard(engine::Ref* sender) {
  auto* button = dynamic_cast<cButton*>(sender);
  if (!button) return;
  playSound("ButtonGeneral.mp3");
  if (mMode != CharacterDetailMode::Sell || mTradeBusy) return;
  const int position = button->getTag();
  const int slot = tradeSlot(position);
  const HeroDef* def = mHero->getHeroDef();
  const CardDef* card = def->getCard(slot);
  if (!card || card->getDustSell() == 0) return;
  const int owned = player()->getPlayerCardInventory()->getCardCount(card);
  const int equipped = mHero->getHeroEquippedCardCountByCardIndex(0, slot);
  cPopupYesNo* question = cPopupYesNo::create("Bree Serif");
  question->setString(ui(trade_rules::sellConfirmKey(owned, def->getCardMaxQuantity(slot, 0), equipped)));
  question->setPosition(windowCentre());
  question->setOnYesCallBack([this, position] { confirmSale(position); });
  addChild(question, kQuestionZ);
  question->open();
}

void cCharacterDetailEdit::confirmSale(int position) {
  const int slot = tradeSlot(position);
  CardDef* card = mHero->getHeroDef()->getCard(slot);
  if (!card || mTradeBusy) return;
  // Counted again: the deck or the stock may have changed while the question was up.
  const int spare =
      player()->getPlayerCardInventory()->getCardCount(card) - mHero->getHeroEquippedCardCountByCardIndex(0, slot);
  // Only a copy outside the deck may go: with 3 owned and 2 equipped one is spare, with 2 and 2
  // the sale stops here without a message.
  if (spare < 1) return;
  playSound("Sell.mp3");
  mTradeBusy = true;
  setEnableCardSellBtnVector(false);
  listenForTrade(Event::SellOneCardSuccess, event_handler(cCharacterDetailEdit::onSellOneCardSuccess));
  logic()->sellOneCard(mHeroId, slot + 1);
  // No animation for a sale that did not go out.
  if (endTradeIfNotSent("sellOneCard")) return;
  mSellTimerDone = false;
  engine::Vec2 from = windowCentre();
  if (position < static_cast<int>(mCardTiles.size()))
    from = mCardTiles[static_cast<std::size_t>(position)]->getParent()->convertToWorldSpace(
        mCardTiles[static_cast<std::size_t>(position)]->getPosition());
  // The popup of the sale before may still be up, because its reply frees the row before the
  // minimum time has passed.
  if (mSellPopup) mSellPopup->close();
  mSellPopup = cSellCardPopup::create(card, from);
  if (mSellPopup) {
    mSellPopup->setPosition(windowCentre());
    addChild(mSellPopup.get(), kSellPopupZ);
    mSellPopup->open();
  }
  // A timer left from the sale before would set mSellTimerDone too early and cut this popup's
  // minimum short.
  stopActionByTag(kSellTimerTag);
  engine::Action* timer =
      runAction(engine::Sequence::create(engine::DelayTime::create(kSellPopupMinimum), engine::CallFunc::create([this] {
                                           mSellTimerDone = true;
                                           sellCardEnd();
                                         })));
  timer->setTag(kSellTimerTag);
}

void cCharacterDetailEdit::onSellOneCardSuccess(engine::Ref*) {
  stopListeningForTrade();
  // Cleared before sellCardEnd, which does nothing while a trade is busy. The sell row is usable
  // again at once, even if the popup stays longer.
  mTradeBusy = false;
  updateCardSellBtnVector();
  sellCardEnd();
}

// Called by both the reply and the timer, and only the later one gets past the check. If the reply
// comes first, mSellTimerDone is still false and the timer's call closes the popup; if the timer
// ends first, mTradeBusy holds it until the reply.
void cCharacterDetailEdit::sellCardEnd() {
  if (mTradeBusy || !mSellTimerDone) return;
  if (mSellPopup) mSellPopup->close();
  mSellPopup = nullptr;
  updateUI();
}

void cCharacterDetailEdit::onTradeFailed(engine::Ref*) {
  // A refused or lost trade ends here: the rows come back and the dust-break popup goes at
  // once (the screen base's popup says what happened).
  stopListeningForTrade();
  // Without this the timer would still fire and run sellCardEnd for a sale that is already over.
  stopActionByTag(kSellTimerTag);
  mTradeBusy = false;
  // Resets the state of both kinds of trade, since the same handler serves a failed purchase and a
  // failed sale.
  mBuying = -1;
  mSellTimerDone = true;
  if (mSellPopup) mSellPopup->close();
  mSellPopup = nullptr;
  updateUI();
}
