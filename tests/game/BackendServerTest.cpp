// The game's REST client against the development backend itself (server/backend), started
// once for the test run on loopback HTTPS: the configuration, a user query with every query
// key, a class query and cloud functions, answered as the game expects them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameTestSupport.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "framework/services/cIAPItem.h"
#include "game/GameSettings.h"
#include "game/backend/cBackend.h"
#include "platform/desktop/Uuid.h"
#include "platform/desktop/cDesktopApplication.h"

using engine::Array;
using engine::Dictionary;
using engine::Ref;
using engine::RefPtr;

namespace {

// What server/backend/start.sh wrote for clients into its data folder: the test run's
// backend, or the one $QM_BACKEND_DATA names.
nlohmann::json backendClientSettings() {
  // An environment variable that is set but empty counts as unset, and the path compiled into the
  // test is used instead.
  const char* variable = std::getenv("QM_BACKEND_DATA");
  const char* data = variable && *variable ? variable : QUELLMOOR_BACKEND_TEST_DATA;
  std::ifstream file(std::string(data) + "/client.json");
  // A missing file gives a null JSON value, which the object check in SetUp turns into a readable
  // failure.
  if (!file) return {};
  // The last argument turns exceptions off: malformed text yields a discarded value, which is not
  // an object either, so both failures end at the same check.
  return nlohmann::json::parse(file, nullptr, false);
}

class BackendServerTest : public quellmoor::test::GameTest {
 protected:
  // Stores the running backend's address and keys in the user defaults and only then creates the
  // client, so that the client is built with them in place. The JSON must hold all six string
  // entries read here. If the assertion fails, googletest skips the test body, so no test goes on
  // with a null backend.
  void SetUp() override {
    const auto settings = backendClientSettings();
    ASSERT_TRUE(settings.is_object()) << "no running backend (server/backend/start.sh) on the test data folder";
    auto* stored = engine::UserDefault::getInstance();
    stored->setStringForKey(game_settings::kBackendHost.key, settings["host"].get<std::string>());
    stored->setStringForKey(game_settings::kBackendApplicationId.key, settings["applicationId"].get<std::string>());
    stored->setStringForKey(game_settings::kBackendRestKey.key, settings["restKey"].get<std::string>());
    stored->setStringForKey(game_settings::kBackendCaFile.key, settings["caFile"].get<std::string>());
    backend = cBackend::create(client);
    storeKeyFile = settings["storePrivateKeyFile"].get<std::string>();
    gamesServiceKeyFile = settings["gamesServicePrivateKeyFile"].get<std::string>();
  }

  // Drives the requests by hand until nothing is in flight, and returns at once when there is
  // nothing to do. With 400 rounds of 50 ms, the wait ends after about 20 seconds if each pump
  // uses its whole time. Running out adds a failure but does not stop the caller, which is why
  // tests still check their results for null.
  void settle() {
    using namespace std::chrono_literals;
    for (int round = 0; round < 400; ++round) {
      backend->updateRequests();
      // Both counts are needed: the HTTP client may be idle while the backend still holds a
      // request that waits for its next attempt.
      if (client.pendingCount() == 0 && backend->getPendingRequestCount() == 0) return;
      client.pump(50ms);
    }
    std::string log;
    for (const auto& line : logLines()) log += line + "\n";
    ADD_FAILURE() << "requests still in flight or failed; the log:\n" << log;
  }

  // A cloud function's result, with the common header the game merges in.
  RefPtr<Ref> callFunction(const std::string& name, RefPtr<Dictionary> params) {
    // Written into the caller's own dictionary, so params must not be null and holds these two
    // entries afterwards.
    params->setString("version", "1.0.0");
    params->setString("platform", "Android");
    RefPtr<Ref> answer;
    // The callback writes to a local by reference, which is valid because settle runs before this
    // method returns. The RefPtr keeps the result alive after the callback; without a reply it
    // stays null. The final numbers are the attempt limit and the pause.
    backend->parseCloudFunction(
        name, params.get(), [&](Dictionary*, Ref* result) { answer = RefPtr<Ref>(result); }, 3, 0);
    settle();
    return answer;
  }

  // A fresh account: its user name and session go into every later call's parameters.
  RefPtr<Dictionary> signUp(const std::string& gameCenterId = "") {
    auto params = engine::makeRef<Dictionary>();
    params->setString("username", platform::desktop::makeRandomUuid());
    params->setString("loginSession", platform::desktop::makeRandomUuid());
    params->setString("displayName", "Native Client");
    params->setString("gameCenterId", gameCenterId);
    // Kept apart from the sign-up parameters, which also carry the display name and the version
    // and platform added by callFunction. Later calls should send only the two identifying
    // entries.
    auto account = engine::makeRef<Dictionary>();
    account->setString("username", params->getString("username"));
    account->setString("loginSession", params->getString("loginSession"));
    auto* reply = dynamic_cast<Dictionary*>(callFunction("signUp", params).get());
    EXPECT_TRUE(reply && reply->getBool("success"));
    return account;
  }

