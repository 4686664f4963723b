// The battle admin panel of development builds: unit operations on a picked unit, mana,
// hand and reload buttons, adding any unit to either side, and the "gameover" console
// command. Never in the online modes, whose peer would fall out of step.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/admin/BattleAdminAccess.h"
#include "battle_view/admin/BattleAdminConsole.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/actions/InstantActions.h"
#include "framework/app/cDebugConsole.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/widgets/cScrollView.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"
#include "model/cGamePlayer.h"

namespace {

// The operation buttons, operation k at index k - 1.
constexpr std::array<const char*, 15> kOperationButtons = {
    "btn1HP",      "btnDamageUnit",  "btnHealPlus", "btnPoisonUnit", "btnWeakenUnit",
    "btnStunUnit", "btnArmorUnit",   "btnHaste",    "btnRevive",     "btnBarrier",
    "btnFreeze",   "btnSilenceUnit", "btnCleanse",  "btnKillUnit",   "btnGetCardFromUnit"};

// One status operation's effect and strength. The duration is not part of it: applyAdminOperation
// chooses the turns from the operation number.
struct AdminStatus {
  StatusEffectType type;
  int parameter;
};

// Operations 4 to 13 give a status.
AdminStatus statusOf(int operation) {
  // The numbers follow kOperationButtons: "btnFreeze" sits at index 10, so it is operation 11 and
  // gives SingleCardPerTurn. The default serves operation 13, "btnCleanse"; 1 to 3, 14 and 15 have
  // their own cases in applyAdminOperation and don't get here. Moving a button in that array
  // therefore means moving its case here and there.
  switch (operation) {
    case 4:
      return {StatusEffectType::Poisoned, 3};
    case 5:
      return {StatusEffectType::Weaken, 3};
    case 6:
      return {StatusEffectType::Stuned, 0};
    case 7:
      return {StatusEffectType::Armored, 1};
    case 8:
      return {StatusEffectType::Haste, 1};
    case 9:
      return {StatusEffectType::ReviveOnDeath, 1};
    case 10:
      return {StatusEffectType::Barrier, 1};
    case 11:
      return {StatusEffectType::SingleCardPerTurn, 1};
    case 12:
      return {StatusEffectType::Silenced, 0};
    default:
      return {StatusEffectType::ClearStatus, 0};
  }
}

// One name for three uses: the model node in the admin panel, its clone under each unit widget,
// and the press that onAdminButton recognises.
constexpr const char* kSelectButton = "btnSelectMe";
// The size of one cell of the unit picker, used both to place the options and to size the scrolled
// content.
constexpr float kOptionWidth = 204, kOptionHeight = 84;

// Falls back to the "unknown" picture when a unit has no icon file, so the texture is not set to a
// missing path.
std::string miniIcon(int heroId) {
  const std::string icon = engine::stringFormat("image/Hero/Mini/%d.png", heroId);
  return engine::FileUtils::getInstance()->isFileExist(icon) ? icon : "image/Hero/Mini/unknown.png";
}

}  // namespace

// Only gathers the facts; registerGameOverCommand and adminButtonAllowed decide on them. Without
// arguments the battle file is empty and the mode is 0.
BattleAdminRequest cBattleScene::adminRequest() const {
  BattleAdminRequest request;
  // Development builds carry the switch; an account of the privileged type has it anywhere.
  request.developmentSwitch = kBattleAdminCompiledIn;
  request.accountType = cGamePlayer::singleton()->getType();
  request.battleFile = mArgs ? mArgs->battleFile : std::string();
  request.battleMode = getBattleMode();
  return request;
}

