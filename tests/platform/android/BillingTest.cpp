// The store billing bridge in a real Java VM: the game's store operations go through the
// Android core to the Java store, and the store's answers come back through the
// registered natives, from the calling thread or from threads of the store's own.

#include <cmath>

#include "AndroidTestSupport.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/RefPtr.h"
#include "framework/services/cIAPItem.h"
#include "game/db/PlayerIAPItemPaymentReceipt.h"
#include "platform/android/Payment.h"

namespace quellmoor::test {
namespace {

using platform::android::Payment;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Rows = std::vector<java::Row>;

class BillingTest : public AndroidTest {
 protected:
  int64_t handle(const char* which) { return java::getLong(kStore, which); }
  std::size_t pending() const { return platform::android::cAndroidApplication::paymentBill->pendingRequests(); }

  void answerProducts(int64_t answerHandle, const Rows& rows) {
    // Keeps the local reference to the table alive until the Java call below has returned.
    platform::android::LocalRef table(JvmHost::env(), java::rows(rows));
    java::callVoid(kStore, "answerProductList", "(J[[Ljava/lang/String;)V", static_cast<jlong>(answerHandle),
                   table.get());
  }
  // Derives the other texts from the token: "token-1" gives the receipt {"orderId":"token-1"} and
  // the signature "sig-token-1", which the expectations spell out.
  void answerPurchase(int64_t answerHandle, const char* product, const char* token) {
    JNIEnv* env = JvmHost::env();
    jstring id = env->NewStringUTF(product);
    jstring receipt = env->NewStringUTF((std::string("{\"orderId\":\"") + token + "\"}").c_str());
    jstring purchaseToken = env->NewStringUTF(token);
    jstring signature = env->NewStringUTF((std::string("sig-") + token).c_str());
    java::callVoid(kStore, "answerPurchase",
                   "(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                   static_cast<jlong>(answerHandle), id, receipt, purchaseToken, signature);
    // The test runs on a native thread that never returns to Java, so local references would pile
    // up until it detaches unless they are deleted here.
    for (jstring local : {id, receipt, purchaseToken, signature}) env->DeleteLocalRef(local);
  }
  void answerFailure(int64_t answerHandle, const char* message) {
    JNIEnv* env = JvmHost::env();
    // A null message crosses as a Java null, which stands for a failure without any text.
    jstring text = message ? env->NewStringUTF(message) : nullptr;
    java::callVoid(kStore, "answerPurchaseFailed", "(JLjava/lang/String;)V", static_cast<jlong>(answerHandle), text);
    if (text) env->DeleteLocalRef(text);
  }
  // A data row holds the product, receipt, token, a column left empty here, and the signature. A
  // row with an empty first column ends the list; a row with a null first column reports a
  // failure, with its message in the second.
  void answerQuery(int64_t answerHandle, const Rows& rows) {
    platform::android::LocalRef table(JvmHost::env(), java::rows(rows));
    java::callVoid(kStore, "answerQuery", "(J[[Ljava/lang/String;)V", static_cast<jlong>(answerHandle), table.get());
  }
  // Joins product, receipt and signature with spaces. An entry of another type reads "null", so it
  // shows up in the comparison instead of crashing the test.
  std::vector<std::string> receipts() const {
    std::vector<std::string> texts;
    for (const auto& entry : *core->getNewIAPItemPaymentReceipts()) {
      auto* receipt = dynamic_cast<cIAPItemPaymentReceipt*>(entry.get());
      texts.push_back(receipt ? receipt->productId + " " + receipt->receipt + " " + receipt->signature : "null");
    }
    return texts;
  }
  // Files every receipt of event 10 in the encrypted receipt table, as the game
  // controller does, and notes how many purchases the store still held at that moment.
  void fileReceiptsOnEvent10() {
    table = cDBTablePlayerIAPItemPaymentReceipt::create();
    table->setFolder(folder.path());
    ASSERT_TRUE(table->createTable());
    recorder->onEvent = [this](int id) {
      if (id != kAppEventReceiptAdded) return;
      // Event 10 is raised for each added receipt, so the newest entry of the array is the one to
      // file.
      auto* receipt = static_cast<cIAPItemPaymentReceipt*>(core->getNewIAPItemPaymentReceipts()->lastObject());
      table->addRecord(
          cDBRecordPlayerIAPItemPaymentReceipt::create("42", receipt->productId, receipt->receipt, receipt->signature));
      // A failed assertion leaves only this lambda. The count below is then not recorded, and the
      // test's check of ownedWhenFiled fails as well.
      ASSERT_TRUE(table->toLocalDB());
      // A 1 here means the purchase was not yet consumed when its receipt had reached the disk; a
      // 0 would mean that a crash in between could lose it.
      ownedWhenFiled.push_back(java::getInt(kStore, "ownedCount"));
    };
  }
  // Reads through a new table object, so the count covers what was written to the folder and not
  // what the filing table holds in memory.
  std::size_t storedReceipts() {
    engine::RefPtr<cDBTablePlayerIAPItemPaymentReceipt> reader(cDBTablePlayerIAPItemPaymentReceipt::create());
    reader->setFolder(folder.path());
    EXPECT_TRUE(reader->fromLocalDB());
    return reader->getRecordCount();
  }

  engine::RefPtr<cDBTablePlayerIAPItemPaymentReceipt> table;
  std::vector<int> ownedWhenFiled;
};

TEST_F(BillingTest, AProductListFillsTheStoreItemsSkippingMalformedRowsAndKeepingTheLaterDuplicate) {
  core->queryIAPItem({"gem_small", "gem_large", "gem_krw"});
  EXPECT_THAT(java::takeCalls(), ElementsAre("doQueryProductList|gem_small,gem_large,gem_krw"));
  // Five rows leave two items: the second row lacks the micros and currency columns, the last has
  // micros that are no number, and the fourth replaces the first because both name gem_small.
  answerProducts(handle("productListHandle"), {{"gem_small", "Small gems", "$4.99", "4990000", "USD"},
                                               {"gem_large", "Large gems", "$9.99"},  // too short: not a product
                                               {"gem_krw", "Gems (KRW)", "₩5,900", "5900000000", "KRW"},
                                               {"gem_small", "Small gems again", "$5.49", "5490000", "USD"},
                                               {"gem_bad", "Bad price", "$1", "one dollar", "USD"}});
  EXPECT_THAT(recorder->events, IsEmpty()) << "answers wait for the main thread";
  runMainThread();

  EXPECT_THAT(recorder->events, ElementsAre(kAppEventProductsReceived));
  engine::Dictionary* items = core->getIAPItems();
  ASSERT_EQ(items->count(), 2u);
  auto* small = items->objectForKeyAs<cIAPItem>("gem_small");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->title, "Small gems again");
  // The price comes from the micros column: 5490000 / 1000000 = 5.49. The store's own text is kept
  // separately in priceText.
  EXPECT_FLOAT_EQ(small->price, 5.49f);
  EXPECT_EQ(small->priceText, "$5.49");
  EXPECT_EQ(small->currencyCode, "USD");
  // A row has only one code column, the currency, and it fills both code fields. No column holds a
  // description, so that stays empty.
  EXPECT_EQ(small->countryCode, "USD");
  EXPECT_EQ(small->description, "");
  auto* won = items->objectForKeyAs<cIAPItem>("gem_krw");
  ASSERT_NE(won, nullptr);
  // 5,900,000,000 is above the 32-bit limit of 4,294,967,295. Cut to 32 bits it would be
  // 1,605,032,704 and the price would read about 1605.03.
  EXPECT_FLOAT_EQ(won->price, 5900.0f) << "micros beyond 32 bits";
  EXPECT_EQ(won->priceText, "₩5,900") << "the store's text crosses intact";
  EXPECT_EQ(pending(), 0u);

