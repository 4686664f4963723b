// The daily popups and battle-prepare's banner drawn offscreen by GL, each checked by a few
// pixel statistics (set QUELLMOOR_SCREENSHOTS=DIR to keep the PNGs).
#include <gtest/gtest.h>

#include "CollectionTestSupport.h"
#include "ScreenPixels.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"
#include "model/cGamePlayer.h"
#include "screens/battle_entry/BattleEntryGameLogic.h"
#include "screens/battle_entry/cBattlePrepare.h"
#include "screens/collection/DailyLoginRules.h"
#include "screens/collection/cDailyChallengeBanner.h"
#include "screens/collection/cDailyChallengePopup.h"
#include "screens/collection/cDailyChallengeTag.h"
#include "screens/collection/cDailyLoginRewardPopup.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/MenuScreens.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cMainMenu.h"

namespace {

// Distinct colours (in steps of 16) over a node's box: a flat fill has one, art and text many.
using screen_pixels::statsOf;
using screen_pixels::worldRectOf;

// Fixture for the drawn popups. Each test brings a screen to a resting state, takes a picture and
// then measures boxes of live nodes in it, so nothing may move between the picture and its checks.
class DailyScreenshotTest : public collection_test::CollectionTest {
 protected:
  DailyScreenshotTest() : CollectionTest(true) {}
  void SetUp() override {
    CollectionTest::SetUp();
    registerMenuScreens(*factory);
    // The popups are opened by their buttons here: the menu's own opening is spent.
    GameLogic::Singleton()->setDailyChallengePopupAutoShown(true);
  }
  // The login reward popup opened by its menu button, settled.
  cDailyLoginRewardPopup* openLoginReward(cMainMenu* menu) {
    // The wait accepts any popup the menu holds, so this helper suits the first popup opened on a
    // menu. It returns null when none arrives or when it is of another type; callers must assert
    // on the result.
    tapNode(menu->getLoginRewardButton());
    if (!runUntil([&] { return menu->getDailyPopup() != nullptr; })) return nullptr;
    driver->advanceTime(1.0f, 0.1f);
    return dynamic_cast<cDailyLoginRewardPopup*>(menu->getDailyPopup());
  }
  // Two challenges complete and one under way.
  void stageChallenges() {
    // The first request makes sure the account has challenges in its state before that state is
    // read and edited.
    GameLogic::Singleton()->requestPlayerChallenge();
    settle();
    nlohmann::json state = testControl({{"ledgerOf", cGamePlayer::singleton()->getPlayerId()}})["state"];
    auto& list = state["challenge"]["challenges"];
    // Progress is set to the challenge's own first parameter, its target, so the row counts as
    // complete whatever number the backend picked. The third challenge keeps the progress it came
    // with.
    list[0]["progress"] = list[0]["params"][0];
    list[1]["progress"] = list[1]["params"][0];
    // The whole edited state is written back, so everything outside the two progress values goes
    // back as it was read.
    testControl(
        {{"setFields", {{"playerId", cGamePlayer::singleton()->getPlayerId()}, {"fields", {{"state", state}}}}}});
    // The edit has changed the backend alone. This second request brings it into the client's
    // model, which the popups draw from.
    GameLogic::Singleton()->requestPlayerChallenge();
    settle();
  }
};

// Three popups are opened in turn on one menu, and each is closed before the next button is
// tapped. The challenges are staged before the menu opens.
TEST_F(DailyScreenshotTest, TheLoginRewardAndChallengePopupsDrawTheirArtAndTexts) {
  stageChallenges();
  cMainMenu* menu = openMainMenu();
  ASSERT_NE(menu, nullptr);
  cDailyLoginRewardPopup* login = openLoginReward(menu);
  ASSERT_NE(login, nullptr);
  const engine::Image loginPicture = picture("daily-login-reward");
  // The limits are lower bounds that grow with the amount of art in a node: a button needs more
  // than 6 colours, the whole background more than 30. A missing texture drawn as a flat fill
  // fails either one.
  EXPECT_GT(statsOf(loginPicture, login->getBackground()).coarseColours, 30);
  EXPECT_GT(statsOf(loginPicture, login->getClaimButton()).coarseColours, 6);
  ASSERT_NE(login->getTomorrow(), nullptr);
  EXPECT_GT(statsOf(loginPicture, login->getTomorrow()).coarseColours, 15);
  // The featured hero is one whose cards the backend's campaign grants: its collection panel
  // holds their tiles, its picture fills the middle; tomorrow's gems are named on the plate.
  const int featured = daily_login::featuredHero(GameLogic::Singleton()->getDailyLoginReward());
  EXPECT_FALSE(login->getCollectionTiles().empty()) << "hero " << featured;
  for (cCardDetailSmall* tile : login->getCollectionTiles()) EXPECT_EQ(tile->getCardDef()->getOwnerHeroId(), featured);
  // The name is looked for by its text among the background's direct children, so a label nested
  // deeper would not be found.
  bool named = false;
  for (engine::Node* child : login->getBackground()->getChildren())
    if (auto* text = dynamic_cast<engine::Label*>(child)) named = named || text->getString() == getHeroName(featured);
  EXPECT_TRUE(named) << getHeroName(featured);
  ASSERT_NE(login->getFeaturedHeroArt(), nullptr);
  const engine::Rect art = worldRectOf(login->getFeaturedHeroArt());
  EXPECT_GT(statsOf(loginPicture, login->getFeaturedHeroArt()).coarseColours, 10);
  // The hero's picture must leave the collection's first tile uncovered.
  EXPECT_FALSE(art.intersectsRect(worldRectOf(login->getCollectionTiles().front())));
  // These checks run only when tomorrow's node has an amount label. The y axis points up, so a
  // middle lower than the node's own lies in its bottom half.
  if (auto* amount = dynamic_cast<engine::Label*>(login->getTomorrow()->getChildByName("gem-amount"))) {
    EXPECT_TRUE(worldRectOf(login->getTomorrow())
                    .containsPoint(engine::Vec2(worldRectOf(amount).getMidX(), worldRectOf(amount).getMidY())));
    EXPECT_LT(worldRectOf(amount).getMidY(), worldRectOf(login->getTomorrow()).getMidY())
        << "on the ribbon at the bottom";
  }
  tapNode(login->getCloseButton());
  driver->advanceTime(1.0f, 0.1f);

  // A card day (day 2, as the model sees it after yesterday's claim): the card stands on
  // today's flag.
  cGamePlayer& player = *cGamePlayer::singleton();
  // Only the client's model is changed here; the backend still knows of no claim. That is enough
  // for drawing, and the claim button is left alone. With stored index 0 and a claim two days old,
  // today becomes index 1, the card day.
  player.setLastGetDailyLoginRewardCampaignId("welcome-week");
  player.setLastGetDailyLoginRewardIndex(0);
  player.setLastGetDailyLoginRewardDateTime(GameLogic::Singleton()->getCurrentDateTime() - cDuration(2 * 86400));
  tapNode(menu->getLoginRewardButton());
  // The comparison is with the earlier popup, since a plain null check would pass at once if the
  // menu still held the closed one.
  ASSERT_TRUE(runUntil([&] { return menu->getDailyPopup() != login; }));
  driver->advanceTime(1.0f, 0.1f);
  auto* cardDay = dynamic_cast<cDailyLoginRewardPopup*>(menu->getDailyPopup());
  ASSERT_NE(cardDay, nullptr);
  ASSERT_NE(cardDay->getTodayCardTile(), nullptr);
  const engine::Image cardPicture = picture("daily-login-reward-card-day");
  EXPECT_GT(statsOf(cardPicture, cardDay->getTodayCardTile()).coarseColours, 20);
  tapNode(cardDay->getCloseButton());
  driver->advanceTime(1.0f, 0.1f);

  tapNode(menu->getDailyChallengeButton());
  // Waiting on the type covers both cases: the cast gives null when there is no popup and also
  // when the menu still holds the login popup.
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<cDailyChallengePopup*>(menu->getDailyPopup()) != nullptr; }));
  driver->advanceTime(1.0f, 0.1f);
  auto* challenges = dynamic_cast<cDailyChallengePopup*>(menu->getDailyPopup());
  const engine::Image challengePicture = picture("daily-challenge");
  // The league's row comes first and the three challenges follow, so rows 1 and 2 are the staged
  // complete ones and row 3 is under way. The count is asserted because the checks below index up
  // to row 3.
  ASSERT_EQ(challenges->getRows().size(), 4u);
  // "Win 2 games in a row" counts games, not 0/1.
  const std::string inARow = formatText(menu_assets::ui("UI_DAILY_CHALLENGE_WIN_GAMES_IN_A_ROW"), {"2"});
  // The row is found by its title, and the checks inside the loop would be skipped silently if
  // none matched. The count makes a missing or doubled row fail.
  int streakRows = 0;
  for (cDailyChallengeTag* row : challenges->getRows())
    if (row->getTitle() && row->getTitle()->getString() == inARow) {
      ++streakRows;
      EXPECT_EQ(row->getProgressText()->getString(), "0/2");
      // The label's string was checked above; this checks the drawn pixels. The last argument
      // lists the wrong readings that the picture must not be taken for.
      EXPECT_TRUE(screen_pixels::showsText(challengePicture, row->getProgressText(), "0/2", {"0/1", "1/2", "2/2"}));
      EXPECT_TRUE(worldRectOf(row).containsPoint(
          engine::Vec2(worldRectOf(row->getProgressText()).getMidX(), worldRectOf(row->getProgressText()).getMidY())));
    }
  EXPECT_EQ(streakRows, 1);
  for (cDailyChallengeTag* row : challenges->getRows())
    EXPECT_GT(statsOf(challengePicture, row).coarseColours, 12) << row->getIndex();
  // A complete challenge's claim button in colour, one under way in gray: more colours.
  EXPECT_GT(statsOf(challengePicture, challenges->getRows()[1]->getClaimButton()).coarseColours,
            statsOf(challengePicture, challenges->getRows()[3]->getClaimButton()).coarseColours);
}

