#pragma once
// The hero roster (16): every owned hero as a tile in a two-column list, heroes that can
// fight first, then a divider and the locked heroes in gray, with four position tabs. A
// tile opens the hero's deck editor; back returns to the main menu. Hosts tutorial 42-43.

#include <string>
#include <vector>

#include "framework/screen/cSceneBase.h"

class cButton;
class cCharacterEquipCard;
class cMenuCurrency;
class cScrollView;
class cTutorialPopupArrow;
class cTutorialPopupBlank;

class cCharacterScreen : public cSceneBase {
 public:
  static constexpr int kScreenId = 16;
  static constexpr float kContentWidth = 1090;

  cCharacterScreen();

  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}
  void onRemoveAnimation(float delay) override;
  // The frame's art; it opens and closes 1300 wide and stands 1110 wide between.
  engine::Node* getFrameArt() const { return mFrameArt; }
  static constexpr float kFrameWidth = 1110, kOpenFrameWidth = 1300, kFrameMotion = 0.5f;
  // A chosen hero's closing: tile i gathers in kGatherTime + i x kGatherStep seconds.
  static constexpr float kGatherTime = 0.3f, kGatherStep = 0.05f;
  // Where the tiles gather: the first cell of the list's visible part, in the list's content.
  engine::Vec2 firstVisibleCell() const;

  void onClickbtnFilter(engine::Ref* sender);
  void doFilterAction(int filter);
  void updateCharacterEquipCardFilter(int filter);
  void characterEquipCardMoveToSortedPos(bool animate);
  void onClickbtnSelectChara(engine::Ref* sender);
  void onTutorialTapChara(engine::Ref* sender);
  void onClickBtnBack(engine::Ref* sender);

  const std::vector<cCharacterEquipCard*>& getTiles() const { return mTiles; }
  cCharacterEquipCard* getTile(int heroId) const;
  cButton* getTab(int filter) const { return mTabs[filter]; }
  cButton* getBackButton() const { return mBack; }
  cButton* getTutorialButton() const { return mTutorialButton; }
  engine::Node* getDivider() const { return mDivider; }
  cScrollView* getList() const { return mList; }

 private:
  void stageTutorialDecks();

  engine::Node* mFrame = nullptr;
  engine::Node* mFrameArt = nullptr;
  cMenuCurrency* mCurrency = nullptr;
  cScrollView* mList = nullptr;
  engine::Node* mDivider = nullptr;
  std::vector<cCharacterEquipCard*> mTiles;
  std::vector<std::string> mFilterTexts;
  cButton* mTabs[4] = {};
  cButton* mBack = nullptr;
  cTutorialPopupBlank* mVeil = nullptr;
  cButton* mTutorialButton = nullptr;
  cTutorialPopupArrow* mArrow = nullptr;
  bool mHeroChosen = false;
  bool mLeaving = false;
};
