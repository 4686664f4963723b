/*
 * Saves receipt records through one table object and reads them back through another, so that what
 * is compared has passed through the encrypted file and not just through memory. Records carry a
 * dirty mark that a successful save clears and a real change sets; batching, skipped saves and
 * later retries all follow from it. The manual clock decides the created and modified dates, so
 * tests advance it wherever a date or an order matters. One test saves from a forked process that
 * is killed straight afterwards.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>

#include "GameTestSupport.h"
#include "engine/core/RefPtr.h"
#include "engine/core/UserDefault.h"
#include "game/GameSettings.h"
#include "game/db/DBConnection.h"
#include "game/db/PlayerIAPItemPaymentReceipt.h"

using engine::RefPtr;
using Receipt = cDBRecordPlayerIAPItemPaymentReceipt;
using ReceiptTable = cDBTablePlayerIAPItemPaymentReceipt;
using Status = IAPItemPaymentReceiptStatus;

namespace {

class LocalStoreTest : public quellmoor::test::GameTest {
 protected:
  // None of these tables is given a folder here, so each new object opens the same file within one
  // test. Creating a table that already exists must succeed and keep its rows, since the reloading
  // tests call this a second time.
  RefPtr<ReceiptTable> freshTable() {
    RefPtr<ReceiptTable> table(ReceiptTable::create());
    EXPECT_TRUE(table->createTable());
    return table;
  }
  // The signature is derived from the receipt: "r1" gives "sig-r1". The tests use the returned
  // pointer only while the table that holds the record is alive.
  Receipt* addReceipt(ReceiptTable& table, const std::string& receipt) {
    Receipt* record = Receipt::create("42", "gemlist_1", receipt, "sig-" + receipt);
    table.addRecord(record);
    return record;
  }
};

TEST_F(LocalStoreTest, TheFileIsEncryptedAndOpensOnlyWithItsPassphrase) {
  RefPtr<ReceiptTable> table = freshTable();
  addReceipt(*table, "secret-receipt");
  ASSERT_TRUE(table->toLocalDB());

  std::ifstream file(table->getFilePath(), std::ios::binary);
  std::string head(16, '\0');
  file.read(head.data(), 16);
  // A plain SQLite file begins with these 15 characters and a zero byte, so finding anything else
  // there shows that even the header is encrypted.
  EXPECT_NE(head.substr(0, 15), "SQLite format 3");
  // The stream already stands behind the first 16 bytes, so this reads the rest of the file.
  std::string all((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(all.find("secret-receipt"), std::string::npos);

  EXPECT_THROW(cDBConnection(table->getFilePath(), "not the passphrase"), cDBError);
  // The new table is created after the setting has changed and so works with the wrong passphrase.
  // Where the bare connection throws, the table returns false, logs the error and stays empty.
  engine::UserDefault::getInstance()->setStringForKey(game_settings::kLocalStorePassphrase.key, "wrong");
  RefPtr<ReceiptTable> other(ReceiptTable::create());
  EXPECT_FALSE(other->createTable());
  EXPECT_FALSE(other->fromLocalDB());
  EXPECT_EQ(other->getRecordCount(), 0u);
  EXPECT_FALSE(logLinesWith("cDBTable:: fromLocalDB[Z_PlayerIAPItemPaymentReceipt] error[").empty());
}

TEST_F(LocalStoreTest, ManyRecordsSaveInBatchesAndReloadWithTheirTypes) {
  RefPtr<ReceiptTable> table = freshTable();
  // 450 records make two full batches of 200 and a rest of 50. Odd indexes are redeemed and even
  // ones new, so a status that landed on the wrong row would show.
  for (int i = 0; i < 450; ++i) {
    Receipt* record = addReceipt(*table, "r" + std::to_string(i));
    record->setStatus(i % 2 ? Status::AlreadyRedeemed : Status::New);
  }
  ASSERT_TRUE(table->toLocalDB());
  EXPECT_EQ(logLinesWith("Inserted or Updated"),
            (std::vector<std::string>{
                "cDBTable:: toLocalDB[Z_PlayerIAPItemPaymentReceipt] - Inserted or Updated 200 record(s)",
                "cDBTable:: toLocalDB[Z_PlayerIAPItemPaymentReceipt] - Inserted or Updated 200 record(s)",
                "cDBTable:: toLocalDB[Z_PlayerIAPItemPaymentReceipt] - Inserted or Updated 50 record(s)"}));

  // The first save cleared the dirty marks, so this one has nothing to write and still counts as a
  // success.
  ASSERT_TRUE(table->toLocalDB());
  EXPECT_EQ(logLinesWith("No records need to be updated.").size(), 1u);

  RefPtr<ReceiptTable> reloaded = freshTable();
  ASSERT_TRUE(reloaded->fromLocalDB());
  ASSERT_EQ(reloaded->getRecordCount(), 450u);
  // The indexes are 0, 149, 298 and 447: two from the first 200 records, one from the next 200 and
  // one from the last 50, with even and odd ones alternating so that both statuses are checked.
  for (std::size_t i = 0; i < 450; i += 149) {
    const Receipt* original = table->getReceiptRecord(i);
    const auto* copy = static_cast<Receipt*>(reloaded->findRecord(original->getRecordId()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getStatus(), original->getStatus());
    EXPECT_EQ(copy->getNumber("status"), i % 2 ? 2.0 : 0.0);
    EXPECT_EQ(copy->getReceipt(), original->getReceipt());
    EXPECT_EQ(copy->getCreatedDate().getTotalSecond(true), static_cast<int64_t>(wall.now()));
    EXPECT_FALSE(copy->getIsDeleted());
    EXPECT_FALSE(copy->isDirtyForLocalDB());
  }
}

TEST_F(LocalStoreTest, QuotesLineBreaksAndTabsRoundTrip) {
  // The quote and the closing bracket would end the SQL literal and start a second statement if
  // the text were put into the insert unescaped.
  const std::string awkward = "it's a \"receipt\"\n\twith 'quotes');DROP TABLE x;--\r\n";
  RefPtr<ReceiptTable> table = freshTable();
  Receipt* record = addReceipt(*table, awkward);
  ASSERT_TRUE(table->toLocalDB());
  RefPtr<ReceiptTable> reloaded = freshTable();
  ASSERT_TRUE(reloaded->fromLocalDB());
  ASSERT_EQ(reloaded->getRecordCount(), 1u);
  EXPECT_EQ(reloaded->getReceiptRecord(0)->getReceipt(), awkward);
  EXPECT_EQ(reloaded->getReceiptRecord(0)->getReceipt(), record->getReceipt());
}

TEST_F(LocalStoreTest, SettingAnEqualValueChangesNothing) {
  RefPtr<ReceiptTable> table = freshTable();
  Receipt* record = addReceipt(*table, "r");
  ASSERT_TRUE(table->toLocalDB());
  const int64_t modified = record->getModifiedDate().getTotalSecond(true);
  // Time has to pass first; otherwise a wrongly renewed modified date would equal the old one and
  // go unnoticed.
  wall.advance(60);
  record->setStatus(Status::New);
  record->setText("productId", "gemlist_1");
  EXPECT_FALSE(record->isDirtyForLocalDB());
  EXPECT_EQ(record->getModifiedDate().getTotalSecond(true), modified);
  // A real change marks the record dirty and stamps it with the advanced clock, hence exactly 60
  // seconds more.
  record->setStatus(Status::VerifyFail);
  EXPECT_TRUE(record->isDirtyForLocalDB());
  EXPECT_EQ(record->getModifiedDate().getTotalSecond(true), modified + 60);
}

TEST_F(LocalStoreTest, AFailedSaveLeavesTheRecordsToBeWrittenLater) {
  RefPtr<ReceiptTable> table = freshTable();
  // This folder does not exist, so the file cannot be opened and the save fails.
  table->setFolder(folder.path() + "/missing/folder");
  Receipt* record = addReceipt(*table, "kept");
  EXPECT_FALSE(table->toLocalDB());
  EXPECT_TRUE(record->isDirtyForLocalDB());

  table->setFolder("");
  // The failed save left the record dirty, so this one picks it up without any further change to
  // it.
  ASSERT_TRUE(table->toLocalDB());
  RefPtr<ReceiptTable> reloaded = freshTable();
  ASSERT_TRUE(reloaded->fromLocalDB());
  EXPECT_EQ(reloaded->getRecordCount(), 1u);
}

TEST_F(LocalStoreTest, RowsReloadOldestFirstEvenAfterAReplace) {
  RefPtr<ReceiptTable> table = freshTable();
  Receipt* older = addReceipt(*table, "older");
  // The two records need different created dates, because that is what the reload order is checked
  // against.
  wall.advance(5);
  addReceipt(*table, "newer");
  ASSERT_TRUE(table->toLocalDB());
  older->setStatus(Status::AlreadyRedeemed);  // the replace moves its row to the end
  ASSERT_TRUE(table->toLocalDB());

  RefPtr<ReceiptTable> reloaded = freshTable();
  ASSERT_TRUE(reloaded->fromLocalDB());
  ASSERT_EQ(reloaded->getRecordCount(), 2u);
  EXPECT_EQ(reloaded->getReceiptRecord(0)->getReceipt(), "older");
  EXPECT_EQ(reloaded->getReceiptRecord(1)->getReceipt(), "newer");
}

TEST_F(LocalStoreTest, ARecordSavedBeforeTheProcessIsKilledIsThereForTheNextProcess) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child ends by SIGKILL after a good save or by `_exit` after a failed one, so it does not
  // return into the test runner it was forked from.
  if (child == 0) {
    RefPtr<ReceiptTable> table(ReceiptTable::create());
    table->createTable();
    table->addRecord(Receipt::create("42", "starterpack_1", "paid", "sig"));
    const bool saved = table->toLocalDB();
    if (saved) raise(SIGKILL);  // no clean exit: nothing runs after the save
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Death by a signal is the proof that the save reported success; a normal exit means it did not.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not save";

  RefPtr<ReceiptTable> table = freshTable();
  ASSERT_TRUE(table->fromLocalDB());
  ASSERT_EQ(table->getRecordCount(), 1u);
  EXPECT_EQ(table->getReceiptRecord(0)->getProductId(), "starterpack_1");
  EXPECT_EQ(table->getReceiptRecord(0)->getStatus(), Status::New);
}

}  // namespace

TEST_F(LocalStoreTest, ANumberBeyondTheIntegerRangeReadsBackHeldToIt) {
  RefPtr<ReceiptTable> table = freshTable();
  // 1e30 is beyond any integer type here, and converting it directly to an int would be undefined.
  // It must come back as the largest int instead.
  addReceipt(*table, "huge")->setNumber("status", 1e30);
  ASSERT_TRUE(table->toLocalDB());
  RefPtr<ReceiptTable> reloaded = freshTable();
  ASSERT_TRUE(reloaded->fromLocalDB());
  ASSERT_EQ(reloaded->getRecordCount(), 1u);
  EXPECT_EQ(static_cast<int>(reloaded->getReceiptRecord(0)->getStatus()), std::numeric_limits<int>::max());
}
