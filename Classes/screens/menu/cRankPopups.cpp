/*
 * Builds two full-screen ranking dialogs: a leaderboard with global and friends tabs, and a
 * six-page league ladder. Each popup draws its background, header and tabs once, and its
 * switchTag() replaces only what lies in mContent. A leaderboard layout registers for its events,
 * sends one or two requests and waits in tryBuild() until both flags are set, then hands the
 * logic's lists to updatePlayersRank(). The ladder sends no request; its pager reports to
 * endDrag(), which colours the page dots. Lists, ranks and scores come from the GameLogic and
 * cGamePlayer singletons.
 */
#include "screens/menu/cRankPopups.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Autorelease.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Layer.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/services/cAudio.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cScrollView.h"
#include "game/GameLogic.h"
#include "game/config/NewGameConfig.h"
#include "model/GameConfig.h"
#include "model/HeroDef.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/PagerRules.h"
#include "screens/menu/RankRules.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/BattlePrepare/LGF";
const engine::Color3B kText(255, 236, 212);
const engine::Color3B kOutline(40, 40, 40);
const engine::Color3B kDotOn(36, 24, 36);
// Vertical step between rows, used for their placement and for the content height. The rank, name
// and score labels and the info button repeat the 54 as a literal, so a new height has to be
// entered there too.
constexpr float kRowHeight = 54;
constexpr float kWidth = 933;

GameLogic* logic() { return GameLogic::Singleton(); }
cGamePlayer* me() { return cGamePlayer::singleton(); }

engine::Sprite* image(const std::string& file) { return menu_assets::sprite(file); }
engine::Sprite* lgf(const char* file) { return image(path(kFolder, file)); }

engine::Label* text(const std::string& value, const char* font, float size,
                    const engine::Size& box = engine::Size::ZERO,
                    engine::TextHAlignment align = engine::TextHAlignment::Left) {
  engine::Label* label = cLabel::create(value, font, size, box, align, engine::TextVAlignment::Center);
  label->setColor(kText);
  cLabel::setOutline(label, 2, kOutline, 255);
  return label;
}

// The header both popups share: the player's name, score and rank.
void header(engine::Node* background) {
  engine::Label* name = text(me()->getDisplayName(), "Bree Serif", 25, engine::Size(300, 38));
  name->setAnchorPoint(engine::Vec2(0, 0.5f));
  name->setPosition(engine::Vec2(100, 540));
  background->addChild(name, 2);
  engine::Sprite* globe = lgf("globe_icon.png");
  globe->setPosition(engine::Vec2(60, 520));
  background->addChild(globe, 2);
  engine::Sprite* award = lgf("award_league.png");
  award->setScale(0.7f);
  award->setPosition(engine::Vec2(112, 502));
  background->addChild(award, 2);
  engine::Label* rank =
      text(formatText(ui("LGF_RANK_TITLE"), {std::to_string(me()->getScore()), std::to_string(me()->getRank())}),
           "Bree Serif", 22);
  // The text is fitted to 200 points because it starts at x 133 and may reach 333; the ladder's
  // tab, 190 wide and centred on 433, begins at 338.
  WidgetHelper::AdjustFontSizeByBoundingBox(rank, 200, 30);
  rank->setAnchorPoint(engine::Vec2(0, 0.5f));
  rank->setPosition(engine::Vec2(133, 502));
  background->addChild(rank, 2);
}

cButton* closeButton(engine::Node* background, cEventListener* listener, EventHandler handler) {
  cButton* close = cButton::create(85, 87, true);
  close->setSprite(path("image/Option", "X.png"), path("image/Option", "X_on.png"));
  close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  close->setPosition(engine::Vec2(background->getContentSize().width, background->getContentSize().height));
  close->addEvent(kButtonTouchUpInside, listener, handler, true, true);
  background->addChild(close, 10);
  return close;
}

