#pragma once
// The Android form of the application core's platform interface. Each operation calls a
// static method of the Java utilities (com/fernwick/tools/Utils), the games service
// (NativeUtils) or the store billing bridge (Payment), falls back to the core, or does
// nothing. A missing Java class or method gives the operation's fallback answer.
//
// Store answers reach the game on the main thread: the bridge posts them there, and the
// core then fills the store-item dictionary and the receipt list and raises events 8,
// 9, 10, 11 and 15. A purchase is consumed at the store only after event 10's listeners
// (the game controller files the receipt there) have run.

#include <memory>
#include <vector>

#include "framework/app/cApplication.h"
#include "framework/services/cAnalyticsBridge.h"
#include "platform/android/Payment.h"

namespace platform::android {

class cAndroidApplication final : public cApplication {
 public:
  // Makes cApplication::sharedApplication() build an Android core.
  static void install();
  // The shared core as the Android form (installs it when needed).
  static cAndroidApplication* shared();

  // The one billing bridge while the core lives; made by init.
  static Payment* paymentBill;

  // Creates the billing bridge (on the main thread); answers true.
  bool init();

  cAnalyticsBridge& analytics() override { return mAnalytics; }

  std::string getLanguageCode() override { return ""; }
  std::string getCountryCode() override { return ""; }
  std::string getProjectVersion() override;
  std::string getAppVersion() override;
  void extAppStore(const std::string& storeId, bool review) override;
  void extSendMail(const std::string& address, const std::string& subject, const std::string& body) override;
  void extWebBrowser(const std::string& address) override;
  void copyToPasteboard(const std::string& text) override;
  std::string genUUID() override;
  cDateTime getFileModifiedDateTime(const std::string& path) override;
  bool addSkipBackupAttributeToItemAtPath(const std::string&) override { return true; }
  bool isConnectedNetwork() override;
  void registerNotification() override {}
  void addNotification(const cDateTime&, const std::string&) override {}
  void removeAllNotifications() override {}
  void queryIAPItem(const std::vector<std::string>& productIds) override;
  void buyIAPItem(const std::string& productId) override;
  void retrieveQueuedIAPItemPaymentReceipt() override;
  void verifyIAPItemPaymentReceipt(cIAPItemPaymentReceipt*, bool) override {}
  bool isGameCenterAuthenticated() override;
  void loginToGameCenter() override;
  std::string getGameCenterId() override;
  void reportLeaderboardScore(const std::string& boardId, int64_t score) override;
  void showLeaderboard(const std::string& boardId) override;
  void createCamera(const engine::Rect&) override {}
  bool isCreateCameraSuccess() override { return false; }
  void openCamera() override {}
  void closeCamera() override {}
  void popupWebPage(const engine::Size&, const std::string&) override {}
  bool isForceTouchAvailable() override { return false; }

  // The bridge's answers, on the main thread.
  virtual void retrieveQueuedIAPItemPaymentReceiptSuccess(const std::vector<Payment::Purchase>& purchases);
  virtual void buyDiamond_response(bool success, const Payment::Purchase& purchase);

  bool isConnected() { return isConnectedNetwork(); }
  void onReachabilityChanged() {}

  // The games service's sign-in results (the activity's natives hand them over).
  void nativeOnSignInSucceeded() { dispatchEvent(kAppEventGameCenterSignedIn); }
  void nativeOnSignInFailed() { dispatchEvent(kAppEventGameCenterSignInFailed); }

 private:
  class Analytics final : public cAnalyticsBridge {
   public:
    void logCustomEvent(const std::string& name) override;
    void logCustomEvent(const std::string& name, const engine::Dictionary& parameters) override;
    void logPurchaseEvent(const cIAPItem& item) override;
  };

  cAndroidApplication();
  ~cAndroidApplication() override;

  void queryProductListResponse(const std::vector<Payment::Product>& products);
  // Turns a purchase into a receipt on the list, raises event 10, then consumes it.
  void addReceiptAndConsume(const Payment::Purchase& purchase);
  // Raises the event from the main-thread queue, as a store answer would arrive.
  void dispatchLater(int eventId);

  std::unique_ptr<Payment> mPayment;
  Analytics mAnalytics;
};

}  // namespace platform::android
