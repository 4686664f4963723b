// Tutorial progress: the current step, the steps' fixed currency changes, the screen
// each step continues on, and six counters for one-off hints.
#include <algorithm>

#include "engine/core/Array.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "framework/app/cApplication.h"
#include "game/GameLogic.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"

namespace {

constexpr const char* kStepSetting = "tutorial-step";

// Counter 3 is stored as "tutorial-trigger-3". Loading and saving both build the key here, so
// changing the text would lose the counters already stored on a device.
std::string triggerKey(int trigger) { return "tutorial-trigger-" + std::to_string(trigger); }

bool oneOf(int step, std::initializer_list<int> steps) {
  return std::find(steps.begin(), steps.end(), step) != steps.end();
}

}  // namespace

// Stores the step alone; the hint counters are written by saveTutorialTriggerStep.
void GameLogic::saveTutorialStep() {
  auto* settings = engine::UserDefault::getInstance();
  settings->setIntegerForKey(kStepSetting, _tutorialStep);
  settings->flush();
}

void GameLogic::loadTutorialStep() {
  auto* settings = engine::UserDefault::getInstance();
  // A missing key reads as 0, the first step. A stored value out of range is pulled to the nearer
  // end: -3 loads as 0, and a number above kTutorialLastStep loads as kTutorialLastStep.
  _tutorialStep = std::clamp(settings->getIntegerForKey(kStepSetting, 0), 0, kTutorialLastStep);
  for (int trigger = 0; trigger < kTutorialTriggerCount; ++trigger)
    _tutorialTriggers[static_cast<std::size_t>(trigger)] = settings->getIntegerForKey(triggerKey(trigger), 0);
}

// The hint counters and the player's balances stay as they are.
void GameLogic::resetTutorialStep() {
  _tutorialStep = 0;
  saveTutorialStep();
}

// Applies the balance change that belongs to leaving `step`; a step not named here changes
// nothing. It is not repeatable for the steps that add or subtract: running step 6 twice gives 20
// gold.
void GameLogic::updateDataAtTutorialStep(int step) {
  cGamePlayer* p = cGamePlayer::singleton();
  const GameConfig& config = *GameConfig::Singleton();
  // Absolute values, not additions: a replay that passes step 1 ends with the same balances
  // whatever the player held before.
  if (step == 1) {
    p->setGem(144);
    p->setGold(1160);
    p->setDust(0);
  } else if (oneOf(step, {6, 25, 38, 53})) {
    // The old balance has to be recorded before the new one is set. Leaving step 6 with 1160 gold
    // records 1160 as the last gold and then sets 1170.
    p->setLastGold(p->getGold());
    p->setGold(p->getGold() + 10);
    p->setLastGem(p->getGem());
  } else if (oneOf(step, {10, 14, 29})) {
    p->setLastGold(p->getGold());
    // The tutorial's draws are priced here, not by the backend. The shop refuses a draw the
    // player cannot pay (canPayTutorialStep); a replay of the steps never goes below zero.
    p->setGold(std::max(0, p->getGold() - config.getDrawGold1()));
  } else if (step == 18) {
    p->setLastGem(p->getGem());
    p->setGem(std::max(0, p->getGem() - config.getDrawGem1()));
  }
}

// Names the same paid steps as updateDataAtTutorialStep, and the two must change together. A paid
// step missing here would count as payable, and the balance would just stop at 0 there.
bool GameLogic::canPayTutorialStep(int step) const {
  const cGamePlayer* p = cGamePlayer::singleton();
  const GameConfig& config = *GameConfig::Singleton();
  if (oneOf(step, {10, 14, 29})) return p->isEnoughGold(config.getDrawGold1());
  if (step == 18) return p->isEnoughGem(config.getDrawGem1());
  return true;
}

// Works out the next step and applies the balance change, but leaves _tutorialStep to the caller.
// From the last step on it changes nothing and returns the last step, so the count cannot run past
// it.
int GameLogic::passTutorialStep(int step) {
  if (step >= kTutorialLastStep) return kTutorialLastStep;
  updateDataAtTutorialStep(step);
  return step + 1;
}

int GameLogic::passTutorialStep() {
  _tutorialStep = passTutorialStep(_tutorialStep);
  return _tutorialStep;
}

