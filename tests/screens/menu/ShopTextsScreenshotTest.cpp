// The shops' words and cards drawn offscreen by GL and read back: the draw shop's sale words
// inside their banner, the drop-info popup's title clear of its tabs, and each of the dust shop's four offers showing
// its own card inside the window (set QUELLMOOR_SCREENSHOTS=DIR to keep the PNGs).
#include <gtest/gtest.h>

#include <cmath>

#include "MenuTestSupport.h"
#include "ScreenPixels.h"
#include "engine/core/Json.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "framework/widgets/cButton.h"
#include "game/config/NewGameConfig.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/HeroDef.h"
#include "model/ModelTexts.h"
#include "model/cGamePlayer.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cDropInfo_Popup.h"
#include "screens/menu/cDustShop.h"
#include "screens/menu/cSkillUnlock.h"

namespace {

using screen_pixels::worldRectOf;

class ShopTextsScreenshotTest : public menu_test::MenuTest {
 protected:
  ShopTextsScreenshotTest() : MenuTest(true) { realScreens = {15, 18, 20, 22}; }
  void SetUp() override {
    MenuTest::SetUp();
    GameLogic::Singleton()->loadDefinitionFiles();
    GameLogic::Singleton()->resetData();
    GameLogic::Singleton()->offlineMode = true;
  }
};

// The first label under `root` that shows `text`.
engine::Label* labelWith(engine::Node* root, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Label*>(root); label && label->getString() == text) return label;
  for (engine::Node* child : root->getChildren())
    if (engine::Label* found = labelWith(child, text)) return found;
  return nullptr;
}

TEST_F(ShopTextsScreenshotTest, TheDrawShopsSaleWordsStandWholeInsideTheirBanner) {
  auto parsed = engine::parseJson(R"({"DrawCards_Discount":30,)"
                                  R"("DrawCards_DiscountStartDate":{"__type":"Date","iso":"2000-01-01T00:00:00.000Z"},)"
                                  R"("DrawCards_DiscountEndDate":{"__type":"Date","iso":"2099-01-01T00:00:00.000Z"}})");
  NewGameConfig::Singleton()->setParams(parsed.dictionary());
  core->switchLayerTo(20);
  advance(2.0f);
  auto* shop = dynamic_cast<cSkillUnlock*>(core->currentLayer());
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->getDiscountBanner(), nullptr);
  const engine::Image pixels = picture("draw_shop_sale");
  engine::Label* sale = labelWith(shop->getDiscountBanner(), "Card draws on sale!");
  ASSERT_NE(sale, nullptr);
  EXPECT_TRUE(screen_pixels::showsText(pixels, sale, "Card draws on sale!", {"Card draws", "on sale!", "Card"}));
  const engine::Rect words = worldRectOf(sale), banner = worldRectOf(shop->getDiscountBanner());
  EXPECT_GE(words.getMinX(), banner.getMinX());
  EXPECT_LE(words.getMaxX(), banner.getMaxX());
  EXPECT_GE(words.getMinY(), banner.getMinY());
  EXPECT_LE(words.getMaxY(), banner.getMaxY());
  EXPECT_GE(banner.getMinX(), 0) << "the banner inside the window";
}

TEST_F(ShopTextsScreenshotTest, TheDropInfoTitleReadsWholeLeftOfItsTabs) {
  for (CardDef* card : CardDefInventory::Singleton()->getVector()) card->setIsGemDraw(!card->isSystemCard());
  core->switchLayerTo(cDustShop::kScreenId);
  advance(0.5f);
  cDropInfo_Popup* popup = cDropInfo_Popup::create();
  ASSERT_NE(popup, nullptr);
  popup->setPosition(engine::Vec2(667, 375));
  core->currentLayer()->addChild(popup, 999);
  advance(1.0f);
  const engine::Image pixels = picture("drop_info");
  ASSERT_NE(popup->getTitle(), nullptr);
  // (A left-aligned text and its own beginning read alike: the tabs' edge is checked by place.)
  EXPECT_TRUE(screen_pixels::showsText(pixels, popup->getTitle(), "What the chests hold",
                                       {"Hold a card to see it", "Gem Chest", "Drop Info"}));
  const engine::Rect title = worldRectOf(popup->getTitle());
  EXPECT_LE(title.getMaxX(), worldRectOf(popup->getTab(0)).getMinX()) << "the title ends before the first tab";
  // In the game's serif face the two captions fill their tabs alike, and how close one reads to
  // the other's drawing moves with the order the tests run in: each tab is read for its words in
  // its place, and which words it holds is taken from the caption itself.
  for (int tab : {0, 1}) {
    engine::Label* caption = popup->getTab(tab)->getLabel();
    ASSERT_NE(caption, nullptr);
    const std::string own = tab == 0 ? "Gem Chest" : "Gold Chest";
    EXPECT_EQ(caption->getString(), own) << "tab " << tab;
    EXPECT_TRUE(screen_pixels::showsText(pixels, caption, own, {"Drop Info"})) << "tab " << tab;
  }
}

TEST_F(ShopTextsScreenshotTest, EachDustShopOfferShowsItsOwnCardInsideTheWindow) {
  cGamePlayer::singleton()->setDust(640);
  core->switchLayerTo(cDustShop::kScreenId);
  advance(1.5f);  // the cards' slide into their places
  auto* shop = dynamic_cast<cDustShop*>(core->currentLayer());
  ASSERT_NE(shop, nullptr);
  const engine::Image pixels = picture("dust_shop_offers");
  const HeroDef* hero = shop->getPages()[shop->getPageIndex()];
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  std::vector<std::string> names;
  for (int slot : cDustShop::kOfferedSlots)
    if (const CardDef* card = hero->getCard(slot)) names.push_back(getSkillName(card->getCardId()));
  for (int p = 0; p < 4; ++p) {
    const CardDef* card = hero->getCard(cDustShop::kOfferedSlots[static_cast<std::size_t>(p)]);
    cCardDetail* view = shop->getCardView(p);
    ASSERT_EQ(view != nullptr, card != nullptr) << "offer " << p;
    if (!view) continue;
    const std::string name = getSkillName(card->getCardId());
    std::vector<std::string> others;
    for (const std::string& other : names)
      if (other != name) others.push_back(other);
    EXPECT_TRUE(screen_pixels::showsText(pixels, view->getNameLabel(), name, others)) << "offer " << p;
    const engine::Rect box = worldRectOf(view);
    EXPECT_GE(box.getMinX(), 0) << "offer " << p;
    EXPECT_LE(box.getMaxX(), window.width) << "offer " << p;
    const engine::Rect badge = worldRectOf(shop->getRemainingLabel(p)->getParent());
    EXPECT_LE(badge.getMaxX(), window.width) << "offer " << p << "'s count badge";
  }
}

}  // namespace