  // Builds a new dictionary for each call, because callFunction and the tests add entries to it
  // and the account must stay as it was.
  RefPtr<Dictionary> withAccount(const Dictionary& account) {
    auto params = engine::makeRef<Dictionary>();
    params->setString("username", account.getString("username"));
    params->setString("loginSession", account.getString("loginSession"));
    return params;
  }

  // Declared before the backend that is created on it. Members are destroyed in reverse order, so
  // the client is still there when the fixture lets go of the backend.
  engine::HttpClient client;
  RefPtr<cBackend> backend;
  // Paths of private key files, not the keys themselves. A test hands them to the desktop store or
  // games service, which then produce signatures and tokens this backend accepts.
  std::string storeKeyFile;
  std::string gamesServiceKeyFile;
};

TEST_F(BackendServerTest, ConfigurationCarriesTheRemoteParameters) {
  RefPtr<Dictionary> params;
  // The callback's dictionary is put in a RefPtr so that it can be examined after settle, when the
  // request is finished.
  backend->parseRequestConfig([&](Dictionary* answer) { params = RefPtr<Dictionary>(answer); }, 3, 0);
  settle();
  ASSERT_TRUE(params);
  EXPECT_EQ(params->getInteger("DrawCards_Gold1"), 300);
  EXPECT_GT(params->getInteger("Chat_MaxHistory"), 0);
  ASSERT_TRUE(params->getArray("Battle_BackgroundAppearWeight"));
  EXPECT_EQ(params->getArray("Battle_BackgroundAppearWeight")->count(), 4u);
  ASSERT_TRUE(params->getDictionary("DrawCards_DiscountEndDate"));
  // A date parameter arrives as a plain dictionary marked with __type, so code that reads the
  // configuration has to take it apart itself.
  EXPECT_EQ(params->getDictionary("DrawCards_DiscountEndDate")->getString("__type"), "Date");
}

TEST_F(BackendServerTest, UserQueryHonoursWhereOrderLimitSkipCountAndKeys) {
  // The substitute players have scores 40 .. 1200; the two best above 100, after skipping one.
  auto query = engine::makeRef<Dictionary>();
  // The condition is passed as JSON text and reaches the server as the value of one query key.
  query->setString("where", R"({"type":"FakePlayer","valid":true,"score":{"$gt":100}})");
  query->setString("order", "-score");
  query->setString("limit", "2");
  query->setString("skip", "1");
  query->setString("count", "1");
  query->setString("keys", "playerId,displayName,score,leagueId,type");
  RefPtr<Array> rows;
  // Starts at -1 so that a callback that did not run can be told from a total of 0.
  int count = -1;
  backend->parseQueryUser(
      query.get(),
      [&](Array* results, int total) {
        rows = RefPtr<Array>(results);
        count = total;
      },
      3, 0);
  settle();
  ASSERT_TRUE(rows);
  // The total covers all rows that match the condition, regardless of limit and skip: five players
  // match while two rows come back.
  EXPECT_EQ(count, 5);
  ASSERT_EQ(rows->count(), 2u);
  auto* first = rows->objectAtIndexAs<Dictionary>(0);
  auto* second = rows->objectAtIndexAs<Dictionary>(1);
  // The order is descending and skip drops the best match, so the rows are the second and third
  // best, 820 and then 560.
  EXPECT_EQ(first->getInteger("score"), 820);
  EXPECT_EQ(second->getInteger("score"), 560);
  EXPECT_EQ(first->getString("type"), "FakePlayer");
  EXPECT_FALSE(first->getString("displayName").empty());
  // The reply is cut down to the requested keys. Neither username nor gold was asked for, so
  // neither may appear.
  EXPECT_FALSE(first->containsKey("username"));
  EXPECT_FALSE(first->containsKey("gold"));
}

TEST_F(BackendServerTest, ClassQueryListsTheCardOverridesInHeroOrder) {
  auto query = engine::makeRef<Dictionary>();
  query->setString("limit", "1000");
  query->setString("order", "heroId");
  RefPtr<Array> rows;
  backend->parseQuery(
      "DEF_Card", query.get(), [&](Array* results, int) { rows = RefPtr<Array>(results); }, 3, 0);
  settle();
  ASSERT_TRUE(rows);
  // Parse answers with 100 rows when no limit is given, so more than 100 shows that the limit of
  // 1000 got through.
  ASSERT_GT(rows->count(), 100u);
  auto* first = rows->objectAtIndexAs<Dictionary>(0);
  EXPECT_EQ(first->getInteger("heroId"), 1001);
  // Checks that the fields are present, not what they hold; the key is streamed so that a failure
  // names the missing one.
  for (const char* key : {"cardNum", "default", "dustShop", "fake", "drawRateGold", "drawRateGem", "dustBuy",
                          "dustSell", "unlockLevel"}) {
    EXPECT_TRUE(first->containsKey(key)) << key;
  }
  auto* last = rows->objectAtIndexAs<Dictionary>(rows->count() - 1);
  EXPECT_GE(last->getInteger("heroId"), first->getInteger("heroId"));
}

// Signs up with its own request instead of the fixture's helper, since it examines the reply and
// the helper returns only the account. The local variable signUp hides that helper inside this
// test.
TEST_F(BackendServerTest, CloudFunctionsSignUpAndReadThePlayer) {
  auto connect = callFunction("connect", engine::makeRef<Dictionary>());
  auto* connected = dynamic_cast<Dictionary*>(connect.get());
  ASSERT_TRUE(connected);
  EXPECT_EQ(connected->getDictionary("config")->getDictionary("attributes")->getInteger("App_StartResourceVersion"), 1);
  // An ISO time in UTC with milliseconds has 24 characters, as in 2027-01-01T00:00:00.000Z.
  EXPECT_EQ(connected->getString("serverTime").size(), 24u);

  const std::string username = platform::desktop::makeRandomUuid();
  const std::string session = platform::desktop::makeRandomUuid();
  auto signUp = engine::makeRef<Dictionary>();
  signUp->setString("username", username);
  signUp->setString("loginSession", session);
  signUp->setString("displayName", "Native Client");
  signUp->setString("gameCenterId", "");
  auto* signedUp = dynamic_cast<Dictionary*>(callFunction("signUp", signUp).get());
  ASSERT_TRUE(signedUp);
  ASSERT_TRUE(signedUp->getBool("success")) << signedUp->getString("replyStr");
  // A signed realtime token: "v2." and its claims, then the 64 hex digits of its signature.
  const std::string token = signedUp->getString("realtimeToken");
  // A search from the end limited to position 0 can match only at the start, so this is a prefix
  // test.
  EXPECT_EQ(token.rfind("v2.", 0), 0u) << token;
  // Counts the characters after the last dot. For "v2.abc." and 64 digits the size is 71 and the
  // last dot is at 6, so 71 - 6 - 1 gives 64.
  EXPECT_EQ(token.size() - token.find_last_of('.') - 1, 64u) << token;

  auto request = engine::makeRef<Dictionary>();
  request->setString("username", username);
  request->setString("loginSession", session);
  // The reply is held in a variable of its own because the plain pointers taken from it below,
  // such as user and the hero array, are used until the end of the test.
  auto data = callFunction("requestPlayerData", request);
  auto* reply = dynamic_cast<Dictionary*>(data.get());
  ASSERT_TRUE(reply);
  auto* user = reply->getDictionary("user");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->getString("displayName"), "Native Client");
  EXPECT_EQ(user->getInteger("leagueId"), 1);
  EXPECT_EQ(user->getInteger("playerId"), signedUp->getInteger("playerId"));
  ASSERT_TRUE(reply->getArray("heroAr"));
  EXPECT_GE(reply->getArray("heroAr")->count(), 3u);
}

