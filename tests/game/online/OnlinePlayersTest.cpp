// The online players in one process, with the other device scripted through a fake room.

#include <gtest/gtest.h>

#include "FakeMatchRoom.h"
#include "GameTestSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/headless/BattleDriver.h"
#include "battle/headless/BattleInvariants.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "framework/core/cEventDispatcher.h"
#include "game/pvp/BattlePlayerOnline.h"
#include "game/pvp/OnlineBattleSetup.h"
#include "game/pvp/PVPOnlineContext.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"

namespace quellmoor::test {
namespace {

using realtime::Hashtable;
using realtime::Value;

// Hears whom the rules mark disconnected.
struct DisconnectWatcher : BattleEventListener {
  std::vector<BattlePlayer*> marked;
  void onDisconnceted(BattlePlayer* player) override { marked.push_back(player); }
  bool followsSimulations() override { return false; }
};

class OnlinePlayersTest : public GameTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) << error;
    registerOnlineBattlePlayers();
    context.protocol = &protocol;
    context.events = &events;
    context.isRealtimeConnected = [] { return true; };
    context.isOpponentConnected = [] { return true; };
    context.runLater = [this](double seconds, std::function<void()> call) {
      later.emplace_back(now + seconds, std::move(call));
    };
    PVPOnlineContext::install(&context);
  }
  void TearDown() override {
    driver.reset();
    BattleLogic::Singleton().release();
    BattleLogic::Singleton().setClock(nullptr);
    PVPOnlineContext::install(nullptr);
  }

  static PVPSide side(const std::string& name, std::vector<int> heroIds) {
    PVPSide s{name, {}};
    for (int id : heroIds) s.heroes.emplace_back(id, std::vector<int>(kHeroCardSlotCount, 1));
    return s;
  }

  // This device is the room's creator (P1); the opponent starts.
  void startBattle() {
    BattleLogic& rules = BattleLogic::Singleton();
    rules.setClock(&clock);
    rules.setReplayDirectory({});
    rules.setSaveReplayData(false);
    rules.seedRandom(3);
    players = buildPVPBattlePlayers(side("1001", {1008, 1005, 1018}), side("2002", {1016, 1010, 1006}), true);
    rules.initialize(players, false);
    rules.addEventListener(&watcher);
    driver = std::make_unique<BattleDriver>(rules, clock);
    driver->attach();
  }

  // The opponent's side of the room: its properties, then its event.
  void opponentSends(int code, const Hashtable& properties = {}) {
    room.properties.merge(properties);
    SentEvent event;
    event.sender = 2;
    event.code = code;
    event.content = Value(int32_t(0));
    room.queue.push_back(std::move(event));
  }

  // Frames: the battle, the events of the room (both devices see every one) and the calls
  // that are due; one second of game time per 60 frames.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      driver->frame();
      while (!room.queue.empty()) {
        SentEvent event = room.queue.front();
        room.queue.pop_front();
        FakeMatchRoom::deliver(protocol, room.a, event);
      }
      now += 1.0 / 60.0;
      for (auto it = later.begin(); it != later.end();) {
        if (it->first > now) {
          ++it;
          continue;
        }
        auto call = std::move(it->second);
        it = later.erase(it);
        call();
      }
    }
  }

  FakeMatchRoom room;
  cEventDispatcher events;
  PVPTurnProtocol protocol{room.a,
                           PVPTurnProtocol::Hooks{[this](int e) { events.dispatchEvent(e); }, [this] { return state; },
                                                  [this](PVPGameState s) { state = s; }, [] { return false; }}};
  PVPGameState state = PVPGameState::WaitingStartGame;
  PVPOnlineContext context;
  LockstepBattleClock clock;
  std::unique_ptr<BattleDriver> driver;
  std::vector<BattlePlayer*> players;
  DisconnectWatcher watcher;
  double now = 0;
  std::vector<std::pair<double, std::function<void()>>> later;
};

