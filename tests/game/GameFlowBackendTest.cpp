// The game flow against the development backend itself: the start-up chain of a new and
// a returning player, each family of actions with its refusals, rank lists, results and
// the receipts of a purchase killed at each step, the model always ending equal to the
// backend's record.
#include <gtest/gtest.h>

#include <ctime>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>

#include <filesystem>
#include <fstream>

#include "DevelopmentBackendSupport.h"
#include "PurchaseKillSupport.h"
#include "engine/core/FileUtils.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/UserDefault.h"
#include "framework/app/cApplication.h"
#include "framework/services/cIAPItem.h"
#include "game/db/DBConnection.h"
#include "game/db/PlayerIAPItemPaymentReceipt.h"
#include "model/CardDef.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/cGamePlayer.h"
#include "platform/desktop/cDesktopApplication.h"

using quellmoor::test::DevelopmentBackendTest;
namespace Event = GameLogicEvent;
using quellmoor::test::KillPoint;
using quellmoor::test::PurchaseKiller;

namespace {

cGamePlayer& player() { return *cGamePlayer::singleton(); }

// Only the two helpers below are added here. logic, heard, run(), call(), testControl(), client
// and folder are inherited from the base fixture. A test usually clears heard, starts an action,
// calls run() to let the answer in, and then compares heard with the exact list of events
// expected.
class GameFlowBackendTest : public DevelopmentBackendTest {
 protected:
  // The loading screen's chain; the events heard on the way.
  std::vector<int> startUp(const std::string& displayName = "Tester") {
    // Starting from an empty list makes the returned events those of this chain alone, so a test
    // can call startUp() again and compare the second chain by itself.
    heard.clear();
    // The steps depend on each other, so run() follows each request and its answer is in before
    // the next one starts. The patch comes before loadDefinitionFiles(), which is called without a
    // run() and adds no event to the lists the tests expect.
    logic->connectToParse();
    run();
    logic->requestGameConfig();
    run();
    logic->requestCardDefData();
    run();
    logic->patchResourceFiles();
    run();
    logic->loadDefinitionFiles();
    // The branch decides which event the chain holds next, SignUpSuccess or LoginSuccess.
    // displayName is used only when signing up; a returning player's start-up ignores it.
    if (logic->needSignUp())
      logic->signUp(displayName, "");
    else
      logic->login();
    run();
    logic->requestPlayerData();
    run();
    return heard;
  }

