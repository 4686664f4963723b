'use strict';
// How a player's state reads in replies.

const { USER_FIELDS } = require('./fields');

const EPOCH = new Date(0);

function dateObject(value) {
  return { __type: 'Date', iso: new Date(value || EPOCH).toISOString() };
}

function heroIds(player) {
  return Object.keys(player.row.state && player.row.state.heroes ? player.row.state.heroes : {}).map(Number)
    .sort((a, b) => a - b);
}

// "heroes": hero id text -> variation 0 counts; "heroesExp": hero id text -> experience.
function teamView(player) {
  const heroes = {};
  const heroesExp = {};
  for (const heroId of player.team()) {
    const record = player.hero(heroId);
    heroes[String(heroId)] = record.variations[0].slice();
    heroesExp[String(heroId)] = record.exp;
  }
  return { heroes, heroesExp };
}

function userView(player) {
  const row = player.row;
  const user = { createdAt: new Date(row.createdAt || EPOCH).toISOString() };
  for (const [key, type] of Object.entries(USER_FIELDS)) {
    if (key === 'state' || key === 'loginSession' || key === 'valid') continue;
    const value = row[key];
    if (type === 'Date') user[key] = dateObject(value);
    else if (type === 'Number') user[key] = value || 0;
    else if (type === 'Boolean') user[key] = !!value;
    else if (type === 'String') user[key] = value || '';
    else if (value !== null && value !== undefined) user[key] = value;
  }
  if (!row.gameCenterId) delete user.gameCenterId;
  return user;
}

function playerDataView(player) {
  const heroAr = [];
  const heroVariationAr = [];
  for (const heroId of heroIds(player)) {
    const record = player.hero(heroId);
    const hero = { heroId, exp: record.exp };
    record.cards.forEach((count, i) => { hero[`card${i + 1}Qty`] = count; });
    heroAr.push(hero);
    record.variations.forEach((counts, variationIndex) => {
      const variation = { heroId, variationIndex };
      counts.forEach((count, i) => { variation[`card${i + 1}`] = count; });
      heroVariationAr.push(variation);
    });
  }
  return { user: userView(player), heroAr, heroVariationAr, playerIAPAr: { ...(player.row.state.iap || {}) } };
}

module.exports = { dateObject, teamView, userView, playerDataView };
