#pragma once
// printf-style formatting into a std::string of any length.

#include <cstdarg>
#include <string>

namespace engine {

std::string stringFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string stringFormatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace engine
