/*
 * Shows the sale packages not yet bought as a banner of pages that turn by themselves, and sells
 * one from a popup. The banner builds one button for each offer inside the pager, and a click
 * finds the offer through the store item kept on the button. The popup keeps its own copy of that
 * offer, covers itself with a veil while a purchase runs, and reports the result in a message.
 * After a success it refreshes the currency bar at once, and the banner when the player confirms.
 * The same key, made from the product id, picks the images and texts of both.
 */
#include "screens/menu/cSalePackage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Autorelease.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/app/cApplication.h"
#include "framework/core/cSystemTime.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/services/cIAPItem.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "game/GameLogic.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/MenuRules.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cMenuCurrency.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/StarterPackage";
// Names the scheduled turn, so that startTimer and onTouchBegan can remove the one that startTimer
// added.
constexpr const char* kTimer = "salePackageTurn";
// Used inside the popup, where the background sits at 10, so the veil and the messages cover it.
// kPopupZ is the popup's own level among the children of the banner's parent.
constexpr int kMessageZ = 101;
constexpr int kPopupZ = 120;

GameLogic* logic() { return GameLogic::Singleton(); }

engine::Sprite* image(const std::string& file) { return menu_assets::sprite(path(kFolder, file)); }

// Builds both file names and text ids: the key "abc" turns "%s_bg.png" into "abc_bg.png" and
// "%s_TITLE" into "abc_TITLE". A new package key therefore needs its images and its texts under
// matching names.
std::string keyed(const std::string& pattern, const std::string& key) { return formatText(pattern, {key}); }

// "Bree Serif", white, outline 2 in (43, 43, 43) at opacity 180.
engine::Label* text(const std::string& value, float size, const engine::Vec2& anchor) {
  engine::Label* label = cLabel::create(value, "Bree Serif", size, engine::Size::ZERO, engine::TextHAlignment::Left,
                                        engine::TextVAlignment::Center);
  cLabel::setOutline(label, 2, engine::Color3B(43, 43, 43), 180);
  label->setAnchorPoint(anchor);
  return label;
}

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

// ---- the pager

cSalePackageScrollView* cSalePackageScrollView::create(const engine::Size& viewSize, int pageCount) {
  // The view is handed to autorelease only after it has initialised, so a failed one has to be
  // deleted here. The page count is set before the timer starts because tick passes it on.
  auto* view = new cSalePackageScrollView();
  if (!view->initWithViewSize(viewSize)) {
    delete view;
    return nullptr;
  }
  view->mPageCount = pageCount;
  view->startTimer();
  return engine::autoreleased(view);
}

int cSalePackageScrollView::getCurrentPage() const {
  const int w = pageWidth();
  // Pages count from 1 and the offset runs negative as the view scrolls right. With a width of
  // 200, offset 0 is page 1 and -200 is page 2. The cast drops the fraction, so -300 gives 2.5 and
  // still counts as page 2. A width of 0 gives page 1 instead of dividing by it.
  return w > 0 ? static_cast<int>(1.0f - getContentOffset().x / static_cast<float>(w)) : 1;
}

void cSalePackageScrollView::jumpToPage(int page) {
  // The reverse of getCurrentPage: with a width of 200, page 3 lies at -400. The page is not
  // checked against the page count, so the caller has to pass one that exists.
  const float x = static_cast<float>(pageWidth()) * static_cast<float>(1 - page);
  setContentOffsetInDuration(engine::Vec2(x, 0), 0.3f);
}

void cSalePackageScrollView::startTimer() {
  mLastTurn = cSystemTime::get(0);
  // Removing the old schedule first makes repeated calls harmless: each call leaves one timer and
  // begins a full new waiting time.
  unschedule(kTimer);
  schedule([this](float) { tick(); }, 0.016f, kTimer);
}

void cSalePackageScrollView::tick() {
  // The timer fires about every frame, but a page turns only once kTurnAfterMs has passed since
  // mLastTurn. The next wait counts from the start of this turn, so it includes the 0.3 seconds of
  // scrolling.
  if (cSystemTime::get(mLastTurn) < kTurnAfterMs) return;
  mLastTurn = cSystemTime::get(0);
  jumpToPage(menu_rules::nextSalePage(getCurrentPage(), mPageCount));
}

