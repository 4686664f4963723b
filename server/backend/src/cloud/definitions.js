'use strict';
// The definition classes as the server reads them (the same rows the client reads), cached for
// a few seconds so that a burst of draws reads them once; an operator's edit shows within that.
// Each reader takes the caller's transaction: a call that waited for a second connection while
// holding one could wait for ever once every connection of the pool is held.

const { database } = require('../database');

const CACHE_MS = 5000;
const cache = new Map();

async function cached(key, load) {
  const entry = cache.get(key);
  if (entry && Date.now() - entry.at < CACHE_MS) return entry.value;
  const value = await load();
  cache.set(key, { at: Date.now(), value });
  return value;
}

function cardRows(t = database()) {
  return cached('DEF_Card', () => t.any(`SELECT "heroId", "cardNum", "default", "dustShop", "fake",
    "drawRateGold", "drawRateGem", "dustBuy", "dustSell", "unlockLevel" FROM "DEF_Card" ORDER BY "heroId", "cardNum"`));
}

async function cardRow(heroId, cardNum, t) {
  return (await cardRows(t)).find((row) => row.heroId === heroId && row.cardNum === cardNum) || null;
}

// The remote configuration's parameters, with dates as Date objects.
function configParams(t = database()) {
  return cached('config', async () => {
    const row = await t.oneOrNone("SELECT \"params\" FROM \"_GlobalConfig\" WHERE \"objectId\" = '1'");
    const params = {};
    for (const [key, value] of Object.entries((row && row.params) || {})) {
      params[key] = value && value.__type === 'Date' ? new Date(value.iso) : value;
    }
    return params;
  });
}

function products(t = database()) {
  return cached('DEF_IAP', () => t.any(`SELECT "productId", "item", "priceUSD", "discount", "platform",
    "availableVersion", "enable" FROM "DEF_IAP"`));
}

// Campaign rows newest start first; the running one is the newest that has started.
async function runningDailyLoginCampaign(at, t = database()) {
  const rows = await cached('DEF_DailyLoginReward', () => t.any(
    'SELECT "campaignId", "startDate", "rewards" FROM "DEF_DailyLoginReward" ORDER BY "startDate" DESC'));
  return rows.find((row) => new Date(row.startDate) <= at) || null;
}

module.exports = { cardRows, cardRow, configParams, products, runningDailyLoginCampaign };