// A failed check changes nothing. The next step is counted from the argument, and it is held in
// memory only.
bool GameLogic::isTutorialStepAndPass(int step, bool flag) {
  if (!isTutorialStep(step, flag)) return false;
  _tutorialStep = passTutorialStep(step);
  return true;
}

bool GameLogic::isTutorialStepSaveAndPass(int step, bool flag) {
  if (!isTutorialStep(step, flag)) return false;
  // Saved before the step moves on, so a restart resumes at the step being passed and not after
  // it. That fits initDataToTutorialStep, which leaves out the change of the current step.
  saveTutorialStep();
  _tutorialStep = passTutorialStep(step);
  return true;
}

// Rebuilds the balances by replaying the steps before the current one. At step 7 this sets 1160
// gold for step 1 and adds 10 for step 6, giving 1170. The current step is left out because its
// change is applied when it is passed.
void GameLogic::initDataToTutorialStep() {
  for (int step = 0; step < _tutorialStep; ++step) updateDataAtTutorialStep(step);
}

// Leaves the tutorial step and the hint counters alone.
void GameLogic::resetData() {
  cGamePlayer::singleton()->reset();
  _dailyLoginReward = DailyLoginRewardDef();
  // The account's store purchases come back with its player data, the draw event with its
  // next query.
  _iapPurchaseCounts.clear();
  _drawEventHero = nullptr;
  _drawEventExpiry = cDateTime();
  _drawEventYoutubeId.clear();
}

// An index out of range is ignored, as it would write outside the array. The value is lost on
// restart unless saveTutorialTriggerStep follows.
void GameLogic::setTutorialTriggerStep(int trigger, int value) {
  if (trigger < 0 || trigger >= kTutorialTriggerCount) return;
  _tutorialTriggers[static_cast<std::size_t>(trigger)] = value;
}

void GameLogic::setTutorialTriggerStepAll(int value) { _tutorialTriggers.fill(value); }

// An index out of range reads as 0, the same as a counter that was never stored.
int GameLogic::getTutorialTriggerStep(int trigger) const {
  if (trigger < 0 || trigger >= kTutorialTriggerCount) return 0;
  return _tutorialTriggers[static_cast<std::size_t>(trigger)];
}

bool GameLogic::isTutorialTriggerStepAndPass(int trigger, int value) {
  if (!isTutorialTriggerStep(trigger, value)) return false;
  setTutorialTriggerStep(trigger, value + 1);
  return true;
}

// Writes to the settings only when the counter has moved, so a failed check costs no flush.
bool GameLogic::isTutorialTriggerStepAndPassSave(int trigger, int value) {
  if (!isTutorialTriggerStepAndPass(trigger, value)) return false;
  saveTutorialTriggerStep();
  return true;
}

void GameLogic::saveTutorialTriggerStep() {
  auto* settings = engine::UserDefault::getInstance();
  for (int trigger = 0; trigger < kTutorialTriggerCount; ++trigger)
    settings->setIntegerForKey(triggerKey(trigger), _tutorialTriggers[static_cast<std::size_t>(trigger)]);
  // One flush after the loop covers all the counters.
  settings->flush();
}

// Only reads the step. A step in none of the lists, such as 4 or 7, leaves the current screen in
// place.
void GameLogic::gotoTutorialStepLayer() {
  cApplication* application = cApplication::sharedApplication();
  const int step = _tutorialStep;
  if (oneOf(step, {0, 56, 57, 58})) {
    application->switchLayerTo(24, engine::Integer::create(8));
  } else if (oneOf(step, {1, 2, 3, 5, 8, 27, 41, 53, 54, 59})) {
    application->switchLayerTo(15);
  } else if (oneOf(step, {6, 25, 38})) {
    application->switchLayerTo(23, engine::Integer::create(7));
  } else if (oneOf(step, {9, 10, 11, 13, 14, 15, 17, 18, 19, 21, 28, 29, 30})) {
    application->switchLayerTo(20);
  } else if (oneOf(step, {22, 23, 24, 33, 36, 37, 51, 52})) {
    application->switchLayerTo(19, engine::Integer::create(7));
  } else if (oneOf(step, {42, 43, 60})) {
    application->switchLayerTo(16);
  } else if (step == 44) {
    // This screen takes two values, so they go in an array where the others get a single Integer
    // or nothing.
    engine::Array* argument = engine::Array::create();
    argument->addObject(engine::Integer::create(1004));
    argument->addObject(engine::Integer::create(16));
    application->switchLayerTo(17, argument);
  }
}
