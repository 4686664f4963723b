#pragma once
// The game before it is installed: offline, connected to nothing, with no failures. It is
// what cGameServices::shared() answers until the game installs itself, and a base for test
// doubles that change one or two answers.

#include "framework/services/cGameServices.h"

class cOfflineGameServices : public cGameServices {
 public:
  cEventDispatcher* getGameLogicDispatcher() override { return nullptr; }
  bool offlineMode() const override { return true; }
  bool tutorialMode() const override { return false; }
  void connectToPhoton() override {}
  cDateTime getCurrentDateTime() const override { return cDateTime(); }
  bool photonIsConnected() const override { return false; }
  void parseRequestFailCallback(engine::Ref*, std::function<void()>) override {}
  void clearParseRequestFailCallback(engine::Ref*) override {}
  void parseRetry() override {}
  int getRatingPrizeDust() const override { return 0; }
  cDateTime getDrawCardsDiscountStartDate() const override { return cDateTime(); }
  cDateTime getDrawCardsDiscountEndDate() const override { return cDateTime(); }
  int getRemoteConfigInt(const std::string&, int fallback) const override { return fallback; }
  void setDisplayName(const std::string&) override {}
  bool isPrivilegedPlayer() const override { return false; }
};
