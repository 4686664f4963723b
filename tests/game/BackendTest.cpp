/*
 * Tests the backend client against a scripted HTTPS peer in the test process, so that replies,
 * failures and the clock are under the test's control. A test scripts the peer, starts requests
 * through the backend, lets settle run them, and then examines callbacks, the peer's received
 * requests and the log. The cases cover the wire format, URL encoding, attempts and pauses, the
 * failed list with its manual retry, unusable replies, and the masking of log lines. Time between
 * attempts passes only when a test advances the wall clock, and tests that use another peer store
 * its address before they create a backend.
 */
#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Json.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "game/GameSettings.h"
#include "game/db/DBValues.h"

using engine::Array;
using engine::Dictionary;
using engine::Ref;
using engine::RefPtr;
using quellmoor::test::ReceivedRequest;
using quellmoor::test::ScriptedReply;

namespace {

constexpr int kUnlimited = cParseRequestHandler::kUnlimitedAttempts;

// Adds nothing to the shared fixture, which supplies the peer, client, backend, clock and log
// helpers; it gives these tests a suite name of their own.
class BackendClientTest : public quellmoor::test::BackendTest {};

TEST_F(BackendClientTest, EveryKindSendsItsPathHeadersAndBodyAndGetsItsPartOfTheReply) {
  // Answers by path, so the replies do not depend on the order in which the requests arrive. The
  // installation request falls through to the 201.
  peer.setHandler([](const ReceivedRequest& request) {
    if (request.path == "/1/config") return ScriptedReply{200, R"({"params":{"Chat_MaxHistory":30}})"};
    if (request.path == "/1/users") return ScriptedReply{200, R"({"results":[{"playerId":7}],"count":12})"};
    if (request.path == "/1/classes/DEF_Card") return ScriptedReply{200, R"({"results":[{},{}]})"};
    if (request.path == "/1/functions/connect") return ScriptedReply{200, R"({"result":{"replyStr":"ok"}})"};
    if (request.path == "/1/batch") return ScriptedReply{200, R"([{"success":{"objectId":"o1"}}])"};
    return ScriptedReply{201, "{}"};
  });

  // The callbacks write to these by reference, so they have to outlive the settle call below.
  std::string configSeen, usersSeen, classSeen, functionSeen, batchSeen;
  backend->parseRequestConfig([&](Dictionary* params) { configSeen = engine::toJson(params); }, 3, 0);
  auto userQuery = engine::makeRef<Dictionary>();
  userQuery->setString("where", R"({"valid":true})");
  userQuery->setString("limit", "10");
  backend->parseQueryUser(
      userQuery.get(),
      [&](Array* results, int count) { usersSeen = engine::toJson(results) + " " + std::to_string(count); }, 3, 0);
  auto classQuery = engine::makeRef<Dictionary>();
  classQuery->setString("order", "heroId");
  backend->parseQuery(
      "DEF_Card", classQuery.get(),
      [&](Array* results, int count) { classSeen = std::to_string(results->count()) + " " + std::to_string(count); }, 3,
      0);
  auto params = engine::makeRef<Dictionary>();
  params->setString("version", "1.0");
  // A typed date object, not text. The expected body shows it as a Parse date for 2027-01-01,
  // which is 1798761600 seconds after the epoch.
  params->setObject(__DateTime::create(dateTimeFromSeconds(1798761600)), "since");
  backend->parseCloudFunction(
      "connect", params.get(),
      [&](Dictionary* sent, Ref* result) {
        // Checks that the callback gets the sent parameters back with the date still a typed
        // object, so building the JSON body has not replaced it.
        functionSeen =
            std::string(dynamic_cast<__DateTime*>(sent->objectForKey("since")) ? "date " : "") + engine::toJson(result);
      },
      3, 0);
  auto record = engine::makeRef<Dictionary>();
  record->setString("productId", "gemlist_1");
  // Neither objectId nor isConnectedCloudDB appears in the batch body expected below, which holds
  // productId alone, as a POST to the class path.
  record->setString("objectId", "");
  record->setBool("isConnectedCloudDB", false);
  auto records = engine::makeRef<Array>();
  records->addObject(record.get());
  backend->parseSave(
      "Receipt", records.get(), [&](Array* reply) { batchSeen = engine::toJson(reply); }, 3, 0);
  // Takes no callback, so this call is checked only through the request the peer received.
  backend->parseRegisterAndroidPushNotification("token", "sender");
  settle();

  EXPECT_EQ(configSeen, R"({"Chat_MaxHistory":30})");
  EXPECT_EQ(usersSeen, R"([{"playerId":7}] 12)");
  EXPECT_EQ(classSeen, "2 0");  // no "count" in the reply
  EXPECT_EQ(functionSeen, R"(date {"replyStr":"ok"})");
  EXPECT_EQ(batchSeen, R"([{"success":{"objectId":"o1"}}])");
  EXPECT_EQ(backend->getPendingRequestCount(), 0u);

  std::map<std::string, ReceivedRequest> byPath;
  // Indexed by path because arrival order is not fixed. The size check after it makes sure that
  // all six kinds of request arrived.
  for (const auto& request : peer.requests()) byPath[request.path] = request;
  ASSERT_EQ(byPath.size(), 6u);
  for (const auto& [path, request] : byPath) {
    // The expected credentials are the settings' built-in fallback values.
    EXPECT_EQ(request.header("x-parse-application-id"), game_settings::kBackendApplicationId.fallback) << path;
    EXPECT_EQ(request.header("x-parse-rest-api-key"), game_settings::kBackendRestKey.fallback) << path;
    EXPECT_EQ(request.header("content-type"), "application/json") << path;
  }
  EXPECT_EQ(byPath["/1/config"].method, "GET");
  // Parameters keep the order in which they were set, and the JSON condition is percent-encoded as
  // one value.
  EXPECT_EQ(byPath["/1/users"].rawQuery(), "where=%7B%22valid%22%3Atrue%7D&limit=10");
  EXPECT_EQ(byPath["/1/classes/DEF_Card"].rawQuery(), "order=heroId");
  EXPECT_EQ(byPath["/1/functions/connect"].method, "POST");
  EXPECT_EQ(byPath["/1/functions/connect"].body,
            R"({"version":"1.0","since":{"__type":"Date","iso":"2027-01-01T00:00:00.000Z"}})");
  EXPECT_EQ(byPath["/1/batch"].body,
            R"({"requests":[{"method":"POST","path":"/1/classes/Receipt","body":{"productId":"gemlist_1"}}]})");
  EXPECT_EQ(
      byPath["/1/installations"].body,
      R"({"deviceType":"android","pushType":"gcm","deviceToken":"token","GCMSenderId":"sender","channels":[""]})");
}

// Needs no fixture, since both functions are static and work on text alone. Each pair is checked
// in both directions.
TEST(BackendUrlEncoding, KeepsUnreservedBytesAndEncodesTheRest) {
  struct Case {
    std::string plain, encoded;
  };
  // A space becomes a plus sign, as in form encoding. Text outside ASCII is encoded byte by byte,
  // so the two UTF-8 bytes C3 A9 become %C3%A9.
  const Case cases[] = {
      {"az-AZ_09.~", "az-AZ_09.~"}, {"a b", "a+b"},
      {"k&v=x?y", "k%26v%3Dx%3Fy"}, {"{\"$gt\":\"1.9\"}", "%7B%22%24gt%22%3A%221.9%22%7D"},
      {"\xC3\xA9/", "%C3%A9%2F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cBackend::urlEncode(c.plain), c.encoded);
    EXPECT_EQ(cBackend::urlDecode(c.encoded), c.plain);
  }
  // Hex digits are accepted in either case: 4a and 4A are both 74, the letter J.
  EXPECT_EQ(cBackend::urlDecode("%4a%4A"), "JJ");
  EXPECT_EQ(cBackend::urlDecode("%g1"), std::string(1, '\x01'));  // a non-hex digit counts as 0
}

// Separators inside a value must be encoded, or the peer would read "b=c?d e" as a parameter of
// its own.
TEST_F(BackendClientTest, AQueryValueWithSeparatorsReachesThePeerWhole) {
  auto query = engine::makeRef<Dictionary>();
  query->setString("where", "a&b=c?d e");
  query->setString("limit", "1");
  backend->parseQuery(
      "DEF_IAP", query.get(), [](Array*, int) {}, 3, 0);
  settle();
  ASSERT_EQ(peer.requestCount(), 1u);
  const std::string raw = peer.requests()[0].rawQuery();
  EXPECT_EQ(raw, "where=a%26b%3Dc%3Fd+e&limit=1");
  // Skips the 6 characters of "where=" and stops before "&limit". That marker is at 21 here, so 15
  // encoded characters are decoded.
  EXPECT_EQ(cBackend::urlDecode(raw.substr(6, raw.find("&limit") - 6)), "a&b=c?d e");
}

TEST_F(BackendClientTest, QueryValuesThatAreNotTextAreSentAsJson) {
  auto where = engine::makeRef<Dictionary>();
  where->setBool("valid", true);
  auto query = engine::makeRef<Dictionary>();
  // A nested dictionary is written as compact JSON and then URL-encoded, while the number and the
  // boolean become plain 20 and true.
  query->setObject(where.get(), "where");
  query->setInteger("limit", 20);
  query->setBool("count", true);
  backend->parseQuery(
      "DEF_IAP", query.get(), [](Array*, int) {}, 3, 0);
  settle();
  ASSERT_EQ(peer.requestCount(), 1u);
  EXPECT_EQ(peer.requests()[0].rawQuery(), "where=%7B%22valid%22%3Atrue%7D&limit=20&count=true");
}

TEST_F(BackendClientTest, FailedRepliesLogTheServersErrorText) {
  // Two failures for a limit of two attempts, so both replies are used. The 408 and the 502 are
  // logged under different headings, and each line must carry the server's own error text.
  peer.queueReplies(
      {{408, R"({"code":124,"error":"request timed out"})"}, {502, R"({"code":1,"error":"upstream is down"})"}});
  backend->parseCloudFunction(
      "connect", nullptr, [](Dictionary*, Ref*) {}, 2, 0);
  settle();
  EXPECT_FALSE(logLinesWith("Request Parse Error. (server: request timed out)").empty());
  EXPECT_FALSE(logLinesWith("Error Buffer = (server: upstream is down)").empty());
}

// Follows one request from its first run through a failed retry to a successful one. The peer's
// count goes 3, 6, 7.
TEST_F(BackendClientTest, ALimitedRequestTriesThreeTimesThenWaitsForARetry) {
  peer.setHandler([](const ReceivedRequest&) { return ScriptedReply{500, "busy"}; });
  int failuresReported = 0;
  int replies = 0;
  auto target = engine::makeRef<Dictionary>();
  backend->parseRequestFailCallback(target.get(), [&] { ++failuresReported; });
  backend->parseCloudFunction(
      "drawCards_1_3", nullptr, [&](Dictionary*, Ref*) { ++replies; }, 3, 0);

  settle();
  EXPECT_EQ(peer.requestCount(), 3u);
  // The failure is reported once for the whole run, not once for each of the three attempts.
  EXPECT_EQ(failuresReported, 1);
  EXPECT_EQ(backend->getFailedRequestCount(), 1u);
  // An hour passes without another send, which shows that a request in the failed list waits for
  // parseRetry and not for the clock.
  wall.advance(3600);
  settle();
  EXPECT_EQ(peer.requestCount(), 3u) << "no fourth attempt before the retry";

  backend->parseRetry();
  settle();
  // A retry starts a complete new run of three attempts, and its failure is reported again.
  EXPECT_EQ(peer.requestCount(), 6u);
  EXPECT_EQ(failuresReported, 2);

  peer.setHandler([](const ReceivedRequest&) { return ScriptedReply{200, R"({"result":{}})"}; });
  backend->parseRetry();
  settle();
  // The first attempt succeeds, so this retry costs one request. The request then leaves both the
  // pending and the failed list.
  EXPECT_EQ(peer.requestCount(), 7u);
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(backend->getPendingRequestCount(), 0u);
  EXPECT_EQ(backend->getFailedRequestCount(), 0u);
  backend->parseRetry();  // an empty failed list: nothing happens
  wall.advance(60);
  settle();
  EXPECT_EQ(peer.requestCount(), 7u) << "a request that succeeded is never sent again";
}

// A resend must carry the id of the original, so that a repeated charge can be recognised as the
// same request.
TEST_F(BackendClientTest, ACloudFunctionKeepsOneRequestIdAcrossItsAttemptsAndRetries) {
  // Every attempt fails, as when the reply of a committed charge is lost on the way back.
  peer.setHandler([](const ReceivedRequest&) { return ScriptedReply{500, "lost"}; });
  backend->parseCloudFunction(
      "drawCards_1_3", nullptr, [](Dictionary*, Ref*) {}, 3, 0);
  settle();
  backend->parseRetry();
  settle();
  backend->parseCloudFunction(
      "drawCards_1_3", nullptr, [](Dictionary*, Ref*) {}, 3, 0);
  settle();
  const auto requests = peer.requests();
  // Three attempts, three more after the retry, and three for the second call. Indexes 0 to 5
  // belong to the first call, 6 to 8 to the second. Asserted because the checks below index into
  // the list.
  ASSERT_EQ(requests.size(), 9u);
  const std::string first = requests[0].header("x-parse-request-id");
  // A UUID in text form has 32 hex digits and 4 hyphens.
  EXPECT_EQ(first.size(), 36u) << "a UUID";
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(requests[i].header("x-parse-request-id"), first) << "attempt " << i;
  EXPECT_NE(requests[6].header("x-parse-request-id"), first) << "another call is another request";
  EXPECT_EQ(requests[6].header("x-parse-request-id"), requests[8].header("x-parse-request-id"));
}

TEST_F(BackendClientTest, UnlimitedRequestsPauseAfterTheThirdAttemptAndAreNeverReported) {
  struct Case {
    int pause;
    double wait;  // what an attempt after the third waits for
  };
  // The wait equals the pause in seconds, except that a pause of 0 still waits one second, so an
  // unlimited request does not resend without a break.
  for (const Case c : {Case{3, 3.0}, Case{15, 15.0}, Case{0, 1.0}}) {
    quellmoor::test::TestHttpsPeer failing;
    failing.setHandler([](const ReceivedRequest&) { return ScriptedReply{503, ""}; });
    // Stored before the backend is created, so that it talks to this case's peer and accepts its
    // certificate.
    engine::UserDefault::getInstance()->setStringForKey(game_settings::kBackendHost.key, failing.host());
    engine::UserDefault::getInstance()->setStringForKey(game_settings::kBackendCaFile.key, failing.caFile());
    // A client of the case's own: its connections close before the case's peer stops.
    engine::HttpClient caseClient;
    RefPtr<cBackend> caseBackend(cBackend::create(caseClient));
    int reported = 0;
    auto target = engine::makeRef<Dictionary>();
    caseBackend->parseRequestFailCallback(target.get(), [&] { ++reported; });
    caseBackend->parseCloudFunction(
        "connect", nullptr, [](Dictionary*, Ref*) {}, kUnlimited, c.pause);

    settle(*caseBackend, caseClient);
    // The first three attempts follow each other without the clock being advanced; the pause
    // applies from the fourth on.
    EXPECT_EQ(failing.requestCount(), 3u) << "pause " << c.pause;
    for (std::size_t attempt = 4; attempt <= 6; ++attempt) {
      // Stops half a second short of the due time and expects no send, then adds the rest and
      // expects exactly one. For a pause of 15 that means nothing at 14.5 seconds and a request at
      // 15.
      wall.advance(c.wait - 0.5);
      settle(*caseBackend, caseClient);
      EXPECT_EQ(failing.requestCount(), attempt - 1) << "pause " << c.pause;
      wall.advance(0.5);
      settle(*caseBackend, caseClient);
      EXPECT_EQ(failing.requestCount(), attempt) << "pause " << c.pause;
    }
    EXPECT_EQ(reported, 0);
    // After six failures the request is still pending, and the failure callback has not run.
    EXPECT_EQ(caseBackend->getPendingRequestCount(), 1u);
  }
}

// Shows which statuses are final. The 4xx refusals in the table stop after one attempt, while 408,
// 429 and 500 use up the limit of three.
TEST_F(BackendClientTest, RefusalsEndTheRunAtOnceWhileTimeOutsAreRetried) {
  struct Case {
    int status;
    int limit;
    // Counts the requests of the first run only; the run after parseRetry is checked separately.
    std::size_t attemptsInTheRun;
    int reported;
  };
  const Case cases[] = {
      {400, 3, 1, 1}, {401, 3, 1, 1},          {403, 3, 1, 1}, {404, 3, 1, 1},
      {409, 3, 1, 1}, {400, kUnlimited, 1, 1},  // an unlimited request is refused too, not asked forever
      {408, 3, 3, 1}, {429, 3, 3, 1},          {500, 3, 3, 1},
  };
  for (const Case& c : cases) {
    quellmoor::test::TestHttpsPeer refusing;
    // Copied into a local and captured by value, so the peer's handler holds its own number
    // instead of a reference into the table.
    const int status = c.status;
    refusing.setHandler([status](const ReceivedRequest&) {
      // The body is the same for all statuses, so the status alone decides whether the request is
      // tried again.
      return ScriptedReply{status, R"({"code":209,"error":"invalid session token"})"};
    });
    engine::UserDefault::getInstance()->setStringForKey(game_settings::kBackendHost.key, refusing.host());
    engine::UserDefault::getInstance()->setStringForKey(game_settings::kBackendCaFile.key, refusing.caFile());
    engine::HttpClient caseClient;
    RefPtr<cBackend> caseBackend(cBackend::create(caseClient));
    int reported = 0;
    auto target = engine::makeRef<Dictionary>();
    caseBackend->parseRequestFailCallback(target.get(), [&] { ++reported; });
    caseBackend->parseCloudFunction(
        "connect", nullptr, [](Dictionary*, Ref*) {}, c.limit, 0);
    settle(*caseBackend, caseClient);
    // Gives a wrongly scheduled attempt a minute to come due; the request count below must not
    // have grown.
    wall.advance(60);
    settle(*caseBackend, caseClient);
    EXPECT_EQ(refusing.requestCount(), c.attemptsInTheRun) << "status " << c.status;
    EXPECT_EQ(reported, c.reported) << "status " << c.status;
    EXPECT_EQ(caseBackend->getFailedRequestCount(), 1u) << "status " << c.status;

    // The user's retry gives it a whole run again.
    refusing.setHandler([](const ReceivedRequest&) { return ScriptedReply{503, ""}; });
    caseBackend->parseRetry();
    settle(*caseBackend, caseClient);
    // The unlimited case is left out because its new run meets 503 replies and does not end. For
    // the limited ones the total is the first run plus three: 4 after a 400, 6 after a 500.
    if (c.limit == 3) {
      EXPECT_EQ(refusing.requestCount(), c.attemptsInTheRun + 3) << "status " << c.status;
      EXPECT_EQ(reported, c.reported + 1) << "status " << c.status;
    }
  }
}

TEST_F(BackendClientTest, GarbageAndDroppedConnectionsAreFailedAttempts) {
  // The first call uses the first three replies, the second call the last two. A 200 counts as a
  // failed attempt when its body is not JSON or is JSON without the expected object around the
  // result.
  peer.queueReplies({{408, R"({"code":124,"error":"request timed out"})"},
                     {200, "<html>not json</html>"},
                     {200, R"({"result":7})"},
                     {200, "\"just a text\""},
                     {200, R"({"result":8})"}});
  std::vector<std::string> results;
  backend->parseCloudFunction(
      "connect", nullptr, [&](Dictionary*, Ref* result) { results.push_back(engine::toJson(result)); }, 3, 0);
  settle();
  EXPECT_EQ(peer.requestCount(), 3u);
  // The failed attempts must not reach the callback, so it has run once, with the first usable
  // reply.
  EXPECT_EQ(results, std::vector<std::string>{"7"});
  backend->parseCloudFunction(
      "connect", nullptr, [&](Dictionary*, Ref* result) { results.push_back(engine::toJson(result)); }, 3, 0);
  settle();
  EXPECT_EQ(peer.requestCount(), 5u);
  EXPECT_EQ(results, (std::vector<std::string>{"7", "8"}));

  quellmoor::test::DroppingPeer dropping;
  engine::UserDefault::getInstance()->setStringForKey(game_settings::kBackendHost.key, dropping.host());
  // Created anew after the host setting changes. The failure callback has to be registered again
  // because it belongs to one backend object.
  backend = cBackend::create(client);
  int reported = 0;
  auto target = engine::makeRef<Dictionary>();
  backend->parseRequestFailCallback(target.get(), [&] { ++reported; });
  backend->parseRequestConfig([&](Dictionary*) { results.push_back("config"); }, 3, 0);
  settle();
  // Each attempt opens a connection that ends without a reply, so three connections mean three
  // attempts.
  EXPECT_EQ(dropping.acceptedCount(), 3);
  EXPECT_EQ(reported, 1);
  // Still the two results from the calls above.
  EXPECT_EQ(results.size(), 2u);  // no "config" among them
  // No status line at all takes the no-response route, with the reason.
  EXPECT_EQ(logLinesWith("cParseRequestHandler:: Unknown Error.").size(), 3u);
  EXPECT_FALSE(logLinesWith("cParseRequestHandler:: Error Buffer = ").empty());
  EXPECT_TRUE(logLinesWith("Request HTTP Error.").empty());
}

TEST_F(BackendClientTest, EscapedCharactersInARepliesAreDecodedOnce) {
  peer.queueReplies({{200, R"({"result":{"a":"x\u0026y","b":"back\\u0026slash"}})"}});
  std::string a, b;
  backend->parseCloudFunction(
      "requestFriendList", nullptr,
      [&](Dictionary*, Ref* result) {
        a = static_cast<Dictionary*>(result)->getString("a");
        b = static_cast<Dictionary*>(result)->getString("b");
      },
      3, 0);
  settle();
  EXPECT_EQ(a, "x&y");
  EXPECT_EQ(b, "back\\u0026slash");
}

// Two requests started with no update between them must be tracked separately, so that neither
// replaces the other.
TEST_F(BackendClientTest, RequestsOfOneFrameGetTheirOwnKeys) {
  peer.setHandler([](const ReceivedRequest&) { return ScriptedReply{500, ""}; });
  backend->parseCloudFunction(
      "a", nullptr, [](Dictionary*, Ref*) {}, kUnlimited, 3);
  backend->parseCloudFunction(
      "b", nullptr, [](Dictionary*, Ref*) {}, kUnlimited, 3);
  EXPECT_EQ(backend->getPendingRequestCount(), 2u);
  // Read before settle: each call has already logged its send, and the two lines must differ.
  const auto sends = logLinesWith("cParseRequestHandler:: Send Request[");
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_NE(sends[0], sends[1]);
  settle();
}

TEST_F(BackendClientTest, LogsNeverShowCredentialsOrReceipts) {
  // The reply holds another player's user name, so masking is tested for received data as well as
  // for the parameters sent.
  peer.queueReplies({{200, R"({"result":{"found":true,"username":"other-user-name","playerId":9}})"}});
  auto params = engine::makeRef<Dictionary>();
  params->setString("username", "my-user-name");
  params->setString("loginSession", "my-session");
  params->setString("receipt", "receipt-data");
  params->setString("signature", "receipt-signature");
  params->setString("productId", "gemlist_2");
  backend->parseCloudFunction(
      "redeemIAPItem_1_3", params.get(), [](Dictionary*, Ref*) {}, 3, 0);
  settle();
  ASSERT_EQ(peer.requestCount(), 1u);
  // Masking must apply to the log text only. If it changed the request itself, the server would
  // get placeholders.
  EXPECT_NE(peer.requests()[0].body.find("my-session"), std::string::npos) << "the peer gets the real values";
  for (const std::string& line : logLines()) {
    for (const char* secret : {"my-user-name", "my-session", "receipt-data", "receipt-signature", "other-user-name"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
  // The product id must stay readable, and at least one masked entry must exist. Without these
  // checks, a client that logged nothing would pass.
  EXPECT_FALSE(logLinesWith("gemlist_2").empty());
  EXPECT_FALSE(logLinesWith("<masked>").empty());
}

TEST_F(BackendClientTest, QueryLogsMaskTheUserNamesTheyLookFor) {
  peer.queueReplies({{200, R"({"results":[]})"}});
  auto query = engine::makeRef<Dictionary>();
  // The name sits inside JSON text that is itself a query value, so masking has to look into the
  // value and not only at the parameter names.
  query->setString("where", R"({"username":"wanted-user-name"})");
  query->setInteger("limit", 5);
  backend->parseQueryUser(
      query.get(), [](engine::Array*, int) {}, 3, 0);
  settle();
  ASSERT_EQ(peer.requestCount(), 1u);
  for (const std::string& line : logLines()) EXPECT_EQ(line.find("wanted-user-name"), std::string::npos) << line;
  const auto urls = logLinesWith("URL = ");
  ASSERT_FALSE(urls.empty());
  // The logged address shows the query decoded, with the name replaced and the limit left
  // readable.
  EXPECT_NE(urls[0].find(R"(where={"username":"<masked>"}&limit=5)"), std::string::npos) << urls[0];
}

}  // namespace
