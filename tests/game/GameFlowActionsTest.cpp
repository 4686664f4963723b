// The named actions against a scripted backend: for each, the request it sends, the
// event it raises and what the reply changes in the model, with the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include "GameFlowTestSupport.h"

#include "engine/core/Json.h"
#include "engine/core/UserDefault.h"
#include "framework/app/cApplication.h"
#include "game/config/NewGameConfig.h"
#include "game/db/DBValues.h"
#include "game/flow/VersionText.h"
#include "model/CardDef.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/cGamePlayer.h"
#include "platform/desktop/cDesktopApplication.h"

using quellmoor::test::GameFlowTest;
using quellmoor::test::ReceivedRequest;
using quellmoor::test::ScriptedReply;
namespace Event = GameLogicEvent;

namespace {

cGamePlayer& player() { return *cGamePlayer::singleton(); }
// Card numbers count from 1 as in the backend's data, while getCard takes an index from 0, so
// card(1003, 2) is getCard(1). The hero must be among the loaded definitions.
CardDef* card(int heroId, int cardNum) { return HeroDefInventory::Singleton()->find(heroId)->getCard(cardNum - 1); }
int owned(int heroId, int cardNum) { return player().getPlayerCardInventory()->getCardCount(card(heroId, cardNum)); }
// The decks checked here are variation 0, the first one of each hero.
cHeroVariation* deck(int heroId) { return player().getPlayerHeroInventory()->find(heroId)->getVariation(0); }

class GameFlowActionsTest : public GameFlowTest {};

TEST_F(GameFlowActionsTest, TheStartUpChainKeepsTheStartVersionConfigurationAndOverrides) {
  // The start version comes with the connect reply, ahead of the configuration, and is read back
  // as 5 below.
  cloud("connect", R"("config":{"attributes":{"App_StartResourceVersion":5}})");
  route("/1/config", [](const ReceivedRequest&) {
    return ScriptedReply{200, R"({"params":{"DrawCards_Gold1":1200,"Chat_MaxHistory":30,)"
                              R"("Battle_BackgroundAppearWeight":[5,0,1]}})"};
  });
  rows("/1/classes/DEF_Card",
       R"([{"heroId":1003,"cardNum":2,"default":false,"dustShop":true,"fake":false,"drawRateGold":15,)"
       R"("drawRateGem":0,"dustBuy":400,"dustSell":40,"unlockLevel":3}])");
  // One at a time, as the loading screen walks them: replies of parallel requests come in any order.
  logic->connectToParse();
  run();
  logic->requestGameConfig();
  run();
  logic->requestCardDefData();
  run();
  EXPECT_EQ(heard, (std::vector<int>{Event::ConnectParseSuccess, Event::RequestGameConfigSuccess,
                                     Event::RequestCardDefDataSuccess}));
  EXPECT_EQ(logic->getFirstResourceVersion(), 5);
  EXPECT_EQ(NewGameConfig::Singleton()->getDrawCardsGold1(), 1200);
  EXPECT_EQ(NewGameConfig::Singleton()->getChatMaxHistory(), 30);
  EXPECT_EQ(NewGameConfig::Singleton()->getBattleBackgroundAppearWeight(), (std::vector<int>{5, 0, 1}));
  EXPECT_EQ(lastQuery("/1/classes/DEF_Card", "order"), "heroId");
  EXPECT_EQ(lastQuery("/1/classes/DEF_Card", "limit"), "1000");

  // The card rows are checked on definitions loaded after them, so this call has to follow the
  // request. A draw rate of 15 makes card 2 a gold draw, a rate of 0 keeps it out of the gem draw.
  logic->loadDefinitionFiles();
  EXPECT_TRUE(card(1003, 2)->getIsGoldDraw());
  EXPECT_FALSE(card(1003, 2)->getIsGemDraw());
  EXPECT_EQ(card(1003, 2)->getDustBuy(), 400);
  EXPECT_EQ(card(1003, 2)->getUnlockLevel(), 3);
}

TEST_F(GameFlowActionsTest, SignUpStoresTheNewUserOnlyOnSuccessAndRetriesConnectingErrorsWithNewIds) {
  int signUps = 0;
  // Four connecting errors, then a success: tries 1 to 3 come within the first run, the fourth and
  // the fifth each need another second on the clock.
  route("/1/functions/signUp", [&signUps](const ReceivedRequest&) {
    ++signUps;
    if (signUps <= 4) return ScriptedReply{200, R"({"result":{"replyStr":"connectingError"}})"};
    return ScriptedReply{200, R"({"result":{"replyStr":"","serverTime":"2027-01-01T00:00:00.000Z","success":true}})"};
  });
  ASSERT_TRUE(logic->needSignUp());
  logic->signUp("Wanda", "gc-1");
  run();
  EXPECT_EQ(signUps, 3) << "after the third quick try the next waits a second";
  wall.advance(1);
  run();
  EXPECT_EQ(signUps, 4);
  wall.advance(1);
  run();
  EXPECT_EQ(signUps, 5);
  const auto sent = requestsTo("/1/functions/signUp");
  // A set, so a user name used twice would leave fewer than five entries.
  std::set<std::string> usernames;
  for (const auto& request : sent)
    usernames.insert(engine::parseJson(request.body).dictionary()->getString("username"));
  EXPECT_EQ(usernames.size(), 5u) << "every try has new ids";
  EXPECT_EQ(heard, std::vector<int>{Event::SignUpSuccess});
  auto last = lastBody("/1/functions/signUp");
  EXPECT_EQ(last->getString("displayName"), "Wanda");
  // The stored name and the model's session must be those of the fifth try, the one the backend
  // accepted, not those of an earlier one.
  EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(GameLogic::kUsernameSetting),
            last->getString("username"));
  EXPECT_EQ(player().getLoginSession(), last->getString("loginSession"));
  EXPECT_FALSE(logic->needSignUp());
}

TEST_F(GameFlowActionsTest, ASignUpWithoutSuccessRaisesConnectingErrorAndStoresNothing) {
  // The backend does answer here, but without success; that is treated like a connecting error,
  // and the player still has to sign up.
  cloud("signUp", R"("success":false)");
  logic->signUp("Wanda", "");
  run();
  EXPECT_EQ(heard, std::vector<int>{Event::ConnectingError});
  EXPECT_TRUE(logic->needSignUp());
}

TEST_F(GameFlowActionsTest, LoginSendsTheStoredUserWithAFreshSession) {
  engine::UserDefault::getInstance()->setStringForKey(GameLogic::kUsernameSetting, "stored-user");
  cloud("login", "");
  logic->login();
  run();
  auto body = lastBody("/1/functions/login");
  EXPECT_EQ(body->getString("username"), "stored-user");
  // The session is made anew for the login, and the one sent is the one the model keeps.
  EXPECT_NE(body->getString("loginSession"), "session-1");
  EXPECT_EQ(player().getUsername(), "stored-user");
  EXPECT_EQ(player().getLoginSession(), body->getString("loginSession"));
  EXPECT_EQ(heard, std::vector<int>{Event::LoginSuccess});
}

