'use strict';
// The definition classes as the server reads them (the same rows the client reads), cached for
// a few seconds so that a burst of draws reads them once; an operator's edit shows within that.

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

function cardRows() {
  return cached('DEF_Card', () => database().any(`SELECT "heroId", "cardNum", "default", "dustShop", "fake",
    "drawRateGold", "drawRateGem", "dustBuy", "dustSell", "unlockLevel" FROM "DEF_Card" ORDER BY "heroId", "cardNum"`));
}

async function cardRow(heroId, cardNum) {
  return (await cardRows()).find((row) => row.heroId === heroId && row.cardNum === cardNum) || null;
}

// The remote configuration's parameters, with dates as Date objects.
function configParams() {
  return cached('config', async () => {
    const row = await database().oneOrNone("SELECT \"params\" FROM \"_GlobalConfig\" WHERE \"objectId\" = '1'");
    const params = {};
    for (const [key, value] of Object.entries((row && row.params) || {})) {
      params[key] = value && value.__type === 'Date' ? new Date(value.iso) : value;
    }
    return params;
  });
}

function products() {
  return cached('DEF_IAP', () => database().any(`SELECT "productId", "item", "priceUSD", "discount", "platform",
    "availableVersion", "enable" FROM "DEF_IAP"`));
}

// Campaign rows newest start first; the running one is the newest that has started.
async function runningDailyLoginCampaign(at) {
  const rows = await cached('DEF_DailyLoginReward', () => database().any(
    'SELECT "campaignId", "startDate", "rewards" FROM "DEF_DailyLoginReward" ORDER BY "startDate" DESC'));
  return rows.find((row) => new Date(row.startDate) <= at) || null;
}

module.exports = { cardRows, cardRow, configParams, products, runningDailyLoginCampaign };
