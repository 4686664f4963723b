#pragma once
// The desktop's store and games service sign what they hand out, the way the real services do,
// so that the backend can check it: a store receipt is the purchase's JSON text signed with the
// store's key; a games-service token is "<payload>.<signature>" (both base64url, the payload
// {"playerId", "exp"}) signed with the games service's key. Both keys are RSA private keys in
// PEM files the development backend makes on its first start (scripts/run passes their paths).

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::desktop {

// The base64 RSA/SHA-256 signature of `text` under the PEM key in `keyFile`; empty (and a log
// line) when the key cannot be read or used.
std::string signWithKeyFile(const std::string& keyFile, std::string_view text);

// The receipt text of one purchase.
std::string makeStoreReceipt(const std::string& productId, const std::string& orderId, int64_t purchaseTimeMillis);

// A token for `playerId` valid until `expiresAtSeconds` (UTC); empty when it cannot be signed.
std::string issueGamesServiceToken(const std::string& keyFile, const std::string& playerId, int64_t expiresAtSeconds);

}  // namespace platform::desktop
