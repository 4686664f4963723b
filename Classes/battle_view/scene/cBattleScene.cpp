// Set-up, data files, tunables, hooks and release of the battle screen.
#include "battle_view/scene/cBattleScene.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "battle/headless/CustomBattleFile.h"
#include "battle/players/BattlePlayer.h"
#include "battle/replay/ReplayStepInventory.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/rules/BattleViewCallBacks.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/preload/BattleAssetPreload.h"
#include "battle_view/preview/CardPreviewSession.h"
#include "battle_view/scene/BattleChat.h"
#include "battle_view/scene/BattleEndRouting.h"
#include "battle_view/scene/BattleFilePath.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleImageList.h"
#include "battle_view/scene/BattlePlayerBuilders.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/scene/BattleTutorialWiring.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/scene/OnlineBattlePlayers.h"
#include "battle_view/scene/ReplayCleanup.h"
#include "battle_view/stage/SkillExtraInfo.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/HeroWidget.h"
#include "battle_view/widgets/LargeCardPool.h"
#include "battle_view/widgets/ProjectileWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Texture2D.h"
#include "framework/app/cApplication.h"
#include "framework/layout/KeyValManager.h"
#include "framework/services/CrashlyticsUtils.h"
#include "framework/services/cAudio.h"
#include "framework/services/cGameServices.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"
#include "model/ProjectileDefInventory.h"
#include "model/cGamePlayer.h"

namespace {

std::string dataPath(const std::string& name) { return "data/" + name; }

}  // namespace

BattleSceneOptions& BattleSceneOptions::shared() {
  static BattleSceneOptions options;
  return options;
}

// Each part is handed the scene while the scene is still being constructed, so a part's
// constructor may keep the reference but must not use the scene's state yet.
cBattleScene::cBattleScene()
    : cSceneBase(kScreenId, false),
      mHand(std::make_unique<BattleHandCards>(*this)),
      mStage(std::make_unique<BattleStagePlayback>(*this)),
      mTurnFlow(std::make_unique<BattleTurnFlow>(*this)),
      mChat(std::make_unique<BattleChat>(*this)),
      mTutorialWiring(std::make_unique<BattleTutorialWiring>(*this)),
      mEndRouting(std::make_unique<BattleEndRouting>(*this)) {}

cBattleScene* cBattleScene::create() {
  auto* scene = new cBattleScene();
  scene->init();
  return scene;
}

cBattleScene::~cBattleScene() {
  release();
  BattleViewHooks::Singleton().clear();
  BattleViewCallBacks::Singleton().isSceneIdle = nullptr;
}

// Runs before onInit() with the same kind of argument. An argument of another type adds no images
// and leaves the pixel format alone.
void cBattleScene::onPreloadResources(std::vector<std::string>& images, engine::Ref* argument) {
  auto* args = dynamic_cast<BattleSceneArgs*>(argument);
  if (!args) return;
  // The big sheets listed here load at half the memory; set-up puts the default back.
  engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA4444);
  // Only these two modes ask for the opponent's heroes; a Friend battle passes an empty list.
  const bool league = args->battleMode == BattleMode::PVP || args->battleMode == BattleMode::PVPAI;
  for (const std::string& image : battleImageList(*args, league ? onlineOpponentHeroes() : std::vector<int>()))
    images.push_back(image);
}

// Called before createBattle(), so the values are already recorded if building the battle fails.
void cBattleScene::reportBattleValues() {
  const int mode = mArgs->battleMode;
  CrashlyticsUtils* crash = CrashlyticsUtils::sharedCrashlytics();
  crash->setStringValue("Battle-Stage", mode == BattleMode::Custom ? mArgs->battleFile : "n/a");
  const bool online = mode == BattleMode::PVP || mode == BattleMode::PVPAI || mode == BattleMode::Friend;
  // Offline modes use an empty name, which also hides the opponent's label below.
  const std::string opponent = online ? cGamePlayer::singleton()->getOpponentName() : std::string();
  crash->setStringValue("Opponent Name", opponent);
  crash->setStringValue("Player Name", cGamePlayer::singleton()->getDisplayName());
  if (engine::Node* enemyLayer = tryGetNode("enemy-layer"))
    if (auto* name = dynamic_cast<engine::Label*>(tryGetNode("oppName", enemyLayer))) {
      name->setString(opponent);
      name->setVisible(!opponent.empty());
    }
}