TEST_F(GameFlowActionsTest, PlayerDataFillsTheModel) {
  // One reply fills every part of the model: the user's fields, card counts per hero, deck
  // contents per variation and purchase counts. A key left out, such as the friend battle reward,
  // reads as empty or 0.
  cloud("requestPlayerData",
        R"("user":{"createdAt":"2026-12-01T10:00:00.000Z","playerId":77,"score":950,"leagueId":6,"topLeagueId":7,)"
        R"("displayName":"Wanda","gold":500,"gem":40,"token":3,"dust":90,)"
        R"("fullStaminaEndDate":{"__type":"Date","iso":"2027-01-01T00:10:00.000Z"},)"
        R"("todayBattleCount":2,"todayWinBattleCount":1,"todayFriendBattleCount":0,"lastDailyRewardLeagueId":5,)"
        R"("missionPlayBattleGemBattleCount":4,"missionWinBattleGemProgress":3,"missionWinBattleGemClaimedId":0,)"
        R"("lastGetDailyLoginRewardCampaignId":"c1","lastGetDailyLoginRewardIndex":2,)"
        R"("winLeagueBattleReward":{"cards":[[1003,4]]},"latestClearPVEBattleId":2,"totalWinBattleCount":9,)"
        R"("clearPVEMapBattleIdAr":[1,2],"type":"Player","getRatingReward":true},)"
        R"("heroAr":[{"heroId":1003,"exp":0,"card1Qty":10,"card2Qty":3}],)"
        R"("heroVariationAr":[{"heroId":1003,"variationIndex":0,"card1":8,"card3":2}],)"
        R"("playerIAPAr":{"gemlist_1":2})");
  logic->requestPlayerData();
  run();
  EXPECT_EQ(heard, std::vector<int>{Event::RequestPlayerDataSuccess});
  EXPECT_EQ(player().getPlayerId(), 77);
  EXPECT_EQ(player().getGameCenterId(), "") << "a missing games-service id reads as empty";
  EXPECT_EQ(player().getTopLeagueId(), 7);
  EXPECT_EQ(player().getLastDailyRewardLeagueId(), 5) << "read from its own key, not the top league";
  EXPECT_EQ(player().getLastGem(), 40);
  // The reward names a card by hero id and a card number from 1, so [1003,4] is the hero's fourth
  // card.
  EXPECT_EQ(player().getWinLeagueBattleRewardCard(), card(1003, 4));
  EXPECT_EQ(player().getPlayFriendBattleRewardDust(), 0);
  // The key has another name than the field: missionPlayBattleGemBattleCount, 4 in the reply,
  // becomes this progress.
  EXPECT_EQ(player().getMissionPlayBattleGemProgress(), 4);
  EXPECT_EQ(owned(1003, 1), 10);
  EXPECT_EQ(owned(1003, 2), 3);
  EXPECT_EQ(deck(1003)->getEquippedCardCount(card(1003, 3)), 2);
  // Eight copies of card 1 and two of card 3 make a deck of ten.
  EXPECT_EQ(deck(1003)->getEquipCardCount(), 10);
  EXPECT_EQ(logic->getIAPPurchaseCount("gemlist_1"), 2);
  EXPECT_EQ(logic->getTutorialTriggerStep(4), 6);
  EXPECT_EQ(logic->getCurrentStamina(), 28);
  // Counted by date, 1 December to 1 January is 31 days, whatever the hour the account was made.
  EXPECT_EQ(logic->getDaysPlayed(), 31);
  auto& games = platform::desktop::cDesktopApplication::shared()->services().gamesService;
  ASSERT_FALSE(games.reportedScores.empty());
  // The total of won battles, 9 in the reply, is the score handed to the platform's games service.
  EXPECT_EQ(games.reportedScores.back().second, 9);

  // A second reply without a reset lists the cleared map battles twice; the answers stay.
  logic->requestPlayerData();
  run();
  EXPECT_EQ(player().getClearPVEMapBattleIdAr().size(), 4u);
  EXPECT_TRUE(logic->isPVEMapBattleClear(2));
}

TEST_F(GameFlowActionsTest, DrawsGrantTheCardsAndSpendTheKnownPrice) {
  // Normal and discounted prices for ten gem draws both come from here. The window ends ten
  // seconds into 2027, so a step of 11 s is enough to close it.
  route("/1/config", [](const ReceivedRequest&) {
    return ScriptedReply{200,
                         R"({"params":{"DrawCards_Gold10":9000,"DrawCards_Gem10":270,"DrawCards_DiscountGem10":200,)"
                         R"("DrawCards_DiscountStartDate":{"__type":"Date","iso":"2026-12-31T00:00:00.000Z"},)"
                         R"("DrawCards_DiscountEndDate":{"__type":"Date","iso":"2027-01-01T00:00:10.000Z"}}})"};
  });
  logic->requestGameConfig();
  run();
  player().setGold(10000);
  player().setGem(1000);
  // 1004 owns nothing: its first card unlocks it. 1003 plays already: its first card is one more copy.
  player().getPlayerCardInventory()->updatePlayerCardToQuantity(card(1003, 1), 12);
  // One card in the deck beforehand tells a kept deck from one that was filled again with ten.
  deck(1003)->equipCard(card(1003, 2));
  cloud("drawCards_1_3", R"("drawnCardAr":[[1004,1],[1003,1],[1003,5]])");
  logic->drawCards(true, 10);
  run();
  EXPECT_EQ(lastBody("/1/functions/drawCards_1_3")->getInteger("drawCount"), 10);
  EXPECT_EQ(player().getGold(), 1000);
  // Unlocking a hero grants ten copies of its first card and fills its deck with them, while for
  // 1003 the same kind of entry only moves 12 to 13. These counts must be read before the gem
  // draws, whose scripted reply names the same cards again.
  EXPECT_EQ(owned(1004, 1), 10);
  EXPECT_EQ(deck(1004)->getEquipCardCount(), 10);
  EXPECT_EQ(owned(1003, 1), 13);
  EXPECT_EQ(deck(1003)->getEquipCardCount(), 1) << "an owned hero's deck is not wiped";
  EXPECT_EQ(owned(1003, 5), 1);
  // The list holds the cards the reply named, three here, not the ten that were asked for.
  EXPECT_EQ(logic->getLastDrawnCards().size(), 3u);

  logic->drawCards(false, 10);  // inside the discount window
  run();
  // 1000 - 200 at the discounted price; once the window has closed the next draw takes the normal
  // 270, and 800 - 270 leaves 530.
  EXPECT_EQ(player().getGem(), 800);
  wall.advance(11);  // past the end date
  logic->drawCards(false, 10);
  run();
  EXPECT_EQ(player().getGem(), 530);
  EXPECT_EQ(heard, (std::vector<int>{Event::RequestGameConfigSuccess, Event::DrawCardsSuccess, Event::DrawCardsSuccess,
                                     Event::DrawCardsSuccess}));
}

