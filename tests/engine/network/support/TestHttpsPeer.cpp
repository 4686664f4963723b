#include "TestHttpsPeer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "TestCertificates.h"

namespace quellmoor::test {

namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string ReceivedRequest::header(const std::string& lowerName) const {
  auto found = headers.find(lowerName);
  return found == headers.end() ? std::string() : found->second;
}

std::string ReceivedRequest::rawQuery() const {
  const auto mark = target.find('?');
  return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

struct TestHttpsPeer::Server {
  TestCertificates certificates;
  httplib::SSLServer server{certificates.serverCertificate(), certificates.serverKey()};
};

TestHttpsPeer::TestHttpsPeer(bool keepAlive) : _server(std::make_unique<Server>()) {
  _caFile = _directory.file("ca.pem");
  std::ofstream(_caFile) << _server->certificates.caPem();

  auto route = [this](const httplib::Request& in, httplib::Response& out) {
    ReceivedRequest request;
    request.method = in.method;
    request.path = in.path;
    request.target = in.target;
    request.body = in.body;
    for (const auto& [name, value] : in.headers) request.headers[lower(name)] = value;
    if (Stream stream = streamFor(request)) {
      out.set_chunked_content_provider("application/octet-stream", [stream](std::size_t, httplib::DataSink& sink) {
        std::string chunk;
        if (!stream(chunk)) {
          sink.done();
          return true;
        }
        return sink.write(chunk.data(), chunk.size());
      });
      return;
    }
    const ScriptedReply reply = answer(request);
    out.status = reply.status;
    out.set_content(reply.body, "application/json");
  };
  auto& server = _server->server;
  // Without it the reply's pieces wait for the client's delayed acknowledgements.
  server.set_tcp_nodelay(true);
  if (!keepAlive) server.set_keep_alive_max_count(1);
  server.Get(".*", route);
  server.Post(".*", route);
  server.Put(".*", route);
  server.Delete(".*", route);
  _port = server.bind_to_any_port("127.0.0.1");
  if (_port <= 0) throw std::runtime_error("cannot bind the test peer");
  _thread = std::thread([&server] { server.listen_after_bind(); });
}

TestHttpsPeer::~TestHttpsPeer() {
  _server->server.stop();
  if (_thread.joinable()) _thread.join();
}

std::string TestHttpsPeer::host() const { return "localhost:" + std::to_string(_port); }

void TestHttpsPeer::setHandler(Handler handler) {
  std::lock_guard lock(_mutex);
  _handler = std::move(handler);
}

void TestHttpsPeer::setStream(Stream stream) {
  std::lock_guard lock(_mutex);
  _stream = std::move(stream);
}

TestHttpsPeer::Stream TestHttpsPeer::streamFor(const ReceivedRequest& request) {
  std::lock_guard lock(_mutex);
  if (_stream) _requests.push_back(request);
  return _stream;
}

void TestHttpsPeer::queueReplies(std::vector<ScriptedReply> replies) {
  std::lock_guard lock(_mutex);
  _queued.insert(_queued.end(), replies.begin(), replies.end());
}

std::vector<ReceivedRequest> TestHttpsPeer::requests() const {
  std::lock_guard lock(_mutex);
  return _requests;
}

std::size_t TestHttpsPeer::requestCount() const {
  std::lock_guard lock(_mutex);
  return _requests.size();
}

ScriptedReply TestHttpsPeer::answer(const ReceivedRequest& request) {
  Handler handler;
  {
    std::lock_guard lock(_mutex);
    _requests.push_back(request);
    if (!_queued.empty()) {
      ScriptedReply reply = _queued.front();
      _queued.erase(_queued.begin());
      return reply;
    }
    handler = _handler;
  }
  return handler ? handler(request) : ScriptedReply{};
}

DroppingPeer::DroppingPeer() {
  _listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(_listener, 16) != 0 ||
      ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot start the dropping peer");
  }
  _port = ntohs(address.sin_port);
  _thread = std::thread([this] {
    while (!_stopping) {
      pollfd waiting{_listener, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      const int connection = ::accept(_listener, nullptr, nullptr);
      if (connection < 0) continue;
      ++_accepted;
      ::close(connection);
    }
  });
}

DroppingPeer::~DroppingPeer() {
  _stopping = true;
  if (_thread.joinable()) _thread.join();
  ::close(_listener);
}

std::string DroppingPeer::host() const { return "localhost:" + std::to_string(_port); }

int DroppingPeer::acceptedCount() const { return _accepted; }

}  // namespace quellmoor::test
