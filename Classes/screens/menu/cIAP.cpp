/*
 * Sells gem packs in a popup that lists the store's offers as tappable rows. init builds the
 * frame, then either fills the list at once or waits for GameLogic to report that the store data
 * is ready. A tap on a row raises a veil and starts the purchase; the success or failure event
 * lowers the veil and shows a message. GameLogic holds the store state, while the popup keeps the
 * veil and the currency bar it refreshes after a purchase.
 */
#include "screens/menu/cIAP.h"

#include <algorithm>

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/services/cIAPItem.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cScrollView.h"
#include "game/GameLogic.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cMenuCurrency.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/IAP";
constexpr int kMessageZ = 101;

engine::Sprite* image(const std::string& file) { return menu_assets::sprite(path(kFolder, file)); }

engine::Label* text(const std::string& value, float size, engine::TextHAlignment align,
                    const engine::Size& box = engine::Size::ZERO) {
  engine::Label* label = cLabel::create(value, "Bree Serif", size, box, align, engine::TextVAlignment::Center);
  cLabel::setOutline(label, 2, engine::Color3B(43, 43, 43), 255);
  return label;
}

// A row face: the background with the icon plate and the row's icon on it.
engine::Sprite* face(const char* background, int row) {
  engine::Sprite* base = image(background);
  engine::Sprite* plate = image("Icon_BG.png");
  // The anchor at 0.3 on the row's left edge lets 30% of the plate stick out to the left: a plate
  // 100 wide covers x from -30 to 70.
  plate->setAnchorPoint(engine::Vec2(0.3f, 0));
  plate->setPosition(engine::Vec2::ZERO);
  base->addChild(plate);
  engine::Sprite* icon = image(cIAPTag::iconOfRow(row));
  icon->setPosition(engine::Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2));
  plate->addChild(icon);
  return base;
}

GameLogic* logic() { return GameLogic::Singleton(); }

}  // namespace

// ---- a row

int cIAPTag::badgeOfRow(int row) {
  switch (row) {
    case 2:
      return 10;
    case 3:
      return 20;
    case 4:
      return 40;
    default:
      return 0;
  }
}

const char* cIAPTag::iconOfRow(int row) {
  static const char* const kIcons[] = {"icon_Pile_of_gem.png", "icon_Pouch_of_gem.png", "icon_Bag_of_gem.png",
                                       "icon_Box_of_gem.png", "icon_Chest_of_gem_.png"};
  // Clamping keeps the index inside the five icons: a seventh offer (row 6) reuses the chest, and
  // a negative row would get the first icon.
  return kIcons[std::clamp(row, 0, 4)];
}

// Returns null if init fails. Otherwise the tag is autoreleased, so the caller has to add it to a
// parent or retain it to keep it.
cIAPTag* cIAPTag::create(int row, const IAPDef& offer, bool swallowTouches) {
  auto* tag = new cIAPTag();
  if (!tag->init(row, offer, swallowTouches)) {
    delete tag;
    return nullptr;
  }
  return engine::autoreleased(tag);
}

bool cIAPTag::init(int row, const IAPDef& offer, bool swallowTouches) {
  // face runs once per state because a node can have just one parent: the normal and the pressed
  // picture each need their own plate and icon.
  engine::Sprite* normal = face("Gem_BG.png", row);
  engine::Sprite* pressed = face("Gem_BG_Press.png", row);
  // The button takes its size from the background picture, so the faces have to exist before
  // cButton::init is called.
  const engine::Size size = normal->getContentSize();
  if (!cButton::init(size.width, size.height, swallowTouches)) return false;
  setSprite(normal, pressed, nullptr);
  // Texts stand from the bottom left corner; the children's container sits at the anchor.
  auto* texts = engine::Node::create();
  addDirectChild(texts, 2);
  // The store item may be null. The row then shows the raw product id as its name and leaves the
  // price empty.
  const cIAPItem* item = offer.getIAPItem();
  engine::Label* name = text(item ? item->title : offer.getProductId(), 28, engine::TextHAlignment::Left);
  name->setAnchorPoint(engine::Vec2(0, 0.5f));
  name->setPosition(engine::Vec2(size.width * 0.3f, size.height * 0.71f - 2));
  texts->addChild(name);
  engine::Label* gems =
      text(formatText(ui("UI_IAP_GEMS"), {std::to_string(offer.getGem())}), 30, engine::TextHAlignment::Left);
  WidgetHelper::AdjustFontSizeByBoundingBox(gems, 160, 0);
  gems->setAnchorPoint(engine::Vec2(0, 0.5f));
  gems->setPosition(engine::Vec2(size.width * 0.3f, size.height * 0.32f));
  gems->setName("gems");
  texts->addChild(gems);
  engine::Label* price = text(item ? item->priceText : "", 28, engine::TextHAlignment::Center);
  price->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  price->setPosition(engine::Vec2(size.width * 0.77f, size.height * 0.32f));
  texts->addChild(price);
  // Zero stands for no badge, so rows 0 and 1 and those from 5 on skip this block, while row 3
  // gets a plate with 20.
  if (const int badge = badgeOfRow(row)) {
    engine::Sprite* plate = image("Discount_BG.png");
    plate->setName("badge");
    plate->setPosition(engine::Vec2(size.width * 0.95f, size.height * 0.95f));
    plate->setRotation(15);
    engine::Label* value =
        text(formatText("+%d%%", {std::to_string(badge)}), 22, engine::TextHAlignment::Center, engine::Size(100, 40));
    value->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    value->setPosition(engine::Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2));
    plate->addChild(value);
    texts->addChild(plate, 1);
  }
  return true;
}

