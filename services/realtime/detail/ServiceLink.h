#pragma once
// A client's standing connection to the service (the lobby for the room client, the chat
// room for the chat client): a seat request, then the room connection. Its handlers run as
// tasks of the client's core, and nothing of a link that was closed or reopened is delivered.

#include <functional>
#include <memory>
#include <string>

#include "services/realtime/Records.h"
#include "services/realtime/detail/ClientCore.h"
#include "services/realtime/detail/RoomConnection.h"

namespace realtime::detail {

using Message = std::shared_ptr<const msgpack::object_handle>;

class ServiceLink {
 public:
  struct Handlers {
    std::function<void()> onConnected;
    std::function<void(int code, const std::string& message)> onRefused;  // by the server, while connecting
    std::function<void(int code)> onLost;  // unreachable, dropped or closed by the server
    std::function<void(const std::string& type, const msgpack::object& message)> onMessage;
    std::function<void(int code, const std::string& message)> onServerError;  // once connected
    std::function<void(const std::string& line)> onLog;
  };

  explicit ServiceLink(ClientCore& core) : _core(core) {}
  ~ServiceLink() { close(); }

  // `caFile` matters for a secure server only.
  void open(const Region& server, const std::string& caFile, const std::string& roomType, const std::string& userId,
            const std::string& token, Handlers handlers);
  // Opens the room connection of a seat the service already reserved, the way `via` connects.
  void openSeat(const Seat& seat, const ServiceLink& via, Handlers handlers);
  bool isOpen() const { return _open; }
  bool isConnected() const { return _connected; }
  void send(std::string_view type, const msgpack::sbuffer& payload);
  void leave();
  void close();
  void drop();

 private:
  void seatAnswered(const SeatResult& seat);
  void connectTo(const Seat& seat);
  // Runs `task` later, if this link is still the one that asked for it.
  template <typename F>
  void later(F task) {
    const uint64_t serial = _serial;
    _core.post([this, serial, task = std::move(task)]() mutable {
      if (serial == _serial) task();
    });
  }

  ClientCore& _core;
  Handlers _handlers;
  std::shared_ptr<RoomConnection> _connection;
  TlsContext _tls;
  uint64_t _serial = 0;
  bool _connected = false;
  bool _open = false;
};

}  // namespace realtime::detail
