'use strict';
// Substitute accounts (type "FakePlayer") that matchmaking hands out when no real opponent is
// near: their teams are real decks. Nobody can log in as one.

const crypto = require('crypto');
const { database } = require('../database');
const { leagues, tables } = require('./content');

const FAKE_PLAYERS = [
  { displayName: 'Wandering Squire', score: 40, team: [1001, 1002, 1003] },
  { displayName: 'Marsh Hermit', score: 180, team: [1002, 1004, 1005] },
  { displayName: 'Bridge Warden', score: 320, team: [1003, 1006, 1007] },
  { displayName: 'Ashen Duelist', score: 560, team: [1001, 1008, 1009] },
  { displayName: 'Frost Pilgrim', score: 820, team: [1010, 1011, 1012] },
  { displayName: 'Crown Breaker', score: 1200, team: [1013, 1014, 1015] },
];

function leagueFor(score) {
  let id = 1;
  for (const league of leagues) if (score >= league.scoreRequirement) id = league.leagueId;
  return id;
}

async function ensureFakePlayers() {
  const { count } = await database().one(`SELECT count(*)::int AS count FROM "_User" WHERE "type" = 'FakePlayer'`);
  if (count > 0) {
    // The global rank lists leave out players not seen for some days; substitutes stay in them.
    await database().none(`UPDATE "_User" SET "updatedAt" = now() WHERE "type" = 'FakePlayer'`);
    return;
  }
  const { createAccount } = require('./functions/account');
  for (const fake of FAKE_PLAYERS) {
    const heroes = {};
    for (const heroId of fake.team) {
      const def = tables.heroes.find((hero) => hero.heroId === heroId);
      heroes[heroId] = { exp: Math.floor(fake.score / 2), cards: def.variations[0].max.slice(),
        variations: def.variations.map((variation) => variation.equip.slice()) };
    }
    const leagueId = leagueFor(fake.score);
    await createAccount({
      username: crypto.randomUUID(), loginSession: crypto.randomUUID(), displayName: fake.displayName,
      gameCenterId: '', type: 'FakePlayer',
      extra: { score: fake.score, leagueId, topLeagueId: leagueId, state: { heroes, team: fake.team, iap: {} } },
    });
  }
}

module.exports = { ensureFakePlayers, FAKE_PLAYERS };
