/*
 * Builds the whole screen once in onInit; after that, what it shows follows from mPortraits,
 * mFilter and the team kept in the player model. A touch on an icon changes mPortraits and the
 * model's team together, and updateUI then derives the portrait slides, check marks and gray faces
 * from them. Portraits and team must keep the same back-to-front order, because a new portrait
 * finds its place by comparing keys along the row. saveHeroTeam is called on the way out through
 * the back button, not while editing. The tutorial lays a veil over the screen and lifts one
 * button at a time above it.
 */
#include "screens/collection/cEditTeam.h"

#include <algorithm>

#include "battle_view/shader/cShaderProgram.h"
#include "engine/core/Array.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "model/HeroDef.h"
#include "model/ModelTexts.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cMainBG.h"

using menu_assets::path;
using menu_assets::ui;

namespace {

constexpr const char* kFolder = "image/EditTeam";
// Set on the check mark inside an icon's selected face. The normal face has no child with this
// tag, so the lookup there finds nothing.
constexpr int kMarkTag = 123;
constexpr int kSlideTag = 124;  // a portrait's move to its slot
constexpr int kMessageZ = 99;
// The veil covers what stands lower, including messages at 99 and the tabs at 10. A button raised
// to 121 shows above it; the arrow is a child of that button, so its 122 only orders it among the
// button's children.
constexpr int kVeilZ = 120, kRaisedZ = 121, kArrowZ = 122;
constexpr int kTutorialHero = 1004;
// Must agree with the 317 that createPortrait scales into, because fittedScale uses it to reserve
// room at the top.
constexpr float kPortraitHeight = 317;
constexpr float kTabTop = 5 + 79;  // the tabs and the back button along the bottom
constexpr float kMargin = 6;
// Horizontal offsets from the frame's middle, 244 apart. A portrait is at most 236 wide, so
// neighbours keep at least 8 units between them.
constexpr float kSlotOffsets[cEditTeam::kSlots] = {-488, -244, 0, 244, 488};

cGamePlayer* player() { return cGamePlayer::singleton(); }
engine::Size window() { return engine::Director::getInstance()->getWinSize(); }
cHero* heroOf(int heroId) { return player()->getPlayerHeroInventory()->find(heroId); }
GameLogic* logic() { return GameLogic::Singleton(); }

// The picture when its file is there, hero 1001's otherwise.
std::string pictureOr(const std::string& file, const char* fallback) {
  // An empty name is ruled out first, then the file is looked up; failing either gives the
  // fallback.
  return !file.empty() && engine::FileUtils::getInstance()->isFileExist(file) ? file : fallback;
}

// Ranks a hero for the row, position first and standing index second. Position 3 with index 2
// gives 302 and beats position 2 with index 5 at 205; this holds while the index stays below 100.
int standingKey(const cHero* hero) {
  const HeroDef* def = hero->getHeroDef();
  return def->getHeroPosition() * 100 + def->getHeroLocalStandingIndex();
}

}  // namespace

// The order of the texts is the tab index: onInit reads mFilterTexts[j] for tab j, and that same
// number is later compared with the hero's position.
cEditTeam::cEditTeam() : cSceneBase(kScreenId, false) {
  for (const char* key :
       {"UI_CHARACTER_SCREEN_ALL", "UI_CHARACTER_SCREEN_FRONT", "UI_CHARACTER_SCREEN_MID", "UI_CHARACTER_SCREEN_BACK"})
    mFilterTexts.push_back(ui(key));
}

// In a frame 1222 wide and 500 high with slots 300 high, slot 0 rests at (611 - 488, 250 + 150) =
// (123, 400). Once slots exist i must be 0 to 4, since it indexes both arrays unchecked.
engine::Vec2 cEditTeam::slotPosition(int i) const {
  const engine::Size frame = mFrame->getContentSize();
  const float slotHeight = mSlots.empty() ? 0 : mSlots[i]->getContentSize().height;
  return engine::Vec2(frame.width / 2 + kSlotOffsets[i], frame.height / 2 + slotHeight / 2);
}

