#pragma once
// The body of a leaderboard tab: the loading text until both rank lists arrived, then the
// rows (top players, then those around the player's own rank) and a row's hero team on demand.

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/ScrollView.h"
#include "framework/core/cEventDispatcher.h"

class cButton;
class cOtherPlayer;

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
