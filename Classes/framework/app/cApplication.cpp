/*
 * Holds the parts of the application core that do not depend on the screen switch: the shared
 * instance and its factory, the store containers, the end request and the background events. The
 * platform factory has to be set before the first sharedApplication() call, which builds the core
 * and aborts if there is none.
 */
#include "framework/app/cApplication.h"

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "framework/core/cNullObject.h"
#include "framework/services/CrashlyticsUtils.h"
#include "framework/services/cIAPItem.h"

namespace {

// A function-local static is built on first use, so the factory can be set even while other static
// objects are still being initialised.
cApplication::PlatformFactory& platformFactory() {
  static cApplication::PlatformFactory factory;
  return factory;
}

cApplication*& sharedCore() {
  static cApplication* core = nullptr;
  return core;
}

}  // namespace

cApplication* cApplication::sharedApplication() {
  cApplication*& core = sharedCore();
  if (!core) {
    if (!platformFactory()) {
      engine::log("No platform installed: call the platform's install() before the application core is used");
      std::abort();
    }
    // `core` refers to the static pointer itself, so it is already set when the next line runs,
    // and a nested sharedApplication() call gets this same object.
    core = platformFactory()();
    CrashlyticsUtils::sharedCrashlytics();
  }
  return core;
}

void cApplication::setPlatformFactory(PlatformFactory factory) { platformFactory() = std::move(factory); }

void cApplication::destroySharedApplication() {
  cApplication*& core = sharedCore();
  if (!core) return;
  cApplication* dying = core;
  // Cleared before the release, so code that runs during destruction cannot get the dying core
  // back.
  core = nullptr;
  dying->release();
}

cApplication::cApplication() = default;

cApplication::~cApplication() = default;

engine::Dictionary* cApplication::getIAPItems() {
  if (!mIAPItems) mIAPItems = engine::makeRef<engine::Dictionary>();
  return mIAPItems.get();
}

engine::Array* cApplication::getNewIAPItemPaymentReceipts() {
  if (!mNewReceipts) mNewReceipts = engine::makeRef<engine::Array>();
  return mNewReceipts.get();
}

void cApplication::addIAPItemPaymentReceipt(cIAPItemPaymentReceipt* receipt) {
  engine::Ref* entry = receipt;
  // A null receipt is stored as the shared null object, so the array still grows by one entry.
  if (!entry) entry = cNullObject::sharedNullObject();
  getNewIAPItemPaymentReceipts()->addObject(entry);
}

void cApplication::endApplication() {
  if (mEndHandler) {
    mEndHandler();
  } else {
    engine::log("Application end requested; nothing runs the application here");
  }
}

void cApplication::enterBackground() { dispatchEvent(kAppEventEnterBackground); }

void cApplication::enterForeground() { dispatchEvent(kAppEventEnterForeground); }

std::string cApplication::getCustomPrice(const cIAPItem& item, float price) {
  // With the code "USD" and a price of 4.5 this gives "USD4.50".
  return engine::stringFormat("%s%.2f", item.currencyCode.c_str(), price);
}
