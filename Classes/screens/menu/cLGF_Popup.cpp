/*
 * Switches between the global and the friends ranking inside one popup. init builds the
 * background, header, close button and two linked radio tabs, then an empty content node.
 * switchTag empties that node and puts a new layout in it, so each switch creates its layout again
 * and nothing is cached. Clicks on the tabs reach it through onClickSwitch, which passes on the
 * tag of the clicked node.
 */
#include "screens/menu/cLGF_Popup.h"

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
#include "screens/menu/cFriendsLayout.h"
#include "screens/menu/cGlobalLayout.h"

using namespace rank_popup;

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
    // Both tabs start unselected, so that the tests of tabIndex below decide alone which one is
    // lit; an index other than 1 or 2 lights neither.
    button->setSelected(false);
    button->addEvent(kButtonTouchUpInside, this, event_handler(cLGF_Popup::onClickSwitch), true);
    background->addChild(button, 99);
  }
  if (tabIndex == 1) mGlobalTab->setSelected(true);
  if (tabIndex == 2) mFriendsTab->setSelected(true);
  // The content node has to exist before switchTag, which clears it without a null test.
  mContent = engine::Node::create();
  mContent->setContentSize(engine::Size(961, 570));
  background->addChild(mContent, 1);
  switchTag(1);
  return true;
}

void cLGF_Popup::switchTag(int tag) {
  mContent->removeAllChildrenWithCleanup(true);
  // The content node owned the layout just removed, so the pointer is cleared before it can
  // dangle. A tag outside 0 to 2 leaves the popup empty and getLayout null.
  mLayout = nullptr;
  if (tag == 0 || tag == 1) mLayout = cGlobalLayout::create();
  if (tag == 2) mLayout = cFriendsLayout::create();
  if (mLayout) mContent->addChild(mLayout);
}

void cLGF_Popup::onClickSwitch(engine::Ref* sender) {
  if (sender) cAudio::sharedAudio()->playEffect("audio/sfx/ButtonGeneral.mp3", false);
  if (auto* node = dynamic_cast<engine::Node*>(sender)) switchTag(node->getTag());
}

void cLGF_Popup::onClickBtnClose(engine::Ref*) {
  playSound("audio/sfx/ButtonGeneral.mp3");
  close();
}
