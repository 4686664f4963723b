#pragma once
// The generic dialogs: a blocking veil with a line of text, a busy indicator, a message
// with OK, a yes/no question, three choices, a reward message with item icons, and two
// large-button variants. Create, set texts and callbacks, add to a screen, open; a
// button plays the press sound, runs its callback and closes the dialog.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "framework/dialogs/cPopupView.h"
#include "framework/widgets/cButton.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

using PopupCallback = std::function<void()>;

// The standard frame of the framework's dialogs: veil, nine-patch panel with its
// texture, message label and the button style.
class cFramedPopup : public cPopupView, public cEventListener {
 public:
  engine::Scale9Sprite* getPanel() const { return mPanel; }
  engine::Label* getMessageLabel() const { return mMessage; }
  virtual void setString(const std::string& text);

 protected:
  bool initFrame(const engine::Size& panelSize, const std::string& messageFont = "Bree Serif", bool withMessage = true);
  // A dialog button at a fraction of the panel, with its caption (a text key), above the texture.
  cButton* makeButton(const engine::Size& size, const std::string& normal, const std::string& down,
                      const std::string& captionKey, const engine::Vec2& fraction);
  // Plays the press sound, runs the callback, then closes unless told not to.
  void press(const PopupCallback& callback, bool closeAfter = true);

  engine::Scale9Sprite* mPanel = nullptr;
  engine::Label* mMessage = nullptr;
};

class cPopupBlank : public cPopupView {
 public:
  static cPopupBlank* create();  // black at alpha 220
  static cPopupBlank* create(const engine::Color4B& color);
  void setString(const std::string& text);
  engine::Label* getLabel() const { return mLabel; }

 private:
  bool initBlank(const engine::Color4B& color);
  engine::Label* mLabel = nullptr;
};

class cSpinningCardPopup : public cPopupView {
 public:
  static cSpinningCardPopup* create();
  void setString(const std::string& text);
  virtual void setOnOKCallBack(PopupCallback callback) { mOnOK = std::move(callback); }
  void onClickBtnOK(engine::Ref* sender);
  engine::Label* getLabel() const { return mLabel; }

 private:
  bool initSpinner();
  void place(float textWidth);
  engine::Label* mLabel = nullptr;
  engine::Sprite* mCard = nullptr;
  PopupCallback mOnOK;
};

class cPopupOK : public cFramedPopup {
 public:
  static cPopupOK* create();
  void setBtnString(const std::string& text);
  void setBtnVisible(bool visible);
  virtual void setOnOKCallBack(PopupCallback callback, bool closeOnOK);
  cButton* getOKButton() const { return mOK; }
  void onClickBtnOK(engine::Ref* sender);

 private:
  cButton* mOK = nullptr;
  PopupCallback mOnOK;
  bool mCloseOnOK = true;
};

class cPopupLargeOK : public cFramedPopup {
 public:
  static cPopupLargeOK* create();
  void setBtnString(const std::string& text);
  void setBtnVisible(bool visible);
  virtual void setOnOKCallBack(PopupCallback callback, bool closeOnOK);
  void onClickBtnOK(engine::Ref* sender);
  cButton* getOKButton() const { return mOK; }

 private:
  cButton* mOK = nullptr;
  PopupCallback mOnOK;
  bool mCloseOnOK = true;
};

class cPopupYesNo : public cFramedPopup {
 public:
  static cPopupYesNo* create(const std::string& messageFont);
  virtual void setOnYesCallBack(PopupCallback callback) { mOnYes = std::move(callback); }
  virtual void setOnNoCallBack(PopupCallback callback) { mOnNo = std::move(callback); }
  virtual void onClickBtnYes(engine::Ref* sender);
  void onClickBtnNo(engine::Ref* sender);
  cButton* getYesButton() const { return mYes; }
  cButton* getNoButton() const { return mNo; }

 private:
  cButton* mYes = nullptr;
  cButton* mNo = nullptr;
  PopupCallback mOnYes, mOnNo;
};

class cPopup3Button : public cFramedPopup {
 public:
  static cPopup3Button* create();
  void setBtn1String(const std::string& text);
  void setBtn2String(const std::string& text);
  void setBtn3String(const std::string& text);
  virtual void setOn1CallBack(PopupCallback callback) { mOn[0] = std::move(callback); }
  virtual void setOn2CallBack(PopupCallback callback) { mOn[1] = std::move(callback); }
  virtual void setOn3CallBack(PopupCallback callback) { mOn[2] = std::move(callback); }
  virtual void onClickBtn1(engine::Ref* sender);
  virtual void onClickBtn2(engine::Ref* sender);
  virtual void onClickBtn3(engine::Ref* sender);
  cButton* getButton(int index) const { return mButtons[index]; }

 private:
  void onClick(int index, engine::Ref* sender);
  cButton* mButtons[3] = {};
  PopupCallback mOn[3];
};

class cPopupItemOK : public cFramedPopup {
 public:
  static cPopupItemOK* create();
  void setBtnString(const std::string& text);
  void setBtnVisible(bool visible);
  // Icons and counts side by side, 100 apart around the panel's centre.
  void setItems(const std::vector<std::string>& iconFiles, const std::vector<int>& counts);
  virtual void setOnOKCallBack(PopupCallback callback) { mOnOK = std::move(callback); }
  void onClickBtnOK(engine::Ref* sender);
  cButton* getOKButton() const { return mOK; }
  engine::Node* getIconHolder() const { return mIcons; }
  engine::Node* getCountHolder() const { return mCounts; }

 private:
  cButton* mOK = nullptr;
  engine::Node* mIcons = nullptr;
  engine::Node* mCounts = nullptr;
  PopupCallback mOnOK;
};

class cPopupLargeBtn : public cFramedPopup {
 public:
  static cPopupLargeBtn* create(const std::string& caption1, const std::string& caption2, const std::string& caption3,
                                const std::string& caption4);
  virtual void setOnBtn1CallBack(PopupCallback callback, bool closeOnPress) { setCallback(0, callback, closeOnPress); }
  virtual void setOnBtn2CallBack(PopupCallback callback, bool closeOnPress) { setCallback(1, callback, closeOnPress); }
  virtual void setOnBtn3CallBack(PopupCallback callback, bool closeOnPress) { setCallback(2, callback, closeOnPress); }
  virtual void setOnBtn4CallBack(PopupCallback callback, bool closeOnPress) { setCallback(3, callback, closeOnPress); }
  const std::vector<cButton*>& getUsedButtons() const { return mUsed; }
  void onClickBtn1(engine::Ref*) { onClick(0); }
  void onClickBtn2(engine::Ref*) { onClick(1); }
  void onClickBtn3(engine::Ref*) { onClick(2); }
  void onClickBtn4(engine::Ref*) { onClick(3); }

 private:
  bool initButtons(const std::vector<std::string>& captions);
  void setCallback(int index, PopupCallback callback, bool closeOnPress);
  void onClick(int index);
  std::vector<cButton*> mUsed;
  PopupCallback mOn[4];
  bool mCloseOn[4] = {true, true, true, true};
};
