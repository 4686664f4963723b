/*
 * Converts values to MessagePack bytes and back with their exact types. Encoding walks the value
 * recursively into a buffer; decoding unpacks the bytes, then rebuilds the value from the
 * resulting object tree, checking types, integer ranges and table depth on the way. Failures on
 * the decoding side, exceptions included, end as an empty optional with a reason.
 */
#include "services/realtime/ValueCodec.h"

#include <limits>
#include "services/realtime/detail/Wire.h"

namespace realtime {

namespace {

// MessagePack has no byte type distinct from its integers, so a byte travels as a one-byte
// extension with this type number. pack() and convert() must agree on it, or bytes stop decoding.
constexpr int8_t kByteExtension = 1;
// Bounds the recursion of convert(). The outermost table is at depth 0, so 32 nested tables are
// accepted and a 33rd is refused.
constexpr int kMaxDepth = 32;

void pack(msgpack::packer<msgpack::sbuffer>& out, const Value& value) {
  switch (value.type()) {
    case Value::Type::Null:
      out.pack_nil();
      break;
    case Value::Type::Bool:
      value.asBool() ? out.pack_true() : out.pack_false();
      break;
    case Value::Type::Byte: {
      const char byte = static_cast<char>(value.asByte());
      out.pack_ext(1, kByteExtension);
      out.pack_ext_body(&byte, 1);
      break;
    }
    case Value::Type::Int:
      out.pack_int32(value.asInt());
      break;
    case Value::Type::String:
      out.pack(value.asString());
      break;
    case Value::Type::Table: {
      const Hashtable& table = value.asTable();
      // The map header announces the number of pairs, so exactly that many keys and values must
      // follow, each key directly before its value.
      out.pack_map(static_cast<uint32_t>(table.size()));
      for (const auto& [key, entry] : table) {
        if (const int32_t* i = std::get_if<int32_t>(&key)) {
          out.pack_int32(*i);
        } else {
          out.pack(std::get<std::string>(key));
        }
        pack(out, entry);
      }
      break;
    }
  }
}

// MessagePack keeps non-negative and negative integers apart, so each kind is checked against its
// own int32 limit before the cast: 2147483647 passes, while 2147483648 yields nothing instead of
// wrapping to a negative number.
std::optional<int32_t> readInt(const msgpack::object& o) {
  if (o.type == msgpack::type::POSITIVE_INTEGER && o.via.u64 <= uint64_t(std::numeric_limits<int32_t>::max())) {
    return static_cast<int32_t>(o.via.u64);
  }
  if (o.type == msgpack::type::NEGATIVE_INTEGER && o.via.i64 >= std::numeric_limits<int32_t>::min()) {
    return static_cast<int32_t>(o.via.i64);
  }
  return std::nullopt;
}

// Returns an empty optional and sets `error` on the first unsupported part; a failure deep inside
// a nested table therefore rejects the whole value, not just that entry.
std::optional<Value> convert(const msgpack::object& o, int depth, std::string& error) {
  switch (o.type) {
    case msgpack::type::NIL:
      return Value();
    case msgpack::type::BOOLEAN:
      return Value(o.via.boolean);
    case msgpack::type::POSITIVE_INTEGER:
    case msgpack::type::NEGATIVE_INTEGER:
      if (auto i = readInt(o)) return Value(*i);
      error = "integer out of range";
      return std::nullopt;
    case msgpack::type::STR:
      // Copies by length, so embedded zero bytes survive and the result does not depend on the
      // unpacked object's memory.
      return Value(std::string(o.via.str.ptr, o.via.str.size));
    case msgpack::type::EXT:
      if (o.via.ext.type() == kByteExtension && o.via.ext.size == 1) {
        return Value(static_cast<uint8_t>(o.via.ext.data()[0]));
      }
      error = "unknown extension type";
      return std::nullopt;
    case msgpack::type::MAP: {
      if (depth >= kMaxDepth) {
        error = "tables nested too deep";
        return std::nullopt;
      }
      Hashtable table;
      for (uint32_t i = 0; i < o.via.map.size; ++i) {
        const msgpack::object_kv& kv = o.via.map.ptr[i];
        Key key;
        if (kv.key.type == msgpack::type::STR) {
          key = std::string(kv.key.via.str.ptr, kv.key.via.str.size);
        } else if (auto k = readInt(kv.key)) {
          key = *k;
        } else {
          error = "table key is neither a string nor an integer";
          return std::nullopt;
        }
        auto value = convert(kv.val, depth + 1, error);
        if (!value) return std::nullopt;
        // A key repeated in the input does not fail: the later value replaces the earlier one.
        table.put(std::move(key), std::move(*value));
      }
      return Value(std::move(table));
    }
    default:
      error = "unsupported value type";
      return std::nullopt;
  }
}

}  // namespace

std::string encodeValue(const Value& value) {
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> out(buffer);
  pack(out, value);
  return std::string(buffer.data(), buffer.size());
}

std::optional<Value> decodeValue(std::string_view bytes, std::string* error) {
  std::string reason;
  try {
    std::size_t offset = 0;
    // The handle owns the memory of the object tree, so it has to outlive the convert() call
    // below.
    msgpack::object_handle handle = detail::unpackBounded(bytes, offset);
    // The input must hold exactly one value; anything after it rejects the whole input.
    if (offset != bytes.size()) {
      reason = "trailing bytes after the value";
    } else if (auto value = convert(handle.get(), 0, reason)) {
      return value;
    }
  } catch (const std::exception& e) {
    reason = e.what();
  }
  // Written only on failure; a successful decode leaves the caller's string untouched, and a null
  // pointer skips the reason.
  if (error) *error = reason;
  return std::nullopt;
}

}  // namespace realtime
