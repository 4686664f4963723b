#pragma once
// A room client with its recorder, connected as one user: the tests' stand-in for one device.

#include <memory>
#include <string>

#include "Recorders.h"
#include "Services.h"

namespace realtime::test {

struct Device {
  explicit Device(std::string user) : userId(std::move(user)) { recorder.client = &client; }

  // Starts connecting with `token` (this user's own by default).
  bool connect(const Region& region, const std::string& token = "") {
    return client.connect(ConnectSettings{userId, token.empty() ? tokenFor(userId) : token, {region}, ""});
  }

  std::string userId;
  RoomRecorder recorder;
  RoomClient client{recorder};
  Journal& journal = recorder.journal;
};

}  // namespace realtime::test
