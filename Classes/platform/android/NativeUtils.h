#pragma once
// The games service (sign-in, scores, leaderboards, achievements, player id), reached
// through static methods of the Java class com/fernwick/tools/gms/NativeUtils. A missing
// method makes a call do nothing and answer its fallback (false, "").

#include <cstdint>
#include <string>

namespace platform::android {

class NativeUtils {
 public:
  static constexpr const char* kJavaClass = "com/fernwick/tools/gms/NativeUtils";

  static bool isSignedIn();
  // The result comes back through the games-service activity's sign-in natives; false
  // when the sign-in could not be asked for (no result will come).
  static bool signIn();
  static void signOut();
  static void submitScore(const std::string& leaderboardId, int64_t score);
  static void unlockAchievement(const std::string& achievementId);
  static void incrementAchievement(const std::string& achievementId, int steps);
  static void showAchievements();
  static void showLeaderboards();
  static void showLeaderboard(const std::string& leaderboardId);
  // The games-service player id; "" when unknown.
  static std::string getPlayerId();
};

}  // namespace platform::android
