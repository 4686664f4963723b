#pragma once
// The team editor (21): up to five heroes for one stored team. Five slots above, a panel
// with an icon per hero 1001-1023 below, four position tabs. An icon adds or removes its
// hero; a portrait opens the hero's deck editor; back writes the edited team and returns
// to the screen the team belongs to.

#include <map>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"

#include "framework/screen/cSceneBase.h"
#include "model/PlayerHero.h"

class cButton;
class cHero;
class cTutorialPopupArrow;
class cTutorialPopupBlank;
class cRadioButton;
class cToggleButton;

class cEditTeam : public cSceneBase {
 public:
  static constexpr int kScreenId = 21;
  static constexpr int kFirstHero = 1001;
  static constexpr int kLastHero = 1023;
  static constexpr int kSlots = 5;

  cEditTeam();

  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}

  void onClickBtnHeroSelect(engine::Ref* sender);
  void onClickBtnHeroCancel(engine::Ref* sender);
  void onClickbtnFilter(engine::Ref* sender);
  void onClickBtnBack(engine::Ref* sender);
  void onGameLogicConfirmHeroTeamSuccess();
  void updateUI();
  void updateHeroIconButton(cToggleButton* icon);
  bool isHeroIconButtonGray(const cHero* hero) const;

  HeroTeamType getTeamType() const { return mTeamType; }
  const std::vector<cButton*>& getPortraits() const { return mPortraits; }
  cToggleButton* getIcon(int heroId) const;
  cRadioButton* getTab(int filter) const { return mTabs[filter]; }
  cButton* getBackButton() const { return mBack; }
  // Where portrait i rests: half a slot height above the slot's base, in the frame.
  engine::Vec2 slotPosition(int i) const;
  engine::Node* getFrame() const { return mFrame; }
  const std::vector<engine::Node*>& getSlots() const { return mSlots; }
  // The icon's two faces (the gray program goes on them and on the normal face's children).
  engine::Sprite* getIconFace(int heroId, bool selected) const;
  cTutorialPopupBlank* getTutorialVeil() const { return mVeil; }
  cTutorialPopupArrow* getTutorialArrow() const { return mArrow.get(); }

 private:
  cButton* createPortrait(int heroId);
  void showMessage(const std::string& text);
  // The frame's scale: the window's full width, but never so large that the slots leave the
  // top of the window, the chooser panel reaches under the tabs or runs past the sides.
  float fittedScale(float panelWidth, float panelHeight, float titleHeight, float slotHeight) const;
  void startTeamTutorial();
  void raiseTutorialIcon();
  void pointAtBack();
  void closeTutorialMarks();

  HeroTeamType mTeamType = HeroTeamType::League1;
  int mFilter = 0;
  std::vector<std::string> mFilterTexts;
  engine::Node* mFrame = nullptr;
  std::vector<engine::Node*> mSlots;
  std::vector<cButton*> mPortraits;
  std::vector<cToggleButton*> mIcons;
  cRadioButton* mTabs[4] = {};
  cButton* mBack = nullptr;
  engine::Node* mPanel = nullptr;
  std::map<int, std::pair<engine::Sprite*, engine::Sprite*>> mIconFaces;  // normal, selected
  cTutorialPopupBlank* mVeil = nullptr;
  engine::RefPtr<cTutorialPopupArrow> mArrow;
  cToggleButton* mRaisedIcon = nullptr;
};
