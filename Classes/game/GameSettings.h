#pragma once
// Deployment settings of the game's online side, read from the stored settings so that
// a build can be pointed at another backend or key without a code change. The defaults
// stand here and nowhere else; secrets among them are never written to a log.

#include <string>

struct cGameSetting {
  const char* key;
  const char* fallback;
};

namespace game_settings {

// Host (and port) of the REST backend; requests go to "https://" + host + path.
inline constexpr cGameSetting kBackendHost{"backend-host", "localhost:1337"};
inline constexpr cGameSetting kBackendApplicationId{"backend-application-id",
                                                    "Pq7Rm2Sx9Tb4Vc8Wd1Xe6Yf3Zg5Ah0Bj7Ck2Dl9m"};
inline constexpr cGameSetting kBackendRestKey{"backend-rest-key", "Kr4Ns8Pt2Qv6Rw0Sx3Ty7Uz1Va5Wb9Xc4Yd8Ze2F"};
// A PEM file of CAs trusted for the backend instead of the system store; empty for none.
inline constexpr cGameSetting kBackendCaFile{"backend-ca-file", ""};
// Passphrase of the encrypted local store; a file always opens with the one it was made with.
inline constexpr cGameSetting kLocalStorePassphrase{"local-store-passphrase", "~*(QRN)~*LANTRE+=-UU(+=-"};

// Host and port ("127.0.0.1:2567") of the realtime room and chat server; empty for none, and
// then every realtime connect fails at once.
inline constexpr cGameSetting kRealtimeHost{"realtime-host", ""};
// "1" (or "true"): the realtime connections speak TLS, the server's certificate checked
// against the host; "0" (or "false", or empty): plain connections.
inline constexpr cGameSetting kRealtimeTls{"realtime-tls", "0"};
// A PEM file of CAs trusted for the realtime server instead of the system store; empty for none.
inline constexpr cGameSetting kRealtimeCaFile{"realtime-ca-file", ""};

// The games-service leaderboard the total win count is reported to.
inline constexpr cGameSetting kLeaderboardId{"games-leaderboard-id", "quellmoor.total_wins"};

std::string read(const cGameSetting& setting);

}  // namespace game_settings
