#include "TestCertificates.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace quellmoor::test {

namespace {

EVP_PKEY* makeKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  if (!key) throw std::runtime_error("cannot make a test key");
  return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (!extension) throw std::runtime_error("cannot make a certificate extension");
  X509_add_ext(cert, extension, -1);
  X509_EXTENSION_free(extension);
}

X509* makeCertificate(const char* commonName, long serial, EVP_PKEY* key) {
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  return cert;
}

}  // namespace

TestCertificates::TestCertificates() {
  _caKey = makeKey();
  _caCert = makeCertificate("Quellmoor Test CA", 1, _caKey);
  X509_set_issuer_name(_caCert, X509_get_subject_name(_caCert));
  addExtension(_caCert, _caCert, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(_caCert, _caCert, NID_key_usage, "critical,keyCertSign,cRLSign");
  addExtension(_caCert, _caCert, NID_subject_key_identifier, "hash");
  X509_sign(_caCert, _caKey, EVP_sha256());

  _serverKey = makeKey();
  _serverCert = makeCertificate("localhost", 2, _serverKey);
  X509_set_issuer_name(_serverCert, X509_get_subject_name(_caCert));
  addExtension(_serverCert, _caCert, NID_basic_constraints, "critical,CA:FALSE");
  addExtension(_serverCert, _caCert, NID_ext_key_usage, "serverAuth");
  addExtension(_serverCert, _caCert, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
  addExtension(_serverCert, _caCert, NID_authority_key_identifier, "keyid:always");
  X509_sign(_serverCert, _caKey, EVP_sha256());
}

TestCertificates::~TestCertificates() {
  X509_free(_serverCert);
  EVP_PKEY_free(_serverKey);
  X509_free(_caCert);
  EVP_PKEY_free(_caKey);
}

std::string TestCertificates::caPem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, _caCert);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  std::string pem(data, static_cast<std::size_t>(size));
  BIO_free(bio);
  return pem;
}

}  // namespace quellmoor::test