// Searches by tag, which holds the hero id. Null means no icon was built for that hero, as for ids
// outside kFirstHero to kLastHero.
cToggleButton* cEditTeam::getIcon(int heroId) const {
  for (cToggleButton* icon : mIcons)
    if (icon->getTag() == heroId) return icon;
  return nullptr;
}

// The order of the steps matters: the slots must exist before fittedScale reads their height and
// before slotPosition places portraits, and updateUI comes after the icons, the panel and the back
// button because it may start the tutorial, which uses them.
void cEditTeam::onInit(engine::Ref* argument) {
  // The switch is shared by all buttons, so it is turned on here in case it was left off before
  // this screen opened.
  cButton::setAllButtonsEnabled(true);
  // The argument carries the team type. A null argument or one of another class fails the cast and
  // the type becomes 1.
  auto* number = dynamic_cast<engine::Integer*>(argument);
  mTeamType = static_cast<HeroTeamType>(number ? number->intValue() : 1);
  // Sorted before the team is read, so the portraits are built in that order. The insertion in
  // onClickBtnHeroSelect relies on the row already running from the largest standingKey to the
  // smallest.
  player()->sortHeroTeamByPositionB2F(mTeamType);
  const std::vector<cHero*> team = player()->getHeroTeam(mTeamType);

  const engine::Size win = window();
  addChild(cMainBG::create(2), -10);
  engine::Sprite* panel = engine::Sprite::create(path(kFolder, "characterchoose_bg.png"));
  // The layout needs a width even without the panel picture: 1300 gives a frame of 1300 * 0.94 =
  // 1222.
  const float panelWidth = panel ? panel->getContentSize().width : 1300;
  mFrame = engine::Node::create();
  mFrame->setContentSize(engine::Size(panelWidth * 0.94f, win.height * 0.9f));
  mFrame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The same 0.55 appears in fittedScale as the frame's centre; changing one without the other
  // breaks the fit.
  mFrame->setPosition(engine::Vec2(win.width / 2, win.height * 0.55f));
  addChild(mFrame, 1);
  const engine::Size frame = mFrame->getContentSize();
  for (int i = 0; i < kSlots; ++i) {
    engine::Node* slot = engine::Sprite::create(path(kFolder, "portrait_BG.png"));
    // A bare node has height 0, so portraits then centre on the slot's base instead of half a slot
    // above it.
    if (!slot) slot = engine::Node::create();
    slot->setAnchorPoint(engine::Vec2(0.5f, 0));
    slot->setPosition(engine::Vec2(frame.width / 2 + kSlotOffsets[i], frame.height / 2));
    mFrame->addChild(slot, 1);
    mSlots.push_back(slot);
  }
  // Stays 0 without the title picture; the panel then hangs straight from the frame's centre line
  // and fittedScale reserves no extra room.
  float titleHeight = 0;
  if (engine::Sprite* title = engine::Sprite::create(path(kFolder, "title_BG.png"))) {
    titleHeight = title->getContentSize().height;
    title->setPosition(engine::Vec2(frame.width / 2, frame.height / 2));
    engine::Label* caption = engine::Label::createWithSystemFont(ui("UI_EDIT_TEAM_CHOOSE_HERO"), "Bree Serif", 28);
    caption->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    caption->setPosition(engine::Vec2(title->getContentSize().width / 2, titleHeight / 2));
    title->addChild(caption);
    mFrame->addChild(title, 10);
  }
  // Comes after the slots and the title because their heights decide the scale. The panel is
  // measured here although it joins the frame only below.
  mFrame->setScale(fittedScale(panelWidth, panel ? panel->getContentSize().height : 300, titleHeight,
                               mSlots[0]->getContentSize().height));
  if (panel) {
    mPanel = panel;
    panel->setAnchorPoint(engine::Vec2(0.5f, 1));
    // Hangs by its top edge, 30 percent of the title's height below the centre, with the title
    // drawn over the seam. fittedScale counts the same 0.3.
    panel->setPosition(engine::Vec2(frame.width / 2, frame.height / 2 - 0.3f * titleHeight));
    mFrame->addChild(panel, 2);
    const engine::Size area = panel->getContentSize();
    const std::string background = path(kFolder, "charactericon_bg.png");
    for (int id = kFirstHero; id <= kLastHero; ++id) {
      // Null for a hero the player does not have; the icon is still built, with the fallback
      // picture, and updateHeroIconButton turns it gray.
      const cHero* hero = heroOf(id);
      const std::string icon =
          pictureOr(hero ? hero->getHeroDef()->getImageIcon() : "", "image/Hero/Pic/Icon/1001.png");
      engine::Sprite* normal = engine::Sprite::create(background);
      engine::Sprite* selected = engine::Sprite::create(background);
      // This hero then gets neither a button nor an entry in mIconFaces, so getIcon and
      // getIconFace return null for it.
      if (!normal || !selected) continue;
      const engine::Size size = normal->getContentSize();
      // Each face needs a picture of its own, as a node can have only one parent.
      for (engine::Sprite* face : {normal, selected})
        if (engine::Sprite* picture = engine::Sprite::create(icon)) {
          picture->setScale(0.8f);
          picture->setPosition(engine::Vec2(size.width / 2 - 8, size.height / 2));
          face->addChild(picture);
        }
      if (engine::Sprite* mark = engine::Sprite::create(path(kFolder, "charactericon_on.png"))) {
        mark->setPosition(engine::Vec2(size.width - 14, size.height - 14));
        mark->setTag(kMarkTag);
        mark->setVisible(false);
        selected->addChild(mark, 5);
      }
      cToggleButton* button = cToggleButton::create(size.width, size.height, true);
      button->setSprite(normal, selected, nullptr);
      // Kept because the gray program goes on both faces, while the button itself only hands out
      // the one currently shown.
      mIconFaces[id] = {normal, selected};
      button->setScale(0.8f);
      // Twelve icons to a row, 100 apart and centred on the panel. Hero 1014 has offset 13, so
      // column 1 of row 1: x is 450 left of the middle, y a quarter of the panel's height. Hero
      // 1013 starts the second row.
      const int c = (id - kFirstHero) % 12, row = (id - kFirstHero) / 12;
      button->setPosition(engine::Vec2(area.width / 2 + (c - 5.5f) * 100, area.height * (row == 0 ? 0.72f : 0.25f)));
      button->setTag(id);
      button->addEvent(kButtonTouchUpInside, this, event_handler(cEditTeam::onClickBtnHeroSelect), true);
      panel->addChild(button, 1);
      mIcons.push_back(button);
    }
  }
  for (cHero* hero : team)
    if (cButton* portrait = createPortrait(hero->getHeroDef()->getId())) {
      // The size is read before the push, so the first portrait takes slot 0. A hero without a
      // portrait leaves no gap, since the index counts portraits and not team members.
      portrait->setPosition(slotPosition(static_cast<int>(mPortraits.size())));
      mFrame->addChild(portrait, 5);
      mPortraits.push_back(portrait);
    }

  for (int j = 0; j < 4; ++j) {
    cRadioButton* tab = cRadioButton::create(124, 79, true);
    tab->setSprite(path(kFolder, "button.png"), path(kFolder, "button_press.png"), path(kFolder, "button_press.png"));
    engine::Label* caption = tab->setLabel(mFilterTexts[j], "Bree Serif", 27, engine::Color3B(240, 228, 200), 2,
                                           engine::Color3B(43, 43, 43), 255, engine::Vec2::ZERO,
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
    if (caption) WidgetHelper::AdjustFontSizeByBoundingBox(caption, 95, 0);
    tab->setAnchorPoint(engine::Vec2(1, 0));
    // The tabs are anchored at their right edge and laid out from the right: tab 3 ends 10 from
    // the window's side, tab 0 at 10 + 3 * 134 = 412 from it. Being 124 wide, they stand 10 apart.
    tab->setPosition(engine::Vec2(win.width - 10 - (3 - j) * 134.0f, 5));
    tab->setTag(j);
    tab->addEvent(kButtonTouchUpInside, this, event_handler(cEditTeam::onClickbtnFilter), true);
    // The others join tab 0's radio group, so tab 0 has to be made first.
    if (j > 0) mTabs[0]->linkButton(tab);
    addChild(tab, 10);
    mTabs[j] = tab;
  }
  mBack = cButton::create(192, 80, true);
  mBack->setSprite(path("image/General_UI", "back_button.png"), path("image/General_UI", "back_button_on.png"));
  mBack->setAnchorPoint(engine::Vec2(0, 0));
  mBack->setPosition(engine::Vec2(10, 5));
  mBack->addEvent(kButtonTouchUpInside, this, event_handler(cEditTeam::onClickBtnBack), true);
  addChild(mBack, 10);

  mTabs[0]->setSelected(true);
  // Set by hand so the filter agrees with the selected tab without going through onClickbtnFilter.
  mFilter = 0;
  updateUI();
  playMusic("main_theme.mp3", true);
  cSceneBase::onInit(argument);
}

// Returns an unplaced button without a parent, tagged with the hero id by which the rest of the
// class finds it; the caller positions it and adds it to the frame. Null when the player does not
// have the hero.
cButton* cEditTeam::createPortrait(int heroId) {
  const cHero* hero = heroOf(heroId);
  if (!hero) return nullptr;
  const std::string cut = pictureOr(hero->getHeroDef()->getImageCut(), "image/Hero/Pic/Cut/1001.jpg");
  // A button draws its picture from its own corner at the picture's size: make the button as
  // large as the picture and scale both into the slot, so the picture sits centred in it.
  engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(cut);
  // A picture that cannot be loaded counts as 236 x 317, which makes the scale below exactly 1.
  const float width = picture ? static_cast<float>(picture->getPixelsWide()) : 236.0f;
  const float height = picture ? static_cast<float>(picture->getPixelsHigh()) : 317.0f;
  cButton* portrait = cButton::create(width, height, true);
  portrait->setSprite(cut, cut);
  portrait->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The smaller ratio keeps the whole picture inside the slot: 472 x 500 gives min(0.5, 0.634) =
  // 0.5, drawn at 236 x 250.
  portrait->setScale(std::min(236.0f / width, 317.0f / height));
  if (engine::Sprite* info = engine::Sprite::create(path(kFolder, "info.png"))) {
    info->setAnchorPoint(engine::Vec2(1, 1));
    info->setPosition(engine::Vec2(width - 6, height - 6));
    portrait->addChild(info, 10);
  }
  portrait->setTag(heroId);
  portrait->addEvent(kButtonTouchUpInside, this, event_handler(cEditTeam::onClickBtnHeroCancel), true, true);
  return portrait;
}

void cEditTeam::showMessage(const std::string& text) {
  cPopupOK* message = cPopupOK::create();
  message->setString(text);
  message->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  // At 99 the message covers the frame and the tabs but stays below the tutorial veil.
  addChild(message, kMessageZ);
  message->open();
}

// Gray means the hero cannot be picked now: not in the inventory, fewer than kMaxDeckCards cards
// in deck 0, or outside the chosen tab's position. Filter 0 lets each position through.
bool cEditTeam::isHeroIconButtonGray(const cHero* hero) const {
  if (!hero) return true;
  return hero->getHeroEquipCardCount(0) < kMaxDeckCards ||
         (mFilter != 0 && hero->getHeroDef()->getHeroPosition() != mFilter);
}

void cEditTeam::updateHeroIconButton(cToggleButton* icon) {
  // Chosen is worked out from mPortraits rather than from the toggle's own state, so a refresh
  // brings the icon back in line with the row.
  const int id = icon->getTag();
  const bool chosen =
      std::any_of(mPortraits.begin(), mPortraits.end(), [id](const cButton* p) { return p->getTag() == id; });
  // Must come before the mark is looked up: the selection decides which face getCurrentImage
  // returns, and only the selected face holds a mark.
  icon->setSelected(chosen);
  if (engine::Sprite* image = icon->getCurrentImage())
    if (engine::Node* mark = image->getChildByTag(kMarkTag)) mark->setVisible(chosen);
  // The gray program on both faces and on what the normal face holds (its picture).
  auto faces = mIconFaces.find(id);
  if (faces == mIconFaces.end()) return;
  if (isHeroIconButtonGray(heroOf(id))) {
    cShaderProgram::applyGrayScale(faces->second.first, true);
    cShaderProgram::applyGrayScale(faces->second.second, false);
  } else {
    cShaderProgram::applyDefault(faces->second.first, true);
    cShaderProgram::applyDefault(faces->second.second, false);
  }
}

engine::Sprite* cEditTeam::getIconFace(int heroId, bool selected) const {
  auto faces = mIconFaces.find(heroId);
  if (faces == mIconFaces.end()) return nullptr;
  return selected ? faces->second.second : faces->second.first;
}

float cEditTeam::fittedScale(float panelWidth, float panelHeight, float titleHeight, float slotHeight) const {
  const engine::Size win = window();
  const float centre = win.height * 0.55f;
  // A portrait is centred half a slot above the base, so one taller than its slot sticks out over
  // it; the higher of the two edges counts. Even with slot height 0 this is 158.5 + 6, so the
  // division below has no zero.
  const float above = std::max(slotHeight, slotHeight / 2 + kPortraitHeight / 2) + kMargin;
  const float below = 0.3f * titleHeight + panelHeight + kMargin;
  float scale = win.width / mFrame->getContentSize().width;
  // The frame is 0.94 of the panel's width, so this is the stricter of the two side limits.
  scale = std::min(scale, win.width / panelWidth);
  scale = std::min(scale, (win.height - centre) / above);
  scale = std::min(scale, (centre - kTabTop) / below);
  return scale;
}

// Can be called after each change, since it recomputes everything from the current state. It also
// checks for tutorial step 34, so any refresh can start the tutorial.
void cEditTeam::updateUI() {
  for (int i = 0; i < static_cast<int>(mPortraits.size()); ++i) {
    // Each portrait slides on from where it stands to its slot.
    mPortraits[i]->stopActionByTag(kSlideTag);
    engine::Action* slide =
        mPortraits[i]->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(0.5f, slotPosition(i))));
    slide->setTag(kSlideTag);
  }
  for (cToggleButton* icon : mIcons) updateHeroIconButton(icon);
  if (logic()->isTutorialStepAndPass(34)) startTeamTutorial();
}

