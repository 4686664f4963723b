/*
 * Checks AES-256 encryption with keys that are cut out of a longer key text. Key texts are either
 * built around known bytes, to compare with a published vector, or generated, to check round trips
 * and refusals. Encryption pads its input array in place, so the tests look at the input as well
 * as the result. Refused input gives null or an empty array.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "framework/core/cEncryption.h"

namespace {

// A key text whose characters 6 to 37 are the given 32 bytes.
std::string keyTextAround(const std::string& key, char filler) {
  // 6 + 32 + 5 makes 43 characters, the length of a generated key text. The filler fills the
  // positions that must not matter.
  return std::string(6, filler) + key + std::string(5, filler);
}

std::string bytes0To31() {
  std::string key;
  for (int i = 0; i < 32; ++i) key.push_back(static_cast<char>(i));
  return key;
}

TEST(EncryptionTest, MatchesTheStandardAes256TestVector) {
  const unsigned char plain[] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  const unsigned char expected[] = {0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf,
                                    0xea, 0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60, 0x89};
  // Not const, because encryption may pad it. Sixteen bytes are one whole block, so it stays
  // unchanged and can be encrypted again below.
  cByteArray data(plain, 16);
  const cByteArray encrypted = cEncryption::aesEncryption(data, keyTextAround(bytes0To31(), 'k'));
  EXPECT_EQ(encrypted, cByteArray(expected, 16));
  // Keys that agree in positions 6 to 37 encrypt the same.
  EXPECT_EQ(cEncryption::aesEncryption(data, keyTextAround(bytes0To31(), 'Q')), encrypted);
  EXPECT_EQ(cEncryption::aesDecryption(encrypted, keyTextAround(bytes0To31(), 'k')), cByteArray(plain, 16));
}

TEST(EncryptionTest, PadsWithZerosToWholeBlocksAndKeepsThePadding) {
  const std::string keyText = cEncryption::generateKey()->getString();
  struct Case {
    int size;
    int encryptedSize;
  };
  // Sizes round up to a multiple of 16: 20 becomes 32, 16 stays, and 0 stays empty.
  for (const Case c : {Case{20, 32}, Case{16, 16}, Case{0, 0}, Case{1, 16}}) {
    SCOPED_TRACE(c.size);
    cByteArray data(std::string(static_cast<size_t>(c.size), 'd'));
    const cByteArray encrypted = cEncryption::aesEncryption(data, keyText);
    EXPECT_EQ(encrypted.getSize(), c.encryptedSize);
    EXPECT_EQ(data.getSize(), c.encryptedSize);  // the input was padded in place
    // Decryption does not strip the padding: 20 bytes come back followed by 12 zeros. A caller
    // that needs the original length must keep it separately.
    const std::string expected = std::string(static_cast<size_t>(c.size), 'd') +
                                 std::string(static_cast<size_t>(c.encryptedSize - c.size), '\0');
    EXPECT_EQ(cEncryption::aesDecryption(encrypted, keyText).toString(), expected);
  }
  engine::AutoreleasePool::getInstance()->clear();
}

TEST(EncryptionTest, KeysAndRefusals) {
  engine::String* first = cEncryption::generateKey();
  engine::String* second = cEncryption::generateKey();
  ASSERT_EQ(first->length(), 43u);
  EXPECT_NE(first->getString(), second->getString());
  EXPECT_EQ(first->getString().find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
            std::string::npos);
  EXPECT_EQ(cEncryption::getRealKey(first->getString())->getString(), first->getString().substr(6, 32));

  // Swallows log messages during the refused calls; the empty sink set at the end must follow, or
  // later tests would stay silent.
  engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
  const std::string shortKey(37, 'k');  // one short: must not read past the end
  cByteArray data(std::string("secret"));
  EXPECT_EQ(cEncryption::getRealKey(shortKey), nullptr);
  EXPECT_EQ(cEncryption::aesEncryption(data, shortKey).getSize(), 0);
  // 17 bytes are not a whole number of 16-byte blocks.
  EXPECT_EQ(cEncryption::aesDecryption(cByteArray(std::string(17, 'x')), first->getString()).getSize(), 0);
  engine::setLogSink({});
  engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
