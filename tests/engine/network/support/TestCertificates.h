#pragma once
// A throw-away certificate authority and a server certificate for "localhost" and
// 127.0.0.1 signed by it, made in memory for tests that need a real TLS peer.

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace quellmoor::test {

class TestCertificates {
 public:
  TestCertificates();
  ~TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  X509* serverCertificate() const { return _serverCert; }
  EVP_PKEY* serverKey() const { return _serverKey; }
  // The CA certificate as PEM, for a client's CA file.
  std::string caPem() const;

 private:
  EVP_PKEY* _caKey = nullptr;
  X509* _caCert = nullptr;
  EVP_PKEY* _serverKey = nullptr;
  X509* _serverCert = nullptr;
};

}  // namespace quellmoor::test
