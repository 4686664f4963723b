#include "platform/desktop/cDesktopApplication.h"

#include <cstdlib>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "framework/services/cIAPItem.h"
#include "platform/desktop/DesktopSigning.h"
#include "platform/desktop/Uuid.h"

#ifndef QUELLMOOR_PROJECT_VERSION
#define QUELLMOOR_PROJECT_VERSION "0.0.0"
#endif
#ifndef QUELLMOOR_VERSION_CODE
#define QUELLMOOR_VERSION_CODE "0"
#endif

namespace platform::desktop {
namespace {

// "ja_JP.UTF-8" -> ("ja", "JP"); the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::pair<std::string, std::string> environmentLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string text(value);
    text = text.substr(0, text.find_first_of(".@"));
    if (text == "C" || text == "POSIX") return {};
    const auto underscore = text.find('_');
    if (underscore == std::string::npos) return {text, ""};
    return {text.substr(0, underscore), text.substr(underscore + 1)};
  }
  return {};
}

// Keeps the answer from running on a core that a test has since destroyed.
std::shared_ptr<cDesktopApplication*>& liveCore() {
  static std::shared_ptr<cDesktopApplication*> core;
  return core;
}

}  // namespace

void cDesktopApplication::install() {
  cApplication::setPlatformFactory([] { return new cDesktopApplication(); });
}

cDesktopApplication* cDesktopApplication::shared() {
  install();
  return static_cast<cDesktopApplication*>(cApplication::sharedApplication());
}

cDesktopApplication::cDesktopApplication() { liveCore() = std::make_shared<cDesktopApplication*>(this); }

cDesktopApplication::~cDesktopApplication() {
  if (liveCore() && *liveCore() == this) liveCore().reset();
}

void cDesktopApplication::answerLater(std::function<void(cDesktopApplication&)> answer) {
  std::weak_ptr<cDesktopApplication*> core = liveCore();
  engine::FrameLoop::getInstance()->getMainThreadQueue().post([core, answer = std::move(answer)] {
    if (auto alive = core.lock()) answer(**alive);
  });
}

void cDesktopApplication::endApplication() {
  mServices.endRequested = true;
  cApplication::endApplication();
}

std::string cDesktopApplication::getLanguageCode() { return environmentLocale().first; }
std::string cDesktopApplication::getCountryCode() { return environmentLocale().second; }
std::string cDesktopApplication::getProjectVersion() { return QUELLMOOR_PROJECT_VERSION; }
std::string cDesktopApplication::getAppVersion() { return QUELLMOOR_VERSION_CODE; }

void cDesktopApplication::extAppStore(const std::string& storeId, bool review) {
  engine::log("Desktop: no application store; asked to open the page of %s", storeId.c_str());
  mServices.appStoreRequests.emplace_back(storeId, review);
}

void cDesktopApplication::extSendMail(const std::string& address, const std::string& subject, const std::string& body) {
  engine::log("Desktop: no mail client; mail to %s kept", address.c_str());
  mServices.mails.push_back({address, subject, body});
}

void cDesktopApplication::extWebBrowser(const std::string& address) {
  engine::log("Desktop: web page %s not opened", address.c_str());
  mServices.openedWebPages.push_back(address);
}

void cDesktopApplication::copyToPasteboard(const std::string& text) { mServices.clipboard = text; }

std::string cDesktopApplication::genUUID() { return makeRandomUuid(); }

cDateTime cDesktopApplication::getFileModifiedDateTime(const std::string& path) {
  const auto seconds = engine::FileUtils::getInstance()->getFileModificationTime(path);
  if (!seconds) engine::log("Desktop: no modification time for %s", path.c_str());
  cDateTime result;
  result.setTotalSecond(seconds.value_or(0), true);
  return result;
}

bool cDesktopApplication::addSkipBackupAttributeToItemAtPath(const std::string&) { return true; }

bool cDesktopApplication::isConnectedNetwork() { return mServices.networkConnected; }

void cDesktopApplication::registerNotification() { mServices.notificationsRegistered = true; }

void cDesktopApplication::addNotification(const cDateTime& when, const std::string& text) {
  mServices.notifications.push_back({when.getTotalSecond(true), text});
}

void cDesktopApplication::removeAllNotifications() { mServices.notifications.clear(); }

void cDesktopApplication::queryIAPItem(const std::vector<std::string>& productIds) {
  mServices.store.queries.push_back(productIds);
  answerLater([productIds](cDesktopApplication& core) {
    auto& store = core.mServices.store;
    for (const auto& id : productIds) {
      bool known = false;
      for (const auto& product : store.products) known = known || product.productId == id;
      if (known || !store.catalogue) continue;
      if (std::optional<StoreProduct> listed = store.catalogue(id)) store.products.push_back(*listed);
    }
    int found = 0;
    for (const auto& id : productIds) {
      for (const auto& product : core.mServices.store.products) {
        if (product.productId != id) continue;
        auto* item = cIAPItem::create();
        item->productId = product.productId;
        item->title = product.title;
        item->description = product.description;
        item->price = product.price;
        item->currencyCode = product.currencyCode;
        item->countryCode = product.currencyCode;  // the store gives no country: its currency stands in
        item->priceText = core.getCustomPrice(*item, product.price);
        core.getIAPItems()->setObject(item, product.productId);
        ++found;
      }
    }
    core.dispatchEvent(found > 0 ? kAppEventProductsReceived : kAppEventProductsEmpty);
  });
}

