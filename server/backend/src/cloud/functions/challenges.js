'use strict';
// Daily challenges: three a game day, made on the first request of the day. Progress is
// committed by the client per the challenge's type and capped at the challenge's total.

const { define, defineOnce, refuse, integer } = require('../reply');
const { withPlayer } = require('../player');
const { now, nextCutoff, randomBelow } = require('../clock');
const { dateObject } = require('../views');
const { cardRows } = require('../definitions');

// The total a challenge counts to: its first parameter, or 1 for the reach-a-value types.
function totalOf(challenge) {
  if ([0, 1, 3, 7].includes(challenge.type)) return challenge.params[0] || 0;
  if ([2, 4, 5, 6].includes(challenge.type)) return 1;
  return 0;
}

async function newChallenges(player, t) {
  const team = player.team();
  const pool = (await cardRows(t)).filter((row) => row.drawRateGold > 0 && row.cardNum > 1);
  const card = pool[randomBelow(pool.length, player.id)];
  return {
    expiryDate: nextCutoff().toISOString(),
    challenges: [
      { type: 0, params: [3, team[0] || 1001], rewards: { gem: 10 }, progress: 0, claimed: false },
      { type: 1, params: [60], rewards: { card: [card.heroId, card.cardNum] }, progress: 0, claimed: false },
      { type: 2, params: [2], rewards: { gem: 15 }, progress: 0, claimed: false },
    ],
  };
}

function view(challenge) {
  const challengeData = {
    expiryDate: dateObject(challenge.expiryDate),
    challenges: challenge.challenges.map(({ type, params, rewards }) => ({ type, params, rewards })),
  };
  const flags = {};
  challenge.challenges.forEach((entry, i) => {
    flags[`challenge${i + 1}Progress`] = entry.progress;
    flags[`challenge${i + 1}RewardClaimed`] = entry.claimed;
  });
  // The progress keys stand both beside the list and at the top of the reply.
  return { challengeData: { ...challengeData, ...flags }, ...flags };
}

async function currentChallenge(player, t) {
  const state = player.state;
  if (!state.challenge || now() >= new Date(state.challenge.expiryDate)) state.challenge = await newChallenges(player, t);
  return state.challenge;
}

define('requestPlayerChallenge', (params) => withPlayer(params, async (player, t) => view(await currentChallenge(player, t))));

defineOnce('commitPlayerChallenge', (params) => withPlayer(params, async (player, t) => {
  const type = integer(params, 'type');
  const value = integer(params, 'param', { min: 0 });
  const challenge = await currentChallenge(player, t);
  const entry = challenge.challenges.find((candidate) => candidate.type === type);
  if (!entry || entry.claimed) refuse('actionFail');
  entry.progress = Math.min(totalOf(entry), entry.progress + value);
  return view(challenge);
}));

defineOnce('claimPlayerChallenge', (params) => withPlayer(params, async (player, t) => {
  const type = integer(params, 'type');
  const challenge = await currentChallenge(player, t);
  const entry = challenge.challenges.find((candidate) => candidate.type === type);
  if (!entry || entry.claimed || entry.progress < totalOf(entry)) refuse('actionFail');
  if (Array.isArray(entry.rewards.card)) player.grantCard(entry.rewards.card[0], entry.rewards.card[1]);
  else player.earn('gem', entry.rewards.gem || 0, `challenge ${type}`);
  entry.claimed = true;
  return view(challenge);
}));
