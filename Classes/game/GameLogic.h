#pragma once
// The game controller: screens start named actions on it and hear their outcome as
// numbered events (GameLogicEvent) on its dispatcher. It keeps the running-action
// table, the two controller modes, the game clock and the frame step; the families of
// actions (in flow/, one file each) build on the mechanism here: startAction, then one
// of the send operations, whose reply handler ends the action, checks the reply and
// applies it to the model.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
#include "game/flow/GameLogicState.h"
#include "model/ConfigDefs.h"
#include "model/PlayerHero.h"
#include "model/PlayerRecords.h"
#include "model/cOtherPlayer.h"

class CardDef;
class HeroDef;
class cHero;
class cResourcePackageDownloader;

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
  // Sets the running flag of an action the controller starts itself (logged).
  void beginAction(std::string_view name);
  // Sets a flag again that a reply of an action still going on has ended (no log line).
  void resumeAction(std::string_view name) { _actionInProgress[std::string(name)] = true; }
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
  // Replaces one step (the controller installs its own at construction); empty removes it.
  void setFrameStep(FrameStep step, std::function<void()> function);
  void update(engine::Ref* sender);

  // ---- start-up chain and resource packages ----
  void connectToParse();
  void requestGameConfig();
  void requestCardDefData();
  void patchResourceFiles();
  void signUp(const std::string& displayName, const std::string& gameCenterId);
  void login();
  // The token the login reply carries: the player proves who it is to the realtime service.
  const std::string& getRealtimeToken() const { return _realtimeToken; }
  // Asks the backend for a fresh realtime token of this login session (tokens expire, and a
  // later login ends them), then runs `connect`; a refusal or a lost request keeps the token
  // held. Runs `connect` at once without a backend or with a token issued minutes ago.
  void withFreshRealtimeToken(std::function<void()> connect);
  void loadDefinitionFiles();
  int getFirstResourceVersion() const { return _firstResourceVersion; }
  const std::vector<CardDefOverride>& getCardDefOverrides() const { return _cardDefOverrides; }
  const std::vector<ResourcePackage>& getResourcePackages() const { return _resourcePackages; }
  float getCurrentResourceFilePatchingProgress() const;
  float getResourceFilesPatchingProgress() const;
  int currentPatchedFileCount() const;
  int totalPatchFileCount() const { return static_cast<int>(_resourcePackages.size()); }
  bool isResourceFilesPatchCompleted() const;
  // A package is being downloaded or unpacked, or its next try is due (not while a
  // failed download waits out its pause).
  bool isPatchingResources() const;
  // Blocks until the package worker has finished what it is doing (tools and tests).
  void waitForResourcePackageWork();
  static constexpr const char* kDownloadedResourceVersionSetting = "downloadedResourceVersion";

  // ---- player data ----
  void requestPlayerData();
  const cDateTime& getAccountCreatedDateTime() const { return _accountCreated; }
  // Purchases per store product id.
  int getIAPPurchaseCount(const std::string& productId) const;

  // ---- card draws, dust shop and deck edits ----
  void drawCards(bool isGold, int count);
  void requestDrawEventHero();
  void editHeroCards(int heroId, int variationIndex, int count1, int count2, int count3, int count4, int count5,
                     int count6, int count7, int count8);
  void confirmHeroTeam(const std::vector<int>& heroIds);
  void sellOneCard(int heroId, int cardNum);
  void sellAllCards();
  void buyCardByDust(int heroId, int cardNum);
  void buyTokenByDust();
  // What a draw costs: the remote configuration's price, or the game configuration's when
  // the remote one is missing; gem draws at the discounted price when `discounted`.
  static int drawCardsPrice(bool isGold, int count, bool discounted);
  // The gem discount's window: open between its dates, never in the tutorial.
  bool isDrawCardsDiscountOpen() const;
  std::vector<CardDef*> getLastDrawnCards() const { return _lastDrawnCards; }
  const HeroDef* getDrawEventHero() const { return _drawEventHero; }
  cDateTime getDrawEventHeroExpiryDateTime() const { return _drawEventExpiry; }
  const std::string& getDrawEventYoutubeId() const { return _drawEventYoutubeId; }

  // ---- rewards, missions and daily challenges ----
  void requestBattleReward();
  void getLeagueDailyReward();
  void getWinLeagueBattleReward();
  void getPlayFriendBattleReward();
  void requestDailyLoginReward();
  void claimDailyLoginReward();
  void redeemRatingReward();
  void redeemShareVideoReward();
  void refillAllStamina();
  void claimMissionWinBattleGem();
  void requestPlayerChallenge();
  void commitPlayerChallenge(int type, int value);
  void claimPlayerChallengeReward(const PlayerChallenge& challenge);
  const DailyLoginRewardDef& getDailyLoginReward() const { return _dailyLoginReward; }
  bool isDailyLoginRewardReady() const;
  bool hasLeagueDailyReward() const;
  // The main menu opens the daily challenge popup by itself at most once per process.
  bool isDailyChallengePopupAutoShown() const { return _dailyChallengePopupAutoShown; }
  void setDailyChallengePopupAutoShown(bool shown) { _dailyChallengePopupAutoShown = shown; }
  // The stage of the win-battle gem mission the player is on (the last when all are done).
  MissionWinBattleGemDef getCurrentMissionWinBattleGemDef() const;
  int getCurrentMissionWinBattleGemProgress() const;

  // ---- friends, other players, account links and notices ----
  void requestFriendList();
  void requestPendingFriendList();
  void addFriend(int playerId);
  void acceptFriend(int playerId);
  void rejectFriend(int playerId);
  void deleteFriend(int playerId);
  void requestPlayerInfo(int playerId);
  void requestPlayerInfoWithGameCenterId(const std::string& gameCenterId);
  void linkPlayerToGameCenter(const std::string& gameCenterId);
  void editPlayerDisplayName(const std::string& name);
  cOtherPlayer* getPlayerInfo(int playerId) const;
  cOtherPlayer* getOpponentInfo() const { return getPlayerInfo(_opponentId); }
  cOtherPlayer* getLastOpponentInfo() const { return getPlayerInfo(_lastOpponentId); }
  std::vector<cOtherPlayer*> getFriendList() const;
  std::vector<cOtherPlayer*> getPendingFriendList() const;
  // Every known other player, in the order they became known.
  std::vector<cOtherPlayer*> getKnownPlayers() const;
  const std::string& getUsernameWithGameCenterId() const { return _gameCenterUsername; }
  cOtherPlayer* getOtherPlayerWithGameCenterId() const { return _gameCenterPlayer.get(); }
  void showGameCenterLeaderboard();
  void setAddFriendNewNoticeCount(int count) { _addFriendNoticeCount = count; }
  int getAddFriendnewNoticeCount() const { return _addFriendNoticeCount; }
  void saveAddFriendNewNoticeCount();
  bool isAddFriendNewNoticeCount() const;
  void setAddFriendNewNotice(int playerId, bool on);
  void setAddFriendNewNoticeAll(bool on);
  void removeAddFriendNewNotice(int playerId);
  bool isAddFriendNewNotice(int playerId);
  bool isAddFriendNewNotice() const;
  void setCardNewNotice(int cardId, bool on);
  bool isCardNewNotice(int cardId);
  bool isHeroCardNewNotice(int heroId);
  // The realtime friend-status answer: (player id, status, room name, invited) per player.
  struct FriendStatus {
    int playerId = 0;
    int status = 0;
    std::string roomName;
    bool invited = false;
  };
  void onFriendStatusReply(const std::vector<FriendStatus>& statuses);

  // ---- battle starts, opponents and match bookkeeping ----
  void playPVE(int battleId);
  void playPVEMap(int battleId);
  void pvpPlayLeagueBattleAI(bool casual);
  void pvpPlayLeagueBattleAIFakePlayer(bool casual);
  void pvpPlayLeagueBattleFakePlayer(bool casual);
  // The online search's own draws: its kind, the starter coin, the background and the
  // computer-replacement deadline (now + the league's replacement time).
  void setPVPSearch(bool casual, bool starter, int backgroundIndex);
  // A league or casual search in a process without a realtime client: nobody can join, so
  // the computer replacement follows once the league's replacement time has passed.
  void pvpSearchWithoutRealtime(bool casual);
  void quit();
  void opponentJoinGameRoom(int opponentId);
  void changePVPGameState(PVPGameState state);
  PVPGameState getPVPGameState() const { return _pvpState; }
  bool isPVPCasual() const { return _pvpCasual; }
  bool getPVPIsStarter() const { return _pvpStarter; }
  int getPVPBackgroundIndex() const { return _pvpBackgroundIndex; }
  int getOpponentId() const { return _opponentId; }
  cDuration getMatchPlayerTimeoutDuration() const;
  cDuration getConfirmingOpponentDuration() const;
  bool isPVEBattleClear(const PVEBattleDef& battle) const;
  bool isPVEBattleLocked(const PVEBattleDef& battle) const;
  PVEMapBattleDef getPVEMapBattleDefByBattleID(int battleId) const;
  PVEMapDef getPVEMapDefByPage(int page) const;
  PVEMapDef getPVEMapDefByBattleID(int battleId) const;
  bool isPVEMapBattleClear(int battleId) const;
  bool isPVEMapBattleLocked(int battleId) const;
  bool isPVEMapPageAllClear(int page) const;
  bool isPVEMapPageNoClear(int page) const;
  bool isPVEMapPageLocked(int page) const;
  // The realtime wrapper installs its room access here; null restores none.
  void setRealtimeAccess(std::shared_ptr<cRealtimeAccess> access);

  // ---- battle results ----
  void pvpWinLeagueBattle();
  void pvpLoseLeagueBattle();
  void pvpEndFriendBattle();
  void winPVE();
  void losePVE();
  void winPVEMap();
  void losePVEMap();
  EndLeagueInfo getEndLeagueInfo() const { return _endLeagueInfo; }
  EndPVEInfo getEndPVEInfo() const { return _endPVEInfo; }
  EndPVEMapInfo getEndPVEMapInfo() const { return _endPVEMapInfo; }
  static LeagueDef getLeague(int leagueId);
  static int getCurrentLeagueScore(int score);
  static int getNextLeagueScore(int leagueId);
  // Owned copies of the hero's unlocked cards rise to what its battle deck allows.
  static void updateHeroCardsByLevelUp(cHero* hero);

  // ---- tutorial progress ----
  static constexpr int kTutorialLastStep = 60;
  static constexpr int kTutorialTriggerCount = 6;
  void setTutorialStep(int step) { _tutorialStep = step; }
  int getTutorialStep() const { return _tutorialStep; }
  void saveTutorialStep();
  void loadTutorialStep();
  void resetTutorialStep();
  bool isTutorialStep(int step, bool flag) const { return flag && step == _tutorialStep; }
  bool isTutorialStep(int step) const { return isTutorialStep(step, tutorialMode); }
  bool isTutorialStepPassed(int step) const { return step < _tutorialStep; }
  int passTutorialStep(int step);
  int passTutorialStep();
  bool isTutorialStepAndPass(int step, bool flag);
  bool isTutorialStepAndPass(int step) { return isTutorialStepAndPass(step, tutorialMode); }
  bool isTutorialStepSaveAndPass(int step, bool flag);
  bool isTutorialStepSaveAndPass(int step) { return isTutorialStepSaveAndPass(step, tutorialMode); }
  void updateDataAtTutorialStep(int step);
  // Whether the player holds what the step's data change takes away (true for a step that takes
  // nothing): a draw the tutorial prices locally is refused rather than run into debt.
  bool canPayTutorialStep(int step) const;
  void updateDataAtTutorialStep() { updateDataAtTutorialStep(_tutorialStep); }
  void initDataToTutorialStep();
  void resetData();
  void setTutorialTriggerStep(int trigger, int value);
  void setTutorialTriggerStepAll(int value);
  int getTutorialTriggerStep(int trigger) const;
  bool isTutorialTriggerStep(int trigger, int value) const { return getTutorialTriggerStep(trigger) == value; }
  bool isTutorialTriggerStepAndPass(int trigger, int value);
  bool isTutorialTriggerStepAndPassSave(int trigger, int value);
  void saveTutorialTriggerStep();
  void gotoTutorialStepLayer();

  // ---- store products, purchases and receipts ----
  void requestIAPData();
  bool isIAPDataReady() const;
  std::vector<IAPDef> getIAPList() const;
  // Every product the backend offers, whether or not the store has listed it yet.
  const std::vector<IAPDef>& getIAPProducts() const { return _iapDefs; }
  std::vector<IAPDef> getIAPSalePackage() const;
  bool hasBoughtIAPSalePackage(const IAPDef& offer) const;
  void buyIAP(const std::string& productId);
  void proceedIncompletedIAPItem();
  // Files the platform's new receipts into the encrypted table before anything else.
  void saveIAPItemPaymentReceipt();

  // ---- rank lists ----
  void requestPlayerRank();
  void requestTopPlayersRank(int count);
  void requestAroundPlayersRank(int before, int after);
  void requestPlayerRankInFriend();
  void requestTopFriendsRank(int count);
  void requestAroundFriendsRank(int before, int after);
  std::vector<cOtherPlayer*> getTopPlayersList() const;
  std::vector<cOtherPlayer*> getAroundPlayersList() const;
  std::vector<cOtherPlayer*> getTopFriendsList() const;
  std::vector<cOtherPlayer*> getAroundFriendsList() const;
  // The backend date text of the cut-off before which players drop out of the global lists.
  std::string getRankCutoffDateText() const;
  // The player's own id, then ",<id>" for each friend.
  std::string getFriendIdsText() const;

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

  // Re-sends the controller makes itself run at once for the first three tries, then
  // at least this far apart.
  static constexpr int kQuickRetries = 3;
  static constexpr double kMinimumRetryPause = 1.0;
  // Runs `call` from the first frame step at least `delay` seconds (device clock) from now.
  void runLater(double delay, std::function<void()> call);
  std::vector<std::pair<double, std::function<void()>>> _deferred;

  // start-up chain
  void patchResourceFile();
  void onPatchResourceFileDone(std::size_t index, bool success, int code);
  void onSignUp(const std::string& displayName, const std::string& gameCenterId, int attempt,
                engine::Dictionary* params, engine::Ref* result);
  void sendSignUp(const std::string& displayName, const std::string& gameCenterId, int attempt);
  // A sign-up from the tutorial hands the backend what the tutorial left (balances, the
  // tutorial heroes' cards and decks) before the sign-up's event; the backend bounds it by
  // what the tutorial gives. `then` runs whatever the answer (GameLogicTutorialOutcome.cpp).
  void sendTutorialOutcome(std::function<void()> then);
  void stepResourcePackage();
  int _firstResourceVersion = 0;
  std::string _realtimeToken;
  std::vector<CardDefOverride> _cardDefOverrides;
  std::vector<ResourcePackage> _resourcePackages;
  std::size_t _currentPackage = 0;
  std::unique_ptr<cResourcePackageDownloader> _downloader;
  std::unique_ptr<cResourcePackageDownloader> _retiredDownloader;

  // player data
  void applyPlayerData(engine::Dictionary* result);
  std::map<std::string, int> _iapPurchaseCounts;

  // cards and rewards
  void updatePlayerChallenge(engine::Dictionary* result);
  void sendCommitPlayerChallenge(engine::Dictionary* request, int attempt);
  std::vector<CardDef*> _lastDrawnCards;
  const HeroDef* _drawEventHero = nullptr;
  cDateTime _drawEventExpiry;
  std::string _drawEventYoutubeId;
  DailyLoginRewardDef _dailyLoginReward;

  // other players
  cOtherPlayer* knownPlayer(int playerId, bool create);
  std::vector<cOtherPlayer*> knownPlayersWith(int relationship) const;
  void markKnownPlayers(const engine::Array* rows, int relationship);
  void stepFriendStatus();
  std::map<int, engine::RefPtr<cOtherPlayer>> _knownPlayers;
  std::vector<int> _knownPlayerOrder;
  std::string _gameCenterUsername;
  engine::RefPtr<cOtherPlayer> _gameCenterPlayer;
  int _addFriendNoticeCount = 0;
  std::map<int, bool> _addFriendNotices;
  std::map<int, bool> _cardNotices;
  double _lastFriendStatusReply = 0;
  double _friendStatusQueryStart = 0;

  // battles
  void requestComputerOpponent(const char* operation, bool casual);
  void startLeagueOrCasualBattle(int opponentId, bool computerOpponent);
  void onPlayBattle(engine::Dictionary* params, engine::Dictionary* result);
  void readOpponent(int opponentId, engine::Dictionary* reply);
  void stepOpponentConfirmation();
  void stepComputerReplacement();
  void teamGainsExp(HeroTeamType team, int exp);
  void settleLeagueWin(bool casual, engine::Dictionary* result);
  std::shared_ptr<cRealtimeAccess> _realtime;
  PVPGameState _pvpState = PVPGameState::NoGame;
  bool _pvpCasual = false;
  bool _pvpStarter = false;
  int _pvpBackgroundIndex = 0;
  int _opponentId = 0;
  int _lastOpponentId = 0;
  cDateTime _replacementDeadline;
  cDateTime _opponentJoinedAt;
  EndLeagueInfo _endLeagueInfo;
  EndPVEInfo _endPVEInfo;
  EndPVEMapInfo _endPVEMapInfo;

  bool _dailyChallengePopupAutoShown = false;

  // tutorial
  int _tutorialStep = 0;
  std::array<int, kTutorialTriggerCount> _tutorialTriggers{};

  // store
  void redeemIAPItem(std::size_t index);
  void onRedeemIAPItem(const std::string& recordId, engine::Dictionary* result);
  void endRedemption();
  void grantProduct(const IAPDef& product);
  std::vector<IAPDef> productsContaining(const char* marker) const;
  void onProductsReceived(engine::Ref* sender);
  void onProductsEmpty(engine::Ref* sender);
  void onPurchaseFailed(engine::Ref* sender);
  void onReceiptAdded(engine::Ref* sender);
  std::vector<IAPDef> _iapDefs;

  // rank lists
  void sendRankCount(const char* operation, const std::string& where, std::function<void(int)> apply);
  void sendRankList(const char* operation, engine::Dictionary* query, const std::string& where,
                    std::vector<engine::RefPtr<cOtherPlayer>>& list, bool substituteSelf, int event);
  std::vector<engine::RefPtr<cOtherPlayer>> _topPlayers, _aroundPlayers, _topFriends, _aroundFriends;
};
