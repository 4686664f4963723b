#pragma once
// Encodes values as MessagePack for the wire. Bytes travel as a one-byte extension (type 1)
// so that they come back as bytes; every other type is plain MessagePack. The server passes
// the encoded bytes on untouched, and compares them byte for byte when it matches lobby
// properties, so equal values must encode alike: they do (ints take their shortest form,
// tables keep their order).

#include <optional>
#include <string>
#include <string_view>

#include "services/realtime/Value.h"

namespace realtime {

std::string encodeValue(const Value& value);

// The decoded value, or nothing (with the reason in `error`) for malformed bytes, nesting
// deeper than 32 tables, or a type this library does not carry.
std::optional<Value> decodeValue(std::string_view bytes, std::string* error = nullptr);

}  // namespace realtime
