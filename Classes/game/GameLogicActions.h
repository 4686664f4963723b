#pragma once
// The game controller's named actions: for each operation, the running flag it holds
// (empty for the few that hold none), the backend request it makes, its attempt limit
// and pause, and whether the controller's tutorial and offline modes turn it into a
// no-op. The operations themselves live with their own families of actions.

#include <cstddef>
#include <span>
#include <string_view>

#include "game/backend/ParseRequestHandler.h"

enum class GameLogicRequestKind {
  CloudFunction,  // POST /1/functions/<request>
  Config,         // the remote configuration
  ClassQuery,     // a query of the data class <request>
  UserQuery,      // a query of the users
  Realtime,       // the realtime or chat service, no REST request
  Platform,       // the platform's store
  None,           // settled locally
};

enum class GameLogicModeRule {
  Runs,       // also runs in tutorial and offline mode
  NoOp,       // returns at once, without a request or an event, in either mode
  FrameStep,  // started by the frame step, which skips it in either mode
};

struct GameLogicAction {
  std::string_view name;       // the running flag; empty when the operation holds none
  std::string_view operation;  // the controller operation that starts it
  GameLogicRequestKind kind;
  std::string_view request;  // function or class name; empty when the kind needs none
  int attempts;              // 0 where no REST request is made
  int pause;                 // seconds waited between attempts after the third
  GameLogicModeRule modes;
};

namespace game_logic_actions {

// The backend client's no-limit value.
inline constexpr int kUnlimited = cParseRequestHandler::kUnlimitedAttempts;

std::span<const GameLogicAction> all();
// The row of an operation; null when there is none.
const GameLogicAction* findByOperation(std::string_view operation);
// The first row that holds this running flag; null when none does.
const GameLogicAction* findByName(std::string_view name);

}  // namespace game_logic_actions
