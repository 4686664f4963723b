/*
 * Shows the surplus card copies on pages and sells them all with one button. build lays out the
 * fixed parts once, and updateView fills in what depends on the surplus: cells, total, dots and
 * arrow places. A finished sale runs updateView again. After a drag or an arrow tap the scroll
 * view settles on a target offset and reports it through endDrag, where the popup recolours its
 * dots. Offsets start at 0 for the first page and go down by one page width per page.
 */
#include "screens/menu/cSellAllCardPopup.h"

#include <cmath>

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/PagerRules.h"
#include "screens/menu/Surplus.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cMenuCurrency.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/DustShop";
// This colour doubles as state: getCurrentDot finds the current page by comparing against it, so
// it must differ from the white of the unlit dots.
const engine::Color3B kDotOn(36, 24, 36);
const engine::Color3B kOutline(40, 40, 40);
// Both the scroll view's width and the step between pages in the container. If the two differed, a
// settled offset would show parts of two pages.
constexpr float kPageWidth = 995;

engine::Sprite* image(const std::string& file) { return menu_assets::sprite(file); }

engine::Label* text(const std::string& value, float size) {
  engine::Label* label = cLabel::create(value, "Bree Serif", size, engine::Size::ZERO, engine::TextHAlignment::Center,
                                        engine::TextVAlignment::Center);
  cLabel::setOutline(label, 2, kOutline, 255);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return label;
}

cButton* arrow(const char* normal, const char* down) {
  cButton* button = cButton::create(97, 97, true);
  button->setSprite(path(kFolder, normal), path(kFolder, down));
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return button;
}

}  // namespace

// ---- the pager

cSellAllScrollView* cSellAllScrollView::create(const engine::Size& viewSize) {
  auto* view = new cSellAllScrollView();
  if (!view->initWithViewSize(viewSize)) {
    delete view;
    return nullptr;
  }
  return engine::autoreleased(view);
}

bool cSellAllScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  const bool taken = cScrollView::onTouchBegan(touch, event);
  // Asked after the base call, which decides whether the touch is taken. A second finger makes the
  // count 2 and leaves mStart alone, so the release is still measured from where the first finger
  // began.
  if (taken && isDragging() && getTouches().size() == 1)
    mStart =
        engine::Vec2(static_cast<float>(pager::startOffset(static_cast<int>(getContentOffset().x), pageWidth())), 0);
  return taken;
}

// Does not call the base version, so the bookkeeping is done here: the touch leaves the list, and
// the drag flags are cleared once the list is empty.
void cSellAllScrollView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  if (!isVisible()) return;
  auto& touches = _touches;
  const auto found = std::find(touches.begin(), touches.end(), touch);
  if (found == touches.end()) return;
  // Settles when the last finger lifts after real movement; a plain tap leaves the offset alone.
  // The test stands before the erase because size() must still count the finger being lifted.
  if (touches.size() == 1 && isTouchMoved()) {
    scrollTo(targetOf(getContentOffset().x, mStart.x));
  }
  touches.erase(found);
  if (touches.empty()) {
    _dragging = false;
    _touchMoved = false;
  }
  (void)event;
  cButton::releaseAllButtons(this);
}

float cSellAllScrollView::targetOf(float current, float start) const {
  return pager::sellAllTarget(current, start, pageWidth(), getContainer()->getContentSize().width);
}

void cSellAllScrollView::scrollTo(float target) {
  // The slide is animated, but the delegate hears of the target at once, so the dots change as the
  // slide starts and not when it ends.
  setContentOffset(engine::Vec2(target, 0), true);
  if (mPager) mPager->endDrag(target);
}

// Going right lowers the offset. Three pages of 995 make 2985, so the limit is 995 - 2985 = -1990:
// from -995 the view goes to -1990, and there the comparison fails and it stays. A single page
// gives a limit of 0 and does not move.
void cSellAllScrollView::scrollToRight() {
  const float c = getContentOffset().x;
  const int w = pageWidth();
  // A step is exactly one page, so starting from between two pages would also end between two. The
  // width is tested before fmod, which has no usable result for a divisor of 0.
  if (isDragging() || isAnimatingOffset() || w <= 0 || std::fmod(std::fabs(c), static_cast<float>(w)) != 0) return;
  if (c > static_cast<float>(w) - getContainer()->getContentSize().width) scrollTo(c - static_cast<float>(w));
}

void cSellAllScrollView::scrollToLeft() {
  const float c = getContentOffset().x;
  const int w = pageWidth();
  if (isDragging() || isAnimatingOffset() || w <= 0 || std::fmod(std::fabs(c), static_cast<float>(w)) != 0) return;
  if (c < 0) scrollTo(c + static_cast<float>(w));
}

// ---- the popup

