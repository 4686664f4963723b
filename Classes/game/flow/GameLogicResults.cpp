// Battle results: wins confirmed by the backend, losses settled here the way the
// backend settles them, each filling the record the result screen reads.
#include <algorithm>
#include <optional>

#include "framework/app/cApplication.h"
#include "game/GameLogic.h"
#include "game/GameSettings.h"
#include "game/analytics/AnalyticsUtils.h"
#include "game/flow/ReplyReading.h"
#include "model/CardDef.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

using engine::Dictionary;
using reply_reading::readInt;

namespace {

// Applies the outcome of league, friend and campaign battles to the player. Wins and friend
// battles wait for the backend's reply, while losses are worked out and applied at once from the
// local configuration. Except for friend battles, each path fills an end-of-battle record, adds
// gold, gives the team its experience and then dispatches an event, so the record is complete when
// listeners run. The campaign paths take the battle definition from that same record, which must
// therefore be filled before they are called.
cGamePlayer& player() { return *cGamePlayer::singleton(); }
const GameConfig& config() { return *GameConfig::Singleton(); }

// Returns a copy, or nothing for an unknown id. Callers probe id + 1 and id - 1 with it, so a
// missing neighbour means the top or bottom league.
std::optional<LeagueDef> findLeague(int leagueId) {
  for (const LeagueDef& league : config().getLeagueDefs())
    if (league.getLeagueId() == leagueId) return league;
  return std::nullopt;
}

// Truncates toward zero: 25 at a ratio of 0.5 gives 12.
int scaled(int amount, float ratio) { return static_cast<int>(static_cast<float>(amount) * ratio); }

void gainGold(int amount) {
  // Has to run before addGold(), so that the last-gold value holds the balance before the gain.
  player().setLastGold(player().getGold());
  player().addGold(amount);
}

}  // namespace

// An unknown id falls back to the first configured league, and to a default LeagueDef when none
// are configured, so callers need no check.
LeagueDef GameLogic::getLeague(int leagueId) {
  if (auto league = findLeague(leagueId)) return *league;
  const auto& leagues = config().getLeagueDefs();
  return leagues.empty() ? LeagueDef() : leagues.front();
}

int GameLogic::getCurrentLeagueScore(int score) {
  int requirement = 0;
  // The last league whose requirement is met wins, so the definitions must be in ascending order.
  // With requirements 0, 100 and 300, a score of 150 gives 50.
  for (const LeagueDef& league : config().getLeagueDefs())
    if (score >= league.getScoreRequirement()) requirement = league.getScoreRequirement();
  return score - requirement;
}

// The width of a league's score band: requirements 100 and 300 give 200. It is 0 when there is no
// next league, so a caller must not divide by it unchecked.
int GameLogic::getNextLeagueScore(int leagueId) {
  auto next = findLeague(leagueId + 1);
  if (!next) return 0;
  return next->getScoreRequirement() - getLeague(leagueId).getScoreRequirement();
}

void GameLogic::updateHeroCardsByLevelUp(cHero* hero) {
  if (!hero) return;
  const HeroDef* def = hero->getHeroDef();
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
    CardDef* card = def->getCard(slot);
    // Compares with the hero's current level rather than the levels just gained, so cards unlocked
    // earlier are passed on again. Slots without a card or with an unlock level of 0 or less are
    // skipped.
    if (!card || card->getUnlockLevel() <= 0 || card->getUnlockLevel() > hero->getCurrentLevel()) continue;
    player().getPlayerCardInventory()->updatePlayerCardToQuantity(card, def->getCardMaxQuantity(slot, 0));
  }
}

// Each hero receives the full amount; it is not split across the team. The experience goes in
// first because the card update reads the resulting level.
void GameLogic::teamGainsExp(HeroTeamType team, int exp) {
  for (cHero* hero : player().getHeroTeam(team)) {
    hero->addHeroExp(exp);
    updateHeroCardsByLevelUp(hero);
  }
}

