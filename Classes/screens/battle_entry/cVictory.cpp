#include "screens/battle_entry/cVictory.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/dialogs/LeavableBusy.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cSpecialDialogs.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/services/RecordingUtils.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "model/CardDefInventory.h"
#include "screens/battle_entry/EntryChrome.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/menu/cDrawPopups.h"
#include "screens/menu/cMenuCurrency.h"

namespace battle_entry {

namespace {
constexpr int kTeamTutorial = 8;
constexpr int kFallbackCard = 100101;
constexpr int kLevelCardTutorial = 100408;
constexpr int kVeilZ = 100;
constexpr int kRevealZ = 100;
constexpr int kOfferZ = 101;
constexpr int kHeroRevealZ = 102;
constexpr int kBusyZ = 103;
constexpr int kTutorialZ = 120;
constexpr int kTutorialButtonsZ = 131, kTutorialArrowZ = 132;
constexpr int kOfferTag = 0x0ffe;
}  // namespace

cVictory::cVictory() : cSceneBase(kScreenId, false) {}

cVictory* cVictory::create() {
  auto* screen = new cVictory();
  screen->init();
  return screen;
}

void cVictory::takeTutorialSteps() {
  if (!mGame->tutorialMode()) return;
  if (mGame->passTutorialStep(6, true)) {
    mGame->setTeam(kTeamTutorial, {1001, 1003}, true);
    mTutorialExp = 1;
  } else if (mGame->passTutorialStep(25, true)) {
    mGame->setTeam(kTeamTutorial, {1001, 1003}, true);
    mTutorialExp = 2;
  } else if (mGame->passTutorialStep(38, true)) {
    mGame->setTeam(kTeamTutorial, {1001, 1003, 1004}, true);
    mTutorialExp = 3;
  }
  if (mTutorialExp) mGame->grantTutorialExp(mTutorialExp);
}

void cVictory::onInit(engine::Ref* argument) {
  mGame = EntryGame::shared();
  cButton::setAllButtonsEnabled(true);
  auto* number = dynamic_cast<engine::Integer*>(argument);
  if (!number || !mGame) {
    // Nothing to show: the main menu, and nothing more is built here.
    engine::log("Error: the result screen opened without its battle mode");
    cSceneBase::onInit(argument);
    switchLayer(kScreenMainMenu, engine::Integer::create(1));
    return;
  }
  mMode = number->getValue();
  takeTutorialSteps();
  RecordingUtils::stopRecording();
  if (!loadScene("layout/BattleResult.xml")) return;
  mCurrency = addMenuChrome(*this, true);
  if (mCurrency) {
    // The bar counts up from what the player had before the battle.
    mCurrency->setCurrencyUI(CurrencyType::Gem, mGame->lastGems());
    mCurrency->setCurrencyUI(CurrencyType::Gold, mGame->lastGold());
  }
  ResultInputs inputs = mGame->resultInputs();
  inputs.tutorialExp = mTutorialExp;
  mRewards = resultRewards(mMode, inputs);
  if (mMode == 1 || mMode == 2) mRewards.teamType = mGame->currentPvpTeamType();
  showTitle();
  setNodeVisible("result-bg", mRewards.won);
  buildRewards();
  // The cards come first: a hero's slot marks the skill cards its level-up unlocked.
  mCards = mGame->takeResultCards(mMode, mRewards);
  buildHeroes();
  if (mMode == 1 || mMode == 2) buildLeaguePage();
  setLabelText("opponent-name", mGame->opponentName());
  const bool match = mMode == 1 || mMode == 2;
  setNodeVisible("btnAddFriend", match);
  setNodeVisible("opponent-name", match);
  const bool save = match || mMode == 6;
  for (const char* part : {"btnSave", "save-share-label"}) setNodeVisible(part, save);
  mShareGems = save ? mGame->shareVideoRewardGems() : 0;
  setNodeVisible("save-gem-badge", mShareGems > 0);
  setLabelText("save-gem-badge", "x" + std::to_string(mShareGems));
  const bool firstPageless = mMode == 4 || mMode == 6;
  if (!firstPageless) enterFirstPage();
  mButtonsIn = firstPageless;  // shown at once there
  setNodeVisible("result-page", !firstPageless);
  setNodeVisible("button-layer", firstPageless);
  if (auto* next = dynamic_cast<cButton*>(tryGetNode("btnNext"))) {
    next->setEnabled(false);
    next->setVisible(!firstPageless);
  }
  mBuilt = true;
  scheduleUpdate();
  playMusic("main_theme.mp3", true);  // the base plays it from audio/bgm
  cSceneBase::onInit(argument);
}

// The title says the outcome in its colours: gold on dark brown for a win, blue on navy for
// a loss.
void cVictory::showTitle() {
  setLabelText("result-title", uiText(mRewards.won ? "UI_RESULT_VICTORY" : "UI_RESULT_DEFEATED"));
  auto* title = dynamic_cast<engine::Label*>(tryGetNode("result-title"));
  if (!title) return;
  title->setTextColor(mRewards.won ? engine::Color4B(255, 184, 31, 255) : engine::Color4B(1, 160, 224, 255));
  title->enableOutline(mRewards.won ? engine::Color4B(59, 42, 4, 180) : engine::Color4B(4, 23, 59, 180), 2);
}

void cVictory::buildRewards() {
  mCounts.clear();
  const std::pair<const char*, int> rewards[] = {
      {"reward-gold-value", mRewards.gold}, {"reward-gem-value", mRewards.gems}, {"reward-exp-value", mRewards.exp}};
  for (const auto& [label, value] : rewards) {
    setLabelText(label, "0");
    mCounts.push_back({label, countUpValues(0, value)});
  }
  // No gem tile without gems; the other two close up.
  const bool gems = mRewards.gems > 0;
  setNodeVisible("reward-gem", gems);
  if (!gems) {
    if (engine::Node* gold = tryGetNode("reward-gold")) gold->setPositionX(-150);
    if (engine::Node* exp = tryGetNode("reward-exp")) exp->setPositionX(150);
  }
}

// The first page rises from a window's height below: the title at once, the reward row
// after 1 s, the heroes after 2 s.
void cVictory::enterFirstPage() {
  const float drop = -engine::Director::getInstance()->getWinSize().height;
  moveInFrom(tryGetNode("result-title"), {0, drop}, 0, kEntry);
  moveInFrom(tryGetNode("reward-row"), {0, drop}, 1.0f, kEntry);
  for (const HeroBar& bar : mHeroes) moveInFrom(tryGetNode(bar.slot), {0, drop}, 2.0f, kEntry);
}

// Play rises from below the window, the save button (`all`) from below its lower-left corner
// and the add-friend button from below its lower-right one, each with its labels; a button
// takes taps once it stands in its place.
void cVictory::enterButtons(float wait, bool all) {
  constexpr float kDrop = 300, kSide = 300;
  struct Group {
    const char* button;
    std::vector<const char*> labels;
    float dx;
  };
  std::vector<Group> groups{{"btnPlay", {}, 0}};
  if (all) {
    groups.push_back({"btnSave", {"save-gem-badge", "save-share-label"}, -kSide});
    groups.push_back({"btnAddFriend", {"opponent-name"}, kSide});
  }
  mButtonsIn = false;
  for (const Group& group : groups) {
    auto* button = dynamic_cast<cButton*>(tryGetNode(group.button));
    if (!button) continue;
    button->setEnabled(false);
    const bool play = group.button == std::string("btnPlay");
    moveInFrom(button, {group.dx, -kDrop}, wait, kEntry, [this, button, play] {
      button->setEnabled(true);
      if (play) mButtonsIn = true;
    });
    for (const char* label : group.labels) moveInFrom(tryGetNode(label), {group.dx, -kDrop}, wait, kEntry);
  }
}

void cVictory::update(float dt) {
  cSceneBase::update(dt);
  if (!mBuilt) return;
  mTime += dt;
  tickCounts();
  tickHeroBars();
  if (mTime >= kBarsStart && !mCurrencyRefreshed) {
    // A gem that flies refreshes the bar as it lands.
    mCurrencyRefreshed = true;
    if (mCurrency && !mGemFlights) mCurrency->updateUI(true);
  }
  if (mTime >= kBarsStart && !mSecondPage && mMode != 4 && mMode != 6) {
    if (auto* next = dynamic_cast<cButton*>(tryGetNode("btnNext")); next && !next->isEnabled() && !mRevealing) {
      next->setEnabled(true);
      setNodeVisible("result-tap-hint", true);
    }
  }
  if (mLeagueTime >= 0) tickLeagueBar(dt);
}

void cVictory::tickCounts() {
  if (mTime < kCountStart) return;
  const auto ticks = static_cast<std::size_t>((mTime - kCountStart) / kCountTick) + 1;
  for (Count& count : mCounts) {
    const std::size_t shown = std::min(ticks, count.values.size());
    if (shown == count.shown) continue;
    count.shown = shown;
    setLabelText(count.label, std::to_string(count.values[shown - 1]));
  }
}

void cVictory::toNextPage() {
  if (mSecondPage) return;
  mSecondPage = true;
  if (auto* next = dynamic_cast<cButton*>(tryGetNode("btnNext"))) {
    next->setEnabled(false);
    next->setVisible(false);
  }
  if (mMode == 1 || mMode == 2) {
    setNodeVisible("result-page", false);
    setNodeVisible("league-page", true);
    setNodeVisible("button-layer", true);
    enterLeaguePage();
    // After the league change's animation when there is one.
    enterButtons(mLeague.leagueChanged ? 6.0f : 3.0f, true);
  } else if (mMode == 3 || mMode == 7 || mMode == 8) {
    setNodeVisible("result-page", false);
    setNodeVisible("button-layer", true);
    // The arrow below points at where Play will stand.
    if (mMode == 7 &&
        (mGame->passTutorialStep(7, false) || mGame->passTutorialStep(26, false) || mGame->passTutorialStep(40, false)))
      pointAtPlay();
    enterButtons(1.0f, false);
  }
}

// A tutorial result: everything but the buttons lies under a veil, and a second later an
// arrow points down at the top of the Play button's place (at 30 % of the window's height
// when there is no Play button: our layout's button stands lower than that). Called before
// Play moves off to rise into that place.
void cVictory::pointAtPlay() {
  engine::Node* buttons = tryGetNode("button-layer");
  engine::Node* parent = buttons && buttons->getParent() ? buttons->getParent() : this;
  cTutorialPopupBlank* veil = cTutorialPopupBlank::create();
  veil->setPosition(parent->convertToNodeSpace(windowCentre()));
  parent->addChild(veil, kTutorialZ);
  if (buttons) buttons->setLocalZOrder(kTutorialButtonsZ);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::Vec2 tip(window.width * 0.5f, window.height * 0.3f);
  if (engine::Node* play = tryGetNode("btnPlay"))
    tip = play->convertToWorldSpace(engine::Vec2(play->getContentSize().width / 2, play->getContentSize().height));
  tip = parent->convertToNodeSpace(tip);
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([parent, tip] {
                                       parent->addChild(cTutorialPopupArrow::create(tip, cTutorialPopupArrow::kArrowUp),
                                                        kTutorialArrowZ);
                                     })));
}