TEST_F(GameFlowActionsTest, DrawsWithoutRemotePricesSpendTheGameConfigurationsAndTheTutorialHasNoDiscount) {
  const GameConfig& local = *GameConfig::Singleton();
  ASSERT_GT(local.getDrawGold1(), 0);
  ASSERT_GT(local.getDrawGem10(), 0);
  player().setGold(100000);
  player().setGem(10000);
  // With no cards in the reply only the price changes the model, so each balance shows exactly
  // what was charged.
  cloud("drawCards_1_3", R"("drawnCardAr":[])");
  logic->drawCards(true, 1);
  run();
  EXPECT_EQ(player().getGold(), 100000 - local.getDrawGold1());
  logic->drawCards(false, 10);
  run();
  EXPECT_EQ(player().getGem(), 10000 - local.getDrawGem10());

  // From here on the remote configuration prices a single gem draw, but not ten. A price missing
  // there falls back: the discounted ten to the normal ten, and that to the local GameConfig.
  route("/1/config", [](const ReceivedRequest&) {
    return ScriptedReply{200, R"({"params":{"DrawCards_Gem1":30,"DrawCards_DiscountGem1":20,)"
                              R"("DrawCards_DiscountStartDate":{"__type":"Date","iso":"2026-12-31T00:00:00.000Z"},)"
                              R"("DrawCards_DiscountEndDate":{"__type":"Date","iso":"2027-01-02T00:00:00.000Z"}}})"};
  });
  logic->requestGameConfig();
  run();
  EXPECT_TRUE(logic->isDrawCardsDiscountOpen());
  EXPECT_EQ(GameLogic::drawCardsPrice(false, 1, true), 20);
  EXPECT_EQ(GameLogic::drawCardsPrice(false, 1, false), 30);
  EXPECT_EQ(GameLogic::drawCardsPrice(false, 10, true), local.getDrawGem10()) << "no discounted ten: the normal one";
  logic->tutorialMode = true;
  EXPECT_FALSE(logic->isDrawCardsDiscountOpen()) << "the tutorial pays the normal price";
  logic->tutorialMode = false;
}

TEST_F(GameFlowActionsTest, TheDustShopSellsAndBuysAtTheCardsPrices) {
  CardDef* third = card(1003, 3);
  // Prices set by hand, so the sums below do not depend on the definition files. Of 7 copies 2 are
  // kept, and 5 sold at 20 bring the dust from 1000 to 1100.
  third->setDustSell(20);
  third->setDustBuy(100);
  player().getPlayerCardInventory()->updatePlayerCardToQuantity(third, 7);  // the decks need 2 of it
  player().setDust(1000);
  // The same plain reply serves all six functions. It names no amounts, so the controller has to
  // work out every change from what it knows itself.
  for (const char* function :
       {"sellAllCards", "sellOneCard", "buyCardByDust", "buyTokenByDust", "editHeroCards", "confirmHeroTeam"})
    cloud(function, "");
  logic->sellAllCards();
  run();
  EXPECT_EQ(owned(1003, 3), 2);
  EXPECT_EQ(player().getDust(), 1100);
  // Selling a single copy may go below the two the decks need, where selling all stops: 2 becomes
  // 1.
  logic->sellOneCard(1003, 3);
  run();
  EXPECT_EQ(owned(1003, 3), 1);
  EXPECT_EQ(player().getDust(), 1120);
  logic->buyCardByDust(1003, 3);
  run();
  EXPECT_EQ(owned(1003, 3), 2);
  EXPECT_EQ(player().getDust(), 1020);
  logic->buyTokenByDust();
  run();
  // The tokens cost 300 dust for five: 1020 - 300 = 720.
  EXPECT_EQ(player().getDust(), 720);
  EXPECT_EQ(player().getSkillToken(), 5);
  // The last eight numbers are the counts of cards 1 to 8 and add up to a deck of ten: 2 + 2 and
  // six times 1.
  logic->editHeroCards(1003, 1, 2, 2, 1, 1, 1, 1, 1, 1);
  run();
  logic->confirmHeroTeam({1003, 1004});
  run();
  EXPECT_EQ(lastBody("/1/functions/editHeroCards")->getInteger("card8Count"), 1);
  EXPECT_EQ(lastBody("/1/functions/confirmHeroTeam")->getArray("heroIdAr")->count(), 2u);
  EXPECT_EQ(heard, (std::vector<int>{Event::SellAllCardsSuccess, Event::SellOneCardSuccess, Event::BuyCardByDustSuccess,
                                     Event::BuyTokenByDustSuccess, Event::EditHeroCardsSuccess,
                                     Event::ConfirmHeroTeamSuccess}));
}

TEST_F(GameFlowActionsTest, ARefusedReplyChangesNothingAndTheModesKeepTheShopsQuiet) {
  // The refusal arrives with status 200 and is told only by replyStr, so dust may be deducted only
  // once the reply has been read, not when the request goes out.
  route("/1/functions/buyTokenByDust", [](const ReceivedRequest&) {
    return ScriptedReply{200, R"({"result":{"replyStr":"actionFail","serverTime":"2027-01-01T00:00:00.000Z"}})"};
  });
  player().setDust(1000);
  logic->buyTokenByDust();
  run();
  EXPECT_EQ(heard, std::vector<int>{Event::ActionFail});
  EXPECT_EQ(player().getDust(), 1000);
  // In tutorial mode none of the three calls below sends a request; the count stays at the 1 of
  // the refused purchase.
  logic->tutorialMode = true;
  logic->buyTokenByDust();
  logic->drawCards(true, 1);
  logic->requestFriendList();
  run();
  EXPECT_EQ(peer.requestCount(), 1u);
}

