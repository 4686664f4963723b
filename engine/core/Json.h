#pragma once
// JSON text to engine values and back. Objects become Dictionary (keys in document
// order), arrays Array, strings String, whole numbers Integer, numbers with a fraction
// or exponent Double, true/false Bool, null the Null placeholder. Nothing here throws
// and nothing touches the release pool, so worker threads may parse.

#include <string>
#include <string_view>

#include "engine/core/RefPtr.h"

namespace engine {

class Array;
class Dictionary;

struct JsonResult {
  RefPtr<Ref> value;  // null when parsing failed
  std::string error;  // what is wrong and where, when parsing failed

  bool ok() const { return static_cast<bool>(value); }
  Dictionary* dictionary() const;  // the value when it is an object, else null
  Array* array() const;            // the value when it is an array, else null
};

struct JsonLimits {
  // Deeper documents are refused rather than risk the stack.
  unsigned maxDepth = 256;
};

JsonResult parseJson(std::string_view text, JsonLimits limits = {});

struct JsonWriteOptions {
  int indent = -1;  // -1 writes one line; n >= 0 pretty-prints with n spaces
};

// Writes a value tree as JSON. Integer dictionary keys are written as decimal text;
// Float and Double always keep a fraction or exponent so they read back as floats;
// infinities, NaN, objects that are not values and nesting beyond the depth limit are
// written as null. Invalid UTF-8 in strings is replaced by U+FFFD.
std::string toJson(const Ref* value, JsonWriteOptions options = {});

}  // namespace engine
