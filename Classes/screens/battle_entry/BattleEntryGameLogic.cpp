/*
 * Adapts the entry screens' calls to the controller, the player model and the configuration,
 * copying what they return into the screens' plain structs. Calls that need an answer register
 * their callback with await() and then trigger the controller, whose event dispatcher later runs
 * it. Waiters collect in mWaiters, and spent ones are swept out by the next await(). Sign-up runs
 * as a chain of such waits, sharing its listeners and last stage through mSignUp, while
 * mCompletion keeps the work after sign-up from running twice. Matchmaking and its queries go
 * through the online side when it drives the same controller, and otherwise straight to the
 * controller.
 */
#include "screens/battle_entry/BattleEntryGameLogic.h"

#include <cstdlib>
#include <utility>

#include "battle_view/loading/cBattleLoadingScreen.h"
#include "battle_view/scene/cBattleScene.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "framework/app/cApplication.h"
#include "framework/core/cEventDispatcher.h"
#include "framework/services/cGameServices.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "game/config/NewGameConfig.h"
#include "game/pvp/cOnlineGame.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/GameConfig.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"
#include "screens/menu/AutoInsert.h"
#include "screens/menu/cMainBG.h"

namespace battle_entry {

namespace {

// Dereferences the singleton without a check, so the player model must exist before any method
// that reads it is called.
cGamePlayer& player() { return *cGamePlayer::singleton(); }
// The sign-up chain's last stage: waiting for the realtime connection.
constexpr int kRealtimeStage = 5;
const GameConfig& config() { return *GameConfig::Singleton(); }

// Null heroes and heroes without a definition are skipped, so the result can be shorter than the
// input and an index in it is not a team slot.
std::vector<int> idsOf(const std::vector<cHero*>& heroes) {
  std::vector<int> ids;
  for (const cHero* hero : heroes)
    if (hero && hero->getHeroDef()) ids.push_back(hero->getHeroDef()->getId());
  return ids;
}

WonCard wonCard(const CardDef& card) {
  return {card.getCardId(), card.getOwnerHeroId(), card.getIsDefault(), card.getUnlockLevel()};
}

// Looks at slots 0 to 7 and leaves out empty ones, so positions in the result need not match slot
// numbers.
std::vector<WonCard> cardsOf(const HeroDef& hero) {
  std::vector<WonCard> cards;
  for (int slot = 0; slot < 8; ++slot)
    if (const CardDef* card = hero.getCard(slot)) cards.push_back(wonCard(*card));
  return cards;
}

}  // namespace

// One registration on the controller's dispatcher; the waiters of one await share their
// callback, so the first event of the set spends it for all of them.
class BattleEntryGameLogic::Waiter : public engine::Ref, public cEventListener {
 public:
  // Registers itself with the controller at once, so the event must not be raised before the
  // waiter exists if it is to be heard.
  Waiter(GameLogic& logic, int event, std::shared_ptr<std::function<void(int)>> done)
      : mEvent(event), mDone(std::move(done)) {
    logic.addEvent(mEvent, this, event_handler(Waiter::onEvent), true);
  }
  // The function is shared by the whole set, so once one waiter has run it, its siblings count as
  // spent too. An empty callback would make a waiter spent from the start.
  bool spent() const { return !*mDone; }
  void onEvent(engine::Ref*) {
    if (!*mDone) return;
    // A callback that waits again forgets the spent waiters, this one among them.
    engine::RefPtr<Waiter> self(this);
    // The callback is moved into a local and the shared one cleared before it runs. A nested
    // await() then sees this set as spent, a second event of the set finds nothing to run, and the
    // captured values stay alive even if the waiter is dropped meanwhile. The explicit null is
    // needed because a moved-from std::function has no guaranteed state.
    auto run = std::move(*mDone);
    *mDone = nullptr;
    run(mEvent);
  }

 private:
  int mEvent;
  std::shared_ptr<std::function<void(int)>> mDone;
};

// The search's progress events, heard until the search finds or is cancelled.
class BattleEntryGameLogic::SearchWatch : public engine::Ref, public cEventListener {
 public:
  SearchWatch(GameLogic& logic, std::function<void(SearchStage)> heard) : mHeard(std::move(heard)) {
    logic.addEvent(GameLogicEvent::PVPSelfJoinedGame, this, event_handler(SearchWatch::onWaiting), true);
    logic.addEvent(GameLogicEvent::PVPOpponentJoinedGame, this, event_handler(SearchWatch::onContender), true);
    logic.addEvent(GameLogicEvent::PVPStartAIReplacement, this, event_handler(SearchWatch::onComputer), true);
  }
  void onWaiting(engine::Ref*) { tell(SearchStage::Waiting); }
  void onContender(engine::Ref*) { tell(SearchStage::ContenderFound); }
  void onComputer(engine::Ref*) { tell(SearchStage::ComputerStandsIn); }

