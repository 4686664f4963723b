#pragma once
// The battle screen (screen 13): lays out Battle.xml, builds the battle from its
// argument, and shows what the rules compute. The rules record every resolution as a
// step and wait; this screen pushes the view states that gate their tasks, plays the
// steps on the unit widgets, and starts and ends turns once the stage is calm, the same
// protocol the headless driver follows without pictures.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/rules/BattleEventListener.h"
#include "battle/rules/ViewProtocol.h"
#include "battle_view/admin/BattleAdminAccess.h"
#include "battle_view/components/BattleChallenges.h"
#include "battle_view/components/BattleSceneComponent.h"
#include "battle_view/preview/PreviewHeroWidget.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "battle_view/scene/BattleTurnTimers.h"
#include "battle_view/stage/Formation.h"
#include "battle_view/widgets/HeroWidget.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RefPtr.h"
#include "framework/screen/cSceneBase.h"
#include "model/ModelEnums.h"

class BattleAssetPreload;
class BattleChat;
class BattleEndRouting;
class BattleHandCards;
class BattleStagePlayback;
class BattleTurnFlow;
class BattleTutorialWiring;
class BattleTimingComponent;
class CardPreviewSession;
class LargeCardPool;
class BattleTutorialDirector;
class CustomBattleFile;
class BattleClock;
class BattleLogic;
class BattleImpact;
class BattleStep;
class CustomBattleSetup;
class DamageTextWidget;
class ProjectileDef;
class ProjectileWidget;
struct AttachedAnimationArgs;
class SkillCardWidget;

// What the process that opens the screen may change: tests inject their clocks and seed.
struct BattleSceneOptions {
  // The battle clock of the computer and replay players' workers (the real one when
  // empty).
  std::function<std::unique_ptr<BattleClock>()> makeClock;
  // The game clock in seconds (the controller's when empty).
  std::function<int64_t()> gameClock;
  // 0: seeded from the time.
  std::uint64_t seed = 0;
  // Turn timers outside the online modes whatever the layout's "common.timer-for-offline" says.
  bool forceTurnTimers = false;
  // Where replays are written and found (the writable path when empty).
  std::string replayDirectory;
  // Told of every view state pushed to the rules.
  std::function<void(BattleSceneState)> onState;
  // Told at every turn end: inconsistencies found between shown and real HP.
  std::function<void(int inconsistencies, std::size_t recorderSteps)> onTurnEndChecked;
  // Told when the game-over display shows: the winner's index, the rules' state hash
  // and the turn count.
  std::function<void(int winner, std::uint64_t stateHash, int turns)> onBattleEnd;
  // Reports a result to the controller and calls `done` on its reply; at once when empty.
  std::function<void(const std::string& action, bool won, std::function<void()> done)> reportResult;
  // Daily-challenge progress of league and casual battles (logged only when empty), and
  // the controller's offline mode, in which nothing is committed.
  std::function<void(ChallengeType type, int value)> commitChallenge;
  std::function<bool()> offlineMode;
  // Drops the realtime connection: the application left during an online battle.
  std::function<void()> dropRealtimeConnection;

  static BattleSceneOptions& shared();
};

class cBattleScene : public cSceneBase, public BattleEventListener {
 public:
  static constexpr int kScreenId = 13;
  static cBattleScene* create();
  ~cBattleScene() override;