// ---- tutorial steps 34 (choose hero 1004) and 35 (leave with the back button)

void cEditTeam::startTeamTutorial() {
  // Clears marks from an earlier start, so repeated calls do not stack veils.
  closeTutorialMarks();
  mVeil = cTutorialPopupBlank::create();
  mVeil->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  addChild(mVeil, kVeilZ);
  // The veil appears at once and the icon rises above it a second later.
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     engine::CallFunc::create([this] { raiseTutorialIcon(); })));
}

void cEditTeam::raiseTutorialIcon() {
  cToggleButton* icon = getIcon(kTutorialHero);
  if (!icon || !mPanel) return;
  // Onto the screen where it stands, above the veil, at the size it is drawn.
  icon->setScale(icon->getScale() * mFrame->getScale());
  WidgetHelper::ChangeParent(icon, this);
  icon->setLocalZOrder(kRaisedZ);
  // Remembered so that pointAtBack can return the icon to the panel.
  mRaisedIcon = icon;
  // A button's children stand from its anchor point: this is its left edge, half way up.
  const engine::Size size = icon->getContentSize();
  const engine::Vec2 anchor = icon->getAnchorPoint();
  // With a centred anchor on a 100 x 100 icon this gives (-50, 0).
  mArrow = cTutorialPopupArrow::create(engine::Vec2(-anchor.x * size.width, (0.5f - anchor.y) * size.height), 1);
  icon->addChild(mArrow.get(), kArrowZ);
}

