// The desktop store's receipts and the games service's tokens verify under the public half of
// the key they were signed with, and without a usable key nothing is signed.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/desktop/DesktopSigning.h"

namespace {

using platform::desktop::issueGamesServiceToken;
using platform::desktop::makeStoreReceipt;
using platform::desktop::signWithKeyFile;

// Turns base64 text into bytes; text is taken by value because it is rewritten in place. With url
// set, '-' and '_' go back to '+' and '/', and '=' is added up to a multiple of four, since
// EVP_DecodeBlock takes whole groups of four characters.
std::vector<unsigned char> decode(std::string text, bool url) {
  if (url) {
    for (char& c : text) c = c == '-' ? '+' : c == '_' ? '/' : c;
    while (text.size() % 4) text += '=';
  }
  std::vector<unsigned char> bytes(text.size());
  const int length =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  // EVP_DecodeBlock counts padding as zero bytes, so one byte is dropped for each trailing '='.
  // "QQ==" decodes to three bytes and two are removed, leaving the single byte 'A'.
  for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) bytes.pop_back();
  return bytes;
}

class DesktopSigningTest : public testing::Test {
 protected:
  // Makes a new RSA key for each test and writes it to keyFile, so the signing code reads it from
  // disk while the test verifies with the copy in memory.
  DesktopSigningTest() {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
    EVP_PKEY_keygen_init(context);
    EVP_PKEY_CTX_set_rsa_keygen_bits(context, 2048);
    EVP_PKEY_keygen(context, &key);
    EVP_PKEY_CTX_free(context);
    keyFile = folder.path() + "/private.pem";
    std::FILE* file = std::fopen(keyFile.c_str(), "w");
    // The null cipher and passphrase write the key unencrypted, so it can be loaded without a
    // password.
    PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(file);
  }
  ~DesktopSigningTest() override { EVP_PKEY_free(key); }

  // Checks an RSA signature over the SHA-256 digest of text. OpenSSL reports a mismatch as 0 and
  // some errors as negative values, so only a result of exactly 1 counts.
  bool verifies(const std::string& text, const std::vector<unsigned char>& signature) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool ok = EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                    EVP_DigestVerify(context, signature.data(), signature.size(),
                                     reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
    EVP_MD_CTX_free(context);
    return ok;
  }

  quellmoor::test::TempFolder folder;
  // Must start as null: EVP_PKEY_keygen then allocates the key, which the destructor frees.
  EVP_PKEY* key = nullptr;
  std::string keyFile;
};

TEST_F(DesktopSigningTest, ReceiptsAreSignedAsTheyStand) {
  const std::string receipt = makeStoreReceipt("quellmoor.gemlist.pouch", "order-1", 1798761600000);
  EXPECT_EQ(nlohmann::json::parse(receipt)["productId"], "quellmoor.gemlist.pouch");
  const std::string signature = signWithKeyFile(keyFile, receipt);
  ASSERT_FALSE(signature.empty());
  EXPECT_TRUE(verifies(receipt, decode(signature, false)));
  // One added space must break the signature, which shows that it covers the receipt's exact
  // bytes.
  EXPECT_FALSE(verifies(receipt + " ", decode(signature, false)));
}

TEST_F(DesktopSigningTest, TokensCarryTheIdAndExpiryUnderASignature) {
  const std::string token = issueGamesServiceToken(keyFile, "gs-42", 1798765200);
  const auto dot = token.find('.');
  ASSERT_NE(dot, std::string::npos);
  const std::string payload = token.substr(0, dot);
  EXPECT_EQ(payload.find_first_of("+/="), std::string::npos) << "base64url";
  const auto json = decode(payload, true);
  const auto claims = nlohmann::json::parse(std::string(json.begin(), json.end()));
  EXPECT_EQ(claims["playerId"], "gs-42");
  EXPECT_EQ(claims["exp"], 1798765200);
  // The signature covers the encoded payload, the characters before the dot, not the JSON decoded
  // from it.
  EXPECT_TRUE(verifies(payload, decode(token.substr(dot + 1), true)));
}

TEST_F(DesktopSigningTest, WithoutAUsableKeyNothingIsSigned) {
  // Three unusable keys: an empty path, a file that does not exist, and a file without PEM data,
  // which the loop writes first.
  for (const std::string& file : {std::string(), folder.path() + "/missing.pem", folder.path() + "/garbage.pem"}) {
    if (file.find("garbage") != std::string::npos) {
      std::FILE* garbage = std::fopen(file.c_str(), "w");
      std::fputs("not a key\n", garbage);
      std::fclose(garbage);
    }
    EXPECT_EQ(signWithKeyFile(file, "text"), "") << file;
    EXPECT_EQ(issueGamesServiceToken(file, "gs-42", 1), "") << file;
  }
}

}  // namespace