  // The model's balances and owned cards against the backend's own record.
  void expectModelEqualsBackend() {
    // The record is asked for afresh through call(), not taken from what the model last loaded, so
    // the two sides are compared independently. A failed ASSERT here leaves only this helper; the
    // calling test goes on.
    auto result = call("requestPlayerData");
    ASSERT_TRUE(result);
    const engine::Dictionary* user = result->getDictionary("user");
    ASSERT_TRUE(user);
    EXPECT_EQ(player().getPlayerId(), user->getInteger("playerId"));
    EXPECT_EQ(player().getGold(), user->getInteger("gold"));
    EXPECT_EQ(player().getGem(), user->getInteger("gem"));
    EXPECT_EQ(player().getSkillToken(), user->getInteger("token"));
    EXPECT_EQ(player().getDust(), user->getInteger("dust"));
    EXPECT_EQ(player().getScore(), user->getInteger("score"));
    EXPECT_EQ(player().getLeagueId(), user->getInteger("leagueId"));
    EXPECT_EQ(player().getDisplayName(), user->getString("displayName"));
    for (const auto& value : *result->getArray("heroAr")) {
      const auto* hero = dynamic_cast<const engine::Dictionary*>(value.get());
      const HeroDef* def = HeroDefInventory::Singleton()->find(static_cast<int>(hero->getInteger("heroId")));
      // A hero the inventory does not know gives a null def, which ends the loop before its first
      // pass. Slots count from 0 but the backend's fields from 1, so slot 0 is compared with
      // card1Qty and slot 2 with card3Qty.
      for (int slot = 0; def && slot < kHeroCardSlotCount; ++slot)
        EXPECT_EQ(player().getPlayerCardInventory()->getCardCount(def->getCard(slot)),
                  hero->getInteger("card" + std::to_string(slot + 1) + "Qty"))
            << "hero " << def->getId() << " card " << slot + 1;
    }
  }
};

TEST_F(GameFlowBackendTest, ANewPlayerAndAReturningOneWalkTheChainInOrder) {
  // Comparing the whole vector checks order and number as well as presence: a missing, extra or
  // repeated event fails. The patch step accounts for two of the seven, the resource list and then
  // the files.
  EXPECT_EQ(startUp("Wanda"),
            (std::vector<int>{Event::ConnectParseSuccess, Event::RequestGameConfigSuccess,
                              Event::RequestCardDefDataSuccess, Event::QueryResourcesListSuccess,
                              Event::PatchResourceFileSuccess, Event::SignUpSuccess, Event::RequestPlayerDataSuccess}));
  EXPECT_EQ(player().getDisplayName(), "Wanda");
  EXPECT_GT(player().getPlayerId(), 0);
  expectModelEqualsBackend();
  // The backend's sample package, installed under the writable folder.
  EXPECT_GE(engine::UserDefault::getInstance()->getIntegerForKey(GameLogic::kDownloadedResourceVersionSetting), 1);
  EXPECT_TRUE(std::filesystem::exists(engine::FileUtils::getInstance()->getWritablePath() +
                                      "server/en/text/serverPackage.strings"));

  // The id is kept from before the reset, because after it the model can no longer serve as the
  // reference for who signed up.
  const int playerId = player().getPlayerId();
  // The reset has to leave the stored sign-in alone: the second chain is expected to hold
  // LoginSuccess where the first had SignUpSuccess, and to arrive at the same player id.
  logic->resetData();
  EXPECT_EQ(startUp(),
            (std::vector<int>{Event::ConnectParseSuccess, Event::RequestGameConfigSuccess,
                              Event::RequestCardDefDataSuccess, Event::QueryResourcesListSuccess,
                              Event::PatchResourceFileSuccess, Event::LoginSuccess, Event::RequestPlayerDataSuccess}));
  EXPECT_EQ(player().getPlayerId(), playerId);
  expectModelEqualsBackend();
}

TEST_F(GameFlowBackendTest, ShopActionsLeaveTheModelAsTheBackendHasIt) {
  startUp();
  const int gold = player().getGold();
  logic->drawCards(true, 1);
  run();
  // An ASSERT, because the checks below it mean nothing unless the draw went through. back() looks
  // at the last event only, as heard still holds the start-up chain.
  ASSERT_EQ(heard.back(), Event::DrawCardsSuccess);
  EXPECT_EQ(logic->getLastDrawnCards().size(), 1u);
  EXPECT_LT(player().getGold(), gold);
  expectModelEqualsBackend();

  // Refusals: ten gold draws cost more than is left, dust buys need dust.
  testControl({{"setFields", {{"playerId", player().getPlayerId()}, {"fields", {{"gold", 5}, {"dust", 0}}}}}});
  // setFields changes the backend's record only, so the model has to be loaded again before it
  // matches. heard is cleared after the reload, not before, to keep the reload's own event out of
  // the comparison.
  logic->requestPlayerData();
  run();
  heard.clear();
  logic->drawCards(true, 10);
  run();
  logic->buyTokenByDust();
  run();
  EXPECT_EQ(heard, (std::vector<int>{Event::ActionFail, Event::ActionFail}));
  expectModelEqualsBackend();

  testControl({{"setFields", {{"playerId", player().getPlayerId()}, {"fields", {{"dust", 2000}}}}}});
  logic->requestPlayerData();
  run();
  heard.clear();
  logic->buyTokenByDust();
  run();
  // Selling changes both the card counts and a balance, and the comparison that follows covers
  // both: it reads the balances and then the card slots of the heroes in the backend's record.
  logic->sellAllCards();
  run();
  EXPECT_EQ(heard, (std::vector<int>{Event::BuyTokenByDustSuccess, Event::SellAllCardsSuccess}));
  expectModelEqualsBackend();
}

TEST_F(GameFlowBackendTest, EachActionIsAnsweredAsTheBackendDecidesAndRefusalsChangeNothing) {
  startUp("Table");
  // Stamina an hour short of full, so that a refill has something to fill.
  const std::time_t inAnHour = std::time(nullptr) + 3600;
  // The format gives 20 characters, four for the year and sixteen for the rest, plus the
  // terminating null, so 32 is enough. gmtime is needed rather than localtime because the trailing
  // Z declares the time to be UTC.
  char fullAt[32];
  std::strftime(fullAt, sizeof fullAt, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&inAnHour));
  testControl({{"setFields",
                {{"playerId", player().getPlayerId()},
                 {"fields", {{"gold", 100000}, {"gem", 5000}, {"dust", 50000}, {"fullStaminaEndDate", fullAt}}}}}});
  logic->requestPlayerData();
  run();
  // An owned hero (a full battle deck) and a card the dust shop sells of another.
  cHero* owned = nullptr;
  // The first hero whose deck 0 is full is taken, and the !owned test keeps later ones from
  // replacing it. A full deck is needed so that taking out one card makes it too small.
  for (cHero* hero : player().getPlayerHeroInventory()->getVector())
    if (!owned && hero->getHeroEquipCardCount(0) == kMaxDeckCards) owned = hero;
  ASSERT_NE(owned, nullptr);
  const CardDef* shopCard = nullptr;
  // The card must belong to another hero than the owned one, so buying and selling it leaves the
  // deck under test alone. Once a card is found the inner loop ends at once for each remaining
  // hero.
  for (const HeroDef* hero : HeroDefInventory::Singleton()->getVector())
    for (int slot = 0; slot < kHeroCardSlotCount && !shopCard; ++slot)
      if (const CardDef* c = hero->getCard(slot);
          c && hero != owned->getHeroDef() && slot > 0 && c->getIsDustShop() && c->getDustBuy() > 0)
        shopCard = c;
  ASSERT_NE(shopCard, nullptr) << "the overrides name dust-shop cards";
  const int shopHero = shopCard->getOwnerHeroId();
  // The actions take card numbers that count from 1 while getCardIndex() counts from 0, so index 3
  // is sent as card 4.
  const int shopNum = shopCard->getCardIndex() + 1;
  const int heroId = owned->getHeroDef()->getId();
  const auto deck = owned->getHeroEquipCardCounts(0);
  // Sends the deck with the given number of cards taken out, at most one from each slot and
  // starting with the first slot that has any. With counts 0, 2, 3 and removed 1, it sends 0, 1,
  // 3; with 0 the deck goes out unchanged.
  auto editDeck = [&](int removed) {
    // A copy, so each call starts from the deck as it was saved and removals do not add up between
    // steps.
    auto counts = deck;
    for (int& count : counts)
      if (removed > 0 && count > 0) {
        --count;
        --removed;
      }
    logic->editHeroCards(heroId, 0, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6],
                         counts[7]);
  };
  // A card of the owned hero whose every copy is in its deck: the draws above are random and
  // may have brought a spare copy of any one card, which could then be sold.
  auto deckBoundCardNum = [&] {
    // The counts are read again at the time of the call, since the card must be bound to the deck
    // as it then stands. A card qualifies when the player owns exactly as many copies as are
    // equipped: 2 owned and 2 equipped will do, 3 owned and 2 equipped will not.
    const auto equipped = owned->getHeroEquipCardCounts(0);
    for (int slot = 1; slot < kHeroCardSlotCount; ++slot)
      if (const CardDef* card = owned->getHeroDef()->getCard(slot);
          card && equipped[slot] > 0 && player().getPlayerCardInventory()->getCardCount(card) == equipped[slot])
        return slot + 1;
    // The failure is recorded without stopping, and the 1 returned after it only gives the step a
    // card number to go on with.
    ADD_FAILURE() << "every deck card of hero " << heroId << " has a spare copy";
    return 1;
  };
  struct Step {
    const char* what;
    // Wrapping the call delays it, arguments included, until the step's turn. deckBoundCardNum()
    // therefore looks at the cards after the ten gem draws, not when the table is built.
    std::function<void()> start;
    int event;
  };
  // The order matters. The card is bought before it is sold, and each reward is redeemed and the
  // stamina refilled once before the same call is expected to be refused. Moving a refusal ahead
  // of its success would swap their results.
  const Step steps[] = {
      {"ten gem draws", [&] { logic->drawCards(false, 10); }, Event::DrawCardsSuccess},
      {"the draw event", [&] { logic->requestDrawEventHero(); }, Event::RequestDrawEventHeroSuccess},
      {"a card for dust", [&] { logic->buyCardByDust(shopHero, shopNum); }, Event::BuyCardByDustSuccess},
      {"the card sold again", [&] { logic->sellOneCard(shopHero, shopNum); }, Event::SellOneCardSuccess},
      {"tokens for dust", [&] { logic->buyTokenByDust(); }, Event::BuyTokenByDustSuccess},
      {"the deck as it is", [&] { editDeck(0); }, Event::EditHeroCardsSuccess},
      {"the team", [&] { logic->confirmHeroTeam({heroId}); }, Event::ConfirmHeroTeamSuccess},
      {"a new name", [&] { logic->editPlayerDisplayName("Renamed"); }, Event::EditPlayerDisplayNameSuccess},
      {"the share-video reward", [&] { logic->redeemShareVideoReward(); }, Event::RedeemShareVideoRewardSuccess},
      {"the rating reward", [&] { logic->redeemRatingReward(); }, Event::RedeemRatingRewardSuccess},
      {"a stamina refill", [&] { logic->refillAllStamina(); }, Event::AllStaminaRefilled},
      {"the battle rewards", [&] { logic->requestBattleReward(); }, Event::RequestBattleRewardSuccess},
      {"the challenges", [&] { logic->requestPlayerChallenge(); }, Event::RequestPlayerChallengeSuccess},
      // Refusals.
      {"the share-video reward twice", [&] { logic->redeemShareVideoReward(); }, Event::ActionFail},
      {"the rating reward twice", [&] { logic->redeemRatingReward(); }, Event::ActionFail},
      {"a refill at full stamina", [&] { logic->refillAllStamina(); }, Event::ActionFail},
      {"a friend-battle reward not earned", [&] { logic->getPlayFriendBattleReward(); }, Event::ActionFail},
      {"a win reward not earned", [&] { logic->getWinLeagueBattleReward(); }, Event::ActionFail},
      {"a mission not reached", [&] { logic->claimMissionWinBattleGem(); }, Event::ActionFail},
      {"an empty name", [&] { logic->editPlayerDisplayName(""); }, Event::ActionFail},
      {"a deck of nine", [&] { editDeck(1); }, Event::ActionFail},
      {"a deck card sold", [&] { logic->sellOneCard(heroId, deckBoundCardNum()); }, Event::ActionFail},
      {"a link without a signed token", [&] { logic->linkPlayerToGameCenter("plain-id"); }, Event::ActionFail},
      {"a look-up without a signed token", [&] { logic->requestPlayerInfoWithGameCenterId("plain-id"); },
       Event::RequestPlayerInfoWithGameCenterIdNotFound},
  };
  for (const Step& step : steps) {
    heard.clear();
    step.start();
    run();
    // The list must hold exactly one event, so an action that answers twice or sets off another
    // one fails too. The step's text says which row it was.
    EXPECT_EQ(heard, std::vector<int>{step.event}) << step.what;
  }
  // The empty name was refused after the renaming, so this also shows that the refusal left the
  // accepted name in place.
  EXPECT_EQ(player().getDisplayName(), "Renamed");
  expectModelEqualsBackend();
}

