#include "screens/battle_entry/cAdventurePrepare.h"

#include "battle_view/scene/BattleSceneArgs.h"
#include "battle_view/shader/cShaderProgram.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/widgets/cButton.h"
#include "screens/battle_entry/EntryChrome.h"
#include "screens/battle_entry/EntryGame.h"
#include "screens/battle_entry/EntryRules.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/battle_entry/cPVEMapPopup.h"
#include "screens/menu/cMenuCurrency.h"

namespace battle_entry {

namespace {

constexpr int kTeamPractice = 5;
constexpr int kTeamPracticeOpponent = 7;
constexpr int kDialogZ = 99;
// Above the tutorial's veil and the map slot it lifts.
constexpr int kMapPopupZ = 200;
constexpr int kArrowTag = 40;

std::string slotName(int slot) { return "btnSlot-" + std::to_string(slot); }

}  // namespace

cAdventurePrepare::cAdventurePrepare() : cEntrySceneBase(kScreenId, false) {}

cAdventurePrepare* cAdventurePrepare::create() {
  auto* screen = new cAdventurePrepare();
  screen->init();
  return screen;
}

void cAdventurePrepare::onInit(engine::Ref* argument) {
  mGame = EntryGame::shared();
  auto* number = dynamic_cast<engine::Integer*>(argument);
  mMode = number && number->getValue() == 4 ? 4 : 8;
  cButton::setAllButtonsEnabled(true);
  if (!mGame) {
    engine::log("Error: the adventure screen has no game to read");
    cSceneBase::onInit(argument);
    return;
  }
  if (!loadScene("layout/Adventure.xml")) return;
  mCurrency = addMenuChrome(*this);
  if (mCurrency) mCurrency->updateUI(false);
  showPortraits(tryGetNode("practice-team"), "practice-team", mGame->team(kTeamPractice));
  if (mGame->team(kTeamPracticeOpponent).empty())
    renewComputerTeam();
  else
    showPortraits(tryGetNode("computer-team"), "computer-team", mGame->team(kTeamPracticeOpponent));
  updatePveMapUI();
  showPage(mMode == 4);
  showTutorialHint();
  playMusic("main_theme.mp3", true);  // the base plays it from audio/bgm
  cSceneBase::onInit(argument);
}

int cAdventurePrepare::battleOfSlot(int slot) const {
  return slot >= 0 && slot < static_cast<int>(mSlotBattles.size()) ? mSlotBattles[static_cast<std::size_t>(slot)] : 0;
}

void cAdventurePrepare::showPage(bool practice) {
  mMode = practice ? 4 : 8;
  setNodeVisible("practice-page", practice);
  setNodeVisible("campaign-page", !practice);
  if (engine::Node* plate = tryGetNode("btnPractice-bg")) plate->setOpacity(practice ? 255 : 140);
  if (engine::Node* plate = tryGetNode("btnCampaign-bg")) plate->setOpacity(practice ? 140 : 255);
}

void cAdventurePrepare::renewComputerTeam() {
  std::vector<int> team = drawComputerTeam(mGame->activeHeroes(), [this] { return mGame->random(); });
  mGame->setTeam(kTeamPracticeOpponent, team, false);
  showPortraits(tryGetNode("computer-team"), "computer-team", mGame->team(kTeamPracticeOpponent));
}

void cAdventurePrepare::updatePveMapUI() {
  const int page = mGame->mapPage();
  const std::vector<MapBattle> battles = mGame->mapBattles(page);
  mSlotBattles.assign(kSlots, 0);
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::string name = slotName(slot);
    engine::Node* button = tryGetNode(name);
    if (!button) continue;
    const bool present = slot < static_cast<int>(battles.size());
    button->setVisible(present);
    if (!present) continue;
    const MapBattle& battle = battles[static_cast<std::size_t>(slot)];
    mSlotBattles[static_cast<std::size_t>(slot)] = battle.id;
    if (auto* control = dynamic_cast<cButton*>(button)) control->setEnabled(!battle.locked);
    const bool gem = battle.id % 4 == 0;
    setNodeVisible(name + "-art", !gem);
    setNodeVisible(name + "-gem", gem);
    setLabelText(name + "-id", std::to_string(battle.id));
    setNodeVisible(name + "-tick", battle.cleared);
    setNodeVisible(name + "-lock", battle.locked);
    // A locked battle's picture is drawn grey; unlocked ones get their colours back.
    for (const char* part : {"-art", "-gem"}) {
      engine::Node* picture = tryGetNode(name + part);
      if (battle.locked)
        cShaderProgram::applyGrayScale(picture, false);
      else
        cShaderProgram::applyDefault(picture, false);
    }
    bobArrow(tryGetNode(name + "-arrow"), !battle.cleared && !battle.locked);
  }
  // Page 2 open and none of its battles won yet: an arrow bobs at its button.
  bool secondPageFresh = !mGame->isMapPageLocked(2);
  if (secondPageFresh)
    for (const MapBattle& battle : mGame->mapBattles(2)) secondPageFresh = secondPageFresh && !battle.cleared;
  bobArrow(tryGetNode("page-arrow-2"), secondPageFresh);
  for (int p = 1; p <= 2; ++p) {
    if (engine::Node* plate = tryGetNode("btnPage-" + std::to_string(p) + "-bg"))
      plate->setOpacity(p == page ? 255 : 150);
  }
  setNodeVisible("page-lock-2", mGame->isMapPageLocked(2));
}