// The login reward's full collection panel as drawn: its title and the day counter read as
// they should, and each tile of the featured hero's cards stands inside the panel with its
// "x N" count under it, inside the panel too.
TEST_F(DailyScreenshotTest, TheFullCollectionPanelHoldsItsTitleTilesAndTheirCounts) {
  cMainMenu* menu = openMainMenu();
  ASSERT_NE(menu, nullptr);
  cDailyLoginRewardPopup* login = openLoginReward(menu);
  ASSERT_NE(login, nullptr);
  const engine::Image pixels = picture("daily-login-full-collection");
  ASSERT_NE(login->getCollectionPanel(), nullptr);
  // The panel's box is read once and shared by the checks below. Each edge allows one unit of
  // overhang, so a box that ends exactly on the border does not fail on rounding.
  const engine::Rect panel = worldRectOf(login->getCollectionPanel());
  auto inPanel = [&](const engine::Node* node) {
    const engine::Rect box = worldRectOf(node);
    return box.getMinX() >= panel.getMinX() - 1 && box.getMaxX() <= panel.getMaxX() + 1 &&
           box.getMinY() >= panel.getMinY() - 1 && box.getMaxY() <= panel.getMaxY() + 1;
  };

  // The alternatives are other captions of the same popup, so a label wired to the wrong text is
  // caught in the pixels.
  const std::string title = menu_assets::ui("UI_DAILY_LOGIN_REWARD_FULL_COLLECTION");
  EXPECT_TRUE(screen_pixels::showsText(
      pixels, login->getCollectionTitle(), title,
      {menu_assets::ui("UI_DAILY_LOGIN_REWARD_TITLE"), menu_assets::ui("UI_DAILY_LOGIN_REWARD_TOMORROW_REWARD")}));
  EXPECT_TRUE(inPanel(login->getCollectionTitle()));
  const DailyLoginRewardDef& campaign = GameLogic::Singleton()->getDailyLoginReward();
  const int days = static_cast<int>(campaign.getRewards().size());
  const std::string format = menu_assets::ui("UI_DAILY_LOGIN_REWARD_DAY");
  const int today = login->getDays().today;
  // The expected text goes through the same rule the unit tests cover, so what is tested here is
  // that the popup passes it the right format, day and number of days.
  EXPECT_EQ(login->getDayCounter()->getString(), daily_login::dayCounter(format, today, days));
  EXPECT_TRUE(inPanel(login->getDayCounter()));

  const HeroDef* hero = HeroDefInventory::Singleton()->find(daily_login::featuredHero(campaign));
  ASSERT_NE(hero, nullptr);
  // The expected tiles are worked out from the campaign and hero in the model. An empty list would
  // let the loop below pass without checking anything, hence the assertion.
  const auto expected = daily_login::fullCollection(campaign, *hero);
  ASSERT_FALSE(expected.empty()) << "the campaign grants the featured hero's cards";
  // Tiles, counts and expected entries are matched by index, so both sizes must agree before the
  // loop reads them.
  ASSERT_EQ(login->getCollectionTiles().size(), expected.size());
  ASSERT_EQ(login->getCollectionCounts().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Adds the card's id to every failure inside this pass of the loop.
    SCOPED_TRACE(expected[i].card->getCardId());
    cCardDetailSmall* tile = login->getCollectionTiles()[i];
    engine::Label* count = login->getCollectionCounts()[i];
    EXPECT_EQ(tile->getCardDef(), expected[i].card);
    EXPECT_TRUE(inPanel(tile)) << "the tile inside the panel";
    EXPECT_TRUE(inPanel(count)) << "its count inside the panel";
    // With y pointing up, the count's top edge may reach the tile's bottom edge and pass it by one
    // unit at most: a tile ending at 100 allows a count up to 101.
    EXPECT_LE(worldRectOf(count).getMaxY(), worldRectOf(tile).getMinY() + 1) << "the count under its tile";
    // The drawn number is told apart from its neighbours: a total of 1 must read "x 1" and not "x
    // 2" or "x 3".
    const auto shown = [](int n) { return formatText("x %d", {std::to_string(n)}); };
    EXPECT_TRUE(screen_pixels::showsText(pixels, count, shown(expected[i].total),
                                         {shown(expected[i].total + 1), shown(expected[i].total + 2)}));
  }
}

