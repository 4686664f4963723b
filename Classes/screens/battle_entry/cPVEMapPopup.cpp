#include "screens/battle_entry/cPVEMapPopup.h"

#include <tinyxml2.h>
#include <cstdlib>
#include <cstring>

#include "battle_view/scene/BattleSceneArgs.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cPopupView.h"
#include "framework/screen/cSceneBase.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "screens/battle_entry/EntryRules.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/menu/cCardDetail.h"

namespace battle_entry {

namespace {

constexpr int kSignUpStep = 58;
constexpr int kBusyZ = 100;
constexpr int kDialogZ = 99;
constexpr float kRewardCardHeight = 150;

std::vector<int> heroIdsOf(const char* list) {
  std::vector<int> ids;
  if (!list) return ids;
  const std::string text = list;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string entry = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // "id" or "id:variation"; empty entries are skipped.
    const int id = std::atoi(entry.c_str());
    if (id > 0) ids.push_back(id);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

}  // namespace

bool readMapBattleTeams(const std::string& path, MapBattleTeams& teams) {
  teams = {};
  const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
  tinyxml2::XMLDocument document;
  if (text.empty() || document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
    engine::log("Error: the campaign battle file %s cannot be read", path.c_str());
    return false;
  }
  for (const auto* side = document.RootElement()->FirstChildElement("player"); side;
       side = side->NextSiblingElement("player")) {
    // The player's side is the local one ("player" by name in older files).
    const char* type = side->Attribute("type");
    const char* name = side->Attribute("name");
    const bool local = (type && std::strcmp(type, "local") == 0) || (name && std::strcmp(name, "player") == 0);
    auto& list = local ? teams.player : teams.enemy;
    const std::vector<int> ids = heroIdsOf(side->Attribute("heros"));
    list.insert(list.end(), ids.begin(), ids.end());
  }
  return true;
}

cPVEMapPopup* cPVEMapPopup::create(cSceneBase* screen, const MapBattle& battle, cMenuCurrency* currency) {
  auto* popup = new cPVEMapPopup();
  if (!popup->init(screen, battle, currency)) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

bool cPVEMapPopup::init(cSceneBase* screen, const MapBattle& battle, cMenuCurrency* currency) {
  if (!screen || !Node::init()) return false;
  mScreen = screen;
  mBattle = battle;
  if (!readMapBattleTeams("data/pveMap/" + battle.file, mTeams)) return false;
  setName("map-popup-root");
  if (!screen->loadComponent("layout/AdventureMapPopup.xml", this)) return false;
  screen->setLabelText("map-popup-title", uiText("UI_PVE_MAP_POPUP_TITLE", {std::to_string(battle.id)}), this);
  showPortraits(screen->tryGetNode("map-popup-player", this), "map-popup-player", mTeams.player, 3);
  showPortraits(screen->tryGetNode("map-popup-enemy", this), "map-popup-enemy", mTeams.enemy, 3);
  const bool gemPrize = battle.id % 4 == 0;
  screen->setLabelText("map-popup-reward",
                       gemPrize ? uiText("UI_PVE_MAP_POPUP_REWARD_GEM", {std::to_string(battle.prizeGem)})
                                : uiText("UI_PVE_MAP_POPUP_REWARD_CARD"),
                       this);
  showReward(battle);
  screen->setLabelText("map-popup-cost", "x" + std::to_string(battle.staminaCost), this);
  // The refill's questions and busy popup stand over the popup's own parts.
  StaminaRefill::Host host;
  host.showDialog = [this](cPopupView* dialog) { showDialog(dialog); };
  host.busyParent = this;
  host.currency = [currency] { return currency; };
  host.refilled = [this] { updateUI(); };
  mRefill = std::make_unique<StaminaRefill>(std::move(host));
  updateUI();
  scheduleUpdate();
  if (EntryGame* game = EntryGame::shared()) showTutorialHint(*game);
  return true;
}

void cPVEMapPopup::updateUI() {
  EntryGame* game = EntryGame::shared();
  if (!game || !mScreen) return;
  // A negative stamina (a clock set back) reads as full.
  const bool negative = game->stamina() < 0;
  const int stamina = negative ? game->maxStamina() : game->stamina();
  mScreen->setLabelText("map-popup-stamina", std::to_string(stamina) + "/" + std::to_string(game->maxStamina()), this);
  const std::vector<int> timer = minutesSeconds(negative ? 0 : game->secondsToNextStamina());
  mScreen->setLabelText("map-popup-stamina-timer", std::to_string(timer[0]) + ":" + std::to_string(timer[1]), this);
}

void cPVEMapPopup::showDialog(cPopupView* dialog) {
  if (mDialog && mDialog->getParent()) mDialog->close();
  mDialog = dialog;
  dialog->setPosition(convertToNodeSpace(windowCentre()));
  addChild(dialog, kDialogZ);
  dialog->open();
}

void cPVEMapPopup::onClickBtnStaminaRefill() {
  if (EntryGame* game = EntryGame::shared(); game && mRefill) mRefill->offer(*game);
}

void cPVEMapPopup::showReward(const MapBattle& battle) {
  mScreen->setNodeVisible("map-popup-tick", battle.cleared, this);
  engine::Node* box = mScreen->tryGetNode("map-popup-reward-card", this);
  CardDef* card = battle.prizeCardId ? CardDefInventory::Singleton()->find(battle.prizeCardId) : nullptr;
  if (!box || !card) return;
  cCardDetail* view = cCardDetail::create(card, true);
  if (!view) return;
  view->setVisibleNote2(false);
  view->setVisibleCardQuantityBG(false);
  view->setGray(battle.cleared);
  // Whatever its own size, the card is drawn kRewardCardHeight high in its box.
  const float height = view->getContentSize().height;
  if (height > 0) view->setScale(kRewardCardHeight / height);
  view->setName("map-popup-reward-card-view");
  box->addChild(view);
  mRewardCard = view;
}

void cPVEMapPopup::onClickBtnBattle() {
  EntryGame* game = EntryGame::shared();
  if (!game || mStarting) return;
  mStarting = true;
  if (game->passTutorialStep(kSignUpStep, false)) {
    game->logTutorialStep("tutorial_34");
    // The hint's veil and arrow make way for the busy popup.
    if (mVeil) mVeil->setVisible(false);
    if (mArrow) mArrow->setVisible(false);
    if (engine::Node* button = mScreen->tryGetNode("btnMapBattle", this); button && button->getParent())
      button->getParent()->reorderChild(button, 10);
    signUp(*game);
    return;
  }
  if (game->stamina() < mBattle.staminaCost) {
    mStarting = false;
    if (mRefill) mRefill->askOutOfStamina(*game);
    return;
  }
  startBattle(*game);
}

void cPVEMapPopup::signUp(EntryGame& game) {
  mBusy = cSpinningCardPopup::create();
  mBusy->setString(uiText("UI_BATTLE_PREPARE_SAVE_TEAM"));
  mBusy->setPosition(windowCentre());
  mScreen->addChild(mBusy.get(), kBusyZ);
  cButton::setAllButtonsEnabled(false);
  // The chain outlives nothing: the popup stays until the battle opens.
  engine::RefPtr<cPVEMapPopup> self(this);
  game.signUpAndStart([self](int state) { self->mSignUpState = state; },
                      [self] {
                        self->mSignUpState = 6;
                        if (self->mBusy) self->mBusy->close();
                        self->mBusy = nullptr;
                        cButton::setAllButtonsEnabled(true);
                        // Out of the tutorial now: the normal start, without a second tap.
                        if (EntryGame* game = EntryGame::shared()) self->startBattle(*game);
                      });
}

void cPVEMapPopup::update(float) {
  updateUI();
  EntryGame* game = EntryGame::shared();
  if (!mBusy || !game) return;
  const StartupProgress progress = startupProgress(mSignUpState, game->startupFiles());
  if (!progress.shown) return;
  mBusy->setString(uiText("UI_START_GAME_PATCHING") + " " + std::to_string(progress.percent) + "% " +
                   uiText("UI_START_GAME_OF", {std::to_string(progress.current), std::to_string(progress.total)}));
}

void cPVEMapPopup::startBattle(EntryGame& game) {
  // The campaign-map team is the file's own: the battle plays the heroes it names.
  game.setTeam(10, mTeams.player, false);
  const int background = drawBackground(game.backgroundWeights(), game.random());
  const std::string file = "pveMap/" + mBattle.file;
  cSceneBase* screen = mScreen;
  game.playMapBattle(mBattle.id, [screen, file, background] {
    auto* args = BattleSceneArgs::create(true, file, "", BattleMode::PVEMap, false, background);
    screen->switchLayer(kScreenBattle, args);
  });
}

void cPVEMapPopup::close() {
  stopAllActions();
  removeFromParent();
}

}  // namespace battle_entry
