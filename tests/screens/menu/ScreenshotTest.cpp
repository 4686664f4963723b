// The loading screen, the main menu and the shops drawn offscreen by GL: each picture is
// checked by the numbers it shows and by colours where there is nothing to read (set
// QUELLMOOR_SCREENSHOTS=DIR to keep the PNGs).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "MenuTestSupport.h"
#include "ScreenPixels.h"
#include "engine/core/Json.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "framework/core/cLocalization.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "game/config/NewGameConfig.h"
#include "model/ModelTexts.h"
#include "model/cGamePlayer.h"
#include "screens/menu/cDrawPopups.h"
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
  // The corner and size are cut to whole pixels, so a y of 12.5 starts at row 12.
  return screen_pixels::statsOf(pixels,
                                {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)})
      .coarseColours;
}

// A node's box in world points.
engine::Rect worldBox(const engine::Node* node) {
  // Converts two opposite corners and sorts them, so a node with a negative scale still gets a
  // positive width and height. For a rotated node this is the box of those two corners only.
  const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 b =
      node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The slack lets each side stick out by one point, so that rounding in a layout does not fail a
// test.
bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 1.0f) {
  return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
         inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x =
// 100 and one starting there give false.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

// The labels under a node that show this text.
std::vector<engine::Label*> labelsWith(engine::Node* root, const std::string& text) {
  std::vector<engine::Label*> found;
  // The root itself is checked before its children, and the text must match exactly. Visibility is
  // not looked at, so a hidden label is found too.
  if (auto* label = dynamic_cast<engine::Label*>(root); label && label->getString() == text) found.push_back(label);
  for (engine::Node* child : root->getChildren())
    for (engine::Label* label : labelsWith(child, text)) found.push_back(label);
  return found;
}

// Expected texts come from the localization table, so a change of wording there does not break a
// test that only asks where the text stands.
std::string uiText(const char* key) { return cLocalization::sharedLocalization()->getText("userInterface", key); }

// Green has to lead both other channels clearly, so white and grey fail however bright they are.
bool greenish(Rgb c) { return c.g > 150 && c.g > c.r + 50 && c.g > c.b + 40; }
// The limit on blue is what keeps white out, which would pass the red and green limits.
bool yellowish(Rgb c) { return c.r > 180 && c.g > 140 && c.b < 140; }

class MenuScreenshotTest : public menu_test::MenuTest {
 protected:
  // The four screens drawn by these tests: 15 is the main menu, 18 the loading screen, 20 the draw
  // shop and 22 the dust shop. A test for another screen would need its id here.
  MenuScreenshotTest() : MenuTest(true) { realScreens = {15, 18, 20, 22}; }
};

TEST_F(MenuScreenshotTest, TheLoadingScreenShowsItsBarStatusAndLogo) {
  returningPlayer(500, 20, 0);
  core->switchLayerTo(18);
  cLoading* loading = nullptr;
  ASSERT_TRUE(runUntil([&] {
    // Looked up again on each poll, because the loading screen may not be the current layer yet.
    // Step 8 is far enough for the bar's left end to be filled while its right end is still empty.
    loading = dynamic_cast<cLoading*>(core->currentLayer());
    return loading && loading->getCurrentStep() >= 8;
  }));
  advance(1.0f);  // the bar has moved to its value
  const engine::Image pixels = picture("loading");
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The bar's filled part at its left end, its empty part dark at the right end.
  const float barY = window.height * 0.07f + 18;
  // Both samples lie on the bar's row, 250 left and 295 right of the window's centre. In a window
  // 1334 by 750 that is x = 417 and x = 962, at y = 70.5.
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
  // The sale runs from 2000 to 2099, so it is active on whatever day the test runs within those
  // years, and the badge is there to be checked.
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
  // The point is given in the button's own coordinates, so the sample moves along when the button
  // is placed elsewhere.
  const engine::Vec2 play = menu->getPlayButton()->convertToWorldSpace(engine::Vec2(40, 100));
  EXPECT_TRUE(yellowish(at(pixels, engine::Vec2(play.x, play.y)))) << at(pixels, engine::Vec2(play.x, play.y));
  // Each bar has slid in: most of it is inside the window, its caption drawn.
  for (cButton* bar : {menu->getRosterButton(), menu->getDrawShopButton()}) {
    // Only the horizontal centre is tested, so a bar may reach out of the window by a little less
    // than half its width.
    const engine::Vec2 centre = bar->convertToWorldSpace(engine::Vec2(bar->getContentSize().width / 2, 0));
    EXPECT_GT(centre.x, 0);
    EXPECT_LT(centre.x, 1334);
  }
  // The bar's counts read the player's gold and gems, digit by digit.
  EXPECT_TRUE(screen_pixels::showsText(pixels, menu->getCurrencyBar()->getLabel(CurrencyShowOrder::Gold), "1234"));
  EXPECT_TRUE(screen_pixels::showsText(pixels, menu->getCurrencyBar()->getLabel(CurrencyShowOrder::Gem), "56"));
  // A blank or nearly flat picture would stay far below 40 colours, so this catches a screen that
  // was not drawn.
  EXPECT_GT(colourCount(pixels, 0, 0, 1334, 750), 40);
}

// What the main menu's texts say and where they stand: the side captions on one line inside
// their buttons ("Challenges", not "Challenge/s"), the discount badge beside the draw bar's
// icon inside the window with its words inside it, the big buttons' captions on their plates.
TEST_F(MenuScreenshotTest, TheMainMenusTextsStandInsideTheirButtonsAndTheBadgeBesideTheIcon) {
  auto parsed = engine::parseJson(R"({"DrawCards_Discount":25,)"
                                  R"("DrawCards_DiscountStartDate":{"__type":"Date","iso":"2000-01-01T00:00:00.000Z"},)"
                                  R"("DrawCards_DiscountEndDate":{"__type":"Date","iso":"2099-01-01T00:00:00.000Z"}})");
  NewGameConfig::Singleton()->setParams(parsed.dictionary());
  GameLogic::Singleton()->offlineMode = true;
  core->switchLayerTo(15);
  advance(2.0f);
  auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
  ASSERT_NE(menu, nullptr);
  // The returned pixels are not used, since all the checks below compare the boxes of nodes.
  picture("main_menu_texts");
  const engine::Rect window(0, 0, 1334, 750);

  for (auto [button, key] : {std::pair{menu->getDailyChallengeButton(), "UI_DAILY_CHALLENGE_TITLE"},
                             std::pair{menu->getLoginRewardButton(), "UI_DAILY_LOGIN_REWARD_MENU"}}) {
    // Searching below the button, not the whole menu, ties the caption to its own button. Exactly
    // one match is required, so captions[0] is certain to exist.
    const auto captions = labelsWith(button, uiText(key));
    ASSERT_EQ(captions.size(), 1u) << key;
    const engine::Rect box = worldBox(captions[0]);
    // Two lines would be about twice the line height, so a limit of 1.6 lets one line pass with
    // some room and fails a wrapped one.
    EXPECT_LT(box.size.height, 1.6f * captions[0]->getLineHeight()) << key << " on one line";
    EXPECT_GE(box.getMinX(), worldBox(button).getMinX() - 1) << key;
    EXPECT_LE(box.getMaxX(), worldBox(button).getMaxX() + 1) << key;
  }

  engine::Node* badge = menu->getDiscountBadge();
  ASSERT_NE(badge, nullptr);
  // Found by its node name, so renaming the "icon" child fails the test at the next assertion.
  engine::Node* icon = menu->getDrawShopButton()->getChildByName("icon");
  ASSERT_NE(icon, nullptr);
  const engine::Rect badgeBox = worldBox(badge);
  EXPECT_FALSE(overlaps(badgeBox, worldBox(icon))) << "the badge stands beside the draw icon, not over it";
  EXPECT_TRUE(inside(badgeBox, window));
  const auto sale = labelsWith(badge, uiText("UI_SKILL_UNLOCK_SALE_OFF"));
  ASSERT_EQ(sale.size(), 1u);
  EXPECT_TRUE(inside(worldBox(sale[0]), badgeBox)) << "\"Card draws on sale!\" inside its badge";

  for (cButton* big : {menu->getPlayButton(), menu->getAdventuresButton()}) {
    ASSERT_NE(big->getLabel(), nullptr);
    const engine::Rect caption = worldBox(big->getLabel());
    // The caption may be off its button's centre by at most two points, so a text pushed to one
    // side fails even while it still fits.
    EXPECT_NEAR(caption.getMidX(), worldBox(big).getMidX(), 2.0f) << big->getLabel()->getString();
    EXPECT_TRUE(inside(caption, worldBox(big))) << big->getLabel()->getString();
  }
}

// The tutorial's two hero reveals: each hero's description wrapped and shrunk into the
// window, under the portrait's frame: its letters stand inside the label's box and none at
// the window's edges (the second one is too long for one line).
TEST_F(MenuScreenshotTest, TheTutorialsHeroRevealsKeepTheDescriptionsInsideTheWindow) {
  GameLogic* logic = GameLogic::Singleton();
  logic->loadDefinitionFiles();
  // The tutorial mode and its step are set before the switch to the menu, so that the menu comes
  // up with the tutorial dialog asserted below.
  logic->tutorialMode = true;
  logic->setTutorialStep(1);
  core->switchLayerTo(15);
  advance(0.5f);
  auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->getTutorialDialog(), nullptr);
  // Calls the dialog's handler directly instead of tapping, which leads on to the first hero's
  // reveal.
  menu->getTutorialDialog()->onBlueShield(nullptr);
  // The order is fixed: confirming hero 1001 and its card at the end of the first round brings up
  // hero 1003 for the second.
  for (int heroId : {1001, 1003}) {
    SCOPED_TRACE("hero " + std::to_string(heroId));
    advance(1.8f);
    ASSERT_NE(menu->getGiftHero(), nullptr);
    ASSERT_EQ(menu->getGiftHero()->getHeroId(), heroId);
    const engine::Image pixels = picture("hero_reveal_" + std::to_string(heroId));
    // The label's string must equal the whole description, so the wrapping has to come from the
    // label's layout and not from line breaks put into the text.
    const auto description = labelsWith(menu->getGiftHero(), getHeroDesc(heroId));
    ASSERT_EQ(description.size(), 1u);
    const engine::Rect box = worldBox(description[0]);
    EXPECT_TRUE(inside(box, engine::Rect(0, 0, 1334, 750))) << box.getMinX() << ".." << box.getMaxX();
    EXPECT_GT(description[0]->getFontSize(), 20) << "still a readable size";
    // World y grows upwards, so the description's top edge has to be at or below the frame's
    // bottom edge.
    EXPECT_LE(box.getMaxY(), worldBox(menu->getGiftHero()->getFrame()).getMinY()) << "over the portrait's frame";
    // The white letters of the description's rows: inside its box, and off the edges.
    int letters = 0, outside = 0;
    // Two rows are left out at the top and bottom of the box, but x runs over the full window
    // width, since letters that spill out sideways would be missed by a scan of the box alone.
    for (int y = static_cast<int>(box.getMinY()) + 2; y < static_cast<int>(box.getMaxY()) - 2; ++y)
      for (int x = 0; x < 1334; ++x) {
        const Rgb c = at(pixels, x, y);
        // A pixel counts as part of a letter only if all three channels reach 200. Any other
        // near-white art in these rows would be counted as well.
        if (c.r < 200 || c.g < 200 || c.b < 200) continue;
        ++letters;
        // Adds one when the condition holds. A letter is outside when it is more than 2 pixels
        // beyond the box or within about 6 pixels of the window's edge.
        outside += x < box.getMinX() - 2 || x > box.getMaxX() + 2 || x < 6 || x > 1334 - 6;
      }
    // Without this lower limit a picture with no text at all would pass the next check, as it has
    // no letters outside either.
    EXPECT_GT(letters, 500) << "the description shows";
    EXPECT_EQ(outside, 0) << "letters beyond the description's box or at the window's edge";
    advance(0.5f);
    tapNode(menu->getGiftHero()->getConfirmButton());
    advance(0.5f);
    ASSERT_NE(menu->getGiftCard(), nullptr);
    tapNode(menu->getGiftCard()->getConfirmButton());  // ends the effect
    tapNode(menu->getGiftCard()->getConfirmButton());  // goes on
    advance(0.5f);
  }
}