void GameLogic::pvpWinLeagueBattle() {
  if (!startAction("pvpWinLeagueBattle")) return;
  // Copied before sending, so the reply is settled in the mode the battle was sent with even if
  // the member changes meanwhile.
  const bool casual = _pvpCasual;
  if (!casual) {
    // Reports each hero's id for challenge type 0; commitPlayerChallenge() drops the ids that are
    // not the one the challenge asks for.
    for (cHero* hero : player().getHeroTeam(player().getCurrPvpTeamType()))
      commitPlayerChallenge(0, hero->getHeroDef()->getId());
    AnalyticsUtils::logPvpBattleWinCount();
  }
  const char* function = casual ? "winCasual" : "winBattle_1_1_3";
  const GameLogicAction& action = actionOf("pvpWinLeagueBattle");
  Dictionary* params = mergeCloudCodeHeader(Dictionary::create());
  // The reference captured by the reply keeps this object alive until the backend answers.
  engine::RefPtr<GameLogic> self(this);
  _backend->parseCloudFunction(
      function, params,
      [self, casual](Dictionary*, engine::Ref* result) {
        self->endAction("pvpEndLeagueBattle");
        // A nonzero header result leaves the player unchanged and dispatches no WinReply.
        if (self->handleCloudCodeHeader(result) != 0) return;
        self->settleLeagueWin(casual, dynamic_cast<Dictionary*>(result));
      },
      action.attempts, action.pause);
}

void GameLogic::settleLeagueWin(bool casual, Dictionary* result) {
  cGamePlayer& p = player();
  // A copy of the league from before the win; the old-league record and the opponent log below
  // still need it after the player has moved up.
  const LeagueDef league = getLeague(p.getLeagueId());
  _endLeagueInfo.setWin(true);
  _endLeagueInfo.setCasual(casual);
  _endLeagueInfo.setOldLeagueDef(league);
  // Starts out equal to the old league and is replaced only if the player moves up.
  _endLeagueInfo.setNewLeagueDef(league);
  _endLeagueInfo.setFirstTimeRaiseLeague(false);
  int gold = 0;
  int exp = 0;
  if (casual) {
    gold = config().getCasualRewardGold();
    exp = config().getCasualRewardExp();
    p.setLastGold(p.getGold());
    p.setLastGem(p.getGem());
    p.addGold(gold);
    p.setGem(_endLeagueInfo.getNewGem());
  } else {
    // The reply's total replaces the local one; without the key the current count is kept. It must
    // be stored before the leaderboard report reads it.
    p.setTotalWinBattleCount(readInt(result, "totalWinBattleCount", p.getTotalWinBattleCount()));
    cApplication::sharedApplication()->reportLeaderboardScore(game_settings::read(game_settings::kLeaderboardId),
                                                              p.getTotalWinBattleCount());
    const bool streak = result && result->getBool("getSteakBonus");
    _endLeagueInfo.setGetSteakBonus(streak);
    _endLeagueInfo.setNewGem(readInt(result, "newGem", p.getGem()));
    // Whether the streak score applies is the backend's decision; the amounts come from the local
    // configuration.
    const int gain = streak ? config().getLeagueWinScoreOfSteakBonus() : config().getLeagueWinScore();
    commitPlayerChallenge(1, gain);
    commitPlayerChallenge(2, readInt(result, "continuousWinCount"));
    exp = league.getRewardExp();
    gold = league.getRewardGold();
    int score = p.getScore() + gain;
    const std::optional<LeagueDef> next = findLeague(league.getLeagueId() + 1);
    // Only the directly following league is tried, so one win raises the player by one league at
    // most. With a requirement of 300, a score of 290 and a gain of 20 reach 310 and move up.
    if (next && score >= next->getScoreRequirement()) {
      // The prize depends on the backend's flag, so climbing back into a league after a drop does
      // not by itself pay it again.
      if (result && result->getBool("firstTimeRaiseLeague")) {
        p.addGold(next->getPrizeGold());
        p.addGem(next->getPrizeGem());
        p.addDust(next->getPrizeDust());
        p.setTopLeagueId(next->getLeagueId());
        // A full-stamina time of now means that no waiting time is left.
        p.setFullStaminaEndDateTime(getCurrentDateTime());
        _endLeagueInfo.setFirstTimeRaiseLeague(true);
        AnalyticsUtils::logPvpBattleLeagues(next->getName());
        AnalyticsUtils::logPvpBattleLeaguesBonus(next->getName());
      }
      p.setLeagueId(next->getLeagueId());
      // A raise pays the new league's rewards instead of the old league's, not both.
      exp = next->getRewardExp();
      gold = next->getRewardGold();
      _endLeagueInfo.setNewLeagueDef(*next);
      // Lifts the score further above the new requirement. With a lose score of 15 and a ratio of
      // 0.5, the 310 above becomes 317, as the 7.5 is truncated.
      score += static_cast<int>(static_cast<float>(next->getLoseScore()) * config().getLeagueRaiseLeagueScoreRatio());
    }
    // Taken after any league prize gold was added, so the difference to the new balance is the
    // battle reward alone.
    p.setLastGold(p.getGold());
    p.setLastGem(p.getGem());
    p.addGold(gold);
    p.setScore(score);
    p.setGem(_endLeagueInfo.getNewGem());
    p.setTodayWinBattleCount(p.getTodayWinBattleCount() + 1);
  }
  p.setMissionWinBattleGemProgress(readInt(result, "missionWinBattleGemProgress", p.getMissionWinBattleGemProgress()));
  teamGainsExp(p.getCurrPvpTeamType(), exp);
  // Logs the league the battle was fought in, not the one the player was raised to.
  if (cOtherPlayer* opponent = getOpponentInfo(); opponent && opponent->getType() == "FakePlayer")
    AnalyticsUtils::logPvpFakePlayWin(league.getName());
  AnalyticsUtils::logPvpBattleLeaguesEarnGold(gold);
  quit();
  dispatchEvent(GameLogicEvent::WinReply);
}