 private:
  // Unlike a Waiter, this can report many times, for instance Waiting and later ComputerStandsIn.
  // The local reference keeps the object alive if the listener calls stopWatchingSearch(), which
  // drops the owner's reference.
  void tell(SearchStage stage) {
    engine::RefPtr<SearchWatch> self(this);
    if (mHeard) mHeard(stage);
  }
  std::function<void(SearchStage)> mHeard;
};

BattleEntryGameLogic::BattleEntryGameLogic(GameLogic* logic) : mLogic(logic) {}

// Resolved on each call and not cached: with a null mLogic the singleton is looked up every time,
// so the object can be built before the controller is needed.
GameLogic& BattleEntryGameLogic::logic() const { return mLogic ? *mLogic : *GameLogic::Singleton(); }
// Defined here, where Waiter and SearchWatch are complete types, because destroying the RefPtr
// members needs their definitions and the header only declares them.
BattleEntryGameLogic::~BattleEntryGameLogic() = default;

void BattleEntryGameLogic::install() {
  // The static local lives until the process ends, so the pointer handed to EntryGame and the
  // lambda below can refer to it without a capture. A second call reuses the same object.
  static BattleEntryGameLogic game;
  EntryGame::install(&game);
  // The battle screen tells the controller how a battle ended through the same game.
  BattleSceneOptions::shared().reportResult = [](const std::string& action, bool won, std::function<void()> done) {
    game.reportBattleResult(action, won, std::move(done));
  };
  // League and casual battles count the daily challenges into the controller.
  BattleSceneOptions::shared().commitChallenge = [](ChallengeType type, int value) {
    GameLogic::Singleton()->commitPlayerChallenge(static_cast<int>(type), value);
  };
  BattleSceneOptions::shared().offlineMode = [] { return GameLogic::Singleton()->offlineMode; };
  BattleSceneOptions::shared().dropRealtimeConnection = [] {
    if (cOnlineGame* online = cOnlineGame::shared()) online->realtime().photonDisconnect();
  };
  installVersusSources();
}

// The battle's loading overlay names both sides from the player model and the controller.
void BattleEntryGameLogic::installVersusSources() {
  // The lambdas hold no data of their own: each one asks the model or the controller when the
  // overlay calls it, so they can be installed before any battle or opponent exists.
  VsSources sources;
  sources.displayName = [] { return player().getDisplayName(); };
  sources.storedTeam = [](int teamType) { return idsOf(player().getHeroTeam(static_cast<HeroTeamType>(teamType))); };
  // With no opponent known, this returns a default VsSide.
  sources.onlineOpponent = [] {
    VsSide side;
    if (const cOtherPlayer* opponent = GameLogic::Singleton()->getOpponentInfo()) {
      side.name = opponent->getDisplayName();
      side.heroIds = idsOf(opponent->getHeroTeam());
    }
    return side;
  };
  sources.setOpponentName = [](const std::string& name) { player().setOpponentName(name); };
  sources.menuBackground = []() -> engine::Node* { return cMainBG::create(2); };  // dimmed
  cBattleLoadingScreen::installSources(std::move(sources));
}

// Drops the pending waits without running their callbacks. Each waiter is unregistered while the
// list still holds it, and only then released.
void BattleEntryGameLogic::forget() {
  for (auto& waiter : mWaiters) logic().removeAllEventsWithEventListener(waiter.get());
  mWaiters.clear();
}

void BattleEntryGameLogic::await(std::initializer_list<int> events, std::function<void(int)> done) {
  // Sweeps out waiters whose callback has already run. Doing it here means a waiter normally isn't
  // destroyed inside its own event; when a callback waits again, the reference held in onEvent
  // covers that case.
  std::erase_if(mWaiters, [this](const engine::RefPtr<Waiter>& waiter) {
    if (!waiter->spent()) return false;
    logic().removeAllEventsWithEventListener(waiter.get());
    return true;
  });
  // One function object for the whole set. With events A and B, an A runs it and empties it, and a
  // later B finds it empty.
  auto shared = std::make_shared<std::function<void(int)>>(std::move(done));
  for (int event : events) {
    engine::RefPtr<Waiter> waiter(new Waiter(logic(), event, shared));
    // The RefPtr holds its own reference, so this gives back the one that came with new and leaves
    // the list as owner.
    waiter->release();
    mWaiters.push_back(waiter);
  }
}

std::vector<int> BattleEntryGameLogic::team(int teamType) const {
  return idsOf(player().getHeroTeam(static_cast<HeroTeamType>(teamType)));
}

// Ids that the player's inventory doesn't know are dropped silently: for {4, 9, 7} with 9 unknown,
// the team becomes 4, 7 in that order. Without `store` the model changes but the team is not
// saved.
void BattleEntryGameLogic::setTeam(int teamType, const std::vector<int>& heroIds, bool store) {
  std::vector<cHero*> heroes;
  for (int id : heroIds)
    if (cHero* hero = player().getPlayerHeroInventory()->find(id)) heroes.push_back(hero);
  player().setHeroTeam(static_cast<HeroTeamType>(teamType), heroes);
  if (store) player().saveHeroTeam(static_cast<HeroTeamType>(teamType));
}

void BattleEntryGameLogic::sortTeamBackToFront(int teamType) {
  player().sortHeroTeamByPositionB2F(static_cast<HeroTeamType>(teamType));
}

int BattleEntryGameLogic::currentPvpTeamType() const { return static_cast<int>(player().getCurrPvpTeamType()); }
void BattleEntryGameLogic::setCurrentPvpTeamType(int teamType) {
  player().setCurrPvpTeamType(static_cast<HeroTeamType>(teamType));
}
void BattleEntryGameLogic::saveCurrentPvpTeam() { player().saveCurrPvpTeam(); }

// A hero is listed only if it has a definition and its state is Active, in inventory order.
std::vector<int> BattleEntryGameLogic::activeHeroes() const {
  std::vector<int> ids;
  for (cHero* hero : player().getPlayerHeroInventory()->getVector()) {
    if (hero && hero->getHeroDef() && player().getHeroActiveState(hero) == HeroActiveState::Active)
      ids.push_back(hero->getHeroDef()->getId());
  }
  return ids;
}

std::string BattleEntryGameLogic::displayName() const { return player().getDisplayName(); }
int BattleEntryGameLogic::leagueId() const { return player().getLeagueId(); }
int BattleEntryGameLogic::score() const { return player().getScore(); }
int BattleEntryGameLogic::rank() const { return player().getRank(); }
void BattleEntryGameLogic::requestRank() {
  logic().requestPlayerRank();
  logic().requestPlayerRankInFriend();
}
void BattleEntryGameLogic::requestBattleReward() { logic().requestBattleReward(); }
int BattleEntryGameLogic::stamina() const { return logic().getCurrentStamina(); }
int BattleEntryGameLogic::maxStamina() const { return config().getPlayerMaxStamina(); }
std::int64_t BattleEntryGameLogic::secondsToNextStamina() const {
  return logic().getNextStaminDuration().getTotalSecond();
}
int BattleEntryGameLogic::gold() const { return player().getGold(); }
int BattleEntryGameLogic::gems() const { return player().getGem(); }
int BattleEntryGameLogic::scoreInLeague(int score) const { return GameLogic::getCurrentLeagueScore(score); }
int BattleEntryGameLogic::leagueSpan(int leagueId) const { return GameLogic::getNextLeagueScore(leagueId); }

bool BattleEntryGameLogic::tutorialMode() const { return logic().tutorialMode; }
bool BattleEntryGameLogic::isTutorialStep(int step) const { return logic().isTutorialStep(step); }
// With `save` the controller's variant that also saves is used; in both cases the result is the
// controller's own answer for that step.
bool BattleEntryGameLogic::passTutorialStep(int step, bool save) {
  return save ? logic().isTutorialStepSaveAndPass(step) : logic().isTutorialStepAndPass(step);
}

int BattleEntryGameLogic::mapPage() const { return player().getCurrPVEMapPage(); }
void BattleEntryGameLogic::setMapPage(int page, bool store) {
  player().setCurrPVEMapPage(page);
  if (store) player().saveCurrPveMapPage();
}
int BattleEntryGameLogic::mapPageCount() const { return static_cast<int>(config().getPVEMapDefs().size()); }
bool BattleEntryGameLogic::isMapPageLocked(int page) const { return logic().isPVEMapPageLocked(page); }

std::vector<MapBattle> BattleEntryGameLogic::mapBattles(int page) const {
  std::vector<MapBattle> battles;
  for (const PVEMapBattleDef& def : logic().getPVEMapDefByPage(page).getPVEMapBattleDefs()) {
    MapBattle battle;
    battle.id = def.getBattleId();
    battle.prizeHeroId = def.getPrizeHeroId();
    battle.prizeGem = def.getPrizeGem();
    battle.staminaCost = def.getStaminaCost();
    // The prize card number counts the prize hero's card slots from 1.
    const HeroDef* prizeHero = HeroDefInventory::Singleton()->find(battle.prizeHeroId);
    // Battles whose id is a multiple of 4 get no prize card, whatever their definition says. For
    // id 5 with card number 3, slot 2 of the prize hero is read; for id 8 the card id stays 0, as
    // it does when the hero or the slot is not found.
    const CardDef* prizeCard =
        prizeHero && battle.id % 4 != 0 ? prizeHero->getCard(def.getPrizeCardNum() - 1) : nullptr;
    battle.prizeCardId = prizeCard ? prizeCard->getCardId() : 0;
    battle.file = def.getFile();
    battle.cleared = logic().isPVEMapBattleClear(battle.id);
    battle.locked = logic().isPVEMapBattleLocked(battle.id);
    battles.push_back(battle);
  }
  return battles;
}

std::vector<int> BattleEntryGameLogic::backgroundWeights() const {
  return NewGameConfig::Singleton()->getBattleBackgroundAppearWeight();
}

// lrand48() returns 0 to 2^31 - 1, so the top bit of the result is always clear.
std::uint32_t BattleEntryGameLogic::random() { return static_cast<std::uint32_t>(lrand48()); }

void BattleEntryGameLogic::confirmHeroTeam(const std::vector<int>& heroIds, std::function<void()> done) {
  // The wait is registered before the request, so a reply raised inside the call itself is heard
  // as well. The other request methods here keep the same order.
  await({GameLogicEvent::ConfirmHeroTeamSuccess}, [done](int) { done(); });
  logic().confirmHeroTeam(heroIds);
}

// The process's online side when it plays this controller; none in a process without a
// realtime host (or a test's own controller).
static cOnlineGame* onlineFor(GameLogic& logic) {
  // Comparing addresses ties the online side to this very controller: an online game that plays
  // another GameLogic is treated as absent, and callers then use the controller directly.
  cOnlineGame* online = cOnlineGame::shared();
  return online && &online->match().controller() == &logic ? online : nullptr;
}

void BattleEntryGameLogic::startMatchmaking(bool casual, std::function<void(int)> found) {
  // Whichever event comes first decides: `found` gets 2 when the computer's data is ready and 1
  // for a real opponent. The search watch is removed before `found` runs, so a watch that `found`
  // starts is not torn down here.
  await({GameLogicEvent::PVPOpponentInfoReady, GameLogicEvent::PVPAIInfoReady}, [this, found](int event) {
    stopWatchingSearch();
    found(event == GameLogicEvent::PVPAIInfoReady ? 2 : 1);
  });
  if (cOnlineGame* online = onlineFor(logic())) {
    online->match().pvpPlayLeagueBattle(casual);
    return;
  }
  // Nobody can join without a realtime client: the computer stands in once the league's
  // replacement time has passed, as it does when nobody joins.
  logic().pvpSearchWithoutRealtime(casual);
}

void BattleEntryGameLogic::watchMatchmaking(std::function<void(SearchStage)> heard) {
  // Only one watch exists at a time, so a new listener replaces the former one.
  stopWatchingSearch();
  mSearchWatch = engine::makeRef<SearchWatch>(logic(), std::move(heard));
}

void BattleEntryGameLogic::stopWatchingSearch() {
  if (!mSearchWatch) return;
  // Unregistered before the reference is dropped, so the dispatcher is not left with a listener
  // whose owner has let go.
  logic().removeAllEventsWithEventListener(mSearchWatch.get());
  mSearchWatch = nullptr;
}

void BattleEntryGameLogic::cancelMatchmaking() {
  // This clears every pending wait, not just the one for the search, so that a late opponent event
  // can no longer call `found`.
  forget();
  stopWatchingSearch();
  // The online side's quit also forgets the match room it kept for a rejoin.
  if (cOnlineGame* online = onlineFor(logic()))
    online->match().quit();
  else
    logic().quit();
}

// Must ask the same side that startMatchmaking() used; onlineFor() makes that choice in the same
// way both times.
bool BattleEntryGameLogic::pvpIsStarter() const {
  if (cOnlineGame* online = onlineFor(logic())) return online->match().getPVPIsStarter();
  return logic().getPVPIsStarter();
}

int BattleEntryGameLogic::pvpBackgroundIndex() const {
  if (cOnlineGame* online = onlineFor(logic())) return online->match().getPVPBackgroundIndex();
  return logic().getPVPBackgroundIndex();
}

void BattleEntryGameLogic::playMapBattle(int battleId, std::function<void()> done) {
  await({GameLogicEvent::PlayPVEMap}, [done](int) { done(); });
  logic().playPVEMap(battleId);
}

// Gathers the league, PvE and map outcomes together without checking which battle was just played,
// so the reader has to pick the fields of its own mode. friendWin comes from the flag that
// reportBattleResult() sets.
ResultInputs BattleEntryGameLogic::resultInputs() const {
  ResultInputs in;
  const EndLeagueInfo league = logic().getEndLeagueInfo();
  in.leagueWin = league.getWin();
  in.casual = league.getCasual();
  in.missionPlayBattleGem = league.getMissionPlayBattleGem();
  in.missionGemReward = config().getMissionPlayBattleGemRewardGem();
  in.casualRewardGold = config().getCasualRewardGold();
  in.casualRewardExp = config().getCasualRewardExp();
  in.casualLoseGoldRatio = config().getCasualLoseRewardGoldRatio();
  in.leagueRewardGold = league.getNewLeagueDef().getRewardGold();
  in.leagueRewardExp = league.getNewLeagueDef().getRewardExp();
  in.leagueLoseGoldRatio = config().getLeagueLoseRewardGoldRatio();
  const EndPVEInfo pve = logic().getEndPVEInfo();
  in.pveWin = pve.getWin();
  in.pveFirstClear = pve.getFirstClear();
  in.pveRewardGold = pve.getPVEBattleDef().getRewardGold();
  in.pveRewardExp = pve.getPVEBattleDef().getRewardExp();
  in.pveLoseGoldRatio = config().getPVELoseRewardGoldRatio();
  const EndPVEMapInfo map = logic().getEndPVEMapInfo();
  in.mapWin = map.getWin();
  in.mapFirstClear = map.getFirstClear();
  in.mapRewardGold = map.getPVEMapBattleDef().getRewardGold();
  in.mapRewardExp = map.getPVEMapBattleDef().getRewardExp();
  in.mapPrizeGem = map.getPVEMapBattleDef().getPrizeGem();
  in.mapPrizeCardNum = map.getPVEMapBattleDef().getPrizeCardNum();
  in.mapLoseGoldRatio = config().getPVEMapLoseRewardGoldRatio();
  in.friendWin = logic().friendBattleWin;
  return in;
}

LeaguePageInputs BattleEntryGameLogic::leagueInputs() const {
  const EndLeagueInfo league = logic().getEndLeagueInfo();
  LeaguePageInputs in;
  in.casual = league.getCasual();
  in.win = league.getWin();
  in.streakBonus = league.getGetSteakBonus();
  in.firstTimeRaise = league.getFirstTimeRaiseLeague();
  // Turns one league definition into plain values, applied to the old and the new league alike.
  // The span is looked up by that definition's own id, so the two sides can differ in length.
  const auto side = [](const LeagueDef& def) {
    LeagueSide out;
    out.id = def.getLeagueId();
    out.loseScore = def.getLoseScore();
    out.span = GameLogic::getNextLeagueScore(def.getLeagueId());
    out.prizeDust = def.getPrizeDust();
    out.prizeGold = def.getPrizeGold();
    out.prizeGems = def.getPrizeGem();
    return out;
  };
  in.oldLeague = side(league.getOldLeagueDef());
  in.newLeague = side(league.getNewLeagueDef());
  in.newScore = player().getScore();
  in.winScore = config().getLeagueWinScore();
  in.winScoreWithStreak = config().getLeagueWinScoreOfSteakBonus();
  in.raiseRatio = config().getLeagueRaiseLeagueScoreRatio();
  in.scoreInLeague = [](int score) { return GameLogic::getCurrentLeagueScore(score); };
  return in;
}

std::vector<ResultHero> BattleEntryGameLogic::resultTeam(int teamType) const {
  std::vector<ResultHero> heroes;
  for (cHero* hero : player().getHeroTeam(static_cast<HeroTeamType>(teamType))) {
    if (!hero || !hero->getHeroDef()) continue;
    ResultHero out;
    out.heroId = hero->getHeroDef()->getId();
    // Experience as a share of what the level requires: 30 of 120 gives 0.25. A requirement of 0
    // gives 0 and avoids a division by zero.
    const auto part = [](float exp, float required) { return required > 0 ? exp / required : 0.0f; };
    out.startFraction = part(hero->getLastExp(), hero->getLastRequireExp());
    out.endFraction = part(hero->getCurrentExp(), hero->getCurrentRequireExp());
    out.lastLevel = hero->getLastLevel();
    out.level = hero->getCurrentLevel();
    heroes.push_back(out);
  }
  return heroes;
}

std::string BattleEntryGameLogic::opponentName() const { return player().getOpponentName(); }

std::vector<WonCard> BattleEntryGameLogic::takeResultCards(int mode, const ResultRewards& rewards) {
  std::vector<WonCard> cards;
  // Only modes 3 and 8 set a prize hero. The hero is looked up only when `rewards` names prize
  // slots, so other modes normally go straight to the level-up cards.
  int prizeHero = 0;
  if (mode == 3) prizeHero = logic().getEndPVEInfo().getPVEBattleDef().getPrizeHeroId();
  if (mode == 8) prizeHero = logic().getEndPVEMapInfo().getPVEMapBattleDef().getPrizeHeroId();
  if (HeroDef* hero = rewards.prizeCardSlots.empty() ? nullptr : HeroDefInventory::Singleton()->find(prizeHero)) {
    for (int slot : rewards.prizeCardSlots) {
      CardDef* card = hero->getCard(slot);
      if (!card) continue;
      // Set before the card is copied, since wonCard() reads the owner from the definition. This
      // writes to the inventory's own card definition, so later readers of it see this owner too.
      card->setOwnerHeroId(prizeHero);
      cards.push_back(wonCard(*card));
    }
  }
  // Team type 0 stands for no team: only the prize cards are returned.
  if (!rewards.teamType) return cards;
  for (cHero* hero : player().getHeroTeam(static_cast<HeroTeamType>(rewards.teamType))) {
    if (!hero || !hero->getHeroDef()) continue;
    for (const WonCard& card :
         levelUpCards(cardsOf(*hero->getHeroDef()), hero->getLastLevel(), hero->getCurrentLevel())) {
      // Only level-up cards are flagged as new here; the prize cards above are returned without
      // this call.
      logic().setCardNewNotice(card.cardId, true);
      cards.push_back(card);
    }
  }
  return cards;
}

// The order of the tests matters: readDeck() fills `deck`, and offers() may look at it only after
// that has succeeded.
bool BattleEntryGameLogic::offersAutoInsert(int cardId) const {
  const CardDef* card = CardDefInventory::Singleton()->find(cardId);
  auto_insert::Deck deck;
  return card && auto_insert::readDeck(*card, deck) && auto_insert::offers(deck);
}

void BattleEntryGameLogic::autoInsert(int cardId, std::function<void()> done) {
  const CardDef* card = CardDefInventory::Singleton()->find(cardId);
  std::array<int, 8> counts{};
  // apply() fills `counts`, one entry for each of the hero's eight card slots, which are then sent
  // to the controller. When the card is unknown or no deck takes it, nothing is sent and `done`
  // runs at once, so the caller still goes on.
  if (!card || !auto_insert::apply(*card, counts)) {
    engine::log("Error: no deck takes card %d", cardId);
    done();
    return;
  }
  await({GameLogicEvent::EditHeroCardsSuccess}, [done = std::move(done)](int) { done(); });
  logic().editHeroCards(card->getOwnerHeroId(), 0, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5],
                        counts[6], counts[7]);
}

