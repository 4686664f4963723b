#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "TestHttpsPeer.h"
#include "engine/core/FrameLoop.h"
#include "engine/network/HttpClient.h"

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using quellmoor::test::DroppingPeer;
using quellmoor::test::ReceivedRequest;
using quellmoor::test::ScriptedReply;
using quellmoor::test::TestHttpsPeer;

namespace {

// Runs the client until `done` holds; waits on the network, never on a timer.
template <class Done>
void pumpUntil(HttpClient& client, Done done) {
  for (int round = 0; round < 2000 && !done(); ++round) client.pump(50ms);
}

HttpRequest getRequest(std::string url, std::chrono::milliseconds timeout = 0ms) {
  HttpRequest request;
  request.url = std::move(url);
  request.timeout = timeout;
  return request;
}

HttpResponse exchange(HttpClient& client, HttpRequest request) {
  HttpResponse result;
  bool finished = false;
  client.send(std::move(request), [&](const HttpResponse& response) {
    result = response;
    finished = true;
  });
  pumpUntil(client, [&] { return finished; });
  EXPECT_TRUE(finished);
  return result;
}

class HttpClientTest : public testing::Test {
 protected:
  HttpClientTest() { client.setCaFile(peer.caFile()); }
  std::string url(const std::string& path) const { return "https://" + peer.host() + path; }

  TestHttpsPeer peer;
  HttpClient client;
};

TEST_F(HttpClientTest, SendsMethodHeadersAndBodyAndDeliversTheReply) {
  struct Case {
    HttpMethod method;
    const char* name;
    std::string body;
  };
  const Case cases[] = {
      {HttpMethod::Get, "GET", ""},
      {HttpMethod::Post, "POST", R"({"a":"x & y"})"},
      {HttpMethod::Put, "PUT", R"({"b":1})"},
      {HttpMethod::Delete, "DELETE", ""},
  };
  peer.setHandler([](const ReceivedRequest& request) {
    return ScriptedReply{201, "{\"echo\":\"" + request.method + "\"}"};
  });
  for (const Case& c : cases) {
    HttpRequest request;
    request.method = c.method;
    request.url = url("/1/functions/connect?x=1%262");
    request.headers = {"X-Parse-Application-Id: abc", "Content-Type: application/json"};
    request.body = c.body;
    const HttpResponse response = exchange(client, request);
    EXPECT_EQ(response.statusCode, 201) << c.name << ": " << response.errorText;
    EXPECT_EQ(response.body, std::string("{\"echo\":\"") + c.name + "\"}");

    const ReceivedRequest received = peer.requests().back();
    EXPECT_EQ(received.method, c.name);
    EXPECT_EQ(received.path, "/1/functions/connect");
    EXPECT_EQ(received.rawQuery(), "x=1%262");
    EXPECT_EQ(received.header("x-parse-application-id"), "abc");
    EXPECT_EQ(received.header("content-type"), "application/json");
    EXPECT_EQ(received.body, c.body);
  }
}

TEST_F(HttpClientTest, ErrorStatusesArriveWithTheirBodies) {
  peer.queueReplies({{404, R"({"code":141})"}, {503, "down"}});
  const HttpResponse notFound = exchange(client, getRequest(url("/a")));
  const HttpResponse unavailable = exchange(client, getRequest(url("/b")));
  EXPECT_EQ(notFound.statusCode, 404);
  EXPECT_EQ(notFound.body, R"({"code":141})");
  EXPECT_FALSE(notFound.isSuccess());
  EXPECT_EQ(unavailable.statusCode, 503);
  EXPECT_EQ(unavailable.body, "down");
}

TEST_F(HttpClientTest, AReplyBeyondItsSizeCapEndsAsAFailure) {
  const std::string big(64 * 1024, 'x');
  peer.setHandler([&](const ReceivedRequest&) { return ScriptedReply{200, big}; });
  HttpRequest capped = getRequest(url("/big"));
  capped.maxReplyBytes = 1024;
  const HttpResponse refused = exchange(client, capped);
  EXPECT_EQ(refused.statusCode, 0);
  EXPECT_TRUE(refused.body.empty());
  EXPECT_EQ(refused.errorText, "the reply is larger than 1024 bytes");
  capped.maxReplyBytes = big.size();
  EXPECT_EQ(exchange(client, capped).body, big);  // exactly the cap is still whole
}

TEST(HttpUrlForLog, LeavesOutUserInfoAndTheQuery) {
  EXPECT_EQ(engine::urlForLog("https://api.example.com/1/users?where=%7B%22username%22%3A%22bob%22%7D"),
            "https://api.example.com/1/users?...");
  EXPECT_EQ(engine::urlForLog("https://user:secret@api.example.com/1/config"), "https://api.example.com/1/config");
  EXPECT_EQ(engine::urlForLog("https://host:8443/a#frag"), "https://host:8443/a");
  EXPECT_EQ(engine::urlForLog("not a url?x=1"), "not a url?...");
}

TEST_F(HttpClientTest, APeerOutsideTheTrustedCasIsRefused) {
  HttpClient systemStoreClient;  // the system store does not know the test CA
  const HttpResponse response = exchange(systemStoreClient, getRequest(url("/x")));
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_FALSE(response.errorText.empty());
  EXPECT_EQ(peer.requestCount(), 0u);
}

TEST_F(HttpClientTest, ADroppedConnectionIsAFailureWithItsReason) {
  DroppingPeer dropping;
  const HttpResponse response = exchange(client, getRequest("https://" + dropping.host() + "/1/config"));
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_FALSE(response.errorText.empty());
  EXPECT_GE(dropping.acceptedCount(), 1);
}

TEST_F(HttpClientTest, ARequestEndsAtItsTimeOut) {
  // Shared with the peer's thread, which may reach the handler after the test is done.
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
  };
  auto gate = std::make_shared<Gate>();
  TestHttpsPeer keptAlive(/*keepAlive=*/true);
  keptAlive.setHandler([gate](const ReceivedRequest& request) {
    if (request.path == "/slow") {
      std::unique_lock lock(gate->mutex);
      gate->opened.wait_for(lock, 10s, [&] { return gate->open; });
    }
    return ScriptedReply{};
  });
  HttpClient reusing;
  reusing.setCaFile(keptAlive.caFile());
  const std::string base = "https://" + keptAlive.host();
  // The slow request rides the connection this one leaves open, so the time-out can
  // only fall while it waits for the reply, never in a handshake slowed by load.
  ASSERT_EQ(exchange(reusing, getRequest(base + "/warm")).statusCode, 200);
  const HttpResponse response = exchange(reusing, getRequest(base + "/slow", 300ms));
  {
    std::lock_guard lock(gate->mutex);
    gate->open = true;
  }
  gate->opened.notify_all();
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_NE(response.errorText.find("imed out"), std::string::npos) << response.errorText;
}

