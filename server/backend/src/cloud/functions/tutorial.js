'use strict';
// The tutorial's outcome, taken over by the account a tutorial sign-up made: the tutorial is
// played before there is an account, so what it left (balances, the tutorial heroes' cards and
// first decks) comes from the client. Nothing of it is trusted: each amount is bounded by what
// the tutorial can give, the deck follows the deck rules, and an account takes it once, before
// anything else changed its balances.

const { defineOnce, refuse, integer } = require('../reply');
const { withPlayer } = require('../player');
const { heroes: heroDefs } = require('../content');
const { availableCopies, deckMaxima, DECK_SIZE } = require('./cards');

// The tutorial's grants, as the game scripts them: it starts the player at 1160 gold and 144
// gems, adds 10 gold at each of four results and only ever takes away after that (its draws);
// it gives no dust. Its draws, the roster's deck staging and the deck editor's staging of its
// hero (1004, with two of the level-up card 8 and of card 2) leave at most these copies of the
// tutorial heroes' cards (card numbers 1 to 8); its deck edits only move them.
const TUTORIAL = {
  gold: 1160 + 4 * 10,
  gem: 144,
  dust: 0,
  cards: {
    1001: [10, 0, 1, 1, 0, 0, 0, 0],
    1003: [10, 2, 1, 0, 0, 0, 0, 0],
    1004: [10, 2, 1, 0, 0, 0, 0, 2],
  },
};

function counts(value) {
  if (!Array.isArray(value) || value.length !== 8) refuse('actionFail');
  return value.map((count) => {
    if (!Number.isInteger(count) || count < 0 || count > 1000) refuse('actionFail');
    return count;
  });
}

// Only the account's opening entries: nothing it did since changed a balance.
async function untouched(t, playerId) {
  const row = await t.one("SELECT count(*)::int AS n FROM qm_ledger WHERE player_id = $1 AND reason <> 'start'",
    [playerId]);
  return row.n === 0;
}

defineOnce('takeTutorialOutcome', (params) => withPlayer(params, async (player, t) => {
  const state = player.state;
  if (state.tutorialOutcomeTaken || !(await untouched(t, player.id))) refuse('actionFail');
  const balances = {};
  for (const currency of ['gold', 'gem', 'dust']) {
    balances[currency] = integer(params, currency, { min: 0, max: TUTORIAL[currency] });
  }
  const heroes = params.heroes;
  if (!heroes || typeof heroes !== 'object' || Array.isArray(heroes)) refuse('actionFail');
  const taken = [];
  for (const [key, outcome] of Object.entries(heroes)) {
    const heroId = Number(key);
    const most = TUTORIAL.cards[heroId];
    const def = heroDefs.get(heroId);
    if (!most || !def || !player.ownsHero(heroId) || !outcome || typeof outcome !== 'object') refuse('actionFail');
    const record = player.heroRecord(heroId);
    const cards = counts(outcome.cards);
    // Never more than the tutorial gives, never fewer than the account holds already.
    if (cards.some((count, i) => count > Math.max(most[i], record.cards[i]))) refuse('actionFail');
    taken.push({ heroId, def, record, cards: cards.map((count, i) => Math.max(count, record.cards[i])),
      deck: counts(outcome.deck) });
  }
  for (const { heroId, def, record, cards, deck } of taken) {
    record.cards = cards;
    const available = await availableCopies(heroId, record, t);
    // A tutorial deck may hold ten copies of its hero's default card, as a recruit's does.
    const maxima = await deckMaxima(heroId, def.variations[0].max, new Array(8).fill(DECK_SIZE), t);
    const total = deck.reduce((sum, count) => sum + count, 0);
    if (total !== DECK_SIZE || deck.some((count, i) => count > available[i] || count > maxima[i])) refuse('actionFail');
    record.variations[0] = deck;
  }
  for (const [currency, amount] of Object.entries(balances)) {
    player.change(currency, amount - (player.get(currency) || 0), 'tutorial');
  }
  state.tutorialOutcomeTaken = true;
  return {};
}));

module.exports = { TUTORIAL };