// The tag is what a tap later passes to switchTag(), so it selects the layout to show. The button
// comes back without a parent; the caller has to add it.
cRadioButton* tab(const char* key, int tag, const engine::Vec2& at) {
  cRadioButton* button = cRadioButton::create(190, 83, true);
  button->setSprite(path(kFolder, "tab_normal.png"), path(kFolder, "tab_on.png"), path(kFolder, "tab_on.png"));
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  button->setPosition(at);
  button->setTag(tag);
  button->setLabel(ui(key), "Bree Serif", 28, kText, 2, kOutline, 180, engine::Vec2(0, 5),
                   engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
  return button;
}

// The popups add their other parts to the returned background, so those coordinates count from its
// lower left corner and not from the window's.
engine::Sprite* popupBackground(cPopupView* popup) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::Sprite* background = lgf("BG.png");
  background->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  popup->addChild(background);
  return background;
}

}  // namespace

// ---- list layouts

bool cRankLayout::initLayout() {
  if (!engine::Node::init()) return false;
  setContentSize(engine::Size(961, 570));
  engine::Label* loading =
      text(ui("UI_LOADING_DOT"), "Bree Serif", 22, engine::Size(961, 570), engine::TextHAlignment::Center);
  loading->setAnchorPoint(engine::Vec2::ZERO);
  addChild(loading);
  // Both layouts call initLayout() first and only then send requests or set mAroundReceived
  // themselves. In the other order this line would undo what they had noted, and the loading text
  // would stay.
  mTopReceived = mAroundReceived = false;
  return true;
}

// Called by the handlers of both lists, in whichever order the answers come. Once mList exists,
// further rank events leave the table as it is.
void cRankLayout::tryBuild() {
  if (mTopReceived && mAroundReceived && !mList) build();
}

void cRankLayout::updatePlayersRank(const std::vector<cOtherPlayer*>& top, const std::vector<cOtherPlayer*>& around,
                                    bool isGlobal) {
  const float a = isGlobal ? 30.0f : 0.0f;
  const int ownRank = isGlobal ? me()->getRank() : me()->getRankInFriend();
  const std::vector<rank_rules::Row> made = rank_rules::rows(top, around, me()->getPlayerId(), ownRank);
  const bool useAround = rank_rules::usesAround(top, around, me()->getPlayerId());
  const std::size_t count = made.size();
  removeAllChildrenWithCleanup(true);
  mRows.clear();
  mList = cScrollView::create(engine::Size(kWidth, 456 - a));
  mList->setDirection(engine::ScrollView::Direction::VERTICAL);
  mList->setPosition(engine::Vec2(15, a + 12));
  const float raise = useAround ? 100.0f : 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const rank_rules::Row& row = made[i];
    // The first entry gets the highest y: three rows stand at 108, 54 and 0. When around rows are
    // used, the top rows move up by another 100 to leave room for the separator dots.
    float y = static_cast<float>(count - 1 - i) * kRowHeight;
    if (useAround && !row.around) y += raise;
    engine::log("  - Rank %d. %s[%d], Score %d[League %d", row.rank, row.player->getDisplayName().c_str(),
                row.player->getPlayerId(), row.player->getScore(), row.player->getLeagueId());
    engine::Node* node = createPlayerNode(row.player, row.rank, row.dimmed, isGlobal, y);
    node->setPosition(engine::Vec2(0, y));
    mList->addChild(node);
    mRows.push_back(node);
  }
  if (useAround) {
    const float d =
        static_cast<float>(std::count_if(made.begin(), made.end(), [](const auto& r) { return r.around; })) *
        kRowHeight;
    for (int m = 1; m <= 3; ++m) {
      engine::Label* dot = cLabel::create("・", "Arial", 50, engine::Size::ZERO, engine::TextHAlignment::Center,
                                          engine::TextVAlignment::Center);
      dot->setColor(engine::Color3B(228, 210, 180));
      dot->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      dot->setPosition(engine::Vec2(466, d + 25.0f * static_cast<float>(m)));
      dot->setName("separator");
      mList->addChild(dot);
    }
  }
  const float height = kRowHeight * static_cast<float>(count) + raise;
  mList->setContentSize(engine::Size(kWidth, height));
  // Aligns the top of the content with the top of the view. Three friend rows are 162 high and
  // give 456 - 162 = 294, while ten are 540 high and give -84; both times the first row is in
  // sight.
  mList->setContentOffset(engine::Vec2(0, mList->getViewSize().height - height), false);
  addChild(mList);
  if (isGlobal) {
    auto* strip = engine::LayerColor::create(engine::Color4B(87, 56, 19, 180), kWidth, 30);
    strip->setPosition(engine::Vec2(15, 12));
    addChild(strip);
    engine::Label* note =
        text(formatText(ui("LGF_GLOBAL_NOTE"),
                        {std::to_string(NewGameConfig::Singleton()->getLeaderboardGlobalHiddenDay())}),
             "Bree Serif", 20, engine::Size(kWidth, 30), engine::TextHAlignment::Center);
    note->setColor(engine::Color3B::YELLOW);
    note->setAnchorPoint(engine::Vec2::ZERO);
    note->setPosition(engine::Vec2(15, 12));
    addChild(note, 1);
  }
  mPanelButton = cButton::create(mList->getViewSize().width, mList->getViewSize().height, true);
  mPanelButton->setAnchorPoint(engine::Vec2::ZERO);
  mPanelButton->setPosition(mList->getPosition());
  mPanelButton->setVisible(false);
  mPanelButton->addEvent(kButtonTouchDown, this, event_handler(cRankLayout::onDownBtnTeamPanel), true);
  addChild(mPanelButton, 20);
  mPanel = lgf("team_bg.png");
  mPanel->setAnchorPoint(engine::Vec2(0, 1));
  mPanelButton->addChild(mPanel);
}

