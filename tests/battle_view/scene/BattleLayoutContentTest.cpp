// Every node and data value the battle screen reads is in the shipped layout, with
// values that give a battle room to move: a missing key reads 0 and collapses the stage.
#include "FrameworkTestSupport.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/WidgetLoader.h"

namespace {

using testsupport::FrameworkTest;

// Each name is searched for from the layout's root by the first test below, so an entry added here
// is checked with no other change. Numbered names such as slot1 or txtRemainCardCount-1 are not
// listed, because that test builds them in loops.
const char* const kNodes[] = {
    "background-placeholder",
    "btnConfirmUseCard",
    "btnPause",
    "camera-control-node",
    "canvas",
    "coin-drop-layer",
    "coin-glow",
    "current-mana",
    "current-turn",
    "damage-text-layer",
    "draw-card-slots",
    "endTurnRemainderArrow",
    "enemy-cards",
    "enemy-hand-cards",
    "enemy-layer",
    "enemy-resolve-layer",
    "game-over-banner",
    "hand-cards",
    "hero-card-set",
    "hero-card-set-count",
    "heroContainer",
    "lower-panel",
    "manaLiquid",
    "notification-node",
    "opponent-disconnected-panel",
    "popUpMenu",
    "popUpMenuBg",
    "resolveCardLayer",
    "self-reconnecting-panel",
    "txtGameOver",
    "txtNotification",
    "txtOpponentDisconnectedRemain",
    "txtSelfDisconnectedRemain",
    "txtSelfDisconnectedRemainInReconnecting",
    "txtWhoFirst",
    "txtYourTurn",
    "used-cards",
    "waiting-ready-panel",
    "writable-path",
    "your-turn-notice",
    "btnLeave",
    "btnCancelQuit",
    "btnReconnect",
    "cards",
    // Named by the set-up and the later features, looked up when they run.
    "black-cover",
    "demo-layer",
    "history-content",
    "oppName",
    "preview-ui-layer",
    "preview-desc",
    "preview-cards",
    "bgDarkenForPreview",
    "btnShowAdmin",
    "preview-layer",
    "bgLayers",
    "foreLayer",
    "backLayer",
    "detail-card",
    "card-detail-layer",
    "status-info-panel",
    "popUpMenuLayer",
    "chat-panel",
    "chat-bubble-left",
    "chat-bubble-right",
    "btnOpenChat",
    "heroInfoPopup",
    "busy-card-icon-1",
    "busy-card-icon-2",
    "busy-card-icon-3",
};

// Keys whose value must be above 0 for the stage to work.
const char* const kPositiveKeys[] = {
    "CANVAS_ZOOM",
    "DASH_SPEED",
    "HAND_CARD_DISTANCE",
    "HERO_CARD_DISTANCE",
    "HISTORY_CARD_DIST",
    "HISTORY_CARD_SCALE",
    "JUMP_BACK_SPEED",
    "LARGE_DMG_VALUE",
    "LIFE_BAR_Y",
    "OPP_HAND_CARD_DIST",
    "TURN_BEGIN_INPUT_DELAY",
    "UNIT_SCALE",
    "UNIT_SPACING",
    "UNIT_V_SPACING",
    "UNIT_SAME_COL_OFFSET",
    "GROUP_SPACING",
    "GROUP_TO_CENTER_DIST",
    "USE_NO_CARD_PENALTY_DELAY",
    "WALK_SPEED",
    "battleStepDelay",
    "unitDownReformationDelay",
    "LARGE_CARD_DISTANCE",
    "LARGE_CARD_SCALE",
    "DRAW_CARD_DETAIL_SCREEN_Y",
    "REMIND_END_TURN_INTERVAL",
    "UNIT_COL_EVEN_ODD_CORRECTION",
    "CARD_DETAIL_REQ_HOLD_TIME",
    "PREVIEW_FADE_DURATION",
};

// Keys read that may hold 0 or false, but must be there.
const char* const kPresentKeys[] = {
    "HAND_CARD_PANEL_HIDE_Y",
    "HAND_CARD_PANEL_SHOW_Y",
    "LOG_ANIMATION_EVENT",
    "MANA_MAX_Y",
    "MANA_MIN_Y",
    "OPP_HAND_CARD_ROTATE",
    "RELOAD_SKIP_WALKING",
    "UNIT_GLOBAL_OFFSET_Y",
    "UNIT_SCALE_BY_DEPTH_AMOUNT",
    "common.dynamic-camera",
    "common.timer-for-offline",
    "common.walking-backward-flip",
    "END_TURN_ARROW_Y",
    "common.hero-active-unload",
    "common.dump-snapshots",
    "STATUS_INFO_ENABLED",
    "MENU_BUTTON_X",
    "PREVIEW_AUTO_CLOSE_BUFFER_TIME",
    "Background.ANIMATION_LIST",
};

// Adds nothing to the framework fixture: no battle is opened, so both tests judge the layout files
// alone.
class BattleLayoutContent : public FrameworkTest {};

// Loads the layout once, then looks up nodes in the returned tree and values in the KeyValManager
// singleton. Keep the load ahead of both kinds of lookup.
TEST_F(BattleLayoutContent, TheLayoutHoldsEveryNodeAndValueTheScreenReads) {
  auto* files = engine::FileUtils::getInstance();
  // Stops the test here if the file is absent, so the failure names the cause instead of showing
  // up as a failed load.
  ASSERT_TRUE(files->isFileExist("layout/Battle.xml"));
  engine::Node* root = WidgetLoader::Singleton()->fromXml(files->getStringFromFile("layout/Battle.xml"), nullptr, true);
  ASSERT_NE(root, nullptr) << WidgetLoader::Singleton()->lastError();
  // A missing node does not end the test, so one run reports every absent name.
  for (const char* name : kNodes) EXPECT_NE(WidgetLoader::findWidgetFrom(name, root), nullptr) << name;
  // Each slot needs two nodes: i = 2 asks for "slot2" and "slot2on".
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NE(WidgetLoader::findWidgetFrom("slot" + std::to_string(i), root), nullptr);
    EXPECT_NE(WidgetLoader::findWidgetFrom("slot" + std::to_string(i) + "on", root), nullptr);
  }
  // Both ends count: the names run from "txtRemainCardCount-1" to "txtRemainCardCount-10", with no
  // entry for 0.
  for (int i = 1; i <= 10; ++i)
    EXPECT_NE(WidgetLoader::findWidgetFrom("txtRemainCardCount-" + std::to_string(i), root), nullptr) << i;
  auto* values = KeyValManager::Singleton();
  for (const char* key : kPositiveKeys) {
    const KeyValPair* pair = values->get(key);
    // Must end the test, since the next line dereferences the pair. The first missing key
    // therefore leaves the keys after it, and all of kPresentKeys, unchecked in that run.
    ASSERT_NE(pair, nullptr) << key;
    // Strictly above: 0.5 passes, while 0 and negative values fail.
    EXPECT_GT(pair->floatValue(0), 0.0f) << key;
  }
  // Only the presence of the key is asked for, so a stored 0 or false passes. The pair is never
  // dereferenced, which lets the loop go on past a missing key.
  for (const char* key : kPresentKeys) EXPECT_NE(values->get(key), nullptr) << key;
}

// The file names are spelled out in the loop, so a further background is covered only once it is
// added there.
TEST_F(BattleLayoutContent, EveryBackgroundTheScreenCanNameLoadsAsAComponent) {
  auto* files = engine::FileUtils::getInstance();
  for (const char* file : {"layout/BG01.xml", "layout/BG02.xml", "layout/BG03.xml", "layout/BG04.xml"}) {
    ASSERT_TRUE(files->isFileExist(file)) << file;
    // A new parent for each file keeps one background's nodes apart from the next one's. A failed
    // load is reported by file name and the remaining files are still tried, whereas a missing
    // file ends the test.
    auto* parent = engine::Node::create();
    EXPECT_NE(WidgetLoader::Singleton()->fromXml(files->getStringFromFile(file), parent, false), nullptr) << file;
  }
}

}  // namespace