bool cSalePackageScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  const bool taken = cDropInfoScrollView::onTouchBegan(touch, event);
  // Stops the automatic turn while the player holds the view, so it cannot scroll against the
  // finger. A touch the base class did not take leaves the timer running.
  if (taken) unschedule(kTimer);
  return taken;
}

void cSalePackageScrollView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  if (!isVisible()) return;
  cDropInfoScrollView::onTouchEnded(touch, event);
  // The wait starts over after a touch, so the page the player chose stays for the full time
  // before the next turn.
  startTimer();
}

// ---- the banner

cSalePackageButton* cSalePackageButton::create() {
  auto* banner = new cSalePackageButton();
  if (!banner->init()) {
    delete banner;
    return nullptr;
  }
  return engine::autoreleased(banner);
}

bool cSalePackageButton::init() {
  if (!engine::Layer::init()) return false;
  setCascadeOpacityEnabled(true);
  updateUI();
  return true;
}

// Rebuilds the banner from nothing, so it can be called again after a purchase. The page list and
// the pager pointer are cleared along with the children they refer to, because
// onClickBtnSalePackage trusts the list to hold current pages only.
void cSalePackageButton::updateUI() {
  removeAllChildrenWithCleanup(true);
  mPages.clear();
  mPager = nullptr;
  setContentSize(engine::Size(kWidth, kHeight));
  std::vector<IAPDef> offers;
  for (const IAPDef& offer : logic()->getIAPSalePackage())
    if (!logic()->hasBoughtIAPSalePackage(offer)) offers.push_back(offer);
  // With no offer left the method ends here, with mPager null and mPages empty.
  if (offers.empty()) {
    runAction(engine::FadeOut::create(0.5f));
    return;
  }
  const int count = static_cast<int>(offers.size());
  mPager = cSalePackageScrollView::create(engine::Size(kPageWidth, kPageHeight), count);
  mPager->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  mPager->setPosition(engine::Vec2(36, 9));
  mPager->setCascadeOpacityEnabled(true);
  auto* container = engine::Layer::create();
  container->setCascadeOpacityEnabled(true);
  // The container is as wide as all pages together, three page widths for three offers, and page j
  // starts at j page widths. Index 0 here is page 1 for the pager.
  container->setContentSize(engine::Size(kPageWidth * static_cast<float>(count), kPageHeight));
  mPager->setContainer(container);
  mPager->setContentSize(container->getContentSize());
  addChild(mPager);
  for (int j = 0; j < count; ++j) {
    const IAPDef& offer = offers[static_cast<std::size_t>(j)];
    const std::string key = menu_rules::salePackageKey(offer.getIAPItem() ? offer.getIAPItem()->productId : "");
    cButton* page = cButton::create(kPageWidth, kPageHeight, false);
    const std::string face = path(kFolder, keyed("%s_banner.png", key));
    page->setSprite(face, face);
    page->setCheckInsideParent(true);
    page->setAnchorPoint(engine::Vec2::ZERO);
    page->setPosition(engine::Vec2(kPageWidth * static_cast<float>(j), 0));
    // Ties the button to its offer: the click handler compares this pointer with the items of the
    // current offers.
    page->setUserObject(offer.getIAPItem());
    page->addEvent(kButtonTouchUpInside, this, event_handler(cSalePackageButton::onClickBtnSalePackage), true);
    engine::Label* discount = text(ui(keyed("%s_DISCOUNT", key)), 26, engine::Vec2(0, 0.5f));
    discount->setPosition(engine::Vec2(8, 96));
    WidgetHelper::AdjustFontSizeByBoundingBox(discount, 160, 0);
    page->addChild(discount, 1);
    engine::Label* title = text(ui(keyed("%s_BANNER_TITLE", key)), 26, engine::Vec2(0, 0.5f));
    title->setPosition(engine::Vec2(8, 17));
    page->addChild(title, 1);
    container->addChild(page);
    mPages.push_back(page);
  }
  engine::Sprite* frame = image("Starter_package_border.png");
  frame->setAnchorPoint(engine::Vec2::ZERO);
  frame->setPosition(engine::Vec2::ZERO);
  // Level 1 puts the frame over the pager, which was added at the default level 0.
  addChild(frame, 1);
}

