#include "platform/android/NativeUtils.h"

#include "engine/core/Log.h"
#include "platform/android/JniHelper.h"

namespace platform::android {
namespace {

constexpr const char* kTag = "quellmoor";
constexpr const char* kString = "(Ljava/lang/String;)V";

// Every call leaves a debug line of its name, so a trace shows the games-service traffic.
template <class R, class... Args>
auto call(const char* name, const char* signature, const Args&... args) {
  ENGINE_LOGD(kTag, "%s start", name);
  return callStatic<R>(NativeUtils::kJavaClass, name, signature, args...);
}

}  // namespace

bool NativeUtils::isSignedIn() { return call<bool>("isSignedIn", "()Z").value_or(false); }
bool NativeUtils::signIn() { return call<void>("gameServicesSignIn", "()V").has_value(); }
void NativeUtils::signOut() { call<void>("gameServicesSignOut", "()V"); }

void NativeUtils::submitScore(const std::string& leaderboardId, int64_t score) {
  call<void>("submitScore", "(Ljava/lang/String;J)V", leaderboardId, score);
}

void NativeUtils::unlockAchievement(const std::string& achievementId) {
  call<void>("unlockAchievement", kString, achievementId);
}

void NativeUtils::incrementAchievement(const std::string& achievementId, int steps) {
  // The step count crosses as the int it is.
  call<void>("incrementAchievement", "(Ljava/lang/String;I)V", achievementId, int32_t{steps});
}

void NativeUtils::showAchievements() { call<void>("showAchievements", "()V"); }
void NativeUtils::showLeaderboards() { call<void>("showLeaderboards", "()V"); }
void NativeUtils::showLeaderboard(const std::string& leaderboardId) {
  call<void>("showLeaderboard", kString, leaderboardId);
}

std::string NativeUtils::getPlayerId() { return call<std::string>("getPlayerId", "()Ljava/lang/String;").value_or(""); }

}  // namespace platform::android