engine::Node* cRankLayout::createPlayerNode(cOtherPlayer* player, int rank, bool dimmed, bool showMedal, float tag) {
  auto* row = engine::Node::create();
  const bool mine = player->getPlayerId() == me()->getPlayerId();
  engine::Node* background = nullptr;
  if (mine) {
    engine::Sprite* glow = lgf("playerrow_add.png");
    glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    background = glow;
  } else if (dimmed) {
    background = engine::Scale9Sprite::create(path(kFolder, "bg_dim.png"));
  }
  if (background) {
    background->setAnchorPoint(engine::Vec2::ZERO);
    row->addChild(background);
    row->setContentSize(background->getContentSize());
  } else {
    row->setContentSize(engine::Size(kWidth, kRowHeight));
  }
  row->setName(mine ? "ownRow" : "row");
  // Global rows show a medal for ranks 1 to 3, a number from 4 up and nothing for 0 or below.
  // Friend rows never show a medal, so their first three places are numbered as well.
  if (showMedal && rank >= 1 && rank <= 3) {
    engine::Sprite* medal = lgf(("rank_icon_" + std::to_string(rank) + ".png").c_str());
    medal->setAnchorPoint(engine::Vec2::ZERO);
    medal->setPosition(engine::Vec2(65, 0));
    medal->setName("medal");
    row->addChild(medal, 1);
  } else if (!(showMedal && rank <= 0)) {
    engine::Label* number = text(formatText("%d.", {std::to_string(rank)}), "Bree Serif", 24, engine::Size(100, 54),
                                 engine::TextHAlignment::Right);
    number->setAnchorPoint(engine::Vec2::ZERO);
    number->setName("rank");
    row->addChild(number, 1);
  }
  engine::Label* name = text(player->getDisplayName(), "Arial", 24, engine::Size(0, 54));
  name->setAnchorPoint(engine::Vec2::ZERO);
  name->setPosition(engine::Vec2(180, 0));
  row->addChild(name, 1);
  if (!mine) {
    engine::Sprite* info = lgf("info.png");
    info->setAnchorPoint(engine::Vec2::ZERO);
    // Uses the measured width of the name, so the label has to be made first. A name 120 wide puts
    // the icon at 180 + 120 + 7 = 307, and the button is then centred on the icon.
    const float infoX = 180 + name->getContentSize().width + 7;
    info->setPosition(engine::Vec2(infoX, 14));
    row->addChild(info, 1);
    cButton* button = cButton::create(100, 54, false);
    button->setAnchorPoint(engine::Vec2(0.5f, 0));
    button->setPosition(engine::Vec2(infoX + info->getContentSize().width / 2, 0));
    button->setUserObject(player);
    // Row positions are whole numbers, multiples of 54 plus 100 for raised rows, so storing them
    // in an integer tag loses nothing.
    button->setTag(static_cast<int>(tag));
    button->setName("info");
    button->addEvent(kButtonTouchUpInside, this, event_handler(cRankLayout::onClickBtnInfo), true);
    row->addChild(button, 10);
  }
  engine::Sprite* award = lgf("award_league_small.png");
  award->setAnchorPoint(engine::Vec2::ZERO);
  award->setPosition(engine::Vec2(750, 4));
  row->addChild(award, 1);
  engine::Label* score = text(std::to_string(player->getScore()), "Bree Serif", 24, engine::Size(100, 54));
  score->setAnchorPoint(engine::Vec2::ZERO);
  score->setPosition(engine::Vec2(800, 0));
  row->addChild(score, 1);
  (void)dimmed;
  return row;
}

