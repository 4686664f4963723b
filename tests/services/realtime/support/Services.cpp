/*
 * Builds the command lines of the realtime server and Redis, runs them through ChildProcess and
 * returns once their ready line appears. Both ways to start the realtime server end in launch(),
 * which learns the port from that line. The secure way first writes its certificates into the
 * object's own folder, because the server is given them as file paths.
 */
#include "Services.h"

#include <openssl/pem.h>

#include <filesystem>
#include <fstream>

#include "TestCertificates.h"

namespace realtime::test {

namespace {

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  // A stream that failed to open stays failed through this write, so the one check below covers
  // both.
  out << text;
  return bool(out);
}

// Runs one of OpenSSL's PEM writers against a memory BIO and returns what it wrote, ready for
// writeFile.
template <typename Write>
std::string pem(Write write) {
  BIO* bio = BIO_new(BIO_s_mem());
  write(bio);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // Copied before BIO_free, because data points into the BIO's own buffer.
  std::string text(data, std::size_t(size));
  BIO_free(bio);
  return text;
}

}  // namespace

bool RealtimeServer::start(std::string& error, const std::string& redis) {
  return launch(redis.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--redis", redis}, error);
}

bool RealtimeServer::startSecure(std::string& error) {
  const quellmoor::test::TestCertificates certificates;
  const std::string cert = _dir.path() + "/server.pem";
  const std::string key = _dir.path() + "/server.key";
  // The chain stops at the first file that fails, and no server is started then.
  if (!writeFile(caFile(), certificates.caPem()) ||
      !writeFile(cert, pem([&](BIO* bio) { PEM_write_bio_X509(bio, certificates.serverCertificate()); })) ||
      !writeFile(key, pem([&](BIO* bio) {
                   // No cipher and no password: the key is written unencrypted, so the server can
                   // read it without a passphrase.
                   PEM_write_bio_PrivateKey(bio, certificates.serverKey(), nullptr, nullptr, 0, nullptr, nullptr);
                 }))) {
    error = "cannot write the test certificates";
    return false;
  }
  // region() passes this on, which tells the clients to use TLS.
  _secure = true;
  return launch({"--tls-cert", cert, "--tls-key", key}, error);
}

bool RealtimeServer::launch(std::vector<std::string> extraArguments, std::string& error) {
  const std::filesystem::path root = std::filesystem::path(QUELLMOOR_SOURCE_DIR) / "server" / "realtime";
  // Checked first, so a missing install gives this clear reason instead of a failed start of node.
  if (!std::filesystem::exists(root / "node_modules" / "@colyseus" / "core")) {
    error = "the realtime server's packages are missing: run scripts/setup";
    return false;
  }
  // Port 0 lets the system pick a free one, so several servers can run at once.
  std::vector<std::string> argv = {"node",       (root / "src" / "main.js").string(),
                                   "--port",     "0",
                                   "--verifier", std::string(QUELLMOOR_TEST_DATA_DIR) + "/verifier.js"};
  argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
  std::string rest;
  if (!_process.start(argv, "READY ", rest, error)) return false;
  // A ready line "READY 40123" leaves "40123" in rest, and that becomes the port.
  _port = static_cast<uint16_t>(std::stoi(rest));
  return true;
}

bool RedisServer::start(std::string& error) {
  _socket = _dir.path() + "/redis.sock";
  std::string rest;
  // For Redis, port 0 turns TCP off, so it is reached only through the socket file.
  return _process.start({"redis-server", "--port", "0", "--unixsocket", _socket, "--save", "", "--appendonly", "no",
                         "--dir", _dir.path()},
                        "ready to accept connections", rest, error);
}

}  // namespace realtime::test