void cDesktopApplication::buyIAPItem(const std::string& productId) {
  mServices.store.purchaseRequests.push_back(productId);
  answerLater([productId](cDesktopApplication& core) {
    auto& store = core.mServices.store;
    bool known = false;
    for (const auto& product : store.products) known = known || product.productId == productId;
    bool failing = false;
    for (const auto& id : store.failingProducts) failing = failing || id == productId;
    if (!known || failing) {
      core.dispatchEvent(kAppEventPurchaseFailed);
      return;
    }
    auto* receipt = cIAPItemPaymentReceipt::create();
    receipt->productId = productId;
    if (store.makePurchase) {
      const StorePurchase made = store.makePurchase(productId);
      receipt->receipt = made.receipt;
      receipt->signature = made.signature;
    } else {
      receipt->receipt = makeStoreReceipt(productId, core.genUUID(), engine::wallClockMillis());
      receipt->signature = signWithKeyFile(store.signingKeyFile, receipt->receipt);
    }
    core.addIAPItemPaymentReceipt(receipt);
    core.dispatchEvent(kAppEventReceiptAdded);
  });
}

void cDesktopApplication::retrieveQueuedIAPItemPaymentReceipt() {
  answerLater([](cDesktopApplication& core) {
    auto queued = std::move(core.mServices.store.queuedPurchases);
    core.mServices.store.queuedPurchases.clear();
    for (const auto& purchase : queued) {
      auto* receipt = cIAPItemPaymentReceipt::create();
      receipt->productId = purchase.productId;
      receipt->receipt = purchase.receipt;
      receipt->signature = purchase.signature;
      core.addIAPItemPaymentReceipt(receipt);
      core.dispatchEvent(kAppEventReceiptAdded);
    }
    core.getNewIAPItemPaymentReceipts();  // the list exists, even empty, when its listeners read it
    core.dispatchEvent(kAppEventQueuedReceiptsRetrieved);
  });
}

void cDesktopApplication::verifyIAPItemPaymentReceipt(cIAPItemPaymentReceipt* receipt, bool) {
  if (receipt) mServices.store.verifiedReceipts.push_back(receipt->productId);
}

bool cDesktopApplication::isGameCenterAuthenticated() { return mServices.gamesService.signedIn; }

void cDesktopApplication::loginToGameCenter() {
  auto& games = mServices.gamesService;
  ++games.signInRequests;
  if (games.signedIn) {
    dispatchEvent(kAppEventGameCenterAlreadySignedIn);
    return;
  }
  answerLater([](cDesktopApplication& core) {
    auto& service = core.mServices.gamesService;
    service.signedIn = service.signInSucceeds;
    core.dispatchEvent(service.signedIn ? kAppEventGameCenterSignedIn : kAppEventGameCenterSignInFailed);
  });
}

std::string cDesktopApplication::getGameCenterId() {
  const auto& games = mServices.gamesService;
  if (!games.signedIn) return {};
  if (games.tokenKeyFile.empty()) return games.playerId;
  // Valid for an hour: long enough for the sign-up, link or lookup it is asked for.
  return issueGamesServiceToken(games.tokenKeyFile, games.playerId, engine::wallClockSeconds() + 3600);
}

void cDesktopApplication::reportLeaderboardScore(const std::string& boardId, int64_t score) {
  mServices.gamesService.reportedScores.emplace_back(boardId, score);
}

void cDesktopApplication::showLeaderboard(const std::string& boardId) {
  engine::log("Desktop: no games service; leaderboard %s not shown", boardId.c_str());
  mServices.gamesService.shownLeaderboards.push_back(boardId);
}

void cDesktopApplication::createCamera(const engine::Rect&) {
  ++mServices.camera.createRequests;
  mServices.camera.created = mServices.camera.available;
  if (!mServices.camera.created) engine::log("Desktop: no camera preview");
}

bool cDesktopApplication::isCreateCameraSuccess() { return mServices.camera.created; }
void cDesktopApplication::openCamera() { mServices.camera.open = mServices.camera.created; }
void cDesktopApplication::closeCamera() { mServices.camera.open = false; }

void cDesktopApplication::popupWebPage(const engine::Size&, const std::string& address) {
  engine::log("Desktop: web page %s not shown", address.c_str());
  mServices.openedWebPages.push_back(address);
}

bool cDesktopApplication::isForceTouchAvailable() { return false; }

void cDesktopApplication::Analytics::logCustomEvent(const std::string& name) {
  mServices.analyticsEvents.push_back({name, {}, false});
}

void cDesktopApplication::Analytics::logCustomEvent(const std::string& name, const engine::Dictionary& parameters) {
  AnalyticsEvent event{name, {}, false};
  for (const auto& entry : parameters) {
    const engine::Ref* value = entry.value.get();
    // The service takes texts, integers, booleans and floats only.
    const bool sendable = dynamic_cast<const engine::String*>(value) || dynamic_cast<const engine::Integer*>(value) ||
                          dynamic_cast<const engine::Bool*>(value) || dynamic_cast<const engine::Float*>(value) ||
                          dynamic_cast<const engine::Double*>(value);
    if (!sendable) continue;
    std::string text = dynamic_cast<const engine::Bool*>(value)
                           ? (static_cast<const engine::Bool*>(value)->getValue() ? "true" : "false")
                           : engine::toText(value);
    event.parameters.emplace_back(entry.key.toString(), std::move(text));
  }
  mServices.analyticsEvents.push_back(std::move(event));
}

void cDesktopApplication::Analytics::logPurchaseEvent(const cIAPItem& item) {
  mServices.analyticsEvents.push_back({"PURCHASE", {{"productId", item.productId}}, true});
}

}  // namespace platform::desktop
