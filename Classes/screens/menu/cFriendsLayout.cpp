/*
 * Requests the friends ranking in up to two parts and waits for the replies before filling the
 * tab. init starts the requests, each reply sets its own flag and calls tryBuild, and build passes
 * both lists to updatePlayersRank.
 */
#include "screens/menu/cFriendsLayout.h"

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

cFriendsLayout* cFriendsLayout::create() {
  auto* layout = new cFriendsLayout();
  // A layout whose init fails is deleted here and the caller gets null; otherwise it is
  // autoreleased, so the caller must attach or retain it.
  if (!layout->init()) {
    delete layout;
    return nullptr;
  }
  return engine::autoreleased(layout);
}

bool cFriendsLayout::init() {
  if (!initLayout()) return false;
  const int n = NewGameConfig::Singleton()->getLeaderboardFriendTopPlayerCount();
  // Listening starts before the request, so an immediate reply is not missed.
  logic()->addEvent(Event::TopFriendsRankUpdated, this, event_handler(cFriendsLayout::onTopFriendsRankUpdated1), true,
                    true);
  logic()->requestTopFriendsRank(n);
  const int rank = me()->getRankInFriend();
  // The second list is requested only for a rank from 1 to 9999 and more friends than the top list
  // holds: with n at 20, it takes at least 21.
  if (rank >= 1 && static_cast<int>(logic()->getFriendList().size()) > n && rank < 10000) {
    logic()->addEvent(Event::AroundFriendsRankUpdated, this, event_handler(cFriendsLayout::onTopFriendsRankUpdated2),
                      true, true);
    logic()->requestAroundFriendsRank(5, 5);
  } else {
    // Nothing was requested, so the part counts as received; otherwise its flag would stay unset.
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