void cRankLayout::onClickBtnInfo(engine::Ref* sender) {
  auto* button = dynamic_cast<cButton*>(sender);
  auto* player = button ? dynamic_cast<cOtherPlayer*>(button->getUserObject()) : nullptr;
  if (!player || !mPanel) return;
  // The button's own y counts from its row, so the tag supplies the row's height in the content
  // and the offset turns that into a height in the view. The panel hangs down from this point, as
  // its anchor is the top left corner.
  mPanel->setPosition(
      engine::Vec2(button->getPositionX() + 25,
                   static_cast<float>(button->getTag()) + button->getPositionY() + 30 + mList->getContentOffset().y));
  mPanelPlayer = player;
  mPanelButton->setVisible(true);
  mPanel->removeAllChildrenWithCleanup(true);
  engine::Label* loading =
      text(ui("UI_LOADING_DOT"), "Bree Serif", 24, engine::Size::ZERO, engine::TextHAlignment::Center);
  loading->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  loading->setPosition(engine::Vec2(mPanel->getContentSize().width / 2, mPanel->getContentSize().height / 2));
  mPanel->addChild(loading);
  if (logic()->getPlayerInfo(player->getPlayerId()) && !player->getHeroTeam().empty()) {
    onRequestPlayerInfoSuccess(nullptr);
    return;
  }
  logic()->addEvent(Event::RequestPlayerInfoSuccess, this, event_handler(cRankLayout::onRequestPlayerInfoSuccess),
                    true);
  logic()->requestPlayerInfo(player->getPlayerId());
}

void cRankLayout::onRequestPlayerInfoSuccess(engine::Ref*) {
  // A null player means the panel was closed before the answer came. If the logic still has no
  // record for the player, the loading text is left standing, since the panel is cleared only
  // after both checks.
  if (!mPanelPlayer) return;
  cOtherPlayer* known = logic()->getPlayerInfo(mPanelPlayer->getPlayerId());
  if (!known) return;
  mPanel->removeAllChildrenWithCleanup(true);
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/CharacterScreen/CharacterEquipCard.plist");
  const auto& team = known->getHeroTeam();
  for (std::size_t i = 0; i < team.size(); ++i) {
    engine::Sprite* frame = image("image/EditTeam/charactericon_bg.png");
    frame->setScale(0.78f);
    frame->setPosition(engine::Vec2(85 + static_cast<float>(i) * (frame->getContentSize().width - 15),
                                    mPanel->getContentSize().height / 2));
    mPanel->addChild(frame);
    std::string icon = team[i]->getHeroDef()->getImageIcon().empty()
                           ? std::string()
                           : path("image/Hero/Pic/Icon", team[i]->getHeroDef()->getImageIcon());
    // A hero with no icon name, or with one whose file doesn't exist, gets the 1001 picture
    // instead of an empty frame.
    if (icon.empty() || !engine::FileUtils::getInstance()->isFileExist(icon)) icon = "image/Hero/Pic/Icon/1001.png";
    engine::Sprite* face = image(icon);
    face->setScale(0.8f);
    face->setPosition(engine::Vec2(frame->getContentSize().width / 2 - 8, frame->getContentSize().height / 2));
    frame->addChild(face);
    engine::Sprite* level = engine::Sprite::createWithFrameNameOrFile("LEVELICON.png");
    level->setAnchorPoint(engine::Vec2::ZERO);
    frame->addChild(level, 1);
    engine::Label* number = menu_assets::label(std::to_string(team[i]->getCurrentLevel()), 24);
    number->setPosition(engine::Vec2(level->getContentSize().width / 2, level->getContentSize().height / 2));
    level->addChild(number);
  }
}

