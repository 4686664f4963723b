#pragma once
// A fresh random identifier (version-4 UUID text) on every call: names requests and
// database records.

#include <string>

std::string genUUID();