void BattleEntryGameLogic::addOpponentAsFriend(std::function<void(FriendRequest)> done) {
  const cOtherPlayer* opponent = logic().getLastOpponentInfo();
  if (!opponent) {
    done(FriendRequest::NotFound);
    return;
  }
  // Kept by value because the callbacks below run later and should not depend on the opponent
  // pointer.
  const int id = opponent->getPlayerId();
  // Two requests in a row: the friend request goes out only after the player's info has arrived. A
  // NotFound answer ends it there, and the second wait then separates a new request from one
  // already sent.
  await({GameLogicEvent::RequestPlayerInfoSuccess, GameLogicEvent::RequestPlayerInfoNotFound},
        [this, id, done](int event) {
          if (event == GameLogicEvent::RequestPlayerInfoNotFound) {
            done(FriendRequest::NotFound);
            return;
          }
          await({GameLogicEvent::AddFriend, GameLogicEvent::AddFriendAlreadySent}, [done](int sent) {
            done(sent == GameLogicEvent::AddFriend ? FriendRequest::Sent : FriendRequest::AlreadySent);
          });
          logic().addFriend(id);
        });
  logic().requestPlayerInfo(id);
}

int BattleEntryGameLogic::shareVideoRewardGems() const {
  // Returns 0 while time remains until the next reward, so 0 means nothing to claim now.
  return logic().getShareVideoRewardRemainDuration() == cDuration(0) ? config().getShareVideoPrizeGem() : 0;
}

