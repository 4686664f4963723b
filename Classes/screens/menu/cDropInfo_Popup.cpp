/*
 * Shows which cards the gem chest and the gold chest can give, as pages of small tiles under two
 * tabs. cDropInfo_Popup gathers and sorts the card ids once, and switchTag() builds a fresh
 * cGemChestLayout for the chosen tab. The layout fills a cDropInfoScrollView with tiles and, as
 * its pager delegate, colours the page dots. Holding a tile goes through the layout to the popup's
 * showDetail(), and letting go leads to closeDetail(). The detail hangs on the popup's background,
 * so it has to be closed before the layout is replaced.
 */
#include "screens/menu/cDropInfo_Popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Autorelease.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/nodes/Layer.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/cAudio.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"
#include "screens/menu/CardViewRules.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/PagerRules.h"
#include "screens/menu/cCardDetail.h"

using menu_assets::path;
using menu_assets::sprite;
using menu_assets::ui;

namespace {

constexpr const char* kFolder = "image/Draw/DropInfo";
// Width of one page: the view, the container and the tile positions are built from it, and
// showDetail() takes it off again with fmod.
constexpr float kPage = 930;
// The tabs stand in the top right corner: the first one's left edge this far from the right edge
// (its centre 350 in, half of its 210 width further); the title keeps clear of it.
constexpr float kTabsRight = 455;
constexpr float kTitleGap = 12;
const engine::Color3B kText(255, 236, 212);
const engine::Color3B kOutline(40, 40, 40);
const engine::Color3B kDotOn(36, 24, 36);

engine::Label* text(const std::string& value, float size, const engine::Color3B& colour,
                    const engine::Size& box = engine::Size::ZERO) {
  engine::Label* label =
      cLabel::create(value, "Bree Serif", size, box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  label->setColor(colour);
  cLabel::setOutline(label, 2, kOutline, 255);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return label;
}

// Null only when card 100101 is missing too.
const CardDef* cardOr100101(int id) {
  const CardDef* card = CardDefInventory::Singleton()->find(id);
  return card ? card : CardDefInventory::Singleton()->find(100101);
}

}  // namespace

// ---- the pager

cDropInfoScrollView* cDropInfoScrollView::create(const engine::Size& viewSize) {
  auto* view = new cDropInfoScrollView();
  if (!view->initWithViewSize(viewSize)) {
    delete view;
    return nullptr;
  }
  return engine::autoreleased(view);
}

// The container's width is handed over as the length of all pages, so build() has to size it to
// whole pages.
float cDropInfoScrollView::targetOf(float current, float start) const {
  return pager::dropInfoTarget(current, start, pageWidth(), getContainer()->getContentSize().width);
}

// Content moves left as pages go up, so the offset is negative: page 2 at a page width of 930
// gives -1860. The jump is made without animation, and the delegate is told here so that it can
// mark the page.
void cDropInfoScrollView::setNowDayPage(int page) {
  const float x = -static_cast<float>(pageWidth()) * static_cast<float>(page);
  setContentOffset(engine::Vec2(x, 0), false);
  if (pagerDelegate()) pagerDelegate()->endDrag(x);
}

// ---- one chest's cards

cGemChestLayout* cGemChestLayout::create(const std::vector<int>& cardIds, cDropInfo_Popup* popup) {
  auto* layout = new cGemChestLayout();
  if (!layout->build(cardIds, popup)) {
    delete layout;
    return nullptr;
  }
  return engine::autoreleased(layout);
}

// Lays the tiles out in pages of kPerPage. The popup is kept as a plain pointer and has to outlive
// the layout.
bool cGemChestLayout::build(const std::vector<int>& cardIds, cDropInfo_Popup* popup) {
  if (!engine::Node::init()) return false;
  mPopup = popup;
  setContentSize(engine::Size(951, 528));
  // Rounds up, so a part-filled last page counts; an empty list still gets one page and one dot.
  const int pages = std::max<int>(1, static_cast<int>((cardIds.size() + kPerPage - 1) / kPerPage));
  mPager = cDropInfoScrollView::create(engine::Size(kPage, 300));
  mPager->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  mPager->setPosition(engine::Vec2(10, 110));
  auto* container = engine::Node::create();
  container->setContentSize(engine::Size(kPage * static_cast<float>(pages), 300));
  mPager->setContainer(container);
  addChild(mPager);
  const HeroDef* eventHero = GameLogic::Singleton()->getDrawEventHero();
  for (std::size_t i = 0; i < cardIds.size(); ++i) {
    const CardDef* card = cardOr100101(cardIds[i]);
    if (!card) continue;
    cButton* tile = cButton::create(111, 142, false);
    tile->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The tag is the link from a tile back to its card; showDetail() looks the card up by it.
    tile->setTag(card->getCardId());
    // Six columns, 136 apart, run from 70 to 750, inside a page of 930. The first six tiles of a
    // page form the upper row at 225, the rest the lower one at 75. The column is right only while
    // kPerPage is a multiple of 6.
    const float x = 136 * static_cast<float>(i % 6) + kPage * static_cast<float>(i / kPerPage) + 70;
    tile->setPosition(engine::Vec2(x, i % kPerPage < 6 ? 225.0f : 75.0f));
    const HeroDef* owner = HeroDefInventory::Singleton()->find(card->getOwnerHeroId());
    const std::string colour = card_view::frameColour(owner ? owner->getClassType() : HeroClassType::Unknown);
    auto* clip = engine::ClippingNode::create(sprite(path(kFolder, "card_mask.png")));
    clip->setAlphaThreshold(0.25f);
    clip->addChild(sprite(cardArtFile(card->getCardId())));
    tile->addChild(clip);
    tile->addChild(sprite("image/General_UI/CardFrames/small_card_frame_" + colour + ".png"), 1);
    // Marks the cards of the draw event's hero; without an event hero no tile gets the badge.
    if (eventHero && owner && owner->getId() == eventHero->getId()) {
      engine::Sprite* badge = sprite(path(kFolder, "5x-icon.png"));
      badge->setName("5x");
      badge->setPosition(engine::Vec2(36, 50));
      tile->addChild(badge, 2);
    }
    const int stars = owner ? card->getStarCount(owner->getClassType()) : 0;
    for (int s = 0; s < stars; ++s) {
      engine::Sprite* star = sprite("image/General_UI/CardFrames/1star.png");
      star->setScale(0.5f);
      // Centres the row on the tile: two stars stand at -10 and 10, three at -20, 0 and 20.
      star->setPosition(engine::Vec2(20.0f * (static_cast<float>(s) - static_cast<float>(stars - 1) / 2), -71));
      tile->addChild(star, 2);
    }
    // Holding opens the detail; a release, inside or outside, or a drag across the tile's edge
    // closes it.
    tile->addEvent(kButtonHeld, this, event_handler(cGemChestLayout::onShowCardDetail), true);
    for (int event : {kButtonTouchUpInside, kButtonTouchUpOutside, kButtonDragEnter, kButtonDragExit})
      tile->addEvent(event, this, event_handler(cGemChestLayout::onCloseCardDetail), true);
    container->addChild(tile);
    mTiles.push_back(tile);
  }
  for (int p = 0; p < pages; ++p) {
    engine::Sprite* dot = sprite(path(kFolder, "dot.png"));
    // Centred on 475: three dots stand at 433, 475 and 517.
    dot->setPosition(engine::Vec2(475 + 42 * (static_cast<float>(p) - static_cast<float>(pages - 1) / 2), 90));
    addChild(dot);
    mDots.push_back(dot);
  }
  // The delegate is set and the dots are made before this call, because setNowDayPage() reports
  // page 0 to endDrag(), which colours the first dot.
  mPager->setPagerDelegate(this);
  mPager->setNowDayPage(0);
  return true;
}

// White on the other dots undoes the colour of the page left before.
void cGemChestLayout::endDrag(float offsetX) {
  const int page = pager::pageOfOffset(offsetX, mPager->pageWidth());
  for (std::size_t i = 0; i < mDots.size(); ++i)
    mDots[i]->setColor(static_cast<int>(i) == page ? kDotOn : engine::Color3B::WHITE);
}

void cGemChestLayout::onShowCardDetail(engine::Ref* sender) {
  if (auto* tile = dynamic_cast<cButton*>(sender)) mPopup->showDetail(tile);
}

void cGemChestLayout::onCloseCardDetail(engine::Ref*) { mPopup->closeDetail(); }

// ---- the popup

cDropInfo_Popup* cDropInfo_Popup::create() {
  auto* popup = new cDropInfo_Popup();
  if (!popup->build()) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cDropInfo_Popup::build() {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 150), window.width, window.height, true)) return false;
  // A card with both flags goes into both lists. They are filled once and read again by each
  // switchTag().
  for (const CardDef* card : CardDefInventory::Singleton()->getVector()) {
    if (card->getIsGemDraw()) mGem.push_back(card->getCardId());
    if (card->getIsGoldDraw()) mGold.push_back(card->getCardId());
  }
  std::sort(mGem.begin(), mGem.end());
  std::sort(mGold.begin(), mGold.end());
  for (int id : mGem) engine::log("Gem %d", id);
  for (int id : mGold) engine::log("Gold %d", id);
  engine::Sprite* background = sprite(path(kFolder, "bg.png"));
  background->setCascadeOpacityEnabled(true);
  background->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  addChild(background);
  mBackground = background;
  const engine::Size bg = background->getContentSize();
  cButton* close = cButton::create(85, 87, true);
  close->setSprite(path("image/Option", "X.png"), path("image/Option", "X_on.png"));
  close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  close->setPosition(engine::Vec2(bg.width, bg.height));
  close->addEvent(kButtonTouchUpInside, this, event_handler(cDropInfo_Popup::onClickBtnClose), true, true);
  background->addChild(close, 10);
  engine::Sprite* icon = sprite(path(kFolder, "searchIcon.png"));
  icon->setPosition(engine::Vec2(60, bg.height - 45));
  background->addChild(icon, 1);
  engine::Label* title = text(ui("DROP_INFO"), 38, engine::Color3B(248, 195, 81));
  title->setAnchorPoint(engine::Vec2(0, 0.5f));
  title->setPosition(engine::Vec2(95, bg.height - 45));
  // Shrunk into the room left of the two tabs (their left edge: the first tab's centre
  // less half its width), so the tabs do not hide its end.
  WidgetHelper::AdjustFontSizeByBoundingBox(title, bg.width - kTabsRight - 95 - kTitleGap, 0);
  background->addChild(title, 1);
  mTitle = title;
  engine::Label* description = text(ui("DROP_INFO_DESC"), 26, kText);
  WidgetHelper::AdjustFontSizeByBoundingBox(description, bg.width - 60, 0);
  description->setPosition(engine::Vec2(bg.width / 2, bg.height - 100));
  background->addChild(description, 1);
  cRadioButton* gem = nullptr;
  for (int tag : {0, 1}) {
    cRadioButton* tab = cRadioButton::create(210, 87, true);
    tab->setSprite(path("image/BattlePrepare/LGF", "tab_normal.png"), path("image/BattlePrepare/LGF", "tab_on.png"),
                   path("image/BattlePrepare/LGF", "tab_on.png"));
    tab->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The centres lie 350 and 130 in from the right edge; with a width of 210 that leaves 10
    // between the tabs.
    tab->setPosition(engine::Vec2(bg.width - kTabsRight + 105 + 220 * static_cast<float>(tag), bg.height - 45));
    // onClickSwitch() passes this tag on to switchTag(), where 0 is the gem list and 1 the gold
    // list.
    tab->setTag(tag);
    engine::Label* caption = tab->setLabel(ui(tag == 0 ? "DROP_INFO_GEM_CHEST" : "DROP_INFO_GOLD_CHEST"), "Bree Serif",
                                           26, kText, 2, kOutline, 180, engine::Vec2::ZERO,
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 165);
    WidgetHelper::AdjustFontSizeByBoundingBox(caption, 165, 0);
    tab->addEvent(kButtonTouchUpInside, this, event_handler(cDropInfo_Popup::onClickSwitch), true);
    background->addChild(tab, 5);
    mTabs[tag] = tab;
    if (gem)
      gem->linkButton(tab);
    else
      gem = tab;
  }
  // The selected tab has to agree with the switchTag(0) below, which fills the content.
  gem->setSelected(true);
  mContent = engine::Node::create();
  background->addChild(mContent, 2);
  switchTag(0);
  return true;
}