  // Screen life.
  void onPreloadResources(std::vector<std::string>& images, engine::Ref* argument) override;
  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}
  void update(float dt) override;
  bool onButtonPress(WidgetInfo* widget) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  // The debug keys, where the admin tools are allowed.
  void onKeyDown(engine::KeyCode code, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void reload(bool reloadTexts) override;
  void release();

  // Battle listener.
  void onStartGame() override;
  void onPreTurnBegin() override;
  void onTurnBegin(BattlePlayer* active) override;
  void onDrawCard(BattlePlayer* player, SkillCard* card) override;
  void onUseCardReady(BattlePlayer* active) override;
  void onUseCard(BattlePlayer* active, SkillCard* card) override;
  void onPreSelectCard(BattlePlayer* active, SkillCard* card) override;
  void onSelectCard(BattlePlayer* active, SkillCard* card) override;
  void onUnselectCard(BattlePlayer* active, SkillCard* card) override;
  void onUseNoCardPenelty(BattlePlayer* active, SkillCard* card) override;
  void onConfirmEndTurn(BattlePlayer* active) override;
  void onTurnEnd(BattlePlayer* active) override;
  void onGameOver(BattlePlayer* winner) override;
  void onLeave(BattlePlayer* player) override;
  void onDisconnceted(BattlePlayer* player) override;
  void onReconnceted(BattlePlayer* player) override;
  void onChat(BattlePlayer* player, int lineId) override;
  int getListenPriority() override { return 99; }
  // Application events 4 and 5: the application leaves and comes back.
  void onAppEnterBackground(engine::Ref* sender);
  void onAppEnterForeground(engine::Ref* sender);
  // The screen shows the real battle only, never a computer player's look-ahead.
  bool followsSimulations() override { return false; }

  // What tests and tools read.
  bool isInitialized() const { return mInitialized; }
  bool isGameOverShown() const;
  BattleSceneState getViewState() const { return mViewState; }
  int getBusyReason() const { return mBusyReason; }
  bool getIsIdle() const { return mIsIdle; }
  float getElapsedTime() const { return mElapsedTime; }
  int getBattleMode() const { return mArgs ? mArgs->battleMode : 0; }
  BattlePlayer* getOwnPlayer() const { return mOwnPlayer; }
  BattleSceneArgs* getArgs() const { return mArgs.get(); }
  const std::vector<engine::RefPtr<HeroWidget>>& getStageWidgets() const;
  const std::vector<SkillCardWidget*>& getHandRow() const;
  SkillCardWidget* findCardWidget(const SkillCard* card) const;
  HeroWidget* findHeroWidget(const BattleHero* unit) const;
  bool isEndTurnPressed() const;
  const BattleTurnTimers& getTimers() const;
  // Corrects shown HP that differs from the model; answers how many were wrong.
  int correctViewModelConsistency();
  void confirmEndTurn();
  void setState(BattleSceneState state);
  bool isTutorialBattle() const { return mArgs && mArgs->tutorialIndex >= 0; }
  // The tutorial's script and dialog in a tutorial battle, else null.
  BattleTutorialDirector* getTutorial() const;
  // Offers a console command to the components until one handles it.
  bool runCommand(const std::string& text);
  BattleTimingComponent* getTimingComponent() const;
  BattleChallenges* getChallenges() const { return mChallenges.get(); }
  bool isAdminPanelOpen() const { return mAdminOpen; }
  int getAdminOperation() const { return mAdminOperation; }
  bool isCardDetailShown() const { return mDetailShown; }
  SkillCard* getDetailCard() const { return mDetailShown ? mDetailCard : nullptr; }
  HeroWidget* getHeroPopupWidget() const { return mPopupWidget; }
  bool isPreviewing() const { return mPreviewing; }
  const std::vector<engine::RefPtr<PreviewHeroWidget>>& getPreviewWidgets() const { return mPreviewWidgets; }

 private:
  // The screen's parts: each owns its state and reaches the rest of the screen through it.
  friend class BattleHandCards;
  friend class BattleStagePlayback;
  friend class BattleTurnFlow;
  friend class BattleChat;
  friend class BattleTutorialWiring;
  friend class BattleEndRouting;

  cBattleScene();

  // Set-up.
  bool initData();
  void readTunables();
  void bindHooks();
  void findNodes();
  // The crash reporter's battle values; the opponent's name over the enemy side.
  void reportBattleValues();
  // The pause button shows outside tutorials until a side leaves or the game is over, in
  // friend battles only after their first seconds.
  static constexpr float kFriendPauseAfter = 15.0f;
  bool pauseButtonAllowed() const;
  void showFriendBattlePause();
  bool mFriendPauseShown = false;
  void cleanUpReplays();
  bool createBattle();
  bool buildFilePlayers(bool replaying, std::vector<BattlePlayer*>& players);
  float tunable(const std::string& key) const;

  // Loop and steps.
  void runOnMainThread(std::function<void()> task);
  bool onMainThread() const { return std::this_thread::get_id() == mMainThread; }
  void stepRules(float dt);

  std::unique_ptr<BattleHandCards> mHand;
  std::unique_ptr<BattleStagePlayback> mStage;
  std::unique_ptr<BattleTurnFlow> mTurnFlow;
  std::unique_ptr<BattleChat> mChat;
  std::unique_ptr<BattleTutorialWiring> mTutorialWiring;
  std::unique_ptr<BattleEndRouting> mEndRouting;

  engine::RefPtr<BattleSceneArgs> mArgs;
  std::unique_ptr<BattleClock> mClock;
  std::unique_ptr<CustomBattleSetup> mSetup;
  BattleLogic* mLogic = nullptr;
  std::thread::id mMainThread;
  engine::MainThreadQueue mFromWorkers;
  std::vector<std::function<void()>> mPendingMoves;
  BattlePlayer* mOwnPlayer = nullptr;

  BattleSceneState mViewState = BattleSceneState::Initializing;
  float mElapsedTime = 0;
  float mInputHoldUntil = 0;
  int mBusyReason = 0;
  bool mIsIdle = false;
  bool mSelectBlocked = false;
  int mResolveStep = 0;
  bool mUnitDownPending = false;
  bool mInitialized = false;
  bool mReleased = false;
  bool mNoAffordableCard = false;

  // Layout nodes.
  engine::Node* mHandCards = nullptr;
  engine::Node* mHeroCardSet = nullptr;
  engine::Node* mEnemyCards = nullptr;
  engine::Node* mEnemyHandCards = nullptr;
  engine::Node* mEnemyResolveLayer = nullptr;
  engine::Node* mUsedCards = nullptr;
  engine::Node* mResolveCardLayer = nullptr;
  engine::Node* mHistoryRow = nullptr;
  engine::Node* mHeroContainer = nullptr;
  engine::Node* mCanvas = nullptr;
  engine::Node* mCamera = nullptr;
  engine::Node* mDamageTextLayer = nullptr;
  engine::Node* mDrawSlots = nullptr;
  engine::Node* mEndTurnButton = nullptr;
  engine::Node* mPauseButton = nullptr;
  engine::Node* mLowerPanel = nullptr;

  // Loads skill sheets as cards are selected; a listener of the rules.
  std::unique_ptr<BattleAssetPreload> mPreload;

  // Holding a card shows its detail; the release then sends no tap.
  void loadDetailLayouts();
  void checkShowCardDetail();
  void showCardDetail(SkillCardWidget* widget);
  void hideCardDetail(bool immediate = false);
  void updateStatusInfoPanel(bool shown, SkillCard* card);
  SkillCardWidget* touchedCardAt(const engine::Vec2& at) const;
  SkillCard* mDetailCard = nullptr;
  // Touching a unit shows its status popup until the finger lifts.
  void showHeroPopup(HeroWidget* widget);
  void hideHeroPopup();
  HeroWidget* mPopupWidget = nullptr;
  SkillCardWidget* mTouchedCard = nullptr;
  float mTouchStart = 0;
  bool mDetailShown = false;
  bool mDetailThisTouch = false;
  bool mTouchBlocked = false;  // began under a blocking tutorial dialog

  // Side concerns driven from the turn and frame hooks: the turn watch, and in league and
  // casual battles the challenge counters (a listener of the rules).
  void initComponents();
  void updateComponents(float dt);
  template <typename Hook>
  void forComponents(Hook hook) {
    for (const auto& component : mComponents) hook(*component);
  }
  std::vector<std::unique_ptr<BattleSceneComponent>> mComponents;
  std::unique_ptr<BattleChallenges> mChallenges;

  // The admin panel and console command of development builds (never online).
  BattleAdminRequest adminRequest() const;
  void initAdmin();
  void releaseAdmin();
  bool onAdminButton(WidgetInfo* widget);
  void openAdminUI();
  void closeAdminUI();
  void setAdminPickUnitOperation(int operation);
  void setUnitSelectionButtonVisible(bool visible);
  void applyAdminOperation(HeroWidget* widget);
  void initUnitPicker();
  void pickCreatingUnit(int unitId);
  void addPickedUnit(bool own);
  engine::Node* mAdminPanel = nullptr;
  bool mAdminInitialized = false;
  bool mAdminOpen = false;
  bool mConsoleRegistered = false;
  int mAdminOperation = 0;
  int mPickedUnitDef = 0;
  bool mHandHiddenByKey = false;
  bool mCleanViewByKey = false;

  // Dragging a held card up previews the battle after it.
  bool canDoCardPreview(SkillCard* card);
  void beginCardPreview(SkillCardWidget* widget);
  void endCardPreview();
  // Previews close a few seconds before the decision's deadline, so the turn's end by time
  // never meets the rules in a preview.
  void checkPreviewCutOff();
  bool mPreviewAllowed = false;  // the own use phase, until the end of the turn or the cut-off
  void buildPreview(SkillCardWidget* widget, bool simulated);
  void takeDownPreview();
  // Behind the black cover when the layout gives a fade: in, `swap`, out.
  void runPreviewFade(std::function<void()> swap);
  // A pressure preview of force-touch screens: begins above force 3, ends below 1.
  static bool forceTouchAvailable();
  bool mForcePreview = false;
  std::unique_ptr<CardPreviewSession> mPreview;
  std::vector<engine::RefPtr<PreviewHeroWidget>> mPreviewWidgets;
  struct PreviewCard {
    engine::RefPtr<SkillCardWidget> widget;
    engine::Vec2 handPosition;
  };
  std::vector<PreviewCard> mPreviewCards;
  int mPreviewGeneration = 0;
  bool mPreviewing = false;
  bool mEndTurnPressedBeforePreview = false;

  // The camera overlay and the second background's birds (cBattleSceneOverlays.cpp).
  void openCameraOverlay();
  void playBackgroundBirds();
};
