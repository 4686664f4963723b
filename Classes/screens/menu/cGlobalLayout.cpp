/*
 * Shows the top players and the player's own neighbours in the world ranking, built from two lists
 * fetched through GameLogic. init sends one or two requests; each answer sets its flag and calls
 * the inherited tryBuild, and build then passes both lists to updatePlayersRank. A player whose
 * rank lies outside 1 to 9999 gets no neighbour request.
 */
#include "screens/menu/cGlobalLayout.h"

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

namespace Event = GameLogicEvent;
using namespace rank_popup;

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
  // The listener goes in before the request, so an answer raised inside the call still finds it.
  logic()->addEvent(Event::TopPlayersRankUpdated, this, event_handler(cGlobalLayout::onTopPlayersRankUpdated1), true,
                    true);
  logic()->requestTopPlayersRank(NewGameConfig::Singleton()->getLeaderboardGlobalTopPlayerCount());
  const int rank = me()->getRank();
  if (rank >= 1 && rank <= 9999) {
    logic()->addEvent(Event::AroundPlayersRankUpdated, this, event_handler(cGlobalLayout::onTopPlayersRankUpdated2),
                      true, true);
    logic()->requestAroundPlayersRank(5, 5);
  } else {
    // With no request sent, no answer would ever set this flag, so the part counts as received at
    // once. Ranks 0 and 10000 both end up here.
    mAroundReceived = true;
  }
  return true;
}

void cGlobalLayout::onTopPlayersRankUpdated1(engine::Ref*) {
  mTopReceived = true;
  tryBuild();
}

void cGlobalLayout::onTopPlayersRankUpdated2(engine::Ref*) {
  mAroundReceived = true;
  tryBuild();
}

void cGlobalLayout::build() { updatePlayersRank(logic()->getTopPlayersList(), logic()->getAroundPlayersList(), true); }
