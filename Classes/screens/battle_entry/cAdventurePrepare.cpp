/*
 * Runs a screen with two pages, the campaign map and practice, whose teams, map page and battles
 * are read from the shared EntryGame. onInit loads the layout, fills both pages and shows the one
 * its argument asks for; after that onButtonPress turns widget names into actions. updatePveMapUI
 * redraws the map and records which battle each slot holds, and openMapBattle relies on that
 * record when a slot is pressed. While the map popup is attached, presses that the base class
 * leaves and that don't belong to the popup are swallowed. Practice battles start from here
 * directly, campaign battles through the popup.
 */
#include "screens/battle_entry/cAdventurePrepare.h"

#include "battle_view/scene/BattleSceneArgs.h"
#include "battle_view/shader/cShaderProgram.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/render/Sprite.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/ClippingNode.h"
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

// The indexes under which EntryGame keeps the player's practice team and the computer's team.
constexpr int kTeamPractice = 5;
constexpr int kTeamPracticeOpponent = 7;
constexpr float kPrizeIconScale = 0.7f;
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
  // Only an Integer of 4 opens practice; a null argument, another type or another number gives 8,
  // the campaign.
  mMode = number && number->getValue() == 4 ? 4 : 8;
  cButton::setAllButtonsEnabled(true);
  // The steps below use mGame without a test, so the screen stops here when there is none.
  if (!mGame) {
    engine::log("Error: the adventure screen has no game to read");
    cSceneBase::onInit(argument);
    return;
  }
  if (!loadScene("layout/Adventure.xml")) return;
  mCurrency = addMenuChrome(*this);
  if (mCurrency) mCurrency->updateUI(false);
  mCopyPracticeTeam = false;
  // Dragging a touch off the edit button sets the copy flag, while a plain press opens the team
  // editor through onButtonPress.
  if (auto* edit = dynamic_cast<cButton*>(tryGetNode("btnEditPractice")))
    edit->addEvent(kButtonDragExit, this, event_handler(cAdventurePrepare::onClickbtnEditTeamToEnemy), true);
  // A touch dragged back onto the renew button renews as a tap does.
  if (auto* renew = dynamic_cast<cButton*>(tryGetNode("btnRenew")))
    renew->addEvent(kButtonDragEnter, this, event_handler(cAdventurePrepare::onClickbtnRefresh), true);
  showPortraits(tryGetNode("practice-team"), "practice-team", mGame->team(kTeamPractice));
  // A computer team the game already holds is shown again as it is; a new one is drawn only when
  // that team is empty.
  if (mGame->team(kTeamPracticeOpponent).empty())
    renewComputerTeam();
  else
    showPortraits(tryGetNode("computer-team"), "computer-team", mGame->team(kTeamPracticeOpponent));
  updatePveMapUI();
  showPage(mMode == 4);
  // Comes after the map is filled, since the hint may lift slot 0 out of its layout and above a
  // veil.
  showTutorialHint();
  playMusic("main_theme.mp3", true);  // the base plays it from audio/bgm
  cSceneBase::onInit(argument);
}

int cAdventurePrepare::battleOfSlot(int slot) const {
  // Any slot outside the record gives 0, and so does every slot before the first updatePveMapUI,
  // when the record is still empty.
  return slot >= 0 && slot < static_cast<int>(mSlotBattles.size()) ? mSlotBattles[static_cast<std::size_t>(slot)] : 0;
}

void cAdventurePrepare::showPage(bool practice) {
  // Both pages stay loaded and just trade visibility; mMode is what btnPracticeBattle checks
  // before it starts a battle.
  mMode = practice ? 4 : 8;
  setNodeVisible("practice-page", practice);
  setNodeVisible("campaign-page", !practice);
  if (engine::Node* plate = tryGetNode("btnPractice-bg")) plate->setOpacity(practice ? 255 : 140);
  if (engine::Node* plate = tryGetNode("btnCampaign-bg")) plate->setOpacity(practice ? 140 : 255);
}