TEST_F(GameFlowActionsTest, DrawEventAndDailyLoginCampaignsAreTheLatestStartedOnes) {
  // The latest start that is not after now wins, so 29 December beats 22 December. The next start,
  // 2 January, is the moment the answer expires.
  rows("/1/classes/DEF_DrawEvent",
       R"([{"startDate":{"__type":"Date","iso":"2027-01-02T00:00:00.000Z"},"heroId":1005,"youtubeId":"later"},)"
       R"({"startDate":{"__type":"Date","iso":"2026-12-29T00:00:00.000Z"},"heroId":1004,"youtubeId":"now"},)"
       R"({"startDate":{"__type":"Date","iso":"2026-12-22T00:00:00.000Z"},"heroId":1003,"youtubeId":"old"}])");
  // The end of c2 is taken from the start of the campaign after it. The third reward of c2 holds
  // nothing and is dropped, which leaves two.
  rows("/1/classes/DEF_DailyLoginReward",
       R"([{"campaignId":"future","startDate":{"__type":"Date","iso":"2027-02-01T00:00:00.000Z"},"rewards":[]},)"
       R"({"campaignId":"c2","startDate":{"__type":"Date","iso":"2026-12-30T00:00:00.000Z"},)"
       R"("rewards":[{"gem":5},{"card":[1003,6,3]},{}]}])");
  logic->requestDrawEventHero();
  run();
  logic->requestDailyLoginReward();
  run();
  EXPECT_EQ(logic->getDrawEventHero(), HeroDefInventory::Singleton()->find(1004));
  EXPECT_EQ(logic->getDrawEventYoutubeId(), "now");
  EXPECT_EQ(formatBackendDate(logic->getDrawEventHeroExpiryDateTime()), "2027-01-02T00:00:00.000Z");
  const DailyLoginRewardDef& campaign = logic->getDailyLoginReward();
  EXPECT_EQ(campaign.getCampaignId(), "c2");
  EXPECT_EQ(formatBackendDate(campaign.getEndDateTime()), "2027-02-01T00:00:00.000Z");
  ASSERT_EQ(campaign.getRewards().size(), 2u);
  EXPECT_TRUE(logic->isDailyLoginRewardReady());

  // A new campaign starts at reward 0 whatever the old index was; the next claim takes 1.
  player().setLastGetDailyLoginRewardCampaignId("c1");
  player().setLastGetDailyLoginRewardIndex(4);
  player().setGem(10);
  cloud("claimDailyLoginReward", "");
  logic->claimDailyLoginReward();
  run();
  // Reward 0 holds 5 gems, so 10 becomes 15; the old index 4 counted for c1 only.
  EXPECT_EQ(player().getGem(), 15);
  EXPECT_EQ(player().getLastGetDailyLoginRewardIndex(), 0);
  logic->claimDailyLoginReward();
  run();
  EXPECT_EQ(owned(1003, 6), 3) << "every copy the reward holds";
  EXPECT_EQ(player().getLastGetDailyLoginRewardIndex(), 1);
  EXPECT_EQ(heard, (std::vector<int>{Event::RequestDrawEventHeroSuccess, Event::RequestDailyLoginRewardSuccess,
                                     Event::ClaimDailyLoginRewardSuccess, Event::ClaimDailyLoginRewardSuccess}));
  // 31 days on from 1 January is 1 February, where the campaign ends, so nothing is ready any
  // more.
  wall.advance(31 * 86400);
  EXPECT_FALSE(logic->isDailyLoginRewardReady());
}

// With no campaign running an ended one's hero and video are gone, and the answer holds until
// the next one starts, or a while with none planned: the draw shop asks again only once the
// expiry has passed, and would ask on every frame otherwise.
TEST_F(GameFlowActionsTest, WithNoDrawEventRunningTheAnswerHoldsAndAnEndedEventIsGone) {
  const std::string events = "/1/classes/DEF_DrawEvent";
  rows(events, R"([{"startDate":{"__type":"Date","iso":"2026-12-29T00:00:00.000Z"},"heroId":1004,"youtubeId":"now"}])");
  logic->requestDrawEventHero();
  run();
  ASSERT_EQ(logic->getDrawEventHero(), HeroDefInventory::Singleton()->find(1004));

  // Taken off the table, with the next one planned.
  rows(events,
       R"([{"startDate":{"__type":"Date","iso":"2027-01-02T00:00:00.000Z"},"heroId":1005,"youtubeId":"later"}])");
  logic->requestDrawEventHero();
  run();
  // The ended event is cleared although the reply still lists a row, since that row has not
  // started; its start on 2 January becomes the time to ask again.
  EXPECT_EQ(logic->getDrawEventHero(), nullptr);
  EXPECT_EQ(logic->getDrawEventYoutubeId(), "");
  EXPECT_EQ(formatBackendDate(logic->getDrawEventHeroExpiryDateTime()), "2027-01-02T00:00:00.000Z");

  // None ever ran, none is planned: the answer still holds beyond now.
  logic->resetData();
  rows(events, "[]");
  logic->requestDrawEventHero();
  run();
  EXPECT_EQ(logic->getDrawEventHero(), nullptr);
  // An expiry left at 2 January would pass this check too, so the data has to be reset before the
  // empty table is asked for.
  EXPECT_TRUE(logic->getDrawEventHeroExpiryDateTime() > logic->getCurrentDateTime());
}

TEST_F(GameFlowActionsTest, RewardsGrantTheLocallyKnownAmountsAndStampTheirDates) {
  const GameConfig& config = *GameConfig::Singleton();
  player().setGem(100);
  player().setDust(0);
  player().setPlayFriendBattleRewardDust(0);
  // One reply body serves all six functions; the league 4 in it decides which league's daily gems
  // are expected below.
  for (const char* function : {"getLeagueDailyReward", "redeemRatingReward", "redeemShareVideoReward",
                               "refillAllStamina", "getPlayFriendBattleReward", "missionWinBattleGemClaim"})
    cloud(function, R"("lastDailyRewardLeagueId":4)");
  cloud("requestBattleReward", R"("playFriendBattleReward":{"dust":25})");
  // Fetched before the claims, because the friend battle claim pays out the 25 dust made known by
  // this reply.
  logic->requestBattleReward();
  run();
  // Four claims are in flight together and their replies may come in any order, so the checks
  // below use sums and no event order.
  logic->getLeagueDailyReward();
  logic->redeemRatingReward();
  logic->redeemShareVideoReward();
  logic->getPlayFriendBattleReward();
  run();
  const LeagueDef league4 = GameLogic::getLeague(4);
  EXPECT_EQ(player().getGem(), 100 + league4.getDailyGem() + config.getShareVideoPrizeGem());
  EXPECT_EQ(player().getDust(), config.getRatingPrizeDust() + 25);
  EXPECT_EQ(logic->getTutorialTriggerStep(4), 6);
  EXPECT_GT(logic->getLeagueDailyRewardRemainDuration().getTotalSecond(), 0);
  EXPECT_GT(logic->getShareVideoRewardRemainDuration().getTotalSecond(), 0);

  // An end date 3000 s ahead means stamina is missing, so the refill has something to do. The
  // price is checked against the balance taken just before it.
  player().setFullStaminaEndDateTime(logic->getCurrentDateTime() + cDuration(3000));
  const int gems = player().getGem();
  logic->refillAllStamina();
  run();
  EXPECT_EQ(player().getGem(), gems - config.getPlayerGemsForRefillAllStamina());
  EXPECT_EQ(logic->getCurrentStamina(), config.getPlayerMaxStamina());

  // Stages of 3, 5, ... wins: three wins reach the first, claimed it moves on.
  player().setMissionWinBattleGemProgress(3);
  player().setMissionWinBattleGemClaimedId(0);
  // No stage is claimed yet, so the first is current and shows all 3 wins. Claiming it moves on to
  // stage 2 with those wins used up, hence the progress of 0 at the end.
  EXPECT_EQ(logic->getCurrentMissionWinBattleGemDef().getMissionId(), 1);
  EXPECT_EQ(logic->getCurrentMissionWinBattleGemProgress(), 3);
  logic->claimMissionWinBattleGem();
  run();
  EXPECT_EQ(lastBody("/1/functions/missionWinBattleGemClaim")->getInteger("missionId"), 1);
  EXPECT_EQ(logic->getCurrentMissionWinBattleGemDef().getMissionId(), 2);
  EXPECT_EQ(logic->getCurrentMissionWinBattleGemProgress(), 0);
}