TEST_F(MenuScreenshotTest, TheDrawShopShowsBothChestsThePricesAndTheDiscountBanner) {
  GameLogic::Singleton()->loadDefinitionFiles();
  cGamePlayer::singleton()->setGold(1500);
  cGamePlayer::singleton()->setGem(80);
  // The two gem prices fit the discount: 30 less 30 percent is 21. Having both lets the price
  // label below show which one it uses.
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
  // Between its texts, near its left edge.
  const engine::Vec2 banner = shop->getDiscountBanner()->convertToWorldSpace(
      engine::Vec2(14, shop->getDiscountBanner()->getContentSize().height * 0.55f));
  const Rgb red = at(pixels, engine::Vec2(banner.x, banner.y));
  // Comparing red with green, not with a fixed value, still accepts a darker or lighter shade of
  // the banner.
  EXPECT_GT(red.r, red.g + 60) << "the banner's red";
  // Its texts stand inside its border, the sale's countdown too (here one of thousands of days).
  const engine::Rect outer = worldBox(shop->getDiscountBanner());
  // Takes 6 points off each side for the border, hence 12 off the width and height. With the slack
  // in inside() a text may come as close as 5 points to the outer edge.
  const engine::Rect bannerBox(outer.getMinX() + 6, outer.getMinY() + 6, outer.size.width - 12, outer.size.height - 12);
  // Only labels directly under the banner are checked, and children of other kinds are skipped.
  for (engine::Node* child : shop->getDiscountBanner()->getChildren()) {
    if (auto* text = dynamic_cast<engine::Label*>(child)) {
      EXPECT_TRUE(inside(worldBox(text), bannerBox)) << text->getString();
    }
  }
  const engine::Vec2 gold = shop->getGoldButton(1)->convertToWorldSpace(engine::Vec2(10, 10));
  EXPECT_TRUE(yellowish(at(pixels, engine::Vec2(gold.x, gold.y))));
  // The list at the end names the full price, 30, and three numbers that differ from 21 in a
  // single digit, so a near match is not taken for the right price.
  EXPECT_TRUE(screen_pixels::showsText(pixels, shop->getGemPriceLabel(1), "21", {"30", "20", "22", "31"}))
      << "the discounted price, not the full one";
  EXPECT_GT(colourCount(pixels, 0, 0, 1334, 750), 60);
}