// The console command is registered before the panel is considered, so it can exist without one.
// When the button is not allowed, mAdminPanel stays null, and that null is what turns off the
// other panel methods.
void cBattleScene::initAdmin() {
  const BattleAdminRequest request = adminRequest();
  if (registerGameOverCommand(*cDebugConsole::sharedConsole(), request, mOwnPlayer)) mConsoleRegistered = true;
  if (!adminButtonAllowed(request)) return;
  mAdminPanel = tryGetNode("admin-panel");
  // A panel node whose layout failed to load is dropped again, because a non-null mAdminPanel
  // tells the other methods that its content can be used.
  if (!mAdminPanel || !loadComponent("layout/BattleAdmin.xml", mAdminPanel)) {
    engine::log("Error: the admin panel could not be loaded.");
    mAdminPanel = nullptr;
    return;
  }
  setNodeVisible("btnShowAdmin", true);
}

// Removes the command only if this screen registered it. Clearing the flag makes a second call
// harmless.
void cBattleScene::releaseAdmin() {
  if (mConsoleRegistered) unregisterGameOverCommand(*cDebugConsole::sharedConsole());
  mConsoleRegistered = false;
}

// Answers true for a button of the panel even when the press has no effect, for example outside
// the own turn, and false without a panel or for a name it doesn't know.
bool cBattleScene::onAdminButton(WidgetInfo* widget) {
  if (!mAdminPanel || !widget) return false;
  const std::string& name = widget->getName();
  const bool pickerButton = name == "btnPickCreatingUnit" || name == "btnSetAddUnit";
  // The picker stays open only for its own two buttons. This runs before the name is matched, so a
  // press that is finally answered with false closes it too.
  if (!pickerButton) setNodeVisible("unit-picker", false, mAdminPanel);
  // Clearing the hand, adding units and applying operations need the own player's turn in a battle
  // that is still running.
  const bool ownTurn = mLogic && mOwnPlayer && mLogic->getActivePlayer() == mOwnPlayer && !mLogic->isGameOver();
  if (name == "btnShowAdmin") {
    openAdminUI();
  } else if (name == "btnHideAdmin") {
    closeAdminUI();
  } else if (name == "btnReload") {
    runDelayedAction(0, engine::CallFunc::create([this] { reload(false); }));
  } else if (name == "btnClearHandCards") {
    if (!ownTurn) return true;
    mLogic->clearHandCards();
    mHand->prepareHandCardUI(true);
    setUnitSelectionButtonVisible(false);
  } else if (name == "btnGimmeMana") {
    if (mLogic) mLogic->gimmeMana();
    mHand->updateManaPool();
  } else if (name == "btnShowTime") {
    if (engine::Node* timer = tryGetNode("battle_timer_test")) timer->setVisible(!timer->isVisible());
  } else if (name == "btnWin") {
    // The win is reached by making the opponent leave, so the game ends through the rules and not
    // by a change to the screen.
    if (mLogic && mOwnPlayer && !mLogic->isGameOver())
      if (BattlePlayer* other = mLogic->getAlternatePlayer(mOwnPlayer)) mLogic->leave(other);
  } else if (name == "btnCrash") {
    // Kept for the panel's layout; crashing on purpose is not done.
  } else if (name == "btnSetAddUnit") {
    setNodeVisible("unit-picker", true, mAdminPanel);
  } else if (name == "btnPickCreatingUnit") {
    // The pressed button is a child of its option, and the unit's id is read back from the "txtId"
    // label that initUnitPicker filled in. Cloned options thus need no data of their own, but that
    // label must keep holding the plain number.
    engine::Node* option = widget->getNode() ? widget->getNode()->getParent() : nullptr;
    auto* id = option ? dynamic_cast<engine::Label*>(tryGetNode("txtId", option)) : nullptr;
    if (id) pickCreatingUnit(std::atoi(id->getString().c_str()));
    setNodeVisible("unit-picker", false, mAdminPanel);
  } else if (name == "btnAddUnitL" || name == "btnAddUnitR") {
    if (ownTurn) addPickedUnit(name == "btnAddUnitL");
  } else if (name == kSelectButton) {
    if (!ownTurn || !widget->getNode()) return true;
    // The select button is a direct child of the unit widget it was cloned into, so its parent
    // tells which unit was picked.
    for (const auto& shown : mStage->mStageWidgets)
      if (shown.get() == widget->getNode()->getParent()) applyAdminOperation(shown.get());
  } else {
    // The index is turned into the operation number: "btnHealPlus" at index 2 becomes operation 3.
    // 0 is left free to mean that no operation is chosen.
    const auto found = std::find(kOperationButtons.begin(), kOperationButtons.end(), name);
    if (found == kOperationButtons.end()) return false;
    setAdminPickUnitOperation(static_cast<int>(found - kOperationButtons.begin()) + 1);
  }
  return true;
}