void BattleEntryGameLogic::redeemShareVideoReward(std::function<void()> done) {
  await({GameLogicEvent::RedeemShareVideoRewardSuccess}, [done](int) { done(); });
  logic().redeemShareVideoReward();
}

void BattleEntryGameLogic::signUpAndStart(std::function<void(int state)> state, std::function<void()> done) {
  if (signUpRunning()) {
    // Joining a running chain swaps the listeners and keeps its progress: the former caller hears
    // no more, and the new one gets stages from the next one on.
    mSignUp->state = std::move(state);
    mSignUp->done = std::move(done);
    // Joined while the chain waits for the realtime connection: one more attempt.
    if (mSignUp->stage == kRealtimeStage)
      if (cGameServices* services = cGameServices::shared()) services->connectToPhoton();
    return;
  }
  // A new chain: whatever an older one still hears goes to its own listeners.
  mSignUp = std::make_shared<SignUpChain>();
  mSignUp->state = std::move(state);
  mSignUp->done = std::move(done);
  mSignUp->running = true;
  // A new sign-up has to go through completion again. Left at Requested, completeSignUp() would
  // answer at once without asking for the new account's data.
  mCompletion = Completion::None;
  mSignedUpRequests.clear();
  // The chain's stages and end go to whoever listens now.
  std::shared_ptr<SignUpChain> chain = mSignUp;
  // Holds the chain it was made for, not mSignUp, so a late event of an old chain cannot change a
  // newer one. The stage is stored before the listener runs, so a listener that calls
  // signUpAndStart() finds the current stage.
  auto relay = [chain](int stage) {
    chain->stage = stage;
    if (chain->state) chain->state(stage);
  };
  // After a successful sign-up the stages are 1 while resource files are still being patched
  // (skipped if they are complete), 2 when player data is requested, 3 when it has arrived, 4 when
  // purchases are settled and 5 while waiting for the connection.
  await({GameLogicEvent::SignUpSuccess},
        [this, relay](int) { completeSignUp(relay, [this, relay] { loadPlayer(relay); }); });
  // A failure's popup takes the game back to its start: the chain is over.
  await({GameLogicEvent::ConnectingError, GameLogicEvent::ForceUpdate, GameLogicEvent::Maintenance,
         GameLogicEvent::SimultaneouslyLogin, GameLogicEvent::ActionFail},
        [chain](int) { chain->running = false; });
  logic().signUp(player().getDisplayName(), player().getGameCenterId());
}

