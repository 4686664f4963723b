/*
 * Draws one row of the daily challenge popup, either the league's daily reward or one challenge,
 * and carries its claim through. updateUI() throws away everything on the row's background and
 * rebuilds it from the player's data, so state changes show by redrawing and not by patching
 * widgets. A touch on the claim button goes through claim(), which waits for the reply; a success
 * shows the reward on the screen, and dismissing that redraws the row. Pointers to the row's
 * widgets hold only until the next updateUI().
 */
#include "screens/collection/cDailyChallengeTag.h"

#include "battle_view/shader/cShaderProgram.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "framework/core/cLocalization.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/screen/cSceneBase.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cProgressBar.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/ConfigDefs.h"
#include "model/ModelTexts.h"
#include "model/cGamePlayer.h"
#include "screens/collection/DailyWidgets.h"
#include "screens/collection/cCardRewardReveal.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cMenuCurrency.h"
#include "screens/menu/cRankPopups.h"
#include "screens/menu/cRequestWait.h"

using daily_widgets::label;
using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/DailyChallenge";
// Stands in for a hero whose own picture is not among the files.
constexpr const char* kFallbackPortrait = "image/Hero/Pic/Icon/1001.png";
const engine::Color3B kTitle(240, 228, 200);

GameLogic* logic() { return GameLogic::Singleton(); }
cGamePlayer* player() { return cGamePlayer::singleton(); }
engine::Sprite* image(const char* file) { return menu_assets::sprite(path(kFolder, file)); }

engine::Label* markLabel(const std::string& text) {
  engine::Label* made = daily_widgets::label(text, 26, engine::Color3B::WHITE, engine::TextHAlignment::Left);
  cLabel::setOutline(made, 2, engine::Color3B::BLACK, 180);
  return made;
}

// A reward mark on the claim button: the picture with its count to its right.
engine::Sprite* mark(cButton* button, const char* file, engine::Label** count) {
  engine::Sprite* picture = image(file);
  // Marks start hidden, and each kind of row shows those it needs. The count is a child of the
  // picture, so it hides and moves along with it.
  picture->setVisible(false);
  *count = markLabel("");
  (*count)->setPosition(engine::Vec2(picture->getContentSize().width + 2, picture->getContentSize().height / 2));
  picture->addChild(*count);
  button->addChild(picture, 2);
  return picture;
}

engine::Node* portraitOf(int heroId) {
  std::string file = "image/Hero/Pic/Icon/" + std::to_string(heroId) + ".png";
  if (!engine::FileUtils::getInstance()->isFileExist(file)) file = kFallbackPortrait;
  engine::Sprite* stencil = menu_assets::sprite("image/BattlePrepare/Rank_icon.png");
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  // The stencil's pixels with an alpha above a quarter let the face through, which gives the
  // portrait the stencil's shape.
  clip->setAlphaThreshold(0.25f);
  clip->setInverted(false);
  engine::Sprite* face = menu_assets::sprite(file);
  clip->addChild(face);
  // Scaling the clipping node shrinks face and stencil together, so they keep their fit.
  clip->setScale(0.7f);
  clip->setAnchorPoint(engine::Vec2(0.55f, 0.55f));
  return clip;
}

// Marks side by side, centred on the button, in the order given.
void layOut(const std::vector<engine::Sprite*>& marks) {
  // The 60 added to each mark leaves room for its count. Marks 40 and 50 wide take 100 and 110,
  // 210 in all, so they start at -105 and -5 and the group ends at 105.
  float total = 0;
  for (engine::Sprite* m : marks) total += m->getContentSize().width + 60;
  float x = -total / 2;
  for (engine::Sprite* m : marks) {
    m->setAnchorPoint(engine::Vec2(0, 0.5f));
    m->setPosition(engine::Vec2(x, 0));
    x += m->getContentSize().width + 60;
  }
}

}  // namespace

// The index is a place in the player's challenge list, or kLeagueRow for the league's reward. A
// row that cannot be built gives null, which the popup skips.
cDailyChallengeTag* cDailyChallengeTag::create(int index, cSceneBase* screen, cMenuCurrency* currencyBar) {
  auto* row = new cDailyChallengeTag();
  if (!row->build(index, screen, currencyBar)) {
    delete row;
    return nullptr;
  }
  row->autorelease();
  return row;
}

// The reward popups stand on the screen and may outlive the row: they call it no more.
cDailyChallengeTag::~cDailyChallengeTag() {
  if (mReward) mReward->setOnOKCallBack(nullptr);
  if (mReveal) mReveal->forgetDone();
}

