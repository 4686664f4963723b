#pragma once
// The application core: owns the one engine scene for the life of the process, the
// screen on show and the switch from one screen to the next (with an optional loading
// layer that shows progress while the next screen's images load), raises the per-frame
// application event, and declares the platform interface through which the game asks
// for everything of the device and its store, games and media services.
//
// The platform operations are implemented per platform (platform/desktop, Android); the
// platform installs its implementation with setPlatformFactory before the first
// sharedApplication() call.

#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "framework/core/cDateTime.h"
#include "framework/core/cEventDispatcher.h"

namespace engine {
class Array;
class Dictionary;
class Scene;
class VideoPlayer;
struct Rect;
struct Size;
}  // namespace engine

class cAnalyticsBridge;
class cBaseLayer;
class cBaseLayerDefProtocal;
class cIAPItem;
class cIAPItemPaymentReceipt;
class cImagePreloader;
class cLoadingLayer;

using ScreenId = int;

// Ids raised on the core's dispatcher; every handler receives the core.
enum AppEvent {
  kAppEventFrame = 0,
  kAppEventEnterBackground = 4,
  kAppEventEnterForeground = 5,
  kAppEventMoviePaused = 6,
  kAppEventMovieCompleted = 7,
  kAppEventProductsReceived = 8,
  kAppEventProductsEmpty = 9,
  kAppEventReceiptAdded = 10,
  kAppEventPurchaseFailed = 11,
  kAppEventQueuedReceiptsRetrieved = 15,
  kAppEventGameCenterSignedIn = 16,
  kAppEventGameCenterAlreadySignedIn = 17,
  kAppEventGameCenterSignInFailed = 20,
};

class cApplication : public engine::Ref, public cEventDispatcher {
 public:
  using PlatformFactory = std::function<cApplication*()>;

  // The core, made on first use by the installed platform factory.
  static cApplication* sharedApplication();
  static void setPlatformFactory(PlatformFactory factory);
  // Drops the shared core and everything it holds (tests start from a clean core).
  static void destroySharedApplication();

  // Keeps the factory, creates the scene, makes the engine run it and raises the frame
  // event every frame.
  void initScene(cBaseLayerDefProtocal* factory);
  engine::Scene* currentScene() const;
  cBaseLayer* currentLayer() const;
  ScreenId currentScreenId() const;
  // A switch was accepted and the old layer is not removed yet.
  bool isSwitching() const;
  engine::Ref* switchArgument() const;

  // Switches to a screen id. Ignored while another switch is pending, and refused (with a
  // log line) for an id the factory does not know.
  void switchLayerTo(ScreenId id, engine::Ref* argument, cLoadingLayer* loadingLayer);
  // Whether a switch to the id could be made: the factory has a screen for it.
  bool hasScreen(ScreenId id) const;
  void switchLayerTo(ScreenId id) { switchLayerTo(id, nullptr, nullptr); }
  void switchLayerTo(ScreenId id, engine::Ref* argument) { switchLayerTo(id, argument, nullptr); }
  void switchLayerTo(ScreenId id, cLoadingLayer* loadingLayer) { switchLayerTo(id, nullptr, loadingLayer); }
  // Repeats the last switch with the same id and argument (and the loading layer when
  // it was not shown).
  void reloadLayer();

  // Called by the current layer: its remove animation ends after `delay` seconds.
  void onRemoveAnimationEnded(float delay);

  void frameUpdate(float dt);

  // Store containers filled by the platform's store operations.
  engine::Dictionary* getIAPItems();
  engine::Array* getNewIAPItemPaymentReceipts();
  void addIAPItemPaymentReceipt(cIAPItemPaymentReceipt* receipt);

  // How a screen's images are loaded before it shows (the engine's texture cache unless
  // replaced; the core does not own it).
  void setImagePreloader(cImagePreloader* preloader) { mPreloader = preloader; }
  cImagePreloader& imagePreloader();

  // The platform's analytics service.
  virtual cAnalyticsBridge& analytics() = 0;

  // ---- platform operations ----
  virtual std::string getLanguageCode() = 0;
  virtual std::string getCountryCode() = 0;
  virtual std::string getProjectVersion() = 0;
  virtual std::string getAppVersion() = 0;
  virtual void extAppStore(const std::string& storeId, bool review) = 0;
  virtual void extSendMail(const std::string& address, const std::string& subject, const std::string& body) = 0;
  virtual void extWebBrowser(const std::string& address) = 0;
  virtual void enterBackground();
  virtual void enterForeground();
  virtual void copyToPasteboard(const std::string& text) = 0;
  // A new random identifier at every call (request keys, room names, record ids, the
  // generated user name and login session); never empty.
  virtual std::string genUUID() = 0;
  virtual cDateTime getFileModifiedDateTime(const std::string& path) = 0;
  virtual bool addSkipBackupAttributeToItemAtPath(const std::string& path) = 0;
  virtual bool isConnectedNetwork() = 0;
  virtual void registerNotification() = 0;
  virtual void addNotification(const cDateTime& when, const std::string& text) = 0;
  virtual void removeAllNotifications() = 0;
  virtual void playOnlineMovie(const std::string& address);
  virtual void playLocalMovie(const std::string& file);
  virtual void queryIAPItem(const std::vector<std::string>& productIds) = 0;
  // The price with the item's currency code and two decimals.
  virtual std::string getCustomPrice(const cIAPItem& item, float price);
  virtual void buyIAPItem(const std::string& productId) = 0;
  virtual void retrieveQueuedIAPItemPaymentReceipt() = 0;
  virtual void verifyIAPItemPaymentReceipt(cIAPItemPaymentReceipt* receipt, bool sandbox) = 0;
  virtual bool isGameCenterAuthenticated() = 0;
  virtual void loginToGameCenter() = 0;
  virtual std::string getGameCenterId() = 0;
  virtual void reportLeaderboardScore(const std::string& boardId, int64_t score) = 0;
  virtual void showLeaderboard(const std::string& boardId) = 0;
  virtual void createCamera(const engine::Rect& rect) = 0;
  virtual bool isCreateCameraSuccess() = 0;
  virtual void openCamera() = 0;
  virtual void closeCamera() = 0;
  virtual void popupWebPage(const engine::Size& size, const std::string& address) = 0;
  virtual bool isForceTouchAvailable() = 0;

  // Ends the application through the handler start-up installs (the engine's end).
  virtual void endApplication();
  void setEndHandler(std::function<void()> handler) { mEndHandler = std::move(handler); }

 protected:
  cApplication();
  ~cApplication() override;

 private:
  // Wires the movie events (paused: stopped and hidden, event 6; completed: removed,
  // event 7), starts the player and puts it above the screens.
  void startMovie(engine::VideoPlayer* player);

  // The screen switch machine (scene, layers, argument, loading layer); made by initScene.
  struct Switcher;

  std::shared_ptr<Switcher> mSwitcher;
  cImagePreloader* mPreloader = nullptr;
  std::function<void()> mEndHandler;
  engine::RefPtr<engine::Dictionary> mIAPItems;
  engine::RefPtr<engine::Array> mNewReceipts;
};