// A missing key reads as 0, the same as a key set to 0, so callers cannot tell the two apart.
float cBattleScene::tunable(const std::string& key) const {
  const KeyValPair* pair = KeyValManager::Singleton()->get(key);
  return pair ? pair->floatValue(0.0f) : 0.0f;
}

// Sets the screen up in a fixed order: layout, background, data files, tunables, timers, hooks,
// nodes, battle, then the components that need all of these. A step that fails logs and returns,
// which leaves mInitialized false.
void cBattleScene::onInit(engine::Ref* argument) {
  // onPreloadResources() lowered this default for the whole program, so it is put back before
  // anything else loads a texture.
  engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::AUTO);
  cSceneBase::onInit(argument);
  engine::log("[Scene] Force Touch Available: %s", forceTouchAvailable() ? "Yes" : "No");
  mMainThread = std::this_thread::get_id();
  BattleGlobal::Singleton().setGameStartSystemTime(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
  engine::log("[Scene][%06d] onInit()", 0);
  // The screen holds its own reference for as long as it lives, however many others hold one.
  mArgs = dynamic_cast<BattleSceneArgs*>(argument);
  if (!mArgs) {
    engine::log("Error: the battle screen needs its battle argument.");
    return;
  }
  engine::log("[Scene][%06d] loading scene XML...", 0);
  if (!loadScene("layout/Battle.xml")) {
    engine::log("Error: Failed to load scene file.");
    return;
  }
  auto* files = engine::FileUtils::getInstance();
  // The index counts from 0 and the files from 1: index 0 gives BG01.xml, index 11 gives BG12.xml.
  // A number without a file falls back to BG01.xml.
  std::string background = engine::stringFormat("layout/BG%02d.xml", mArgs->backgroundIndex + 1);
  if (!files->isFileExist(background)) background = "layout/BG01.xml";
  engine::Node* placeholder = tryGetNode("background-placeholder");
  if (!placeholder || !loadComponent(background, placeholder)) {
    engine::log("Error: background %s could not be loaded.", background.c_str());
    return;
  }
  engine::log("[Scene][%06d] done~", 0);
  // The setting lives in a singleton, and a tutorial turns it off. It is turned on again here,
  // before createBattle(), so that an earlier tutorial does not affect this battle and this
  // battle's own tutorial can still switch it off.
  BattleGlobal::Singleton().setNoCardStatusEnabled(true);
  cleanUpReplays();
  if (!initData()) return;
  readTunables();
  // The flag given here matters for offline modes; start() enables the timers of the modes that
  // watch an opponent by itself.
  mTurnFlow->mTimers.start(
      mArgs->battleMode,
      getData_Bool("common.timer-for-offline", false) || BattleSceneOptions::shared().forceTurnTimers,
      mTurnFlow->gameNow());
  engine::log("[Scene][%06d] preparing Battle scene API ...", 0);
  // Bound before createBattle(), so that what is made from there on finds its callbacks in place.
  bindHooks();
  // The application leaving and coming back; the registrations go with the screen.
  cApplication::sharedApplication()->addEvent(kAppEventEnterBackground, this,
                                              event_handler(cBattleScene::onAppEnterBackground), true);
  cApplication::sharedApplication()->addEvent(kAppEventEnterForeground, this,
                                              event_handler(cBattleScene::onAppEnterForeground), true);
  engine::log("[Scene][%06d] preparing interface ...", 0);
  // createBattle() and the components after it work with the node pointers looked up here.
  findNodes();
  loadDetailLayouts();
  if (mPauseButton && !pauseButtonAllowed()) mPauseButton->setVisible(false);
  reportBattleValues();
  engine::log("[Scene][%06d] creating battle stage ...", 0);
  CrashlyticsUtils::sharedCrashlytics()->setIntValue("Battle Mode", mArgs->battleMode);
  if (!createBattle()) {
    engine::log("Error: BattleScene init failed.");
    return;
  }
  setNodeVisible("waiting-ready-panel", true);
  initComponents();
  initAdmin();
  mHand->preallocateCardWidgets();
  mHand->updateManaPool();
  engine::log("[Scene][%06d] Battle initialization complete.", 0);
  // Set last, so the flag means that every step above succeeded.
  mInitialized = true;
  mEndRouting->mQuitting = false;
  openCameraOverlay();
}