TEST_F(GameFlowActionsTest, ChallengeProgressIsSentOnlyWhenItCounts) {
  const std::string challenges =
      R"("challengeData":{"expiryDate":{"__type":"Date","iso":"2027-01-02T00:00:00.000Z"},"challenges":[)"
      R"({"type":2,"params":[3],"rewards":{"gem":7}},{"type":0,"params":[2,1003],"rewards":{"card":[1003,7]}}],)"
      R"("challenge1Progress":0,"challenge2Progress":1})";
  cloud("requestPlayerChallenge", challenges);
  cloud("commitPlayerChallenge", challenges);
  cloud("claimPlayerChallenge", challenges);
  logic->requestPlayerChallenge();
  run();
  ASSERT_TRUE(logic->isPlayerChallengeReady());
  ASSERT_EQ(player().getPlayerChallenges().size(), 2u);
  // Three wins in a row are reached once or not at all, so params [3] gives a total of 1, not 3.
  // The other challenge asks for 2 with hero 1003, and its total is 2.
  EXPECT_EQ(player().getPlayerChallenges()[0].getTotalProgress(), 1);
  EXPECT_EQ(player().getPlayerChallenges()[1].getTotalProgress(), 2);
  logic->commitPlayerChallenge(2, 2);     // below the three wins in a row: nothing
  logic->commitPlayerChallenge(0, 1004);  // another hero: nothing
  run();
  EXPECT_TRUE(requestsTo("/1/functions/commitPlayerChallenge").empty());
  logic->commitPlayerChallenge(2, 3);
  run();
  // What goes out is 1, not the streak length of 3, in line with the challenge's total of 1.
  EXPECT_EQ(lastBody("/1/functions/commitPlayerChallenge")->getInteger("param"), 1);
  logic->claimPlayerChallengeReward(player().getPlayerChallenges()[1]);
  run();
  // The card comes from the rewards of the challenge passed in, here the second one with [1003,7].
  EXPECT_EQ(owned(1003, 7), 1);
  EXPECT_EQ(heard, (std::vector<int>{Event::RequestPlayerChallengeSuccess, Event::CommitPlayerChallengeSuccess,
                                     Event::ClaimPlayerChallengeSuccess}));
}

// Card counts come from the backend: a count no deck can hold is bounded by the deck, not
// looped over (2147483647 equips, each refused, held the controller for minutes).
TEST_F(GameFlowActionsTest, ATeamReplyWithHugeCardCountsIsBoundedByTheDeck) {
  // The first two counts are the largest int and the third the smallest, while 9.9e18 does not
  // even fit a signed 64-bit integer. The fifth to eighth are ordinary.
  cloud("requestPlayerInfo", R"("found":true,"displayName":"Eve","type":"Player",)"
                             R"("heroes":{"1003":[2147483647,2147483647,-2147483648,9.9e18,1,1,1,1]})");
  logic->requestPlayerInfo(9);
  run();
  cOtherPlayer* eve = logic->getPlayerInfo(9);
  ASSERT_NE(eve, nullptr);
  ASSERT_EQ(eve->getHeroTeam().size(), 1u);
  EXPECT_EQ(eve->getHeroTeam()[0]->getHeroEquipCardCount(0), 10);
  // Card 1 takes all ten places, so the huge second count and the ordinary ones find no room left.
  EXPECT_EQ(eve->getHeroTeam()[0]->getHeroEquippedCardCountByCardIndex(0, 0), 10);
}

TEST_F(GameFlowActionsTest, FriendsAndLookUpsKeepOneTableOfKnownPlayers) {
  // Ann arrives as a friend and Bob as a pending one; both enter the same table and differ only in
  // how they stand to the player.
  cloud("requestFriendList", R"("friendList":[{"playerId":5,"displayName":"Ann","type":"Player"}])");
  cloud("requestPendingFriendList", R"("pendingFriendList":[{"playerId":6,"displayName":"Bob"}])");
  cloud("addFriend", R"("alreadySent":false)");
  cloud("acceptFriend", "");
  cloud("requestPlayerInfo", R"("found":true,"displayName":"Cid","type":"Player","heroes":{"1003":[3,3,1,1,1,1,0,0]},)"
                             R"("heroesExp":{"1003":100})");
  logic->requestFriendList();
  run();
  logic->requestPendingFriendList();
  run();
  EXPECT_EQ(logic->getFriendList().size(), 1u);
  EXPECT_EQ(logic->getPendingFriendList().size(), 1u);
  logic->addFriend(6);  // Bob had asked us: a friend at once
  run();
  logic->acceptFriend(99);  // unknown: the table stays
  run();
  logic->requestPlayerInfo(8);
  run();
  // The two are Ann and Bob. Cid was only looked up, so he is known without being a friend, and
  // accepting 99 added nobody.
  EXPECT_EQ(logic->getFriendList().size(), 2u);
  EXPECT_EQ(logic->getKnownPlayers().size(), 3u);
  cOtherPlayer* cid = logic->getPlayerInfo(8);
  ASSERT_NE(cid, nullptr);
  ASSERT_EQ(cid->getHeroTeam().size(), 1u);
  // 3 + 3 + 1 + 1 + 1 + 1 + 0 + 0 = 10 cards.
  EXPECT_EQ(cid->getHeroTeam()[0]->getHeroEquipCardCount(0), 10);
  EXPECT_GT(cid->getHeroTeam()[0]->getCurrentTotalExp(), 0);

  cloud("requestFriendList", R"("friendList":[])");
  logic->requestFriendList();
  run();
  EXPECT_TRUE(logic->getFriendList().empty()) << "former friends stay known, as nobody's friend";
  EXPECT_EQ(logic->getKnownPlayers().size(), 3u);

  cloud("requestPlayerInfo", R"("found":false)");
  logic->requestPlayerInfo(9);
  run();
  EXPECT_EQ(heard, (std::vector<int>{Event::RequestFriendList, Event::RequestPendingFriendList, Event::AddFriend,
                                     Event::AcceptFriend, Event::RequestPlayerInfoSuccess, Event::RequestFriendList,
                                     Event::RequestPlayerInfoNotFound}));
  EXPECT_TRUE(logic->isAddFriendNewNotice(42));
  EXPECT_FALSE(logic->isCardNewNotice(100105));
}