// Clearing the player is what makes onRequestPlayerInfoSuccess() ignore an answer that comes after
// the panel is hidden.
void cRankLayout::onDownBtnTeamPanel(engine::Ref*) {
  mPanelButton->setVisible(false);
  mPanelPlayer = nullptr;
}

// An instance whose init() fails is deleted here and null is returned, which switchTag() checks
// before adding. A good one is autoreleased, so the caller has to add it to a parent to keep it.
cGlobalLayout* cGlobalLayout::create() {
  auto* layout = new cGlobalLayout();
  if (!layout->init()) {
    delete layout;
    return nullptr;
  }
  return engine::autoreleased(layout);
}

bool cGlobalLayout::init() {
  if (!initLayout()) return false;
  logic()->addEvent(Event::TopPlayersRankUpdated, this, event_handler(cGlobalLayout::onTopPlayersRankUpdated1), true,
                    true);
  logic()->requestTopPlayersRank(NewGameConfig::Singleton()->getLeaderboardGlobalTopPlayerCount());
  const int rank = me()->getRank();
  // The second list is requested only for a rank from 1 to 9999. For rank 0 or 12000, say, the
  // flag is set at once, so that tryBuild() waits for the top list alone; without this the loading
  // text would never go away.
  if (rank >= 1 && rank <= 9999) {
    logic()->addEvent(Event::AroundPlayersRankUpdated, this, event_handler(cGlobalLayout::onTopPlayersRankUpdated2),
                      true, true);
    logic()->requestAroundPlayersRank(5, 5);
  } else {
    mAroundReceived = true;
  }
  return true;
}

// Each handler sets its own flag before tryBuild(), which reads both. The lists themselves aren't
// in the event; build() fetches them from the logic.
void cGlobalLayout::onTopPlayersRankUpdated1(engine::Ref*) {
  mTopReceived = true;
  tryBuild();
}

void cGlobalLayout::onTopPlayersRankUpdated2(engine::Ref*) {
  mAroundReceived = true;
  tryBuild();
}

// The true flag selects the global look: medals, the yellow note strip below a shorter list, and
// the player's overall rank instead of the one among friends.
void cGlobalLayout::build() { updatePlayersRank(logic()->getTopPlayersList(), logic()->getAroundPlayersList(), true); }

cFriendsLayout* cFriendsLayout::create() {
  auto* layout = new cFriendsLayout();
  if (!layout->init()) {
    delete layout;
    return nullptr;
  }
  return engine::autoreleased(layout);
}

bool cFriendsLayout::init() {
  if (!initLayout()) return false;
  const int n = NewGameConfig::Singleton()->getLeaderboardFriendTopPlayerCount();
  logic()->addEvent(Event::TopFriendsRankUpdated, this, event_handler(cFriendsLayout::onTopFriendsRankUpdated1), true,
                    true);
  logic()->requestTopFriendsRank(n);
  const int rank = me()->getRankInFriend();
  // Asks for neighbours only if the friends outnumber the top list. With n at 20 and 15 friends,
  // the top request already has room for all of them, so the second flag is set at once; with 21
  // friends and a rank from 1 to 9999 both requests are sent.
  if (rank >= 1 && static_cast<int>(logic()->getFriendList().size()) > n && rank < 10000) {
    logic()->addEvent(Event::AroundFriendsRankUpdated, this, event_handler(cFriendsLayout::onTopFriendsRankUpdated2),
                      true, true);
    logic()->requestAroundFriendsRank(5, 5);
  } else {
    mAroundReceived = true;
  }
  return true;
}

void cFriendsLayout::onTopFriendsRankUpdated1(engine::Ref*) {
  mTopReceived = true;
  tryBuild();
}