void cEditTeam::pointAtBack() {
  // Comes first because the old arrow is a child of the raised icon and should be gone before the
  // icon moves back.
  closeTutorialMarks();
  if (mRaisedIcon && mPanel) {
    // Undoes raiseTutorialIcon: scale, parent, and the z-order 1 that onInit gave the icon.
    mRaisedIcon->setScale(mRaisedIcon->getScale() / mFrame->getScale());
    WidgetHelper::ChangeParent(mRaisedIcon, mPanel);
    mRaisedIcon->setLocalZOrder(1);
  }
  // Also keeps a second call from dividing the scale again.
  mRaisedIcon = nullptr;
  mVeil = cTutorialPopupBlank::create();
  mVeil->setPosition(engine::Vec2(window().width / 2, window().height / 2));
  addChild(mVeil, kVeilZ);
  // The back button is already a child of the screen, so a higher z-order is enough; the icon had
  // to change parent because it sat inside the panel.
  mBack->setLocalZOrder(kRaisedZ);
  const engine::Size size = mBack->getContentSize();
  const engine::Vec2 anchor = mBack->getAnchorPoint();
  // Top edge, middle: anchor (0, 0) and 192 x 80 give (96, 80).
  mArrow = cTutorialPopupArrow::create(engine::Vec2((0.5f - anchor.x) * size.width, (1 - anchor.y) * size.height), 1);
  mArrow->setVisible(false);
  mBack->addChild(mArrow.get(), kArrowZ);
  // The delayed call holds a reference of its own, because closeTutorialMarks may drop mArrow
  // before the second is over.
  engine::RefPtr<cTutorialPopupArrow> arrow = mArrow;
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     engine::CallFunc::create([arrow] { arrow->setVisible(true); })));
}