TEST_F(OnlinePlayersTest, AnOpponentWhoseMovesTheRulesKeepRefusingIsTreatedAsDisconnected) {
  startBattle();
  frames(5);
  EXPECT_EQ(room.a.sentCodes, (std::vector<int>{51}));  // this side's Ready
  opponentSends(51, Hashtable{{"RandomPool", Value("0.5 0.25 0.75")}, {"Ready_P2", Value(true)}});
  frames(120);
  auto* remote = static_cast<BattlePlayerOnlineRemote*>(players[1]);
  ASSERT_EQ(BattleLogic::Singleton().getActivePlayer(), remote);
  ASSERT_NE(std::find(room.a.sentCodes.begin(), room.a.sentCodes.end(), 53), room.a.sentCodes.end());

  // A decision naming a card the opponent cannot have.
  const Hashtable decision{{"drawnCardIds", Value(Hashtable{})},
                           {"threwCardIds", Value(PVPTurnProtocol::toList({999999}))},
                           {"isPenelty", Value(false)}};
  opponentSends(52, Hashtable{{"Decision_P2", Value(decision)}});
  frames(60 * (BattlePlayerOnlineRemote::kMaxRefusedReplays - 2));
  EXPECT_FALSE(remote->gaveUpOnOpponent());
  frames(60 * 4);
  EXPECT_TRUE(remote->gaveUpOnOpponent());
  EXPECT_EQ(watcher.marked, (std::vector<BattlePlayer*>{remote}));
  // And it stops asking.
  const std::size_t pending = later.size();
  frames(600);
  EXPECT_EQ(later.size(), pending);
  EXPECT_EQ(watcher.marked.size(), 1u);
}

TEST_F(OnlinePlayersTest, AReplayDueWhileOutOfTheRoomWaitsAndPlaysTheWholeDecisionOnceBack) {
  bool inRoom = true;
  context.isOpponentConnected = [&inRoom] { return inRoom; };
  startBattle();
  frames(5);
  opponentSends(51, Hashtable{{"RandomPool", Value("0.5 0.25 0.75")}, {"Ready_P2", Value(true)}});
  frames(120);
  BattleLogic& rules = BattleLogic::Singleton();
  auto* remote = static_cast<BattlePlayerOnlineRemote*>(players[1]);
  ASSERT_EQ(rules.getActivePlayer(), remote);
  ASSERT_GT(remote->getDrawCardPending(), 0);

  // The opponent draws the cards due from the top of its first hero's deck and plays the
  // first card it can pay for.
  BattleHero* hero = remote->getHero(0);
  const std::vector<SkillCard*>& deck = hero->getAvailableCardArray();
  ASSERT_GE(deck.size(), static_cast<std::size_t>(remote->getDrawCardPending()));
  std::vector<int> drawnIds;
  std::vector<SkillCard*> choices(remote->getHandCards().begin(), remote->getHandCards().end());
  for (int i = 0; i < remote->getDrawCardPending(); ++i) {
    SkillCard* card = deck[deck.size() - 1 - static_cast<std::size_t>(i)];
    drawnIds.push_back(card->getCardId());
    choices.push_back(card);
  }
  const int mana = rules.getCurrentMana() - remote->getManaUsed();
  const auto playable = std::find_if(choices.begin(), choices.end(), [mana](SkillCard* card) {
    return card->getManaCost() <= mana && !card->getCardDef()->getRequireSafeSelect();
  });
  ASSERT_NE(playable, choices.end()) << "a card the opponent can pay for";
  const int playedId = (*playable)->getCardId();
  const Hashtable decision{{"drawnCardIds", Value(PVPTurnProtocol::toList(drawnIds))},
                           {"threwCardIds", Value(PVPTurnProtocol::toList({playedId}))},
                           {"isPenelty", Value(false)}};
  const int usedBefore = rules.getUsedCardCount();
  opponentSends(52, Hashtable{{"Decision_P2", Value(decision)}});
  frames(1);
  // The draws are queued, so the selection waits for a retry; this device drops out of the
  // room before it is due, and out of the room the properties read empty.
  ASSERT_FALSE(later.empty()) << "a replay is due";
  inRoom = false;
  Hashtable kept = std::move(room.properties);
  room.properties = Hashtable{};
  frames(60 * 5);
  EXPECT_EQ(rules.getActivePlayer(), remote);
  EXPECT_EQ(room.properties.size(), 0u) << "no turn resolved from the empty room";
  EXPECT_EQ(rules.getUsedCardCount(), usedBefore) << "nothing played";

  // Back in the room: the decision is there again and is played whole.
  kept.merge(room.properties);
  room.properties = std::move(kept);
  inRoom = true;
  frames(60 * 5);
  const PVPDecision resolved = protocol.getLastPVPResolvedDecision();
  EXPECT_EQ(resolved.drawnCardIds, drawnIds);
  EXPECT_EQ(resolved.threwCardIds, std::vector<int>{playedId});
  EXPECT_FALSE(resolved.isPenelty);
  EXPECT_EQ(rules.getUsedCardCount(), usedBefore + 1) << "the chosen card played";
  EXPECT_FALSE(remote->gaveUpOnOpponent());
}