// ---- the popup

void cIAP::openFrom(cMenuCurrency& bar) {
  cIAP* shop = create();
  // If the bar has no parent, the new shop is never attached; being autoreleased, it goes away
  // with the pool.
  if (!shop || !bar.getParent()) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  shop->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  shop->setCurrencyBar(&bar);
  bar.getParent()->addChild(shop, 100);
}

cIAP* cIAP::create() {
  auto* shop = new cIAP();
  if (!shop->init()) {
    delete shop;
    return nullptr;
  }
  return engine::autoreleased(shop);
}

bool cIAP::init() {
  cButton::setAllButtonsEnabled(true);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 180), window.width, window.height, true)) return false;
  engine::Sprite* background = image("Popup_BG.png");
  background->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  addChild(background);
  const engine::Size bg = background->getContentSize();
  mClose = cButton::create(85, 87, true);
  mClose->setSprite(path("image/Option", "X.png"), path("image/Option", "X_on.png"));
  mClose->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mClose->setPosition(engine::Vec2(bg.width, bg.height));
  mClose->addEvent(kButtonTouchUpInside, this, event_handler(cIAP::onClickBtnClose), true, true);
  background->addChild(mClose, 10);
  engine::Label* title = text(ui("UI_IAP_GEM_PURCHASE"), 26, engine::TextHAlignment::Left, engine::Size(200, 50));
  title->setColor(engine::Color3B(248, 195, 81));
  title->setAnchorPoint(engine::Vec2(0, 0.5f));
  title->setPosition(engine::Vec2(bg.width * 0.1f, bg.height * 0.96f));
  background->addChild(title, 1);
  // updateIAPUI computes the content width and the scroll offset from mListSize, so it has to be
  // set before the list is first filled at the end of init.
  mListSize = engine::Size(bg.width - 16, bg.height * 0.84f);
  mListArea = engine::Node::create();
  mListArea->setPosition(engine::Vec2((bg.width - mListSize.width) / 2, (bg.height - mListSize.height) / 2));
  background->addChild(mListArea, 1);
  mScroll = cScrollView::create(mListSize);
  mScroll->setDirection(engine::ScrollView::Direction::VERTICAL);
  mScroll->setContentOffset(engine::Vec2::ZERO, false);
  mListArea->addChild(mScroll);
  mList = engine::Node::create();
  mScroll->addChild(mList);
  mLoading = text(ui("UI_LOADING_DOT"), 36, engine::TextHAlignment::Center, engine::Size(200, 50));
  mLoading->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mLoading->setPosition(engine::Vec2(bg.width / 2, bg.height / 2));
  background->addChild(mLoading, 2);
  // This has to stay last in init: the handler may run right here, with a null sender, and it uses
  // the loading label, the scroll view and the list node built above.
  if (logic()->isIAPDataReady()) {
    onRequestIAPDataSuccess(nullptr);
  } else {
    logic()->addEvent(Event::RequestIAPDataSuccess, this, event_handler(cIAP::onRequestIAPDataSuccess), true, true);
    logic()->requestIAPData();
    // A request that was refused (a mode without a store) raises nothing: nothing to wait for.
    if (!logic()->isActionInProgress("requestIAPData")) onRequestIAPDataSuccess(nullptr);
  }
  return true;
}