void cSalePackageButton::onClickBtnSalePackage(engine::Ref* sender) {
  if (!logic()->isIAPDataReady()) return;
  auto* page = dynamic_cast<cButton*>(sender);
  if (!page || std::find(mPages.begin(), mPages.end(), page) == mPages.end()) return;
  const IAPDef* chosen = nullptr;
  // The list is kept in a local because chosen points into it and is used until the popup has been
  // created. The match is by item address, so it relies on the controller handing out the same
  // item object as when the page was built. An offer that is gone by now leaves chosen null, and
  // nothing opens.
  const std::vector<IAPDef> offers = logic()->getIAPSalePackage();
  for (const IAPDef& offer : offers)
    if (offer.getIAPItem() && offer.getIAPItem() == page->getUserObject()) chosen = &offer;
  if (!chosen || !getParent()) return;
  menu_assets::playSound("ButtonGeneral.mp3");
  cSalePackagePopup* popup = cSalePackagePopup::create(*chosen);
  if (!popup) return;
  popup->setPosition(engine::Vec2(windowSize().width / 2, windowSize().height / 2));
  popup->setBanner(this);
  // A parent of another type has no currency bar to give, so the popup tests mCurrency before it
  // uses it.
  if (auto* menu = dynamic_cast<cMainMenu*>(getParent())) popup->setCurrencyBar(menu->getCurrencyBar());
  getParent()->addChild(popup, kPopupZ);
}

// ---- the popup

cSalePackagePopup* cSalePackagePopup::create(const IAPDef& offer) {
  auto* popup = new cSalePackagePopup();
  if (!popup->init(offer)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

cSalePackagePopup::~cSalePackagePopup() = default;

void cSalePackagePopup::setCurrencyBar(cMenuCurrency* bar) { mCurrency = bar; }

bool cSalePackagePopup::init(const IAPDef& offer) {
  cButton::setAllButtonsEnabled(true);
  // A copy, since the list that the caller's offer lives in ends with the click handler. The offer
  // and the key have to be set before addCards, addPrices and the texts read them.
  mOffer = offer;
  mKey = menu_rules::salePackageKey(offer.getIAPItem() ? offer.getIAPItem()->productId : "");
  const engine::Size window = windowSize();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 180), window.width, window.height, true)) return false;
  mBackground = image(keyed("%s_bg.png", mKey));
  mBackground->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  mBackground->setOpacity(255);
  addChild(mBackground, 10);
  // The parts that follow are children of the background, so their positions are measured from its
  // lower left corner and not from the window's.
  const engine::Size bg = mBackground->getContentSize();

  mClose = cButton::create(85, 87, true);
  mClose->setSprite(path("image/Option", "X.png"), path("image/Option", "X_on.png"));
  mClose->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mClose->setPosition(engine::Vec2(bg.width, bg.height));
  // The button is centred on the background's upper right corner, so part of it lies outside its
  // parent and has to react there too.
  mClose->setCheckInsideParent(false);
  mClose->addOneTimeEvent(kButtonTouchUpInside, this, event_handler(cSalePackagePopup::onClickBtnClose));
  mBackground->addChild(mClose, 10);

  engine::Sprite* plate = image("Starterpackage_TITLE_bg.png");
  plate->setAnchorPoint(engine::Vec2(0, 1));
  plate->setPosition(engine::Vec2(10, bg.height - 20));
  mBackground->addChild(plate, 1);
  engine::Label* title = text(ui(keyed("%s_TITLE", mKey)), 26, engine::Vec2(0, 0.5f));
  title->setPosition(engine::Vec2(20, plate->getContentSize().height / 2));
  plate->addChild(title);

  addCards(bg);
  addPrices(bg);

  engine::Sprite* badge = image("75off_BG.png");
  badge->setAnchorPoint(engine::Vec2(1, 1));
  badge->setPosition(engine::Vec2(bg.width - 10, bg.height - 10));
  mBackground->addChild(badge, 2);
  engine::Label* off = text(ui(keyed("%s_DISCOUNT_NEWLINE", mKey)), 22, engine::Vec2(0.5f, 0.5f));
  off->setAlignment(engine::TextHAlignment::Center);
  off->setPosition(engine::Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
  badge->addChild(off);

  mBuy = cButton::create(209, 95, true);
  mBuy->setSprite(path(kFolder, "buy.png"), path(kFolder, "buy_press.png"));
  mBuy->setLabel(ui("UI_SALE_PACKAGE_POPUP_BUY"), "Bree Serif", 30, engine::Color3B::WHITE, 2,
                 engine::Color3B(43, 43, 43), 180, engine::Vec2::ZERO, engine::TextHAlignment::Center,
                 engine::TextVAlignment::Center, true, 0);
  mBuy->setAnchorPoint(engine::Vec2(1, 0));
  mBuy->setPosition(engine::Vec2(bg.width - 50, 65));
  mBuy->addEvent(kButtonTouchUpInside, this, event_handler(cSalePackagePopup::onClickBtnBuy), true);
  mBackground->addChild(mBuy, 3);

  engine::Label* description = text(ui(keyed("%s_DESC", mKey)), 22, engine::Vec2::ZERO);
  description->setPosition(engine::Vec2(30, 27));
  mBackground->addChild(description, 2);
  return true;
}

