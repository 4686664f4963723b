#pragma once
// What the room and chat clients share: the io_context they poll, the queue of work that
// runs inside service() (each arrival is applied and reported in the order it came).

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "services/realtime/Value.h"
#include "services/realtime/detail/Wire.h"

namespace realtime::detail {

class ClientCore {
 public:
  using Task = std::function<void()>;

  boost::asio::io_context& io() { return _io; }

  // Runs `task` inside a later service().
  void post(Task task);
  // Like post, but dropped when retire() is called first.
  void postCurrent(Task task);
  void retire() { ++_generation; }
  // Polls the network (waiting up to `maxWait` for activity first), then runs the work
  // that was queued before this call's drain began.
  void service(std::chrono::milliseconds maxWait);

 private:
  boost::asio::io_context _io;
  std::deque<Task> _tasks;
  uint64_t _generation = 1;
};

// Room properties travel as a map of name -> encoded value; false when a key is not a string.
bool packProperties(Packer& out, const Hashtable& properties);
// The decoded map; entries that fail to decode are left out and named in `error`.
Hashtable unpackProperties(const msgpack::object* map, std::string& error);

}  // namespace realtime::detail
