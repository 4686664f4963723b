'use strict';
// Store receipts: granted only when the store's signature verifies, and at most once. The
// receipt's hash is inserted in the same transaction as the grant, under a primary key, so a
// receipt sent twice at the same moment is granted by one of the two requests only.

const { defineOnce, text } = require('../reply');
const { withPlayer, compareVersions } = require('../player');
const { heroes: heroDefs } = require('../content');
const { verifyReceipt, receiptHash } = require('../trust');
const { products } = require('../definitions');

defineOnce('redeemIAPItem_1_3', (params) => withPlayer(params, async (player, t) => {
  const productId = text(params, 'productId', { maxLength: 128 });
  const receipt = text(params, 'receipt', { maxLength: 8192 });
  const signature = text(params, 'signature', { maxLength: 2048 });
  const purchase = verifyReceipt(receipt, signature);
  if (!purchase || purchase.productId !== productId) return { verifyFail: true };
  const product = (await products(t)).find((row) => row.productId === productId);
  if (!product || !product.enable || product.platform !== 'Android'
    || compareVersions(product.availableVersion || '0', params.version) > 0) {
    return { itemDeprecated: true };
  }
  const claimed = await t.oneOrNone(`INSERT INTO qm_receipt (receipt_hash, player_id, product_id) VALUES ($1, $2, $3)
    ON CONFLICT DO NOTHING RETURNING 1 AS n`, [receiptHash(receipt), player.id, productId]);
  if (!claimed) return { alreadyRedeemed: true };
  const item = product.item || {};
  for (const currency of ['gem', 'gold', 'token']) player.earn(currency, item[currency] || 0, `purchase ${productId}`);
  for (const card of Array.isArray(item.cards) ? item.cards : []) {
    if (!Array.isArray(card) || !heroDefs.has(card[0])) continue;
    const record = player.heroRecord(card[0]);
    if (record.variations[0].every((count) => count === 0)) {
      record.variations[0] = [10, 0, 0, 0, 0, 0, 0, 0];
      record.cards[0] = 10;
    }
    record.cards[card[1] - 1] += 1;
  }
  const counts = player.state.iap || (player.state.iap = {});
  counts[productId] = (counts[productId] || 0) + 1;
  return {};
}));