// Past the sign-up itself a chain runs only for the account it made (a controller started
// afresh has none).
bool BattleEntryGameLogic::signUpRunning() const {
  // Stage 0 means nothing has been relayed yet, so a controller that still needs a sign-up is
  // expected. From stage 1 on, the same answer means the account is gone and the chain no longer
  // counts as running.
  return mSignUp->running && (mSignUp->stage == 0 || !logic().needSignUp());
}

void BattleEntryGameLogic::watchSignUp(std::function<void()> heard) {
  // This is a separate wait with its own callback, so it hears the event alongside
  // signUpAndStart() and does not use up that one's.
  await({GameLogicEvent::SignUpSuccess}, [heard = std::move(heard)](int) {
    if (heard) heard();
  });
}

void BattleEntryGameLogic::completeSignUp(std::function<void(int state)> state, std::function<void()> requested) {
  // Several callers can ask for completion, but the work is done once. After the request
  // `requested` runs at once, during patching it is queued, and only the first caller goes on to
  // the steps below, so only its `state` hears stages 1 and 2.
  if (mCompletion == Completion::Requested) {
    if (requested) requested();
    return;
  }
  if (requested) mSignedUpRequests.push_back(std::move(requested));
  if (mCompletion == Completion::Patching) return;
  GameLogic& game = logic();
  if (game.tutorialMode) {
    game.isTutorialStepAndPass(59);
    game.saveTutorialStep();
  }
  game.tutorialMode = false;
  game.setTutorialTriggerStepAll(1);
  game.saveTutorialTriggerStep();
  // Set before anything is requested or waited for, so that a call arriving in between joins the
  // queue and does not start a second round.
  mCompletion = Completion::Patching;
  auto request = [this, state] {
    if (state) state(2);
    logic().resetData();
    logic().requestPlayerData();
    // Set before the queue runs, so a callback that calls completeSignUp() again is answered at
    // once. The exchange empties the member first, which keeps the loop's list fixed while
    // callbacks run.
    mCompletion = Completion::Requested;
    for (auto& heard : std::exchange(mSignedUpRequests, {})) heard();
  };
  if (game.isResourceFilesPatchCompleted()) {
    request();
    return;
  }
  if (state) state(1);
  await({GameLogicEvent::PatchResourceFileSuccess}, [request](int) { request(); });
}