// mClaimWait keeps pointing at the last wait after it has ended, so the wait itself is asked as
// well.
bool cDailyChallengeTag::isClaiming() const { return mClaimWait && mClaimWait->isWaiting(); }

bool cDailyChallengeTag::build(int index, cSceneBase* screen, cMenuCurrency* currencyBar) {
  if (!engine::Node::init() || !screen) return false;
  mIndex = index;
  mScreen = screen;
  mCurrency = currencyBar;
  mBackground = image("reward_BG.png");
  mBackground->setAnchorPoint(engine::Vec2::ZERO);
  addChild(mBackground);
  // The row takes its picture's size; the popup reads this height to stack the rows.
  setContentSize(mBackground->getContentSize());
  updateUI();
  return true;
}

void cDailyChallengeTag::updateUI() {
  // Removes the button, marks, labels and bar of the last drawing. The icon and the complete mark
  // are set to null because some rows never make new ones, while the others are assigned again
  // below.
  mBackground->removeAllChildrenWithCleanup(true);
  mIcon = nullptr;
  mComplete = nullptr;
  mMarksGray = false;
  const engine::Size size = mBackground->getContentSize();
  const float w = size.width, h = size.height;

  engine::Sprite* frame = image("icon_BG.png");
  // Centred on the row's left edge, so half of the frame stands out to the left.
  frame->setPosition(engine::Vec2(0, 0.52f * h));
  mBackground->addChild(frame, 10);
  mIconFrame = frame;

  // Both lines start empty and hidden, so a row shows only what it fills in. The width keeps text
  // clear of the button: in a row 1000 wide the lines run from 110 to 690 and the button from 769
  // to 931.
  for (engine::Label** line : {&mTitle, &mSecond}) {
    *line = label("", 22, kTitle, engine::TextHAlignment::Left, engine::Size(0.58f * w, 0));
    (*line)->setVisible(false);
    mBackground->addChild(*line, 5);
  }
  mTitle->setPosition(engine::Vec2(0.11f * w, 0.7f * h));
  mSecond->setPosition(engine::Vec2(0.11f * w, 0.3f * h));

  mBar = cProgressBar::create(path(kFolder, "expbar_bg.png").c_str(), path(kFolder, "expbar.png"), engine::Vec2(3, 4),
                              nullptr, 0, 0);
  // The bar may be missing, so the code that hides or fills it tests mBar first.
  if (mBar) {
    mBar->setPosition(engine::Vec2(0.11f * w, 0.25f * h - mBar->getContentSize().height / 2));
    mBackground->addChild(mBar, 5);
    mProgressText = label("-/-", 26, engine::Color3B::WHITE);
    cLabel::setOutline(mProgressText, 2, engine::Color3B::BLACK, 180);
    mProgressText->setPosition(engine::Vec2(mBar->getContentSize().width / 2, mBar->getContentSize().height / 2));
    mBar->addChild(mProgressText, 10);
  }

  mClaim = cButton::create(162, 76, true);
  mClaim->setSprite(path(kFolder, "reward.png"), path(kFolder, "reward_press.png"), path(kFolder, "reward_grey.png"));
  mClaim->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mClaim->setTag(mIndex);
  mClaim->setPosition(engine::Vec2(0.85f * w, 0.5f * h));
  // The handler is picked once from the index, so the two claim paths never have to ask which kind
  // of row they serve.
  mClaim->addEvent(kButtonTouchUpInside, this,
                   mIndex == kLeagueRow ? event_handler(cDailyChallengeTag::onClickbtnClaimDaily)
                                        : event_handler(cDailyChallengeTag::onClickBtnClaimChallenge),
                   true);
  mBackground->addChild(mClaim, 10);
  // All three marks are made for every row, which lets grayMarks() run over them without testing
  // for null.
  mGemMark = mark(mClaim, "gem.png", &mGemLabel);
  mGoldMark = mark(mClaim, "coin.png", &mGoldLabel);
  mCardMark = mark(mClaim, "card_icon.png", &mCardLabel);

  // Has to come before the range check below, which takes a negative index for an empty place.
  if (mIndex == kLeagueRow) {
    buildLeagueRow();
    return;
  }
  const auto& challenges = player()->getPlayerChallenges();
  if (mIndex < 0 || mIndex >= static_cast<int>(challenges.size())) {
    // No challenge at this place: an empty row without a button.
    mClaim->setVisible(false);
    mClaim->setEnabled(false);
    if (mBar) mBar->setVisible(false);
    return;
  }
  buildChallengeRow(challenges[static_cast<std::size_t>(mIndex)]);
}

