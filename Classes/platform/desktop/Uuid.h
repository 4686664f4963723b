#pragma once

#include <string>

namespace platform::desktop {

// A random version-4 UUID ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower case) from the
// operating system's generator.
std::string makeRandomUuid();

}  // namespace platform::desktop