cSellAllCardPopup* cSellAllCardPopup::create(cMenuCurrency* bar) {
  auto* popup = new cSellAllCardPopup();
  if (!popup->build(bar)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cSellAllCardPopup::build(cMenuCurrency* bar) {
  // The bar may be null, which updateView checks before using it.
  mCurrency = bar;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 255), window.width, window.height, true)) return false;
  mBackground = image(path(kFolder, "sell_all_bg.png"));
  mBackground->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  addChild(mBackground);
  const engine::Size bg = mBackground->getContentSize();
  // The holder has the background's size, so dots are placed in the background's coordinates, and
  // z 5 puts them over the scroll view and the arrows.
  mDotHolder = engine::Node::create();
  mDotHolder->setContentSize(bg);
  mBackground->addChild(mDotHolder, 5);
  cButton* close = cButton::create(85, 87, true);
  close->setSprite(path("image/Option", "X.png"), path("image/Option", "X_on.png"));
  close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  close->setPosition(engine::Vec2(bg.width, bg.height));
  close->addEvent(kButtonTouchUpInside, this, event_handler(cSellAllCardPopup::onClickBtnClose), true, true);
  mBackground->addChild(close, 10);
  engine::Label* description = text(ui("SELL_ALL_DESC"), 28);
  WidgetHelper::AdjustFontSizeByBoundingBox(description, 970, 0);
  description->setPosition(engine::Vec2(510, 475));
  mBackground->addChild(description, 1);
  engine::Sprite* totalBox = image(path(kFolder, "sell_all_earn_dust_bg.png"));
  totalBox->setPosition(engine::Vec2(220, 55));
  mBackground->addChild(totalBox, 1);
  // Placeholder text that updateView replaces at the end of build. The left anchor keeps the start
  // of the line in place when the amount grows longer.
  mTotal = text("XXXX", 26);
  mTotal->setAnchorPoint(engine::Vec2(0, 0.5f));
  mTotal->setPosition(engine::Vec2(82, 28));
  totalBox->addChild(mTotal);
  mSell = cButton::create(225, 80, true);
  mSell->setSprite(path("image/General_Popup", "yesno_button.png"), path("image/General_Popup", "yesno_button_on.png"),
                   path("image/General_Popup", "yesno_button_disable.png"));
  mSell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mSell->setPosition(engine::Vec2(880, 55));
  mSell->setScale(0.85f);
  engine::Label* sellCaption =
      mSell->setLabel(ui("SELL_ALL_BTN"), "Bree Serif", 36, engine::Color3B::WHITE, 2, kOutline, 255,
                      engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
  WidgetHelper::AdjustFontSizeByBoundingBox(sellCaption, 150, 0);
  mSell->addEvent(kButtonTouchUpInside, this, event_handler(cSellAllCardPopup::onClickSellAll), true, true);
  mBackground->addChild(mSell, 2);
  mScroll = cSellAllScrollView::create(engine::Size(kPageWidth, 240));
  mScroll->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  mScroll->setCascadeOpacityEnabled(true);
  mScroll->setPagerDelegate(this);
  mScroll->setPosition(engine::Vec2(10, 180));
  mBackground->addChild(mScroll, 2);
  // Of the arrow positions set here only the height lasts: updateView sets x from the page count.
  mLeft = arrow("Left_arrow.png", "Left_arrow_press.png");
  mLeft->setPosition(engine::Vec2(360, 135));
  mLeft->addEvent(kButtonTouchUpInside, this, event_handler(cSellAllCardPopup::onClickLeft), true);
  mBackground->addChild(mLeft, 3);
  mRight = arrow("right_arrow.png", "right_arrow_press.png");
  mRight->setPosition(engine::Vec2(560, 135));
  mRight->addEvent(kButtonTouchUpInside, this, event_handler(cSellAllCardPopup::onClickRight), true);
  mBackground->addChild(mRight, 3);
  // Has to come last, as it uses the scroll view, dot holder, total, arrows and sell button
  // without null checks.
  updateView();
  return true;
}