void BattleEntryGameLogic::loadPlayer(const std::function<void(int state)>& state) {
  std::shared_ptr<SignUpChain> chain = mSignUp;
  // Only listens here, because completeSignUp() has already sent the data request. Each later step
  // registers its own wait from inside the previous answer, which keeps purchases, event hero and
  // connection strictly in sequence.
  await({GameLogicEvent::RequestPlayerDataSuccess}, [this, state, chain](int) {
    state(3);
    await({GameLogicEvent::ProceedIncompletedIAPItemSuccess}, [this, state, chain](int) {
      state(4);
      await({GameLogicEvent::RequestDrawEventHeroSuccess}, [this, state, chain](int) {
        state(kRealtimeStage);
        // Failures meanwhile are the screen's reconnect procedure's; this waits
        // for the connection whoever made it.
        await({GameLogicEvent::PhotonConnected}, [chain](int) {
          // The chain is marked finished before `done` runs, so a `done` that calls
          // signUpAndStart() begins a new chain and doesn't join this one. Clearing both listeners
          // also frees what they captured.
          chain->running = false;
          chain->state = nullptr;
          if (auto done = std::exchange(chain->done, nullptr)) done();
        });
        if (cGameServices* services = cGameServices::shared()) services->connectToPhoton();
      });
      logic().requestDrawEventHero();
    });
    logic().proceedIncompletedIAPItem();
  });
}

