/*
 * Wraps an existing services object and answers for the realtime service itself. Connecting
 * dispatches the connected event straight away and the connection always reads as up, while the
 * other overrides pass their calls on to the wrapped object, so a screen still sees that object's
 * modes, dates and settings.
 */
#pragma once
// Shared by the screens' tests: the game's services with a realtime service that is up, so a
// screen's realtime connect succeeds at once instead of ending in the reconnect popup.

#include <functional>
#include <string>
#include <utility>

#include "framework/services/cGameServices.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"

namespace screens_test {

class RealtimeUpServices final : public cGameServices {
 public:
  // Keeps a reference only, so the wrapped services must outlive this object.
  explicit RealtimeUpServices(cGameServices& game) : mGame(game) {}
  cEventDispatcher* getGameLogicDispatcher() override { return mGame.getGameLogicDispatcher(); }
  bool offlineMode() const override { return mGame.offlineMode(); }
  bool tutorialMode() const override { return mGame.tutorialMode(); }
  // The event goes out through the GameLogic singleton, not through the wrapped object's
  // dispatcher, so a listener has to be signed up there before this call.
  void connectToPhoton() override { GameLogic::Singleton()->dispatchEvent(GameLogicEvent::PhotonConnected); }
  cDateTime getCurrentDateTime() const override { return mGame.getCurrentDateTime(); }
  // True even before connectToPhoton has been called.
  bool photonIsConnected() const override { return true; }
  void parseRequestFailCallback(engine::Ref* target, std::function<void()> operation) override {
    mGame.parseRequestFailCallback(target, std::move(operation));
  }
  void clearParseRequestFailCallback(engine::Ref* target) override { mGame.clearParseRequestFailCallback(target); }
  void parseRetry() override { mGame.parseRetry(); }
  int getRatingPrizeDust() const override { return mGame.getRatingPrizeDust(); }
  cDateTime getDrawCardsDiscountStartDate() const override { return mGame.getDrawCardsDiscountStartDate(); }
  cDateTime getDrawCardsDiscountEndDate() const override { return mGame.getDrawCardsDiscountEndDate(); }
  int getRemoteConfigInt(const std::string& key, int fallback) const override {
    return mGame.getRemoteConfigInt(key, fallback);
  }
  void setDisplayName(const std::string& name) override { mGame.setDisplayName(name); }
  bool isPrivilegedPlayer() const override { return mGame.isPrivilegedPlayer(); }
  std::string getHeroImageFull(int heroId) const override { return mGame.getHeroImageFull(heroId); }

 private:
  cGameServices& mGame;
};

}  // namespace screens_test
