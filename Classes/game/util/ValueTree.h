#pragma once
// Copies of value trees (dictionaries and arrays of values) with some values swapped,
// for the forms of a request body that the wire and the log need.

#include <functional>

#include "engine/core/Dictionary.h"
#include "engine/core/RefPtr.h"

// Gives the value to put in place of `value` (found under `key`, null inside arrays),
// or null to keep it.
using ValueReplacement = std::function<engine::RefPtr<engine::Ref>(const engine::DictKey* key, engine::Ref* value)>;

// Containers are copied; other values are shared with the original, which stays as it is.
engine::RefPtr<engine::Ref> copyValueTree(engine::Ref* value, const ValueReplacement& replace);
