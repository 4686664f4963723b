#pragma once
// Dialogs with one purpose: the games-service account choice, the request to rate the
// game for a dust reward, and the offer to visit the card-draw shop after a lost battle.

#include <functional>
#include <string>

#include "framework/dialogs/cDialogs.h"

namespace engine {
class Sprite;
}

class cGameCenterAccountPopup : public cFramedPopup {
 public:
  // Type 1 offers to recover the found account or create one; type 2 to link it or not.
  // The popup shows the found player's display name.
  static cGameCenterAccountPopup* create(const std::string& foundPlayerName, int type);
  virtual void setOnCreateAccountCallBack(PopupCallback callback) { mOnCreate = std::move(callback); }
  virtual void setOnRecoverAccountCallBack(PopupCallback callback) { mOnRecover = std::move(callback); }
  void onClickRecover(engine::Ref*) { press(mOnRecover); }
  void onClickCreate(engine::Ref*) { press(mOnCreate); }
  cButton* getRecoverButton() const { return mRecover; }
  cButton* getCreateButton() const { return mCreate; }
  engine::Label* getPlayerLabel() const { return mPlayer; }

 private:
  bool initAccount(const std::string& foundPlayerName, int type);
  cButton* mRecover = nullptr;
  cButton* mCreate = nullptr;
  engine::Label* mPlayer = nullptr;
  PopupCallback mOnCreate, mOnRecover;
};

// A dialog on its own panel image (not the standard frame).
class cImagePanelPopup : public cPopupView, public cEventListener {
 public:
  virtual void setOnYesCallBack(PopupCallback callback) { mOnYes = std::move(callback); }
  virtual void setOnNoCallBack(PopupCallback callback) { mOnNo = std::move(callback); }
  virtual void onClickBtnYes(engine::Ref* sender);
  void onClickBtnNo(engine::Ref* sender);
  engine::Sprite* getPanel() const { return mPanel; }
  cButton* getYesButton() const { return mYes; }
  cButton* getNoButton() const { return mNo; }

 protected:
  bool initPanel(const std::string& panelImage);
  cButton* makeButton(const engine::Size& size, const std::string& normal, const std::string& down,
                      const std::string& captionKey, float captionSize, const engine::Vec2& fraction);
  engine::Label* addText(const std::string& text, float size, const engine::Size& box, const engine::Vec2& fraction);
  void press(const PopupCallback& callback);

  engine::Sprite* mPanel = nullptr;
  cButton* mYes = nullptr;
  cButton* mNo = nullptr;
  PopupCallback mOnYes, mOnNo;
};

class cPopupRateGame : public cImagePanelPopup {
 public:
  static cPopupRateGame* create();
  engine::Label* getPrizeLabel() const { return mPrize; }
  engine::Sprite* getDustIcon() const { return mDust; }

 private:
  engine::Label* mPrize = nullptr;
  engine::Sprite* mDust = nullptr;
};

class cPopupLoseToShop : public cImagePanelPopup {
 public:
  static cPopupLoseToShop* create();
  // Null when no discount is running (or in the tutorial).
  engine::Node* getDiscountBadge() const { return mBadge; }
  engine::Label* getDiscountLabel() const { return mDiscount; }
  engine::Label* getSaleLabel() const { return mSale; }

 private:
  engine::Node* mBadge = nullptr;
  engine::Label* mDiscount = nullptr;
  engine::Label* mSale = nullptr;
};

// A debug chooser of battle modes (nothing in the game opens it).
class cPopupBattleDEMO : public cPopupView, public cEventListener {
 public:
  static cPopupBattleDEMO* create();
  void setString(const std::string& text);
  virtual void setOnPVPCallBack(PopupCallback callback) { mOn[0] = std::move(callback); }
  virtual void setOnPVE0CallBack(PopupCallback callback) { mOn[1] = std::move(callback); }
  virtual void setOnPVE1CallBack(PopupCallback callback) { mOn[2] = std::move(callback); }
  virtual void setOnPVE2CallBack(PopupCallback callback) { mOn[3] = std::move(callback); }
  virtual void onClickBtnPVP(engine::Ref*) { onClick(0); }
  virtual void onClickBtnPVE0(engine::Ref*) { onClick(1); }
  virtual void onClickBtnPVE1(engine::Ref*) { onClick(2); }
  virtual void onClickBtnPVE2(engine::Ref*) { onClick(3); }
  void onClickClose(engine::Ref*) { close(); }

 private:
  void onClick(int index);
  engine::Label* mMessage = nullptr;
  PopupCallback mOn[4];
};

// A hero's full picture over the whole window; a tap closes it (nothing opens it).
class cPortraitsPopup : public cPopupView, public cEventListener {
 public:
  static cPortraitsPopup* create(int heroId);
  void onClickClose(engine::Ref*) { close(); }
  engine::Sprite* getPicture() const { return mPicture; }

 private:
  engine::Sprite* mPicture = nullptr;
};