// Runs the replay plan on the real folder: lists it, works out today's date, deletes what the plan
// gives up and logs the rest. The folder option, when set, replaces the writable path.
void cBattleScene::cleanUpReplays() {
  setLabelText("writable-path", engine::FileUtils::getInstance()->getWritablePath());
  const std::string folder = BattleSceneOptions::shared().replayDirectory.empty()
                                 ? engine::FileUtils::getInstance()->getWritablePath()
                                 : BattleSceneOptions::shared().replayDirectory;
  std::vector<std::string> names;
  std::error_code error;
  // With an error code the iterator of an unreadable folder is simply at its end, so the list
  // stays empty instead of an exception being thrown. All names are gathered before any file is
  // removed.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  const int64_t now = mTurnFlow->gameNow();
  const std::time_t seconds = static_cast<std::time_t>(now);
  std::tm date{};
  gmtime_r(&seconds, &date);
  // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 15 become 20240315. The date is in
  // UTC because of gmtime_r.
  const int today = (date.tm_year + 1900) * 10000 + (date.tm_mon + 1) * 100 + date.tm_mday;
  const ReplayCleanupResult plan = planReplayCleanup(names, today);
  // A file that cannot be removed only sets the error code, and the loop goes on.
  for (const std::string& name : plan.remove) std::filesystem::remove(std::filesystem::path(folder) / name, error);
  for (const std::string& name : plan.keep) engine::log("  found replay file : %s", name.c_str());
  engine::log("Total replay files : %d", static_cast<int>(plan.keep.size()));
}

// The inventories are singletons that outlive the screen. Cards, heroes and animations are read
// only while their inventory is empty; projectiles and skill info are read for every battle.
bool cBattleScene::initData() {
  auto* files = engine::FileUtils::getInstance();
  engine::log("[Scene] checking xml files...");
  if (CardDefInventory::Singleton()->empty())
    CardDefInventory::Singleton()->fromXml(files->fullPathForFilename(dataPath("Card.xml")));
  if (HeroDefInventory::Singleton()->empty())
    HeroDefInventory::Singleton()->fromXml(files->fullPathForFilename(dataPath("Hero.xml")));
  engine::log("[Scene] loading projectile xml...");
  if (!ProjectileDefInventory::Singleton()->fromXml(files->fullPathForFilename(dataPath("Projectile.xml")))) {
    engine::log("Error: failed to load Projectile Definition.");
    return true;  // set-up goes on with the values read so far
  }
  engine::log("[Scene] loading animation xml...");
  if (AnimationDefInventory::Singleton()->empty() && files->isFileExist(dataPath("Animation.xml")))
    AnimationDefInventory::Singleton()->fromXml(dataPath("Animation.xml"), false);
  engine::log("[Scene] loading skill info xml...");
  if (!SkillExtraInfoInventory::Singleton().fromXml(dataPath("SkillExtraInfo.xml")))
    engine::log("Error: failed to load Skill Extra Info data file.");
  return true;
}

// Copies the layout's numbers into the stage's settings once, before the battle is built. A later
// change of a key has no effect on this screen until it is read again here.
void cBattleScene::readTunables() {
  engine::log("[Scene] pre-fetching scene nodes...");
  mStage->mFormation.globalOffsetY = tunable("UNIT_GLOBAL_OFFSET_Y");
  mStage->mFormation.unitSpacing = tunable("UNIT_SPACING");
  mStage->mFormation.groupSpacing = tunable("GROUP_SPACING");
  mStage->mFormation.groupToCenterDist = tunable("GROUP_TO_CENTER_DIST");
  mStage->mFormation.verticalSpacing = tunable("UNIT_V_SPACING");
  mStage->mFormation.sameColumnOffset = tunable("UNIT_SAME_COL_OFFSET");
  mStage->mFormation.columnParityCorrection = tunable("UNIT_COL_EVEN_ODD_CORRECTION");
  mStage->mHeroSettings.unitScale = tunable("UNIT_SCALE");
  mStage->mHeroSettings.walkSpeed = tunable("WALK_SPEED");
  mStage->mHeroSettings.depthScaleAmount = tunable("UNIT_SCALE_BY_DEPTH_AMOUNT");
  mStage->mHeroSettings.dashSpeed = tunable("DASH_SPEED");
  mStage->mHeroSettings.lifeBarY = tunable("LIFE_BAR_Y");
  mStage->mHeroSettings.walkingBackwardFlip = getData_Bool("common.walking-backward-flip", false);
  // Taken from the stage's copy, so the rules and the widgets work with the same dash speed; the
  // life bar height below is shared in the same way.
  BattleGlobal::Singleton().setDashSpeed(mStage->mHeroSettings.dashSpeed);
  BattleGlobal::Singleton().setJumpBackSpeed(tunable("JUMP_BACK_SPEED"));
  BattleGlobal::Singleton().setLifeBarY(mStage->mHeroSettings.lifeBarY);
  BattleGlobal::Singleton().setLogAnimatinEvent(getData_Bool("LOG_ANIMATION_EVENT", false));
}

