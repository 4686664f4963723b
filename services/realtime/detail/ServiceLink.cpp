/*
 * Carries a link from seat request to room connection and turns the connection's events into tasks
 * of the core. close() raises _serial, so replies and tasks that hold an older number do nothing.
 * Handlers that end the link are copied before close(), because they may reopen it and so replace
 * _handlers while running.
 */
#include "services/realtime/detail/ServiceLink.h"

#include "services/realtime/ErrorCode.h"

namespace realtime::detail {

void ServiceLink::open(const Region& server, const std::string& caFile, const std::string& roomType,
                       const std::string& userId, const std::string& token, Handlers handlers) {
  close();
  _handlers = std::move(handlers);
  _open = true;
  _tls = nullptr;
  if (server.secure) {
    std::string error;
    _tls = makeTlsContext(caFile, error);
    if (!_tls) {
      _handlers.onLog("TLS set-up failed: " + error);
      // onLog runs inside open(), but the loss waits for a task, so open() returns before onLost
      // is called.
      return later([this] {
        const auto lost = _handlers.onLost;
        close();
        lost(ErrorCode::kConnectFailed);
      });
    }
  }
  const uint64_t serial = _serial;
  requestSeat(_core.io(), _tls, server.host, server.port, roomType, userId, token, [this, serial](SeatResult seat) {
    // Closing does not cancel the request; its late answer is dropped here. later() checks again,
    // since close() may come before the task runs.
    if (serial != _serial) return;
    later([this, seat = std::move(seat)] { seatAnswered(seat); });
  });
}

void ServiceLink::seatAnswered(const SeatResult& seat) {
  if (!seat.ok) {
    const auto handlers = _handlers;
    close();
    // Only a request that got no answer counts as lost; other failures, malformed replies
    // included, go to onRefused.
    if (seat.code == ErrorCode::kConnectFailed) return handlers.onLost(ErrorCode::kConnectFailed);
    return handlers.onRefused(seat.code, seat.message);
  }
  connectTo(seat.seat);
}

// Skips the seat request and shares the TLS context of `via`, so both links are plain or both are
// secure.
void ServiceLink::openSeat(const Seat& seat, const ServiceLink& via, Handlers handlers) {
  close();
  _tls = via._tls;
  _handlers = std::move(handlers);
  _open = true;
  connectTo(seat);
}

void ServiceLink::connectTo(const Seat& seat) {
  RoomConnection::Handlers handlers;
  handlers.onJoined = [this] {
    later([this] {
      _connected = true;
      _handlers.onConnected();
    });
  };
  handlers.onMessage = [this](const std::string& type, Message message) {
    // The captured pointer keeps the message's memory alive until the task runs.
    later([this, type, message] { _handlers.onMessage(type, message->get()); });
  };
  handlers.onError = [this](int code, const std::string& message) {
    later([this, code, message] {
      // Before the join an error is a refusal and ends the link; afterwards it is only passed on.
      if (_connected) return _handlers.onServerError(code, message);
      const auto refused = _handlers.onRefused;
      close();
      refused(code, message);
    });
  };
  handlers.onClosed = [this](CloseReason reason, int) {
    later([this, reason] {
      // Worked out before close(), which clears _connected.
      const int code = reason == CloseReason::ByServer ? ErrorCode::kClosedByServer
                       : _connected                    ? ErrorCode::kConnectionLost
                                                       : ErrorCode::kConnectFailed;
      const auto lost = _handlers.onLost;
      close();
      lost(code);
    });
  };
  _connection = RoomConnection::create(_core.io(), _tls, std::move(handlers));
  _connection->open(seat);
}

void ServiceLink::send(std::string_view type, const msgpack::sbuffer& payload) {
  if (_connection) _connection->send(type, payload);
}

void ServiceLink::leave() {
  if (_connection) _connection->leave();
}

// Calls no handler, and may be repeated.
void ServiceLink::close() {
  ++_serial;
  _connected = false;
  _open = false;
  if (_connection) {
    _connection->detach();
    _connection.reset();
  }
}

// Leaves _serial alone, so the cut comes back through onClosed and onLost like a real loss.
void ServiceLink::drop() {
  if (_connection) _connection->drop();
}

}  // namespace realtime::detail
