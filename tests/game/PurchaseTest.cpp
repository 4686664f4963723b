// Purchases: every receipt is filed before it is redeemed, every row still new is
// sent, the backend alone grants, and a purchase is granted exactly once even when the
// process dies at any step of the way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "GameFlowTestSupport.h"
#include "PurchaseKillSupport.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Json.h"
#include "framework/app/cApplication.h"
#include "framework/services/cIAPItem.h"
#include "game/db/PlayerIAPItemPaymentReceipt.h"
#include "model/cGamePlayer.h"
#include "platform/desktop/cDesktopApplication.h"

using quellmoor::test::GameFlowTest;
using quellmoor::test::ReceivedRequest;
using quellmoor::test::ScriptedReply;
using Status = IAPItemPaymentReceiptStatus;
namespace Event = GameLogicEvent;
using quellmoor::test::KillPoint;
using quellmoor::test::PurchaseKiller;

namespace {

cDBTablePlayerIAPItemPaymentReceipt& table() {
  return *cDBTablePlayerIAPItemPaymentReceipt::sharedDBTablePlayerIAPItemPaymentReceipt();
}

platform::desktop::DesktopServices& services() { return platform::desktop::cDesktopApplication::shared()->services(); }

class PurchaseTest : public GameFlowTest {
 protected:
  PurchaseTest() {
    // The table is shared across the process, so records of an earlier test would otherwise still
    // be in it.
    table().removeAllRecords();
    // Against the running version 0.1.0 the first two products are available, while 0.10 is a
    // later version and holds the third back, although the store below lists all three.
    rows(
        "/1/classes/DEF_IAP",
        R"([{"productId":"gemlist_1","item":{"gem":100},"priceUSD":0.99,"availableVersion":"0.1"},)"
        R"({"productId":"starterpack_1","item":{"gem":50,"cards":[[1004,1]]},"priceUSD":4.99,"availableVersion":"0.0.9"},)"
        R"({"productId":"gemlist_future","item":{"gem":1},"availableVersion":"0.10"}])");
    services().store.products = {{"gemlist_1", "Gems", "", 0.99f},
                                 {"starterpack_1", "Starter", "", 4.99f},
                                 {"gemlist_future", "Later", "", 1.0f}};
    route("/1/functions/redeemIAPItem_1_3", [this](const ReceivedRequest& request) { return redeem(request); });
  }

  // The backend: a receipt grants once; products named here answer their word instead.
  ScriptedReply redeem(const ReceivedRequest& request) {
    auto body = engine::parseJson(request.body);
    const std::string receipt = body.dictionary()->getString("receipt");
    const std::string product = body.dictionary()->getString("productId");
    std::string word;
    {
      std::lock_guard<std::mutex> lock(backendMutex);
      // A product with a scripted answer gets that word and touches neither `redeemed` nor
      // `grants`.
      auto answer = answers.find(product);
      if (answer != answers.end()) {
        word = answer->second;
      } else if (!redeemed.insert(receipt).second) {
        // The insert fails for a receipt already in the set, so sending one twice answers with
        // this word and does not grant again.
        word = "alreadyRedeemed";
      } else {
        ++grants;
        // The process dies once the backend has granted and before its reply arrives.
        if (killAfterGrant > 0) kill(killAfterGrant, SIGKILL);
      }
    }
    if (word == "maintenance")
      return ScriptedReply{200, R"({"result":{"replyStr":"maintenance","serverTime":")" + serverTime() + "\"}}"};
    // Apart from maintenance, which travels in `replyStr`, a word becomes a flag of its own:
    // "verifyFail" adds `"verifyFail":true` to the result. No word at all means the receipt was
    // granted.
    const std::string extra = word.empty() ? "" : ",\"" + word + "\":true";
    return ScriptedReply{200, R"({"result":{"replyStr":"","serverTime":")" + serverTime() + "\"" + extra + "}}"};
  }

  // Frames until the platform's answers and the backend's are all in.
  void runAll() {
    // Answers of the platform arrive through the main thread queue and may start requests, and
    // replies to those may queue more work, so both are worked off in turn. The limit of 20 rounds
    // keeps a test from hanging on a queue that refills itself.
    for (int round = 0; round < 20; ++round) {
      engine::FrameLoop::getInstance()->getMainThreadQueue().drain();
      run();
      if (engine::FrameLoop::getInstance()->getMainThreadQueue().pending() == 0) break;
    }
  }

  void loadProducts() {
    logic->requestIAPData();
    runAll();
  }

  // Leaves the rows as an earlier start would have: new, saved locally and not yet redeemed. They
  // go straight into the table, past the duplicate check of `saveIAPItemPaymentReceipt`.
  void fileRows(const std::vector<std::pair<std::string, std::string>>& productAndReceipt) {
    for (const auto& [product, receipt] : productAndReceipt) {
      table().addRecord(cDBRecordPlayerIAPItemPaymentReceipt::create("77", product, receipt, "sig"));
    }
    ASSERT_TRUE(table().toLocalDB());
  }

  std::vector<Status> statuses() {
    std::vector<Status> found;
    for (std::size_t index = 0; index < table().getRecordCount(); ++index)
      found.push_back(table().getReceiptRecord(index)->getStatus());
    return found;
  }

  std::mutex backendMutex;
  std::set<std::string> redeemed;
  std::map<std::string, std::string> answers;
  int grants = 0;
  pid_t killAfterGrant = 0;
};

