'use strict';
// Every reward, price and cost of the cloud code, checked by what it leaves: the ledger rows it
// writes (currency, amount, reason), the balances (always the ledger's sums) and, for cards
// and stamina, the account's state. One table per family; each row starts on a fresh account.

const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const { call, signUp, setFields, testControl, storeReceipt, query, request } = require('./client');

const DAY = 86400000;
const ago = (ms) => new Date(Date.now() - ms).toISOString();
const soon = (ms) => new Date(Date.now() + ms).toISOString();

async function rowsOf(account) {
  return (await testControl({ ledgerRows: account.playerId })).rows.map((row) => [row.currency, row.delta, row.reason]);
}

async function stateOf(account) {
  return (await testControl({ ledgerOf: account.playerId })).state;
}

const owned = (state, heroId, cardNum) => (state.heroes[String(heroId)] ? state.heroes[String(heroId)].cards[cardNum - 1]
  : 0);

async function fakeOpponent() {
  const fake = await query('/users', { where: JSON.stringify({ type: 'FakePlayer' }), order: 'score', limit: '1',
    keys: 'playerId' });
  return fake.body.results[0].playerId;
}

// Runs one row: `setup` prepares the account (fields, earlier calls), then each call of `calls`
// must succeed; the ledger rows written by the calls must be exactly `ledger`, every balance
// must equal its ledger, and `check` sees the state before and after.
async function runRow(row) {
  const account = await signUp(row.what.slice(0, 24));
  if (row.setup) await row.setup(account);
  const before = await rowsOf(account);
  const stateBefore = await stateOf(account);
  const replies = [];
  for (const [name, params] of row.calls) {
    const reply = await call(name, typeof params === 'function' ? await params(account) : params || {}, account);
    assert.equal(reply.replyStr, 'success', `${row.what}: ${name} ${JSON.stringify(reply)}`);
    replies.push(reply);
  }
  const written = (await rowsOf(account)).slice(before.length);
  const sort = (list) => list.map((entry) => JSON.stringify(entry)).sort();
  assert.deepEqual(sort(written), sort(row.ledger), `${row.what}: the ledger rows`);
  const { ledger, balances, state } = await testControl({ ledgerOf: account.playerId });
  for (const currency of ['gold', 'gem', 'token', 'dust']) {
    assert.equal(balances[currency], ledger[currency] ? ledger[currency].total : 0, `${row.what}: ${currency}`);
  }
  if (row.check) await row.check({ before: stateBefore, after: state, replies, account });
}

async function runTable(rows) {
  for (const row of rows) await runRow(row);
}

test('daily rewards', async () => {
  const campaign = (await query('/classes/DEF_DailyLoginReward', { order: '-startDate', limit: '1' })).body.results[0];
  await runTable([
    { what: 'share video', calls: [['redeemShareVideoReward']], ledger: [['gem', 5, 'share video reward']] },
    { what: 'rating', calls: [['redeemRatingReward']], ledger: [['dust', 100, 'rating reward']] },
    { what: 'daily login, first day', calls: [['claimDailyLoginReward']],
      ledger: [['gem', campaign.rewards[0].gem, 'daily login reward']] },
    { what: 'daily login, a card day', ledger: [],
      setup: async (account) => {
        await call('claimDailyLoginReward', {}, account);
        await setFields(account, { lastGetDailyLoginRewardDateTime: ago(DAY) });
      },
      calls: [['claimDailyLoginReward']],
      check: ({ before, after }) => {
        const [heroId, cardNum] = campaign.rewards[1].card;
        assert.equal(owned(after, heroId, cardNum), owned(before, heroId, cardNum) + 1, 'the campaign card');
      } },
    { what: 'league daily, league 1', calls: [['requestBattleReward'], ['getLeagueDailyReward']],
      ledger: [['gold', 100, 'league daily reward'], ['token', 1, 'league daily reward']] },
    { what: 'league daily, league 4', setup: (account) => setFields(account, { leagueId: 4, score: 500 }),
      calls: [['requestBattleReward'], ['getLeagueDailyReward']],
      ledger: [['gold', 250, 'league daily reward'], ['gem', 1, 'league daily reward'],
        ['token', 1, 'league daily reward']] },
    { what: 'win-battle reward card', ledger: [],
      setup: async (account) => {
        await call('requestBattleReward', {}, account);
        await setFields(account, { todayWinBattleCount: 3, battleStartDate: new Date().toISOString() });
      },
      calls: [['getWinLeagueBattleReward']],
      check: async ({ before, after, account }) => {
        const [heroId, cardNum] = (await call('requestBattleReward', {}, account)).winLeagueBattleReward.cards[0];
        assert.equal(owned(after, heroId, cardNum), owned(before, heroId, cardNum) + 1, 'the card of the day');
      } },
    { what: 'friend-battle reward', setup: (account) => call('requestBattleReward', {}, account),
      calls: [['playFriendBattle'], ['getPlayFriendBattleReward']], ledger: [['dust', 50, 'friend battle reward']] },
  ]);
});

