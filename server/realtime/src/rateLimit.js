// Token buckets: a client and a user may send each kind of request at a steady rate with a
// burst on top; past it, requests are refused until tokens come back.
"use strict";

class Bucket {
  constructor(perSecond, burst) {
    this.perSecond = perSecond;
    this.burst = Math.max(1, burst);
    this.tokens = this.burst;
    this.at = Date.now();
  }

  refill(now) {
    this.tokens = Math.min(this.burst, this.tokens + ((now - this.at) / 1000) * this.perSecond);
    this.at = now;
  }

  take(now = Date.now()) {
    this.refill(now);
    if (this.tokens < 1) return false;
    this.tokens -= 1;
    return true;
  }

  full(now = Date.now()) {
    this.refill(now);
    return this.tokens >= this.burst;
  }
}

// One bucket per name (a user id and request kind); buckets that filled up again are
// forgotten now and then, so the table holds only the names that sent lately.
class BucketTable {
  constructor(perSecond, burst) {
    this.perSecond = perSecond;
    this.burst = burst;
    this.buckets = new Map();
    this.sweepAt = Date.now();
  }

  take(name) {
    const now = Date.now();
    if (now - this.sweepAt > 10000) {
      this.sweepAt = now;
      for (const [key, bucket] of this.buckets) if (bucket.full(now)) this.buckets.delete(key);
    }
    let bucket = this.buckets.get(name);
    if (!bucket) {
      bucket = new Bucket(this.perSecond, this.burst);
      this.buckets.set(name, bucket);
    }
    return bucket.take(now);
  }
}

module.exports = { Bucket, BucketTable };