void cFriendsLayout::onTopFriendsRankUpdated2(engine::Ref*) {
  mAroundReceived = true;
  tryBuild();
}

void cFriendsLayout::build() {
  updatePlayersRank(logic()->getTopFriendsList(), logic()->getAroundFriendsList(), false);
}

// ---- the leaderboard popup

cLGF_Popup* cLGF_Popup::create(int tab) {
  auto* popup = new cLGF_Popup();
  if (!popup->init(tab)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cLGF_Popup::init(int tabIndex) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 180), window.width, window.height, true)) return false;
  engine::Sprite* background = popupBackground(this);
  closeButton(background, this, event_handler(cLGF_Popup::onClickBtnClose));
  header(background);
  mGlobalTab = tab("LGF_GLOBAL", 1, engine::Vec2(633, 496));
  mFriendsTab = tab("LGF_FRIENDS", 2, engine::Vec2(833, 496));
  mGlobalTab->linkButton(mFriendsTab);
  for (cRadioButton* button : {mGlobalTab, mFriendsTab}) {
    button->setSelected(false);
    button->addEvent(kButtonTouchUpInside, this, event_handler(cLGF_Popup::onClickSwitch), true);
    background->addChild(button, 99);
  }
  if (tabIndex == 1) mGlobalTab->setSelected(true);
  if (tabIndex == 2) mFriendsTab->setSelected(true);
  // The tab's body gets a node of its own, so that switchTag() can clear it without touching the
  // rest. It lies at level 1, below the header at 2, the close button at 10 and the tabs at 99.
  mContent = engine::Node::create();
  mContent->setContentSize(engine::Size(961, 570));
  background->addChild(mContent, 1);
  switchTag(1);
  return true;
}

// The old layout goes with its parent's children, so mLayout is reset before a new one is tried.
// Tags 0 and 1 both mean the global list, 2 the friends; another tag leaves the body empty.
// Nothing is kept between switches: each new layout starts from the loading text and sends its
// requests again.
void cLGF_Popup::switchTag(int tag) {
  mContent->removeAllChildrenWithCleanup(true);
  mLayout = nullptr;
  if (tag == 0 || tag == 1) mLayout = cGlobalLayout::create();
  if (tag == 2) mLayout = cFriendsLayout::create();
  if (mLayout) mContent->addChild(mLayout);
}

void cLGF_Popup::onClickSwitch(engine::Ref* sender) {
  if (sender) cAudio::sharedAudio()->playEffect("audio/sfx/ButtonGeneral.mp3", false);
  // A null sender makes no sound and fails this cast, so the call then does nothing at all.
  if (auto* node = dynamic_cast<engine::Node*>(sender)) switchTag(node->getTag());
}

void cLGF_Popup::onClickBtnClose(engine::Ref*) {
  playSound("audio/sfx/ButtonGeneral.mp3");
  close();
}

// ---- the league ladder

cDailyBonusScrollView* cDailyBonusScrollView::create(const engine::Size& viewSize) {
  auto* view = new cDailyBonusScrollView();
  if (!view->initWithViewSize(viewSize)) {
    delete view;
    return nullptr;
  }
  return engine::autoreleased(view);
}

// Jumps to a page without animation: page 2 with pages 934 wide gives an offset of -1868. The
// delegate is then told by hand, as if a drag had ended there, so that its dots match. The page
// isn't clamped here; the caller has to pass one that exists.
void cDailyBonusScrollView::setNowDayPage(int page) {
  const float x = -static_cast<float>(pageWidth()) * static_cast<float>(page);
  setContentOffset(engine::Vec2(x, 0), false);
  if (pagerDelegate()) pagerDelegate()->endDrag(x);
}

cLeaguesLayout* cLeaguesLayout::create() {
  auto* layout = new cLeaguesLayout();
  if (!layout->init()) {
    delete layout;
    return nullptr;
  }
  return engine::autoreleased(layout);
}