// Each callback captures this screen by plain pointer, so release() has to clear them before the
// screen is gone. They look up the parts' state when called, not when bound.
void cBattleScene::bindHooks() {
  BattleViewHooks& hooks = BattleViewHooks::Singleton();
  hooks.onUnitImpact = [this](BattleImpact* impact) { mStage->onUnitImpact(impact); };
  hooks.onProjectileImpact = [this](BattleImpact* impact, const ProjectileDef* def) {
    mStage->onProjectileImpact(impact, def);
  };
  hooks.onSummon = [this](BattleImpact* impact, const std::vector<std::string>& args) {
    mStage->onSummon(impact, args);
  };
  hooks.onUnitSkillActionEnd = [this](HeroWidget* widget, BattleStep* step) {
    mStage->onUnitSkillActionEnd(widget, step);
  };
  hooks.onPlayAttachedAnimation = [this](const AttachedAnimationArgs& args) { mStage->onPlayAttachedAnimation(args); };
  // The stage's list holds the projectile from here until onDeleteProjectile takes it out again.
  hooks.onCreateProjectile = [this](ProjectileWidget* projectile) { mStage->mProjectiles.emplace_back(projectile); };
  hooks.onDeleteProjectile = [this](ProjectileWidget* projectile) {
    std::erase_if(mStage->mProjectiles, [projectile](const auto& held) { return held.get() == projectile; });
    // When the last projectile goes, the hold is set half a second ahead: at 12.0 seconds it lasts
    // until 12.5.
    if (mStage->mProjectiles.empty()) mInputHoldUntil = mElapsedTime + 0.5f;
  };
  hooks.onUnitWidgetRemoved = [this](BattleHero* unit) { mStage->onUnitWidgetRemoved(unit); };
  hooks.onSceneUnitDown = [this](HeroWidget* widget) { mStage->onSceneUnitDown(widget); };
  hooks.onShakeRequest = [this](float duration, float x, float y) { mStage->onShakeRequest(duration, x, y); };
  hooks.onDimStageRequest = [this](float duration, int grey, engine::Node* bright) {
    mStage->onDimStageRequest(duration, grey, bright);
  };
  hooks.findHeroWidget = [this](BattleHero* unit) { return mStage->findHeroWidget(unit); };
  hooks.getBattleMode = [this] { return getBattleMode(); };
  hooks.getSceneState = [this] { return static_cast<int>(mViewState); };
  hooks.getElapsedTime = [this] { return mElapsedTime; };
  hooks.getEnemyDirection = [this](BattlePlayer* player) { return mStage->getEnemyDirection(player); };
  hooks.onTriggerBattleStep = [this](BattleStep* step) { mStage->playBattleStep(step, false); };
  hooks.onEnterDialog = [this](const DialogItem* item) {
    // The director does not exist yet when the hooks are bound and stays null in a battle without
    // a script, so it is checked at each call.
    if (mTutorialWiring->mTutorial) mTutorialWiring->mTutorial->onEnterDialog(item);
  };
  hooks.onExitDialog = [this](const DialogItem* item) { mTutorialWiring->onTutorialDialogExit(item); };
  hooks.playSound = [this](const std::string& file, bool loop) { return playSound(file, loop); };
  hooks.stopSound = [this](int id) { stopSound(id); };
  hooks.isSceneIdle = [this] { return mIsIdle; };
  // The rules have a callback table of their own; it gets the same answer and has to be cleared
  // separately.
  BattleViewCallBacks::Singleton().isSceneIdle = [this] { return mIsIdle; };
}

