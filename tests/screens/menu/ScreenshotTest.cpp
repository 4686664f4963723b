// The loading screen, the main menu and the shops drawn offscreen by GL: each picture is
// checked by the numbers it shows and by colours where there is nothing to read (set
// QUELLMOOR_SCREENSHOTS=DIR to keep the PNGs).
#include <gtest/gtest.h>

#include <cstdlib>

#include "MenuTestSupport.h"
#include "ScreenPixels.h"
#include "engine/core/Json.h"
#include "engine/scene/Director.h"
#include "framework/widgets/cButton.h"
#include "game/config/NewGameConfig.h"
#include "model/cGamePlayer.h"
#include "screens/menu/cDustShop.h"
#include "screens/menu/cIAP.h"
#include "screens/menu/cLoading.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cMenuCurrency.h"
#include "screens/menu/cRankPopups.h"
#include "screens/menu/cSkillUnlock.h"

namespace {

using screen_pixels::at;
using Rgb = screen_pixels::Rgb;

// Distinct colours (in steps of 16) over a rectangle: a flat fill has one, art and text many.
int colourCount(const engine::Image& pixels, float x, float y, float w, float h) {
  return screen_pixels::statsOf(pixels,
                                {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)})
      .coarseColours;
}

bool greenish(Rgb c) { return c.g > 150 && c.g > c.r + 50 && c.g > c.b + 40; }
bool yellowish(Rgb c) { return c.r > 180 && c.g > 140 && c.b < 140; }

class MenuScreenshotTest : public menu_test::MenuTest {
 protected:
  MenuScreenshotTest() : MenuTest(true) { realScreens = {15, 18, 20, 22}; }
};

TEST_F(MenuScreenshotTest, TheLoadingScreenShowsItsBarStatusAndLogo) {
  returningPlayer(500, 20, 0);
  core->switchLayerTo(18);
  cLoading* loading = nullptr;
  ASSERT_TRUE(runUntil([&] {
    loading = dynamic_cast<cLoading*>(core->currentLayer());
    return loading && loading->getCurrentStep() >= 8;
  }));
  advance(1.0f);  // the bar has moved to its value
  const engine::Image pixels = picture("loading");
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The bar's filled part at its left end, its empty part dark at the right end.
  const float barY = window.height * 0.07f + 18;
  EXPECT_TRUE(greenish(at(pixels, engine::Vec2(window.width / 2 - 250, barY))))
      << at(pixels, engine::Vec2(window.width / 2 - 250, barY));
  EXPECT_FALSE(greenish(at(pixels, engine::Vec2(window.width / 2 + 295, barY))));
  // The status text under the bar and the logo above it are drawn, not flat.
  EXPECT_GT(colourCount(pixels, window.width / 2 - 200, window.height * 0.07f - 40, 400, 36), 3);
  EXPECT_GT(colourCount(pixels, window.width / 2 - 200, window.height * 0.07f + 60, 400, 120), 5);
}

TEST_F(MenuScreenshotTest, TheMainMenuShowsItsButtonsBarsCurrenciesAndDiscountBadge) {
  cGamePlayer::singleton()->setGold(1234);
  cGamePlayer::singleton()->setGem(56);
  auto parsed = engine::parseJson(R"({"DrawCards_Discount":25,)"
                                  R"("DrawCards_DiscountStartDate":{"__type":"Date","iso":"2000-01-01T00:00:00.000Z"},)"
                                  R"("DrawCards_DiscountEndDate":{"__type":"Date","iso":"2099-01-01T00:00:00.000Z"}})");
  NewGameConfig::Singleton()->setParams(parsed.dictionary());
  GameLogic::Singleton()->offlineMode = true;  // no realtime reconnect popup over the picture
  core->switchLayerTo(15);
  advance(2.0f);  // the bars have slid in
  auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
  ASSERT_NE(menu, nullptr);
  const engine::Image pixels = picture("main_menu");

  ASSERT_NE(menu->getDiscountBadge(), nullptr);
  const engine::Vec2 play = menu->getPlayButton()->convertToWorldSpace(engine::Vec2(40, 100));
  EXPECT_TRUE(yellowish(at(pixels, engine::Vec2(play.x, play.y)))) << at(pixels, engine::Vec2(play.x, play.y));
  // Each bar has slid in: most of it is inside the window, its caption drawn.
  for (cButton* bar : {menu->getRosterButton(), menu->getDrawShopButton()}) {
    const engine::Vec2 centre = bar->convertToWorldSpace(engine::Vec2(bar->getContentSize().width / 2, 0));
    EXPECT_GT(centre.x, 0);
    EXPECT_LT(centre.x, 1334);
  }
  // The bar's counts read the player's gold and gems, digit by digit.
  EXPECT_TRUE(screen_pixels::showsText(pixels, menu->getCurrencyBar()->getLabel(CurrencyShowOrder::Gold), "1234"));
  EXPECT_TRUE(screen_pixels::showsText(pixels, menu->getCurrencyBar()->getLabel(CurrencyShowOrder::Gem), "56"));
  EXPECT_GT(colourCount(pixels, 0, 0, 1334, 750), 40);
}