StartupFiles BattleEntryGameLogic::startupFiles() const {
  return {logic().getCurrentResourceFilePatchingProgress(), logic().currentPatchedFileCount(),
          logic().totalPatchFileCount()};
}

int BattleEntryGameLogic::lastGems() const { return player().getLastGem(); }
int BattleEntryGameLogic::lastGold() const { return player().getLastGold(); }

void BattleEntryGameLogic::reportBattleResult(const std::string& action, bool won, std::function<void()> done) {
  // Ties the battle screen's action name to the controller method to call and the event that
  // answers it. An action without a row here is not sent to the controller.
  struct Route {
    const char* action;
    void (GameLogic::*call)();
    int event;
  };
  static const Route kRoutes[] = {
      {"pvpWinLeagueBattle", &GameLogic::pvpWinLeagueBattle, GameLogicEvent::WinReply},
      {"pvpLoseLeagueBattle", &GameLogic::pvpLoseLeagueBattle, GameLogicEvent::LoseReply},
      {"pvpEndFriendBattle", &GameLogic::pvpEndFriendBattle, GameLogicEvent::EndFriendBattleReply},
      {"winPVEMap", &GameLogic::winPVEMap, GameLogicEvent::WinPVEMapReply},
      {"losePVEMap", &GameLogic::losePVEMap, GameLogicEvent::LosePVEMapReply},
  };
  // The backend hears only that a friend battle ended: the result screen reads who won here.
  if (action == "pvpEndFriendBattle") logic().friendBattleWin = won;
  for (const Route& route : kRoutes) {
    if (action != route.action) continue;
    // The row's reply event is awaited before the call. With "winPVEMap", for example, winPVEMap()
    // is called and `done` runs on WinPVEMapReply.
    await({route.event}, [done](int) { done(); });
    (logic().*route.call)();
    return;
  }
  engine::log("[Entry] No controller action %s: the battle's result goes on unreported", action.c_str());
  // An unknown action still answers, so the caller isn't left waiting for a reply that can't come.
  done();
}

}  // namespace battle_entry

