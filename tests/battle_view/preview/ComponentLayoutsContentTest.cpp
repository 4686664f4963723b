// The layouts the battle screen loads into its placeholders (detail card, status panel,
// unit popup, admin panel) and the Battle.xml nodes and values the detail, popup, watch and
// admin code reads are all there.
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/WidgetLoader.h"

namespace {

using testsupport::FrameworkTest;

// A layout file and the names looked up from its root. A match shows only that some node bears the
// name, not where it sits or how many share it, so common names such as "icon" and "desc" prove
// little about one particular item.
struct LayoutNodes {
  const char* file;
  std::vector<std::string> nodes;
};

// This list is kept by hand: a name the view code starts to look up is covered only once it is
// added here.
std::vector<LayoutNodes> componentLayouts() {
  std::vector<LayoutNodes> layouts = {
      {"layout/CardDetail.xml",
       {"lbName", "card-frame-1s", "card-frame-2s", "card-frame", "card-frame-upper", "summon-desc", "non-summon-desc",
        "lbLife", "lbAttack", "lbPositionAndType", "lbDesc", "lbManaCost", "cardPreviewIcon", "lbNature"}},
      {"layout/StatusInfoPanel.xml", {"item-1", "item-2", "item-3", "icon", "name", "desc"}},
      {"layout/HeroInfoPopup.xml", {"heroName", "item-life", "status-items", "item-1", "icon", "desc"}},
      {"layout/BattleAdmin.xml",
       {"content-opened",
        "content-closed",
        "btnHideAdmin",
        "btnReload",
        "btnClearHandCards",
        "btnGimmeMana",
        "btnShowTime",
        "btnWin",
        "btnCrash",
        "btnSetAddUnit",
        "btnAddUnitL",
        "btnAddUnitR",
        "1p-hand-cards",
        "2p-hand-cards",
        "replay-file-list",
        "replay-file-current",
        "unit-picker",
        "unitPickerScrollView",
        "unitPickerInner",
        "unit-option-0",
        "txtId",
        "unitName",
        "txtGroup",
        "icon",
        "btnPickCreatingUnit",
        "btnSelectMe",
        "btn1HP",
        "btnDamageUnit",
        "btnHealPlus",
        "btnPoisonUnit",
        "btnWeakenUnit",
        "btnStunUnit",
        "btnArmorUnit",
        "btnHaste",
        "btnRevive",
        "btnBarrier",
        "btnFreeze",
        "btnSilenceUnit",
        "btnCleanse",
        "btnKillUnit",
        "btnGetCardFromUnit"}},
  };
  // Adds replay-file-1 to replay-file-5 to whichever entry stands last, so BattleAdmin.xml must
  // stay at the end of the list above.
  for (int i = 1; i <= 5; ++i) layouts.back().nodes.push_back("replay-file-" + std::to_string(i));
  return layouts;
}

class ComponentLayoutsContent : public FrameworkTest {};

TEST_F(ComponentLayoutsContent, EveryPlaceholderLayoutHoldsTheNodesItsCodeReads) {
  for (const LayoutNodes& layout : componentLayouts()) {
    // A layout that fails to load ends the test here, leaving later layouts unchecked, while a
    // missing name is only noted, so one run lists every gap in a layout that loads.
    engine::Node* root = WidgetLoader::Singleton()->fromXmlFile(layout.file, nullptr, true);
    ASSERT_NE(root, nullptr) << layout.file << ": " << WidgetLoader::Singleton()->lastError();
    for (const std::string& name : layout.nodes)
      EXPECT_NE(WidgetLoader::findWidgetFrom(name, root), nullptr) << layout.file << " " << name;
  }
}

TEST_F(ComponentLayoutsContent, TheBattleLayoutHoldsThePlaceholdersWatchNodesAndTheirValues) {
  // The layout is loaded before the keys are looked up below, because the values belong to
  // Battle.xml.
  engine::Node* root = WidgetLoader::Singleton()->fromXmlFile("layout/Battle.xml", nullptr, true);
  ASSERT_NE(root, nullptr) << WidgetLoader::Singleton()->lastError();
  for (const char* name :
       {"admin-panel", "timewatch", "timer-placeholder", "timer-text-placeholder", "lbRemainTime", "battle_timer_test",
        "detail-card", "card-detail-layer", "status-info-panel", "heroInfoPopup", "btnShowAdmin"})
    EXPECT_NE(WidgetLoader::findWidgetFrom(name, root), nullptr) << name;
  auto* values = KeyValManager::Singleton();
  // These keys must exist and hold a first number above zero; a value of 0 fails just as a missing
  // key does.
  for (const char* key : {"CARD_DETAIL_FADE_SPEED", "STATUS_INFO_OFFSET_X", "HERO_INFO_STATUS_HEIGHT",
                          "PREVIEW_DRAG_DIST", "ADMIN_STATUS_EFFECT_DURATION", "BattleAdmin.MAX_UNIT_ID"}) {
    const KeyValPair* pair = values->get(key);
    // Stops before the null pair would be dereferenced on the next line.
    ASSERT_NE(pair, nullptr) << key;
    EXPECT_GT(pair->floatValue(0), 0.0f) << key;
  }
  // Only presence is asked of these offsets and positions, so zero or negative numbers pass.
  for (const char* key : {"CARD_DETAIL_XY", "CARD_DETAIL_HIDE_OFFSET", "OPP_CARD_DETAIL_XY", "STATUS_INFO_OFFSET_Y",
                          "HERO_INFO_STATUS_TOP_PADDING"})
    EXPECT_NE(values->get(key), nullptr) << key;
}

}  // namespace