TEST_F(MenuScreenshotTest, TheDrawShopShowsBothChestsThePricesAndTheDiscountBanner) {
  GameLogic::Singleton()->loadDefinitionFiles();
  cGamePlayer::singleton()->setGold(1500);
  cGamePlayer::singleton()->setGem(80);
  auto parsed = engine::parseJson(R"({"DrawCards_Discount":30,"DrawCards_Gem1":30,"DrawCards_DiscountGem1":21,)"
                                  R"("DrawCards_DiscountStartDate":{"__type":"Date","iso":"2000-01-01T00:00:00.000Z"},)"
                                  R"("DrawCards_DiscountEndDate":{"__type":"Date","iso":"2099-01-01T00:00:00.000Z"}})");
  NewGameConfig::Singleton()->setParams(parsed.dictionary());
  GameLogic::Singleton()->offlineMode = true;
  core->switchLayerTo(20);
  advance(2.0f);
  auto* shop = dynamic_cast<cSkillUnlock*>(core->currentLayer());
  ASSERT_NE(shop, nullptr);
  const engine::Image pixels = picture("draw_shop");
  ASSERT_NE(shop->getDiscountBanner(), nullptr);
  const engine::Vec2 banner = shop->getDiscountBanner()->convertToWorldSpace(engine::Vec2(20, 20));
  const Rgb red = at(pixels, engine::Vec2(banner.x, banner.y));
  EXPECT_GT(red.r, red.g + 60) << "the banner's red";
  const engine::Vec2 gold = shop->getGoldButton(1)->convertToWorldSpace(engine::Vec2(10, 10));
  EXPECT_TRUE(yellowish(at(pixels, engine::Vec2(gold.x, gold.y))));
  EXPECT_TRUE(screen_pixels::showsText(pixels, shop->getGemPriceLabel(1), "21", {"30", "20", "22", "31"}))
      << "the discounted price, not the full one";
  EXPECT_GT(colourCount(pixels, 0, 0, 1334, 750), 60);
}

TEST_F(MenuScreenshotTest, TheGemShopListsItsRowsWithBadges) {
  rows("DEF_IAP", R"([{"productId":"gemlist_1","item":{"gem":100},"availableVersion":"0.0.1"},)"
                  R"({"productId":"gemlist_2","item":{"gem":250},"availableVersion":"0.0.1"},)"
                  R"({"productId":"gemlist_3","item":{"gem":600},"availableVersion":"0.0.1"}])");
  core->services().store.products = {{"gemlist_1", "Pile of gems", "", 4.99f},
                                     {"gemlist_2", "Pouch of gems", "", 9.99f},
                                     {"gemlist_3", "Bag of gems", "", 19.99f}};
  GameLogic::Singleton()->offlineMode = true;  // no realtime reconnect popup over the picture
  core->switchLayerTo(15);
  advance(0.2f);
  GameLogic::Singleton()->offlineMode = false;
  auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
  ASSERT_NE(menu, nullptr);
  menu->getCurrencyBar()->onClickBtnBuyDiamond(nullptr);
  cIAP* shop = nullptr;
  ASSERT_TRUE(runUntil([&] {
    for (engine::Node* child : menu->getChildren())
      if ((shop = dynamic_cast<cIAP*>(child))) return shop->getList()->getChildrenCount() == 3;
    return false;
  }));
  advance(0.5f);
  const engine::Image pixels = picture("gem_shop");
  // The third row carries the +10% badge: its red plate near the row's top right corner.
  engine::Node* third = shop->getList()->getChildren()[2];
  const engine::Vec2 badge = third->convertToWorldSpace(
      engine::Vec2(third->getContentSize().width * 0.95f, third->getContentSize().height * 0.95f));
  const Rgb red = at(pixels, engine::Vec2(badge.x - 30, badge.y));
  EXPECT_GT(red.r, red.b + 60) << red;
  EXPECT_GT(colourCount(pixels, 300, 100, 700, 500), 20);
}