void cSellAllCardPopup::updateView() {
  const surplus::Listing listing = surplus::compute();
  mEntries = listing.entries.size();
  // Rounds up to whole pages: 13 entries give (13 + 5) / 6 = 3. No entries would give 0, so the
  // minimum of 1 keeps one empty page with its dot.
  const int pages = std::max<int>(1, static_cast<int>((listing.entries.size() + kPerPage - 1) / kPerPage));
  auto* container = engine::Node::create();
  container->setContentSize(engine::Size(static_cast<float>(pages) * kPageWidth, 319));
  container->setAnchorPoint(engine::Vec2::ZERO);
  mScroll->setContainer(container);
  for (std::size_t k = 0; k < listing.entries.size(); ++k) {
    const surplus::Entry& entry = listing.entries[k];
    auto* cell = engine::Node::create();
    cell->setContentSize(engine::Size(133, 192));
    cell->setAnchorPoint(engine::Vec2(0, 0.5f));
    // k % 6 is the place on the page and k / 6 the page. Entry 7 lands at 1 * 158 + 1 * 995 + 36 =
    // 1189, second on the second page.
    cell->setPosition(
        engine::Vec2(static_cast<float>(k % kPerPage) * 158 + static_cast<float>(k / kPerPage) * kPageWidth + 36, 138));
    container->addChild(cell);
    engine::Sprite* frame = image(path(kFolder, "sell_all_card_frame.png"));
    frame->setAnchorPoint(engine::Vec2::ZERO);
    cell->addChild(frame, 3);
    auto* clipper = engine::ClippingNode::create(image(path(kFolder, "sell_all_card_mask.png")));
    clipper->setAlphaThreshold(0.25f);
    clipper->setPosition(engine::Vec2(66, 101));
    clipper->addChild(image(cardArtFile(entry.card->getCardId())));
    cell->addChild(clipper, 1);
    engine::Label* mana = text(std::to_string(entry.card->getManaCost()), 40);
    mana->setPosition(engine::Vec2(66, 166));
    cell->addChild(mana, 10);
    engine::Sprite* strip = image(path(kFolder, "sell_all_card_bottom.png"));
    strip->setPosition(engine::Vec2(66, -16));
    cell->addChild(strip, 4);
    engine::Label* count = text(formatText("x%d", {std::to_string(entry.count)}), 28);
    count->setPosition(engine::Vec2(67, -13));
    cell->addChild(count, 5);
  }
  mTotal->setString(formatText(ui("SELL_ALL_EARN_DUST"), {std::to_string(listing.dust)}));
  WidgetHelper::AdjustFontSizeByBoundingBox(mTotal, 295, 0);
  for (engine::Sprite* dot : mDots) dot->removeFromParentAndCleanup(true);
  mDots.clear();
  // Centres the row of dots. Three pages give (1029 - 105) / 2 = 462, so the dots stand at 472,
  // 507 and 542 and the arrows at 400 and 614.
  const float left = static_cast<float>((1029 - 35 * pages) / 2);
  for (int i = 0; i < pages; ++i) {
    engine::Sprite* dot = image(path(kFolder, "dot.png"));
    dot->setPosition(engine::Vec2(left + 10 + 35 * static_cast<float>(i), 135));
    dot->setColor(i == 0 ? kDotOn : engine::Color3B::WHITE);
    mDotHolder->addChild(dot);
    mDots.push_back(dot);
  }
  mLeft->setPositionX(left - 62);
  mRight->setPositionX(left + 35 * static_cast<float>(pages) + 47);
  if (listing.dust == 0) mSell->setEnabled(false);
  if (mCurrency) mCurrency->updateUI(false);
}

int cSellAllCardPopup::getCurrentDot() const {
  // The index counts from 0; -1 means that no dot has the lit colour.
  for (std::size_t i = 0; i < mDots.size(); ++i)
    if (mDots[i]->getColor() == kDotOn) return static_cast<int>(i);
  return -1;
}

void cSellAllCardPopup::onClickSellAll(engine::Ref*) {
  GameLogic* logic = GameLogic::Singleton();
  // Listening starts before the request, so a success reported from inside sellAllCards is not
  // missed.
  logic->addEvent(Event::SellAllCardsSuccess, this, event_handler(cSellAllCardPopup::onSellAllCardSuccess), true);
  logic->sellAllCards();
  // Nothing to wait for when the controller refused (tutorial, offline, already running).
  if (!logic->isActionInProgress("sellAllCards")) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  mBusy = cSpinningCardPopup::create();
  mBusy->setString(ui("UI_CONNECTING"));
  mBusy->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  addChild(mBusy.get(), 100);
}

void cSellAllCardPopup::onSellAllCardSuccess(engine::Ref*) {
  // mBusy is null when the success came before a spinner was put up. Clearing it is what turns
  // isSelling false again.
  if (mBusy) mBusy->close();
  mBusy = nullptr;
  updateView();
}

void cSellAllCardPopup::onClickLeft(engine::Ref*) {
  playSound("audio/sfx/ButtonGeneral.mp3");
  mScroll->scrollToLeft();
}

void cSellAllCardPopup::onClickRight(engine::Ref*) {
  playSound("audio/sfx/ButtonGeneral.mp3");
  mScroll->scrollToRight();
}

void cSellAllCardPopup::onClickBtnClose(engine::Ref*) {
  playSound("audio/sfx/ButtonGeneral.mp3");
  close();
}

void cSellAllCardPopup::endDrag(float offsetX) {
  // The offset is the target of the slide, not the place the view has reached. Repainting all dots
  // puts out the old one without having to remember it.
  const int page = pager::pageOfOffset(offsetX, mScroll->pageWidth());
  for (std::size_t i = 0; i < mDots.size(); ++i)
    mDots[i]->setColor(static_cast<int>(i) == page ? kDotOn : engine::Color3B::WHITE);
}