TEST_F(GameFlowActionsTest, PracticeAndCampaignMapBattlesStartAndSettle) {
  const GameConfig& config = *GameConfig::Singleton();
  const PVEBattleDef practice = config.getPVEBattleDefs().front();
  player().setGem(50);
  player().setGold(0);
  cloud("playPVE_1_1_3", R"("fullStaminaEndDate":{"__type":"Date","iso":"2027-01-01T00:05:00.000Z"},"newGem":50)");
  // newGem is the balance after the battle, not an amount to add: the player ends with 60 gems,
  // not 50 + 60.
  cloud("winPVE", R"("firstClear":true,"newGem":60)");
  logic->playPVE(practice.getBattleId());
  run();
  EXPECT_EQ(logic->getEndPVEInfo().getPVEBattleDef().getBattleId(), practice.getBattleId());
  logic->winPVE();
  run();
  EXPECT_EQ(player().getGold(), practice.getRewardGold());
  EXPECT_EQ(player().getGem(), 60);
  EXPECT_EQ(player().getLatestClearPVEBattleId(), practice.getBattleId());
  // A first clear unlocks the prize hero, which brings ten copies of its first card. The check
  // allows more, as some may be owned already.
  EXPECT_GE(owned(practice.getPrizeHeroId(), 1), 10);
  EXPECT_TRUE(logic->getEndPVEInfo().getFirstClear());
  // No run follows, because a loss is settled at once without waiting for a reply. It pays a share
  // of the reward gold, cut to a whole number.
  logic->losePVE();
  EXPECT_EQ(player().getGold(),
            practice.getRewardGold() + static_cast<int>(practice.getRewardGold() * config.getPVELoseRewardGoldRatio()));

  const PVEMapBattleDef first = logic->getPVEMapBattleDefByBattleID(1);
  cloud("playPVEMap_1_1_3", R"("newGem":60)");
  cloud("winPVEMap", R"("firstClear":false,"newGem":99)");
  logic->playPVEMap(1);
  run();
  logic->winPVEMap();
  run();
  EXPECT_EQ(player().getGem(), 60) << "not a first clear: the gems stay";
  // Winning alone does not mark the map battle as cleared; that too hangs on firstClear in the
  // reply.
  EXPECT_FALSE(logic->isPVEMapBattleClear(1));
  EXPECT_EQ(logic->getEndPVEMapInfo().getPVEMapBattleDef().getBattleId(), first.getBattleId());
  EXPECT_EQ(logic->getPVEMapBattleDefByBattleID(13).getBattleId(), 13);
  EXPECT_EQ(heard, (std::vector<int>{Event::PlayPVE, Event::WinPVE, Event::LosePVE, Event::PlayPVEMap,
                                     Event::WinPVEMapReply}));
}

TEST_F(GameFlowActionsTest, LeagueWinsAndLossesSettleScoreLeagueAndCurrency) {
  const GameConfig& config = *GameConfig::Singleton();
  // A win into the next league: score 990 + win score 20 reaches league 6 (1000).
  player().setLeagueId(5);
  player().setScore(990);
  player().setGold(0);
  player().setGem(10);
  // The computer opponent takes two replies: this one gives the id of a random player, the next
  // describes that player as the one to fight.
  cloud("randomRequestPlayerInfo", R"("playerId":300)");
  cloud("playBattle_1_1_3", R"("newGem":10,"todayBattleCount":4,"displayName":"Bot","type":"FakePlayer",)"
                            R"("heroes":{"1003":[2,2,1,1,1,1,1,1]})");
  cloud("winBattle_1_1_3", R"("firstTimeRaiseLeague":true,"newGem":12,"missionWinBattleGemProgress":4,)"
                           R"("getSteakBonus":false,"continuousWinCount":1,"totalWinBattleCount":10)");
  logic->pvpPlayLeagueBattleAI(false);
  run();
  EXPECT_EQ(logic->getOpponentId(), 300);
  EXPECT_EQ(player().getTodayBattleCount(), 4);
  EXPECT_EQ(logic->getPVPGameState(), PVPGameState::WaitingStartGame);
  logic->pvpWinLeagueBattle();
  run();
  const LeagueDef six = GameLogic::getLeague(6);
  EXPECT_EQ(player().getLeagueId(), 6);
  EXPECT_EQ(player().getTopLeagueId(), 6);
  // On top of 1010 comes a bonus for the rise: a share of the new league's loss score, cut to a
  // whole number.
  EXPECT_EQ(player().getScore(), 1010 + static_cast<int>(six.getLoseScore() * config.getLeagueRaiseLeagueScoreRatio()));
  // Both amounts are those of league 6, the league after the win, not of league 5 in which the
  // battle began. The gold is worked out locally, while the gems are the balance from the reply.
  EXPECT_EQ(player().getGold(), six.getPrizeGold() + six.getRewardGold());
  EXPECT_EQ(player().getGem(), 12);
  EXPECT_TRUE(logic->getEndLeagueInfo().getFirstTimeRaiseLeague());
  EXPECT_EQ(logic->getEndLeagueInfo().getNewLeagueDef().getLeagueId(), 6);
  EXPECT_EQ(logic->getPVPGameState(), PVPGameState::NoGame);
  EXPECT_EQ(logic->getLastOpponentInfo()->getDisplayName(), "Bot");

  // A loss below the league's requirement drops a league and is settled at once.
  player().setScore(1005);
  player().setGold(0);
  logic->pvpLoseLeagueBattle();
  EXPECT_EQ(player().getScore(), 1005 - six.getLoseScore());
  // The loss takes the score below the 1000 points league 6 requires. The gold checked next then
  // follows league 5, the league after the drop.
  EXPECT_EQ(player().getLeagueId(), 5);
  EXPECT_EQ(player().getGold(),
            static_cast<int>(GameLogic::getLeague(5).getRewardGold() * config.getLeagueLoseRewardGoldRatio()));
  EXPECT_EQ(heard,
            (std::vector<int>{Event::PVPStartAIReplacement, Event::PVPAIInfoReady, Event::WinReply, Event::LoseReply}));
  EXPECT_EQ(GameLogic::getNextLeagueScore(5), 300);
  // 1005 points are 5 into league 6, which begins at 1000.
  EXPECT_EQ(GameLogic::getCurrentLeagueScore(1005), 5);
}