TEST_F(PurchaseTest, ProductsAreThoseOfThisVersionThatTheStoreKnows) {
  loadProducts();
  EXPECT_EQ(heard, std::vector<int>{Event::RequestIAPDataSuccess});
  ASSERT_TRUE(logic->isIAPDataReady());
  // Version parts compare as numbers, 10 against 1; read as a decimal fraction, 0.10 would equal
  // 0.1 and let the product in.
  ASSERT_EQ(logic->getIAPList().size(), 1u) << "0.10 is a later version than 0.1.0";
  EXPECT_EQ(logic->getIAPList()[0].getGem(), 100);
  ASSERT_EQ(logic->getIAPSalePackage().size(), 1u);
  EXPECT_FALSE(logic->hasBoughtIAPSalePackage(logic->getIAPSalePackage()[0]));

  // A store that lists none of them ends the request too.
  services().store.products.clear();
  logic->requestIAPData();
  EXPECT_TRUE(logic->getIAPSalePackage().empty()) << "nothing is ready while the request runs";
  runAll();
  EXPECT_FALSE(logic->isActionInProgress("requestIAPData"));
  // The product data may or may not count as ready after an empty answer; what matters is that it
  // does not do so with products still in the list.
  EXPECT_FALSE(logic->isIAPDataReady() && !logic->getIAPList().empty());
}

TEST_F(PurchaseTest, APurchaseIsFiledSentAndGrantedWithTheOlderRowsStillNew) {
  loadProducts();
  fileRows({{"gemlist_1", "older-unsettled"}});
  // Starting from zero lets the total prove both grants: 100 from the older gem row and 50 from
  // the starter pack.
  cGamePlayer::singleton()->setGem(0);
  logic->buyIAP("starterpack_1");
  runAll();
  EXPECT_EQ(heard.back(), Event::BuyIAPSuccess);
  EXPECT_EQ(grants, 2) << "the older new row is sent too";
  EXPECT_EQ(cGamePlayer::singleton()->getGem(), 150);
  EXPECT_GE(cGamePlayer::singleton()->getPlayerCardInventory()->getCardCount(100401), 10);
  // Both rows end as AlreadyRedeemed, the same status a fresh grant and a repeated redemption lead
  // to.
  EXPECT_EQ(statuses(), (std::vector<Status>{Status::AlreadyRedeemed, Status::AlreadyRedeemed}));
  EXPECT_EQ(logic->getIAPPurchaseCount("starterpack_1"), 1);
  EXPECT_TRUE(logic->hasBoughtIAPSalePackage(logic->getIAPSalePackage()[0]));
  EXPECT_TRUE(cApplication::sharedApplication()->getNewIAPItemPaymentReceipts()->empty()) << "filed, then let go";

  // A failed purchase files nothing.
  services().store.failingProducts = {"gemlist_1"};
  logic->buyIAP("gemlist_1");
  runAll();
  EXPECT_EQ(heard.back(), Event::BuyIAPFail);
  EXPECT_EQ(table().getRecordCount(), 2u);
}

TEST_F(PurchaseTest, RowsAreFiledOnceSentOnceAndSettledByTheBackendsWord) {
  loadProducts();
  answers = {{"old_item", "itemDeprecated"}, {"fake_item", "verifyFail"}};
  // Two identical pending receipts file one row; a third of them later is skipped too.
  auto* app = cApplication::sharedApplication();
  // Both pending receipts are equal in product, receipt and signature, so filing them must leave a
  // single row.
  for (int copy = 0; copy < 2; ++copy) {
    auto* receipt = cIAPItemPaymentReceipt::create();
    receipt->productId = "gemlist_1";
    receipt->receipt = "twice";
    receipt->signature = "sig";
    app->addIAPItemPaymentReceipt(receipt);
  }
  logic->saveIAPItemPaymentReceipt();
  EXPECT_EQ(table().getRecordCount(), 1u);
  // The table now holds four rows: "twice", its copy, "old" and "fake". The statuses below are
  // listed in that order.
  fileRows({{"gemlist_1", "twice"}, {"old_item", "old"}, {"fake_item", "fake"}});  // a copied row among them
  logic->proceedIncompletedIAPItem();
  runAll();
  EXPECT_EQ(heard.back(), Event::ProceedIncompletedIAPItemSuccess);
  EXPECT_EQ(statuses(),
            (std::vector<Status>{Status::AlreadyRedeemed, Status::Duplicate, Status::Deprecated, Status::VerifyFail}));
  // Only the first "twice" row grants. The copy is marked Duplicate without being sent, and the
  // other two receive their scripted words, so four rows make three requests and one grant.
  EXPECT_EQ(grants, 1);
  const std::size_t sent = requestsTo("/1/functions/redeemIAPItem_1_3").size();
  EXPECT_EQ(sent, 3u) << "the copy is never sent";

  // At the next start nothing is sent again: every row is settled.
  logic->proceedIncompletedIAPItem();
  runAll();
  EXPECT_EQ(requestsTo("/1/functions/redeemIAPItem_1_3").size(), sent);
  EXPECT_EQ(heard.back(), Event::ProceedIncompletedIAPItemSuccess);
}