test('battles: stamina, the loss at the start, wins, streaks, prizes and the play-battle mission', async () => {
  const rival = await fakeOpponent();
  const staminaSpent = ({ replies }, points) => {
    const end = new Date(replies[0].fullStaminaEndDate.iso);
    assert.equal(Math.round((end - new Date(replies[0].serverTime)) / 1000), points * 300, `${points} points`);
  };
  // The play-battle mission already paid its five starts today.
  const fiveStartsToday = async (account) => {
    const state = await stateOf(account);
    state.missionPlayBattleDate = new Date().toISOString();
    await setFields(account, { missionPlayBattleGemBattleCount: 5, state });
  };
  await runTable([
    { what: 'league start', calls: [['playBattle_1_1_3', { playerId: rival }]],
      ledger: [['gem', 10, 'play-battle mission'], ['gold', 15, 'league loss']], check: (seen) => staminaSpent(seen, 2) },
    { what: 'league win', calls: [['playBattle_1_1_3', { playerId: rival }], ['winBattle_1_1_3']],
      ledger: [['gem', 10, 'play-battle mission'], ['gold', 15, 'league loss'], ['gold', -15, 'league loss taken back'],
        ['gold', 60, 'league win']] },
    { what: 'league win with a streak', setup: (account) => setFields(account, { continuousWinCount: 2, score: 40 }),
      calls: [['playBattle_1_1_3', { playerId: rival }], ['winBattle_1_1_3']],
      ledger: [['gem', 10, 'play-battle mission'], ['gold', 15, 'league loss'], ['gold', -15, 'league loss taken back'],
        ['gold', 60, 'league win']],
      check: async ({ replies, account }) => {
        assert.equal(replies[1].getSteakBonus, true);
        assert.equal((await call('requestPlayerData', {}, account)).user.score, 40 + 5, 'the streak bonus score');
      } },
    { what: 'league win raising a league', setup: (account) => setFields(account, { score: 90, leagueId: 1, topLeagueId: 1 }),
      calls: [['playBattle_1_1_3', { playerId: rival }], ['winBattle_1_1_3']],
      ledger: [['gem', 10, 'play-battle mission'], ['gold', 15, 'league loss'], ['gold', -15, 'league loss taken back'],
        ['gold', 400, 'league prize'], ['gem', 10, 'league prize'], ['dust', 40, 'league prize'], ['gold', 70, 'league win']] },
    { what: 'the sixth start of a day', setup: fiveStartsToday,
      calls: [['playCasual_1_1_3', { playerId: rival }]], ledger: [['gold', 15, 'casual loss']] },
    { what: 'casual win', calls: [['playCasual_1_1_3', { playerId: rival }], ['winCasual']], setup: fiveStartsToday,
      ledger: [['gold', 15, 'casual loss'], ['gold', -15, 'casual loss taken back'], ['gold', 100, 'casual win']],
      check: (seen) => staminaSpent(seen, 2) },
    { what: 'practice win, first clear', calls: [['playPVE_1_1_3', { battleId: 1 }], ['winPVE']],
      ledger: [['gold', 20, 'pve loss'], ['gold', -20, 'pve loss taken back'], ['gold', 100, 'practice win']],
      check: (seen) => {
        staminaSpent(seen, 5);
        assert.deepEqual(seen.after.heroes['1005'].cards, [10, 0, 0, 0, 1, 1, 0, 0], 'the prize hero and its two cards');
      } },
    { what: 'campaign win with a gem prize', setup: (account) => setFields(account, { clearPVEMapBattleIdAr: [1, 2, 3] }),
      calls: [['playPVEMap_1_1_3', { battleId: 4 }], ['winPVEMap']],
      ledger: [['gold', 18, 'pveMap loss'], ['gold', -18, 'pveMap loss taken back'], ['gold', 90, 'campaign win'],
        ['gem', 5, 'campaign prize']],
      check: (seen) => staminaSpent(seen, 5) },
    { what: 'campaign win with a prize hero',
      setup: (account) => setFields(account, { clearPVEMapBattleIdAr: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11] }),
      calls: [['playPVEMap_1_1_3', { battleId: 12 }], ['winPVEMap']],
      ledger: [['gold', 34, 'pveMap loss'], ['gold', -34, 'pveMap loss taken back'], ['gold', 170, 'campaign win']],
      check: ({ after }) => assert.deepEqual(after.heroes['1008'].cards, [10, 0, 0, 0, 0, 0, 0, 0], 'the prize hero') },
    { what: 'win-battle gem mission', setup: (account) => setFields(account, { missionWinBattleGemProgress: 3 }),
      calls: [['missionWinBattleGemClaim', { missionId: 1 }]], ledger: [['gem', 10, 'win-battle mission 1']] },
  ]);
});

