/*
 * Turns two rank lists into a scrolling table and opens a hero team panel over it when a row's
 * info button is tapped. A subclass first calls initLayout() to show a loading text, then
 * tryBuild() as each list arrives; once both flags are set, build() passes the lists to
 * updatePlayersRank(), which clears the node and draws it anew. mPanelPlayer is the state the
 * panel methods share: a tap sets it, closing clears it, and the info answer reads it to learn
 * whether it is still wanted.
 */
#include "screens/menu/cRankLayout.h"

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
#include "screens/menu/RankPopupParts.h"
#include "screens/menu/RankRules.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;
using namespace rank_popup;

namespace {

constexpr float kRowHeight = 54;
constexpr float kWidth = 933;

}  // namespace

bool cRankLayout::initLayout() {
  if (!engine::Node::init()) return false;
  setContentSize(engine::Size(961, 570));
  engine::Label* loading =
      text(ui("UI_LOADING_DOT"), "Bree Serif", 22, engine::Size(961, 570), engine::TextHAlignment::Center);
  loading->setAnchorPoint(engine::Vec2::ZERO);
  addChild(loading);
  // The flags are cleared here, so a subclass has to call initLayout() before it sends its
  // requests or sets a flag itself; a later call would wipe an answer already noted.
  mTopReceived = mAroundReceived = false;
  return true;
}

// Either list may arrive first, and the call that completes the pair builds. The mList check makes
// this happen once: an update that comes after the table exists changes nothing on screen.
void cRankLayout::tryBuild() {
  if (mTopReceived && mAroundReceived && !mList) build();
}

void cRankLayout::updatePlayersRank(const std::vector<cOtherPlayer*>& top, const std::vector<cOtherPlayer*>& around,
                                    bool isGlobal) {
  // Global lists give up 30 points at the bottom for the note strip. The view is 426 high from y
  // 42 instead of 456 from y 12, so its top edge stays at 468 either way.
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
    // Rows are placed from the bottom up, so index 0 lands highest. With 15 rows and the around
    // part in use, row 0 stands at 14 * 54 + 100 = 856, and its top at 910 equals the content
    // height computed below.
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
    // Around rows fill the bottom of the content, so their total height is where the gap starts.
    // With 11 of them d is 594 and the dots stand at 619, 644 and 669, inside the 100 points by
    // which the top rows were raised.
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
  // A cover the size of the list view lies above the rows while the panel is open, and touching it
  // closes the panel. Being its child, the panel is shown and hidden with it.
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

// Builds one row. The tag is the row's y in the list content, which the info button carries for
// onClickBtnInfo(). The own row takes the glow even when dimmed is set, and gets no info button.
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
    const float infoX = 180 + name->getContentSize().width + 7;
    info->setPosition(engine::Vec2(infoX, 14));
    row->addChild(info, 1);
    cButton* button = cButton::create(100, 54, false);
    button->setAnchorPoint(engine::Vec2(0.5f, 0));
    button->setPosition(engine::Vec2(infoX + info->getContentSize().width / 2, 0));
    button->setUserObject(player);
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
  // The panel lives in the cover's space, which starts at the list view's corner, so the scroll
  // offset is added to the row's y. For a row at 216 and an offset of -84, the panel's top edge
  // goes to 216 + 0 + 30 - 84 = 162.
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
  // If the logic has the player's record and the row's player has heroes, the answer handler runs
  // directly; it ignores its argument, so null will do. Otherwise the listener is registered
  // before the request, so that the answer can't come before anyone listens.
  if (logic()->getPlayerInfo(player->getPlayerId()) && !player->getHeroTeam().empty()) {
    onRequestPlayerInfoSuccess(nullptr);
    return;
  }
  logic()->addEvent(Event::RequestPlayerInfoSuccess, this, event_handler(cRankLayout::onRequestPlayerInfoSuccess),
                    true);
  logic()->requestPlayerInfo(player->getPlayerId());
}

void cRankLayout::onRequestPlayerInfoSuccess(engine::Ref*) {
  // A panel closed while the request was running leaves mPanelPlayer null, and the late answer is
  // dropped. The event isn't asked whom it concerns: the handler looks up the player the panel
  // shows now.
  if (!mPanelPlayer) return;
  cOtherPlayer* known = logic()->getPlayerInfo(mPanelPlayer->getPlayerId());
  if (!known) return;
  mPanel->removeAllChildrenWithCleanup(true);
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/CharacterScreen/CharacterEquipCard.plist");
  const auto& team = known->getHeroTeam();
  for (std::size_t i = 0; i < team.size(); ++i) {
    engine::Sprite* frame = image("image/EditTeam/charactericon_bg.png");
    frame->setScale(0.78f);
    // The step uses the unscaled frame width, though frames are drawn at 0.78. With a frame 120
    // wide, heroes stand at x 85, 190 and 295, each drawn 93.6 wide.
    frame->setPosition(engine::Vec2(85 + static_cast<float>(i) * (frame->getContentSize().width - 15),
                                    mPanel->getContentSize().height / 2));
    mPanel->addChild(frame);
    std::string icon = team[i]->getHeroDef()->getImageIcon().empty()
                           ? std::string()
                           : path("image/Hero/Pic/Icon", team[i]->getHeroDef()->getImageIcon());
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

// Hiding the cover and clearing the player belong together: a leftover player would let a late
// answer redraw a hidden panel.
void cRankLayout::onDownBtnTeamPanel(engine::Ref*) {
  mPanelButton->setVisible(false);
  mPanelPlayer = nullptr;
}
