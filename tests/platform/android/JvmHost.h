#pragma once
// The Java VM of the test process: made once, on the main thread, with -Xcheck:jni and
// our Java stand-ins on the class path; it lives until the process ends (a VM can't be
// made again). Everything the VM writes is kept, so a test can require that checked JNI
// found nothing to warn about.

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

namespace quellmoor::test {

class JvmHost {
 public:
  // The main thread's environment; makes the VM on first use.
  static JNIEnv* env();
  // Lines the VM wrote since the last call (checked-JNI warnings land here).
  static std::vector<std::string> takeOutput();
};

// Small conveniences for driving the stand-ins from a test.
namespace java {

void callVoid(const char* cls, const char* method, const char* signature, ...);
void setBool(const char* cls, const char* field, bool value);
void setInt(const char* cls, const char* field, int value);
void setString(const char* cls, const char* field, const char* value);
long long getLong(const char* cls, const char* method);
int getInt(const char* cls, const char* method);
// The stand-ins' calls since the last take, "method|argument|...".
std::vector<std::string> takeCalls();

using Row = std::vector<std::optional<std::string>>;
// A local String[][] of the rows (null entries stay null).
jobjectArray rows(const std::vector<Row>& rows);

}  // namespace java
}  // namespace quellmoor::test
