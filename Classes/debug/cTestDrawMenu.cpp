/*
 * Runs card draws through the game logic and shows the results, either one draw at a time or as a
 * long simulation. A click calls drawCards(), and the reply comes back through DrawCardsSuccess to
 * onCardsDrawn(), which lists the cards or feeds the simulation and asks for the next ten. A
 * refused draw ends a running simulation. Meanwhile a frame event keeps the countdowns and gem
 * prices on the buttons current.
 */
#include "debug/cTestDrawMenu.h"

#include "engine/core/Format.h"
#include "framework/app/cApplication.h"
#include "framework/services/cGameServices.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "game/config/NewGameConfig.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"

namespace {

GameLogic* logic() { return GameLogic::Singleton(); }
NewGameConfig* config() { return NewGameConfig::Singleton(); }

// The first hero definition (in store order) whose slots hold the card.
const HeroDef* ownerOf(const CardDef* card) {
  // A negative getCardIndex() means the hero does not hold the card. With no owner the result is
  // null, which the log prints as id 0 and an empty name.
  for (const HeroDef* hero : HeroDefInventory::Singleton()->getVector())
    if (hero->getCardIndex(card) >= 0) return hero;
  return nullptr;
}

}  // namespace

void cTestDrawMenu::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  setUp("Draw Menu", true, 1);
  createTestBtn(engine::stringFormat("Gold Draw x 1\n( -%d Gold )", config()->getDrawCardsGold1()),
                &cTestDrawMenu::onClickGold1);
  createTestBtn(engine::stringFormat("Gold Draw x 10\n( -%d Gold )", config()->getDrawCardsGold10()),
                &cTestDrawMenu::onClickGold10);
  // The gem labels stay empty here because price and discount depend on the time; updateLabels()
  // at the end of onInit() fills them.
  createTestBtn("", &cTestDrawMenu::onClickGem1);
  createTestBtn("", &cTestDrawMenu::onClickGem10);
  createTestBtn("Request Draw Event Info", &cTestDrawMenu::onClickEventHero);
  createTestBtn("Simulate Gold Draw x 10000", &cTestDrawMenu::onClickSimulateGold);
  createTestBtn("Simulate Gem Draw x 10000", &cTestDrawMenu::onClickSimulateGem);
  logic()->addEvent(GameLogicEvent::DrawCardsSuccess, this, event_handler(cTestDrawMenu::onCardsDrawn), true);
  // One handler covers the whole id range, both ends included, so the ids in between must remain
  // failures.
  for (int failure = kGameEventConnectionError; failure <= kGameEventActionFail; ++failure)
    logic()->addEvent(failure, this, event_handler(cTestDrawMenu::onDrawRefused), true);
  cApplication::sharedApplication()->addEvent(kAppEventFrame, this, event_handler(cTestDrawMenu::onFrame), true);
  updateLabels();
}

void cTestDrawMenu::onFrame(engine::Ref*) { updateLabels(); }

void cTestDrawMenu::updateLabels() {
  const cDateTime now = logic()->getCurrentDateTime();
  cButton* event = getTestButtons()[kEventHero];
  const HeroDef* hero = logic()->getDrawEventHero();
  // An event counts as over at the very moment of its expiry. The button can be pressed just when
  // there is no running event, to ask for a new one; otherwise it serves as a countdown.
  if (!hero || now >= logic()->getDrawEventHeroExpiryDateTime()) {
    event->setString("Request Draw Event Info\nEvent is expired.");
    event->setEnabled(true);
  } else {
    const cDuration left = logic()->getDrawEventHeroExpiryDateTime() - now;
    event->setString(engine::stringFormat("Draw Event Hero (%s)\nExpire in %dd %02d:%02d:%02d", hero->getName().c_str(),
                                          static_cast<int>(left.getDay()), left.getHour(), left.getMinute(),
                                          left.getSecond()));
    event->setEnabled(false);
  }
  std::string suffix;
  if (config()->isDrawCardsDiscountActive(now)) {
    // Total hours are printed since there is no day field: 1 day, 2 hours, 3 minutes and 4 seconds
    // left show as 26:03:04.
    const cDuration left = config()->getDrawCardsDiscountEndDate() - now;
    suffix = engine::stringFormat("\nDiscount(%d%%): %02d:%02d:%02d", config()->getDrawCardsDiscount(),
                                  static_cast<int>(left.getTotalHour()), left.getMinute(), left.getSecond());
  }
  // The price uses the same time as the discount test, so price and suffix on the label agree even
  // at the second the discount ends.
  getTestButtons()[kGem1]->setString(
      engine::stringFormat("Gem Draw x 1\n( -%d Gem )%s", config()->getDrawCardsGemPrice(1, now), suffix.c_str()));
  getTestButtons()[kGem10]->setString(
      engine::stringFormat("Gem Draw x 10\n( -%d Gem )%s", config()->getDrawCardsGemPrice(10, now), suffix.c_str()));
}

void cTestDrawMenu::draw(bool gold, int count) {
  printLog(engine::stringFormat("Drawing %s Hero Card x %d", gold ? "Gold" : "Gem", count), kYellow);
  logic()->drawCards(gold, count);
}

void cTestDrawMenu::onClickGold1(cButton*) { draw(true, 1); }
void cTestDrawMenu::onClickGold10(cButton*) { draw(true, 10); }
void cTestDrawMenu::onClickGem1(cButton*) { draw(false, 1); }
void cTestDrawMenu::onClickGem10(cButton*) { draw(false, 10); }
void cTestDrawMenu::onClickEventHero(cButton*) { logic()->requestDrawEventHero(); }
void cTestDrawMenu::onClickSimulateGold(cButton*) { simulate(false); }
void cTestDrawMenu::onClickSimulateGem(cButton*) { simulate(true); }

void cTestDrawMenu::simulate(bool gem) {
  mSimulated = true;
  mSimulation.start(gem);
  // This line is the one onCardsDrawn() keeps rewriting through editLastLog(), so it has to be
  // there before the first reply.
  printLog(engine::stringFormat("Simulating %s Draw (0/%d)", gem ? "Gem" : "Gold",
                                debug_screens::DrawSimulation::kTotalDraws),
           kGreen);
  logic()->drawCards(!gem, debug_screens::DrawSimulation::kDrawsPerReply);
}

void cTestDrawMenu::onCardsDrawn(engine::Ref*) {
  const std::vector<CardDef*> cards = logic()->getLastDrawnCards();
  if (!mSimulated) {
    printLog("Draw Cards Success:", kGreen);
    for (const CardDef* card : cards) {
      const HeroDef* hero = ownerOf(card);
      printLog(engine::stringFormat("[%d. %s][%d. %s]", hero ? hero->getId() : 0, hero ? hero->getName().c_str() : "",
                                    card->getCardId(), card->getName().c_str()),
               kGreen);
    }
    return;
  }
  // The replies drive the run instead of a loop: the next ten cards are requested after the last
  // ten are tallied, and the chain ends when addReply() returns false.
  const bool more = mSimulation.addReply(cards);
  editLastLog(mSimulation.text(HeroDefInventory::Singleton()->getVector()), kGreen);
  if (more) logic()->drawCards(!mSimulation.gem(), debug_screens::DrawSimulation::kDrawsPerReply);
}

void cTestDrawMenu::onDrawRefused(engine::Ref*) {
  // The failure events can also follow an ordinary draw; without a running simulation there is
  // nothing to stop.
  if (!mSimulation.running()) return;
  mSimulation.stop();
  printLog(
      engine::stringFormat("Simulation stopped at %d draws: the backend refused the next draw.", mSimulation.total()),
      kRed);
}