// A node the layout lacks leaves its pointer null, so code using these members has to check them.
// The pop-up menu, the end-turn button and the draw slots start hidden.
void cBattleScene::findNodes() {
  mHandCards = tryGetNode("hand-cards");
  mHeroCardSet = tryGetNode("hero-card-set");
  mEnemyCards = tryGetNode("enemy-cards");
  mEnemyHandCards = tryGetNode("enemy-hand-cards");
  mEnemyResolveLayer = tryGetNode("enemy-resolve-layer");
  mUsedCards = tryGetNode("used-cards");
  mResolveCardLayer = tryGetNode("resolveCardLayer");
  // The name "cards" is looked up below the enemy layer only, so a node of that name elsewhere in
  // the layout is not taken for the history row.
  if (engine::Node* enemyLayer = tryGetNode("enemy-layer")) mHistoryRow = tryGetNode("cards", enemyLayer);
  mCanvas = tryGetNode("canvas");
  mHeroContainer = tryGetNode("heroContainer");
  mCamera = tryGetNode("camera-control-node");
  mDamageTextLayer = tryGetNode("damage-text-layer");
  mDrawSlots = tryGetNode("draw-card-slots");
  mEndTurnButton = tryGetNode("btnConfirmUseCard");
  mPauseButton = tryGetNode("btnPause");
  mLowerPanel = tryGetNode("lower-panel");
  setNodeVisible("popUpMenu", false);
  setNodeVisible("popUpMenuBg", false);
  if (mEndTurnButton) mEndTurnButton->setVisible(false);
  if (mDrawSlots) mDrawSlots->setVisible(false);
  mChat->initChatPanel();
  mTurnFlow->playOpening();
}

