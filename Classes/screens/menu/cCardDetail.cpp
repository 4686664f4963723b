/*
 * Builds the large card view and the small card tile as buttons whose art is clipped by a mask.
 * The large view keeps its parts under one container node; build creates them all and then calls
 * updateCard, which fills in the texts and picks the note to show. Giving the view another card
 * runs build again, which replaces the container but keeps the button and the counts, note type
 * and gray state. The maximum badge is animated separately, by three methods that share one action
 * tag.
 */
#include "screens/menu/cCardDetail.h"

#include <algorithm>

#include "engine/core/Autorelease.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/cLabel.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"
#include "screens/menu/CardViewRules.h"
#include "screens/menu/MenuAssets.h"

using menu_assets::path;

namespace {

constexpr const char* kFolder = "image/General_UI";
// Shared by the badge's three animations, so that starting one can stop whichever is still
// running.
constexpr int kBadgeAction = 1;
// Light, outlined: the texts stand on the card's art.
const engine::Color3B kDescription(238, 228, 208);
constexpr float kDescriptionSize = 20;
const engine::Color3B kType(228, 210, 180);
const engine::Color3B kNote(255, 231, 180);
const engine::Color3B kDimmed(100, 100, 100);

std::string ui(const char* file) { return path(kFolder, file); }

engine::Sprite* sprite(const std::string& file) { return menu_assets::sprite(file); }

engine::Label* text(const std::string& value, const char* font, float size, const engine::Color3B& colour, bool outline,
                    const engine::Size& box = engine::Size::ZERO) {
  engine::Label* label =
      cLabel::create(value, font, size, box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setColor(colour);
  if (outline) cLabel::setOutline(label, 2, engine::Color3B(43, 43, 43), 255);
  return label;
}

const HeroDef* ownerOf(const CardDef& card) { return HeroDefInventory::Singleton()->find(card.getOwnerHeroId()); }

// Mask pixels with too little alpha cut the art away. Cascading is switched on so that a fade or
// tint of the card also reaches the clipped art.
engine::ClippingNode* clipped(engine::Sprite* art, engine::Sprite* mask) {
  auto* clipper = engine::ClippingNode::create(mask);
  clipper->setAlphaThreshold(0.25f);
  clipper->setCascadeOpacityEnabled(true);
  clipper->setCascadeColorEnabled(true);
  clipper->addChild(art);
  return clipper;
}

}  // namespace

std::string cardArtFile(int cardId) {
  const std::string own = "image/Cards/SkillCard/" + std::to_string(cardId) + ".jpg";
  // Cards without a picture of their own share the default one, so the returned path can always be
  // given to a sprite.
  if (engine::FileUtils::getInstance()->isFileExist(own)) return own;
  return "image/Cards/SkillCard/default.jpg";
}

cCardDetail* cCardDetail::create(CardDef* card, bool swallowTouches) {
  auto* view = new cCardDetail();
  // A view that fails to build is deleted directly, since it has not been handed to autorelease
  // yet.
  if (!view->build(card, swallowTouches)) {
    delete view;
    return nullptr;
  }
  return engine::autoreleased(view);
}

cCardDetail* cCardDetail::createOneCopy(CardDef* card, bool swallowTouches) {
  cCardDetail* view = create(card, swallowTouches);
  if (!view) return nullptr;
  // Shows the card as a single copy without the quantity plate: a default card gets the infinity
  // mark, any other a count of 1. A null card takes the count branch.
  view->setVisibleCardQuantityBG(false);
  if (card && card->getIsDefault()) {
    view->setNote2Type(CardDetailNote2::Infinite);
  } else {
    view->setUnequipCardCount(1);
    view->setNote2Type(CardDetailNote2::Count);
  }
  return view;
}

// Serves both the first build and a later change of card; a non-null mElements marks the second
// case. Removing the old container also drops the nodes the members point to, so each of those
// members has to be set again here, to a new node or to null.
bool cCardDetail::build(CardDef* card, bool swallowTouches) {
  mCard = card;
  const HeroDef* owner = card ? ownerOf(*card) : nullptr;
  // Without a card, or with a card whose owner is not found, the frame colour is the one for the
  // Unknown class.
  const std::string colour = card_view::frameColour(owner ? owner->getClassType() : HeroClassType::Unknown);
  const int stars = card ? card->getStarCount() : 0;
  mFrameFile = ui(("CardFrames/card_frame_" + colour + ".png").c_str());
  // Loaded only to measure the frame; if the picture is missing, 240 by 320 stands in.
  engine::Sprite* probe = engine::Sprite::create(mFrameFile);
  const engine::Size size = probe ? probe->getContentSize() : engine::Size(240, 320);
  // The button itself is initialised once. A rebuild skips this and keeps the size from the first
  // build.
  if (!mElements && !cButton::init(size.width, size.height, swallowTouches)) return false;
  // Needed apart from init, which a rebuild does not run.
  setSwallowsTouches(swallowTouches);
  setSprite(mFrameFile, mFrameFile, mFrameFile);
  // Compiled for the first build and kept for later ones. If the shader files give no program this
  // stays null, and setGray then uses the default program.
  if (!mGrayProgram) {
    if (engine::GLProgram* gray = engine::GLProgram::createWithFilenames("shader/gray.vsh", "shader/gray.fsh")) {
      gray->link();
      mGrayProgram = gray;
    }
  }
  // Children of a button stand in a container at its anchor point, here the centre.
  if (mElements) mElements->removeFromParentAndCleanup(true);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mElements = engine::Node::create();
  // Lets fades and tints of the card pass through the container to its parts.
  mElements->setCascadeOpacityEnabled(true);
  mElements->setCascadeColorEnabled(true);
  addChild(mElements);
  const float w = size.width, h = size.height;

  engine::Sprite* mask = sprite(ui("skill_card_image_mask.png"));
  mArtFile = card ? cardArtFile(card->getCardId()) : "image/Cards/SkillCard/default.jpg";
  mArt = sprite(mArtFile);
  // Scales the art to the mask's width plus 4, so it overhangs the mask a little on both sides: a
  // mask 196 wide and art 400 wide give a scale of 0.5. The test avoids dividing by the width of
  // an empty picture.
  if (mArt->getContentSize().width > 0)
    mArt->setScale((mask->getContentSize().width + 4) / mArt->getContentSize().width);
  mClipper = clipped(mArt, mask);
  // Positions are measured from the card's centre, so the edges lie at plus and minus half of w
  // and h.
  mClipper->setPosition(engine::Vec2(0, h * 0.1f));
  mElements->addChild(mClipper);

  mTopFrame = sprite(ui(("CardFrames/card_frame_top_" + card_view::topFramePrefix(stars) + colour + ".png").c_str()));
  mTopFrame->setPosition(engine::Vec2(0, h * 0.5f - mTopFrame->getContentSize().height / 2));
  mElements->addChild(mTopFrame);
  const std::string starFile = card_view::starImage(stars);
  // A star count without a picture leaves mStars null.
  mStars = starFile.empty() ? nullptr : sprite(ui(("CardFrames/" + starFile).c_str()));
  if (mStars) {
    mStars->setPosition(engine::Vec2(0, h * 0.5f - 16));
    mElements->addChild(mStars);
  }
  mManaIcon = sprite(ui("mana.png"));
  mManaIcon->setPosition(engine::Vec2(-w * 0.5f + 26, h * 0.5f - 26));
  mElements->addChild(mManaIcon);
  // The texts given to the labels here are placeholders that updateCard replaces; with no card
  // they stay.
  mMana = text("9", "Halvard Condensed", 30, engine::Color3B::WHITE, true);
  mMana->setPosition(mManaIcon->getPosition());
  mElements->addChild(mMana);
  mName = text("Name", "Bree Serif", 22, engine::Color3B::WHITE, true);
  mName->setPosition(engine::Vec2(0, h * 0.5f - h / 3 + 30));
  mElements->addChild(mName);

  mSummon = card && card_view::isSummonCard(*card);
  // The old block went away with the old container. fitDescription tests this pointer, so it must
  // be null when no new block is made.
  mSummonBlock = nullptr;
  if (mSummon) buildSummonBlock(w, h);
  // The width is fixed and the height left at 0, so the text wraps and grows downwards; a card 240
  // wide gives lines of 160.
  mDescription = text("Detail", "Bree Serif", kDescriptionSize, kDescription, true, engine::Size(w - 80, 0));
  // A starting height only: once there is a card, fitDescription moves the text.
  mDescription->setPosition(engine::Vec2(0, mSummon ? -h * 0.2f : -h * 0.12f));
  mElements->addChild(mDescription);
  mType = text("Note", "Bree Serif", 22, kType, false);
  mType->setPosition(engine::Vec2(0, -h * 0.5f + h / 5));
  mElements->addChild(mType);

  mMaxBadge = sprite(ui("maximum.png"));
  // Lets the count inside fade together with the badge, which starts invisible.
  mMaxBadge->setCascadeOpacityEnabled(true);
  mMaxBadge->setOpacity(0);
  mMaxBadge->setPosition(engine::Vec2(0, 0));
  mElements->addChild(mMaxBadge, 2);
  mCount = text("Maximum", "Bree Serif", 22, engine::Color3B::WHITE, true);
  mCount->setPosition(engine::Vec2(mMaxBadge->getContentSize().width / 2, mMaxBadge->getContentSize().height / 2));
  mMaxBadge->addChild(mCount);

  mQuantityBG = sprite(ui("Card_number.png"));
  mQuantityBG->setAnchorPoint(engine::Vec2(0.5f, 0));
  mQuantityBG->setPosition(engine::Vec2(0, -h * 0.5f));
  mElements->addChild(mQuantityBG, 1);
  // The note and the infinity mark share the middle of the quantity plate, which stands on the
  // card's bottom edge; updateCard shows one of them at a time.
  const engine::Vec2 noteAt(0, -h * 0.5f + mQuantityBG->getContentSize().height / 2);
  mNote = text("Note2", "Bree Serif", 32, kNote, true);
  mNote->setPosition(noteAt);
  mElements->addChild(mNote, 1);
  mInfinity = sprite(ui("infinity.png"));
  mInfinity->setPosition(noteAt);
  mElements->addChild(mInfinity, 1);
  mGlowCover = sprite(ui("CardGlowCover.png"));
  mGlowCover->setOpacity(0);
  mElements->addChild(mGlowCover, 3);
  mNewMark = nullptr;
  // The mark exists only for a card still reported as new, and blinks once a second until the view
  // is rebuilt.
  if (card && GameLogic::Singleton()->isCardNewNotice(card->getCardId())) {
    engine::Sprite* mark = sprite(ui("notice.png"));
    mark->setPosition(engine::Vec2(0, h * 0.5f));
    mark->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
    mElements->addChild(mark, 4);
    mNewMark = mark;
  }
  // Has to come last, since it writes to and measures the nodes made above.
  updateCard();
  return true;
}

void cCardDetail::buildSummonBlock(float w, float h) {
  (void)w;
  // build calls this only for a summon card, so mCard is not null. When the unit is unknown the
  // block stays null, and the description takes the room up to the name.
  const HeroDef* unit = card_view::summonedUnit(*mCard);
  if (!unit) {
    engine::log("cCardDetail: summon card %d names no known unit", mCard->getCardId());
    return;
  }
  mSummonBlock = engine::Node::create();
  // High enough under the name to leave the description a readable size below it.
  mSummonBlock->setPosition(engine::Vec2(0, h * 0.06f));
  mElements->addChild(mSummonBlock);
  engine::Sprite* life = sprite("image/General_UI/CardFrames/life.png");
  life->setScale(0.75f);
  life->setPosition(engine::Vec2(-50, 0));
  mSummonBlock->addChild(life);
  // The values are read once here; updateCard does not refresh them, so a change of unit needs a
  // rebuild.
  engine::Label* lifeValue = text(std::to_string(unit->getLife()), "Bree Serif", 22, kDescription, true);
  lifeValue->setPosition(engine::Vec2(-20, 0));
  lifeValue->setName("life");
  mSummonBlock->addChild(lifeValue);
  engine::Sprite* sword = sprite("image/General_UI/CardFrames/sword.png");
  sword->setScale(0.75f);
  sword->setPosition(engine::Vec2(20, 0));
  mSummonBlock->addChild(sword);
  engine::Label* attack = text(std::to_string(card_view::summonedAttack(*unit)), "Bree Serif", 22, kDescription, true);
  attack->setPosition(engine::Vec2(50, 0));
  attack->setName("attack");
  mSummonBlock->addChild(attack);
  const std::string position = card_view::positionKey(unit->getHeroPosition());
  const std::string kind = formatText("%s - %s", {menu_assets::ui(card_view::unitKindKey(unit->getUnitType())),
                                                  position.empty() ? std::string() : menu_assets::ui(position)});
  engine::Label* line = text(kind, "Bree Serif", 20, kDescription, true);
  WidgetHelper::AdjustFontSizeByBoundingBox(line, 200, 0);
  line->setPosition(engine::Vec2(0, 26));
  line->setName("kind");
  mSummonBlock->addChild(line);
}

// The description fills the room between what stands above it (the name, or a summon card's
// unit block) and the type label, shrunk until it fits there, so the type never covers it.
void cCardDetail::fitDescription() {
  // The labels are anchored at their centre, so half the scaled height leads from the position to
  // the edge.
  auto halfHeight = [](const engine::Node* node) { return node->getContentSize().height * node->getScaleY() / 2; };
  const float top =
      mSummon && mSummonBlock ? mSummonBlock->getPositionY() - 18 : mName->getPositionY() - halfHeight(mName);
  // On a summon card 320 high the block stands at 19.2, so top is 1.2; the type stands at -96, and
  // if it is 28 high bottom is -82. That leaves the description 79.2 of height, centred at -40.4.
  const float bottom = mType->getPositionY() + halfHeight(mType);
  // Back to full size first: shrinking starts from the current size, so a short text after a long
  // one would otherwise stay small.
  WidgetHelper::SetLabelFontSize(mDescription, kDescriptionSize);
  // The lower bound keeps the height limit positive when the name and the type leave no room.
  WidgetHelper::AdjustFontSizeByBoundingBox(mDescription, 0, std::max(1.0f, top - bottom - 4));
  mDescription->setPositionY((top + bottom) / 2);
}

void cCardDetail::updateCard() {
  if (!mCard) return;
  const int id = mCard->getCardId();
  mMana->setString(std::to_string(mCard->getManaCost()));
  mName->setString(getSkillName(id));
  WidgetHelper::AdjustFontSizeByBoundingBox(mName, 200, 0);
  mDescription->setString(getSkillDesc(id));
  mType->setString(getSkillTypeName(id));
  // Follows the name, description and type texts, because it measures all three labels.
  fitDescription();
  mCount->setString(formatText("%d/%d", {std::to_string(mEquip), std::to_string(mMaxEquip)}));
  switch (mNoteType) {
    case CardDetailNote2::Count:
      setShowInfinity(false);
      setVisibleNote2(true);
      break;
    case CardDetailNote2::Infinite:
      setShowInfinity(true);
      setVisibleNote2(false);
      break;
    case CardDetailNote2::UnlockLevel:
    case CardDetailNote2::CustomLevel:
      setShowInfinity(false);
      setVisibleNote2(true);
      // Must follow setVisibleNote2(true), which writes the "x" count into the same label.
      mNote->setString(formatText(
          "lvl %d", {std::to_string(mNoteType == CardDetailNote2::UnlockLevel ? mUnlockLevel : mCustomNote)}));
      break;
  }
  // Applies the stored gray state again, because a rebuild has just made new nodes with the
  // default program.
  setGray(mGray);
}

void cCardDetail::setVisibleNote2(bool visible) {
  // The count is written only when the note is shown, so a changed count appears after the next
  // call with true.
  if (visible) mNote->setString(formatText("x%d", {std::to_string(mUnequip)}));
  mNote->setVisible(visible);
}

void cCardDetail::setShowInfinity(bool show) { mInfinity->setVisible(show); }
void cCardDetail::setVisibleCardQuantityBG(bool visible) { mQuantityBG->setVisible(visible); }
void cCardDetail::setGrowCoverOpacity(int opacity) { mGlowCover->setOpacity(static_cast<uint8_t>(opacity)); }

void cCardDetail::aniGrowCover(float seconds) {
  mGlowCover->setOpacity(255);
  // The exponential ease-in keeps the cover bright for most of the time and drops it near the end.
  mGlowCover->runAction(engine::EaseExponentialIn::create(engine::FadeOut::create(seconds)));
}

void cCardDetail::initCardMaxLock() {
  // Stops a running fade-out or pulse first, as two actions on the same badge would fight over
  // opacity and scale. The badge then shrinks from 1.1 to 1 while fading in.
  mMaxBadge->stopActionByTag(kBadgeAction);
  mMaxBadge->setOpacity(0);
  mMaxBadge->setScale(1.1f);
  engine::Action* in =
      mMaxBadge->runAction(engine::Spawn::create(engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.3f, 1.0f)));
  in->setTag(kBadgeAction);
  mMaxLock = true;
}