TEST_F(BackendServerTest, BatchSaveIsAnsweredPerRecordAndRestKeyWritesAreRefused) {
  // The batch route answers (it answered 500 for every batch with the router express pulls in
  // unpinned); a REST-key client may write nothing, so each record comes back as an error.
  auto records = engine::makeRef<Array>();
  for (const char* productId : {"free.gems.1", "free.gems.2"}) {
    auto record = engine::makeRef<Dictionary>();
    record->setString("productId", productId);
    records->addObject(record.get());
  }
  RefPtr<Array> reply;
  // The callback runs although both records are refused: the batch as a whole succeeds and the
  // refusals are inside the answer.
  backend->parseSave(
      "DEF_IAP", records.get(), [&](Array* answer) { reply = RefPtr<Array>(answer); }, 3, 0);
  settle();
  ASSERT_TRUE(reply);
  // Asserted before the loop, so that an empty answer cannot pass by leaving the loop without a
  // single check.
  ASSERT_EQ(reply->count(), 2u);
  for (std::size_t i = 0; i < reply->count(); ++i) {
    auto* entry = reply->objectAtIndexAs<Dictionary>(i);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->containsKey("error"));
    EXPECT_FALSE(entry->containsKey("success"));
  }
}

// Makes one purchase with the store's signing key and one without, then redeems the signed receipt
// twice and the unsigned one once.
TEST_F(BackendServerTest, DesktopStoreReceiptsRedeemOnceAndUnsignedOnesNever) {
  auto* core = platform::desktop::cDesktopApplication::shared();
  auto& store = core->services().store;
  store.products.push_back({"quellmoor.gemlist.pouch", "Pouch of gems", "", 0.99f, "USD"});
  store.signingKeyFile = storeKeyFile;
  core->buyIAPItem("quellmoor.gemlist.pouch");
  // The frame is stepped before the key path is cleared, so the first purchase completes with the
  // key in place. The second one gets its own step after the path is cleared.
  engine::FrameLoop::getInstance()->step(1.0f / 60.0f);
  store.signingKeyFile.clear();
  core->buyIAPItem("quellmoor.gemlist.pouch");
  engine::FrameLoop::getInstance()->step(1.0f / 60.0f);
  auto* receipts = core->getNewIAPItemPaymentReceipts();
  // Receipts are expected in purchase order, so index 0 is the signed one and index 1 the unsigned
  // one.
  ASSERT_EQ(receipts->count(), 2u);
  auto* signedReceipt = receipts->objectAtIndexAs<cIAPItemPaymentReceipt>(0);
  auto* unsignedReceipt = receipts->objectAtIndexAs<cIAPItemPaymentReceipt>(1);
  EXPECT_FALSE(signedReceipt->signature.empty());
  EXPECT_TRUE(unsignedReceipt->signature.empty());

  const auto account = signUp();
  // Sends a fresh parameter set for each attempt and returns the reply in a RefPtr, which outlives
  // the local it was cast from. The result is null if the reply is not a dictionary.
  auto redeem = [&](cIAPItemPaymentReceipt* receipt) {
    auto params = withAccount(*account);
    params->setString("productId", receipt->productId);
    params->setString("receipt", receipt->receipt);
    params->setString("signature", receipt->signature);
    auto reply = callFunction("redeemIAPItem_1_3", params);
    return RefPtr<Dictionary>(dynamic_cast<Dictionary*>(reply.get()));
  };
  auto first = redeem(signedReceipt);
  ASSERT_TRUE(first);
  // A first redemption is recognised by the absence of both refusal entries.
  EXPECT_FALSE(first->containsKey("alreadyRedeemed") || first->containsKey("verifyFail"));
  EXPECT_TRUE(redeem(signedReceipt)->containsKey("alreadyRedeemed"));
  EXPECT_TRUE(redeem(unsignedReceipt)->containsKey("verifyFail"));

  auto data = callFunction("requestPlayerData", withAccount(*account));
  auto* reply = dynamic_cast<Dictionary*>(data.get());
  ASSERT_TRUE(reply);
  // Three attempts were made, but only the first counts, so the player's record shows one
  // purchase.
  EXPECT_EQ(reply->getDictionary("playerIAPAr")->getInteger("quellmoor.gemlist.pouch"), 1);
}

