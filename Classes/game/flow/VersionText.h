#pragma once
// Application versions ("1.10.2") compared as versions: number by number, a missing
// number counting as 0, so "1.10" is above "1.9" and "1.2" equals "1.2.0".

#include <string_view>

namespace version_text {

// Negative, zero or positive as `a` is below, equal to or above `b`. Text after the
// digits of a part ("3-beta") is ignored; an empty version is 0.
int compare(std::string_view a, std::string_view b);

}  // namespace version_text
