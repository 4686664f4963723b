#include "platform/desktop/Uuid.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <random>

namespace platform::desktop {
namespace {

// getrandom blocks only until the kernel's pool is first seeded, then never fails for
// 16 bytes; the fallback covers kernels without the call.
void fillRandom(std::array<uint8_t, 16>& bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled == bytes.size()) return;
  std::random_device device;  // /dev/urandom on Linux
  for (auto& byte : bytes) byte = static_cast<uint8_t>(device());
}

}  // namespace

std::string makeRandomUuid() {
  std::array<uint8_t, 16> bytes{};
  fillRandom(bytes);
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0F]);
  }
  return text;
}

}  // namespace platform::desktop