// The opponent plays its last card: nothing left to draw, one card in hand. Its device opens
// the turn quickly and says which card it chose before this device has opened the turn.
TEST_F(OnlinePlayersTest, AChoiceThatArrivesBeforeTheTurnOpensHereWaitsForItAndTheMatchGoesOn) {
  startBattle();
  BattleLogic& rules = BattleLogic::Singleton();
  auto* remote = static_cast<BattlePlayerOnlineRemote*>(players[1]);
  SkillCard* last = nullptr;
  for (int h = 0; h < remote->getHeroCount(); ++h) {
    std::vector<SkillCard*>& deck = remote->getHero(h)->getAvailableCardArray();
    for (SkillCard* card : deck) {
      const bool playable = !last && card->getManaCost() <= 1 && !card->getCardDef()->getRequireSafeSelect();
      card->setLocation(playable ? CardLocation::Hand : CardLocation::Used);
      if (playable) last = card;
    }
    deck.clear();
  }
  for (SkillCard* card : std::vector<SkillCard*>(remote->getHandCards().begin(), remote->getHandCards().end()))
    if (card != last) card->setLocation(CardLocation::Used);
  remote->maintain();
  remote->setFirstTurnTotalDraw(0);
  ASSERT_NE(last, nullptr) << "a card of one mana";
  ASSERT_EQ(remote->getHandCardCount(), 1);

  frames(5);
  opponentSends(51, Hashtable{{"RandomPool", Value("0.5 0.25 0.75")}, {"Ready_P2", Value(true)}});
  int guard = 0;
  while (!(rules.getCurrentPhase() == BattlePhase::PreTurnBegin && rules.getActivePlayer() == remote) && ++guard < 600)
    frames(1);
  ASSERT_EQ(rules.getCurrentPhase(), BattlePhase::PreTurnBegin) << "the opponent's turn is opening here";
  // Its choice, handed over before the next frame opens the turn.
  const Hashtable choice{{"drawnCardIds", Value(Hashtable{})},
                         {"threwCardIds", Value(PVPTurnProtocol::toList({last->getCardId()}))},
                         {"isPenelty", Value(false)}};
  opponentSends(56, Hashtable{{"Decision_P2", Value(choice)}});
  while (!room.queue.empty()) {
    FakeMatchRoom::deliver(protocol, room.a, room.queue.front());
    room.queue.pop_front();
  }
  frames(60);

  EXPECT_FALSE(rules.isGameOver()) << "won by " << (rules.getWinner() ? rules.getWinner()->toString() : "-");
  EXPECT_EQ(rules.getCurrentPhase(), BattlePhase::ActionTime);
  EXPECT_NE(std::find(room.a.sentCodes.begin(), room.a.sentCodes.end(), 53), room.a.sentCodes.end())
      << "this side waits in the opponent's turn";
  EXPECT_NE(last->getLocation(), CardLocation::Hand) << "the chosen card is played once the turn has opened";
}

TEST_F(OnlinePlayersTest, AnOpponentRewritingItsDecisionAfterItsTurnEndedSelectsNothing) {
  startBattle();
  BattleInvariants invariants(BattleLogic::Singleton());
  frames(5);
  opponentSends(51, Hashtable{{"RandomPool", Value("0.5 0.25 0.75")}, {"Ready_P2", Value(true)}});
  frames(120);
  BattlePlayer* remote = players[1];
  ASSERT_EQ(BattleLogic::Singleton().getActivePlayer(), remote);

  // Its turn: the pending draws from its first unit's cards, no card used, so the turn ends.
  std::vector<int> drawn;
  for (int slot = 0; slot < remote->getDrawCardPending(); ++slot)
    drawn.push_back(remote->getHero(0)->getHeroDef()->getCard(slot)->getCardId());
  ASSERT_FALSE(drawn.empty());
  auto decision = [](const std::vector<int>& draws, const std::vector<int>& thrown) {
    return Hashtable{{"Decision_P2", Value(Hashtable{{"drawnCardIds", Value(PVPTurnProtocol::toList(draws))},
                                                     {"threwCardIds", Value(PVPTurnProtocol::toList(thrown))},
                                                     {"isPenelty", Value(false)}})}};
  };
  opponentSends(52, decision(drawn, {}));
  frames(120);
  ASSERT_TRUE(BattleLogic::Singleton().getEndTurnConfirmed());
  ASSERT_EQ(BattleLogic::Singleton().getActivePlayer(), remote) << "the turn's end is still being played";
  ASSERT_FALSE(remote->getHandCards().empty());
  SkillCard* held = remote->getHandCards().front();

  // Then it says it used a card of its hand after all, with an optional move.
  opponentSends(56, decision(drawn, {held->getCardId()}));
  frames(180);
  EXPECT_EQ(held->getLocation(), CardLocation::Hand);
  EXPECT_EQ(invariants.check(), "");
}

}  // namespace
}  // namespace quellmoor::test
