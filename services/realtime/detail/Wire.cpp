/*
 * Packs strings and binary into MessagePack and reads values back out of unpacked objects.
 * stringField, intField and bytesField find a value with field() and hand it to the matching
 * conversion, so a missing key and a wrong type both end as nullopt instead of an exception.
 */
#include "services/realtime/detail/Wire.h"

namespace realtime::detail {

msgpack::object_handle unpackBounded(std::string_view bytes, std::size_t& offset) {
  constexpr std::size_t kMaxItems = 1 << 16;
  constexpr std::size_t kMaxBytes = 1 << 20;
  // The limits hold for each array, map or string by itself, not for their sum: 65536 items pass,
  // 65537 throw. With no reference function, string and binary data is copied into the handle, so
  // `bytes` need not outlive it.
  const msgpack::unpack_limit limit(kMaxItems, kMaxItems, kMaxBytes, kMaxBytes, kMaxBytes, 64);
  return msgpack::unpack(bytes.data(), bytes.size(), offset, nullptr, nullptr, limit);
}

void packString(Packer& out, std::string_view text) {
  out.pack_str(static_cast<uint32_t>(text.size()));
  out.pack_str_body(text.data(), text.size());
}

void packBinary(Packer& out, std::string_view bytes) {
  out.pack_bin(static_cast<uint32_t>(bytes.size()));
  out.pack_bin_body(bytes.data(), bytes.size());
}

// Scans linearly and skips keys that are not strings; of duplicate keys the first wins. The
// pointer leads into the map's own storage and must not outlive it.
const msgpack::object* field(const msgpack::object& map, std::string_view key) {
  if (map.type != msgpack::type::MAP) return nullptr;
  for (uint32_t i = 0; i < map.via.map.size; ++i) {
    const msgpack::object_kv& kv = map.via.map.ptr[i];
    if (kv.key.type == msgpack::type::STR && std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) == key) {
      return &kv.val;
    }
  }
  return nullptr;
}

std::optional<std::string> asString(const msgpack::object& o) {
  if (o.type != msgpack::type::STR) return std::nullopt;
  return std::string(o.via.str.ptr, o.via.str.size);
}

std::optional<int64_t> asInt(const msgpack::object& o) {
  // An unsigned value above INT64_MAX, such as 2^63, gives nullopt rather than wrapping to a
  // negative number.
  if (o.type == msgpack::type::POSITIVE_INTEGER && o.via.u64 <= uint64_t(INT64_MAX)) return int64_t(o.via.u64);
  if (o.type == msgpack::type::NEGATIVE_INTEGER) return o.via.i64;
  return std::nullopt;
}

std::optional<std::string> asBytes(const msgpack::object& o) {
  if (o.type == msgpack::type::BIN) return std::string(o.via.bin.ptr, o.via.bin.size);
  return asString(o);
}

// Takes a pointer so that a null result of field() can be passed straight in; the span borrows the
// array's items.
std::span<const msgpack::object> arrayItems(const msgpack::object* o) {
  if (!o || o->type != msgpack::type::ARRAY) return {};
  return {o->via.array.ptr, o->via.array.size};
}

std::optional<std::string> stringField(const msgpack::object& map, std::string_view key) {
  const msgpack::object* o = field(map, key);
  return o ? asString(*o) : std::nullopt;
}

std::optional<int64_t> intField(const msgpack::object& map, std::string_view key) {
  const msgpack::object* o = field(map, key);
  return o ? asInt(*o) : std::nullopt;
}

std::optional<bool> boolField(const msgpack::object& map, std::string_view key) {
  const msgpack::object* o = field(map, key);
  if (!o || o->type != msgpack::type::BOOLEAN) return std::nullopt;
  return o->via.boolean;
}

std::optional<std::string> bytesField(const msgpack::object& map, std::string_view key) {
  const msgpack::object* o = field(map, key);
  return o ? asBytes(*o) : std::nullopt;
}

}  // namespace realtime::detail
