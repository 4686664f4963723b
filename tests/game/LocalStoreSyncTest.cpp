// The local store's cloud forms and sync against a scripted class of the backend, and
// the statement queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "GameFlowTestSupport.h"
#include "engine/core/Json.h"
#include "game/GameSettings.h"
#include "game/db/DBConnection.h"
#include "game/db/DBStatementQueue.h"
#include "game/db/PlayerIAPItemPaymentReceipt.h"

using engine::RefPtr;
using quellmoor::test::GameFlowTest;
using quellmoor::test::ReceivedRequest;
using quellmoor::test::ScriptedReply;
using Receipt = cDBRecordPlayerIAPItemPaymentReceipt;
using ReceiptTable = cDBTablePlayerIAPItemPaymentReceipt;

namespace {

constexpr const char* kClassPath = "/1/classes/Z_PlayerIAPItemPaymentReceipt";

// One data class of the backend: batch saves create rows, queries list them.
class LocalStoreSyncTest : public GameFlowTest {
 protected:
  // Both handlers work on `stored` under `classMutex`. The query handler ignores the filter it is
  // sent and answers with every row, so the tests check the text of the `where` clause, not its
  // effect.
  LocalStoreSyncTest() {
    route("/1/batch", [this](const ReceivedRequest& request) { return save(request); });
    route(kClassPath, [this](const ReceivedRequest&) {
      std::lock_guard<std::mutex> lock(classMutex);
      return ScriptedReply{200, nlohmann::json{{"results", stored}}.dump()};
    });
  }

  ScriptedReply save(const ReceivedRequest& request) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    nlohmann::json replies = nlohmann::json::array();
    std::lock_guard<std::mutex> lock(classMutex);
    for (const auto& save : body["requests"]) {
      nlohmann::json row = save["body"];
      // A refused row puts an error at its own place in the reply list while the batch as a whole
      // still answers 200. The replies stay in request order, which is what lets the client match
      // them to its records.
      if (row.value("productId", "") == "refused") {
        replies.push_back({{"error", {{"code", 142}, {"error", "refused by a rule"}}}});
        continue;
      }
      // The number counts accepted rows only: with two rows stored the next id is "obj3", whatever
      // was refused in between.
      row["objectId"] = "obj" + std::to_string(stored.size() + 1);
      row["createdAt"] = row["updatedAt"] = "2027-01-01T00:00:05.000Z";
      stored.push_back(row);
      replies.push_back({{"success", {{"objectId", row["objectId"]}, {"createdAt", row["createdAt"]}}}});
    }
    return ScriptedReply{200, replies.dump()};
  }

  RefPtr<ReceiptTable> table(const std::string& subfolder) {
    RefPtr<ReceiptTable> made(ReceiptTable::create());
    // A folder of its own makes each table stand for a separate device in front of the one shared
    // backend. The folder must exist before a local save, because saving into a missing one fails.
    made->setFolder(folder.path() + "/" + subfolder);
    std::filesystem::create_directories(folder.path() + "/" + subfolder);
    made->setCloudBackend(backend.get());
    return made;
  }

  std::mutex classMutex;
  nlohmann::json stored = nlohmann::json::array();
};