void cVictory::onClickBtnBack() {
  if (mPlayPressed) return;
  mPlayPressed = true;
  RecordingUtils::discardRecording();
  const PlayRoute route = playRoute(mMode, mRewards.won);
  if (route.kind == PlayRoute::Screen) {
    switchLayer(route.screen, route.argument >= 0 ? engine::Integer::create(route.argument) : nullptr);
  } else if (route.kind == PlayRoute::LoseToShop) {
    cPopupLoseToShop* offer = cPopupLoseToShop::create();
    const int mode = mMode;
    offer->setOnYesCallBack([this] { switchLayer(kScreenDrawShop); });
    offer->setOnNoCallBack([this, mode] { switchLayer(kScreenPrepare, engine::Integer::create(mode)); });
    offer->setPosition(windowCentre());
    addChild(offer, 100);
    offer->open();
    mDialog = offer;
  }
}

void cVictory::playCardCreateEffect() {
  if (mNextCard >= mCards.size()) {
    // The level card's step passes also when no card came (content whose cards no level
    // unlocks): the second page's step follows it, and the tutorial would stop here.
    mGame->passTutorialStep(39, false);
    closeReveal();
    toNextPage();
    return;
  }
  const bool levelCardStep = mGame->passTutorialStep(39, false);
  WonCard won = mCards[mNextCard++];
  CardDef* card = CardDefInventory::Singleton()->find(won.cardId ? won.cardId : kFallbackCard);
  if (!card) {
    engine::log("Error: the result screen has no card %d to reveal", won.cardId);
    playCardCreateEffect();
    return;
  }
  cButton::setAllButtonsEnabled(true);
  if (!mVeil) {
    mVeil = cPopupBlank::create();
    mVeil->setPosition(windowCentre());
    addChild(mVeil.get(), kVeilZ);
  }
  if (mCardPopup) mCardPopup->setVisible(false);
  mCardPopup = cDrawCardPopup::create(card, windowCentre(), DrawType::Gold, true);
  mCardPopup->setPosition(windowCentre());
  mCardPopup->setOnOKCallBack([this] { onCardConfirmed(); });
  addChild(mCardPopup.get(), kRevealZ);

  if (levelCardStep && won.cardId == kLevelCardTutorial) {
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    if (cTutorialPopup* hint = cTutorialPopup::create()) {
      hint->setString(uiText("UI_RESULT_TUT_EARN_HERO_LV_CARD"));
      hint->setDialogPos(engine::Vec2(window.width * 0.6f, window.height * 0.15f));
      hint->setDialogContent(engine::Size(window.width * 0.4f, window.height * 0.2f));
      hint->setTalkerSide(cTutorialPopup::kNoTalker);
      hint->setBtnCloseEnable(true);
      hint->setPosition(windowCentre());
      addChild(hint, kTutorialZ);
    }
  }
  if (announcesNewHero(won)) {
    // The hero comes first; its confirmation shows the card behind it.
    mHeroPopup = cDrawHeroPopup::create(won.ownerHeroId);
    if (!mHeroPopup) return;
    mHeroPopup->setPosition(windowCentre());
    mHeroPopup->setOnOKCallBack([this] {
      if (mHeroPopup) mHeroPopup->setVisible(false);
      if (mCardPopup) mCardPopup->setVisible(true);
    });
    addChild(mHeroPopup.get(), kHeroRevealZ);
    mCardPopup->setVisible(false);
    mHeroPopup->showUpAni();
    return;
  }
  if (mayOfferAutoInsert(won) && mGame->offersAutoInsert(won.cardId)) {
    const int cardId = won.cardId;
    engine::Action* offer =
        runAction(engine::Sequence::create(engine::DelayTime::create(kAutoInsertDelay),
                                           engine::CallFunc::create([this, cardId] { offerAutoInsert(cardId); })));
    offer->setTag(kOfferTag);
  }
}

