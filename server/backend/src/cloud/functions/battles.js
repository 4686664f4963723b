'use strict';
// Battle starts and wins. A battle that counts is opened here; its loss settlement is applied
// at once, so leaving the battle cannot dodge it, and a reported win first takes that loss
// back, then applies the win. A win without an open battle of its kind is refused.

const { define, defineOnce, refuse, integer } = require('../reply');
const { withPlayer, findPlayer } = require('../player');
const { league, tables, pveBattles, mapBattles, STAMINA_COST } = require('../content');
const { now } = require('../clock');
const { dateObject, teamView } = require('../views');

const config = tables.config;

// The loss the client settles locally, applied by the server at the start.
function applyLoss(player, kind, battle) {
  const loss = { kind, gold: 0, exp: 0, score: player.row.score || 0, leagueId: player.row.leagueId || 1,
    continuousWinCount: player.row.continuousWinCount || 0 };
  const current = league(loss.leagueId);
  if (kind === 'league' && current) {
    let score = loss.score - current.loseScore;
    let settled = current;
    const below = league(current.leagueId - 1);
    if (below && score < current.scoreRequirement) settled = below;
    loss.gold = Math.trunc(settled.rewardGold * config.leagues.loseRewardGoldRatio);
    loss.exp = settled.rewardExp;
    player.set('score', score);
    player.set('leagueId', settled.leagueId);
    player.set('continuousWinCount', 0);
  } else if (kind === 'casual' && current) {
    loss.gold = Math.trunc(current.rewardGold * config.casual.loseRewardGoldRatio);
    loss.exp = current.rewardExp;
  } else if (kind === 'pve') {
    loss.gold = Math.trunc(battle.rewardGold * config.pve.loseRewardGoldRatio);
    loss.exp = battle.rewardExp;
  } else if (kind === 'pveMap') {
    loss.gold = Math.trunc(battle.rewardGold * config.pveMap.loseRewardGoldRatio);
    loss.exp = battle.rewardExp;
  }
  player.earn('gold', loss.gold, `${kind} loss`);
  // The heroes that gained the loss's experience, so that a win takes it back from them.
  loss.team = player.team();
  player.gainTeamExperience(loss.exp);
  player.state.battle = { ...loss, battleId: battle ? battle.battleId : 0, startedAt: now().toISOString() };
}

// The open battle of this kind, its loss taken back; refused when there is none.
function takeBackLoss(player, kind) {
  const open = player.state.battle;
  if (!open || open.kind !== kind) refuse('actionFail');
  // Gold spent since the start is not taken back twice: the take-back never goes below zero.
  player.spend('gold', Math.min(open.gold, player.row.gold || 0), `${kind} loss taken back`);
  for (const heroId of open.team || player.team()) {
    const record = player.hero(heroId);
    if (record) record.exp = Math.max(0, record.exp - (open.exp || 0));
  }
  if (kind === 'league') {
    player.set('score', open.score);
    player.set('leagueId', open.leagueId);
    player.set('continuousWinCount', open.continuousWinCount);
  }
  delete player.state.battle;
  return open;
}

function staminaReply(player) {
  return { fullStaminaEndDate: dateObject(player.row.fullStaminaEndDate), newGem: player.row.gem || 0 };
}

async function startMatch(params, kind) {
  return withPlayer(params, async (player, t) => {
    const opponent = await findPlayer(t, integer(params, 'playerId'));
    if (!opponent || opponent.id === player.id) refuse('actionFail');
    player.spendStamina(STAMINA_COST[kind]);
    if (kind === 'league') {
      player.set('todayBattleCount', (player.row.todayBattleCount || 0) + 1);
      player.set('battleStartDate', now());
    }
    // The play-battle gem mission: the first few battles of a day carry gems.
    const mission = config.playBattleGem;
    if ((player.row.missionPlayBattleGemBattleCount || 0) < mission.maxBattle) {
      player.set('missionPlayBattleGemBattleCount', (player.row.missionPlayBattleGemBattleCount || 0) + 1);
      player.state.missionPlayBattleDate = now().toISOString();
      player.earn('gem', mission.rewardGem, 'play-battle mission');
    }
    applyLoss(player, kind, null);
    player.state.battle.opponentId = opponent.id;
    const reply = { ...staminaReply(player), displayName: opponent.row.displayName, type: opponent.row.type,
      ...teamView(opponent) };
    if (kind === 'league') reply.todayBattleCount = player.row.todayBattleCount;
    return reply;
  });
}

defineOnce('playBattle_1_1_3', (params) => startMatch(params, 'league'));
defineOnce('playCasual_1_1_3', (params) => startMatch(params, 'casual'));