void cBattleScene::openAdminUI() {
  if (!mAdminPanel) return;
  // The replay names and the unit picker are built at the first opening only; the hand cards below
  // are read again at every opening.
  if (!mAdminInitialized) {
    mAdminInitialized = true;
    const std::string folder = BattleSceneOptions::shared().replayDirectory.empty()
                                   ? engine::FileUtils::getInstance()->getWritablePath()
                                   : BattleSceneOptions::shared().replayDirectory;
    std::vector<std::string> replays;
    std::error_code error;
    // With the error code passed in, a folder that can't be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::string file = entry.path().filename().string();
      if (file.ends_with("replay.xml")) replays.push_back(file);
    }
    std::sort(replays.begin(), replays.end());
    // Fills the five labels from the end of the sorted names. With three files, label 1 gets index
    // 2 and label 3 gets index 0; labels 4 and 5 fall below zero and are emptied.
    for (int i = 1; i <= 5; ++i) {
      const int at = static_cast<int>(replays.size()) - i;
      setLabelText("replay-file-" + std::to_string(i), at >= 0 ? replays[at] : "", mAdminPanel);
    }
    setLabelText("replay-file-current", (mLogic ? mLogic->getReplayFileName() : std::string()) + "(current)",
                 mAdminPanel);
    initUnitPicker();
    // A first choice, so that the add buttons have a unit before anything is picked.
    pickCreatingUnit(1001);
  }
  if (mLogic)
    for (BattlePlayer* player : mLogic->getPlayers()) {
      std::string ids = "P:  ", names;
      for (SkillCard* card : player->getHandCards()) {
        ids += std::to_string(card->getCardId()) + ",   ";
        names += getSkillName(card->getCardId()) + ",   ";
      }
      // Player indices start at 0 and the labels at 1: index 0 fills "1p-hand-cards".
      setLabelText(std::to_string(player->getIndex() + 1) + "p-hand-cards", ids + "\n    " + names, mAdminPanel);
    }
  setNodeVisible("content-opened", true, mAdminPanel);
  setNodeVisible("content-closed", false, mAdminPanel);
  mAdminOpen = true;
}

// Also drops the chosen operation, so the panel reopens with none selected.
void cBattleScene::closeAdminUI() {
  if (!mAdminPanel) return;
  setNodeVisible("content-closed", true, mAdminPanel);
  setNodeVisible("content-opened", false, mAdminPanel);
  setUnitSelectionButtonVisible(false);
  mAdminOperation = 0;
  mAdminOpen = false;
}

// Works as a toggle: pressing operation 2 while 2 is chosen gives 0 and hides the select buttons,
// while pressing 3 switches to it and keeps them shown.
void cBattleScene::setAdminPickUnitOperation(int operation) {
  if (!mLogic || !mOwnPlayer || mLogic->getActivePlayer() != mOwnPlayer) return;
  mAdminOperation = operation == mAdminOperation ? 0 : operation;
  setUnitSelectionButtonVisible(mAdminOperation != 0);
}

// A unit's select button is cloned from the panel's model the first time it has to be shown and
// reused afterwards; hiding never creates one.
void cBattleScene::setUnitSelectionButtonVisible(bool visible) {
  engine::Node* model = mAdminPanel ? tryGetNode(kSelectButton, mAdminPanel) : nullptr;
  for (const auto& widget : mStage->mStageWidgets) {
    engine::Node* button = widget->getChildByName(kSelectButton);
    if (!button && visible && model) {
      button = cloneNode(model, kSelectButton, widget.get());
      if (button) button->setLocalZOrder(50);
    }
    // Units in the Revive state or without shown HP get no button, even when the buttons are being
    // turned on.
    if (button)
      button->setVisible(visible && widget->getVisualState() != HeroVisualState::Revive && widget->isShowingHP());
  }
}