// Lays out up to three cards and the gold and gem amounts. The first card is the main one: larger
// than the others, and larger still when it is alone.
void cSalePackagePopup::addCards(const engine::Size& bg) {
  const std::vector<CardDef*> cards = mOffer.getCardDefs();
  struct Place {
    float x, y, scale;
  };
  const bool several = cards.size() > 1;
  // On a background of 1000 by 600, a single card sits at (170, 274) with scale 0.85. With
  // several, the first moves to (150, 254) at 0.7 and the others stand at (330, 220) and (494,
  // 220) at 0.55.
  const Place places[] = {
      several ? Place{bg.width * 0.17f - 20, bg.height * 0.47f - 8 - 20, 0.7f}
              : Place{bg.width * 0.17f, bg.height * 0.47f - 8, 0.85f},
      {bg.width * 0.33f, bg.height * 0.37f - 2, 0.55f},
      {bg.width * 0.49f + 4, bg.height * 0.37f - 2, 0.55f},
  };
  // A fourth card and later ones are not shown, as there are only three places. A card whose view
  // cannot be created leaves its place empty, so an index into mCards need not match one into the
  // offer's cards.
  for (std::size_t i = 0; i < cards.size() && i < 3; ++i) {
    cCardDetail* view = cCardDetail::create(cards[i], true);
    if (!view) continue;
    view->setPosition(engine::Vec2(places[i].x, places[i].y));
    view->setScale(places[i].scale);
    view->setVisibleCardQuantityBG(false);
    view->setNote2Type(CardDetailNote2::Count);
    view->setUnequipCardCount(1);
    view->updateCard();
    mBackground->addChild(view, 2);
    mCards.push_back(view);
  }

  // Several cards take up the room further right, so the gem row moves above the gold row. At a
  // height of 600 gold stays at 372, while gems go from 288 to 508.
  const float gemLift = several ? 220.0f : 0.0f;
  auto amount = [&](const char* icon, int value, float y) -> engine::Label* {
    engine::Sprite* picture = image(icon);
    picture->setPosition(engine::Vec2(bg.width * 0.62f, y));
    mBackground->addChild(picture, 2);
    engine::Label* label = text(formatText("x%d", {std::to_string(value)}), 39, engine::Vec2(0, 0.5f));
    label->setPosition(engine::Vec2(bg.width * 0.62f + picture->getContentSize().width / 2 + 8, y));
    mBackground->addChild(label, 2);
    // A value of 0 or less hides the row but still creates it, so mGold and mGem are set for every
    // offer.
    picture->setVisible(value > 0);
    label->setVisible(value > 0);
    return label;
  };
  mGold = amount("gold_icon.png", mOffer.getGold(), bg.height * 0.62f);
  mGem = amount("gem_icon.png", mOffer.getGem(), bg.height * 0.48f + gemLift);
}