TEST_F(GameFlowBackendTest, RewardsBattlesAndResultsSettleAsTheBackendDoes) {
  startUp();
  heard.clear();
  logic->requestDailyLoginReward();
  run();
  ASSERT_TRUE(logic->isDailyLoginRewardReady());
  logic->claimDailyLoginReward();
  run();
  logic->claimDailyLoginReward();  // once a day
  run();
  EXPECT_EQ(heard, (std::vector<int>{Event::RequestDailyLoginRewardSuccess, Event::ClaimDailyLoginRewardSuccess,
                                     Event::ActionFail}));
  expectModelEqualsBackend();

  // A practice battle won and one lost, a campaign-map battle won.
  const PVEBattleDef practice = GameConfig::Singleton()->getPVEBattleDefs().front();
  heard.clear();
  logic->playPVE(practice.getBattleId());
  run();
  logic->winPVE();
  run();
  logic->playPVE(practice.getBattleId());
  run();
  // No run() follows the loss before the next battle starts, yet LosePVE is expected ahead of
  // PlayPVEMap.
  logic->losePVE();
  logic->playPVEMap(1);
  run();
  logic->winPVEMap();
  run();
  EXPECT_EQ(heard, (std::vector<int>{Event::PlayPVE, Event::WinPVE, Event::PlayPVE, Event::LosePVE, Event::PlayPVEMap,
                                     Event::WinPVEMapReply}));
  EXPECT_TRUE(logic->isPVEMapBattleClear(1));
  expectModelEqualsBackend();

  // A league battle against the computer, won, then one lost: the start counts the loss.
  heard.clear();
  // The argument chooses the kind of battle: false for a league battle here, true for casual play
  // further down, where getCasual() confirms it.
  logic->pvpPlayLeagueBattleAI(false);
  run();
  logic->pvpWinLeagueBattle();
  run();
  logic->pvpPlayLeagueBattleAI(false);
  run();
  // The events are compared without another run(), so LoseReply has to be raised by the call
  // itself. The win above does get a run() before it is checked.
  logic->pvpLoseLeagueBattle();
  // A league win commits challenge progress when the player has challenges (events 118).
  std::erase(heard, Event::CommitPlayerChallengeSuccess);
  EXPECT_EQ(heard, (std::vector<int>{Event::PVPStartAIReplacement, Event::PVPAIInfoReady, Event::WinReply,
                                     Event::PVPStartAIReplacement, Event::PVPAIInfoReady, Event::LoseReply}));
  expectModelEqualsBackend();

  // Casual play, won and lost, and a friend battle's end (the backend does not ask which room).
  heard.clear();
  logic->pvpPlayLeagueBattleAI(true);
  run();
  logic->pvpWinLeagueBattle();
  run();
  EXPECT_TRUE(logic->getEndLeagueInfo().getCasual());
  logic->pvpPlayLeagueBattleAI(true);
  run();
  logic->pvpLoseLeagueBattle();
  logic->pvpEndFriendBattle();
  run();
  // Nothing is erased from heard this time: a casual win is expected to bring no challenge event,
  // so one appearing here would fail the comparison.
  EXPECT_EQ(heard, (std::vector<int>{Event::PVPStartAIReplacement, Event::PVPAIInfoReady, Event::WinReply,
                                     Event::PVPStartAIReplacement, Event::PVPAIInfoReady, Event::LoseReply,
                                     Event::EndFriendBattleReply}));
  expectModelEqualsBackend();
}