TEST_F(DailyScreenshotTest, TheBannerShowsBelowBattlePreparesPanel) {
  // The banner announces a complete, unclaimed challenge, so one has to exist before the screen
  // opens.
  stageChallenges();
  // The fixture registers the menu's screens; battle-prepare is registered here, and its game
  // logic installed, before it is opened.
  factory->registerScreen(battle_entry::cBattlePrepare::kScreenId,
                          [] { return battle_entry::cBattlePrepare::create(); });
  battle_entry::BattleEntryGameLogic::install();
  open(battle_entry::cBattlePrepare::kScreenId, engine::Integer::create(1));
  auto* prepare = current<battle_entry::cBattlePrepare>();
  ASSERT_NE(prepare, nullptr);
  // The banner is found by its type among the direct children of the node named "panel".
  cDailyChallengeBanner* banner = nullptr;
  for (engine::Node* child : prepare->tryGetNode("panel")->getChildren())
    if (auto* found = dynamic_cast<cDailyChallengeBanner*>(child)) banner = found;
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(runUntil([&] { return banner->isShown(); }, 100));
  driver->advanceTime(0.3f, 0.1f);
  const engine::Image pixels = picture("battle-prepare-banner");
  // The part below the panel shows the banner's text.
  screen_pixels::Box below = screen_pixels::boxOf(banner->getButton());
  below.h = 60;
  EXPECT_GT(screen_pixels::statsOf(pixels, below).coarseColours, 8);
}

}  // namespace