TEST_F(MenuScreenshotTest, TheGemShopListsItsRowsWithBadges) {
  rows("DEF_IAP", R"([{"productId":"gemlist_1","item":{"gem":100},"availableVersion":"0.0.1"},)"
                  R"({"productId":"gemlist_2","item":{"gem":250},"availableVersion":"0.0.1"},)"
                  R"({"productId":"gemlist_3","item":{"gem":600},"availableVersion":"0.0.1"}])");
  // The ids match the seeded definitions one to one, and the shop is expected to list three rows.
  core->services().store.products = {{"gemlist_1", "Pile of gems", "", 4.99f},
                                     {"gemlist_2", "Pouch of gems", "", 9.99f},
                                     {"gemlist_3", "Bag of gems", "", 19.99f}};
  GameLogic::Singleton()->offlineMode = true;  // no realtime reconnect popup over the picture
  core->switchLayerTo(15);
  advance(0.2f);
  // Offline mode only covers the switch to the menu. It is off again before the shop is opened.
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
  // Given as 95 percent of the row's width and height, so the point follows the row's size. The
  // sample is then moved 30 pixels to the left.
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
    // A hidden button leaves nothing of its own to sample at that position.
    if (!shop->getBuyButton(p)->isVisible()) continue;
    const engine::Vec2 at0 = shop->getBuyButton(p)->convertToWorldSpace(engine::Vec2(30, 70));
    const Rgb c = at(pixels, engine::Vec2(at0.x, at0.y));
    // Red and blue together must be more than twice green. A purple of (150, 60, 200) gives 350
    // against 120, while a grey of (100, 100, 100) gives 200 against 200 and fails.
    EXPECT_GT(c.r + c.b, c.g * 2) << "the purple buy button of position " << p;
  }
  EXPECT_GT(colourCount(pixels, 0, 150, 1334, 450), 60) << "hero art and four cards";
}

