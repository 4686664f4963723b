/*
 * Shows the league ladder in a popup with a single tab. init builds the frame and header, adds the
 * tab and an empty content node, then fills that node through switchTag. A click on the tab goes
 * through onClickSwitch to the same method, which throws the old ladder away and builds a new one,
 * so the pager starts again from the page chosen in its init.
 */
#include "screens/menu/cL_Popup.h"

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
#include "screens/menu/cLeaguesLayout.h"

using namespace rank_popup;

// Null if init fails; otherwise autoreleased, so it lives on only if the caller adds it to a scene
// or retains it.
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
  // The content lies at depth 1 and the tab at 99, so the ladder cannot cover the tab.
  background->addChild(mContent, 1);
  switchTag(0);
  return true;
}

void cL_Popup::switchTag(int tag) {
  // Removing the children may free the old ladder, so mLayout is set again right after. Tags other
  // than 0 leave the content empty and mLayout null.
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