bool cLeaguesLayout::init() {
  if (!engine::Node::init()) return false;
  setContentSize(engine::Size(961, 570));
  engine::Sprite* board = lgf("league_bg.png");
  board->setAnchorPoint(engine::Vec2::ZERO);
  board->setPosition(engine::Vec2(14, 80));
  addChild(board);
  engine::Sprite* reward = lgf("league_reward_bg.png");
  reward->setPosition(engine::Vec2(488, 328));
  board->addChild(reward, 1);
  engine::Sprite* calendar = lgf("league_calender_icon.png");
  engine::Label* daily = text(ui("LGF_DIALY_REWARD"), "Bree Serif", 24);
  daily->setAnchorPoint(engine::Vec2(0, 0.5f));
  // Centres icon and text as one group, which needs both measured first. In a bar 400 wide, an
  // icon of 40 and a text of 121 leave 239, so the icon starts at 119 and the text at 159;
  // rounding down keeps both on whole points.
  const float iconX = std::floor(
      (reward->getContentSize().width - calendar->getContentSize().width - daily->getContentSize().width) / 2);
  calendar->setAnchorPoint(engine::Vec2(0, 0.5f));
  calendar->setPosition(engine::Vec2(iconX, 41));
  daily->setPosition(engine::Vec2(std::floor(iconX + calendar->getContentSize().width), 43));
  reward->addChild(calendar);
  reward->addChild(daily);

  mPager = cDailyBonusScrollView::create(engine::Size(934, 319));
  mPager->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  mPager->setPagerDelegate(this);
  auto* container = engine::Node::create();
  // Six pages of 934, the width of the view. The page starts computed below use the same 934, so
  // these numbers have to change together.
  container->setContentSize(engine::Size(5604, 319));
  container->setCascadeOpacityEnabled(true);
  mPager->setContainer(container);
  board->addChild(mPager, 2);
  // One slot per league id, kept at id - 1. A slot stays null if its id's type is none of the six
  // pages.
  mNames.assign(16, nullptr);
  for (int t = 1; t <= 6; ++t) {
    // Left reference of page t, 150 points in from its edge. For t = 3 it is 2018, on the page
    // that runs from 1868 to 2802.
    const float b = 150 + static_cast<float>(t - 1) * 934;
    // Both pictures go to the same spot, so the order matters: the second one is drawn over the
    // first.
    for (const char* suffix : {"_1.png", "_M.png"}) {
      engine::Sprite* emblem = image(path("image/General_UI/LeagueIcon2", std::to_string(t) + suffix));
      emblem->setScale(0.6f);
      emblem->setPosition(engine::Vec2(b + 15, 160));
      container->addChild(emblem);
    }
    for (int id = 1; id <= 16; ++id) {
      if (cGamePlayer::getLeagueType(id) != t) continue;
      const int tier = cGamePlayer::getLeagueTier(id);
      // Columns are 250 apart for ids up to 4 and 200 apart above. The last column is thus 500
      // right of b for tier 2 or 600 for tier 3, both within the page. Other columns get a divider
      // halfway to the next one.
      const float pitch = id <= 4 ? 250.0f : 200.0f;
      const float x = b + pitch * static_cast<float>(tier);
      const bool last = (id <= 4 && tier == 2) || (id > 4 && tier == 3);
      if (!last) {
        engine::Sprite* divider = lgf("league_divider.png");
        divider->setPosition(engine::Vec2(x + pitch / 2, 152));
        divider->setName("divider");
        container->addChild(divider);
      }
      const LeagueDef league = cGamePlayer::getLeagueDefByID(id);
      engine::Label* name =
          text(rank_rules::leagueName(id), "Bree Serif", 24, engine::Size::ZERO, engine::TextHAlignment::Center);
      name->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      name->setPosition(engine::Vec2(x, 260));
      container->addChild(name);
      mNames[static_cast<std::size_t>(id - 1)] = name;
      // One figure with its icon. The gap runs from the figure's left edge to the middle of the
      // icon: a value 60 wide centred on x 400 starts at 370, so a gap of 28 puts the icon at 342,
      // and longer numbers push it further left.
      struct Line {
        int value;
        float y;
        const char* icon;
        float gap;
      };
      const Line lines[] = {{league.getScoreRequirement(), 195, "award_league_small.png", 28},
                            {league.getDailyGold(), 130, "gold.png", 25},
                            {league.getDailyGem(), 65, "gem.png", 27}};
      for (const Line& line : lines) {
        engine::Label* value = text(std::to_string(line.value), "Bree Serif", 24);
        value->setAnchorPoint(engine::Vec2(0, 0.5f));
        value->setPosition(engine::Vec2(x - value->getContentSize().width / 2, line.y));
        container->addChild(value);
        // The award picture lies in another folder than the two currency icons, hence the test by
        // name. A further line with its own folder needs a case here.
        const std::string iconFile = std::string(line.icon) == "award_league_small.png"
                                         ? path(kFolder, line.icon)
                                         : path("image/General_UI", line.icon);
        engine::Sprite* icon = image(iconFile);
        icon->setPosition(engine::Vec2(value->getPositionX() - line.gap, line.y));
        container->addChild(icon);
      }
    }
  }
  // One dot per page, at x 354 to 564 and 25 points below the board's lower edge. They have to
  // exist before setNowDayPage() runs, because that call ends in endDrag(), which colours them.
  for (int i = 0; i < 6; ++i) {
    engine::Sprite* dot = image(path("image/DustShop", "dot.png"));
    dot->setPosition(engine::Vec2(354 + 42 * static_cast<float>(i), -25));
    board->addChild(dot, 3);
    mDots.push_back(dot);
  }
  // A league id outside 1..16 has no page: the ladder opens on its first.
  mPager->setNowDayPage(rank_rules::leaguePage(me()->getLastDailyRewardLeagueId()));
  return true;
}