// Needs no backend reply: score, league, gold and experience are settled before this returns, and
// LoseReply is dispatched from here.
void GameLogic::pvpLoseLeagueBattle() {
  if (!startAction("pvpLoseLeagueBattle")) return;
  cGamePlayer& p = player();
  const LeagueDef league = getLeague(p.getLeagueId());
  _endLeagueInfo.setWin(false);
  _endLeagueInfo.setCasual(_pvpCasual);
  _endLeagueInfo.setOldLeagueDef(league);
  _endLeagueInfo.setNewLeagueDef(league);
  _endLeagueInfo.setFirstTimeRaiseLeague(false);
  int gold = 0;
  // Experience is paid in full on a loss; only gold is reduced by a ratio.
  int exp = league.getRewardExp();
  if (_pvpCasual) {
    gold = scaled(league.getRewardGold(), config().getCasualLoseRewardGoldRatio());
  } else {
    const int score = p.getScore() - league.getLoseScore();
    gold = scaled(league.getRewardGold(), config().getLeagueLoseRewardGoldRatio());
    const std::optional<LeagueDef> below = findLeague(league.getLeagueId() - 1);
    // A drop needs a league below. With a requirement of 300, a score of 305 and a lose score of
    // 10 leave 295, so the player moves down; in the lowest league only the score changes.
    if (below && score < league.getScoreRequirement()) {
      p.setLeagueId(below->getLeagueId());
      exp = below->getRewardExp();
      // After a drop both rewards come from the lower league, so the gold is computed again rather
      // than scaled a second time.
      gold = scaled(below->getRewardGold(), config().getLeagueLoseRewardGoldRatio());
      _endLeagueInfo.setNewLeagueDef(*below);
    }
    p.setScore(score);
  }
  p.setLastGold(p.getGold());
  p.setLastGem(p.getGem());
  p.addGold(gold);
  p.setGem(_endLeagueInfo.getNewGem());
  teamGainsExp(p.getCurrPvpTeamType(), exp);
  AnalyticsUtils::logPvpBattleLeaguesEarnGold(gold);
  quit();
  endAction("pvpEndLeagueBattle");
  dispatchEvent(GameLogicEvent::LoseReply);
}

void GameLogic::pvpEndFriendBattle() {
  if (!startAction("pvpEndFriendBattle")) return;
  // The count and the date change only in the reply, so a call that never succeeds does not use up
  // a friend battle.
  sendCloudFunction("pvpEndFriendBattle", nullptr, [this](Dictionary*, Dictionary*) {
    player().setTodayFriendBattleCount(getTodayFriendBattleCount() + 1);
    setLastFriendBattleDateTime(getCurrentDateTime());
    quit();
    dispatchEvent(GameLogicEvent::EndFriendBattleReply);
  });
}