// Links a new account to a games service player at sign-up, then looks it up once with a token and
// once with the plain player id.
TEST_F(BackendServerTest, GamesServiceTokensOfTheDesktopStandInFindTheLinkedAccount) {
  auto* core = platform::desktop::cDesktopApplication::shared();
  auto& games = core->services().gamesService;
  games.signedIn = true;
  // A fresh id for each run keeps the lookup from finding an account that an earlier run left on
  // the same backend.
  games.playerId = "gs-" + platform::desktop::makeRandomUuid();
  games.tokenKeyFile = gamesServiceKeyFile;
  const std::string token = core->getGameCenterId();
  // With a key file set, the application must hand out a token instead of the plain id. Were they
  // equal, the refusal checked at the end would contradict the successful lookup.
  ASSERT_NE(token, games.playerId);
  const auto account = signUp(token);

  auto lookup = [&](const std::string& gameCenterId) {
    auto params = engine::makeRef<Dictionary>();
    params->setString("gameCenterId", gameCenterId);
    auto reply = callFunction("requestPlayerInfoWithGameCenterId", params);
    return RefPtr<Dictionary>(dynamic_cast<Dictionary*>(reply.get()));
  };
  // Asks for the id again instead of reusing the sign-up's token, so the lookup depends on the
  // player the token names and not on the same text being sent twice.
  auto found = lookup(core->getGameCenterId());
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->getBool("found"));
  EXPECT_EQ(found->getString("username"), account->getString("username"));
  // The bare id proves nothing.
  auto refused = lookup(games.playerId);
  EXPECT_FALSE(refused->getBool("found"));
  EXPECT_FALSE(refused->containsKey("username"));
}

}  // namespace
