#pragma once
// AES-256 in ECB mode over byte arrays, with zero padding. Not used by the game, and not
// fit for protecting anything (no integrity, ECB): the receipt store uses SQLCipher.

#include <string>

#include "framework/core/cByteArray.h"

namespace engine {
class String;
}

class cEncryption {
 public:
  // 43 characters from [a-zA-Z0-9], each from a fresh 32-bit random number modulo 62.
  static engine::String* generateKey();
  // Characters 6 to 37 of the key text: the 32-byte AES key. Null (and a log line) when
  // the key text is shorter than 38 characters.
  static engine::String* getRealKey(const std::string& keyText);
  // Pads `data` in place with zero bytes to a multiple of 16, then encrypts it. Answers
  // an empty array (and logs) when the key text is too short.
  static cByteArray aesEncryption(cByteArray& data, const std::string& keyText);
  // Decrypts whole blocks; the zero padding stays. Answers an empty array (and logs)
  // when the key text is too short or the size is not a multiple of 16.
  static cByteArray aesDecryption(const cByteArray& data, const std::string& keyText);

  static constexpr int kKeyTextLength = 43;
  static constexpr int kRealKeyOffset = 6;
  static constexpr int kRealKeyLength = 32;
};