void cVictory::offerAutoInsert(int cardId) {
  if (!mCardPopup) return;
  mOffer = cDrawPopupYesNo::create();
  mOffer->setString(uiText("UI_AUTO_INSERT"));
  mOffer->setPosition(windowCentre());
  mOffer->setOnYesCallBack([this, cardId] {
    mBusy = cSpinningCardPopup::create();
    mBusy->setString(uiText("UI_UPDATING_DECK"));
    mBusy->setPosition(windowCentre());
    addChild(mBusy.get(), kBusyZ);
    mGame->autoInsert(cardId, [this] {
      if (mBusy) mBusy->close();
      mBusy = nullptr;
    });
  });
  addChild(mOffer.get(), kOfferZ);
}

void cVictory::onCardConfirmed() {
  // An offer not yet shown belongs to the card just confirmed.
  stopAllActionsByTag(kOfferTag);
  if (mOffer && !mOffer->isClosing()) mOffer->close();
  mOffer = nullptr;
  playCardCreateEffect();
}

void cVictory::closeReveal() {
  if (mVeil) mVeil->close();
  mVeil = nullptr;
  if (mCardPopup) mCardPopup->setVisible(false);
}

void cVictory::onClickBtnSaveVideo() {
  RecordingUtils::showView();
  if (mShareGems <= 0 || mBusy) return;
  mBusy = showLeavableBusy(this, kBusyZ, uiText("UI_CONNECTING"), [this] { mBusy = nullptr; });
  cSpinningCardPopup* waiting = mBusy.get();
  mGame->redeemShareVideoReward([this, waiting] {
    if (mBusy.get() != waiting) return;  // left: the gems show on the bar's next update
    if (mBusy) mBusy->close();
    mBusy = nullptr;
    cPopupItemOK* popup = cPopupItemOK::create();
    popup->setString(uiText("UI_RESULT_SHARE"));
    popup->setItems({"image/General_UI/gem.png"}, {mShareGems});
    popup->setOnOKCallBack([this] {
      if (mCurrency) mCurrency->updateUI(false);
    });
    popup->setPosition(windowCentre());
    addChild(popup, kBusyZ);
    popup->open();
    mDialog = popup;
    // Claimed: the badge goes and later presses only open the share view.
    mShareGems = 0;
    setNodeVisible("save-gem-badge", false);
  });
}