// Each case changes the unit in the rules and then brings its widget or the hand into line itself.
// The operation stays chosen afterwards, except for 15, so it can be applied to several units in a
// row.
void cBattleScene::applyAdminOperation(HeroWidget* widget) {
  BattleHero* unit = widget ? widget->getUnit() : nullptr;
  if (!unit || unit->isDead() || mAdminOperation == 0) return;
  const int operation = mAdminOperation;
  switch (operation) {
    case 1: {
      // A unit with 12 HP is dealt 11; one that already has 1 HP is dealt 0.
      const int amount = unit->getHP() - 1;
      mLogic->damageUnit(unit, amount);
      mStage->damageHeroWidget(widget, amount, 0, true);
      break;
    }
    case 2:
      mLogic->damageUnit(unit, 1);
      mStage->damageHeroWidget(widget, 1, 0, true);
      break;
    case 3:
      mLogic->healUnit(unit, 5);
      widget->onHeal(5);
      break;
    case 14:
      mLogic->killUnit(unit);
      // The 9999 goes to the widget only; killUnit has already dealt with the unit in the rules.
      mStage->damageHeroWidget(widget, 9999, 0, true);
      if (engine::Node* button = widget->getChildByName(kSelectButton)) button->setVisible(false);
      break;
    case 15:
      mLogic->prepareUnitSkillTest(unit);
      // The operation ends itself here, and the hand is laid out again to match the rules.
      mAdminOperation = 0;
      setUnitSelectionButtonVisible(false);
      mHand->prepareHandCardUI(true);
      break;
    default: {
      const AdminStatus status = statusOf(operation);
      // Only 4 to 13 reach this branch. 4 to 12 last for the tunable number of turns; 13 clears
      // statuses and passes 0.
      const int turns = operation <= 12 ? static_cast<int>(tunable("ADMIN_STATUS_EFFECT_DURATION")) : 0;
      mLogic->applyStatusEffectToUnit(unit, turns, status.type, status.parameter);
      mStage->applyStatusToHeroWidget(widget, static_cast<int>(status.type), status.parameter);
      break;
    }
  }
  // The cases above gave the widget fixed figures, such as a heal of 5, so the shown HP is finally
  // taken from the model. This must come after the switch.
  widget->setShownHP(unit->getHP());
  // Checked for every operation, since 1 point of damage can kill as well.
  if (unit->isDead()) mStage->maintainUnitPosition(unit->getOwner(), 0, 0.5f);
  mHand->refreshCardWidgets(false);
}