namespace battle_entry {

void BattleEntryGameLogic::request(int success, const char* action, const std::function<void()>& send,
                                   std::function<void(bool)> done) {
  // Shared between the waiters and the check after send(), so whichever gets there first takes the
  // function and the other finds it empty. `done` therefore runs at most once.
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
  await({success, GameLogicEvent::ConnectingError, GameLogicEvent::ForceUpdate, GameLogicEvent::Maintenance,
         GameLogicEvent::SimultaneouslyLogin, GameLogicEvent::ActionFail},
        [answer, success](int event) {
          if (auto run = std::exchange(*answer, nullptr)) run(event == success);
        });
  send();
  // A non-empty answer means no reply came during send(). If the action is not in progress either,
  // none is expected, and false is reported now. If it is in progress, the answer is left to the
  // waiters.
  if (*answer && !logic().isActionInProgress(action)) {
    engine::log("The controller did not send %s", action);
    // The waiters stay until an event spends them; the spent answer makes them silent.
    if (auto run = std::exchange(*answer, nullptr)) run(false);
  }
}

int BattleEntryGameLogic::refillPrice() const { return config().getPlayerGemsForRefillAllStamina(); }

// The action name must be the one the controller tracks for this call, since request() uses it to
// tell whether the request was sent.
void BattleEntryGameLogic::refillStamina(std::function<void(bool)> done) {
  request(
      GameLogicEvent::AllStaminaRefilled, "refillAllStamina", [this] { logic().refillAllStamina(); }, std::move(done));
}

int BattleEntryGameLogic::playBattleMissionProgress() const { return player().getMissionPlayBattleGemProgress(); }
int BattleEntryGameLogic::playBattleMissionMax() const { return config().getMissionPlayBattleGemMaxBattle(); }
int BattleEntryGameLogic::playBattleMissionReward() const { return config().getMissionPlayBattleGemRewardGem(); }

void BattleEntryGameLogic::openStoreReview() {
  // The same setting the forced update's store page reads.
  const std::string store =
      engine::UserDefault::getInstance()->getStringForKey("STORE_IDENTIFIER", "com.quellmoor.game");
  // Without an application object this does nothing.
  if (cApplication* app = cApplication::sharedApplication()) app->extAppStore(store, true);
}

int BattleEntryGameLogic::ratingPrizeDust() const { return config().getRatingPrizeDust(); }

// `done` gets true only on RedeemRatingRewardSuccess; the failure events and an unsent request
// both give false.
void BattleEntryGameLogic::redeemRatingReward(std::function<void(bool)> done) {
  request(
      GameLogicEvent::RedeemRatingRewardSuccess, "redeemRatingReward", [this] { logic().redeemRatingReward(); },
      std::move(done));
}

}  // namespace battle_entry
