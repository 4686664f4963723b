/*
 * Encrypts and decrypts byte arrays with AES-256 in ECB mode, using a key cut out of a longer key
 * text. Both directions first get the key through realKeyBytes and then hand whole 16-byte blocks
 * to runCipher, with one flag choosing the direction. Failures are logged and come back as an
 * empty array. Empty input gives an empty array too, so the result alone does not tell the two
 * apart.
 */
#include "framework/core/cEncryption.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Value.h"

namespace {

constexpr int kBlock = 16;

uint32_t freshRandom() {
  uint32_t value = 0;
  // RAND_bytes returns 1 on success; on any other result the value comes from std::random_device
  // instead of staying 0.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) {
    value = std::random_device{}();
  }
  return value;
}

bool realKeyBytes(const std::string& keyText, std::string& key) {
  // This is 6 + 32 = 38, so a 43-character generated text passes, and its first six and last five
  // characters never reach the cipher.
  const std::size_t needed = cEncryption::kRealKeyOffset + cEncryption::kRealKeyLength;
  if (keyText.size() < needed) {
    engine::log("cEncryption: the key text has %zu characters, %zu are needed", keyText.size(), needed);
    return false;
  }
  key = keyText.substr(cEncryption::kRealKeyOffset, cEncryption::kRealKeyLength);
  return true;
}

// ECB over whole blocks, no padding added by the cipher.
cByteArray runCipher(const unsigned char* bytes, int size, const std::string& key, bool encrypt) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // OpenSSL may write up to a block more than it is given, hence the extra 16 bytes; they also
  // keep the buffer non-empty at size 0.
  std::vector<unsigned char> out(static_cast<std::size_t>(size) + kBlock);
  int written = 0;
  int finalWritten = 0;
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  // The chain stops at the first failing step, so a null context never reaches OpenSSL. Padding
  // must be switched off after the init and before the final call, which would otherwise add or
  // expect a padding block. At size 0 the update is skipped and both counts stay 0.
  const bool ok =
      context &&
      EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) == 1 &&
      EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
      (size == 0 || EVP_CipherUpdate(context.get(), out.data(), &written, bytes, size) == 1) &&
      EVP_CipherFinal_ex(context.get(), out.data() + written, &finalWritten) == 1;
  if (!ok) {
    engine::log("cEncryption: the cipher failed");
    return cByteArray();
  }
  return cByteArray(out.data(), written + finalWritten);
}

}  // namespace

engine::String* cEncryption::generateKey() {
  static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string key(kKeyTextLength, ' ');
  // The alphabet has 26 + 26 + 10 = 62 characters, so the remainder runs from 0 to 61 and never
  // picks the terminating null.
  for (char& c : key) c = alphabet[freshRandom() % 62];
  return engine::String::create(key);
}

engine::String* cEncryption::getRealKey(const std::string& keyText) {
  std::string key;
  return realKeyBytes(keyText, key) ? engine::String::create(key) : nullptr;
}

// The key is checked before the padding, so a key text that is too short leaves `data` untouched.
// Otherwise the caller's array keeps the padding: 20 bytes become 32, while 32 stay 32.
cByteArray cEncryption::aesEncryption(cByteArray& data, const std::string& keyText) {
  std::string key;
  if (!realKeyBytes(keyText, key)) return cByteArray();
  while (data.getSize() % kBlock != 0) data.addByte(0);
  return runCipher(data.getPtr(), data.getSize(), key, true);
}

cByteArray cEncryption::aesDecryption(const cByteArray& data, const std::string& keyText) {
  std::string key;
  if (!realKeyBytes(keyText, key)) return cByteArray();
  // Checked here because a cipher without padding fails on a partial block, and this log line
  // names the size.
  if (data.getSize() % kBlock != 0) {
    engine::log("cEncryption: %d bytes is not a whole number of blocks", data.getSize());
    return cByteArray();
  }
  return runCipher(data.getPtr(), data.getSize(), key, false);
}
