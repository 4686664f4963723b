/*
 * Watches a battle for broken rules in two ways. The notification handlers pass through step,
 * which follows the expected cycle of a turn and stores the first notification that comes out of
 * order. check inspects the current state (mana, hands, the place of every card, hit points) and
 * returns a description of the first problem, or an empty string. A stored order error takes
 * precedence and is returned by every later check.
 */
#include "battle/headless/BattleInvariants.h"

#include <algorithm>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"

namespace {
// The hand limit is also written out in the message in check, so both need changing together.
constexpr int kHandCap = 8;
constexpr int kMaxMana = 10;

// Counts pointers, so it finds that very card object and not a copy; a card listed twice gives 2
// and breaks the rules below.
template <typename Range>
int countOf(const Range& range, const SkillCard* card) {
  return static_cast<int>(std::count(range.begin(), range.end(), card));
}
}  // namespace

std::string BattleInvariants::check() const {
  if (!mOrderError.empty()) return mOrderError;
  const BattleLogic& logic = mLogic;
  if (logic.getCurrentTurn() > 0) {
    // Base mana grows by one every second turn up to the cap. Starting from 3, turn 1 gives 3,
    // turns 2 and 3 give 4, and turn 14 reaches 10. Turn 0 is skipped.
    const int expected = std::min(kMaxMana, logic.get1stTurnMana() + logic.getCurrentTurn() / 2);
    if (logic.getBaseMana() != expected)
      return "mana " + std::to_string(logic.getBaseMana()) + " in turn " + std::to_string(logic.getCurrentTurn()) +
             ", expected " + std::to_string(expected);
  }
  if (BattlePlayer* active = logic.getActivePlayer(); active && active->getRemainMana() < 0)
    return active->toString() + " overspent its mana";
  for (BattlePlayer* player : logic.getPlayers()) {
    const std::string who = player->toString();
    if (player->getHandCardCount() > kHandCap) return who + " holds more than 8 cards";
    int inHandLocation = 0;
    for (SkillCard* card : player->getCards()) {
      const BattleHero* owner = card->getOwner();
      const int deck = owner ? countOf(owner->getAvailableCardArray(), card) : 0;
      const int hand = countOf(player->getHandCards(), card);
      const int selected = countOf(logic.selectedCards(), card);
      const int queued = countOf(logic.getResolveQueue(), card);
      // A queued draw has taken the card off its deck; it reaches the hand when the
      // task runs.
      int drawing = 0;
      for (const BattleLogicTask& task : logic.getTasks())
        drawing += task.kind == BattleLogicTaskId::DrawCard && task.card == card ? 1 : 0;
      // The heart of the check: a card may be in one place at most, and that place must match its
      // location value.
      const int places = deck + hand + selected + queued + drawing;
      bool ok = false;
      switch (card->getLocation()) {
        case CardLocation::Deck:
          // During a queued draw the location still says Deck although the card has left the deck
          // list, so either place is accepted, but not both.
          ok = (deck == 1 || drawing == 1) && places == 1;
          break;
        case CardLocation::Hand:
        case CardLocation::Selecting:
          ok = hand == 1 && places == 1;
          ++inHandLocation;
          break;
        case CardLocation::Selected:
          // A selected card moves from the selection to the resolve queue without a change of
          // location.
          ok = (selected == 1 || queued == 1) && places == 1;
          break;
        case CardLocation::Used:
          // A used card may still sit in the queue once; being anywhere else as well makes places
          // larger than queued.
          ok = places == queued && queued <= 1;
          break;
        case 0:
          ok = places == 0;
          break;
        default:
          ok = false;
          break;
      }
      if (!ok)
        return who + ": card " + card->toString() + " #" + std::to_string(card->getInstId()) + " at location " +
               std::to_string(card->getLocation()) + " is in " + std::to_string(deck) + " deck(s), " +
               std::to_string(hand) + " hand(s), " + std::to_string(selected) + " selection(s), " +
               std::to_string(queued) + " queue place(s), " + std::to_string(drawing) + " draw(s)";
    }
    // Catches what the loop over the player's own cards cannot see, such as a card in the hand
    // list that is missing from getCards.
    if (inHandLocation != player->getHandCardCount()) return who + ": hand list and hand locations disagree";
    for (BattleHero* unit : player->getHeroArray())
      if (unit->getHP() < 0 || unit->getHP() > unit->getMaxHP())
        return who + ": " + unit->toString() + " has HP " + std::to_string(unit->getHP()) + "/" +
               std::to_string(unit->getMaxHP());
  }
  return {};
}

void BattleInvariants::step(Expect seen, Expect next, const char* name) {
  // Simulations send the same notifications and would upset the live order. After the first error
  // nothing more is recorded, so the original cause is kept.
  if (mLogic.getSimulationEnabled() || !mOrderError.empty()) return;
  if (mExpect != seen) {
    mOrderError =
        std::string("notification ") + name + " out of order in turn " + std::to_string(mLogic.getCurrentTurn());
    return;
  }
  mExpect = next;
}

// The handlers form a ring: after onPostTurnEnd the next turn has to start with onPreTurnBegin,
// while onStartGame fits at the beginning only.
void BattleInvariants::onStartGame() { step(Expect::Start, Expect::PreTurnBegin, "onStartGame"); }
void BattleInvariants::onPreTurnBegin() { step(Expect::PreTurnBegin, Expect::TurnBegin, "onPreTurnBegin"); }
void BattleInvariants::onTurnBegin(BattlePlayer*) { step(Expect::TurnBegin, Expect::TurnEnd, "onTurnBegin"); }
void BattleInvariants::onTurnEnd(BattlePlayer*) { step(Expect::TurnEnd, Expect::PostTurnEnd, "onTurnEnd"); }
void BattleInvariants::onPostTurnEnd() { step(Expect::PostTurnEnd, Expect::PreTurnBegin, "onPostTurnEnd"); }
void BattleInvariants::onGameOver(BattlePlayer*) {
  // Accepted at any point of a turn. No handler expects Over, so a turn notification after the end
  // of the game is reported as out of order.
  if (!mLogic.getSimulationEnabled()) mExpect = Expect::Over;
}
