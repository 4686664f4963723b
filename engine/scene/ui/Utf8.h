#pragma once
// The UTF-8 helpers live in the core, where JSON writing needs them too.

#include "engine/core/Utf8.h"