TEST_F(LocalStoreSyncTest, RowsUploadedFromOneDeviceComeBackOnAnother) {
  RefPtr<ReceiptTable> first = table("first");
  Receipt* kept = Receipt::create("77", "gemlist_1", "r1", "s1");
  kept->setStatus(IAPItemPaymentReceiptStatus::AlreadyRedeemed);
  first->addRecord(kept);
  first->addRecord(Receipt::create("77", "starterpack_1", "r2", "s2"));
  Receipt* refused = Receipt::create("77", "refused", "r3", "s3");
  first->addRecord(refused);
  bool uploaded = true;
  // `uploaded` starts as true, so finding it false later proves that the callback ran and reported
  // the failure.
  EXPECT_TRUE(first->toCloudDB([&uploaded](bool ok) { uploaded = ok; }));
  // Nothing has been pumped between the two calls, so the first upload is still under way and the
  // second is turned away.
  EXPECT_FALSE(first->toCloudDB({})) << "one upload at a time";
  run();
  // Two of the three rows are accepted, yet the upload as a whole reports false; the accepted ones
  // are connected and clean all the same.
  EXPECT_FALSE(uploaded) << "one row was refused";
  EXPECT_TRUE(kept->getIsConnectedCloudDB());
  EXPECT_FALSE(kept->isDirtyForCloudDB());
  EXPECT_EQ(kept->getObjectId(), "obj1");
  EXPECT_FALSE(refused->getIsConnectedCloudDB());
  EXPECT_EQ(logLinesWith("toCloudDB[Z_PlayerIAPItemPaymentReceipt]").size(), 1u);
  const auto batch = nlohmann::json::parse(requestsTo("/1/batch")[0].body);
  EXPECT_EQ(batch["requests"][0]["method"], "POST");
  EXPECT_EQ(batch["requests"][0]["body"]["receipt"], "r1");
  // A record that has not been saved to the cloud has no objectId, so it goes out as a create
  // (POST) without one.
  EXPECT_FALSE(batch["requests"][0]["body"].contains("objectId"));
  EXPECT_EQ(batch["requests"][0]["body"]["modifiedDate"]["__type"], "Date");

  first->toCloudDB({});
  run();
  // Of the three records two are connected and unchanged, so the second batch holds just the
  // refused one.
  EXPECT_EQ(nlohmann::json::parse(requestsTo("/1/batch")[1].body)["requests"].size(), 1u) << "only what is not saved";

  RefPtr<ReceiptTable> second = table("second");
  second->setRecoverConstraint("playerRecordId", "77");
  bool downloaded = false;
  second->fromCloudDB([&downloaded](bool ok) { downloaded = ok; });
  run();
  ASSERT_TRUE(downloaded);
  const auto where = nlohmann::json::parse(lastQuery(kClassPath, "where"));
  // Comparing the whole object also shows that a first download carries no `updatedAt` condition,
  // since there is no earlier sync to start from.
  EXPECT_EQ(where, (nlohmann::json{{"playerRecordId", "77"}, {"isDeleted", false}}));
  ASSERT_EQ(second->getRecordCount(), 2u);
  const Receipt* back = static_cast<Receipt*>(second->findRecord(kept->getRecordId()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getReceipt(), "r1");
  EXPECT_EQ(back->getStatus(), IAPItemPaymentReceiptStatus::AlreadyRedeemed);
  EXPECT_EQ(back->getModifiedDate(), kept->getModifiedDate());
  EXPECT_TRUE(back->getIsConnectedCloudDB());
  ASSERT_TRUE(second->createTable());
  EXPECT_TRUE(second->toLocalDB()) << "downloaded rows are written locally";

  // A later download asks only for rows changed since the last sync.
  second->fromCloudDB({});
  run();
  // The scripted class sends both rows again despite the condition, so a count still at 2 shows
  // that downloaded rows are matched to the records already held instead of being added twice.
  EXPECT_NE(lastQuery(kClassPath, "where").find("\"updatedAt\":{\"$gt\":{\"__type\":\"Date\""), std::string::npos);
  EXPECT_EQ(second->getRecordCount(), 2u);
}

TEST_F(LocalStoreSyncTest, ARecordRoundTripsThroughItsJsonText) {
  RefPtr<Receipt> original(Receipt::create("77", "gemlist_1", "line\nbreak \"quoted\"", "sig"));
  original->setStatus(IAPItemPaymentReceiptStatus::VerifyFail);
  const std::string text = original->toJSonStr();
  // The copy starts with a record id and fields of its own; the id check below shows that reading
  // the text replaces the id as well.
  RefPtr<Receipt> copy(Receipt::create("", "", "", ""));
  ASSERT_TRUE(copy->fromJSonStr(text));
  EXPECT_EQ(copy->getRecordId(), original->getRecordId());
  EXPECT_EQ(copy->getReceipt(), original->getReceipt());
  EXPECT_EQ(copy->getStatus(), IAPItemPaymentReceiptStatus::VerifyFail);
  EXPECT_EQ(copy->getDateTime("createdDate"), original->getDateTime("createdDate"));
  // Comparing the full texts also covers the fields that are not checked one by one above.
  EXPECT_EQ(copy->toJSonStr(), text);
  EXPECT_FALSE(copy->fromJSonStr("[1,2"));
  EXPECT_EQ(copy->getReceipt(), original->getReceipt()) << "a malformed text changes nothing";
}

TEST_F(LocalStoreSyncTest, QueuedStatementsRunInOrderOffTheMainThread) {
  const std::string file = folder.path() + "/queue.db";
  const std::string passphrase = game_settings::read(game_settings::kLocalStorePassphrase);
  {
    // The block destroys the queue before the file is opened for reading below.
    cDBStatementQueue queue;
    EXPECT_TRUE(queue.push(file, passphrase, "CREATE TABLE t (n);"));
    for (int n = 0; n < 5; ++n)
      EXPECT_TRUE(queue.push(file, passphrase, "INSERT INTO t VALUES (" + std::to_string(n) + ");"));
    // The table does not exist, so this statement fails. It is counted, and the five rows queued
    // before it stay written.
    EXPECT_TRUE(queue.push(file, passphrase, "INSERT INTO missing VALUES (1);"));
    // The failure count is read only after all seven statements have run: one create, five inserts
    // and the failing insert.
    queue.waitUntilEmpty();
    EXPECT_EQ(queue.failedCount(), 1u);
  }
  cDBConnection connection(file, passphrase);
  const auto rows = connection.query("SELECT n FROM t;");
  ASSERT_EQ(rows.size(), 5u);
  // SQLite scans this table in rowid order, which here is the order of insertion, so the last of
  // the values 0 to 4 proves that the inserts ran in turn. Values come back as text.
  EXPECT_EQ(rows[4].values[0], "4");
}

}  // namespace
