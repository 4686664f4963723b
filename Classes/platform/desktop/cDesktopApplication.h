#pragma once
// The desktop form of the application core's platform interface. Version texts are
// build constants, genUUID uses the operating system's generator, and everything a
// desktop lacks is a scriptable stand-in (DesktopServices) that logs what it was asked.
// Store and games-service answers arrive on a later frame, on the main thread, through
// the application events the game listens for.

#include "framework/app/cApplication.h"
#include "framework/services/cAnalyticsBridge.h"
#include "platform/desktop/DesktopServices.h"

namespace platform::desktop {

class cDesktopApplication final : public cApplication {
 public:
  // Makes cApplication::sharedApplication() build a desktop core.
  static void install();
  // The shared core as the desktop form (installs it when needed).
  static cDesktopApplication* shared();

  DesktopServices& services() { return mServices; }

  void endApplication() override;
  cAnalyticsBridge& analytics() override { return mAnalytics; }

  std::string getLanguageCode() override;
  std::string getCountryCode() override;
  std::string getProjectVersion() override;
  std::string getAppVersion() override;
  void extAppStore(const std::string& storeId, bool review) override;
  void extSendMail(const std::string& address, const std::string& subject, const std::string& body) override;
  void extWebBrowser(const std::string& address) override;
  void copyToPasteboard(const std::string& text) override;
  std::string genUUID() override;
  cDateTime getFileModifiedDateTime(const std::string& path) override;
  bool addSkipBackupAttributeToItemAtPath(const std::string& path) override;
  bool isConnectedNetwork() override;
  void registerNotification() override;
  void addNotification(const cDateTime& when, const std::string& text) override;
  void removeAllNotifications() override;
  void queryIAPItem(const std::vector<std::string>& productIds) override;
  void buyIAPItem(const std::string& productId) override;
  void retrieveQueuedIAPItemPaymentReceipt() override;
  void verifyIAPItemPaymentReceipt(cIAPItemPaymentReceipt* receipt, bool sandbox) override;
  bool isGameCenterAuthenticated() override;
  void loginToGameCenter() override;
  std::string getGameCenterId() override;
  void reportLeaderboardScore(const std::string& boardId, int64_t score) override;
  void showLeaderboard(const std::string& boardId) override;
  void createCamera(const engine::Rect& rect) override;
  bool isCreateCameraSuccess() override;
  void openCamera() override;
  void closeCamera() override;
  void popupWebPage(const engine::Size& size, const std::string& address) override;
  bool isForceTouchAvailable() override;

 private:
  class Analytics final : public cAnalyticsBridge {
   public:
    explicit Analytics(DesktopServices& services) : mServices(services) {}
    void logCustomEvent(const std::string& name) override;
    void logCustomEvent(const std::string& name, const engine::Dictionary& parameters) override;
    void logPurchaseEvent(const cIAPItem& item) override;

   private:
    DesktopServices& mServices;
  };

  cDesktopApplication();
  ~cDesktopApplication() override;
  // Runs the answer on the main thread in a later frame, while this core still exists.
  void answerLater(std::function<void(cDesktopApplication&)> answer);

  DesktopServices mServices;
  Analytics mAnalytics{mServices};
};

}  // namespace platform::desktop