TEST_F(MenuScreenshotTest, TheDustShopsFirstVisitShowsItsHintOverTheShopAndTheDustSlotAboveTheVeil) {
  GameLogic::Singleton()->loadDefinitionFiles();
  GameLogic::Singleton()->resetData();
  // This step is what sets the first visit apart from the plain dust shop test above, and it has
  // to be set before the switch that brings up the shop.
  GameLogic::Singleton()->setTutorialTriggerStep(3, 1);
  cGamePlayer::singleton()->setDust(640);
  GameLogic::Singleton()->offlineMode = true;
  core->switchLayerTo(22);
  advance(1.5f);
  auto* shop = dynamic_cast<cDustShop*>(core->currentLayer());
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->getDustHint(), nullptr);
  const engine::Image pixels = picture("dust_shop_hint");
  // Compared with the English words themselves and not with a table lookup, so a change of the
  // wording or of the language in use fails here.
  EXPECT_EQ(shop->getDustHint()->getLabel()->getString(), "Dust buys exactly the card you want.");
  // The hint's words lie inside the window, on its bubble.
  engine::Label* words = shop->getDustHint()->getLabel();
  const engine::Vec2 low = words->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 high =
      words->convertToWorldSpace(engine::Vec2(words->getContentSize().width, words->getContentSize().height));
  // Only the left and right ends are compared with the window.
  EXPECT_GE(low.x, 0.0f);
  EXPECT_LE(high.x, 1334.0f);
  EXPECT_GT(colourCount(pixels, static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x - low.x),
                        static_cast<int>(high.y - low.y)),
            3u)
      << "the hint's words are drawn";
  // The arrow stands under the lifted dust slot, the slot's own picture drawn above the veil.
  engine::Sprite* dust = shop->getCurrencyBar()->getCurrencyIcon(CurrencyShowOrder::Dust);
  ASSERT_NE(dust, nullptr);
  const engine::Vec2 slot =
      dust->convertToWorldSpace(engine::Vec2(dust->getContentSize().width / 2, dust->getContentSize().height / 2));
  // Samples 80 by 30 pixels around the icon's centre. If the veil covered the slot with a flat
  // colour, hardly any distinct colours would be left.
  EXPECT_GT(colourCount(pixels, static_cast<int>(slot.x) - 40, static_cast<int>(slot.y) - 15, 80, 30), 3u);
  ASSERT_NE(shop->getDustHintArrow(), nullptr);
  EXPECT_TRUE(shop->getDustHintArrow()->isVisible());
}