TEST_F(GameFlowBackendTest, FriendsAndRankListsOfSeededPlayers) {
  startUp("Ranked");
  const int me = player().getPlayerId();
  testControl({{"setFields", {{"playerId", me}, {"fields", {{"score", 565}}}}}});
  // The score was set on the backend alone; reloading brings it into the model before the ranks
  // are asked for.
  logic->requestPlayerData();
  run();
  heard.clear();
  logic->requestPlayerRank();
  run();
  logic->requestTopPlayersRank(10);
  run();
  logic->requestAroundPlayersRank(2, 2);
  run();
  EXPECT_EQ(heard, (std::vector<int>{Event::PlayerRankUpdated, Event::TopPlayersRankUpdated,
                                     Event::AroundPlayersRankUpdated}));
  EXPECT_GT(player().getRank(), 1);
  const auto top = logic->getTopPlayersList();
  ASSERT_FALSE(top.empty());
  // Each entry is compared with the one before it, starting at index 1. Equal scores are allowed,
  // so players who tie do not fail the check.
  for (std::size_t i = 1; i < top.size(); ++i) EXPECT_GE(top[i - 1]->getScore(), top[i]->getScore());
  bool selfAround = false;
  for (const cOtherPlayer* other : logic->getAroundPlayersList()) selfAround = selfAround || other->getPlayerId() == me;
  EXPECT_TRUE(selfAround);

  heard.clear();
  logic->requestPlayerRankInFriend();
  run();
  logic->requestTopFriendsRank(5);
  run();
  EXPECT_EQ(heard, (std::vector<int>{Event::PlayerRankInFriendUpdated, Event::TopFriendsRankUpdated}));
  EXPECT_EQ(player().getRankInFriend(), 1);
  ASSERT_EQ(logic->getTopFriendsList().size(), 1u) << "no friends: the player alone";
  EXPECT_EQ(logic->getTopFriendsList()[0]->getPlayerId(), me);
}

