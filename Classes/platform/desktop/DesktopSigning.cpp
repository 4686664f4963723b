#include "platform/desktop/DesktopSigning.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace platform::desktop {
namespace {

std::string base64(const unsigned char* bytes, std::size_t length) {
  std::string text(4 * ((length + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(length));
  text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return text;
}

std::string base64Url(std::string text) {
  for (char& c : text) {
    if (c == '+')
      c = '-';
    else if (c == '/')
      c = '_';
  }
  while (!text.empty() && text.back() == '=') text.pop_back();
  return text;
}

std::vector<unsigned char> decodeBase64(const std::string& text) {
  std::vector<unsigned char> bytes(3 * (text.size() / 4) + 3);
  const int length =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (length < 0) return {};
  std::size_t size = static_cast<std::size_t>(length);
  for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;  // the padding decodes as zeros
  bytes.resize(size);
  return bytes;
}

}  // namespace

std::string signWithKeyFile(const std::string& keyFile, std::string_view text) {
  if (keyFile.empty()) {
    engine::log("Desktop: no signing key set; the backend will not accept what is handed out unsigned");
    return {};
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(keyFile.c_str(), "rb"), std::fclose);
  if (!file) {
    engine::log("Desktop: the signing key %s cannot be read", keyFile.c_str());
    return {};
  }
  std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr),
                                                     EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  std::size_t length = 0;
  if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(text.data()),
                     text.size()) != 1) {
    engine::log("Desktop: the signing key %s is not a usable private key", keyFile.c_str());
    return {};
  }
  std::vector<unsigned char> signature(length);
  if (EVP_DigestSign(context.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(text.data()),
                     text.size()) != 1) {
    engine::log("Desktop: signing with %s failed", keyFile.c_str());
    return {};
  }
  return base64(signature.data(), length);
}

std::string makeStoreReceipt(const std::string& productId, const std::string& orderId, int64_t purchaseTimeMillis) {
  return nlohmann::json{{"orderId", orderId}, {"productId", productId}, {"purchaseTime", purchaseTimeMillis}}.dump();
}

std::string issueGamesServiceToken(const std::string& keyFile, const std::string& playerId, int64_t expiresAtSeconds) {
  const std::string payloadJson = nlohmann::json{{"playerId", playerId}, {"exp", expiresAtSeconds}}.dump();
  const std::string payload =
      base64Url(base64(reinterpret_cast<const unsigned char*>(payloadJson.data()), payloadJson.size()));
  const std::string signature = signWithKeyFile(keyFile, payload);
  if (signature.empty()) return {};
  const auto bytes = decodeBase64(signature);
  return payload + "." + base64Url(base64(bytes.data(), bytes.size()));
}

}  // namespace platform::desktop