// Prepares the rules (clock, replay or recording, random seed), builds the players in the way the
// mode needs, hands them to the rules and then picks the side this screen shows. False means the
// battle cannot start; the reason has been logged.
bool cBattleScene::createBattle() {
  const int mode = mArgs->battleMode;
  // An online mode counts as online only while a builder is installed. Without one it is in no
  // list of the test below and is refused there.
  const bool online = (mode == BattleMode::PVP || mode == BattleMode::PVPAI || mode == BattleMode::Friend) &&
                      onlineBattlePlayersBuilder();
  if (!online && mode != BattleMode::Custom && mode != BattleMode::PVEMap && mode != BattleMode::Practice &&
      mode != BattleMode::PVE) {
    engine::log("[Scene] Battle mode %d needs the online players, which this build does not have.", mode);
    return false;
  }
  BattleSceneOptions& options = BattleSceneOptions::shared();
  // The rules are a singleton the screen only borrows, which is why release() resets them instead
  // of deleting them.
  mLogic = &BattleLogic::Singleton();
  mLogic->setDumpSnapShots(getData_Bool("common.dump-snapshots", false));
  // The screen owns the clock and the rules get a plain pointer to it, so release() takes it away
  // from them before the clock is destroyed.
  mClock = options.makeClock ? options.makeClock() : std::make_unique<RealBattleClock>();
  mLogic->setClock(mClock.get());
  // Only the two modes played from a battle file can be replayed; in other modes a replay name in
  // the argument is ignored.
  const bool replaying = !mArgs->replayFile.empty() && (mode == BattleMode::Custom || mode == BattleMode::PVEMap);
  const std::string replayFolder =
      options.replayDirectory.empty() ? engine::FileUtils::getInstance()->getWritablePath() : options.replayDirectory;
  std::uint64_t seed = options.seed;
  // A seed of 0 in the options means none was chosen, and the current time in seconds is used.
  if (seed == 0)
    seed = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  if (replaying) {
    ReplayStepInventory& replay = ReplayStepInventory::Singleton();
    const std::string path = (std::filesystem::path(replayFolder) / mArgs->replayFile).string();
    if (!replay.fromXmlString(engine::FileUtils::getInstance()->getStringFromFile(path), path)) {
      engine::log("Error : Could not parse [%s].", path.c_str());
      return false;
    }
    // The recorded seed replaces the one chosen above, so the random draws can repeat those of the
    // recorded battle. A replay without a seed keeps the chosen one.
    if (replay.hasSeed()) seed = replay.getSeed();
    if (!replay.getPool().empty()) mLogic->setPoolOverride(replay.getPool());
    // Watching a replay must not record another one.
    mLogic->setSaveReplayData(false);
  } else {
    mLogic->setSaveReplayData(mode == BattleMode::Custom || mode == BattleMode::PVEMap);
    mLogic->setReplayDirectory(replayFolder);
  }
  // Seeded before any player is built, so random draws made during building follow the seed too.
  // The online builder receives the rules afterwards and can seed them again.
  mLogic->seedRandom(seed);
  std::vector<BattlePlayer*> players;
  std::string error;
  // A local copy, because the online builder may change who starts; the screen's argument keeps
  // its value.
  bool starts = mArgs->isStartingPlayer;
  if (mode == BattleMode::Practice) {
    if (!buildPracticePlayers(players, error)) {
      engine::log("Error: %s", error.c_str());
      return false;
    }
  } else if (mode == BattleMode::PVE) {
    const std::string file =
        !mArgs->battleFile.empty() ? mArgs->battleFile : cGamePlayer::singleton()->getCurrPVEBattleDef().getFile();
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(dataPath("stages/" + file));
    if (path.empty()) {
      engine::log("Error : File not found [%s].", dataPath("stages/" + file).c_str());
      return false;
    }
    if (!buildCampaignStagePlayers(path, *mArgs, players, error)) {
      engine::log("Error : Could not parse [%s]. %s", path.c_str(), error.c_str());
      return false;
    }
  } else if (online) {
    if (!onlineBattlePlayersBuilder()(mode, *mLogic, players, starts, error)) {
      engine::log("Error: %s", error.c_str());
      return false;
    }
  } else if (!buildFilePlayers(replaying, players)) {
    // Custom and PVEMap battles are built from their file; buildFilePlayers() has already logged
    // the reason.
    return false;
  }
  mLogic->initialize(players, starts);
  // The file sides took their start values as they were made.
  if (!mSetup) applyHeroStartValues(mLogic->getPlayers(), *mArgs);
  engine::log("[Scene][%06d] checking heroes customization ...", 0);
  for (BattlePlayer* player : mLogic->getPlayers()) {
    const PlayerType type = player->getType();
    // The first matching player in the rules' order is taken and later ones do not replace it. In
    // a replay no side is local, so the replayed side with index 0 stands in.
    if (!mOwnPlayer && (type == PlayerType::Local || type == PlayerType::OnlineLocal)) mOwnPlayer = player;
    if (!mOwnPlayer && type == PlayerType::Replay && player->getIndex() == 0) mOwnPlayer = player;
  }
  // Two computer sides: the screen shows the first side's cards.
  if (!mOwnPlayer && !mLogic->getPlayers().empty()) mOwnPlayer = mLogic->getPlayers().front();
  mLogic->addEventListener(this);
  // The cache reports a skill to unload by unit, and the widget may be gone by then, so it is
  // looked up at that moment instead of being kept.
  mPreload = std::make_unique<BattleAssetPreload>(SkillSheetCache::engineCaches(), [this](BattleHero* unit, int skill) {
    if (HeroWidget* widget = findHeroWidget(unit)) widget->onUnloadSkill(skill);
  });
  mPreload->init(PreloadCondition::OnSelect);
  mLogic->addEventListener(mPreload.get());
  return true;
}

// Loads the battle file, registers its units in the screen's argument and lets the set-up build
// the players. The tutorial is made here as well, since it needs both the loaded file and the
// finished players.
bool cBattleScene::buildFilePlayers(bool replaying, std::vector<BattlePlayer*>& players) {
  const std::string filePath = findBattleFile(mArgs->battleFile);
  CustomBattleFile file;
  std::string error;
  if (filePath.empty()) {
    engine::log("Error : File not found [%s].", mArgs->battleFile.c_str());
    return false;
  }
  if (!CustomBattleFile::load(filePath, file, error)) {
    engine::log("Error : Could not parse [%s]. %s", filePath.c_str(), error.c_str());
    return false;
  }
  // Each unit is copied so that the side's name can be written into it without changing the loaded
  // file. This comes before build(), whose deck-copies callback is handed the same argument.
  for (const CustomBattlePlayer& side : file.players)
    for (HeroInitParams unit : side.units) {
      unit.playerName = side.name;
      mArgs->addHeroInitParams(unit);
    }
  // Kept as a member: createBattle() tests it to see where the players came from, and release()
  // drops it only after the rules have let go.
  mSetup = std::make_unique<CustomBattleSetup>();
  mSetup->setDeckCopies([this](const HeroDef& hero, int variation, const std::string& side) {
    return listedHeroCopies(hero, variation, side, *mArgs);
  });
  // The set-up gives each unit its start values (life, deck order) as it makes it.
  if (!mSetup->build(file, replaying, error)) {
    engine::log("Error : Could not parse [%s]. %s", filePath.c_str(), error.c_str());
    return false;
  }
  players = mSetup->getPlayers();
  // The rules have not been initialised with the players yet, so the director gets them directly.
  if (isTutorialBattle()) mTutorialWiring->createTutorial(file, players);
  return true;
}

