#pragma once
// A row of the daily challenge popup: index -1 is the league's daily reward, 0 to 3 the
// player's challenges. It shows the icon, the title, the progress and the reward on its
// claim button, and claims through the controller; each claim's popups go on the screen.

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "framework/core/cEventDispatcher.h"
#include "screens/collection/DailyChallengeRules.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class cButton;
class cCardRewardReveal;
class cMenuCurrency;
class cPopupItemOK;
class cProgressBar;
class cRequestWait;
class cSceneBase;

class cDailyChallengeTag : public engine::Node, public cEventListener {
 public:
  static constexpr int kLeagueRow = -1;
  // Above the daily popup (120): the message belongs to the row the player just touched.
  static constexpr int kExpiredZ = 145;
  static constexpr int kBusyZ = 150;
  static constexpr int kGemRewardZ = 140;
  static constexpr int kLeagueRewardZ = 150;

  static cDailyChallengeTag* create(int index, cSceneBase* screen, cMenuCurrency* currencyBar);
  void updateUI();

  void onClickbtnClaimDaily(engine::Ref* sender);
  void onClickBtnClaimChallenge(engine::Ref* sender);
  void onClickbtnDropInfo(engine::Ref* sender);

  int getIndex() const { return mIndex; }
  cButton* getClaimButton() const { return mClaim; }
  engine::Label* getTitle() const { return mTitle; }
  engine::Label* getProgressText() const { return mProgressText; }
  engine::Sprite* getCompleteMark() const { return mComplete; }
  engine::Node* getIcon() const { return mIcon; }
  engine::Label* getGemLabel() const { return mGemLabel; }
  engine::Label* getGoldLabel() const { return mGoldLabel; }
  engine::Sprite* getGemMark() const { return mGemMark; }
  engine::Sprite* getGoldMark() const { return mGoldMark; }
  engine::Sprite* getCardMark() const { return mCardMark; }
  bool areMarksGray() const { return mMarksGray; }
  bool isClaiming() const;
  cPopupItemOK* getRewardPopup() const { return mReward.get(); }
  cCardRewardReveal* getCardReveal() const { return mReveal.get(); }

 private:
  cDailyChallengeTag() = default;
  ~cDailyChallengeTag() override;
  bool build(int index, cSceneBase* screen, cMenuCurrency* currencyBar);
  void buildLeagueRow();
  void buildChallengeRow(const PlayerChallenge& challenge);
  void grayMarks();
  void onLeagueRewardGranted();
  void onChallengeClaimed();
  void claim(int successEvent, const char* action, std::function<void()> send, std::function<void()> then);

  int mIndex = 0;
  cSceneBase* mScreen = nullptr;
  cMenuCurrency* mCurrency = nullptr;
  engine::Sprite* mBackground = nullptr;
  engine::Node* mIconFrame = nullptr;
  engine::Node* mIcon = nullptr;
  engine::Label* mTitle = nullptr;
  engine::Label* mSecond = nullptr;
  cProgressBar* mBar = nullptr;
  engine::Label* mProgressText = nullptr;
  cButton* mClaim = nullptr;
  engine::Sprite* mGemMark = nullptr;
  engine::Label* mGemLabel = nullptr;
  engine::Sprite* mGoldMark = nullptr;
  engine::Label* mGoldLabel = nullptr;
  engine::Sprite* mCardMark = nullptr;
  engine::Label* mCardLabel = nullptr;
  engine::Sprite* mComplete = nullptr;
  bool mMarksGray = false;
  engine::RefPtr<cRequestWait> mClaimWait;
  engine::RefPtr<cPopupItemOK> mReward;
  engine::RefPtr<cCardRewardReveal> mReveal;
};