TEST_F(GameFlowBackendTest, TwoPlayersBecomeFriendsAndRankAmongThemselves) {
  // Ann signs up, then Bob on the same device: each keeps its own user name and session.
  startUp("Ann");
  const int ann = player().getPlayerId();
  // These two strings are all actAs() needs later to become Ann again without another sign-up.
  const std::string annUser = player().getUsername(), annSession = player().getLoginSession();
  // Without this the next startUp() would log Ann in again, as the returning player's test shows;
  // with the stored name blanked, it signs Bob up as a new player.
  engine::UserDefault::getInstance()->setStringForKey(GameLogic::kUsernameSetting, "");
  logic->resetData();
  startUp("Bob");
  const int bob = player().getPlayerId();
  const std::string bobUser = player().getUsername(), bobSession = player().getLoginSession();
  // Changes whose requests the same logic object sends, then reloads so that the model holds that
  // player's data. The reload adds an event of its own, so heard is cleared after calling this.
  auto actAs = [&](const std::string& user, const std::string& session) {
    player().setUsername(user);
    player().setLoginSession(session);
    logic->requestPlayerData();
    run();
  };

  heard.clear();
  logic->addFriend(ann);
  run();
  logic->addFriend(ann);
  run();
  logic->addFriend(bob);  // oneself: refused
  run();
  EXPECT_EQ(heard, (std::vector<int>{Event::AddFriend, Event::AddFriendAlreadySent, Event::ActionFail}));

  actAs(annUser, annSession);
  heard.clear();
  logic->requestPendingFriendList();
  run();
  // An ASSERT, because the next line reads element 0.
  ASSERT_EQ(logic->getPendingFriendList().size(), 1u);
  EXPECT_EQ(logic->getPendingFriendList()[0]->getDisplayName(), "Bob");
  logic->acceptFriend(bob);
  run();
  logic->requestFriendList();
  run();
  logic->requestPendingFriendList();
  run();
  EXPECT_EQ(heard, (std::vector<int>{Event::RequestPendingFriendList, Event::AcceptFriend, Event::RequestFriendList,
                                     Event::RequestPendingFriendList}));
  ASSERT_EQ(logic->getFriendList().size(), 1u);
  EXPECT_EQ(logic->getFriendList()[0]->getPlayerId(), bob);
  EXPECT_TRUE(logic->getPendingFriendList().empty());

  logic->requestPlayerInfo(bob);
  run();
  EXPECT_EQ(heard.back(), Event::RequestPlayerInfoSuccess);
  EXPECT_FALSE(logic->getPlayerInfo(bob)->getHeroTeam().empty());

  // Bob above Ann among friends: Ann's rank is 2 and the top list holds both.
  testControl({{"setFields", {{"playerId", bob}, {"fields", {{"score", 300}}}}}});
  testControl({{"setFields", {{"playerId", ann}, {"fields", {{"score", 100}}}}}});
  logic->requestPlayerData();
  run();
  logic->requestPlayerRankInFriend();
  run();
  logic->requestTopFriendsRank(5);
  run();
  // One place above and one below are asked for. Bob is above Ann and nobody is below her, so the
  // list checked further down holds two entries, Ann included.
  logic->requestAroundFriendsRank(1, 1);
  run();
  EXPECT_EQ(player().getRankInFriend(), 2);
  const auto top = logic->getTopFriendsList();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0]->getPlayerId(), bob);
  EXPECT_EQ(top[1]->getPlayerId(), ann);
  EXPECT_EQ(logic->getAroundFriendsList().size(), 2u);

  logic->deleteFriend(bob);
  run();
  logic->requestFriendList();
  run();
  EXPECT_TRUE(logic->getFriendList().empty());
}

}  // namespace

