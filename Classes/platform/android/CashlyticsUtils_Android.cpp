#include "platform/android/CashlyticsUtils_Android.h"

#include <memory>

#include "platform/android/AndroidAnalyticsUtils.h"
#include "platform/android/JniHelper.h"

namespace platform::android {

void CashlyticsUtils_Android::install() { CrashlyticsUtils::install(std::make_unique<CashlyticsUtils_Android>()); }

void CashlyticsUtils_Android::callJavaWithString(const std::string& key, const std::string& value) {
  callStatic<void>(AndroidUtils::kJavaClass, "crashlyticSetString", "(Ljava/lang/String;Ljava/lang/String;)V", key,
                   value);
}

void CashlyticsUtils_Android::callJavaWithInt(const std::string& key, int value) {
  callStatic<void>(AndroidUtils::kJavaClass, "crashlyticSetInt", "(Ljava/lang/String;I)V", key, int32_t{value});
}

}  // namespace platform::android
