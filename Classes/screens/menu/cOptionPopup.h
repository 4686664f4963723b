#pragma once
// The options dialog of the main menu: display name, music, sound and camera switches,
// the camera help, the language list (a change rebuilds the main menu in it), support
// mail, the social page, the games-service leaderboard and account link.

#include "engine/core/RefPtr.h"
#include "framework/core/cLocalization.h"
#include "framework/dialogs/cPopupView.h"

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine
class cButton;
class cLanguageListCatcher;
class cSpinningCardPopup;
class cTextField;
class cToggleButton;

class cOptionPopup : public cPopupView, public cEventListener {
 public:
  static constexpr float kRowPitch = 71;
  // Where the selected row stands above the list's bottom edge (the frame's middle).
  static constexpr float kSelectedRowY = 101.5f;
  static cOptionPopup* create();
  bool init();

  void onClickBtnClose(engine::Ref* sender);
  void onClickBtnEdit(engine::Ref* sender);
  void onClickBtnBGM(engine::Ref* sender);
  void onClickBtnSound(engine::Ref* sender);
  void onClickBtnCamera(engine::Ref* sender);
  void onClickBtnInfo(engine::Ref* sender);
  void onDownBtnCloseInfo(engine::Ref* sender);
  void onClickBtnLanguage(engine::Ref* sender);
  void onClickBtnCloseLanguagePanel(engine::Ref* sender);
  void onUpBtnScrollView(engine::Ref* sender);
  void onClickBtnSupport(engine::Ref* sender);
  void onClickBtnFB(engine::Ref* sender);
  void onClickBtnGC(engine::Ref* sender);
  void onClickBtnLink(engine::Ref* sender);
  void onLoginGameCenterSuccess(engine::Ref* sender);
  void onLoginGameCenterFail(engine::Ref* sender);
  void onLoginGameCenterSuccess2(engine::Ref* sender);
  void onLoginGameCenterFail2(engine::Ref* sender);
  void onGameLogicRequestPlayerInfoWithGameCenterIdSuccess(engine::Ref* sender);
  void onGameLogicRequestPlayerInfoWithGameCenterIdNotFound(engine::Ref* sender);
  void onGameLogicLinkPlayerInfoToGameCenterSuccess(engine::Ref* sender);

  void setLanguage(LocaleId locale);
  void onUpdateScrollView(float dt);
  // The row a released list stops on: the nearer one, English or Arabic past the ends.
  static LocaleId snapRow(float offsetY);
  // The row whose band (a pitch high, centred on its name) holds this height of the list's
  // content; -1 below the first row or above the last.
  static LocaleId rowAtContentY(float contentY);
  void onNameEdited();

  cTextField* getNameField() const { return mName; }
  cToggleButton* getMusicToggle() const { return mMusic; }
  cToggleButton* getSoundToggle() const { return mSound; }
  cButton* getLanguageButton() const { return mLanguageButton; }
  engine::Node* getLanguagePanel() const { return mLanguagePanel; }
  engine::ScrollView* getLanguageList() const { return mList; }
  cButton* getLanguageCloseButton() const { return mLanguageClose; }
  cButton* getLinkButton() const { return mLink; }
  LocaleId getSelectedLanguage() const { return mSelected; }

 private:
  void closeSpinner();
  void openSpinner(const char* key);
  void dropSignInEvents();
  void failPopup(const char* key, bool closesOptions);
  // Scrolls the tapped row into the frame and selects it.
  void pickRow(LocaleId row);

  cTextField* mName = nullptr;
  engine::RefPtr<cSpinningCardPopup> mSpinner;
  engine::Node* mDialog = nullptr;
  engine::Node* mInfoPanel = nullptr;
  engine::Node* mLanguagePanel = nullptr;
  engine::ScrollView* mList = nullptr;
  cLanguageListCatcher* mListCatcher = nullptr;
  cButton* mLanguageButton = nullptr;
  cButton* mLanguageClose = nullptr;
  cButton* mLink = nullptr;
  cToggleButton* mMusic = nullptr;
  cToggleButton* mSound = nullptr;
  cToggleButton* mCamera = nullptr;
  LocaleId mSelected = 0;
};
