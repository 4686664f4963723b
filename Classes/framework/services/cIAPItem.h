/*
 * Plain reference-counted records that start with empty texts and a zero price. Each create()
 * returns an autoreleased object, so a caller that keeps one beyond the current pool must retain
 * it.
 */
#pragma once
// Store records: a product as the store describes it, and a purchase's receipt.

#include <string>

#include "engine/core/Ref.h"

class cIAPItem : public engine::Ref {
 public:
  static cIAPItem* create() { return static_cast<cIAPItem*>((new cIAPItem())->autorelease()); }

  std::string productId;
  std::string title;
  std::string description;
  float price = 0.0f;
  std::string priceText;
  std::string currencyCode;
  std::string countryCode;
};

class cIAPItemPaymentReceipt : public engine::Ref {
 public:
  static cIAPItemPaymentReceipt* create() {
    return static_cast<cIAPItemPaymentReceipt*>((new cIAPItemPaymentReceipt())->autorelease());
  }

  std::string productId;
  std::string receipt;
  std::string signature;
};