void cCardDetail::removeCardMaxLock() {
  mMaxBadge->stopActionByTag(kBadgeAction);
  // Starts from the fully shown state even if a fade-in was cut short, then plays that entrance
  // backwards.
  mMaxBadge->setOpacity(255);
  mMaxBadge->setScale(1.0f);
  engine::Action* out =
      mMaxBadge->runAction(engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 1.1f)));
  out->setTag(kBadgeAction);
  mMaxLock = false;
}

void cCardDetail::updateCardMaxLock() {
  mMaxBadge->stopActionByTag(kBadgeAction);
  // Resets the scale a stopped action may have left behind, then grows to 1.2 and back within half
  // a second. mMaxLock does not change.
  mMaxBadge->setScale(1.0f);
  engine::Action* pulse = mMaxBadge->runAction(
      engine::Sequence::create(engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.25f, 1.2f)),
                               engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.25f, 1.0f))));
  pulse->setTag(kBadgeAction);
}

void cCardDetail::setDim(bool dim) {
  const engine::Color3B shade = dim ? kDimmed : engine::Color3B::WHITE;
  // Shades the button along with the listed parts; the description, type and note keep their own
  // colours whether dimmed or not.
  setColor(shade);
  for (engine::Node* node :
       {static_cast<engine::Node*>(mArt), static_cast<engine::Node*>(mTopFrame), static_cast<engine::Node*>(mManaIcon),
        static_cast<engine::Node*>(mMaxBadge), static_cast<engine::Node*>(mMana), static_cast<engine::Node*>(mName),
        static_cast<engine::Node*>(mCount)})
    node->setColor(shade);
  mDescription->setColor(kDescription);
  mType->setColor(kType);
  mNote->setColor(kNote);
}

