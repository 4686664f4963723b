'use strict';
// Card draws, the dust shop and deck edits. Prices come from the remote configuration and the
// DEF_Card rows (both seeded from the content table); the server's generator picks the cards.

const { defineOnce, refuse, integer, boolean } = require('../reply');
const { withPlayer } = require('../player');
const { heroes: heroDefs, tables } = require('../content');
const { now, randomBelow } = require('../clock');
const { cardRows, cardRow, configParams } = require('../definitions');

async function drawPrice(isGold, count, t) {
  const params = await configParams(t);
  const number = (key) => (Number.isFinite(params[key]) ? Math.trunc(params[key]) : 0);
  if (isGold) return number(count === 1 ? 'DrawCards_Gold1' : 'DrawCards_Gold10');
  const current = now();
  const start = params.DrawCards_DiscountStartDate;
  const end = params.DrawCards_DiscountEndDate;
  const discounted = start instanceof Date && end instanceof Date && current >= start && current < end;
  if (discounted) return number(count === 1 ? 'DrawCards_DiscountGem1' : 'DrawCards_DiscountGem10');
  return number(count === 1 ? 'DrawCards_Gem1' : 'DrawCards_Gem10');
}

// One card by the rows' weights for the currency.
function drawOne(rows, rateKey, playerId) {
  const total = rows.reduce((sum, row) => sum + row[rateKey], 0);
  let pick = randomBelow(total, playerId);
  for (const row of rows) {
    pick -= row[rateKey];
    if (pick < 0) return row;
  }
  return rows[rows.length - 1];
}

defineOnce('drawCards_1_3', (params) => withPlayer(params, async (player, t) => {
  const isGold = boolean(params, 'isGold');
  const count = integer(params, 'drawCount');
  if (count !== 1 && count !== 10) refuse('actionFail');
  const rateKey = isGold ? 'drawRateGold' : 'drawRateGem';
  const rows = (await cardRows(t)).filter((row) => row[rateKey] > 0 && heroDefs.has(row.heroId));
  if (rows.length === 0) refuse('actionFail');
  player.spend(isGold ? 'gold' : 'gem', await drawPrice(isGold, count, t), `draw ${count}`);
  const drawnCardAr = [];
  for (let i = 0; i < count; ++i) {
    const row = drawOne(rows, rateKey, player.id);
    player.grantCard(row.heroId, row.cardNum);
    drawnCardAr.push([row.heroId, row.cardNum]);
  }
  return { drawnCardAr };
}));

function cardParams(params) {
  const heroId = integer(params, 'heroId');
  const cardNum = integer(params, 'cardNum', { min: 1, max: 8 });
  if (!heroDefs.has(heroId)) refuse('actionFail');
  return { heroId, cardNum };
}

// The copies a hero's decks may need of each card: the most any deck variation allows.
function neededCopies(heroId) {
  const def = heroDefs.get(heroId);
  return def.cards.map((_, i) => Math.max(...def.variations.map((variation) => variation.max[i] || 0)));
}

defineOnce('sellOneCard', (params) => withPlayer(params, async (player, t) => {
  const { heroId, cardNum } = cardParams(params);
  const record = player.hero(heroId);
  const row = await cardRow(heroId, cardNum, t);
  if (!record || !row) refuse('actionFail');
  const index = cardNum - 1;
  // A copy a deck holds cannot be sold.
  const inDecks = Math.max(...record.variations.map((counts) => counts[index]));
  if (record.cards[index] - 1 < inDecks) refuse('actionFail');
  record.cards[index] -= 1;
  player.earn('dust', row.dustSell, `sell ${heroId}/${cardNum}`);
}));

defineOnce('sellAllCards', (params) => withPlayer(params, async (player, t) => {
  let total = 0;
  for (const [id, record] of Object.entries(player.state.heroes || {})) {
    const heroId = Number(id);
    if (!heroDefs.has(heroId)) continue;
    const needed = neededCopies(heroId);
    for (let i = 0; i < record.cards.length; ++i) {
      const surplus = record.cards[i] - needed[i];
      if (surplus <= 0) continue;
      const row = await cardRow(heroId, i + 1, t);
      record.cards[i] -= surplus;
      total += surplus * (row ? row.dustSell : 0);
    }
  }
  player.earn('dust', total, 'sell surplus');
  return { dust: total };
}));

defineOnce('buyCardByDust', (params) => withPlayer(params, async (player, t) => {
  const { heroId, cardNum } = cardParams(params);
  const row = await cardRow(heroId, cardNum, t);
  if (!row || !row.dustShop || row.dustBuy <= 0) refuse('actionFail');
  player.spend('dust', row.dustBuy, `buy ${heroId}/${cardNum}`);
  player.heroRecord(heroId).cards[cardNum - 1] += 1;
}));

defineOnce('buyTokenByDust', (params) => withPlayer(params, async (player) => {
  const { dustCost, tokenPack } = tables.config.dustShop;
  player.spend('dust', dustCost, 'buy tokens');
  player.earn('token', tokenPack, 'buy tokens');
}));

// A default card is never used up: a deck may hold it up to the deck's size, owned or not,
// as the deck editor lets the player equip it.
const DECK_SIZE = 10;

async function availableCopies(heroId, record, t) {
  const rows = await cardRows(t);
  return record.cards.map((owned, i) => {
    const row = rows.find((r) => r.heroId === heroId && r.cardNum === i + 1);
    return row && row.default ? Math.max(owned, DECK_SIZE) : owned;
  });
}

// A recruited hero's deck holds ten copies of its default card, more than the slot's maximum:
// the deck editor only refuses to add a copy at the maximum, so a default card may stay above
// it, as far as the deck holds now, but never rise above it.
async function deckMaxima(heroId, maxima, current, t) {
  const rows = await cardRows(t);
  return maxima.map((most, i) => {
    const row = rows.find((r) => r.heroId === heroId && r.cardNum === i + 1);
    return row && row.default ? Math.max(most, (current && current[i]) || 0) : most;
  });
}

defineOnce('editHeroCards', (params) => withPlayer(params, async (player, t) => {
  const heroId = integer(params, 'heroId');
  const variationIndex = integer(params, 'variationIndex', { min: 0, max: 15 });
  const def = heroDefs.get(heroId);
  const record = player.hero(heroId);
  if (!def || !record || !player.ownsHero(heroId) || variationIndex >= def.variations.length) refuse('actionFail');
  const counts = [1, 2, 3, 4, 5, 6, 7, 8].map((n) => integer(params, `card${n}Count`, { min: 0, max: DECK_SIZE }));
  const available = await availableCopies(heroId, record, t);
  const maxima = await deckMaxima(heroId, def.variations[variationIndex].max, record.variations[variationIndex], t);
  const total = counts.reduce((sum, count) => sum + count, 0);
  if (total !== DECK_SIZE || counts.some((count, i) => count > available[i] || count > maxima[i])) refuse('actionFail');
  record.variations[variationIndex] = counts;
}));

module.exports = { drawPrice, neededCopies, availableCopies, deckMaxima, DECK_SIZE };