// Takes the battle apart in an order that matters: preview first, then widgets and steps, then the
// rules, and after them the set-up and the clock the rules were using.
void cBattleScene::release() {
  if (mReleased) return;  // idempotent: a reload and the destructor both release
  // Set before anything is torn down, so tutorial events arriving during the release are ignored.
  mReleased = true;
  mPreview.reset();  // puts the battle back before the rules go
  mPreviewing = false;
  stopAllActions();
  // From here on the tutorial's ownTurn callback answers false.
  mOwnPlayer = nullptr;
  engine::log("Releasing Card Widgets...(Total: %d)", static_cast<int>(mHand->mCardWidgets.size()));
  for (auto& widget : mHand->mCardWidgets) {
    widget->stopAllActions();
    // The layer a card sits in refers to it as well, so clearing the list alone would leave the
    // card in the scene.
    widget->removeFromParent();
  }
  mHand->mCardWidgets.clear();
  if (mHand->mLargeCards) mHand->mLargeCards->clear();
  mHand->mHandRow.clear();
  mHand->mFlyingCards.clear();
  mHand->mQueuedCards.clear();
  mHand->mDrawnCardAnimations.clear();
  for (auto& widget : mStage->mStageWidgets) widget->stopAllActions();
  mStage->mStageWidgets.clear();
  mStage->mActingWidgets.clear();
  mStage->mReformWidgets.clear();
  mStage->mRemovalList.clear();
  mStage->mProjectiles.clear();
  // Steps still waiting in the recorder will not be played any more. They are taken out until none
  // is left, and each is marked resolved.
  engine::log("Releasing battle steps...");
  while (BattleStep* step = BattleRecorder::Singleton().pop()) step->setResolved(true);
  const int items = AnimationItemPool::Singleton().clear();
  if (items > 0) engine::log("Releasing Animation Items...(Total:%d )", items);
  // Null when set-up stopped before createBattle() reached the rules; a singleton this screen did
  // not take is then left alone.
  if (mLogic) {
    mLogic->release();
    mLogic->setClock(nullptr);
    // The replay inventory is shared by the whole program, so the steps of a watched replay are
    // removed before the next battle.
    if (!mArgs || !mArgs->replayFile.empty()) ReplayStepInventory::Singleton().clear();
    mLogic = nullptr;
  }
  mComponents.clear();
  mChallenges.reset();
  releaseAdmin();
  // Closed while the director still exists. As mReleased is already set, an exit reported by the
  // dialog cannot bring up a waiting turn banner.
  if (mTutorialWiring->mTutorial && mTutorialWiring->mTutorial->dialog().isOpened())
    mTutorialWiring->mTutorial->dialog().close();
  mTutorialWiring->mTutorial.reset();
  mSetup.reset();
  // The rules gave up their pointer to the clock above, so it can be destroyed now.
  mClock.reset();
  cAudio::sharedAudio()->stopAllEffects();
  // The callbacks capture this screen; once emptied, calls made through BattleViewHooks::call()
  // return empty values.
  BattleViewHooks::Singleton().clear();
  BattleViewCallBacks::Singleton().isSceneIdle = nullptr;
}

// The old battle is released completely before the base class reloads, because rules, hooks and
// inventories are shared with the screen that follows.
void cBattleScene::reload(bool reloadTexts) {
  release();
  // Written into the argument object itself, so a new screen given the same argument sees the
  // choice.
  if (mArgs) mArgs->skipWalking = getData_Bool("RELOAD_SKIP_WALKING", false);
  cSceneBase::reload(reloadTexts);
  mArgs = nullptr;  // the application core keeps its own reference for the new screen
}