namespace {

platform::desktop::DesktopServices& services() { return platform::desktop::cDesktopApplication::shared()->services(); }

cDBTablePlayerIAPItemPaymentReceipt& receipts() {
  return *cDBTablePlayerIAPItemPaymentReceipt::sharedDBTablePlayerIAPItemPaymentReceipt();
}

constexpr const char* kProduct = "quellmoor.gemlist.pouch";

// Inherits the start-up helper and runs its test once for each KillPoint. The tests written for
// the parent fixture are not repeated for this one.
class GameFlowBackendKillTest : public GameFlowBackendTest, public testing::WithParamInterface<KillPoint> {
 protected:
  // An answer without the field gives -1, which cannot be mistaken for a count of 0. backendGems()
  // does the same, and the test checks for it before going on.
  int receiptCount() { return testControl({{"receiptCount", player().getPlayerId()}}).value("receiptCount", -1); }
  int backendGems() { return testControl({{"ledgerOf", player().getPlayerId()}})["balances"].value("gem", -1); }
};

TEST_P(GameFlowBackendKillTest, APurchaseKilledAtAnyStepIsGrantedExactlyOnce) {
  const KillPoint point = GetParam();
  // Rows left from earlier would break the later check that the table holds exactly one record.
  receipts().removeAllRecords();
  services().store.products = {{kProduct, "Pouch", "", 0.99f}};
  services().store.signingKeyFile = client["storePrivateKeyFile"].get<std::string>();
  startUp("Buyer");
  const int gems = backendGems();
  ASSERT_GE(gems, 0);
  // What the process holds in memory is lost with the kill, so the killer is given this file, and
  // the parent reads the kept purchase back from it.
  const std::string storeMemory = folder.path() + "/store-unconsumed.txt";

  // The purchase runs in a process of its own because SIGKILL ends it with no cleanup at all. The
  // parent's memory stays as it was before the purchase, while files and the backend's record keep
  // what the child did.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child buys through a client, backend and logic of its own instead of the copies it got
    // from the parent by fork.
    engine::HttpClient childHttp;
    engine::RefPtr<cBackend> childBackend(cBackend::create(childHttp));
    engine::RefPtr<GameLogic> buyer(GameLogic::create(childBackend.get()));
    auto killer = engine::makeRef<PurchaseKiller>(storeMemory);
    auto* app = cApplication::sharedApplication();
    buyer->requestIAPData();
    run(*buyer, *childBackend, childHttp);
    quellmoor::test::buyWithKiller(*buyer, *killer, point, kProduct);
    if (point == KillPoint::AfterSending) {
      // Frames without the network until the redemption is handed out, then the network
      // without delivering until the backend has granted: the reply is never read.
      for (int round = 0; round < 100 && childHttp.pendingCount() == 0; ++round) {
        // These three calls stand in for a frame without any network step. The loop ends as soon
        // as a request is pending, or after 100 rounds.
        engine::FrameLoop::getInstance()->getMainThreadQueue().drain();
        app->dispatchEvent(kAppEventFrame);
        childBackend->updateRequests();
      }
      for (int round = 0; round < 200; ++round) {
        // Only the transfer is moved on; updateRequests() is not called here, so the reply is not
        // handed to the buyer. 200 rounds of up to 20 ms give the grant about four seconds to
        // show.
        childHttp.waitForActivity(std::chrono::milliseconds(20));
        // A receipt count of 1 means the backend has recorded the grant, which is the moment
        // wanted: granted there, unknown here. SIGKILL cannot be caught, so nothing after it runs.
        if (receiptCount() == 1) raise(SIGKILL);
      }
    }
    run(*buyer, *childBackend, childHttp);
    // _exit ends the child without exit handlers and without returning into the test runner, which
    // would otherwise go on in two processes. It counts as a normal exit, so the parent's
    // WIFSIGNALED check fails.
    _exit(3);  // never killed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the purchasing process ran to its end";
  // Decides the count expected right after the kill: 1 when the request had reached the backend, 0
  // when the purchase had got no further than the store's answer or the local filing.
  const bool grantedBeforeTheKill = point == KillPoint::AfterSending || point == KillPoint::AfterReply;
  EXPECT_EQ(receiptCount(), grantedBeforeTheKill ? 1 : 0);

  // The next start: the store hands back what it kept, then every new row is redeemed.
  heard.clear();
  logic->requestIAPData();
  run();
  // At this point no row had been filed, so there is nothing local to redeem until the store
  // delivers the purchase again. The other three points rely on the row already in the table.
  if (point == KillPoint::AfterStoreAnswer) {
    ASSERT_TRUE(quellmoor::test::requeueKeptPurchase(storeMemory));
    run();
  }
  logic->proceedIncompletedIAPItem();
  run();
  EXPECT_EQ(heard.back(), Event::ProceedIncompletedIAPItemSuccess);
  EXPECT_EQ(receiptCount(), 1);
  // For the two later kill points this is the second redemption of the same receipt, so a repeated
  // grant would show as gems + 120.
  EXPECT_EQ(backendGems(), gems + 60) << "granted once";
  ASSERT_EQ(receipts().getRecordCount(), 1u);
  EXPECT_EQ(receipts().getReceiptRecord(0)->getStatus(), IAPItemPaymentReceiptStatus::AlreadyRedeemed);
  // Running it once more with the row already marked as redeemed must change neither the receipt
  // count nor the gems.
  logic->proceedIncompletedIAPItem();
  run();
  EXPECT_EQ(receiptCount(), 1);
  EXPECT_EQ(backendGems(), gems + 60);
  EXPECT_THROW(cDBConnection(receipts().getFilePath(), "not the passphrase"), cDBError)
      << "the receipts open only with their passphrase";
}

// The points follow the purchase from the store's answer to the backend's reply, and each runs as
// a separate test with its own sign-up and child process.
INSTANTIATE_TEST_SUITE_P(EachStep, GameFlowBackendKillTest,
                         testing::Values(KillPoint::AfterStoreAnswer, KillPoint::AfterFiling, KillPoint::AfterSending,
                                         KillPoint::AfterReply));

}  // namespace