// May be called with no marks open. Both pointers are cleared so that a later call does not close
// the same mark twice.
void cEditTeam::closeTutorialMarks() {
  if (mArrow) mArrow->close();
  mArrow = nullptr;
  if (mVeil) mVeil->close();
  mVeil = nullptr;
}

void cEditTeam::onClickbtnFilter(engine::Ref* sender) {
  auto* tab = dynamic_cast<cRadioButton*>(sender);
  const int tag = tab ? tab->getTag() : 0;
  // Tags 1 to 3 select a position; tab 0, or a sender that is not a radio button, shows all
  // heroes.
  mFilter = tag >= 1 && tag <= 3 ? tag : 0;
  updateUI();
}

// Reads the toggle's state as the one the player wants after the touch. Each refusal therefore
// sets the icon back to unselected before returning, and neither team nor portraits have changed
// by then.
void cEditTeam::onClickBtnHeroSelect(engine::Ref* sender) {
  auto* icon = dynamic_cast<cToggleButton*>(sender);
  if (!icon) return;
  playSound("ButtonGeneral.mp3");
  cHero* hero = heroOf(icon->getTag());
  // Tested before the hero is used by the calls below; unlike a locked hero, a missing one gets no
  // message.
  if (!hero) {
    icon->setSelected(false);
    return;
  }
  const HeroActiveState state = player()->getHeroActiveState(hero);
  if (state == HeroActiveState::Locked || state == HeroActiveState::Incomplete) {
    showMessage(getHeroUnlockDesc(icon->getTag()));
    icon->setSelected(false);
    return;
  }
  if (isHeroIconButtonGray(hero)) {
    icon->setSelected(false);
    return;
  }
  const int id = icon->getTag();
  auto existing = std::find_if(mPortraits.begin(), mPortraits.end(), [id](cButton* p) { return p->getTag() == id; });
  // Adds only a hero not yet in the row, and the other branch removes only one that is. If toggle
  // and row already agree, just the refresh below runs.
  if (icon->isSelected() && existing == mPortraits.end()) {
    // Slots are numbered 0 to 4, so with five portraits slotPosition would index past the end.
    if (mPortraits.size() >= kSlots) {
      icon->setSelected(false);
      updateUI();
      return;
    }
    // Not null here, because the hero was found in the inventory above.
    cButton* portrait = createPortrait(id);
    // Drawn at once, at the end of the row, and then sliding to its place in it.
    portrait->setPosition(slotPosition(static_cast<int>(mPortraits.size())));
    mFrame->addChild(portrait, 5);
    // Largest position key first: back-row heroes stand left.
    const int key = standingKey(hero);
    // Finds the first portrait with a smaller key; equal keys keep the newcomer behind. In a row
    // of 302, 201, 101 a hero with 205 goes in before 201.
    auto before = std::find_if(mPortraits.begin(), mPortraits.end(),
                               [key](cButton* p) { return standingKey(heroOf(p->getTag())) < key; });
    mPortraits.insert(before, portrait);
    player()->addHeroTeamHero(mTeamType, hero);
    // Adding does not place the hero by position, so the model is sorted again to match the order
    // of mPortraits.
    player()->sortHeroTeamByPositionB2F(mTeamType);
    const std::string cry = "battle/" + std::to_string(id) + "/" + std::to_string(id) + "_KillingBlow.mp3";
    // The file check needs the audio/sfx/ prefix while playSound takes the path without it. Hero
    // 1004 looks for battle/1004/1004_KillingBlow.mp3; without the file nothing is played.
    if (engine::FileUtils::getInstance()->isFileExist("audio/sfx/" + cry)) playSound(cry);
  } else if (!icon->isSelected() && existing != mPortraits.end()) {
    // Fetched before the erase, which invalidates the iterator.
    cButton* portrait = *existing;
    // The portrait stays on screen for the 0.3 seconds of its fade; without its event a touch in
    // that time cannot open the deck editor, and once out of mPortraits it no longer slides.
    portrait->removeEvent(kButtonTouchUpInside, this, event_handler(cEditTeam::onClickBtnHeroCancel));
    mPortraits.erase(existing);
    portrait->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
    player()->removeHeroTeamHero(mTeamType, hero);
  }
  updateUI();
  // Asked after updateUI, so the icon's state is settled before pointAtBack puts it back in the
  // panel.
  if (logic()->isTutorialStepAndPass(35)) pointAtBack();
}

