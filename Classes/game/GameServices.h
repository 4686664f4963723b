#pragma once
// The game's side of what the framework's screens need of the controller, the backend
// client and the player model. Start-up installs it once the controller exists.

#include "framework/services/cGameServices.h"

class cGameLogicServices final : public cGameServices {
 public:
  // Installs the process's services (made once, never freed).
  static void install();

  cEventDispatcher* getGameLogicDispatcher() override;
  bool offlineMode() const override;
  bool tutorialMode() const override;
  void connectToPhoton() override;
  cDateTime getCurrentDateTime() const override;

  bool photonIsConnected() const override;
  void parseRequestFailCallback(engine::Ref* target, std::function<void()> operation) override;
  void clearParseRequestFailCallback(engine::Ref* target) override;
  void parseRetry() override;

  int getRatingPrizeDust() const override;
  cDateTime getDrawCardsDiscountStartDate() const override;
  cDateTime getDrawCardsDiscountEndDate() const override;
  int getRemoteConfigInt(const std::string& key, int fallback) const override;
  void setDisplayName(const std::string& name) override;
  bool isPrivilegedPlayer() const override;
};