// The detail is not a child of the layout, so it is closed first; otherwise it would stay over the
// new tab's tiles. Removing the old layout takes its tiles, dots and pager along.
void cDropInfo_Popup::switchTag(int tab) {
  closeDetail();
  mContent->removeAllChildrenWithCleanup(true);
  mLayout = cGemChestLayout::create(tab == 0 ? mGem : mGold, this);
  if (mLayout) mContent->addChild(mLayout);
}

void cDropInfo_Popup::onClickSwitch(engine::Ref* sender) {
  cAudio::sharedAudio()->playEffect("audio/sfx/ButtonGeneral.mp3", false);
  if (auto* node = dynamic_cast<engine::Node*>(sender)) switchTag(node->getTag());
}

// Shows the card large with its hero beside it. Each part is made only if it is not there yet, so
// repeated hold events do not stack them; closeDetail() clears both for the next tile.
void cDropInfo_Popup::showDetail(cButton* tile) {
  CardDef* card = CardDefInventory::Singleton()->find(tile->getTag());
  if (!card) return;
  // fmod takes the pages off: a tile at 1136 on the second page counts as 206, which gives an x of
  // 276.
  const engine::Vec2 at(std::fmod(tile->getPositionX(), kPage) + 70, tile->getPositionY() + 300);
  if (!mDetail) {
    mDetail = cCardDetail::create(card, true);
    mDetail->setVisibleCardQuantityBG(false);
    mDetail->setVisibleNote2(false);
    mDetail->setPosition(at);
    mBackground->addChild(mDetail, 100);
  }
  if (!mHeroPanel) {
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(path("image/General_Popup", "BG_popup.png"));
    if (!panel) return;
    panel->setContentSize(engine::Size(210, 275));
    const int heroId = card->getOwnerHeroId();
    engine::Sprite* cut = sprite("image/Hero/Pic/Cut/" + std::to_string(heroId) + ".jpg");
    cut->setScale(0.8f);
    cut->setPosition(engine::Vec2(105, 150));
    panel->addChild(cut);
    auto* bar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), 190, 50);
    bar->setPosition(engine::Vec2(10, 15));
    panel->addChild(bar, 1);
    engine::Label* name = text(getHeroName(heroId), 20, kText, engine::Size(200, 60));
    name->setPosition(engine::Vec2(105, 40));
    panel->addChild(name, 2);
    // 465 is half a page: for columns at 70, 206 and 342 the panel goes to the right of the card,
    // for those at 478, 614 and 750 to its left.
    const bool leftHalf = std::fmod(tile->getPositionX(), kPage) < 465;
    panel->setPosition(at + engine::Vec2(leftHalf ? 250.0f : -250.0f, 0));
    panel->setName(leftHalf ? "heroRight" : "heroLeft");
    mBackground->addChild(panel, 100);
    mHeroPanel = panel;
  }
}

// May be called with nothing open, as switchTag() does during build(). Clearing the pointers lets
// showDetail() build anew and keeps them from referring to removed nodes.
void cDropInfo_Popup::closeDetail() {
  if (mDetail) mDetail->removeFromParentAndCleanup(true);
  if (mHeroPanel) mHeroPanel->removeFromParentAndCleanup(true);
  mDetail = nullptr;
  mHeroPanel = nullptr;
}

void cDropInfo_Popup::onClickBtnClose(engine::Ref*) {
  playSound("audio/sfx/ButtonGeneral.mp3");
  close();
}