// Without a store item both price labels are still created, with empty text.
void cSalePackagePopup::addPrices(const engine::Size& bg) {
  const cIAPItem* item = mOffer.getIAPItem();
  // A discount of 1 or more has no price before it: the crossed-out price stays empty.
  std::string before;
  if (item) {
    if (const auto old = menu_rules::priceBeforeDiscount(item->price, mOffer.getDiscount()))
      before = cApplication::sharedApplication()->getCustomPrice(*item, *old);
  }
  mOldPrice = text(before, 36, engine::Vec2(0, 0.5f));
  mOldPrice->setPosition(engine::Vec2(bg.width * 0.62f, bg.height * 0.34f));
  mBackground->addChild(mOldPrice, 2);
  engine::Sprite* cross = image("cross.png");
  // Centred on the size the label has now, so a later change of its text would also have to move
  // the cross.
  cross->setPosition(engine::Vec2(mOldPrice->getContentSize().width / 2, mOldPrice->getContentSize().height / 2));
  cross->setVisible(!before.empty());
  mOldPrice->addChild(cross);

  engine::Sprite* arrow = image("ARROW.png");
  arrow->setAnchorPoint(engine::Vec2(0, 0.5f));
  arrow->setPosition(engine::Vec2(bg.width * 0.58f, bg.height * 0.22f));
  mBackground->addChild(arrow, 2);
  mPrice = text(item ? item->priceText : "", 64, engine::Vec2(0, 0.5f));
  mPrice->setColor(engine::Color3B(32, 255, 79));
  // The price is a child of the arrow and begins at its right edge, so moving the arrow moves
  // both.
  mPrice->setPosition(engine::Vec2(arrow->getContentSize().width, arrow->getContentSize().height / 2));
  arrow->addChild(mPrice);
}

void cSalePackagePopup::onClickBtnBuy(engine::Ref* sender) {
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  // The veil doubles as the mark of a running purchase, so a second click does nothing until
  // closeVeil has reset it. An offer already bought or without a store item never reaches the
  // store.
  if (logic()->hasBoughtIAPSalePackage(mOffer) || mVeil || !mOffer.getIAPItem()) return;
  mVeil = cPopupBlank::create();
  mVeil->setPosition(engine::Vec2(windowSize().width / 2, windowSize().height / 2));
  addChild(mVeil.get(), kMessageZ);
  mVeil->open();
  // Both handlers are registered before buyIAP, so a result raised inside that call still reaches
  // them.
  logic()->addEvent(Event::BuyIAPSuccess, this, event_handler(cSalePackagePopup::onBuyIAPSuccess), true);
  logic()->addEvent(Event::BuyIAPFail, this, event_handler(cSalePackagePopup::onBuyIAPFail), true);
  logic()->buyIAP(mOffer.getIAPItem()->productId);
  // A purchase refused at once (a mode without a store, one already running) raises
  // nothing: the veil does not wait for it.
  if (!logic()->isActionInProgress("buyIAP")) closeVeil();
}

// Can be called with no veil up. That happens when a result arrives inside buyIAP: the handler
// closes the veil first, and onClickBtnBuy then finds the action no longer running and calls this
// again.
void cSalePackagePopup::closeVeil() {
  if (mVeil) mVeil->close();
  mVeil = nullptr;
}

void cSalePackagePopup::onBuyIAPSuccess(engine::Ref*) {
  closeVeil();
  cPopupOK* message = cPopupOK::create();
  message->setString(ui("UI_IAP_GEM_PURCHASE_SUCCESS"));
  message->setPosition(engine::Vec2(windowSize().width / 2, windowSize().height / 2));
  // The message is this popup's child: it cannot outlive it.
  message->setOnOKCallBack(
      [this] {
        // Closing may drop the last reference to the popup, and mBanner is read after it, so this
        // one keeps the popup alive to the end of the function. The banner then rebuilds itself
        // from the offers still unbought.
        engine::RefPtr<cSalePackagePopup> self(this);
        close();
        if (mBanner) mBanner->updateUI();
      },
      true);
  addChild(message, kMessageZ);
  message->open();
  // The bar is refreshed right away, without waiting for the player to confirm the message.
  if (mCurrency) mCurrency->updateUI(false);
}

// Unlike a success, a failure leaves the popup open. The veil is gone by then, so the player can
// press the buy button again.
void cSalePackagePopup::onBuyIAPFail(engine::Ref*) {
  closeVeil();
  cPopupOK* message = cPopupOK::create();
  message->setString(ui("UI_IAP_GEM_PURCHASE_FAIL"));
  message->setPosition(engine::Vec2(windowSize().width / 2, windowSize().height / 2));
  addChild(message, kMessageZ);
  message->open();
}

// A call with a null sender closes the popup without the click sound.
void cSalePackagePopup::onClickBtnClose(engine::Ref* sender) {
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  close();
}