void cCardDetail::setGray(bool gray) {
  engine::ShaderProgram* program =
      gray && mGrayProgram ? mGrayProgram.get() : engine::GLProgramCache::getInstance()->getDefaultProgram();
  std::vector<engine::Node*> shaded{mArt, mTopFrame, mManaIcon, mMaxBadge};
  // The button's current picture is the card's frame and is not among the members, so it is added
  // when there is one.
  if (engine::Sprite* image = getCurrentImage()) shaded.push_back(image);
  for (engine::Node* node : shaded) node->setGLProgram(program);
  // Labels change by colour, not by shader. This also whitens labels that setDim shades, so a
  // dimmed look has to be applied after this call or updateCard.
  for (engine::Label* label : {mMana, mName, mCount}) label->setColor(engine::Color3B::WHITE);
  mDescription->setColor(kDescription);
  mType->setColor(gray ? engine::Color3B::WHITE : kType);
  mNote->setColor(gray ? engine::Color3B::WHITE : kNote);
}

void cCardDetail::setCardTheme(CardDetailTheme theme) {
  // Indexed by the enum's value, so the entries must stay in the enum's order, and a new theme
  // needs a suffix here.
  static const char* const kSuffix[] = {"", "_dust", "_gold", "_blue"};
  const char* suffix = kSuffix[static_cast<int>(theme)];
  const std::string background = ui((std::string("cardBG") + suffix + ".png").c_str());
  setSprite(background, background, background);
  // Only the picture is exchanged, so the frame keeps its position; a theme without a frame
  // picture leaves the current one.
  if (engine::Sprite* frame = engine::Sprite::create(ui((std::string("skillicon_frame") + suffix + ".png").c_str())))
    mTopFrame->setSpriteFrame(frame->getSpriteFrame());
}