  // An answer of 4,990,000 micros reads 4.99; an empty one raises 9 and keeps the items.
  core->queryIAPItem({"gem_small"});
  // Both answers are queued before the single drain below, which delivers them in the order they
  // were given.
  answerProducts(handle("productListHandle"), {{"gem_small", "Small gems", "$4.99", "4990000", "USD"}});
  core->queryIAPItem({"gem_none"});
  answerProducts(handle("productListHandle"), {});
  runMainThread();
  EXPECT_THAT(recorder->events,
              ElementsAre(kAppEventProductsReceived, kAppEventProductsReceived, kAppEventProductsEmpty));
  EXPECT_FLOAT_EQ(items->objectForKeyAs<cIAPItem>("gem_small")->price, 4.99f);
  // An answer is merged into the items: gem_krw is still there although the second list named only
  // gem_small.
  EXPECT_EQ(items->count(), 2u);
  EXPECT_EQ(pending(), 0u);
}

TEST_F(BillingTest, OneProductIsAskedForAloneAndAnsweredThroughItsOwnCallback) {
  Payment* bill = platform::android::cAndroidApplication::paymentBill;
  std::vector<std::vector<Payment::Product>> answers;
  // Stores a copy of each list, so the answers can be examined after the callbacks have returned.
  auto keep = [&answers](const std::vector<Payment::Product>& products) { answers.push_back(products); };
  ASSERT_TRUE(bill->QueryProduct("gem_small", keep));
  EXPECT_THAT(java::takeCalls(), ElementsAre("doQueryProductList|gem_small"));
  answerProducts(handle("productListHandle"), {{"gem_small", "Small gems", "$4.99", "4990000", "USD"}});
  // The second request starts once the first has its answer, and each answer uses the handle read
  // after its own request.
  ASSERT_TRUE(bill->QueryProduct("gem_gone", keep));
  EXPECT_THAT(java::takeCalls(), ElementsAre("doQueryProductList|gem_gone"));
  answerProducts(handle("productListHandle"), {});
  runMainThread();
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_EQ(answers[0].size(), 1u);
  EXPECT_EQ(answers[0][0].productId, "gem_small");
  EXPECT_EQ(answers[0][0].price, "$4.99");
  EXPECT_EQ(answers[0][0].priceMicros, "4990000");
  EXPECT_TRUE(answers[1].empty()) << "a product the store does not sell";
  EXPECT_THAT(recorder->events, IsEmpty()) << "the store items and their events are left alone";
  EXPECT_EQ(pending(), 0u);

  // An empty product id is turned down before Java is called, which is why no call is recorded.
  EXPECT_FALSE(bill->QueryProduct("", keep));
  EXPECT_THAT(java::takeCalls(), IsEmpty());
  java::setBool(kStore, "refuseRequests", true);
  // A refusal by the store shows in the return value, and the request must not stay behind as
  // pending, because no answer will ever come for it.
  EXPECT_FALSE(bill->QueryProduct("gem_small", keep));
  EXPECT_EQ(pending(), 0u);
}

TEST_F(BillingTest, APurchaseAddsItsReceiptRaises10AndIsConsumedOnlyAfterTheReceiptIsStored) {
  // The filing handler has to be in place before the answer is drained, since it works inside the
  // dispatch of event 10.
  fileReceiptsOnEvent10();
  core->buyIAPItem("gem_small");
  EXPECT_THAT(java::takeCalls(), ElementsAre("doPurchase|gem_small|"));
  answerPurchase(handle("purchaseHandle"), "gem_small", "token-1");
  runMainThread();

  EXPECT_THAT(recorder->events, ElementsAre(kAppEventReceiptAdded));
  EXPECT_THAT(receipts(), ElementsAre("gem_small {\"orderId\":\"token-1\"} sig-token-1"));
  // One drain does everything in this order: the receipt is added, event 10 is raised, the handler
  // files the receipt while the store owns 1 purchase, and only then does the consume bring the
  // count to 0.
  EXPECT_THAT(ownedWhenFiled, ElementsAre(1)) << "the store still held the purchase when the receipt was filed";
  EXPECT_THAT(java::takeCalls(), ElementsAre("doConsume|token-1"));
  EXPECT_EQ(java::getInt(kStore, "ownedCount"), 0);
  EXPECT_EQ(storedReceipts(), 1u);
  EXPECT_EQ(pending(), 0u);
}

TEST_F(BillingTest, AFailedOrRefusedPurchaseRaises11AndAddsNoReceipt) {
  // The cast gives both list elements the type const char*. A bare nullptr has a type of its own,
  // and the list's type could not be deduced.
  for (const char* message : {"USER_CANCELED", static_cast<const char*>(nullptr)}) {
    core->buyIAPItem("gem_small");
    answerFailure(handle("purchaseHandle"), message);
  }
  runMainThread();
  java::setBool(kStore, "refuseRequests", true);
  core->buyIAPItem("gem_small");
  // Checked before the drain: the request is forgotten at once, although the game hears of the
  // failure through event 11 like the others.
  EXPECT_EQ(pending(), 0u) << "a refused request is dropped at once";
  runMainThread();

  EXPECT_THAT(recorder->events, ElementsAre(kAppEventPurchaseFailed, kAppEventPurchaseFailed, kAppEventPurchaseFailed));
  EXPECT_THAT(receipts(), IsEmpty());
  // Two lines for three failures: the refused request never got an answer to log. The null message
  // is logged as empty text.
  EXPECT_THAT(logLinesWith("buyDiamondFailure"),
              ElementsAre(": buyDiamondFailure USER_CANCELED", ": buyDiamondFailure "));
  // rfind with position 0 matches only at the start, so this checks that no recorded call begins
  // with doConsume.
  for (const auto& call : java::takeCalls()) EXPECT_EQ(call.rfind("doConsume", 0), std::string::npos) << call;
}

TEST_F(BillingTest, AQueuedQueryTurnsEachRowIntoAReceiptInOrderThenRaises15) {
  core->retrieveQueuedIAPItemPaymentReceipt();
  // The last row is the end marker, so three receipts come out of four rows.
  answerQuery(handle("queryHandle"), {{"gem_a", "r1", "t1", "", "s1"},
                                      {"gem_b", "r2", "t2", "", "s2"},
                                      {"gem_c", "r3", "t3", "", "s3"},
                                      {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt}});
  runMainThread();
  EXPECT_THAT(recorder->events, ElementsAre(kAppEventReceiptAdded, kAppEventReceiptAdded, kAppEventReceiptAdded,
                                            kAppEventQueuedReceiptsRetrieved));
  EXPECT_THAT(receipts(), ElementsAre("gem_a r1 s1", "gem_b r2 s2", "gem_c r3 s3"));
  // Each receipt's purchase is consumed by its token, in the order of the rows.
  EXPECT_THAT(java::takeCalls(), ElementsAre("doQueryPurchases", "doConsume|t1", "doConsume|t2", "doConsume|t3"));

  // The end marker alone, and a failure after a data row, hand over nothing.
  recorder->events.clear();
  // Each table answers a request of its own, because a handle is spent by its first answer. The
  // failure row after gem_d discards that receipt too, so the total stays at 3, yet event 15 is
  // raised in all three cases so that the game does not wait for ever.
  for (const Rows& rows : {Rows{{"", std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
                           Rows{{"gem_d", "r4", "t4", "", "s4"},
                                {std::nullopt, "SERVICE_UNAVAILABLE", std::nullopt, std::nullopt, std::nullopt}},
                           Rows{{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}}) {
    core->retrieveQueuedIAPItemPaymentReceipt();
    answerQuery(handle("queryHandle"), rows);
  }
  runMainThread();
  EXPECT_THAT(recorder->events, ElementsAre(kAppEventQueuedReceiptsRetrieved, kAppEventQueuedReceiptsRetrieved,
                                            kAppEventQueuedReceiptsRetrieved));
  EXPECT_EQ(receipts().size(), 3u);
  // The third table has a null message, for which the fallback text is logged.
  EXPECT_THAT(logLinesWith("query failed"),
              ElementsAre("Payment: query failed: SERVICE_UNAVAILABLE",
                          "Payment: query failed: (internal error - no details available)"));
  EXPECT_EQ(pending(), 0u);
}

TEST_F(BillingTest, AnswersWithAZeroUnknownOrSpentHandleAreRefused) {
  core->buyIAPItem("gem_small");
  // Kept in a variable because the same handle is used again after it has been spent.
  const int64_t purchase = handle("purchaseHandle");
  answerPurchase(0, "gem_small", "token-0");
  // The offset makes a handle that belongs to no request.
  answerPurchase(purchase + 1000, "gem_small", "token-x");
  answerFailure(purchase, "first answer");
  answerPurchase(purchase, "gem_small", "token-late");  // the request was answered already
  runMainThread();

  // Of the four answers only the first with a live handle counts, and that is the failure. The
  // late purchase can neither add a receipt nor raise event 10.
  EXPECT_THAT(recorder->events, ElementsAre(kAppEventPurchaseFailed));
  EXPECT_THAT(receipts(), IsEmpty());
  EXPECT_EQ(logLinesWith("purchase complete callback called with null context").size(), 1u);
  // The two lines come from the made-up handle and from the late answer to the spent one.
  EXPECT_EQ(logLinesWith("purchase complete callback called with an unknown context").size(), 2u);
  EXPECT_EQ(pending(), 0u);

  // A product-list handle is no purchase handle.
  core->queryIAPItem({"gem_small"});
  answerFailure(handle("productListHandle"), "wrong kind");
  runMainThread();
  // The answer of the wrong kind must not use up the list request: it is still pending, and the
  // proper answer below completes it.
  EXPECT_EQ(pending(), 1u);
  answerProducts(handle("productListHandle"), {});
  runMainThread();
  EXPECT_EQ(pending(), 0u);
}

TEST_F(BillingTest, AnswersFromAStoreThreadReachTheGameOnlyOnTheMainThread) {
  java::setBool(kStore, "answerOnThread", true);
  core->queryIAPItem({"gem_small"});
  answerProducts(handle("productListHandle"), {{"gem_small", "Small gems", "$4.99", "4990000", "USD"}});
  core->buyIAPItem("gem_small");
  answerPurchase(handle("purchaseHandle"), "gem_small", "token-t");
  core->retrieveQueuedIAPItemPaymentReceipt();
  answerQuery(handle("queryHandle"),
              {{"gem_q", "rq", "tq", "", "sq"}, {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt}});
  // Only waits. awaitStore() would drain the queue as well, and the next checks need the answers
  // still queued.
  java::callVoid(kStore, "awaitAnswers", "()V");
  EXPECT_THAT(recorder->events, IsEmpty()) << "nothing ran on the store's threads";
  // The item table is untouched too, so the store's threads change no game data, not just raise no
  // events.
  EXPECT_EQ(core->getIAPItems()->count(), 0u);

  runMainThread();
  EXPECT_EQ(recorder->events.size(), 4u);
  // The order is left open because the store's threads may queue their answers in any order. The
  // two receipts are the purchase's and the queued one's.
  EXPECT_THAT(recorder->events,
              ::testing::UnorderedElementsAre(kAppEventProductsReceived, kAppEventReceiptAdded, kAppEventReceiptAdded,
                                              kAppEventQueuedReceiptsRetrieved));
  EXPECT_TRUE(recorder->allOnMainThread);
  EXPECT_EQ(pending(), 0u);
}

TEST_F(BillingTest, AKillBetweenTheStoresAnswerAndTheConsumeLosesNoPurchase) {
  core->buyIAPItem("gem_small");
  answerPurchase(handle("purchaseHandle"), "gem_small", "token-k");
  // The process dies before the main thread ran the answer.
  engine::FrameLoop::getInstance()->getMainThreadQueue().clear();
  recorder = nullptr;
  cApplication::destroySharedApplication();
  EXPECT_EQ(java::getInt(kStore, "ownedCount"), 1) << "nothing consumed the purchase";

  // The next start asks for owned purchases and files the receipt before consuming it.
  core = platform::android::cAndroidApplication::shared();
  // The old core's dispatcher is gone, so a new recorder has to listen to the new core, and the
  // filing handler must be set again on that recorder.
  recorder = engine::makeRef<EventRecorder>(*core);
  fileReceiptsOnEvent10();
  java::setBool(kStore, "answerQueriesFromOwned", true);
  // Forgets the calls made before the restart, so that the list below starts with the query.
  java::takeCalls();
  core->retrieveQueuedIAPItemPaymentReceipt();
  runMainThread();

  // The purchase returns through the query, so its event 10 is followed by event 15, which a
  // direct purchase does not raise.
  EXPECT_THAT(recorder->events, ElementsAre(kAppEventReceiptAdded, kAppEventQueuedReceiptsRetrieved));
  EXPECT_THAT(receipts(), ElementsAre("gem_small {\"orderId\":\"token-k\"} sig-token-k"));
  EXPECT_THAT(ownedWhenFiled, ElementsAre(1));
  EXPECT_THAT(java::takeCalls(), ElementsAre("doQueryPurchases", "doConsume|token-k"));
  // One stored receipt and nothing owned: the purchase was neither lost nor delivered twice.
  EXPECT_EQ(storedReceipts(), 1u);
  EXPECT_EQ(java::getInt(kStore, "ownedCount"), 0);
}

TEST_F(BillingTest, AStoreThatCantBeReachedRefusesEveryRequestAndTheGameStillHearsAnAnswer) {
  // Two ways to have no store: the class exists but its natives can't be registered, or the class
  // itself is not found.
  for (const char* javaClass : {"com/fernwick/standin/StoreWithoutNatives", "com/fernwick/NoSuchStore"}) {
    // A bridge of its own for each class, so the core's working one stays as it is.
    Payment store(javaClass);
    EXPECT_FALSE(store.isUsable());
    EXPECT_FALSE(store.QueryPurchases([](const auto&) {}));
    EXPECT_FALSE(store.ConsumePurchase("token"));
    EXPECT_EQ(store.pendingRequests(), 0u);
  }
  // Each failure is logged once under its own message. Tear-down also expects the VM to have
  // printed nothing, so a failed lookup must not leave a Java exception to be reported.
  EXPECT_EQ(logLinesWith("RegisterNatives failed for 'com/fernwick/standin/StoreWithoutNatives'").size(), 1u);
  EXPECT_EQ(logLinesWith("cannot find Java class").size(), 1u);

  // Requests the store refuses still end with the events the game waits for.
  java::setBool(kStore, "refuseRequests", true);
  core->queryIAPItem({"gem_small"});
  core->retrieveQueuedIAPItemPaymentReceipt();
  runMainThread();
  // A refused product query ends like an empty list, with event 9, and a refused purchase query
  // like an empty one, with event 15.
  EXPECT_THAT(recorder->events, ElementsAre(kAppEventProductsEmpty, kAppEventQueuedReceiptsRetrieved));
}

TEST_F(BillingTest, ReadyStatusReachesTheCallbackThatWasSet) {
  Payment* bill = platform::android::cAndroidApplication::paymentBill;
  std::vector<bool> reports;
  // Sent before a callback is set, so this report reaches nobody and is missing from the expected
  // list below.
  java::callVoid(kStore, "sendReadyStatus", "(Z)V", JNI_TRUE);  // no target yet
  ASSERT_TRUE(bill->SetReadyStatusCallback([&reports](bool ready) { reports.push_back(ready); }));
  java::callVoid(kStore, "sendReadyStatus", "(Z)V", JNI_FALSE);
  java::callVoid(kStore, "sendReadyStatus", "(Z)V", JNI_TRUE);
  runMainThread();
  // The reports wait for the drain like other answers and keep their order.
  EXPECT_THAT(reports, ElementsAre(false, true));
  EXPECT_EQ(logLinesWith("On ready status!").size(), 1u);
  EXPECT_THAT(java::takeCalls(), ElementsAre("doCheckReady|set"));
}

}  // namespace
}  // namespace quellmoor::test
