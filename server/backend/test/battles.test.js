'use strict';
// Battle starts and results: a loss counts from the start, a win is settled on the server, and
// stamina runs on the server's clock.

const test = require('node:test');
const assert = require('node:assert/strict');
const { call, signUp, setFields, testControl, query } = require('./client');

async function opponent() {
  const fake = await query('/users', { where: JSON.stringify({ type: 'FakePlayer' }), order: 'score', limit: '1',
    keys: 'playerId' });
  return fake.body.results[0].playerId;
}

test('a league battle counts as lost from its start; the win is settled in its place', async () => {
  const account = await signUp('Fighter');
  await setFields(account, { score: 300, leagueId: 3, topLeagueId: 3 });
  const rival = await opponent();
  const start = await call('playBattle_1_1_3', { playerId: rival }, account);
  assert.equal(start.replyStr, 'success');
  assert.equal(start.type, 'FakePlayer');
  assert.equal(start.todayBattleCount, 1);
  assert.ok(Object.keys(start.heroes).length >= 1);
  assert.equal(start.newGem, 50 + 10, 'the first battles of the day carry the play-battle mission gems');

  // Walking away now leaves the loss: league 3 loses 8 points.
  let data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.score, 292);
  const goldAfterLoss = data.user.gold;
  assert.equal(goldAfterLoss, 2000 + Math.trunc(80 * 0.25));

  const win = await call('winBattle_1_1_3', {}, account);
  assert.equal(win.replyStr, 'success');
  assert.equal(win.totalWinBattleCount, 1);
  assert.equal(win.continuousWinCount, 1);
  assert.equal(win.getSteakBonus, false);
  assert.equal(win.firstTimeRaiseLeague, false);
  data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.score, 320);
  assert.equal(data.user.gold, 2000 + 80);
  // One win per started battle.
  assert.equal((await call('winBattle_1_1_3', {}, account)).replyStr, 'actionFail');
  assert.equal((await call('winCasual', {}, account)).replyStr, 'actionFail');
});

test('the play-battle mission pays the first battles of each game day', async () => {
  const account = await signUp('Eager');
  const rival = await opponent();
  const gems = [];
  for (let i = 0; i < 6; ++i) {
    gems.push((await call(i % 2 ? 'playCasual_1_1_3' : 'playBattle_1_1_3', { playerId: rival }, account)).newGem);
    await testControl({ setFields: { playerId: account.playerId, fields: { fullStaminaEndDate: new Date(0).toISOString() } } });
  }
  assert.deepEqual(gems, [60, 70, 80, 90, 100, 100]);
  // The count of a day before the last cut-off is yesterday's: the next start pays again.
  const { state } = await testControl({ ledgerOf: account.playerId });
  state.missionPlayBattleDate = new Date(Date.now() - 86400000).toISOString();
  await setFields(account, { state });
  assert.equal((await call('playCasual_1_1_3', { playerId: rival }, account)).newGem, 110);
});

test('a win that crosses the next league raises it once, with its prize', async () => {
  const account = await signUp('Climber');
  await setFields(account, { score: 240, leagueId: 2, topLeagueId: 2 });
  await call('playBattle_1_1_3', { playerId: await opponent() }, account);
  const win = await call('winBattle_1_1_3', {}, account);
  assert.equal(win.firstTimeRaiseLeague, true);
  const data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.leagueId, 3);
  assert.equal(data.user.topLeagueId, 3);
  // 240 + 20 = 260, then the raise adds the new league's lose score (8) times 1.5.
  assert.equal(data.user.score, 272);
  assert.equal(win.newGem, 50 + 10 + 15);
});

test('stamina is spent at the start and comes back on the server clock', async () => {
  const account = await signUp('Tired');
  const start = await call('playPVE_1_1_3', { battleId: 1 }, account);
  assert.equal(start.replyStr, 'success');
  const end = new Date(start.fullStaminaEndDate.iso);
  const serverNow = new Date(start.serverTime);
  assert.equal(Math.round((end - serverNow) / 1000), 5 * 300);
  assert.equal((await call('winPVE', {}, account)).firstClear, true);
  assert.equal((await call('playPVE_1_1_3', { battleId: 3 }, account)).replyStr, 'actionFail', 'battle 3 is locked');
  // Six starts of five points use up all thirty.
  for (let i = 0; i < 5; ++i) assert.equal((await call('playPVE_1_1_3', { battleId: 1 }, account)).replyStr, 'success');
  assert.equal((await call('playPVE_1_1_3', { battleId: 1 }, account)).replyStr, 'actionFail');
  // Stamina comes back on the server's clock: 30 minus the points still to recover.
  const fullIn = (seconds) => setFields(account, { fullStaminaEndDate: new Date(Date.now() + seconds * 1000).toISOString() });
  await fullIn(26 * 300);
  assert.equal((await call('playPVE_1_1_3', { battleId: 2 }, account)).replyStr, 'actionFail', '4 points');
  await fullIn(25 * 300 - 30);
  assert.equal((await call('playPVE_1_1_3', { battleId: 2 }, account)).replyStr, 'success', '5 points');
});

test('a reported win takes back the experience of the loss, for every kind of battle', async () => {
  const experience = async (account) => (await call('requestPlayerData', {}, account)).heroAr
    .filter((hero) => [1001, 1002, 1003].includes(hero.heroId)).map((hero) => hero.exp);
  const rival = await opponent();
  // kind, start, win, the experience a win gives (the content table's)
  for (const [kind, start, params, win, gained] of [
    ['league', 'playBattle_1_1_3', { playerId: rival }, 'winBattle_1_1_3', 20],
    ['casual', 'playCasual_1_1_3', { playerId: rival }, 'winCasual', 20],
    ['practice', 'playPVE_1_1_3', { battleId: 1 }, 'winPVE', 30],
    ['campaign', 'playPVEMap_1_1_3', { battleId: 1 }, 'winPVEMap', 18],
  ]) {
    const account = await signUp(`Learner ${kind}`);
    assert.deepEqual(await experience(account), [0, 0, 0], kind);
    assert.equal((await call(start, params, account)).replyStr, 'success', kind);
    const lost = await experience(account);
    assert.ok(lost[0] > 0, `${kind}: the loss counts from the start`);
    assert.equal((await call(win, {}, account)).replyStr, 'success', kind);
    assert.deepEqual(await experience(account), [gained, gained, gained], kind);
  }
});
