#pragma once
// MessagePack helpers for the messages exchanged with the server: bounded unpacking of
// what arrives, and typed reads of fields in a string-keyed map.

#include <cstdint>
#include <msgpack.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace realtime::detail {

using Packer = msgpack::packer<msgpack::sbuffer>;

// Unpacks one object starting at `offset`, advancing it; throws on malformed input or on
// sizes and nesting beyond what any real message has.
msgpack::object_handle unpackBounded(std::string_view bytes, std::size_t& offset);

void packString(Packer& out, std::string_view text);
void packBinary(Packer& out, std::string_view bytes);

// Field reads from a map object; nothing when absent or of another type.
const msgpack::object* field(const msgpack::object& map, std::string_view key);
std::optional<std::string> stringField(const msgpack::object& map, std::string_view key);
std::optional<int64_t> intField(const msgpack::object& map, std::string_view key);
std::optional<bool> boolField(const msgpack::object& map, std::string_view key);
// Binary (or string) bytes.
std::optional<std::string> bytesField(const msgpack::object& map, std::string_view key);

std::optional<std::string> asString(const msgpack::object& o);
std::optional<int64_t> asInt(const msgpack::object& o);
std::optional<std::string> asBytes(const msgpack::object& o);
// The items of an array; none when `o` is absent or not an array.
std::span<const msgpack::object> arrayItems(const msgpack::object* o);

}  // namespace realtime::detail
