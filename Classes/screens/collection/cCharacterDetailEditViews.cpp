// The deck editor's profile portrait (a tap shows it large), the status scroll beside a
// held slot's enlarged card (what the card's status effects do) and the gray buttons.
#include <set>
#include <string>

#include "battle_view/shader/cShaderProgram.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "model/AssetPaths.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/ModelTexts.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cDrawPopups.h"

using menu_assets::path;

namespace {

// Adds three pieces to cCharacterDetailEdit: the portrait and its tap button are built under
// mProfile, the status scroll hangs on mPanel, and button images are switched between gray and
// normal drawing. showStatusScroll begins with hideStatusScroll, so mStatusScroll tracks at most
// one scroll, though an older one may still be fading on screen. updateButtonPrograms reads the
// hero's state and the page buttons' enabled flags at the moment it is called, so a change in
// either needs another call.
constexpr int kScrollZ = 15, kPortraitPopupZ = 99;
constexpr int kShownEffects = 3;
const engine::Color3B kInk(60, 40, 20);

// Sets a program in both cases, because a node painted gray earlier has to be put back explicitly.
// A null node is accepted, so callers can pass a child lookup straight in.
void paint(engine::Node* node, bool gray) {
  if (!node) return;
  if (gray)
    cShaderProgram::applyGrayScale(node, false);
  else
    cShaderProgram::applyDefault(node, false);
}

engine::Label* inkLabel(const std::string& text, float size, float width) {
  engine::Label* label = cLabel::create(text, "Bree Serif", size, engine::Size(width, 0), engine::TextHAlignment::Left,
                                        engine::TextVAlignment::Top);
  // The anchor is the top left corner, so callers give the y of the text's top and longer
  // descriptions grow downward.
  label->setColor(kInk);
  label->setOpacity(220);
  label->setAnchorPoint(engine::Vec2(0, 1));
  return label;
}

}  // namespace

void cCharacterDetailEdit::buildPortrait() {
  const HeroDef* def = mHero->getHeroDef();
  std::string picture = def->getImageFull().empty() ? "" : path("image/Hero/Pic/Full", def->getImageFull());
  // The empty name is tested first, since joining it to the folder would not name a picture. Both
  // an unnamed and a missing picture end up as 1001.jpg.
  if (picture.empty() || !engine::FileUtils::getInstance()->isFileExist(picture))
    picture = path("image/Hero/Pic/Full", "1001.jpg");
  engine::Sprite* portrait = menu_assets::sprite(picture);
  const float height = portrait->getContentSize().height;
  // Fits any picture to 74% of the panel's height: one 1000 high in a panel 700 high would get
  // 0.74 * 700 / 1000 = 0.518. A height of zero keeps scale 1 instead of dividing by zero.
  const float scale = height > 0 ? 0.74f * kPanelHeight / height : 1.0f;
  // At the right of the frame, the description to its left.
  const engine::Vec2 at(kPanelWidth - 115 - portrait->getContentSize().width * scale / 2, kPanelHeight * 0.5f);
  portrait->setScale(scale);
  portrait->setPosition(at);
  mProfile->addChild(portrait, 1);
  engine::Sprite* frame = menu_assets::sprite(path("image/Draw", "protrait_frame.png"));
  // The frame takes the portrait's scale, not one worked out from its own size, so the two
  // pictures keep their relative proportions.
  frame->setScale(scale);
  frame->setPosition(at);
  mProfile->addChild(frame, 2);
  // A transparent button over the framed portrait.
  const engine::Size framed(frame->getContentSize().width * scale, frame->getContentSize().height * scale);
  // The button itself is not scaled, so it is created at the frame's size already multiplied by
  // the scale. Its anchor is set to the middle to share the position of the two sprites.
  mPortraitButton = cButton::create(framed.width, framed.height, true);
  mPortraitButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mPortraitButton->setPosition(at);
  mPortraitButton->addEvent(kButtonTouchUpInside, this, event_handler(cCharacterDetailEdit::onClickBtnPortraitFull),
                            true);
  mProfile->addChild(mPortraitButton, 3);
}

void cCharacterDetailEdit::onClickBtnPortraitFull(engine::Ref*) {
  // Taps count only in profile mode; in other modes the handler returns before the sound is
  // played.
  if (mMode != CharacterDetailMode::Profile) return;
  playSound("ButtonGeneral.mp3");
  cDrawHeroBigPopup* popup = cDrawHeroBigPopup::create(mHeroId);
  if (!popup) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  popup->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  addChild(popup, kPortraitPopupZ);
  popup->open();
  popup->showUpAni();
}