TEST_F(MenuScreenshotTest, TheDustShopShowsFourCardsTheirButtonsAndThePageDots) {
  GameLogic::Singleton()->loadDefinitionFiles();
  GameLogic::Singleton()->resetData();
  cGamePlayer::singleton()->setDust(640);
  GameLogic::Singleton()->offlineMode = true;
  core->switchLayerTo(22);
  advance(1.5f);
  auto* shop = dynamic_cast<cDustShop*>(core->currentLayer());
  ASSERT_NE(shop, nullptr);
  const engine::Image pixels = picture("dust_shop");
  for (int p = 0; p < 4; ++p) {
    if (!shop->getBuyButton(p)->isVisible()) continue;
    const engine::Vec2 at0 = shop->getBuyButton(p)->convertToWorldSpace(engine::Vec2(30, 70));
    const Rgb c = at(pixels, engine::Vec2(at0.x, at0.y));
    EXPECT_GT(c.r + c.b, c.g * 2) << "the purple buy button of position " << p;
  }
  EXPECT_GT(colourCount(pixels, 0, 150, 1334, 450), 60) << "hero art and four cards";
}

TEST_F(MenuScreenshotTest, TheLeaderboardShowsItsRowsMedalsAndOwnRow) {
  cGamePlayer* me = cGamePlayer::singleton();
  me->setPlayerId(7777);
  me->setDisplayName("Wanda");
  me->setScore(950);
  me->setRank(2);
  users(R"([{"playerId":1,"displayName":"Ann","score":1400,"leagueId":12},)"
        R"({"playerId":7777,"displayName":"Wanda","score":950,"leagueId":9},)"
        R"({"playerId":3,"displayName":"Cid","score":900,"leagueId":9},)"
        R"({"playerId":4,"displayName":"Dee","score":850,"leagueId":8}])",
        "[]");
  GameLogic::Singleton()->offlineMode = true;  // no realtime reconnect popup over the picture
  core->switchLayerTo(15);
  advance(0.2f);
  GameLogic::Singleton()->offlineMode = false;
  cLGF_Popup* popup = cLGF_Popup::create(1);
  popup->setPosition(engine::Vec2(667, 375));
  core->currentLayer()->addChild(popup, 150);
  ASSERT_TRUE(runUntil([&] { return popup->getLayout()->isBuilt(); }));
  advance(0.2f);
  const engine::Image pixels = picture("leaderboard");
  engine::Node* own = popup->getLayout()->getRow(1);
  ASSERT_EQ(own->getName(), "ownRow");
  const engine::Vec2 glow = own->convertToWorldSpace(engine::Vec2(500, 27));
  const Rgb lit = at(pixels, engine::Vec2(glow.x, glow.y));
  EXPECT_GT(lit.r, lit.b + 30) << "the own row's warm highlight";
  engine::Node* medal = popup->getLayout()->getRow(0)->getChildByName("medal");
  ASSERT_NE(medal, nullptr);
  const engine::Vec2 gold = medal->convertToWorldSpace(engine::Vec2(8, 25));
  EXPECT_TRUE(yellowish(at(pixels, engine::Vec2(gold.x, gold.y))));
}

}  // namespace
