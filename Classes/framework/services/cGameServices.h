#pragma once
// What the framework's screens need of the game controller, the backend client and the
// player model. The game implements it and installs it at start-up, so the framework
// never links the game; until then a stand-in answers as a game that is offline.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/core/cDateTime.h"

class cEventDispatcher;

// The controller's events that screens answer.
enum GameLogicEventId {
  kGameEventConnectionError = 1,
  kGameEventForceUpdate = 2,
  kGameEventMaintenance = 3,
  kGameEventDuplicateLogin = 4,
  kGameEventActionFail = 5,
  kGameEventPhotonConnectFail = 15,
  kGameEventPhotonConnected = 16,
  kGameEventPhotonDisconnected = 17,
};

class cGameServices {
 public:
  virtual ~cGameServices() = default;

  // The installed services (not owned), or the offline stand-in.
  static cGameServices* shared();
  static void install(cGameServices* services);

  // ---- the game controller (GameLogic)
  // The dispatcher raising the controller's events; null when there is none.
  virtual cEventDispatcher* getGameLogicDispatcher() = 0;
  virtual bool offlineMode() const = 0;
  virtual bool tutorialMode() const = 0;
  virtual void connectToPhoton() = 0;
  virtual cDateTime getCurrentDateTime() const = 0;

  // ---- the backend client (cBackend)
  virtual bool photonIsConnected() const = 0;
  // Requests that have finally failed call `operation` on `target`'s behalf; the
  // backend keeps the target until it is cleared or replaced.
  virtual void parseRequestFailCallback(engine::Ref* target, std::function<void()> operation) = 0;
  // Forgets the target when it still is this one (a screen that leaves).
  virtual void clearParseRequestFailCallback(engine::Ref* target) = 0;
  virtual void parseRetry() = 0;

  // ---- configuration and the player model
  virtual int getRatingPrizeDust() const = 0;
  virtual cDateTime getDrawCardsDiscountStartDate() const = 0;
  virtual cDateTime getDrawCardsDiscountEndDate() const = 0;
  // A parameter of the remote configuration read as an integer.
  virtual int getRemoteConfigInt(const std::string& key, int fallback) const = 0;
  virtual void setDisplayName(const std::string& name) = 0;
  // Whether the signed-in account is of the privileged player type (debug keys).
  virtual bool isPrivilegedPlayer() const = 0;
  // The full picture of a hero definition; empty when the hero is unknown.
  virtual std::string getHeroImageFull(int /*heroId*/) const { return {}; }
};
