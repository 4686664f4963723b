/*
 * Runs network handlers from the io_context inside service(), then the queued tasks in order, and
 * turns property tables into a MessagePack map of name to encoded bytes and back.
 */
#include "services/realtime/detail/ClientCore.h"

#include "services/realtime/ValueCodec.h"

namespace realtime::detail {

void ClientCore::post(Task task) { _tasks.push_back(std::move(task)); }

// The task remembers the generation it was posted in. retire() raises the number, so a stale task
// stays queued but does nothing on its turn.
void ClientCore::postCurrent(Task task) {
  post([this, generation = _generation, task = std::move(task)] {
    if (generation == _generation) task();
  });
}

void ClientCore::service(std::chrono::milliseconds maxWait) {
  // An io_context that ran out of work stays stopped and would run nothing until restarted.
  if (_io.stopped()) _io.restart();
  if (maxWait.count() > 0) {
    _io.run_one_for(maxWait);
    if (_io.stopped()) _io.restart();
  }
  _io.poll();
  // Work queued by what runs here waits for the next call, so a busy peer cannot stall a frame.
  for (std::size_t n = _tasks.size(); n > 0 && !_tasks.empty(); --n) {
    Task task = std::move(_tasks.front());
    _tasks.pop_front();
    task();
  }
}

// Keys are checked before the first write, so a false result leaves `out` untouched.
bool packProperties(Packer& out, const Hashtable& properties) {
  for (const auto& [key, value] : properties) {
    if (!std::holds_alternative<std::string>(key)) return false;
  }
  out.pack_map(static_cast<uint32_t>(properties.size()));
  for (const auto& [key, value] : properties) {
    packString(out, std::get<std::string>(key));
    packBinary(out, encodeValue(value));
  }
  return true;
}

Hashtable unpackProperties(const msgpack::object* map, std::string& error) {
  Hashtable out;
  // A null or non-map argument gives an empty table and adds nothing to `error`.
  if (!map || map->type != msgpack::type::MAP) return out;
  for (uint32_t i = 0; i < map->via.map.size; ++i) {
    const auto& kv = map->via.map.ptr[i];
    auto key = asString(kv.key);
    auto bytes = asBytes(kv.val);
    std::string reason;
    auto value = bytes ? decodeValue(*bytes, &reason) : std::nullopt;
    if (!key || !value) {
      error += (error.empty() ? "" : "; ") + std::string("property ") + key.value_or("?") + ": " + reason;
      continue;
    }
    out.put(std::move(*key), std::move(*value));
  }
  return out;
}

}  // namespace realtime::detail
