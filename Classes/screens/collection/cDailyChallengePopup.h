#pragma once
// The daily challenge popup: the renewal timer and five rows, first the daily reward of
// the player's league, then the player's daily challenges with their progress and reward
// (cDailyChallengeTag). A complete challenge or an open league reward is claimed from its
// row; the reward popups go on the screen that opened the popup.

#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/dialogs/cPopupView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class cButton;
class cDailyChallengeTag;
class cMenuCurrency;
class cRequestWait;
class cSceneBase;

class cDailyChallengePopup : public cPopupView, public cEventListener {
 public:
  static constexpr int kBusyZ = 150;
  // Fetches after a reply that still leaves the challenges not ready (a clock or a
  // backend out of step): the popup gives up then instead of asking for ever.
  static constexpr int kMaxFetches = 3;

  // The screen and its currency bar are not owned; the caller centres the popup and adds
  // it at z 120.
  static cDailyChallengePopup* create(cSceneBase* screen, cMenuCurrency* currencyBar);
  virtual void setOnCloseCallBack(std::function<void()> callback) { mOnClose = std::move(callback); }

  void updateUI();
  void onRequestDailyChallengeSuccess(engine::Ref* sender);
  void onClickBtnClose(engine::Ref* sender);

  engine::Sprite* getBackground() const { return mBackground; }
  engine::Label* getTimer() const { return mTimer; }
  // The league row first, then one row per challenge (four at most).
  const std::vector<cDailyChallengeTag*>& getRows() const { return mRows; }
  bool isFetching() const;
  cButton* getCloseButton() const { return mClose; }

 private:
  cDailyChallengePopup() = default;
  bool build(cSceneBase* screen, cMenuCurrency* currencyBar);
  void fetch();

  cSceneBase* mScreen = nullptr;
  cMenuCurrency* mCurrency = nullptr;
  engine::Sprite* mBackground = nullptr;
  cButton* mClose = nullptr;
  engine::Label* mTimer = nullptr;
  std::vector<cDailyChallengeTag*> mRows;
  engine::RefPtr<cRequestWait> mFetch;
  int mFetches = 0;
  std::function<void()> mOnClose;
};
