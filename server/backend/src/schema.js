'use strict';
// The classes, their permissions and the seed data, made with the master key when the server
// starts (each step only when missing, so an operator's later edits stay). REST-key clients
// may read the definition classes and the rank fields of user rows, and write nothing.

const path = require('path');
const { execFileSync } = require('child_process');
const { USER_FIELDS, RANK_FIELDS } = require('./cloud/fields');
const { tables } = require('./cloud/content');
const { now, DAY_MS } = require('./cloud/clock');
const { database } = require('./database');

const READ_ONLY = {
  find: { '*': true }, count: { '*': true }, get: { '*': true },
  create: {}, update: {}, delete: {}, addField: {}, protectedFields: {},
};

const CLASSES = {
  DEF_Card: { heroId: 'Number', cardNum: 'Number', default: 'Boolean', dustShop: 'Boolean', fake: 'Boolean',
    drawRateGold: 'Number', drawRateGem: 'Number', dustBuy: 'Number', dustSell: 'Number', unlockLevel: 'Number' },
  C_Resources: { package: 'File', version: 'Number', availableVersionAndroid: 'String', enabled: 'Boolean' },
  DEF_DrawEvent: { startDate: 'Date', heroId: 'Number', youtubeId: 'String' },
  DEF_DailyLoginReward: { campaignId: 'String', startDate: 'Date', rewards: 'Array' },
  DEF_IAP: { productId: 'String', item: 'Object', priceUSD: 'Number', discount: 'Number', platform: 'String',
    availableVersion: 'String', enable: 'Boolean' },
};

const masterKey = { useMasterKey: true };

function addField(schema, name, type) {
  if (type === 'File') schema.addFile(name);
  else if (type === 'Date') schema.addDate(name);
  else if (type === 'Number') schema.addNumber(name);
  else if (type === 'Boolean') schema.addBoolean(name);
  else if (type === 'Array') schema.addArray(name);
  else if (type === 'Object') schema.addObject(name);
  else schema.addString(name);
}

async function ensureClass(name, fields, permissions) {
  const schema = new Parse.Schema(name);
  let existing = null;
  try {
    existing = await schema.get(masterKey);
  } catch {
    existing = null;
  }
  const missing = Object.entries(fields).filter(([field]) => !existing || !existing.fields[field]);
  for (const [field, type] of missing) addField(schema, field, type);
  schema.setCLP(permissions);
  if (existing) await schema.update(masterKey);
  else await schema.save(masterKey);
}

// Rows of a class, counted in the database itself (a query through the SDK right after the
// schema changes answered 0 for a class that had rows, and the seeds were written twice).
async function rowCount(className) {
  return (await database().one(`SELECT count(*)::int AS n FROM "${className}"`)).n;
}

async function seedRows(className, rows) {
  if ((await rowCount(className)) > 0) return;
  const objects = rows.map((row) => {
    const object = new Parse.Object(className);
    object.set(row);
    return object;
  });
  await Parse.Object.saveAll(objects, masterKey);
}

function samplePackage(settings) {
  const file = path.join(settings.data, 'sample-resources-v1.zip');
  execFileSync('python3', [path.join(__dirname, '..', 'tools', 'make_sample_package.py'), file, '1']);
  return require('fs').readFileSync(file);
}