void cVictory::onClickBtnAddFriend() {
  if (mAddFriendPressed) return;
  mAddFriendPressed = true;
  mBusy = showLeavableBusy(this, kBusyZ, uiText("UI_CONNECTING"), [this] { mBusy = nullptr; });
  cSpinningCardPopup* waiting = mBusy.get();
  mGame->addOpponentAsFriend([this, waiting](FriendRequest result) {
    if (mBusy.get() != waiting) return;  // left: the request went, its answer is not shown
    if (mBusy) mBusy->close();
    mBusy = nullptr;
    const char* message = result == FriendRequest::Sent          ? "UI_FRIEND_LIST_FRIEND_REQUEST_SENT"
                          : result == FriendRequest::AlreadySent ? "UI_FRIEND_LIST_FRIEND_ALREADY_SENT"
                                                                 : "UI_FRIEND_LIST_EDIT_ID_NOT_EXIST";
    cPopupOK* popup = cPopupOK::create();
    popup->setString(uiText(message));
    popup->setPosition(windowCentre());
    addChild(popup, kBusyZ);
    popup->open();
    mDialog = popup;
    if (result == FriendRequest::NotFound) return;
    if (auto* button = dynamic_cast<cButton*>(tryGetNode("btnAddFriend"))) {
      button->setEnabled(false);
      button->setVisible(false);
    }
  });
}

bool cVictory::onButtonPress(WidgetInfo* widget) {
  if (cSceneBase::onButtonPress(widget)) return true;
  const std::string& name = widget->getName();
  if (name == "btnNext") {
    // One tap starts the reveals; the popups above take the taps after it.
    if (!mRevealing) {
      mRevealing = true;
      setNodeVisible("result-tap-hint", false);
      playCardCreateEffect();
    }
  } else if (name == "btnPlay") {
    onClickBtnBack();
  } else if (name == "btnSave") {
    onClickBtnSaveVideo();
  } else if (name == "btnAddFriend") {
    onClickBtnAddFriend();
  } else {
    return false;
  }
  return true;
}

}  // namespace battle_entry
