'use strict';
// The definition classes and the remote configuration, read with the game's own queries.

const test = require('node:test');
const assert = require('node:assert/strict');
const https = require('https');
const fs = require('fs');
const { query, request, client } = require('./client');

function download(url) {
  return new Promise((resolve, reject) => {
    https.get(url, { ca: fs.readFileSync(client.caFile) }, (res) => {
      const chunks = [];
      res.on('data', (chunk) => chunks.push(chunk));
      res.on('end', () => resolve({ status: res.statusCode, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('the resource packages answer the start-up query, and the sample package downloads', async () => {
  const where = '{"version":{"$gt":0},"availableVersionAndroid":{"$lte":"1.0.0"},"enabled":true}';
  const reply = await query('/classes/C_Resources', { where, limit: '1000', order: '-version', keys: 'package,version' });
  assert.equal(reply.status, 200);
  assert.equal(reply.body.results.length, 1);
  const [row] = reply.body.results;
  assert.equal(row.version, 1);
  assert.match(row.package.url, /^https:\/\/127\.0\.0\.1:\d+\/1\/files\//);
  const zip = await download(row.package.url);
  assert.equal(zip.status, 200);
  assert.equal(zip.body.subarray(0, 4).toString('latin1'), 'PK\u0003\u0004');
  assert.ok(zip.body.includes('server/en/text/serverPackage.strings'));
  const later = await query('/classes/C_Resources', { where: where.replace('"$gt":0', '"$gt":1') });
  assert.equal(later.body.results.length, 0);
});

test('products, draw events and login campaigns answer the game\'s queries', async () => {
  const products = await query('/classes/DEF_IAP', { keys: 'productId,item,priceUSD,discount',
    where: '{"platform":"Android","availableVersion":{"$lte":"1.0.0"},"enable":true}' });
  const ids = products.body.results.map((row) => row.productId);
  assert.ok(ids.filter((id) => id.includes('gemlist')).length >= 3);
  assert.ok(ids.some((id) => id.includes('starterpack')));
  const starter = products.body.results.find((row) => row.productId.includes('starterpack'));
  assert.deepEqual(starter.item.cards, [[1015, 1]]);
  assert.ok(starter.discount > 0 && starter.discount < 1, 'a discount is a fraction of the price');
  assert.equal(starter.platform, undefined, 'keys limit the columns');

  const events = await query('/classes/DEF_DrawEvent', { limit: '1000', order: '-startDate' });
  assert.ok(events.body.results.length >= 2);
  assert.equal(events.body.results[0].startDate.__type, 'Date');
  assert.ok(new Date(events.body.results[0].startDate.iso) > new Date(events.body.results[1].startDate.iso));
  const campaigns = await query('/classes/DEF_DailyLoginReward', { limit: '1000', order: '-startDate' });
  const rewards = campaigns.body.results[0].rewards;
  assert.ok(rewards.every((reward) => 'gem' in reward || Array.isArray(reward.card)));

  const config = (await request('GET', '/config')).body.params;
  for (const key of ['Chat_MaxHistory', 'Leaderboard_GlobalHiddenDay', 'Leaderboard_GlobalTopPlayerCount',
    'Leaderboard_FriendTopPlayerCount', 'Battle_BackgroundAppearWeight', 'DrawCards_Gold1', 'DrawCards_Gold10',
    'DrawCards_Gem1', 'DrawCards_Gem10', 'DrawCards_DiscountStartDate', 'DrawCards_DiscountEndDate',
    'DrawCards_DiscountGem1', 'DrawCards_DiscountGem10', 'DrawCards_Discount']) {
    assert.ok(key in config, key);
  }
});