test('draws, the dust shop, refills and challenges', async () => {
  const config = (await request('GET', '/config')).body.params;
  const now = Date.now();
  const discounted = new Date(config.DrawCards_DiscountStartDate.iso) <= now
    && now < new Date(config.DrawCards_DiscountEndDate.iso);
  const gem1 = discounted ? config.DrawCards_DiscountGem1 : config.DrawCards_Gem1;
  const gem10 = discounted ? config.DrawCards_DiscountGem10 : config.DrawCards_Gem10;
  assert.deepEqual([config.DrawCards_Gold1, config.DrawCards_Gold10], [300, 2700]);
  const drew = (count) => ({ replies, before, after }) => {
    const cards = replies[0].drawnCardAr;
    assert.equal(cards.length, count);
    for (const [heroId, cardNum] of cards) {
      const times = cards.filter(([h, n]) => h === heroId && n === cardNum).length;
      assert.ok(owned(after, heroId, cardNum) >= owned(before, heroId, cardNum) + (cardNum === 1 ? 1 : times));
    }
  };
  const rich = (account) => setFields(account, { gold: 20000, gem: 1000, dust: 1000 });
  await runTable([
    { what: 'gold draw of one', setup: rich, calls: [['drawCards_1_3', { isGold: true, drawCount: 1 }]],
      ledger: [['gold', -300, 'draw 1']], check: drew(1) },
    { what: 'gold draw of ten', setup: rich, calls: [['drawCards_1_3', { isGold: true, drawCount: 10 }]],
      ledger: [['gold', -2700, 'draw 10']], check: drew(10) },
    { what: 'gem draw of one', setup: rich, calls: [['drawCards_1_3', { isGold: false, drawCount: 1 }]],
      ledger: [['gem', -gem1, 'draw 1']], check: drew(1) },
    { what: 'gem draw of ten', setup: rich, calls: [['drawCards_1_3', { isGold: false, drawCount: 10 }]],
      ledger: [['gem', -gem10, 'draw 10']], check: drew(10) },
    { what: 'a card for dust', setup: rich, calls: [['buyCardByDust', { heroId: 1002, cardNum: 3 }]],
      ledger: [['dust', -120, 'buy 1002/3']],
      check: ({ before, after }) => assert.equal(owned(after, 1002, 3), owned(before, 1002, 3) + 1) },
    { what: 'a card sold', setup: async (account) => {
      await rich(account);
      await call('buyCardByDust', { heroId: 1002, cardNum: 3 }, account);
    },
    calls: [['sellOneCard', { heroId: 1002, cardNum: 3 }]], ledger: [['dust', 6, 'sell 1002/3']],
    check: ({ before, after }) => assert.equal(owned(after, 1002, 3), owned(before, 1002, 3) - 1) },
    { what: 'the surplus sold', setup: async (account) => {
      // Three copies beyond the two that hero 1002's decks may hold of its third card.
      const state = await stateOf(account);
      state.heroes['1002'].cards[2] = 5;
      await setFields(account, { state });
    },
    calls: [['sellAllCards']], ledger: [['dust', 18, 'sell surplus']],
    check: ({ after }) => assert.equal(owned(after, 1002, 3), 2) },
    { what: 'tokens for dust', setup: rich, calls: [['buyTokenByDust']],
      ledger: [['dust', -300, 'buy tokens'], ['token', 5, 'buy tokens']] },
    { what: 'a stamina refill', setup: (account) => setFields(account, { fullStaminaEndDate: soon(3600 * 1000) }),
      calls: [['refillAllStamina']], ledger: [['gem', -20, 'stamina refill']],
      check: async ({ account }) => {
        const data = await call('requestPlayerData', {}, account);
        assert.ok(new Date(data.user.fullStaminaEndDate.iso) <= new Date(data.serverTime), 'full');
      } },
    { what: 'a gem challenge', setup: async (account) => {
      await call('requestPlayerChallenge', {}, account);
      await call('commitPlayerChallenge', { type: 0, param: 3 }, account);
    },
    calls: [['claimPlayerChallenge', { type: 0 }]], ledger: [['gem', 10, 'challenge 0']] },
    { what: 'a card challenge', ledger: [], setup: async (account) => {
      await call('requestPlayerChallenge', {}, account);
      await call('commitPlayerChallenge', { type: 1, param: 60 }, account);
    },
    calls: [['claimPlayerChallenge', { type: 1 }]],
    check: ({ before, after }) => {
      const [heroId, cardNum] = after.challenge.challenges[1].rewards.card;
      assert.ok(owned(after, heroId, cardNum) > owned(before, heroId, cardNum), 'the challenge card');
    } },
  ]);
});