TEST_F(HttpClientTest, ACallbackMaySendTheNextRequest) {
  peer.setHandler([](const ReceivedRequest& request) { return ScriptedReply{200, request.path}; });
  std::vector<std::string> bodies;
  client.send(getRequest(url("/first")), [&](const HttpResponse& first) {
    bodies.push_back(first.body);
    client.send(getRequest(url("/second")), [&](const HttpResponse& second) { bodies.push_back(second.body); });
  });
  pumpUntil(client, [&] { return bodies.size() == 2; });
  EXPECT_EQ(bodies, (std::vector<std::string>{"/first", "/second"}));
  EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, RepliesArriveInsideTheFrameLoopOnTheMainThread) {
  engine::FrameLoop loop;
  HttpClient framed;  // destroyed before the loop it is serviced from
  framed.setCaFile(peer.caFile());
  framed.serviceFrom(loop);
  peer.setHandler([](const ReceivedRequest&) { return ScriptedReply{200, "framed"}; });
  const auto mainThread = std::this_thread::get_id();
  std::string body;
  bool onMainThread = false;
  uint64_t deliveredInFrame = 0;
  framed.send(getRequest(url("/frame")), [&](const HttpResponse& response) {
    body = response.body;
    onMainThread = std::this_thread::get_id() == mainThread;
    deliveredInFrame = loop.getFrameCount();
  });
  for (int frame = 0; frame < 400 && body.empty(); ++frame) {
    framed.waitForActivity(50ms);
    EXPECT_TRUE(body.empty()) << "only a frame delivers";
    loop.step(1.0f / 60);
  }
  EXPECT_EQ(body, "framed");
  EXPECT_TRUE(onMainThread);
  EXPECT_GT(loop.getFrameCount(), deliveredInFrame) << "delivered during a frame's update";
}

}  // namespace