void cAdventurePrepare::onClickbtnEditTeamToEnemy(engine::Ref*) { mCopyPracticeTeam = true; }

void cAdventurePrepare::onClickbtnRefresh(engine::Ref*) {
  // The drag event reaches this handler without passing through onButtonPress, so the test for an
  // open popup is needed here as well.
  if (mPopup && mPopup->getParent()) return;
  renewComputerTeam();
}

void cAdventurePrepare::renewComputerTeam() {
  std::vector<int> team = drawComputerTeam(mGame->activeHeroes(), [this] { return mGame->random(); });
  // The copy flag wins over the draw, whose result is then dropped.
  if (mCopyPracticeTeam) team = mGame->team(kTeamPractice);
  mGame->setTeam(kTeamPracticeOpponent, team, false);
  // Sorting changes the game's stored team and not the local one, so the portraits below are read
  // back from the game.
  mGame->sortTeamBackToFront(kTeamPracticeOpponent);
  showPortraits(tryGetNode("computer-team"), "computer-team", mGame->team(kTeamPracticeOpponent));
}

void cAdventurePrepare::updatePveMapUI() {
  const int page = mGame->mapPage();
  const std::vector<MapBattle> battles = mGame->mapBattles(page);
  // Cleared first so that slots without a battle or a button answer 0 and not a battle of the page
  // shown before.
  mSlotBattles.assign(kSlots, 0);
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::string name = slotName(slot);
    engine::Node* button = tryGetNode(name);
    if (!button) continue;
    // With 10 battles on the page, slots 10 and 11 are hidden.
    const bool present = slot < static_cast<int>(battles.size());
    button->setVisible(present);
    if (!present) continue;
    const MapBattle& battle = battles[static_cast<std::size_t>(slot)];
    mSlotBattles[static_cast<std::size_t>(slot)] = battle.id;
    if (auto* control = dynamic_cast<cButton*>(button)) control->setEnabled(!battle.locked);
    // The id's remainder by 4 picks the look: 8 shows the gem, 9 the normal frame and card, and 10
    // and 11 the gold ones.
    const bool gem = battle.id % 4 == 0;
    const bool normal = battle.id % 4 == 1;
    setNodeVisible(name + "-art", !gem);
    setNodeVisible(name + "-gem", gem);
    // A gem slot passes 0, which clears any hero icon left from another page.
    showPrizeHero(tryGetNode(name + "-icon"), gem ? 0 : battle.prizeHeroId);
    setNodeVisible(name + "-normal-frame", !gem && normal);
    setNodeVisible(name + "-normal-card", !gem && normal);
    setNodeVisible(name + "-gold-frame", !gem && !normal);
    setNodeVisible(name + "-gold-card", !gem && !normal);
    setLabelText(name + "-id", std::to_string(battle.id));
    setNodeVisible(name + "-tick", battle.cleared);
    setNodeVisible(name + "-lock", battle.locked);
    // A locked battle's picture is drawn grey; unlocked ones get their colours back.
    for (const char* part : {"-art", "-gem", "-normal-frame", "-gold-frame", "-normal-card", "-gold-card"}) {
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
  // One cleared battle is enough to turn the arrow off. A locked page 2 skips the loop and keeps
  // it off.
  if (secondPageFresh)
    for (const MapBattle& battle : mGame->mapBattles(2)) secondPageFresh = secondPageFresh && !battle.cleared;
  bobArrow(tryGetNode("page-arrow-2"), secondPageFresh);
  for (int p = 1; p <= 2; ++p) {
    if (engine::Node* plate = tryGetNode("btnPage-" + std::to_string(p) + "-bg"))
      plate->setOpacity(p == page ? 255 : 150);
  }
  setNodeVisible("page-lock-2", mGame->isMapPageLocked(2));
}

// The prize hero's icon inside the slot's backdrop, cut to the backdrop's shape; none for 0.
void cAdventurePrepare::showPrizeHero(engine::Node* holder, int heroId) {
  if (!holder) return;
  // The map is redrawn on every page turn, so the old icon must go or icons would pile up in the
  // holder.
  holder->removeAllChildren();
  if (heroId <= 0) return;
  auto* files = engine::FileUtils::getInstance();
  std::string file = "image/Hero/Pic/Icon/" + std::to_string(heroId) + ".png";
  if (!files->isFileExist(file)) file = "image/Hero/Pic/Icon/1001.png";
  engine::Sprite* icon = engine::Sprite::create(file);
  engine::Sprite* shape = engine::Sprite::create("image/BattleEntry/Icon_BG.png");
  if (!icon || !shape) return;
  icon->setName(holder->getName() + "-hero");
  icon->setScale(kPrizeIconScale);
  icon->setAnchorPoint({0.55f, 0.55f});
  engine::ClippingNode* clip = engine::ClippingNode::create(shape);
  // The backdrop picture acts as the stencil: where its alpha is not above a quarter, the icon is
  // cut away.
  clip->setAlphaThreshold(0.25f);
  clip->addChild(icon);
  holder->addChild(clip);
}

void cAdventurePrepare::bobArrow(engine::Node* arrow, bool on) {
  if (!arrow) return;
  // Each arrow bobs about the place its layout gave it, however often it is restarted.
  const auto base = mArrowBases.try_emplace(arrow, arrow->getPosition()).first->second;
  arrow->stopActionByTag(kArrowTag);
  // Stopping the action leaves the arrow wherever the bob had reached, so it is put back before it
  // is hidden or restarted.
  arrow->setPosition(base);
  arrow->setVisible(on);
  if (!on) return;
  // Up 30 and down 30 cancel out, so the arrow does not drift over many rounds.
  auto* bob = engine::RepeatForever::create(
      engine::Sequence::create({engine::MoveBy::create(0.5f, {0, 30}), engine::MoveBy::create(0.5f, {0, -30})}));
  bob->setTag(kArrowTag);
  arrow->runAction(bob);
}

// The popup is added to the screen before it opens, and mDialog keeps the latest one for
// getOpenDialog.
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
  // mPopup blocks a second popup until btnMapClose clears it. An id of 0 means the slot holds no
  // battle.
  if (battleId == 0 || mPopup) return;
  // The battle is fetched anew from the game by its id, so the lock is tested as it stands now and
  // not as the map last drew it.
  for (const MapBattle& battle : mGame->mapBattles(mGame->mapPage())) {
    if (battle.id != battleId || battle.locked) continue;
    cPVEMapPopup* popup = cPVEMapPopup::create(this, battle, mCurrency);
    if (!popup) return;
    mPopup = popup;
    addChild(popup, kMapPopupZ);
    return;
  }
}

// Returns true when the press is used up and false for a name it doesn't know. The base class goes
// first, so the popup's rule below can't hold back what the base handles.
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
    // "btnSlot-" is 8 characters long, so "btnSlot-11" is read from its ninth character and gives
    // 11.
    openMapBattle(std::atoi(name.c_str() + 8));
  } else if (name == "btnPage-1" || name == "btnPage-2") {
    // Takes the last character as the page: '2' - '0' is 2. This works for single-digit pages
    // only.
    const int page = name.back() - '0';
    if (mGame->isMapPageLocked(page)) {
      showMessage("UI_ADVENTURE_PAGE2_LOCK");
    } else {
      // Set before the redraw, because updatePveMapUI asks the game which page to show.
      mGame->setMapPage(page, false);
      updatePveMapUI();
    }
  } else if (name == "btnMapBattle") {
    if (mPopup) mPopup->onClickBtnBattle();
  } else if (name == "btnMapStaminaRefill") {
    if (mPopup) mPopup->onClickBtnStaminaRefill();
  } else if (name == "btnMapClose") {
    if (mPopup) mPopup->close();
    // The reference is dropped after close so that the popup stays alive during the call; clearing
    // it lets openMapBattle open another.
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