void cCharacterDetailEdit::showStatusScroll(const CardDef& card, const engine::Vec2& cardTarget, float cardWidth) {
  // Besides starting the old scroll's fade, this clears mStatusScroll, so the assignment at the
  // end cannot overwrite a scroll that nothing would remove.
  hideStatusScroll();
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/Battle/main_ui.plist");
  engine::Sprite* scroll = menu_assets::sprite("image/Battle/scroll_old_paper.png");
  // Lets the scroll's own fades carry its icons and texts along.
  scroll->setCascadeOpacityEnabled(true);
  // The set drops duplicates and iterates in the order of the enum values, so a card with many
  // effects shows those with the lowest values.
  std::set<StatusEffectType> effects;
  card.getActionStatusEffects(effects);
  float y = 380;
  int considered = 0, shown = 0;
  for (StatusEffectType type : effects) {
    // Counts effects looked at, not drawn. With four effects of which the first has no icon, the
    // loop stops at the fourth and two are shown.
    if (considered++ == kShownEffects) break;
    const int id = static_cast<int>(type);
    const std::string iconFile = getStatusIconFile(id);
    if (iconFile.empty()) continue;
    engine::Sprite* icon = menu_assets::sprite(iconFile);
    icon->setAnchorPoint(engine::Vec2(0.5f, 1));
    icon->setPosition(engine::Vec2(54, y));
    icon->setOpacity(180);
    scroll->addChild(icon);
    engine::Label* name = inkLabel(getStatusEffectName(id), 24, 0);
    name->setPosition(engine::Vec2(84, y - 8));
    scroll->addChild(name);
    engine::Label* desc = inkLabel(getStatusEffectDesc(id), 18, 300);
    desc->setPosition(engine::Vec2(30, y - 45));
    scroll->addChild(desc);
    // Moves down only after a drawn effect, so a skipped one leaves no gap: the tops are at 380,
    // 260 and 140.
    y -= 120;
    ++shown;
  }
  const float width = scroll->getContentSize().width;
  // Prefers the card's right side with a gap of 10. For a card 200 wide at x 600 and a scroll 360
  // wide, the centre is 600 + 100 + 10 + 180 = 890 and the right edge 1070. If that passes
  // kPanelWidth, the scroll goes left, centred at 600 - 290 = 310.
  float x = cardTarget.x + cardWidth / 2 + 10 + width / 2;
  if (x + width / 2 > kPanelWidth) x = cardTarget.x - cardWidth / 2 - 10 - width / 2;
  scroll->setPosition(engine::Vec2(x, cardTarget.y));
  // A card with no effect to show still gets a scroll, only invisible, so hideStatusScroll treats
  // both cases alike.
  scroll->setVisible(shown > 0);
  scroll->setOpacity(0);
  scroll->runAction(engine::FadeIn::create(0.3f));
  mPanel->addChild(scroll, kScrollZ);
  mStatusScroll = scroll;
}

void cCharacterDetailEdit::hideStatusScroll() {
  if (!mStatusScroll) return;
  // Ends a fade-in that may still be running, which would otherwise work against the fade-out.
  mStatusScroll->stopAllActions();
  mStatusScroll->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
  // Cleared at once, although the node lives on until RemoveSelf runs. Nothing here can then reach
  // the scroll after it is gone.
  mStatusScroll = nullptr;
}

void cCharacterDetailEdit::updateButtonPrograms() {
  // Every state other than Active grays the three mode tabs, not just Locked.
  const bool idle = cGamePlayer::singleton()->getHeroActiveState(mHero) != HeroActiveState::Active;
  for (CharacterDetailMode mode : {CharacterDetailMode::Edit, CharacterDetailMode::Buy, CharacterDetailMode::Sell})
    paint(getTab(mode)->getCurrentImage(), idle);
  // Page buttons follow their own enabled flag, whatever the hero's state, and their icon child is
  // painted to match.
  for (cButton* page : mPageButtons) {
    paint(page->getCurrentImage(), !page->isEnabled());
    paint(page->getChildByTag(kPageIconTag), !page->isEnabled());
  }
}