TEST_F(PurchaseTest, AFailedReplyEndsTheRedemptionAndTheRowWaitsForTheNextStart) {
  loadProducts();
  answers = {{"gemlist_1", "maintenance"}};
  fileRows({{"gemlist_1", "r1"}});
  logic->proceedIncompletedIAPItem();
  runAll();
  // The maintenance reply is announced, and then the redemption still finishes with its own
  // success event, which here means that the run is over and not that anything was granted.
  EXPECT_EQ(heard, (std::vector<int>{Event::RequestIAPDataSuccess, Event::Maintenance,
                                     Event::ProceedIncompletedIAPItemSuccess}));
  EXPECT_FALSE(logic->isActionInProgress("proceedIncompletedIAPItem"));
  // The row must stay New, because only new rows are sent at the next start; any settled status
  // would lose the purchase.
  EXPECT_EQ(statuses(), std::vector<Status>{Status::New});
  answers.clear();
  logic->proceedIncompletedIAPItem();
  runAll();
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(statuses(), std::vector<Status>{Status::AlreadyRedeemed});
}

// Runs the purchase test's set-up once per kill point, with a forked process as the buyer.
class PurchaseKillTest : public PurchaseTest, public testing::WithParamInterface<KillPoint> {};

TEST_P(PurchaseKillTest, AfterAKillAtAnyStepTheNextStartGrantsExactlyOnce) {
  const KillPoint point = GetParam();
  const std::string storeMemory = folder.path() + "/store-unconsumed.txt";
  // The scripted backend and its counters stay in this process, so they outlive the child and can
  // tell what was granted before it died.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The purchasing process: its own client, controller and receipt table.
    engine::HttpClient childClient;
    // The child talks to the backend through objects it built after the fork and leaves the
    // inherited `logic` alone.
    engine::RefPtr<cBackend> childBackend(cBackend::create(childClient));
    engine::RefPtr<GameLogic> buyer(GameLogic::create(childBackend.get()));
    auto killer = engine::makeRef<PurchaseKiller>(storeMemory);
    auto* app = cApplication::sharedApplication();
    // One round is one frame: platform answers first, then the frame event, then the requests, and
    // last the network. The number of rounds is bounded, so a child that is not killed still ends.
    auto frames = [&](int count) {
      for (int round = 0; round < count; ++round) {
        engine::FrameLoop::getInstance()->getMainThreadQueue().drain();
        app->dispatchEvent(kAppEventFrame);
        childBackend->updateRequests();
        childClient.pump(std::chrono::milliseconds(20));
      }
    };
    buyer->requestIAPData();
    frames(100);
    quellmoor::test::buyWithKiller(*buyer, *killer, point, "gemlist_1");
    frames(200);
    // `_exit` skips the test runner's own shutdown in the child. It is a normal exit, which the
    // parent's signal check reports as a failure.
    _exit(3);  // never killed
  }
  // This point has no listener in the child. The backend itself sends the signal after counting
  // the grant, and it needs the child's id, which only the parent has.
  if (point == KillPoint::AfterSending) {
    std::lock_guard<std::mutex> lock(backendMutex);
    killAfterGrant = child;
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the purchasing process ran to its end";
  {
    std::lock_guard<std::mutex> lock(backendMutex);
    // Cleared before this process redeems anything: the child has been waited for, so its id may
    // by now belong to another process.
    killAfterGrant = 0;
    // The first two points die before the receipt is sent, so nothing is granted yet. In the last
    // two the backend has granted already, and the next start must not make it two.
    EXPECT_EQ(grants, point == KillPoint::AfterSending || point == KillPoint::AfterReply ? 1 : 0);
  }

  // The next start: the store hands back what it kept, then every new row is redeemed.
  loadProducts();
  // At this point no row had been filed, so the purchase exists only in the store's memory. At the
  // later points the child had already filed it in the folder both processes use.
  if (point == KillPoint::AfterStoreAnswer) {
    ASSERT_TRUE(quellmoor::test::requeueKeptPurchase(storeMemory));
    runAll();
  }
  logic->proceedIncompletedIAPItem();
  runAll();
  EXPECT_EQ(heard.back(), Event::ProceedIncompletedIAPItemSuccess);
  // After AfterSending, for example, the row is still new and is sent again; the backend knows the
  // receipt, answers "alreadyRedeemed" and leaves the count at 1, while the row is settled all the
  // same.
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(statuses(), std::vector<Status>{Status::AlreadyRedeemed});
}

INSTANTIATE_TEST_SUITE_P(EachStep, PurchaseKillTest,
                         testing::Values(KillPoint::AfterStoreAnswer, KillPoint::AfterFiling, KillPoint::AfterSending,
                                         KillPoint::AfterReply));

}  // namespace
