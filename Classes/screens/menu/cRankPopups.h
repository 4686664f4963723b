#pragma once
// The league leaderboard (cLGF_Popup: global and friends tabs, each the top players and
// those around the player's own rank, with a row's hero team on demand) and the league
// ladder (cL_Popup: six pages of league types with requirements and daily rewards).

#include <vector>

#include "engine/render/Sprite.h"
#include "framework/dialogs/cPopupView.h"
#include "screens/menu/cSellAllCardPopup.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class cButton;
class cOtherPlayer;
class cRadioButton;

class cRankLayout : public engine::Node, public cEventListener {
 public:
  void updatePlayersRank(const std::vector<cOtherPlayer*>& top, const std::vector<cOtherPlayer*>& around,
                         bool isGlobal);
  engine::Node* createPlayerNode(cOtherPlayer* player, int rank, bool dimmed, bool showMedal, float tag);
  void onClickBtnInfo(engine::Ref* sender);
  void onRequestPlayerInfoSuccess(engine::Ref* sender);
  void onDownBtnTeamPanel(engine::Ref* sender);

  engine::ScrollView* getList() const { return mList; }
  std::size_t getRowCount() const { return mRows.size(); }
  engine::Node* getRow(std::size_t i) const { return mRows[i]; }
  bool isBuilt() const { return mList != nullptr; }
  engine::Node* getTeamPanel() const { return mPanel; }

 protected:
  bool initLayout();
  void tryBuild();
  virtual void build() = 0;

  bool mTopReceived = false;
  bool mAroundReceived = false;
  engine::ScrollView* mList = nullptr;
  cButton* mPanelButton = nullptr;
  engine::Sprite* mPanel = nullptr;
  cOtherPlayer* mPanelPlayer = nullptr;
  std::vector<engine::Node*> mRows;
};

class cGlobalLayout : public cRankLayout {
 public:
  static cGlobalLayout* create();
  bool init() override;
  void onTopPlayersRankUpdated1(engine::Ref* sender);
  void onTopPlayersRankUpdated2(engine::Ref* sender);

 private:
  void build() override;
};

class cFriendsLayout : public cRankLayout {
 public:
  static cFriendsLayout* create();
  bool init() override;
  void onTopFriendsRankUpdated1(engine::Ref* sender);
  void onTopFriendsRankUpdated2(engine::Ref* sender);

 private:
  void build() override;
};

class cLGF_Popup : public cPopupView, public cEventListener {
 public:
  static cLGF_Popup* create(int tab);
  void switchTag(int tag);
  void onClickSwitch(engine::Ref* sender);
  void onClickBtnClose(engine::Ref* sender);
  cRankLayout* getLayout() const { return mLayout; }
  cRadioButton* getTab(int tag) const { return tag == 1 ? mGlobalTab : mFriendsTab; }

 private:
  bool init(int tab);
  engine::Node* mContent = nullptr;
  cRankLayout* mLayout = nullptr;
  cRadioButton* mGlobalTab = nullptr;
  cRadioButton* mFriendsTab = nullptr;
};

using cDailyBonusScrollViewDelegate = cSellAllScrollViewDelegate;

class cDailyBonusScrollView : public cSellAllScrollView {
 public:
  static cDailyBonusScrollView* create(const engine::Size& viewSize);
  void setNowDayPage(int page);
};

class cLeaguesLayout : public engine::Node, public cEventListener, public cDailyBonusScrollViewDelegate {
 public:
  static cLeaguesLayout* create();
  bool init() override;
  void endDrag(float offsetX) override;
  int getCurrentDot() const;
  cDailyBonusScrollView* getPager() const { return mPager; }
  // The name labels of the ladder, in league order 1..16.
  const std::vector<engine::Label*>& getNames() const { return mNames; }

 private:
  cDailyBonusScrollView* mPager = nullptr;
  std::vector<engine::Sprite*> mDots;
  std::vector<engine::Label*> mNames;
};

class cL_Popup : public cPopupView, public cEventListener {
 public:
  static cL_Popup* create(int tab);
  void switchTag(int tag);
  void onClickSwitch(engine::Ref* sender);
  void onClickBtnClose(engine::Ref* sender);
  cLeaguesLayout* getLayout() const { return mLayout; }

 private:
  bool init(int tab);
  engine::Node* mContent = nullptr;
  cLeaguesLayout* mLayout = nullptr;
};