// Rebuilds the elements for the new card and turns touch swallowing on. The counts and the note
// type carry over from the previous card.
void cCardDetail::setCardDefAndUpdateUI(CardDef* card) { build(card, true); }

// ---- the small tile

cCardDetailSmall* cCardDetailSmall::create(CardDef* card, bool swallowTouches) {
  auto* tile = new cCardDetailSmall();
  if (!tile->build(card, swallowTouches)) {
    delete tile;
    return nullptr;
  }
  return engine::autoreleased(tile);
}

bool cCardDetailSmall::build(CardDef* card, bool swallowTouches) {
  mCard = card;
  const std::string background = path("image/CharacterDetail", "Edit_card_bg.png");
  // Used only to measure the tile; 100 by 130 stands in when the picture is missing.
  engine::Sprite* probe = engine::Sprite::create(background);
  const engine::Size size = probe ? probe->getContentSize() : engine::Size(100, 130);
  if (!cButton::init(size.width, size.height, swallowTouches)) return false;
  setSprite(background, background);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mArtFile = card ? cardArtFile(card->getCardId()) : "image/Cards/SkillCard/default.jpg";
  engine::Sprite* art = sprite(mArtFile);
  art->setScale(0.85f);
  art->setPosition(engine::Vec2(0, -8));
  // The tile's own background doubles as the mask; at 0.95 of its size it leaves a thin rim of the
  // background visible around the art.
  engine::Sprite* mask = sprite(background);
  mask->setScale(0.95f);
  addChild(clipped(art, mask));
  // Drawn above the clipped art, so the frame covers its edge.
  addChild(sprite(path("image/CharacterDetail", "Edit_card_frame.png")), 1);
  return true;
}
