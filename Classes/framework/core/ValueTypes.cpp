#include "framework/core/ValueTypes.h"

#include <cstdio>

bool RGBA32::setHexString(const std::string& text) {
  unsigned int value = 0;
  if (std::sscanf(text.c_str(), "%x", &value) != 1) return false;
  set(value);
  return true;
}