void cDailyChallengeTag::buildLeagueRow() {
  const bool has = logic()->hasLeagueDailyReward();
  int leagueId = player()->getLastDailyRewardLeagueId();
  // An id of 0 means no league is recorded yet; the row then shows league 1 and its rewards.
  if (leagueId == 0) leagueId = 1;
  const LeagueDef league = cGamePlayer::getLeagueDefByID(leagueId);
  const long long remaining = logic()->getLeagueDailyRewardRemainDuration().getTotalSecond();

  engine::Sprite* icon = image("Icon_dailyreward.png");
  icon->setPosition(engine::Vec2(mIconFrame->getContentSize().width / 2, mIconFrame->getContentSize().height / 2));
  mIconFrame->addChild(icon, 1);
  mIcon = icon;
  // The glass is only a picture. A separate 100 by 100 button without art, at the same spot and
  // drawn above it, takes the touch.
  engine::Sprite* glass = menu_assets::sprite("image/SkillUnlock/magnifyglass.png");
  glass->setScale(0.5f);
  const engine::Size frameSize = mIconFrame->getContentSize();
  glass->setPosition(engine::Vec2(frameSize.width * 0.85f, frameSize.height * 0.25f));
  mIconFrame->addChild(glass, 11);
  cButton* info = cButton::create(100, 100, true);
  info->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  info->setPosition(glass->getPosition());
  info->setCheckInsideParent(false);
  info->addEvent(kButtonTouchUpInside, this, event_handler(cDailyChallengeTag::onClickbtnDropInfo), true);
  mIconFrame->addChild(info, 12);

  mTitle->setString(formatText("%s %s", {cGamePlayer::getLeagueTypeString(leagueId),
                                         daily_challenge::tierNumeral(cGamePlayer::getLeagueTier(leagueId))}));
  mTitle->setVisible(true);
  mSecond->setString(ui("UI_DAILY_CHALLENGE_LEAGUE_REWARD"));
  mSecond->setVisible(true);
  if (mBar) mBar->setVisible(false);

  // formatText() takes its values as strings, even for %d: a reward of 50 reads x50.
  mGoldLabel->setString(formatText("x%d", {std::to_string(league.getDailyGold())}));
  mGoldMark->setVisible(true);
  mGemLabel->setString(formatText("x%d", {std::to_string(league.getDailyGem())}));
  // A league without daily gems shows the gold alone. Only visible marks go to layOut(), because a
  // hidden one would still take up its width and push the gold off centre.
  mGemMark->setVisible(league.getDailyGem() > 0);
  if (mGemMark->isVisible())
    layOut({mGemMark, mGoldMark});
  else
    layOut({mGoldMark});

  // The state follows from whether a reward is there and how many seconds remain. Marks are
  // children of the button, so hiding it hides them too.
  switch (daily_challenge::leagueRowState(has, remaining)) {
    case daily_challenge::LeagueRowState::Taken:
      mComplete = image("icon_complete.png");
      // Added to the background at the frame's position and after the frame, so it is drawn over
      // the icon.
      mComplete->setPosition(mIconFrame->getPosition());
      mBackground->addChild(mComplete, 10);
      mClaim->setEnabled(false);
      mClaim->setVisible(false);
      break;
    case daily_challenge::LeagueRowState::Claimable:
      mClaim->setVisible(true);
      mClaim->setEnabled(true);
      break;
    case daily_challenge::LeagueRowState::Unavailable:
      mClaim->setVisible(false);
      mClaim->setEnabled(false);
      grayMarks();
      break;
  }
}