TEST_F(GameFlowActionsTest, RankListsAskAroundThePlayerAndPutHimInThem) {
  player().setPlayerId(7);
  player().setScore(500);
  player().setDisplayName("Me");
  route("/1/users", [](const ReceivedRequest& request) {
    // The count and the lists share one address, so the count request is told apart by its query.
    if (request.rawQuery().find("count=1") != std::string::npos)
      return ScriptedReply{200, R"({"results":[],"count":11})"};
    return ScriptedReply{200, R"({"results":[{"playerId":3,"displayName":"A","score":600,"leagueId":3},)"
                              R"({"playerId":4,"displayName":"B","score":500,"leagueId":3},)"
                              R"({"playerId":5,"displayName":"C","score":500,"leagueId":3}]})"};
  });
  logic->requestPlayerRank();
  run();
  // Eleven players have a higher score, so the rank is 11 + 1. Players with the same score do not
  // push him down, as the query asks for greater scores only.
  EXPECT_EQ(player().getRank(), 12);
  EXPECT_NE(lastQuery("/1/users", "where").find("\"score\":{\"$gt\":500}"), std::string::npos);
  logic->requestAroundPlayersRank(5, 5);
  run();
  // Five places above and five below rank 12 are ranks 7 to 17: skip 12 - 1 - 5 = 6 rows and take
  // 5 + 1 + 5 = 11.
  EXPECT_EQ(lastQuery("/1/users", "skip"), "6");
  EXPECT_EQ(lastQuery("/1/users", "limit"), "11");
  const auto around = logic->getAroundPlayersList();
  ASSERT_EQ(around.size(), 3u);
  // B and C both have the player's 500 points. He takes the place of B, the first of them, and C
  // stays where he is.
  EXPECT_EQ(around[1]->getPlayerId(), 7) << "the first row of his score shows the player";
  EXPECT_EQ(around[2]->getPlayerId(), 5);
  logic->requestTopPlayersRank(3);
  run();
  EXPECT_EQ(logic->getTopPlayersList()[1]->getPlayerId(), 4) << "the top list is taken as it is";
  // With no friends the text holds the player's own id alone.
  EXPECT_EQ(logic->getFriendIdsText(), "7");
  route("/1/users", [](const ReceivedRequest&) { return ScriptedReply{200, R"({"results":[]})"}; });
  logic->requestTopPlayersRank(3);
  run();
  EXPECT_TRUE(logic->getTopPlayersList().empty()) << "an empty reply empties the list";
  logic->requestAroundFriendsRank(5, 5);  // no rank among friends yet: nothing
  run();
  EXPECT_EQ(heard, (std::vector<int>{Event::PlayerRankUpdated, Event::AroundPlayersRankUpdated,
                                     Event::TopPlayersRankUpdated, Event::TopPlayersRankUpdated}));
}

TEST_F(GameFlowActionsTest, TutorialStepsReplayTheirCurrencyChanges) {
  const GameConfig& config = *GameConfig::Singleton();
  logic->setTutorialStep(19);
  logic->initDataToTutorialStep();
  // Reaching step 19 replays one gem draw and two gold draws. 144 gems and 1160 + 10 gold are the
  // amounts before those prices come off.
  EXPECT_EQ(player().getGem(), 144 - config.getDrawGem1());
  EXPECT_EQ(player().getGold(), 1160 + 10 - 2 * config.getDrawGold1());
  EXPECT_EQ(player().getDust(), 0);
  // A replayed draw priced above the balance leaves 0, not a debt.
  player().setGold(config.getDrawGold1() - 1);
  logic->updateDataAtTutorialStep(14);
  EXPECT_EQ(player().getGold(), 0);
  // Step 60 is the end, so passing it leads to itself.
  EXPECT_EQ(logic->passTutorialStep(60), 60);
  logic->setTutorialStep(11);
  // Outside tutorial mode a matching step is not passed unless the second argument asks for it;
  // only that second call moves 11 to 12.
  EXPECT_FALSE(logic->isTutorialStepAndPass(11));
  EXPECT_TRUE(logic->isTutorialStepAndPass(11, true));
  EXPECT_EQ(logic->getTutorialStep(), 12);
  logic->setTutorialStep(5);
  logic->tutorialMode = true;
  EXPECT_TRUE(logic->isTutorialStepSaveAndPass(5));
  // What is saved is the step just passed, 5, while the current one is already 6.
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("tutorial-step"), 5);
  EXPECT_EQ(logic->getTutorialStep(), 6);
  EXPECT_TRUE(logic->isTutorialTriggerStepAndPassSave(2, 0));
  // Triggers are stored the other way round: step 0 was passed, and the setting holds the next
  // one, 1.
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("tutorial-trigger-2"), 1);
}

// The shipped prices pay for every draw the tutorial makes: from its first step to its last,
// no step finds the player short and no balance goes below zero. A step is payable exactly
// when the player holds its price.
TEST_F(GameFlowActionsTest, TheTutorialCanPayEachOfItsDrawsAtTheShippedPrices) {
  const GameConfig& config = *GameConfig::Singleton();
  ASSERT_GT(config.getDrawGold1(), 0) << "the shipped configuration";
  // The steps run in order on one player, because each balance is what the steps before it left. A
  // reset inside the loop would hide a shortage built up over several draws.
  for (int step = 0; step < 60; ++step) {
    // Asked before the step is applied, while the player still holds the balance that has to pay
    // for it.
    EXPECT_TRUE(logic->canPayTutorialStep(step))
        << "step " << step << ": gold " << player().getGold() << ", gems " << player().getGem();
    // A price above the balance would be cut to 0 here, so the two checks below cannot show a
    // shortage; the question before it does.
    logic->updateDataAtTutorialStep(step);
    EXPECT_GE(player().getGold(), 0) << step;
    EXPECT_GE(player().getGem(), 0) << step;
  }
  struct Case {
    int step, gold, gems;
    bool payable;
  };
  // Step 14 pays in gold and step 18 in gems: the exact price is enough, one less is not, and
  // plenty of the other currency does not help. Step 29 is another gold draw, and step 25 costs
  // nothing.
  const Case cases[] = {
      {14, config.getDrawGold1(), 0, true},      {14, config.getDrawGold1() - 1, 1000, false},
      {18, 0, config.getDrawGem1(), true},       {18, 1000, config.getDrawGem1() - 1, false},
      {29, config.getDrawGold1() - 1, 0, false}, {25, 0, 0, true},
  };
  for (const Case& c : cases) {
    player().setGold(c.gold);
    player().setGem(c.gems);
    EXPECT_EQ(logic->canPayTutorialStep(c.step), c.payable) << c.step << " with " << c.gold << " gold, " << c.gems;
  }
}

}  // namespace

