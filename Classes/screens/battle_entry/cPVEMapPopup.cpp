#include "screens/battle_entry/cPVEMapPopup.h"

#include <tinyxml2.h>
#include <cstdlib>
#include <cstring>

#include "battle_view/scene/BattleSceneArgs.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "framework/dialogs/LeavableBusy.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cPopupView.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/screen/cSceneBase.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/ModelTexts.h"
#include "screens/battle_entry/EntryRules.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/menu/cCardDetail.h"

namespace battle_entry {

namespace {

constexpr int kSignUpStep = 58;
constexpr int kBusyZ = 100;
constexpr int kDialogZ = 99;
// The close button stands over the busy popups, so every wait can be left.
constexpr int kCloseZ = 110;
constexpr float kRewardCardHeight = 150;
constexpr int kTeamBoxes = 4;  // the most heroes a campaign battle puts on a side
constexpr int kTeamMap = 10;
constexpr float kPrizePictureHeight = 130;
constexpr float kRewardLabelMargin = 6;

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
  // A battle whose file is missing plays the first battle's file.
  std::string file = "data/pveMap/" + battle.file;
  if (!engine::FileUtils::getInstance()->isFileExist(file)) {
    engine::log("Error : File not found [%s].", file.c_str());
    file = "data/pveMap/Lv_01.xml";
  }
  if (!readMapBattleTeams(file, mTeams)) return false;
  setName("map-popup-root");
  if (!screen->loadComponent("layout/AdventureMapPopup.xml", this)) return false;
  screen->setLabelText("map-popup-title", uiText("UI_PVE_MAP_POPUP_TITLE", {std::to_string(battle.id)}), this);
  showPortraits(screen->tryGetNode("map-popup-player", this), "map-popup-player", mTeams.player, kTeamBoxes);
  showPortraits(screen->tryGetNode("map-popup-enemy", this), "map-popup-enemy", mTeams.enemy, kTeamBoxes);
  showPrizeHero(battle.prizeHeroId);
  const bool gemPrize = battle.id % 4 == 0;
  screen->setLabelText("map-popup-reward",
                       gemPrize ? uiText("UI_PVE_MAP_POPUP_REWARD_GEM", {std::to_string(battle.prizeGem)})
                                : uiText("UI_PVE_MAP_POPUP_REWARD_CARD"),
                       this);
  fitRewardLabel();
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
  if (engine::Node* close = screen->tryGetNode("btnMapClose", this)) {
    WidgetHelper::ChangeParent(close, this);
    reorderChild(close, kCloseZ);
  }
  onBackKey(this, [this] { leave(); });
  if (EntryGame* game = EntryGame::shared()) showTutorialHint(*game);
  return true;
}

void cPVEMapPopup::leave() {
  if (mClosed) return;
  // The screen forgets the popup through its close button's own path.
  if (auto* close = dynamic_cast<cButton*>(mScreen->tryGetNode("btnMapClose", this))) {
    engine::RefPtr<cPVEMapPopup> self(this);
    close->dispatchEvent(kButtonTouchUpInside);
    if (!mClosed) this->close();
    return;
  }
  close();
}

// The reward's words stand on their plate right of the checkbox, made smaller when longer
// than the room there (in every language).
void cPVEMapPopup::fitRewardLabel() {
  engine::Node* label = mScreen->tryGetNode("map-popup-reward", this);
  engine::Node* plate = mScreen->tryGetNode("map-popup-reward-mark", this);
  engine::Node* checkbox = mScreen->tryGetNode("map-popup-checkbox", this);
  if (!label || !plate || !checkbox || label->getParent() != plate->getParent()) return;
  const engine::Rect plateBox = plate->getBoundingBox();
  const float left = checkbox->getBoundingBox().getMaxX() + kRewardLabelMargin;
  const float right = plateBox.getMaxX() - kRewardLabelMargin;
  const float width = label->getContentSize().width;
  label->setScale(width > right - left && width > 0 ? (right - left) / width : 1.0f);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(engine::Vec2((left + right) / 2, plateBox.getMidY()));
}

void cPVEMapPopup::updateUI() {
  EntryGame* game = EntryGame::shared();
  if (!game || !mScreen) return;
  // A negative stamina (a clock set back) reads as full.
  const bool negative = game->stamina() < 0;
  const int stamina = negative ? game->maxStamina() : game->stamina();
  mScreen->setLabelText("map-popup-stamina", std::to_string(stamina) + "/" + std::to_string(game->maxStamina()), this);
  mScreen->setLabelText("map-popup-stamina-timer", clockText(negative ? 0 : game->secondsToNextStamina()), this);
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

// The prize hero's large picture (its cut picture where it has none) and its line.
void cPVEMapPopup::showPrizeHero(int heroId) {
  mScreen->setLabelText("map-popup-speech", getHeroPVESpeechBubble(heroId), this);
  engine::Node* frame = mScreen->tryGetNode("map-popup-prize", this);
  if (!frame) return;
  auto* files = engine::FileUtils::getInstance();
  const std::string id = std::to_string(heroId);
  std::string file = "image/Hero/Pic/PveBig/" + id + ".png";
  if (!files->isFileExist(file)) file = "image/Hero/Pic/Cut/" + id + ".jpg";
  if (!files->isFileExist(file)) file = "image/Hero/Pic/Cut/1001.jpg";
  engine::Sprite* picture = engine::Sprite::create(file);
  if (!picture) return;
  const float height = picture->getContentSize().height;
  if (height > 0) picture->setScale(kPrizePictureHeight / height);
  picture->setPosition(engine::Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2 + 10));
  picture->setName("map-popup-prize-picture");
  frame->addChild(picture, 1);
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
  // A sign-up left before its end: this popup waits for the same chain.
  if (game->signUpRunning()) {
    signUp(*game);
    return;
  }
  if (game->passTutorialStep(kSignUpStep, false)) {
    game->logTutorialStep("tutorial_34");
    // The hint's veil and arrow make way for the busy popup. The veil goes for good: hidden,
    // it would still take every touch, the close button's among them.
    if (mVeil) mVeil->removeFromParent();
    mVeil = nullptr;
    if (mArrow) mArrow->close();
    mArrow = nullptr;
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
  showBusy(uiText("UI_BATTLE_PREPARE_SAVE_TEAM"));
  // The chain runs on in the game when the popup is left; a popup opened again joins it.
  engine::RefPtr<cPVEMapPopup> self(this);
  const bool joining = game.signUpRunning();
  mWaitingForSignUp = true;
  game.signUpAndStart(
      [self](int state) {
        if (!self->mClosed) self->mSignUpState = state;
      },
      [self] {
        self->mWaitingForSignUp = false;
        if (self->mClosed) return;
        self->mSignUpState = 6;
        self->closeBusy();
        // Out of the tutorial now: the normal start, without a second tap.
        if (EntryGame* game = EntryGame::shared()) self->startBattle(*game);
      });
  if (joining) return;
  game.watchSignUp([self] {
    if (!self->mClosed) self->onSignUpSuccess();
  });
}

void cPVEMapPopup::onSignUpSuccess() {
  EntryGame* game = EntryGame::shared();
  if (!game) return;
  engine::RefPtr<cPVEMapPopup> self(this);
  game->completeSignUp(
      [self](int state) {
        if (!self->mClosed) self->mSignUpState = state;
      },
      [] {});
}

void cPVEMapPopup::showBusy(const std::string& text) {
  closeBusy();
  engine::RefPtr<cPVEMapPopup> self(this);
  mBusy = showLeavableBusy(
      this, kBusyZ, text, [self] { self->leave(); }, false);
}

void cPVEMapPopup::closeBusy() {
  if (mBusy) mBusy->close();
  mBusy = nullptr;
}

void cPVEMapPopup::update(float) {
  updateUI();
  EntryGame* game = EntryGame::shared();
  if (!mBusy || !game) return;
  if (mWaitingForSignUp && !game->signUpRunning()) {
    // The chain failed (its sign-up or a request after it was refused): the popup goes, so
    // that the screen's message saying so is not hidden under its wait.
    mWaitingForSignUp = false;
    leave();
    return;
  }
  const StartupProgress progress = startupProgress(mSignUpState, game->startupFiles());
  if (!progress.shown) return;
  mBusy->setString(uiText("UI_START_GAME_PATCHING") + " " + std::to_string(progress.percent) + "% " +
                   uiText("UI_START_GAME_OF", {std::to_string(progress.current), std::to_string(progress.total)}));
}

void cPVEMapPopup::startBattle(EntryGame& game) {
  showBusy(uiText("UI_CONNECTING"));
  // The campaign-map team: the heroes of the file the player owns, in the file's order;
  // the backend confirms them before it plays the battle.
  game.setTeam(kTeamMap, mTeams.player, false);
  const std::vector<int> team = game.team(kTeamMap);
  engine::RefPtr<cPVEMapPopup> self(this);
  game.confirmHeroTeam(team, [self, team] {
    EntryGame* game = EntryGame::shared();
    if (!game || self->mClosed) return;
    game->setTeam(kTeamMap, team, true);
    const int background = drawBackground(game->backgroundWeights(), game->random());
    const std::string file = "pveMap/" + self->mBattle.file;
    cSceneBase* screen = self->mScreen;
    game->playMapBattle(self->mBattle.id, [self, screen, file, background] {
      if (self->mClosed) return;
      self->closeBusy();
      auto* args = BattleSceneArgs::create(true, file, "", BattleMode::PVEMap, false, background);
      screen->switchLayer(kScreenBattle, args);
    });
  });
}

void cPVEMapPopup::close() {
  // A battle start under way ends with the popup: its busy popup goes, its answers are ignored.
  if (mClosed) return;
  mClosed = true;
  closeBusy();
  // A refill under way is forgotten with its busy popup.
  mRefill.reset();
  stopAllActions();
  removeFromParent();
}

}  // namespace battle_entry