// Reached both from the pager and from setNowDayPage(). Every dot is repainted, so the earlier one
// needs no separate reset; a page outside the six leaves them all white.
void cLeaguesLayout::endDrag(float offsetX) {
  const int page = pager::pageOfOffset(offsetX, mPager->pageWidth());
  for (std::size_t i = 0; i < mDots.size(); ++i)
    mDots[i]->setColor(static_cast<int>(i) == page ? kDotOn : engine::Color3B::WHITE);
}

// Reads the page back from the dot colours, so kDotOn has to differ from white. It gives -1 when
// no dot is lit.
int cLeaguesLayout::getCurrentDot() const {
  for (std::size_t i = 0; i < mDots.size(); ++i)
    if (mDots[i]->getColor() == kDotOn) return static_cast<int>(i);
  return -1;
}

cL_Popup* cL_Popup::create(int tabIndex) {
  auto* popup = new cL_Popup();
  if (!popup->init(tabIndex)) {
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

bool cL_Popup::init(int tabIndex) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 180), window.width, window.height, true)) return false;
  engine::Sprite* background = popupBackground(this);
  closeButton(background, this, event_handler(cL_Popup::onClickBtnClose));
  header(background);
  cRadioButton* leagues = tab("LGF_LEAGUES", 0, engine::Vec2(433, 496));
  leagues->setSelected(tabIndex == 0);
  leagues->addEvent(kButtonTouchUpInside, this, event_handler(cL_Popup::onClickSwitch), true);
  background->addChild(leagues, 99);
  mContent = engine::Node::create();
  mContent->setContentSize(engine::Size(961, 570));
  background->addChild(mContent, 1);
  switchTag(0);
  return true;
}

// The ladder is the only body here, under tag 0. Any other tag, or a layout that fails to
// initialise, leaves mLayout null and the content node empty.
void cL_Popup::switchTag(int tag) {
  mContent->removeAllChildrenWithCleanup(true);
  mLayout = tag == 0 ? cLeaguesLayout::create() : nullptr;
  if (mLayout) mContent->addChild(mLayout);
}

void cL_Popup::onClickSwitch(engine::Ref* sender) {
  if (sender) cAudio::sharedAudio()->playEffect("audio/sfx/ButtonGeneral.mp3", false);
  if (auto* node = dynamic_cast<engine::Node*>(sender)) switchTag(node->getTag());
}

void cL_Popup::onClickBtnClose(engine::Ref*) {
  playSound("audio/sfx/ButtonGeneral.mp3");
  close();
}