namespace {

TEST(VersionText, VersionsCompareNumberByNumber) {
  // Parts compare as numbers, so 10 beats 9. Missing parts and an empty version count as 0, and
  // the text after a number does not count, so 1.3-beta equals 1.3.
  const std::tuple<const char*, const char*, int> cases[] = {
      {"1.10", "1.9", 1}, {"1.2", "1.2.0", 0},    {"", "0", 0},      {"0.1.0", "0.10", -1},
      {"2", "10", -1},    {"1.3-beta", "1.3", 0}, {"1.0.1", "1", 1},
  };
  for (const auto& [a, b, sign] : cases) {
    const int result = version_text::compare(a, b);
    // Reduces the result to -1, 0 or 1, so that only its sign matters and not its size.
    EXPECT_EQ((result > 0) - (result < 0), sign) << a << " vs " << b;
  }
}

class RemoteConfigurationTest : public GameFlowTest {};

TEST_F(RemoteConfigurationTest, AbsentValuesReadAsNothingAndTheDiscountNeedsItsEndDate) {
  // A reference to the shared configuration, so the checks after the request see the values the
  // reply brought in.
  const NewGameConfig& config = *NewGameConfig::Singleton();
  EXPECT_EQ(config.getChatMaxHistory(), 0);
  EXPECT_TRUE(config.getBattleBackgroundAppearWeight().empty());
  // The discount has a price and a start long past, but no end. Among the weights, text reads as 0
  // and 1.7 is cut to 1, so the list keeps its three places.
  route("/1/config", [](const ReceivedRequest&) {
    return ScriptedReply{200, R"({"params":{"DrawCards_Gem1":30,"DrawCards_DiscountGem1":20,)"
                              R"("DrawCards_DiscountStartDate":{"__type":"Date","iso":"2026-01-01T00:00:00.000Z"},)"
                              R"("Battle_BackgroundAppearWeight":[5,"x",1.7]}})"};
  });
  logic->requestGameConfig();
  run();
  EXPECT_FALSE(config.isDrawCardsDiscountActive(logic->getCurrentDateTime())) << "no end date, no discount";
  EXPECT_EQ(config.getDrawCardsGemPrice(1, logic->getCurrentDateTime()), 30);
  EXPECT_EQ(config.getBattleBackgroundAppearWeight(), (std::vector<int>{5, 0, 1}));
  // A key missing from the reply still reads as 0 after the configuration has arrived.
  EXPECT_EQ(config.getChatMaxHistory(), 0);
}

}  // namespace

namespace {

class TutorialScreenTest : public GameFlowTest {};

TEST_F(TutorialScreenTest, EachStepContinuesOnItsScreen) {
  // Without a scene the application core logs the switch it was asked for.
  const std::pair<int, int> cases[] = {{0, 24},  {57, 24}, {1, 15},  {59, 15}, {6, 23},  {10, 20}, {30, 20},
                                       {22, 19}, {52, 19}, {42, 16}, {60, 16}, {44, 17}, {4, -1},  {45, -1}};
  // A screen of -1 marks a step that asks for no switch at all.
  for (const auto& [step, screen] : cases) {
    // The log keeps growing over the loop, so each step is judged by the lines added after this
    // count.
    const std::size_t before = logLinesWith("Screen switch to").size();
    logic->setTutorialStep(step);
    logic->gotoTutorialStepLayer();
    const auto lines = logLinesWith("Screen switch to");
    if (screen < 0) {
      EXPECT_EQ(lines.size(), before) << "step " << step << " stays";
    } else {
      ASSERT_EQ(lines.size(), before + 1) << "step " << step;
      // The space after the number keeps a longer one from matching, as 15 would match in 150.
      EXPECT_NE(lines.back().find("to " + std::to_string(screen) + " "), std::string::npos) << "step " << step;
    }
  }
}

}  // namespace

namespace {

class MalformedReplyTest : public GameFlowTest {};

// Every key an action reads, holding a value of the wrong kind; lists of the wrong things.
constexpr const char* kJunk =
    R"("user":{"playerId":"x","displayName":7,"gold":[1],"fullStaminaEndDate":"soon","winLeagueBattleReward":[],)"
    R"("playFriendBattleReward":3,"clearPVEMapBattleIdAr":{"a":1}},"heroAr":[5,{"heroId":"1003","exp":"lots"}],)"
    R"("heroVariationAr":{"heroId":1003},"playerIAPAr":[1],"drawnCardAr":[[1003],["a","b"],7,[9999,1]],)"
    R"("friendList":"none","pendingFriendList":[{"playerId":null}],"found":true,"heroes":{"abc":[1],"1003":"x"},)"
    R"("heroesExp":[],"challengeData":{"challenges":[5,{"type":"t","params":"p","rewards":9}],"expiryDate":3},)"
    R"("newGem":"many","playerId":{},"firstClear":"yes","lastDailyRewardLeagueId":-4,"alreadySent":[])";

TEST_F(MalformedReplyTest, RepliesOfTheWrongShapeAreReadAsNothingAndNeverCrash) {
  // Every function gets the same reply, whichever keys it reads, so a shared key is tried in each
  // action that uses it.
  for (const char* function :
       {"requestPlayerData", "drawCards_1_3", "requestFriendList", "requestPendingFriendList", "requestPlayerInfo",
        "requestPlayerInfoWithGameCenterId", "requestPlayerChallenge", "claimPlayerChallenge", "playPVE_1_1_3",
        "winPVE", "playPVEMap_1_1_3", "winPVEMap", "getLeagueDailyReward", "requestBattleReward", "addFriend",
        "randomRequestPlayerInfo", "playBattle_1_1_3", "winBattle_1_1_3", "connect"})
    cloud(function, kJunk);
  // The table rows are broken in two ways: entries that are no objects, and objects whose known
  // keys hold values of the wrong kind, such as a date cut to its year.
  rows("/1/classes/DEF_DrawEvent", R"([1,{"startDate":"x"},{"heroId":"y"}])");
  rows("/1/classes/DEF_DailyLoginReward",
       R"([{"campaignId":5,"startDate":{"__type":"Date","iso":"2020"},"rewards":"r"}])");
  rows("/1/classes/DEF_Card", R"([{"heroId":"a"},3])");
  rows("/1/classes/C_Resources", R"([{"version":"v","package":"p"},{"package":{"url":7}}])");
  // Order matters for the battles: each win comes after the start of its battle. The actions run
  // one by one, each settled before the next.
  const std::vector<std::function<void()>> actions = {
      [&] { logic->requestPlayerData(); },
      [&] { logic->drawCards(true, 1); },
      [&] { logic->requestFriendList(); },
      [&] { logic->requestPendingFriendList(); },
      [&] { logic->requestPlayerInfo(5); },
      [&] { logic->requestPlayerInfoWithGameCenterId("g"); },
      [&] { logic->requestPlayerChallenge(); },
      [&] { logic->playPVE(1); },
      [&] { logic->winPVE(); },
      [&] { logic->playPVEMap(1); },
      [&] { logic->winPVEMap(); },
      [&] { logic->getLeagueDailyReward(); },
      [&] { logic->requestBattleReward(); },
      [&] { logic->addFriend(5); },
      [&] { logic->pvpPlayLeagueBattleAI(false); },
      [&] { logic->pvpWinLeagueBattle(); },
      [&] { logic->requestDrawEventHero(); },
      [&] { logic->requestDailyLoginReward(); },
      [&] { logic->requestCardDefData(); },
      [&] { logic->connectToParse(); },
      [&] { logic->patchResourceFiles(); },
  };
  for (const auto& action : actions) {
    const std::size_t before = heard.size();
    action();
    run();
    // A caller waits for an event, so even an unreadable reply has to end in one, be it success or
    // failure.
    EXPECT_GT(heard.size(), before) << "every action still answers";
  }
  // The junk passed through draws, wins and rewards, and none of it may have pushed the gold below
  // zero.
  EXPECT_GE(player().getGold(), 0);
  // Loading the definitions is where fetched card rows take effect, so the malformed ones must be
  // survived here as well.
  logic->loadDefinitionFiles();
}

}  // namespace
