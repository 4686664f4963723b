/*
 * Lays out sixteen leagues on six pages that scroll sideways, one page per league type. init
 * builds the whole ladder once from the league definitions in cGamePlayer: emblem, names,
 * requirement and daily rewards, with dividers between columns. The pager reports its offset to
 * endDrag, which colours the dot of the current page. That colour is the sole record of the page
 * kept here, and getCurrentDot reads it back.
 */
#include "screens/menu/cLeaguesLayout.h"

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
using namespace rank_popup;

namespace {

const engine::Color3B kDotOn(36, 24, 36);

}  // namespace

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
  // Centres icon and label as a pair and rounds down to whole units. On a plate 400 wide, an icon
  // of 30 and a label of 171 leave 199, so the icon starts at 99 and the label at 129.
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
  // Six pages of 934 make 5604; the page offset in the loop below uses the same 934, so the two
  // have to change together.
  container->setContentSize(engine::Size(5604, 319));
  container->setCascadeOpacityEnabled(true);
  mPager->setContainer(container);
  board->addChild(mPager, 2);
  // Filled by league id minus one, whatever order the pages visit them in. A league whose type is
  // not 1 to 6 would keep its null entry.
  mNames.assign(16, nullptr);
  for (int t = 1; t <= 6; ++t) {
    // Left start of the page's columns: 150 on the first page, 1084 on the second.
    const float b = 150 + static_cast<float>(t - 1) * 934;
    for (const char* suffix : {"_1.png", "_M.png"}) {
      engine::Sprite* emblem = image(path("image/General_UI/LeagueIcon2", std::to_string(t) + suffix));
      emblem->setScale(0.6f);
      emblem->setPosition(engine::Vec2(b + 15, 160));
      container->addChild(emblem);
    }
    for (int id = 1; id <= 16; ++id) {
      // Each page goes through all sixteen ids and keeps those of its own type, so a league lands
      // on exactly one page.
      if (cGamePlayer::getLeagueType(id) != t) continue;
      const int tier = cGamePlayer::getLeagueTier(id);
      // Ids up to 4 use wider columns. On the second page tier 1 would stand at 1334 with a pitch
      // of 250, and at 1284 with 200.
      const float pitch = id <= 4 ? 250.0f : 200.0f;
      const float x = b + pitch * static_cast<float>(tier);
      const bool last = (id <= 4 && tier == 2) || (id > 4 && tier == 3);
      // The divider stands halfway to the next column, so the last tier of a row (2 for ids up to
      // 4, 3 above) gets none.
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
        // The number is centred on the column by hand but keeps a left anchor, so its x is its
        // left edge and the icon can stand a fixed gap before it. At x 400 a width of 40 gives
        // 380, and a gap of 28 puts the icon at 352.
        value->setPosition(engine::Vec2(x - value->getContentSize().width / 2, line.y));
        container->addChild(value);
        // Compared as a std::string because two char pointers would compare addresses. The award
        // icon lies in the popup's own folder, the other two in the general one.
        const std::string iconFile = std::string(line.icon) == "award_league_small.png"
                                         ? path(kFolder, line.icon)
                                         : path("image/General_UI", line.icon);
        engine::Sprite* icon = image(iconFile);
        icon->setPosition(engine::Vec2(value->getPositionX() - line.gap, line.y));
        container->addChild(icon);
      }
    }
  }
  // One dot per page, from x 354 to 564 and below the board's lower edge. endDrag colours just the
  // dots already in mDots, so the loop comes before the start page is set.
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

// White is the neutral tint and gives the other dots their own look back. A page outside 0 to 5
// leaves no dot lit.
void cLeaguesLayout::endDrag(float offsetX) {
  const int page = pager::pageOfOffset(offsetX, mPager->pageWidth());
  for (std::size_t i = 0; i < mDots.size(); ++i)
    mDots[i]->setColor(static_cast<int>(i) == page ? kDotOn : engine::Color3B::WHITE);
}

// Returns -1 while no dot is lit, as before the first endDrag.
int cLeaguesLayout::getCurrentDot() const {
  for (std::size_t i = 0; i < mDots.size(); ++i)
    if (mDots[i]->getColor() == kDotOn) return static_cast<int>(i);
  return -1;
}