// Also called directly when the request was refused. The loading text disappears in that case too,
// and updateIAPUI leaves the list empty because the data is not ready.
void cIAP::onRequestIAPDataSuccess(engine::Ref*) {
  mLoading->setVisible(false);
  updateIAPUI();
}

void cIAP::clearRankTopList() { mList->removeAllChildrenWithCleanup(true); }

void cIAP::updateIAPUI() {
  // Old rows go first, so a repeated update replaces the list instead of stacking a second set of
  // rows on it.
  clearRankTopList();
  if (!logic()->isIAPDataReady()) return;
  std::vector<IAPDef> offers = logic()->getIAPList();
  // The vector is a local copy, so sorting leaves GameLogic's list as it is. Icon and badge follow
  // the position after sorting, not the product. std::sort is not stable: offers with equal gems
  // may come out in either order.
  std::sort(offers.begin(), offers.end(), sortByGem);
  const engine::Size content(mListSize.width, static_cast<float>(offers.size()) * kRowHeight);
  mScroll->setContentSize(content);
  mList->setContentSize(content);
  // Puts the top of the content at the top of the view, y growing upwards. With a view 600 high,
  // five rows make 765 and an offset of -165; three rows make 459 and an offset of 141.
  mScroll->setContentOffset(engine::Vec2(0, mListSize.height - content.height), false);
  for (std::size_t r = 0; r < offers.size(); ++r) {
    cIAPTag* tag = cIAPTag::create(static_cast<int>(r), offers[r], false);
    // A row that could not be created leaves a gap, since the positions of the others depend on r
    // alone.
    if (!tag) continue;
    // The tap handler reads the product back from this user object. A row without a store item
    // carries null, and tapping it buys nothing.
    tag->setUserObject(offers[r].getIAPItem());
    tag->addEvent(kButtonSingleTap, this, event_handler(cIAP::onClickbtnIapTag), true);
    tag->setAnchorPoint(engine::Vec2(0.45f, 1));
    // Rows hang by their top edge, counted down from the content's top. Three offers give a height
    // of 459 and rows at 439, 286 and 133.
    tag->setPosition(engine::Vec2(content.width / 2, content.height - getRankTagHeightByRow(static_cast<int>(r))));
    mList->addChild(tag);
  }
}

void cIAP::onClickbtnIapTag(engine::Ref* sender) {
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  auto* tag = dynamic_cast<cIAPTag*>(sender);
  auto* item = tag ? dynamic_cast<cIAPItem*>(tag->getUserObject()) : nullptr;
  if (!item) return;
  // Drops a veil that is still up before a new one is made, so at most one is held in mVeil.
  closeVeil();
  mVeil = cPopupBlank::create();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  mVeil->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  addChild(mVeil.get(), 101);
  mVeil->open();
  // Veil and listeners are in place before buyIAP, so a result raised inside that call finds a
  // veil to close.
  logic()->addEvent(Event::BuyIAPSuccess, this, event_handler(cIAP::onBuyIAPSuccess), true);
  logic()->addEvent(Event::BuyIAPFail, this, event_handler(cIAP::onBuyIAPFail), true);
  logic()->buyIAP(item->productId);
  // A purchase refused at once (a mode without a store, one already running) raises
  // nothing: the veil does not wait for it.
  if (!logic()->isActionInProgress("buyIAP")) closeVeil();
}

// May be called with no veil up, which happens when a result has closed it already. The veil is
// closed before the reference is dropped, because dropping it may destroy the popup.
void cIAP::closeVeil() {
  if (mVeil) mVeil->close();
  mVeil = nullptr;
}

void cIAP::message(const char* key) {
  cPopupOK* popup = cPopupOK::create();
  popup->setString(ui(key));
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  popup->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  addChild(popup, kMessageZ);
  popup->open();
}

void cIAP::onBuyIAPSuccess(engine::Ref*) {
  closeVeil();
  message("UI_IAP_GEM_PURCHASE_SUCCESS");
  // The bar is null when the shop was made with create alone instead of openFrom.
  if (mCurrency) mCurrency->updateUI(false);
}

void cIAP::onBuyIAPFail(engine::Ref*) {
  closeVeil();
  message("UI_IAP_GEM_PURCHASE_FAIL");
}

void cIAP::onClickBtnClose(engine::Ref* sender) {
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  close();
}