// Despite its name this leaves the team as it is. It switches to layer 17 with three integers in
// fixed order: the hero's id, this screen's id and the team type.
void cEditTeam::onClickBtnHeroCancel(engine::Ref* sender) {
  auto* portrait = dynamic_cast<cButton*>(sender);
  if (!portrait) return;
  playSound("ButtonGeneral.mp3");
  engine::Array* argument = engine::Array::create();
  argument->addObject(engine::Integer::create(portrait->getTag()));
  argument->addObject(engine::Integer::create(kScreenId));
  argument->addObject(engine::Integer::create(static_cast<int>(mTeamType)));
  switchLayer(17, argument);
}

// Called directly by onClickBtnBack for the three league teams.
void cEditTeam::onGameLogicConfirmHeroTeamSuccess() {
  // The team that was edited is the one written, whichever league team is current.
  player()->saveHeroTeam(mTeamType);
  player()->saveCurrPvpTeam();
  switchLayer(19, engine::Integer::create(1));
}

void cEditTeam::onClickBtnBack(engine::Ref*) {
  playSound("ButtonBack.mp3");
  // Checks the model's team, not the portraits. An empty team keeps the player on this screen.
  if (player()->getHeroTeam(mTeamType).empty()) {
    showMessage(ui("UI_NO_EMPTY_TEAM"));
    return;
  }
  // Every team type handled here leaves with its own layer and argument. The tutorial team leaves
  // without a save; an unlisted type does nothing.
  switch (mTeamType) {
    case HeroTeamType::League1:
    case HeroTeamType::League2:
    case HeroTeamType::League3:
      onGameLogicConfirmHeroTeamSuccess();
      break;
    case HeroTeamType::Campaign:
      player()->saveHeroTeam(mTeamType);
      switchLayer(19, engine::Integer::create(3));
      break;
    case HeroTeamType::Practice:
      player()->saveHeroTeam(mTeamType);
      switchLayer(24, engine::Integer::create(4));
      break;
    case HeroTeamType::Tutorial:
      switchLayer(19, engine::Integer::create(7));
      break;
    default:
      break;
  }
}