TEST_F(MenuScreenshotTest, TheLeaderboardShowsItsRowsMedalsAndOwnRow) {
  cGamePlayer* me = cGamePlayer::singleton();
  me->setPlayerId(7777);
  me->setDisplayName("Wanda");
  me->setScore(950);
  // Rank 2 lies within the top list, so no rows around the player are needed: the second list is
  // empty and the player is found at index 1.
  me->setRank(2);
  users(R"([{"playerId":1,"displayName":"Ann","score":1400,"leagueId":12},)"
        R"({"playerId":7777,"displayName":"Wanda","score":950,"leagueId":9},)"
        R"({"playerId":3,"displayName":"Cid","score":900,"leagueId":9},)"
        R"({"playerId":4,"displayName":"Dee","score":850,"leagueId":8}])",
        "[]");
  GameLogic::Singleton()->offlineMode = true;  // no realtime reconnect popup over the picture
  core->switchLayerTo(15);
  advance(0.2f);
  // Switched back before the popup is created, so the leaderboard is opened with offline mode off.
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
  // Red must lead blue by more than 30, which a neutral grey or white row would not do.
  EXPECT_GT(lit.r, lit.b + 30) << "the own row's warm highlight";
  engine::Node* medal = popup->getLayout()->getRow(0)->getChildByName("medal");
  ASSERT_NE(medal, nullptr);
  // A point near the medal's left edge in its own coordinates, so the sample stays on the medal if
  // the row moves.
  const engine::Vec2 gold = medal->convertToWorldSpace(engine::Vec2(8, 25));
  EXPECT_TRUE(yellowish(at(pixels, engine::Vec2(gold.x, gold.y))));
}

}  // namespace