defineOnce('winBattle_1_1_3', (params) => withPlayer(params, async (player) => {
  takeBackLoss(player, 'league');
  const current = league(player.row.leagueId || 1) || league(1);
  const streak = (player.row.continuousWinCount || 0) + 1;
  const getSteakBonus = streak >= 3;
  let score = (player.row.score || 0) + (getSteakBonus ? config.leagues.winScoreOfSteakBonus : config.leagues.winScore);
  let exp = current.rewardExp;
  let gold = current.rewardGold;
  let firstTimeRaiseLeague = false;
  const next = league(current.leagueId + 1);
  if (next && score >= next.scoreRequirement) {
    if (next.leagueId > (player.row.topLeagueId || 1)) {
      firstTimeRaiseLeague = true;
      player.earn('gold', next.prizeGold, 'league prize');
      player.earn('gem', next.prizeGem, 'league prize');
      player.earn('dust', next.prizeDust, 'league prize');
      player.set('topLeagueId', next.leagueId);
      player.set('fullStaminaEndDate', now());
    }
    player.set('leagueId', next.leagueId);
    exp = next.rewardExp;
    gold = next.rewardGold;
    score += Math.trunc(Math.fround(next.loseScore * Math.fround(config.leagues.raiseLeagueScoreRatio)));
  }
  player.earn('gold', gold, 'league win');
  player.set('score', score);
  player.set('continuousWinCount', streak);
  player.set('todayWinBattleCount', (player.row.todayWinBattleCount || 0) + 1);
  player.set('totalWinBattleCount', (player.row.totalWinBattleCount || 0) + 1);
  player.set('missionWinBattleGemProgress', (player.row.missionWinBattleGemProgress || 0) + 1);
  player.gainTeamExperience(exp);
  return { firstTimeRaiseLeague, newGem: player.row.gem || 0,
    missionWinBattleGemProgress: player.row.missionWinBattleGemProgress, getSteakBonus, continuousWinCount: streak,
    totalWinBattleCount: player.row.totalWinBattleCount };
}));

defineOnce('winCasual', (params) => withPlayer(params, async (player) => {
  takeBackLoss(player, 'casual');
  player.earn('gold', config.casual.rewardGold, 'casual win');
  player.gainTeamExperience(config.casual.rewardExp);
  player.set('missionWinBattleGemProgress', (player.row.missionWinBattleGemProgress || 0) + 1);
  return { missionWinBattleGemProgress: player.row.missionWinBattleGemProgress };
}));

defineOnce('playFriendBattle', (params) => withPlayer(params, async (player) => {
  player.set('todayFriendBattleCount', (player.row.todayFriendBattleCount || 0) + 1);
  player.set('lastFriendBattleDate', now());
}));

defineOnce('playPVE_1_1_3', (params) => withPlayer(params, async (player) => {
  const battle = pveBattles.get(integer(params, 'battleId'));
  if (!battle || battle.battleId > (player.row.latestClearPVEBattleId || 0) + 1) refuse('actionFail');
  if ((player.row.leagueId || 1) < battle.leagueRequirement) refuse('actionFail');
  player.spendStamina(battle.staminaCost || 5);
  applyLoss(player, 'pve', battle);
  return staminaReply(player);
}));

function mapBattleOpen(player, battle) {
  const cleared = player.row.clearPVEMapBattleIdAr || [];
  if (battle.batleIdRequirement > 0 && !cleared.includes(battle.batleIdRequirement)) return false;
  return (player.row.leagueId || 1) >= battle.leagueRequirement || battle.page === 1;
}

defineOnce('playPVEMap_1_1_3', (params) => withPlayer(params, async (player) => {
  const battle = mapBattles.get(integer(params, 'battleId'));
  if (!battle || !mapBattleOpen(player, battle)) refuse('actionFail');
  player.spendStamina(battle.staminaCost);
  applyLoss(player, 'pveMap', battle);
  return staminaReply(player);
}));

// A recruited prize hero: ten copies of its first card, also in an empty deck 0.
function recruit(player, heroId) {
  player.grantCard(heroId, 1, { keepVariation: true });
}

defineOnce('winPVE', (params) => withPlayer(params, async (player) => {
  const open = takeBackLoss(player, 'pve');
  const battle = pveBattles.get(open.battleId);
  const firstClear = battle.battleId > (player.row.latestClearPVEBattleId || 0);
  player.earn('gold', battle.rewardGold, 'practice win');
  player.gainTeamExperience(battle.rewardExp);
  if (firstClear) {
    player.set('latestClearPVEBattleId', battle.battleId);
    if (battle.prizeHeroId) {
      recruit(player, battle.prizeHeroId);
      const record = player.heroRecord(battle.prizeHeroId);
      record.cards[4] += 1;
      record.cards[5] += 1;
    }
  }
  return { firstClear, newGem: player.row.gem || 0 };
}));

defineOnce('winPVEMap', (params) => withPlayer(params, async (player) => {
  const open = takeBackLoss(player, 'pveMap');
  const battle = mapBattles.get(open.battleId);
  const cleared = player.row.clearPVEMapBattleIdAr || [];
  const firstClear = !cleared.includes(battle.battleId);
  player.earn('gold', battle.rewardGold, 'campaign win');
  player.gainTeamExperience(battle.rewardExp);
  if (firstClear) {
    player.set('clearPVEMapBattleIdAr', [...cleared, battle.battleId]);
    player.earn('gem', battle.prizeGem, 'campaign prize');
    if (battle.prizeHeroId && battle.prizeCardNum === 1) recruit(player, battle.prizeHeroId);
    else if (battle.prizeHeroId && battle.prizeCardNum > 1) player.grantCard(battle.prizeHeroId, battle.prizeCardNum);
  }
  return { firstClear, newGem: player.row.gem || 0 };
}));

module.exports = { applyLoss, takeBackLoss };
