#include "platform/android/cAndroidApplication.h"

#include <random>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "framework/services/cIAPItem.h"
#include "platform/android/AndroidAnalyticsUtils.h"
#include "platform/android/CashlyticsUtils_Android.h"
#include "platform/android/NativeUtils.h"

namespace platform::android {
namespace {

constexpr const char* kUtils = AndroidUtils::kJavaClass;
constexpr const char* kString = "(Ljava/lang/String;)V";

// The core that posted answers may still reach; each core gets a new generation, so an
// answer posted for a destroyed core never reaches a later one.
cAndroidApplication* sLiveCore = nullptr;
uint64_t sLiveGeneration = 0;

// Micros as the store writes them ("4990000"); nothing for a text that is no number.
std::optional<int64_t> parseMicros(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    const long long value = std::stoll(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {}
  return std::nullopt;
}

}  // namespace

Payment* cAndroidApplication::paymentBill = nullptr;

void cAndroidApplication::install() {
  cApplication::setPlatformFactory([] {
    auto* core = new cAndroidApplication();
    core->init();
    return core;
  });
}

cAndroidApplication* cAndroidApplication::shared() {
  install();
  return static_cast<cAndroidApplication*>(cApplication::sharedApplication());
}

cAndroidApplication::cAndroidApplication() {
  paymentBill = nullptr;
  sLiveCore = this;
  ++sLiveGeneration;
}

cAndroidApplication::~cAndroidApplication() {
  mPayment.reset();
  paymentBill = nullptr;
  if (sLiveCore == this) sLiveCore = nullptr;
}

bool cAndroidApplication::init() {
  // The game's crash-report calls go to the Android reporter from here on.
  CashlyticsUtils_Android::install();
  mPayment = std::make_unique<Payment>();
  paymentBill = mPayment.get();
  return true;
}

void cAndroidApplication::dispatchLater(int eventId) {
  const uint64_t generation = sLiveGeneration;
  engine::FrameLoop::getInstance()->getMainThreadQueue().post([this, generation, eventId] {
    if (sLiveCore == this && sLiveGeneration == generation) dispatchEvent(eventId);
  });
}

std::string cAndroidApplication::getProjectVersion() {
  return callStatic<std::string>(kUtils, "getAppVersionName", "()Ljava/lang/String;").value_or("");
}

std::string cAndroidApplication::getAppVersion() {
  const auto code = callStatic<int32_t>(kUtils, "getAppVersionCode", "()I");
  return code ? engine::stringFormat("%d", *code) : std::string();
}

void cAndroidApplication::extAppStore(const std::string&, bool) { callStatic<void>(kUtils, "rateTheGame", "()V"); }

void cAndroidApplication::extSendMail(const std::string& address, const std::string& subject, const std::string& body) {
  callStatic<void>(kUtils, "sendEmail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", address, subject,
                   body);
}

void cAndroidApplication::extWebBrowser(const std::string& address) {
  callStatic<void>(kUtils, "openWebUrl", kString, address);
}

void cAndroidApplication::copyToPasteboard(const std::string& text) {
  callStatic<void>(kUtils, "copyClipboard", kString, text);
}

// A random version-4 UUID made here: the Java side's device id would repeat, and every
// caller needs an identifier no other call ever gave.
std::string cAndroidApplication::genUUID() {
  std::random_device device;
  uint32_t words[4];
  for (auto& word : words) word = device();
  words[1] = (words[1] & 0xFFFF0FFFu) | 0x00004000u;
  words[2] = (words[2] & 0x3FFFFFFFu) | 0x80000000u;
  return engine::stringFormat("%08x-%04x-%04x-%04x-%04x%08x", words[0], words[1] >> 16, words[1] & 0xFFFFu,
                              words[2] >> 16, words[2] & 0xFFFFu, words[3]);
}

cDateTime cAndroidApplication::getFileModifiedDateTime(const std::string& path) {
  auto* files = engine::FileUtils::getInstance();
  const std::string fullPath = files->fullPathForFilename(path);
  const auto seconds = files->getFileModificationTime(fullPath.empty() ? path : fullPath);
  if (!seconds) engine::log("Error can't get the file last modification time %s", fullPath.c_str());
  cDateTime result;
  result.setTotalSecond(seconds.value_or(0), true);
  return result;
}

bool cAndroidApplication::isConnectedNetwork() {
  return callStatic<bool>(kUtils, "isDataConnected", "()Z").value_or(false);
}

bool cAndroidApplication::isGameCenterAuthenticated() { return NativeUtils::isSignedIn(); }

void cAndroidApplication::loginToGameCenter() {
  if (isGameCenterAuthenticated()) {
    dispatchEvent(kAppEventGameCenterAlreadySignedIn);
    return;
  }
  // A sign-in that can't be asked for fails like a refused one, so no screen waits on it.
  if (!NativeUtils::signIn()) dispatchLater(kAppEventGameCenterSignInFailed);
}

std::string cAndroidApplication::getGameCenterId() {
  std::string playerId = NativeUtils::getPlayerId();
  // The id recovers the account: the log says only whether there is one.
  engine::log("Android getGameCenterId: %s", playerId.empty() ? "none" : "known");
  return playerId;
}

void cAndroidApplication::reportLeaderboardScore(const std::string& boardId, int64_t score) {
  NativeUtils::submitScore(boardId, score);
}

void cAndroidApplication::showLeaderboard(const std::string& boardId) { NativeUtils::showLeaderboard(boardId); }

// ---- store ----

void cAndroidApplication::queryIAPItem(const std::vector<std::string>& productIds) {
  for (const auto& id : productIds) engine::log("queryIAPItem: %s", id.c_str());
  if (!mPayment ||
      !mPayment->QueryProductList(productIds, [this](const auto& products) { queryProductListResponse(products); })) {
    // No answer will come: the waiting screens hear an empty store.
    dispatchLater(kAppEventProductsEmpty);
  }
}

void cAndroidApplication::queryProductListResponse(const std::vector<Payment::Product>& products) {
  int added = 0;
  for (const auto& product : products) {
    const auto micros = parseMicros(product.priceMicros);
    if (!micros) {
      engine::log("[Application][IAP] %s has no readable price (%s); left out", product.productId.c_str(),
                  product.priceMicros.c_str());
      continue;
    }
    auto* item = cIAPItem::create();
    item->productId = product.productId;
    item->title = product.title;
    item->description = product.description;
    // 64-bit micros: prices of currencies with large amounts (5,900 KRW) stay right.
    item->price = static_cast<float>(static_cast<double>(*micros) / 1000000.0);
    item->priceText = product.price;
    item->currencyCode = product.currencyCode;
    item->countryCode = product.currencyCode;  // the store gives no country
    getIAPItems()->setObject(item, product.productId);
    engine::log("[Application][IAP] - productId: %s, name = %s, price = %.2f, priceStr = %s, currencyCode = %s",
                item->productId.c_str(), item->title.c_str(), item->price, item->priceText.c_str(),
                item->currencyCode.c_str());
    ++added;
  }
  if (added == 0) {
    dispatchEvent(kAppEventProductsEmpty);
    return;
  }
  engine::log("[Application][IAP] queryIAPItem %d - Success", added);
  dispatchEvent(kAppEventProductsReceived);
}

void cAndroidApplication::buyIAPItem(const std::string& productId) {
  const bool started = mPayment && mPayment->ConfirmPurchase(
                                       productId, "",
                                       [this](const Payment::Purchase& purchase) {
                                         engine::log("buyDiamondSuccess");
                                         buyDiamond_response(true, purchase);
                                       },
                                       [this](const std::optional<std::string>& message) {
                                         engine::log("buyDiamondFailure %s", message.value_or("").c_str());
                                         buyDiamond_response(false, {});
                                       });
  // A purchase the store would not start fails like any other, so the game's running
  // purchase ends.
  if (!started) dispatchLater(kAppEventPurchaseFailed);
}

void cAndroidApplication::retrieveQueuedIAPItemPaymentReceipt() {
  const bool started = mPayment && mPayment->QueryPurchases([this](const std::vector<Payment::Purchase>& purchases) {
    retrieveQueuedIAPItemPaymentReceiptSuccess(purchases);
  });
  // The start-up waits for event 15: a query that can't be made ends with none found.
  if (!started) dispatchLater(kAppEventQueuedReceiptsRetrieved);
}

void cAndroidApplication::buyDiamond_response(bool success, const Payment::Purchase& purchase) {
  if (!success) {
    dispatchEvent(kAppEventPurchaseFailed);
    return;
  }
  addReceiptAndConsume(purchase);
}

void cAndroidApplication::retrieveQueuedIAPItemPaymentReceiptSuccess(const std::vector<Payment::Purchase>& purchases) {
  for (const auto& purchase : purchases) addReceiptAndConsume(purchase);
  getNewIAPItemPaymentReceipts();  // the list exists, even empty, when its listeners read it
  dispatchEvent(kAppEventQueuedReceiptsRetrieved);
}

void cAndroidApplication::addReceiptAndConsume(const Payment::Purchase& purchase) {
  auto* receipt = cIAPItemPaymentReceipt::create();
  receipt->productId = purchase.productId;
  receipt->receipt = purchase.receipt;
  receipt->signature = purchase.signature;
  addIAPItemPaymentReceipt(receipt);
  // Event 10's listeners file the receipt; only then may the store forget the purchase.
  dispatchEvent(kAppEventReceiptAdded);
  if (mPayment) mPayment->ConsumePurchase(purchase.token);
}

// ---- analytics ----

void cAndroidApplication::Analytics::logCustomEvent(const std::string& name) {
  AndroidAnalyticsUtils::logCustomEvent(name);
}

void cAndroidApplication::Analytics::logCustomEvent(const std::string& name, const engine::Dictionary& parameters) {
  AndroidAnalyticsUtils::logCustomEvent(name, parameters);
}

void cAndroidApplication::Analytics::logPurchaseEvent(const cIAPItem& item) {
  AndroidAnalyticsUtils::logPurchaseEvent(item);
}

}  // namespace platform::android