void cAdventurePrepare::bobArrow(engine::Node* arrow, bool on) {
  if (!arrow) return;
  // Each arrow bobs about the place its layout gave it, however often it is restarted.
  const auto base = mArrowBases.try_emplace(arrow, arrow->getPosition()).first->second;
  arrow->stopActionByTag(kArrowTag);
  arrow->setPosition(base);
  arrow->setVisible(on);
  if (!on) return;
  auto* bob = engine::RepeatForever::create(
      engine::Sequence::create({engine::MoveBy::create(0.5f, {0, 30}), engine::MoveBy::create(0.5f, {0, -30})}));
  bob->setTag(kArrowTag);
  arrow->runAction(bob);
}

void cAdventurePrepare::showMessage(const std::string& key) {
  cPopupOK* popup = cPopupOK::create();
  popup->setString(uiText(key));
  popup->setOnOKCallBack([] {}, true);
  popup->setPosition(windowCentre());
  addChild(popup, kDialogZ);
  popup->open();
  mDialog = popup;
}

void cAdventurePrepare::startPractice() {
  if (mGame->team(kTeamPractice).empty()) {
    showMessage("UI_NO_EMPTY_TEAM");
    return;
  }
  const int background = drawBackground(mGame->backgroundWeights(), mGame->random());
  auto* args = BattleSceneArgs::create(true, "SampleBattle_PV_AI.xml", "", BattleMode::Practice, false, background);
  switchLayer(kScreenBattle, args);
}

void cAdventurePrepare::openMapBattle(int slot) {
  const int battleId = battleOfSlot(slot);
  if (battleId == 0 || mPopup) return;
  for (const MapBattle& battle : mGame->mapBattles(mGame->mapPage())) {
    if (battle.id != battleId || battle.locked) continue;
    cPVEMapPopup* popup = cPVEMapPopup::create(this, battle, mCurrency);
    if (!popup) return;
    mPopup = popup;
    addChild(popup, kMapPopupZ);
    return;
  }
}

bool cAdventurePrepare::onButtonPress(WidgetInfo* widget) {
  if (cSceneBase::onButtonPress(widget)) return true;
  const std::string& name = widget->getName();
  // The popup's veil covers the screen: only its own buttons answer while it is open.
  if (mPopup && mPopup->getParent() && name.rfind("btnMap", 0) != 0) return true;
  if (name == "btnCampaign") {
    showPage(false);
  } else if (name == "btnPractice") {
    showPage(true);
  } else if (name == "btnRenew") {
    renewComputerTeam();
  } else if (name == "btnEditPractice") {
    switchLayer(kScreenTeamEditor, engine::Integer::create(kTeamPractice));
  } else if (name == "btnPracticeBattle") {
    if (mMode == 4) startPractice();
  } else if (name.rfind("btnSlot-", 0) == 0) {
    openMapBattle(std::atoi(name.c_str() + 8));
  } else if (name == "btnPage-1" || name == "btnPage-2") {
    const int page = name.back() - '0';
    if (mGame->isMapPageLocked(page)) {
      showMessage("UI_ADVENTURE_PAGE2_LOCK");
    } else {
      mGame->setMapPage(page, false);
      updatePveMapUI();
    }
  } else if (name == "btnMapBattle") {
    if (mPopup) mPopup->onClickBtnBattle();
  } else if (name == "btnMapStaminaRefill") {
    if (mPopup) mPopup->onClickBtnStaminaRefill();
  } else if (name == "btnMapClose") {
    if (mPopup) mPopup->close();
    mPopup = nullptr;
  } else if (name == "btnBack") {
    mGame->setMapPage(mGame->mapPage(), true);
    switchLayer(kScreenMainMenu, engine::Integer::create(1));
  } else {
    return false;
  }
  return true;
}

}  // namespace battle_entry