void cDailyChallengeTag::buildChallengeRow(const PlayerChallenge& challenge) {
  const int type = static_cast<int>(challenge.getChallengeType());
  const daily_challenge::Kind* kind = daily_challenge::kindOf(type);
  const engine::Vec2 frameCentre(mIconFrame->getContentSize().width / 2, mIconFrame->getContentSize().height / 2);
  // A type without a table entry gets no icon and no title, but the rest of the row is still
  // built.
  if (kind) {
    std::string heroName;
    if (type == 0) {
      // The hero id is the second parameter, and a shorter list gives 0; portraitOf() then falls
      // back if there is no picture for that id.
      const int heroId = challenge.getParams().size() > 1 ? challenge.getParams()[1] : 0;
      heroName = getHeroName(heroId);
      mIcon = portraitOf(heroId);
    } else {
      mIcon = image(kind->icon);
    }
    mIcon->setPosition(frameCentre);
    mIconFrame->addChild(mIcon, 1);
    mTitle->setString(daily_challenge::title(ui(kind->textKey), challenge, heroName,
                                             cLocalization::sharedLocalization()->getLocale()));
    mTitle->setVisible(true);
    // The font shrinks until a long title fits on two lines, which keeps it off the bar below.
    WidgetHelper::AdjustFontSizeByMaxLines(mTitle, 2);
  }
  // A card reward shows the card mark where a gem reward shows the gems.
  const bool cardReward = challenge.getRewardCard() != nullptr || type == 7;
  // Only one mark is shown, so it sits centred on the button. An unknown type without a card gets
  // none.
  if (cardReward) {
    mCardMark->setVisible(true);
    layOut({mCardMark});
  } else if (kind) {
    mGemMark->setVisible(true);
    layOut({mGemMark});
  }
  // This type shows no progress bar, so the title drops from 0.7 to half of the row's height to
  // fill the space.
  if (type == 7) {
    mTitle->setPosition(engine::Vec2(mTitle->getPosition().x, 0.5f * mBackground->getContentSize().height));
    if (mBar) mBar->setVisible(false);
  }

  const int total = challenge.getTotalProgress();
  const int current = challenge.getCurrentProgress();
  // The cast makes the division fractional: 1 of 4 gives 0.25 where whole numbers would give 0. A
  // total of 0 gives an empty bar instead of a division by zero.
  if (mBar) mBar->setProgress(total > 0 ? static_cast<double>(current) / total : 0.0, false);
  if (mProgressText) mProgressText->setString(daily_challenge::progressText(challenge));
  mGemLabel->setString(formatText("x%d", {std::to_string(challenge.getRewardGem())}));
  mCardLabel->setString("+1");

  // A claimed row loses its button and gets the complete picture. One in progress keeps the button
  // in view but disabled, so the player can see what the challenge will pay.
  switch (daily_challenge::rowState(challenge)) {
    case daily_challenge::RowState::Claimed:
      mComplete = image("icon_complete.png");
      mComplete->setPosition(mIconFrame->getPosition());
      mBackground->addChild(mComplete, 10);
      if (mBar && mBar->getBar()) cShaderProgram::applyGrayScale(mBar->getBar(), true);
      mClaim->setEnabled(false);
      mClaim->setVisible(false);
      break;
    case daily_challenge::RowState::Complete:
      mClaim->setEnabled(true);
      break;
    case daily_challenge::RowState::InProgress:
      mClaim->setEnabled(false);
      grayMarks();
      break;
  }
}

void cDailyChallengeTag::grayMarks() {
  // The marks are sprites of their own, so disabling the button does not gray them. Nothing turns
  // them back: updateUI() makes new ones in full colour and clears the flag.
  for (engine::Sprite* m : {mGemMark, mGoldMark, mCardMark}) cShaderProgram::toGrayGLP(m);
  mMarksGray = true;
}

void cDailyChallengeTag::onClickbtnDropInfo(engine::Ref* sender) {
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  cL_Popup* leagues = cL_Popup::create(0);
  if (!leagues) return;
  // The popup goes on the screen and not on the row, whose children are wiped at each redraw.
  leagues->setPosition(daily_widgets::windowCentreIn(mScreen));
  mScreen->addChild(leagues, 150);
}

void cDailyChallengeTag::claim(int successEvent, const char* action, std::function<void()> send,
                               std::function<void()> then) {
  // One request at a time per row: touches during the wait are dropped, so a reward is not asked
  // for twice.
  if (isClaiming()) return;
  // claim() returns long before the reply, so the callback keeps its own copy of then. On any
  // other outcome than success then is not run, and the row stays as it was, ready for another
  // try.
  mClaimWait = cRequestWait::start(mScreen, kBusyZ, ui("UI_CONNECTING"), successEvent, action, send,
                                   [then](cRequestWait::Outcome outcome) {
                                     if (outcome == cRequestWait::Outcome::Succeeded && then) then();
                                   });
}

void cDailyChallengeTag::onClickbtnClaimDaily(engine::Ref* sender) {
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  // The test is strict, so a touch exactly at the expiry time still goes on to claim.
  if (logic()->getCurrentDateTime() > player()->getLastLeagueDailyRewardExpiryDateTime()) {
    // The reward shown is yesterday's: say so and ask for today's state instead.
    cPopupOK* expired = cPopupOK::create();
    expired->setString(ui("UI_BATTLE_PREPARE_REWARD_EXPIRED"));
    expired->setOnOKCallBack([] {}, true);
    expired->setPosition(daily_widgets::windowCentreIn(mScreen));
    mScreen->addChild(expired, kExpiredZ);
    // This asks for new state and claims nothing, but going through claim() blocks further touches
    // while it runs. The redraw then shows the league row as it stands today.
    claim(
        Event::RequestBattleRewardSuccess, "requestBattleReward", [] { logic()->requestBattleReward(); },
        [this] { updateUI(); });
    return;
  }
  claim(
      Event::GetLeagueDailyRewardSuccess, "getLeagueDailyReward", [] { logic()->getLeagueDailyReward(); },
      [this] { onLeagueRewardGranted(); });
}