// Builds a grid with four columns, one per list, from the layout's option 0: existing options are
// reused and the others cloned from it.
void cBattleScene::initUnitPicker() {
  engine::Node* inner = tryGetNode("unitPickerInner", mAdminPanel);
  engine::Node* first = inner ? tryGetNode("unit-option-0", inner) : nullptr;
  if (!first) return;
  // Hero units by the row they stand in, then every other unit; one of each per line.
  std::array<std::vector<const HeroDef*>, 4> lists;
  for (const HeroDef* def : HeroDefInventory::Singleton()->getVector()) {
    const int row = def->getHeroPosition();
    // Rows 1 to 3 map to lists 0 to 2. A hero of row 2 goes to list 1; a unit that is no hero, or
    // whose row is outside 1 to 3, goes to list 3.
    lists[def->getUnitType() == UnitType::Hero && row >= 1 && row <= 3 ? row - 1 : 3].push_back(def);
  }
  for (auto& list : lists)
    std::sort(list.begin(), list.end(), [](const HeroDef* a, const HeroDef* b) { return a->getId() < b->getId(); });
  std::size_t longest = 0;
  for (const auto& list : lists) longest = std::max(longest, list.size());
  const int maxId = static_cast<int>(tunable("BattleAdmin.MAX_UNIT_ID"));
  const float top = first->getPositionY();
  // Every column gets as many cells as the longest list. Lists of 10, 8, 12 and 5 units give 48
  // cells in 12 lines, and cells past a list's end are hidden below.
  const int count = static_cast<int>(longest * 4);
  for (int i = 0; i < count; ++i) {
    const std::string name = "unit-option-" + std::to_string(i);
    engine::Node* option = i == 0 ? first : tryGetNode(name, inner);
    if (!option) option = cloneNode(first, name, inner);
    if (!option) break;
    option->setPosition({static_cast<float>(i % 4) * kOptionWidth, top - static_cast<float>(i / 4) * kOptionHeight});
    const auto& list = lists[i % 4];
    const std::size_t at = static_cast<std::size_t>(i / 4);
    const HeroDef* def = at < list.size() ? list[at] : nullptr;
    // Ids above the limit are hidden unless they are 9000 or more. With a limit of 1200, unit 1200
    // shows, 1201 and 8999 don't, and 9000 does. A hidden unit leaves its cell empty; later ones
    // don't move up.
    const bool shown = def && !(def->getId() > maxId && def->getId() < 9000);
    option->setVisible(shown);
    if (!shown) continue;
    setLabelText("txtId", std::to_string(def->getId()), option);
    setLabelText("unitName", getHeroName(def->getId()), option);
    setLabelText("txtGroup", StageRegion_ToString(def->getHeroPosition()).substr(0, 1), option);
    if (auto* icon = dynamic_cast<engine::Sprite*>(tryGetNode("icon", option)))
      icon->setTexture(miniIcon(def->getId()));
  }
  const float height = std::ceil(static_cast<float>(count) / 4.0f) * kOptionHeight;
  inner->setContentSize({4 * kOptionWidth, height});
  // For 12 lines the height is 1008. Adding this position to a cell's own y gives 924 for the
  // first line and 0 for the last, so the grid fills the content from its lower edge up.
  inner->setPositionY(height - kOptionHeight - top);
  if (auto* view = dynamic_cast<cScrollView*>(tryGetNode("unitPickerScrollView", mAdminPanel))) {
    view->setContentSize({4 * kOptionWidth, height});
    // A height of 1008 gives an offset of -608. As the offset follows the height, the first line
    // opens at the same place however long the lists are.
    view->setContentOffset({0, -(height - 400)});
  }
}

// An unknown id leaves the earlier choice in place. The choice is stored before the button is
// looked up, so it counts even if the layout has no button to show it on.
void cBattleScene::pickCreatingUnit(int unitId) {
  const HeroDef* def = HeroDefInventory::Singleton()->find(unitId);
  if (!def || !mAdminPanel) return;
  mPickedUnitDef = unitId;
  engine::Node* button = tryGetNode("btnSetAddUnit", mAdminPanel);
  if (!button) return;
  if (auto* icon = dynamic_cast<engine::Sprite*>(tryGetNode("icon", button))) icon->setTexture(miniIcon(unitId));
  setLabelText("txtGroup", StageRegion_ToString(def->getHeroPosition()), button);
}

// Puts the picked unit on either side through the rules' own summoning, then shows it. It does not
// check the turn; onAdminButton does that before calling.
void cBattleScene::addPickedUnit(bool own) {
  if (!mPickedUnitDef || !mLogic || !mOwnPlayer) return;
  SummonUnitArgs args;
  args.unitId = mPickedUnitDef;
  args.owner = own ? mOwnPlayer : mLogic->getAlternatePlayer(mOwnPlayer);
  if (!args.owner) return;
  BattleHero* unit = mLogic->summonUnit(args);
  // The rules may answer with no unit, and then nothing is shown.
  if (!unit) return;
  mStage->onSummonImpact(unit);
  for (SkillCard* card : unit->getSkillCards()) {
    // Each card of the new unit gets its widget here, with the visible side set to true for the
    // own player's unit and false for the opponent's.
    SkillCardWidget* widget = mHand->cardWidget(card);
    widget->setVisibleSide(own);
  }
  mHand->updateHeroCardRemainCount();
}