void GameLogic::winPVE() {
  if (!startAction("winPVE")) return;
  sendCloudFunction("winPVE", nullptr, [this](Dictionary*, Dictionary* result) {
    cGamePlayer& p = player();
    const PVEBattleDef battle = _endPVEInfo.getPVEBattleDef();
    const bool firstClear = result && result->getBool("firstClear");
    _endPVEInfo.setWin(true);
    _endPVEInfo.setFirstClear(firstClear);
    // The backend sends a new gem total, not an amount to add; without it the current balance
    // stands.
    _endPVEInfo.setNewGem(readInt(result, "newGem", p.getGem()));
    p.setLastGold(p.getGold());
    p.setLastGem(p.getGem());
    // Gold is added from the local battle definition, whereas gems are set to the total recorded
    // above.
    p.addGold(battle.getRewardGold());
    p.setGem(_endPVEInfo.getNewGem());
    teamGainsExp(HeroTeamType::Campaign, battle.getRewardExp());
    // Hero, cards and latest-battle progress are granted on the first clear only; gold and
    // experience are paid on repeats too.
    if (firstClear) {
      p.setLatestClearPVEBattleId(battle.getBattleId());
      const int heroId = battle.getPrizeHeroId();
      reply_reading::unlockHeroWithFirstCard(heroId);
      // These two cards come on top of the first card granted with the hero; a number the hero has
      // no card for is passed over.
      for (int cardNum : {5, 6})
        if (CardDef* card = reply_reading::heroCard(heroId, cardNum))
          p.getPlayerCardInventory()->updatePlayerCardByQuantity(card, 1);
      AnalyticsUtils::logPveUnlock(battle.getBattleId());
    }
    AnalyticsUtils::logPveBattleWinCount(battle.getBattleId());
    // The gems earned are the new total minus the old gem value, which must already be in the
    // record when the battle ends.
    AnalyticsUtils::logPveBattleEarnGoldAndToken(battle.getRewardGold(),
                                                 _endPVEInfo.getNewGem() - _endPVEInfo.getOldGem());
    dispatchEvent(GameLogicEvent::WinPVE);
  });
}

void GameLogic::losePVE() {
  if (!startAction("losePVE")) return;
  const PVEBattleDef battle = _endPVEInfo.getPVEBattleDef();
  _endPVEInfo.setWin(false);
  _endPVEInfo.setFirstClear(false);
  // Only the gold is reduced; the experience below is the same as for a win.
  gainGold(scaled(battle.getRewardGold(), config().getPVELoseRewardGoldRatio()));
  teamGainsExp(HeroTeamType::Campaign, battle.getRewardExp());
  endAction("endPVE");
  dispatchEvent(GameLogicEvent::LosePVE);
}

void GameLogic::winPVEMap() {
  if (!startAction("winPVEMap")) return;
  sendCloudFunction("winPVEMap", nullptr, [this](Dictionary*, Dictionary* result) {
    cGamePlayer& p = player();
    const PVEMapBattleDef battle = _endPVEMapInfo.getPVEMapBattleDef();
    const bool firstClear = result && result->getBool("firstClear");
    _endPVEMapInfo.setWin(true);
    _endPVEMapInfo.setFirstClear(firstClear);
    gainGold(battle.getRewardGold());
    teamGainsExp(HeroTeamType::CampaignMap, battle.getRewardExp());
    if (firstClear) {
      // Logs the battles that name this one as their requirement, which are the ones this first
      // clear opens.
      for (const PVEMapDef& page : config().getPVEMapDefs())
        for (const PVEMapBattleDef& other : page.getPVEMapBattleDefs())
          if (other.getBattleIdRequirement() == battle.getBattleId())
            AnalyticsUtils::logPveMapUnlock(other.getBattleId());
      // The list is copied, extended and set back so that earlier clears are kept. Doing this only
      // on a first clear avoids duplicate ids.
      std::vector<int> cleared = p.getClearPVEMapBattleIdAr();
      cleared.push_back(battle.getBattleId());
      p.setClearPVEMapBattleIdAr(cleared);
      p.setGem(readInt(result, "newGem", p.getGem()));
      // Card number 1 unlocks the hero together with that card, higher numbers add a single copy,
      // and 0 or less means there is no card prize.
      if (battle.getPrizeCardNum() == 1) {
        reply_reading::unlockHeroWithFirstCard(battle.getPrizeHeroId());
      } else if (battle.getPrizeCardNum() > 1) {
        if (CardDef* card = reply_reading::heroCard(battle.getPrizeHeroId(), battle.getPrizeCardNum()))
          p.getPlayerCardInventory()->updatePlayerCardByQuantity(card, 1);
      }
    }
    dispatchEvent(GameLogicEvent::WinPVEMapReply);
    AnalyticsUtils::logPveMapBattleWinCount(battle.getBattleId());
  });
}

// Settled locally like losePVE(), but with the map's own record, loss ratio and hero team.
void GameLogic::losePVEMap() {
  if (!startAction("losePVEMap")) return;
  const PVEMapBattleDef battle = _endPVEMapInfo.getPVEMapBattleDef();
  _endPVEMapInfo.setWin(false);
  _endPVEMapInfo.setFirstClear(false);
  gainGold(scaled(battle.getRewardGold(), config().getPVEMapLoseRewardGoldRatio()));
  teamGainsExp(HeroTeamType::CampaignMap, battle.getRewardExp());
  endAction("endPVEMap");
  dispatchEvent(GameLogicEvent::LosePVEMapReply);
}