test('purchases', async () => {
  const products = new Map((await query('/classes/DEF_IAP', { limit: '100' })).body.results
    .map((row) => [row.productId, row.item]));
  const bought = (productId) => () => storeReceipt(productId);
  await runTable([
    { what: 'gems', calls: [['redeemIAPItem_1_3', bought('quellmoor.gemlist.pouch')]],
      ledger: [['gem', 60, 'purchase quellmoor.gemlist.pouch']] },
    { what: 'the starter pack', calls: [['redeemIAPItem_1_3', bought('quellmoor.starterpack.first')]],
      ledger: Object.entries(products.get('quellmoor.starterpack.first')).filter(([key, value]) => key !== 'cards' && value)
        .map(([currency, amount]) => [currency, amount, 'purchase quellmoor.starterpack.first']),
      check: ({ after }) => {
        assert.equal(owned(after, 1015, 1), 11, 'the pack\'s hero');
        assert.equal(after.iap['quellmoor.starterpack.first'], 1);
      } },
    // The second pack finds the hero owned: its card is added to what the player has, the
    // deck left as it is, and the purchase counted again.
    { what: 'the starter pack twice',
      calls: [['redeemIAPItem_1_3', bought('quellmoor.starterpack.first')],
        ['redeemIAPItem_1_3', bought('quellmoor.starterpack.first')]],
      ledger: Object.entries(products.get('quellmoor.starterpack.first')).filter(([key, value]) => key !== 'cards' && value)
        .flatMap(([currency, amount]) => [[currency, amount, 'purchase quellmoor.starterpack.first'],
          [currency, amount, 'purchase quellmoor.starterpack.first']]),
      check: ({ after }) => {
        assert.equal(owned(after, 1015, 1), 12, 'a copy more of the pack\'s card');
        assert.deepEqual(after.heroes['1015'].variations[0], [10, 0, 0, 0, 0, 0, 0, 0], 'the deck of the first pack');
        assert.equal(after.iap['quellmoor.starterpack.first'], 2);
      } },
  ]);
  assert.ok(products.get('quellmoor.starterpack.first').gold > 0);
  assert.equal(crypto.randomUUID().length, 36);
});
