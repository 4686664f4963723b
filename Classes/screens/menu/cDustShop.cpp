/*
 * Builds the dust shop once in onInit, then redraws it through updateUI after each page turn and
 * each finished purchase. The buy buttons are made once and reused, while the card views are
 * replaced on every redraw. A purchase runs from the buy handler, which sets mBusy and remembers
 * the offer, to either the success event or the per-frame check, both of which clear that state.
 * Offers are numbered 0 to 3 and carried as tags; kOfferedSlots turns them into the hero's card
 * slots.
 */
#include "screens/menu/cDustShop.h"

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "framework/app/cApplication.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"
#include "model/PlayerCards.h"
#include "model/cGamePlayer.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/MenuHooks.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cDrawPopups.h"
#include "screens/menu/cMainBG.h"
#include "screens/menu/cMenuCurrency.h"
#include "screens/menu/cSellAllCardPopup.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/DustShop";
// This hero leads the pages, and its art also stands in when there are no pages at all.
constexpr int kFirstHero = 1018;
const engine::Color3B kGrey(100, 100, 100);

GameLogic* logic() { return GameLogic::Singleton(); }
engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

engine::Sprite* image(const std::string& file) { return menu_assets::sprite(file); }

std::string heroArt(int heroId) { return "image/Hero/Pic/DustShopBG/" + std::to_string(heroId) + ".jpg"; }

// Callers pass c_str() of temporary strings, which live only until the calling statement ends, so
// the pointers must not be kept beyond that.
cButton* pictureButton(const char* normal, const char* down, const engine::Size& size) {
  cButton* button = cButton::create(size.width, size.height, true);
  button->setSprite(normal, down);
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return button;
}

}  // namespace

cDustShop::cDustShop() : cSceneBase(kScreenId, false) {}

// The leading hero is added without the unit type or dust test, then skipped in the loop so that
// it cannot appear twice. If it is not found the list starts with the next eligible hero, and the
// result may be empty.
std::vector<const HeroDef*> cDustShop::heroPages() {
  std::vector<const HeroDef*> pages;
  auto* heroes = HeroDefInventory::Singleton();
  if (const HeroDef* first = heroes->find(kFirstHero)) pages.push_back(first);
  for (const HeroDef* hero : heroes->getVector()) {
    if (hero->getId() == kFirstHero || hero->getUnitType() != UnitType::Hero) continue;
    const CardDef* slot0 = hero->getCard(0);
    if (slot0 && slot0->getIsDustShop()) pages.push_back(hero);
  }
  return pages;
}

// Gives the middle of a column, with y left at 0. In a width of 1000 with five columns, index 1 is
// at 200 * 1.5 = 300. The window's width is used until mContent exists.
engine::Vec2 cDustShop::getElementPosition(int index, int columns) const {
  const float width = mContent ? mContent->getContentSize().width : window().width;
  return engine::Vec2(width / static_cast<float>(columns) * (static_cast<float>(index) + 0.5f), 0);
}

// The four offers stand in columns 1 to 4 of five, moved left by half a column: the row is
// centred, so the last card and its count badge stay inside the window.
float cDustShop::getOfferX(int position) const {
  // In a width of 1000 the four offers land at 200, 400, 600 and 800, leaving equal margins of 200
  // on both sides.
  const float width = mContent ? mContent->getContentSize().width : window().width;
  return getElementPosition(position + 1, 5).x - width / 10;
}

// Searches by tag rather than by index, because an offer without a card adds no view and would
// shift those after it. Views fading out have already left mCards and are not found.
cCardDetail* cDustShop::getCardView(int position) const {
  for (cCardDetail* view : mCards)
    if (view->getTag() == position) return view;
  return nullptr;
}

// The point is relative to mContent's bottom left corner, not to the window: a content height of
// 900 gives y = 350.
engine::Vec2 cDustShop::getCardDetailPosition(int position) const {
  const float height = mContent ? mContent->getContentSize().height : window().height;
  return engine::Vec2(getOfferX(position), height * 0.4f - 10);
}

