#pragma once
// What the online battle players reach of the match that the game controller runs: the turn
// protocol, the dispatcher its events are raised on, the realtime connection's state and the
// controller's match operations. The match owner installs it before the battle is built; the
// players are made by the battle rules' player factory and find it here.

#include <functional>
#include <string>

class PVPTurnProtocol;
class cEventDispatcher;

struct PVPOnlineContext {
  PVPTurnProtocol* protocol = nullptr;
  cEventDispatcher* events = nullptr;
  std::function<bool()> isRealtimeConnected;
  std::function<bool()> isOpponentConnected;  // in the room and not inactive
  std::function<void()> quit;                 // ends the match (the controller's quit)
  std::function<void()> reconnect;            // connects the realtime client again
  // Runs `call` `seconds` from now on the main thread (an action on the current screen).
  std::function<void(double seconds, std::function<void()> call)> runLater;
  // The card definition names logged in the turn texts.
  std::function<std::string(int cardId)> cardName;

  static PVPOnlineContext* current();
  static void install(PVPOnlineContext* context);  // null removes it
};
