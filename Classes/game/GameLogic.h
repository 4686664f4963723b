#pragma once
// The game controller: screens start named actions on it and hear their outcome as
// numbered events (GameLogicEvent) on its dispatcher. It keeps the running-action
// table, the two controller modes, the game clock and the frame step; the families of
// actions build on the mechanism here (startAction, then one of the send operations,
// whose reply handler ends the action, checks the reply and applies it).

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "framework/core/cDateTime.h"
#include "framework/core/cEventDispatcher.h"
#include "game/GameLogicActions.h"
#include "game/GameLogicEvent.h"
#include "game/backend/cBackend.h"
#include "game/cGameClock.h"

class GameLogic : public engine::Ref, public cEventDispatcher, public cEventListener {
 public:
  using CloudFunctionReply = std::function<void(engine::Dictionary* params, engine::Dictionary* result)>;
  using QueryReply = std::function<void(engine::Array* results, int count)>;
  using ConfigReply = std::function<void(engine::Dictionary* params)>;

  // The steps of the frame step, in the order they run.
  enum class FrameStep { ResourcePackageDownload, FriendStatusQuery, OpponentConfirmation, ComputerReplacement };

  // The process's controller, made on first call on the shared backend client.
  static GameLogic* Singleton();
  // A controller of its own on `backend` (tests); autoreleased.
  static GameLogic* create(cBackend* backend);
  ~GameLogic() override;

  // Set by the screens; in either mode most online actions are no-ops.
  bool offlineMode = false;
  bool tutorialMode = false;
  // The outcome of the last friend battle, stored by the battle view.
  bool friendBattleWin = true;
  // Whether the daily-challenge popup has opened by itself since the process started.
  bool dailyChallengePopupShown = false;

  bool isInControllerMode() const { return offlineMode || tutorialMode; }
  // True while no generated user name is stored: this device has no account yet.
  bool needSignUp() const;
  static constexpr const char* kUsernameSetting = "parse_quellmoor_username";
  static bool isDevelopment() { return false; }
  static bool isDebugMode() { return false; }

  // ---- the action mechanism ----
  // Starts the action of an operation of the table: false (nothing to do, no event)
  // when it is a no-op in the current mode or its running flag is already set.
  bool startAction(std::string_view operation);
  // Clears a running flag (logged when it was set).
  void endAction(std::string_view name);
  bool isActionInProgress(std::string_view name) const;

  // Sends the request of an operation that startAction accepted, with the table's
  // attempt limit and pause. The reply ends the action; a failing status raises one of
  // the events 1 to 5 and stops there; otherwise `apply` runs.
  void sendCloudFunction(std::string_view operation, engine::Dictionary* params, CloudFunctionReply apply);
  void sendClassQuery(std::string_view operation, engine::Dictionary* query, QueryReply apply);
  void sendUserQuery(std::string_view operation, engine::Dictionary* query, QueryReply apply);
  void sendConfigRequest(std::string_view operation, ConfigReply apply);

  // Three queries whose marks nothing ever clears: they answer true.
  bool isPlayerInfoDirty() const { return isDirty("playerInfoDirty"); }
  bool isFriendListDirty() const { return isDirty("friendListDirty"); }
  bool isPendingFriendListDirty() const { return isDirty("pendingFriendListDirty"); }

  // ---- reply check and game clock ----
  // Adds "version", "platform", "username" and "loginSession"; returns `params`.
  engine::Dictionary* mergeCloudCodeHeader(engine::Dictionary* params, bool unused = false);
  // 0 when the reply may be applied; otherwise the failure event has been raised.
  int handleCloudCodeHeader(engine::Ref* reply);

  void syncDate(const cDateTime& serverTime) { _clock.syncDate(serverTime); }
  cDateTime getCurrentDateTime() const { return _clock.getCurrentDateTime(); }
  static cDateTime convertParseStrToDateTime(std::string_view text);
  // A backend date object {"__type": "Date", "iso": ...}; the current time when it is not one.
  static cDateTime convertParseObjToDateTime(const engine::Ref* dateObject);

  // Dates the player data brings that the controller keeps.
  void setAccountCreatedDateTime(const cDateTime& date) { _accountCreated = date; }
  void setLastBattleStartDateTime(const cDateTime& date) { _lastBattleStart = date; }
  void setLastFriendBattleDateTime(const cDateTime& date) { _lastFriendBattle = date; }

  // The game day turns at the configured UTC hour.
  cDateTime getPreviousCutoffDateTime() const;
  cDateTime getNextCutoffDateTime() const;
  bool isCrossCutoffDateTime(const cDateTime& date) const;
  // The player model's counts, or 0 once the day they belong to is over.
  int getTodayBattleCount() const;
  int getTodayWinBattleCount() const;
  int getTodayFriendBattleCount() const;
  // Zero when the reward is available, else the time to the next cut-off.
  cDuration getLeagueDailyRewardRemainDuration() const;
  cDuration getWinLeagueBattleRewardRemainDuration() const;
  cDuration getPlayFriendBattleRewardRemainDuration() const;
  cDuration getDailyLoginRewardRemainDuration() const;
  cDuration getShareVideoRewardRemainDuration() const;
  cDuration getLeagueMonthlyResetRemainDuration() const { return _clock.getLeagueMonthlyResetRemainDuration(); }
  bool isPlayerChallengeReady() const;
  cDuration getPlayerChallengeExpireDuration() const;
  // Full in either controller mode.
  int getCurrentStamina() const;
  cDuration getNextStaminDuration() const;
  int getDaysPlayed() const { return _clock.getDaysPlayed(_accountCreated); }
  // Schedules the stamina-refilled and the free-card notifications again.
  void updatePushNotification();

  // ---- the frame step ----
  // Installs one step (the family of actions that owns it does); empty removes it.
  void setFrameStep(FrameStep step, std::function<void()> function);
  void update(engine::Ref* sender);

 protected:
  explicit GameLogic(cBackend* backend);

 private:
  bool isDirty(const std::string& key) const;
  const GameLogicAction& actionOf(std::string_view operation) const;
  template <class Reply>
  auto endingThen(const GameLogicAction& action, Reply reply);

  engine::RefPtr<cBackend> _backend;
  std::map<std::string, bool, std::less<>> _actionInProgress;
  engine::RefPtr<engine::Dictionary> _dirtyMarks;
  cGameClock _clock;
  cDateTime _accountCreated;
  cDateTime _lastBattleStart;
  cDateTime _lastFriendBattle;
  std::array<std::function<void()>, 4> _frameSteps;
};