// The order matters: mPages is needed for the art and the dots, mContent for the offer positions,
// and the buttons, labels and dots must all exist before updateUI touches them.
void cDustShop::onInit(engine::Ref* argument) {
  cButton::setAllButtonsEnabled(true);
  const engine::Size win = window();
  mPages = heroPages();
  // The buy buttons grow with the window's width: 1333 gives scale 1, and 2666 gives scale 2.
  mButtonScale = win.width / 1333;
  mBackground = cMainBG::create(2);
  addChild(mBackground, 0);
  menu_hooks::placeFriendButton(*this);
  mCurrency = cMenuCurrency::create();
  // The currency bar may be null, so later uses test it or pass it on as it is.
  if (mCurrency) {
    mCurrency->setPosition(engine::Vec2(win.width - 10 - mCurrency->getContentSize().width,
                                        win.height - mCurrency->getContentSize().height));
    addChild(mCurrency, 10);
    mCurrency->showDust();
    mCurrency->updateUI(false);
  }
  // The content hangs from the window's top edge and stops 180 short of the bottom, leaving that
  // strip for the dots, arrows and lower buttons.
  const engine::Size content(win.width, win.height - 180);
  mContent = engine::Node::create();
  mContent->setContentSize(content);
  mContent->setAnchorPoint(engine::Vec2(0.5f, 1));
  mContent->setPosition(engine::Vec2(win.width / 2, win.height));
  addChild(mContent, 1);
  engine::Sprite* stencil = image("image/General_UI/BG_TEXTURE_2.png");
  stencil->setAnchorPoint(engine::Vec2::ZERO);
  // The stencil is stretched to the content's exact size, so the clip shows nothing outside it. An
  // image with no width would make this a division by zero, so it stays unscaled.
  if (stencil->getContentSize().width > 0)
    stencil->setScale(content.width / stencil->getContentSize().width,
                      content.height / stencil->getContentSize().height);
  auto* clip = engine::ClippingNode::create(stencil);
  mContent->addChild(clip);
  mHeroArt = image(heroArt(mPages.empty() ? kFirstHero : mPages[0]->getId()));
  mHeroArt->setAnchorPoint(engine::Vec2(0.5f, 1));
  mHeroArt->setPosition(engine::Vec2(content.width / 2, content.height));
  // Scaled by width alone to keep the picture's proportions; whatever hangs below the content is
  // cut off by the clip.
  if (mHeroArt->getContentSize().width > 0) mHeroArt->setScale(content.width / mHeroArt->getContentSize().width);
  clip->addChild(mHeroArt);
  engine::Sprite* frame = image(path(kFolder, "FRAME.png"));
  frame->setPosition(engine::Vec2(content.width / 2, 0));
  mContent->addChild(frame, 2);
  mHeroName = cLabel::create("Character Name", "Bree Serif", 77, engine::Size::ZERO, engine::TextHAlignment::Right,
                             engine::TextVAlignment::Center);
  cLabel::setOutline(mHeroName, 2, engine::Color3B::BLACK, 255);
  mHeroName->setAnchorPoint(engine::Vec2(0.5f, 1));
  mHeroName->setPosition(engine::Vec2(content.width * 0.7f, content.height * 0.9f));
  mContent->addChild(mHeroName, 3);

  for (int p = 0; p < 4; ++p) {
    cButton* buy = cButton::create(240, 141, true);
    buy->setSprite(path("image/RatePopUp", "button_shop.png"), path("image/RatePopUp", "button_shop_Push.png"),
                   path("image/RatePopUp", "button_shop.png"));
    engine::Label* caption = buy->setLabel(ui("UI_CHARACTER_DETAIL_BUY_BTN"), "Zantroke", 32, engine::Color3B::WHITE, 2,
                                           engine::Color3B(43, 43, 43), 180, engine::Vec2(0, -141 * 0.15f),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
    WidgetHelper::AdjustFontSizeByBoundingBox(caption, 160, 0);
    engine::Sprite* dust = image("image/BattlePrepare/dust_icon.png");
    dust->setAnchorPoint(engine::Vec2(0, 0.5f));
    dust->setScale(0.7f);
    dust->setPosition(engine::Vec2(-120 + 20, 141 * 0.16f));
    buy->addChild(dust, 10);
    engine::Label* price = menu_assets::label("0", 30);
    cLabel::setOutline(price, 2, engine::Color3B(43, 43, 43), 180);
    price->setAnchorPoint(engine::Vec2(1, 0.5f));
    // updateUI finds the label again by this name, so the two strings must match.
    price->setName("price");
    price->setPosition(engine::Vec2(60, 141 * 0.16f));
    buy->addChild(price, 10);
    buy->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    buy->setPosition(engine::Vec2(getOfferX(p), getElementPosition(p + 1, 5).y));
    buy->setScale(mButtonScale);
    // The tag is the offer's number; onClickBtnBuyCard reads it back to choose the card slot.
    buy->setTag(p);
    buy->setOpacity(0);
    buy->runAction(engine::FadeIn::create(0.5f));
    buy->addEvent(kButtonTouchUpInside, this, event_handler(cDustShop::onClickBtnBuyCard), true);
    mContent->addChild(buy, 5);
    mBuy[static_cast<std::size_t>(p)] = buy;
  }
  // At least one dot is made even without pages, because the marker and both arrows take their
  // positions from the first and last dots.
  const std::size_t n = std::max<std::size_t>(1, mPages.size());
  for (std::size_t j = 0; j < n; ++j) {
    engine::Sprite* dot = image(path(kFolder, "dot.png"));
    // Spreads the dots 40 apart around the window's middle: three dots sit at -40, 0 and 40, four
    // at -60, -20, 20 and 60.
    dot->setPosition(
        engine::Vec2(win.width / 2 + (static_cast<float>(j) - static_cast<float>(n - 1) / 2) * 40, win.height * 0.1f));
    addChild(dot, 5);
    mDots.push_back(dot);
  }
  mDotMarker = image(path(kFolder, "dot_on.png"));
  mDotMarker->setPosition(mDots[0]->getPosition());
  addChild(mDotMarker, 6);
  mLeft = pictureButton(path(kFolder, "Left_arrow.png").c_str(), path(kFolder, "Left_arrow_press.png").c_str(),
                        engine::Size(96, 97));
  mLeft->setPosition(mDots.front()->getPosition() - engine::Vec2(100, 0));
  mLeft->addEvent(kButtonTouchUpInside, this, event_handler(cDustShop::onClickBtnArrowL), true);
  addChild(mLeft, 5);
  mRight = pictureButton(path(kFolder, "right_arrow.png").c_str(), path(kFolder, "right_arrow_press.png").c_str(),
                         engine::Size(96, 97));
  mRight->setPosition(mDots.back()->getPosition() + engine::Vec2(100, 0));
  mRight->addEvent(kButtonTouchUpInside, this, event_handler(cDustShop::onClickBtnArrowR), true);
  addChild(mRight, 5);
  cButton* back = cButton::create(192, 80, true);
  back->setSprite(path("image/General_UI", "back_button.png"), path("image/General_UI", "back_button_on.png"));
  back->setAnchorPoint(engine::Vec2(0, 0));
  back->setPosition(engine::Vec2(10, 5));
  back->addEvent(kButtonTouchUpInside, this, event_handler(cDustShop::onClickBtnBack), true);
  addChild(back, 5);
  mSellAll = cButton::create(318, 115, true);
  mSellAll->setSprite(path(kFolder, "sell_all_btn.png"), path(kFolder, "sell_all_btn_on.png"));
  mSellAll->setAnchorPoint(engine::Vec2(1, 0));
  mSellAll->setPosition(engine::Vec2(win.width - 10, 5));
  engine::Label* sell = mSellAll->setLabel(ui("SELL_ALL_BTN"), "Bree Serif", 36, engine::Color3B::WHITE, 2,
                                           engine::Color3B(40, 40, 40), 255, engine::Vec2(40, 0),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 190);
  WidgetHelper::AdjustFontSizeByBoundingBox(sell, 0, 50);
  mSellAll->addEvent(kButtonTouchUpInside, this, event_handler(cDustShop::onClickBtnSellAll), true);
  addChild(mSellAll, 5);

  cApplication::sharedApplication()->addEvent(kAppEventFrame, this, event_handler(cDustShop::onFrame), true);
  updateUI();
  playMusic("main_theme.mp3", true);
  showDustHint();
  cSceneBase::onInit(argument);
}

// The first visit: a veil, the hint, and the currency bar's dust slot lifted above them
// with an arrow on it, until the hint is closed.
void cDustShop::showDustHint() {
  // The bar is tested first, so without one the tutorial trigger is not even asked.
  if (!mCurrency || !logic()->isTutorialTriggerStepAndPassSave(3, 1)) return;
  const engine::Size win = window();
  const engine::Vec2 centre(win.width / 2, win.height / 2);
  mHintVeil = cPopupBlank::create(engine::Color4B(0, 0, 0, 40));
  mHintVeil->setPosition(centre);
  addChild(mHintVeil.get(), 100);
  mHint = cTutorialPopup::create();
  mHint->setString(ui("UI_DRAW_TUT_DUST_BUY_CARD"));
  mHint->setDialogPos(centre);
  mHint->setDialogContent(engine::Size(win.width * 0.4f, win.height * 0.3f));
  mHint->setTalkerSide(cTutorialPopup::kTalkerLeft);
  mHint->setBtnCloseEnable(true);
  mHint->setPosition(centre);
  // The callback reaches the shop through a bare this, so it must not run after the shop is gone.
  mHint->setOnCloseCallBack([this] { closeDustHint(); });
  addChild(mHint.get(), 101);
  mLiftedDust = mCurrency->getCurrencyIcon(CurrencyShowOrder::Dust);
  // Without a dust slot the veil and hint still show, only without an arrow, and closeDustHint
  // copes with the null.
  if (!mLiftedDust) return;
  // The order in the bar must be saved before the move, since 102, chosen to beat the veil at 100
  // and the hint at 101, overwrites it.
  mLiftedDustZ = mLiftedDust->getLocalZOrder();
  WidgetHelper::ChangeParent(mLiftedDust, this);
  reorderChild(mLiftedDust, 102);
  const engine::Size slot = mLiftedDust->getContentSize();
  mHintArrow = cTutorialPopupArrow::create(engine::Vec2(slot.width / 2, 0), cTutorialPopupArrow::kArrowDown);
  mLiftedDust->addChild(mHintArrow.get(), 10);
}

// Puts the slot back under the bar at its saved order and then drops the references. Each step
// tests its pointer, so a second call does nothing more. The arrow is hidden rather than removed,
// and stays a child of the slot.
void cDustShop::closeDustHint() {
  if (mLiftedDust && mCurrency) {
    WidgetHelper::ChangeParent(mLiftedDust, mCurrency);
    mCurrency->reorderChild(mLiftedDust, mLiftedDustZ);
  }
  mLiftedDust = nullptr;
  if (mHintVeil) mHintVeil->close();
  mHintVeil = nullptr;
  if (mHintArrow) mHintArrow->setVisible(false);
  mHintArrow = nullptr;
  mHint = nullptr;
}

void cDustShop::updateUI() {
  if (mCurrency) mCurrency->updateUI(false);
  if (mPages.empty()) return;
  const HeroDef* hero = mPages[mPage];
  // Only the leading hero can fail this test, as heroPages checks the type of all the others.
  if (hero->getUnitType() != UnitType::Hero) return;
  // If the texture cannot be loaded, the previous picture stays.
  if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(heroArt(hero->getId())))
    mHeroArt->setTexture(texture);
  mHeroName->setString(getHeroName(hero->getId()));
  // The old views fade out and remove themselves while the new ones arrive. Their running actions
  // are stopped first so that a slide does not continue during the fade, and the list is cleared
  // so that getCardView sees only the new page.
  for (cCardDetail* old : mCards) {
    old->stopAllActions();
    old->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
  }
  mCards.clear();
  const cPlayerCardInventory* owned = cGamePlayer::singleton()->getPlayerCardInventory();
  for (int p = 0; p < 4; ++p) {
    const int slot = kOfferedSlots[static_cast<std::size_t>(p)];
    CardDef* card = hero->getCard(slot);
    cButton* buy = mBuy[static_cast<std::size_t>(p)];
    if (!card) {
      buy->setVisible(false);
      continue;
    }
    cCardDetail* view = cCardDetail::create(card, true);
    // Every card starts at the place of offer 0 and slides to its own, taking 0, 0.3, 0.6 and 0.9
    // seconds, so the row fans out.
    view->setPosition(getCardDetailPosition(0));
    view->runAction(engine::EaseExponentialOut::create(
        engine::MoveTo::create(0.3f * static_cast<float>(p), getCardDetailPosition(p))));
    view->setVisibleCardQuantityBG(false);
    view->setVisibleNote2(false);
    if (!card->getIsDefault()) view->setUnequipCardCount(1);
    view->setNote2Type(card->getIsDefault() ? CardDetailNote2::Infinite : CardDetailNote2::Count);
    view->setTag(p);
    mContent->addChild(view, 4);
    mCards.push_back(view);
    // With a maximum of 3 and one copy owned, the badge reads x2. Owning more than the maximum
    // would give a negative number, so it is held at 0, which also hides the buy button below.
    const int remaining = std::max(0, hero->getCardMaxQuantity(slot, 0) - owned->getCardCount(card));
    engine::Sprite* badge = image(path(kFolder, "X3.png"));
    badge->setRotation(10);
    badge->setPosition(engine::Vec2(view->getContentSize().width / 2 - 10, view->getContentSize().height / 2 - 10));
    engine::Label* count = menu_assets::label(formatText("x%d", {std::to_string(remaining)}), 28);
    cLabel::setOutline(count, 2, engine::Color3B::BLACK, 255);
    count->setPosition(engine::Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
    badge->addChild(count);
    view->addChild(badge, 20);
    mRemaining[static_cast<std::size_t>(p)] = count;
    if (auto* price = dynamic_cast<engine::Label*>(buy->getChildByName("price")))
      price->setString(std::to_string(card->getDustBuy()));
    buy->setEnabled(remaining > 0);
    buy->setColor(remaining > 0 ? engine::Color3B::WHITE : kGrey);
    buy->setVisible(remaining > 0);
  }
  // The loop has just enabled buttons by remaining count alone, so a purchase still under way must
  // lock them again here, after it.
  if (mBusy) setEnableCardBuyBtnVector(false);
  if (mPage < mDots.size()) {
    // Stops a move still running from an earlier page turn, so that two moves do not pull the
    // marker at once.
    mDotMarker->stopAllActions();
    mDotMarker->runAction(
        engine::EaseExponentialOut::create(engine::MoveTo::create(0.5f, mDots[mPage]->getPosition())));
  }
}

// Enabling has no effect while mBusy is set, so callers must clear that first. Remaining counts
// are not looked at here; updateUI has to follow to disable offers that are used up.
void cDustShop::setEnableCardBuyBtnVector(bool enabled) {
  for (cButton* buy : mBuy) {
    const bool on = enabled && !mBusy;
    buy->setEnabled(on);
    buy->setColor(on ? engine::Color3B::WHITE : kGrey);
  }
}

void cDustShop::onClickBtnBuyCard(engine::Ref* sender) {
  auto* button = dynamic_cast<cButton*>(sender);
  // With mBusy set, a further tap is dropped, so only one purchase is under way at a time.
  if (!button || mPages.empty() || mBusy) return;
  playSound("ButtonGeneral.mp3");
  const int position = button->getTag();
  const int slot = kOfferedSlots[static_cast<std::size_t>(position)];
  const HeroDef* hero = mPages[mPage];
  const CardDef* card = hero->getCard(slot);
  if (!card) return;
  // Tested before anything is locked, so a player short of dust gets the message and the buttons
  // stay usable.
  if (!cGamePlayer::singleton()->isEnoughDust(card->getDustBuy())) {
    cPopupOK* popup = cPopupOK::create();
    popup->setString(ui("UI_DRAW_NOT_ENOUGH_DUST"));
    popup->setPosition(engine::Vec2(window().width / 2, window().height / 2));
    addChild(popup, 100);
    popup->open();
    return;
  }
  mBusy = true;
  // The success handler ignores its argument, so the offer must be remembered here for the reveal.
  mBuying = position;
  setEnableCardBuyBtnVector(false);
  // The listener is added before the request goes out, so even an immediate reply would be heard.
  logic()->addEvent(Event::BuyCardByDustSuccess, this, event_handler(cDustShop::onBuyCardByDustSuccess), true);
  // The request counts slots from 1, while the hero's cards count from 0: offer 2 is slot 6 and is
  // sent as 7.
  logic()->buyCardByDust(hero->getId(), slot + 1);
}

void cDustShop::onBuyCardByDustSuccess(engine::Ref*) {
  // Copied before mBuying is reset, because the reveal below still needs it.
  const int position = mBuying;
  mBusy = false;
  mBuying = -1;
  // This works only because mBusy is already false; updateUI then corrects each shown button by
  // its new remaining count.
  setEnableCardBuyBtnVector(true);
  updateUI();
  // The card shows once the purchase is confirmed, never for one that failed.
  if (position < 0 || mPages.empty()) return;
  CardDef* card = mPages[mPage]->getCard(kOfferedSlots[static_cast<std::size_t>(position)]);
  // Turns a point inside the content into the shop's coordinates. The content is anchored at its
  // top middle, so half its width and its full height are taken off. In a 1000 by 800 window its
  // corner is (0, 180), and offer 0 at (200, 238) starts the reveal from (200, 418).
  const engine::Vec2 from = mContent->getPosition() -
                            engine::Vec2(mContent->getContentSize().width / 2, mContent->getContentSize().height) +
                            getCardDetailPosition(position);
  mReveal = cDrawCardPopup::create(card, from, DrawType::Gem, false);
  // A null popup only skips the reveal; the counts are already updated.
  if (!mReveal) return;
  mReveal->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  addChild(mReveal.get(), 100);
  mReveal->open();
}

void cDustShop::onFrame(engine::Ref*) {
  // A purchase that ended without its reply (a failure the screen base reports, or a
  // refusal) gives the buttons back.
  if (mBusy && !logic()->isActionInProgress("buyCardByDust")) {
    mBusy = false;
    mBuying = -1;
    // With mBusy cleared, updateUI sets the buttons from the remaining counts, so used-up offers
    // do not come back.
    updateUI();
  }
}

// The index is not checked here, so callers must pass one below mPages.size(); both arrow handlers
// wrap it first.
void cDustShop::turnTo(std::size_t page) {
  mPage = page;
  updateUI();
}

// A null sender turns the page silently. Zero is tested before subtracting because the index is
// unsigned and would wrap to a huge value; with five pages, page 0 goes to page 4.
void cDustShop::onClickBtnArrowL(engine::Ref* sender) {
  if (sender) playSound("ButtonGeneral.mp3");
  if (mPages.size() < 2) return;
  turnTo(mPage == 0 ? mPages.size() - 1 : mPage - 1);
}

// The mirror of the left arrow: with five pages, page 4 goes back to page 0.
void cDustShop::onClickBtnArrowR(engine::Ref* sender) {
  if (sender) playSound("ButtonGeneral.mp3");
  if (mPages.size() < 2) return;
  turnTo(mPage + 1 == mPages.size() ? 0 : mPage + 1);
}

void cDustShop::onClickBtnSellAll(engine::Ref* sender) {
  if (sender) playSound("ButtonGeneral.mp3");
  cSellAllCardPopup* popup = cSellAllCardPopup::create(mCurrency);
  if (!popup) return;
  popup->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  addChild(popup, 100);
}

void cDustShop::onClickBtnBack(engine::Ref*) {
  playSound("ButtonBack.mp3");
  cApplication::sharedApplication()->switchLayerTo(20);
}
