#pragma once
// The base class of every game screen: the back stack of visited screen ids, the
// global popups that answer the game controller's failure events, the realtime
// reconnect under a spinner, music and sounds with a per-frame volume fade, the last
// tap, the XML layout of the battle view, screen switching that first drops touch
// listeners and XML popups, and a few debugging aids (development builds only).

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/input/KeyCode.h"
#include "framework/layout/IWidgetAccessProvider.h"
#include "framework/screen/cBaseLayer.h"

namespace engine {
class Event;
class FiniteTimeAction;
class Label;
class Touch;
}  // namespace engine

class cLoadingLayer;
class cPopupOK;
class cSpinningCardPopup;
class WidgetInfo;

class cSceneBase : public cBaseLayer, public IWidgetAccessProvider {
 public:
  // The popups' layer numbers on the screen.
  static constexpr int kGlobalPopupZOrder = 130;
  static constexpr int kSpinnerZOrder = 123;
  static constexpr int kLoadingScreenId = 18;
  static constexpr int kMaxReconnects = 4;

  cSceneBase(int screenId, bool joinsBackStack);
  ~cSceneBase() override;

  int getScreenId() const { return mScreenId; }
  static std::vector<int>& sceneVisitStack();

  void onInit(engine::Ref* argument) override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  virtual engine::Vec2 getLastTapPosition() const { return mLastTap; }
  virtual bool getIsDragged() const { return mDragged; }
  virtual void checkForSceneXmlUpdate() {}
  virtual bool getShowDebugInfo() const { return mShowDebugInfo; }
  virtual void setShowDebugInfo(bool show) { mShowDebugInfo = show; }
  virtual void onEnterAnimation() = 0;
  virtual void onKeyDown(engine::KeyCode code, engine::Event* event);
  virtual void onKeyUp(engine::KeyCode code, engine::Event* event);
  virtual bool onButtonPress(WidgetInfo* widget);
  virtual void onGoBack();
  virtual void onSceneFileUpdated();
  virtual void onParseRequestFail();
  virtual void onConnectingError(engine::Ref* sender);
  virtual void onForceUpdaate(engine::Ref* sender);
  virtual void onMaintenance(engine::Ref* sender);
  virtual void onSimultaneouslyLogin(engine::Ref* sender);
  virtual void onActionFail(engine::Ref* sender);
  virtual void onBackToFirstScreen() {}
  virtual void onConnectPhotonFail(engine::Ref* sender);
  virtual void onConnectPhotonSuccess(engine::Ref* sender);
  virtual void fadeMusicTo(float duration, float target);
  virtual void playMusic(const std::string& file, bool loop);
  virtual void stopMusic();
  virtual int playSound(const std::string& file, bool loop = false);
  virtual void stopSound(int soundId);
  virtual void reload(bool reloadTexts);
  virtual void setDebugText(const std::string& text);
  virtual engine::Vec2 getWidgetPosInScene(engine::Node* node);

  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

  void onVisitScene(int id);
  void switchLayer(int id, engine::Ref* argument, cLoadingLayer* loadingLayer);
  void switchLayer(int id) { switchLayer(id, nullptr, nullptr); }
  void switchLayer(int id, engine::Ref* argument) { switchLayer(id, argument, nullptr); }
  void switchLayer(int id, cLoadingLayer* loadingLayer) { switchLayer(id, nullptr, loadingLayer); }
  void runDelayedAction(float delay, engine::FiniteTimeAction* action);
  void removeTouchEvents();
  void reconnectPhoton();

  // Loads the screen's XML layout (Common.xml first); false when the file is missing or
  // the layout could not be built, and the parse-failure text is shown instead.
  bool loadScene(const std::string& file, engine::Node* parent = nullptr);
  engine::Node* getSceneRoot() const { return mSceneRoot; }

  cPopupOK* getGlobalPopup() const { return mGlobalPopup.get(); }
  cSpinningCardPopup* getReconnectSpinner() const { return mSpinner.get(); }
  int getReconnectCount() const { return mReconnectCount; }
  bool isMusicEnabled() const { return mMusicEnabled; }
  bool isSoundEnabled() const { return mSoundEnabled; }
  float getMusicVolume() const { return mCurrentMusicVolume; }

 protected:
  // Shows a failure popup unless one is on show; `onOK` runs after it is forgotten.
  void showGlobalPopup(const std::string& messageKey, const std::string& buttonKey, bool closeOnOK,
                       std::function<void()> onOK);
  bool debugKeysAllowed() const;
  void showParseFailure();

 private:
  void resizeForDebug(float width, float height, float designWidth, float designHeight, bool noBorder,
                      const std::string& target);

  engine::RefPtr<cPopupOK> mGlobalPopup;
  engine::Vec2 mLastTap;
  bool mDragged = false;
  engine::Label* mDebugShadow = nullptr;
  engine::Label* mDebugText = nullptr;
  bool mShowDebugInfo = false;
  engine::Node* mSceneRoot = nullptr;
  bool mShiftDown = false;
  bool mJoinsBackStack;
  int mScreenId;
  bool mMusicEnabled = true;
  bool mSoundEnabled = true;
  float mCurrentMusicVolume = 1.0f;
  float mTargetMusicVolume = 1.0f;
  float mFadeStep = 0.01f;
  bool mFirstUpdateDone = false;
  engine::RefPtr<cSpinningCardPopup> mSpinner;
  engine::RefPtr<cPopupOK> mReconnectPopup;
  int mReconnectCount = 0;
  bool mReconnectLeft = false;  // its wait was left: later failures are not retried
  bool mIsFailureTarget = false;
};