async function seed(settings) {
  const start = now();
  await seedRows('DEF_Card', tables.cards);
  await seedRows('DEF_DrawEvent', [
    { startDate: new Date(start.getTime() - 10 * DAY_MS), heroId: 1015, youtubeId: '' },
    { startDate: new Date(start.getTime() - 3 * DAY_MS), heroId: 1016, youtubeId: '' },
  ]);
  await seedRows('DEF_DailyLoginReward', [{
    campaignId: 'welcome-week', startDate: new Date(start.getTime() - DAY_MS),
    rewards: [{ gem: 5 }, { card: [1005, 2, 1] }, { gem: 10 }, { card: [1006, 3, 1] }, { gem: 15 },
      { card: [1007, 4, 3] }, { gem: 30 }],
  }]);
  // A product's discount is the fraction taken off (0.5: half price); the sale-package popup
  // shows the price before it as price / (1 - discount).
  await seedRows('DEF_IAP', [
    { productId: 'quellmoor.gemlist.pouch', item: { gem: 60 }, priceUSD: 0.99, discount: 0 },
    { productId: 'quellmoor.gemlist.chest', item: { gem: 330 }, priceUSD: 4.99, discount: 0.1 },
    { productId: 'quellmoor.gemlist.vault', item: { gem: 700 }, priceUSD: 9.99, discount: 0.2 },
    { productId: 'quellmoor.starterpack.first', item: { gem: 100, gold: 5000, token: 10, cards: [[1015, 1]] },
      priceUSD: 2.99, discount: 0.5 },
  ].map((row) => ({ ...row, platform: 'Android', availableVersion: '0.0.0', enable: true })));
  if ((await rowCount('C_Resources')) === 0) {
    const file = new Parse.File('sample-resources-v1.zip', { base64: samplePackage(settings).toString('base64') });
    await file.save(masterKey);
    await seedRows('C_Resources', [{ package: file, version: 1, availableVersionAndroid: '0.0.0', enabled: true }]);
  }
  const config = await Parse.Config.get(masterKey);
  if (config.get('DrawCards_Gold1') === undefined) {
    const draw = tables.config.draw;
    await Parse.Config.save({
      Chat_MaxHistory: 50,
      Leaderboard_GlobalHiddenDay: 30, Leaderboard_GlobalTopPlayerCount: 50, Leaderboard_FriendTopPlayerCount: 30,
      Battle_BackgroundAppearWeight: [5, 3, 2, 1],
      DrawCards_Gold1: draw.gold1, DrawCards_Gold10: draw.gold10, DrawCards_Gem1: draw.gem1,
      DrawCards_Gem10: draw.gem10,
      DrawCards_DiscountStartDate: start, DrawCards_DiscountEndDate: new Date(start.getTime() + 7 * DAY_MS),
      DrawCards_DiscountGem1: Math.round(draw.gem1 * 0.8), DrawCards_DiscountGem10: Math.round(draw.gem10 * 0.8),
      DrawCards_Discount: 20,
    });
  }
}

async function ensureSchema(settings) {
  for (const [name, fields] of Object.entries(CLASSES)) await ensureClass(name, fields, READ_ONLY);
  const hidden = Object.keys(USER_FIELDS).filter((field) => !RANK_FIELDS.includes(field));
  await ensureClass('_User', USER_FIELDS, {
    ...READ_ONLY, protectedFields: { '*': ['username', 'email', 'authData', ...hidden] },
  });
  const closed = { find: {}, count: {}, get: {}, create: {}, update: {}, delete: {}, addField: {},
    protectedFields: {} };
  for (const name of ['_Session', '_Installation', '_Role']) await ensureClass(name, {}, closed);
  await seed(settings);
  await require('./cloud/fakePlayers').ensureFakePlayers();
  await ensureUniqueGamesServiceIds();
}

// A games-service id belongs to one account: the recovery looks the account up by it. Rows that
// an older server linked twice keep the link on the oldest account only.
async function ensureUniqueGamesServiceIds() {
  await database().tx(async (t) => {
    await t.none('LOCK TABLE "_User" IN SHARE ROW EXCLUSIVE MODE');
    await t.none(`UPDATE "_User" u SET "gameCenterId" = '' WHERE coalesce(u."gameCenterId", '') <> ''
      AND EXISTS (SELECT 1 FROM "_User" o WHERE o."gameCenterId" = u."gameCenterId" AND o."playerId" < u."playerId")`);
    await t.none(`CREATE UNIQUE INDEX IF NOT EXISTS qm_user_games_service_id ON "_User" ("gameCenterId")
      WHERE "gameCenterId" <> ''`);
  });
}

module.exports = { ensureSchema };