void cDailyChallengeTag::onLeagueRewardGranted() {
  menu_assets::playSound("DrawCharacterUnlock.mp3");
  const LeagueDef league = cGamePlayer::getLeagueDefByID(player()->getLastDailyRewardLeagueId());
  // Icons and counts run in parallel, entry i of one belonging to entry i of the other, so both
  // grow together. 100 gold and 5 gems give two items; without gems there is just the gold.
  std::vector<std::string> icons{"image/General_UI/gold.png"};
  std::vector<int> counts{league.getDailyGold()};
  if (league.getDailyGem() > 0) {
    icons.push_back("image/General_UI/gem.png");
    counts.push_back(league.getDailyGem());
  }
  // Kept in a member so that the destructor can take back the callback, which holds this row.
  mReward = cPopupItemOK::create();
  mReward->setString(ui("UI_BATTLE_PREPARE_DAILY_LEAGUE_REWARDS"));
  mReward->setItems(icons, counts);
  mReward->setPosition(daily_widgets::windowCentreIn(mScreen));
  // The currency bar and the row change only when the player presses OK; until then the row keeps
  // its old look behind the popup. The bar is optional, hence the test.
  mReward->setOnOKCallBack([this] {
    if (mCurrency) mCurrency->updateUI(false);
    updateUI();
  });
  mScreen->addChild(mReward.get(), kLeagueRewardZ);
  mReward->open();
}

void cDailyChallengeTag::onClickBtnClaimChallenge(engine::Ref* sender) {
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  const auto& challenges = player()->getPlayerChallenges();
  // The list is read at the moment of the touch and may be shorter than when the row was drawn, so
  // the index is checked again.
  if (mIndex < 0 || mIndex >= static_cast<int>(challenges.size())) return;
  // A copy, which the request's callback takes along, so a later change to the player's list
  // cannot alter what is sent.
  const PlayerChallenge challenge = challenges[static_cast<std::size_t>(mIndex)];
  claim(
      Event::ClaimPlayerChallengeSuccess, "claimPlayerChallenge",
      [challenge] { logic()->claimPlayerChallengeReward(challenge); }, [this] { onChallengeClaimed(); });
}

void cDailyChallengeTag::onChallengeClaimed() {
  // Read afresh after the reply, with the index checked once more, because the list may have
  // changed during the wait.
  const auto& challenges = player()->getPlayerChallenges();
  if (mIndex < 0 || mIndex >= static_cast<int>(challenges.size())) return;
  const PlayerChallenge challenge = challenges[static_cast<std::size_t>(mIndex)];
  // The reward is what the challenge carries: a card when it names one, gems otherwise.
  if (CardDef* card = challenge.getRewardCard()) {
    // The row is redrawn when the reveal reports that it is done. If no reveal could be shown,
    // nothing would report, so the redraw happens at once and the row does not go on offering a
    // claimed reward.
    mReveal = cCardRewardReveal::show(mScreen, card, daily_widgets::windowCentreIn(nullptr), [this] { updateUI(); });
    if (!mReveal) updateUI();
    return;
  }
  // A kind past the table, or a card kind without its card, has nothing to show.
  const int type = static_cast<int>(challenge.getChallengeType());
  if (type > 7 || type == static_cast<int>(ChallengeType::CompleteOthers)) {
    updateUI();
    return;
  }
  menu_assets::playSound("DrawCharacterUnlock.mp3");
  mReward = cPopupItemOK::create();
  mReward->setString(ui("UI_DAILY_CHALLENGE_TITLE"));
  mReward->setItems({"image/General_UI/gem.png"}, {challenge.getRewardGem()});
  mReward->setPosition(daily_widgets::windowCentreIn(mScreen));
  // As with the league reward, the new gem total and the claimed row appear only after OK.
  mReward->setOnOKCallBack([this] {
    if (mCurrency) mCurrency->updateUI(false);
    updateUI();
  });
  mScreen->addChild(mReward.get(), kGemRewardZ);
  mReward->open();
}
