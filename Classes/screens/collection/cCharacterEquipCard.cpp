/*
 * Builds the tile once and refreshes it separately: build creates the nodes and picks the deck's
 * slots, then updateHero fills in texts, art and the fades that turn the pages. mDeckCards,
 * mPictures and mCounts run in parallel, so one index means the same card in all three. The slots
 * are chosen only in build; updateHero renews the counts and pictures of those slots but does not
 * pick up a newly equipped card, which takes a new tile. The gray or normal look is set apart from
 * this, through setState.
 */
#include "screens/collection/cCharacterEquipCard.h"

#include "battle_view/shader/cShaderProgram.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/layout/WidgetHelper.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/ModelTexts.h"
#include "model/cGamePlayer.h"
#include "screens/menu/MenuAssets.h"

using menu_assets::path;

namespace {

constexpr const char* kFolder = "image/CharacterScreen";
// Must equal the fixed times of one page in updateHero: 0.1 + 0.3 + 2.0 + 0.3 + 0.1 = 2.8.
constexpr float kPageSeconds = 2.8f;

// Only the first file is looked up; the fallback is returned unchecked, which is why callers still
// test the sprite they get.
std::string orFallback(const std::string& file, const std::string& fallback) {
  return engine::FileUtils::getInstance()->isFileExist(file) ? file : fallback;
}

}  // namespace

// A tile that fails to build is deleted directly, as it has not been autoreleased yet. On success
// the caller receives an autoreleased tile and has to add it to a parent or retain it. A null hero
// gives null.
cCharacterEquipCard* cCharacterEquipCard::create(cHero* hero, bool swallowTouches) {
  auto* tile = new cCharacterEquipCard();
  if (!tile->build(hero, swallowTouches)) {
    delete tile;
    return nullptr;
  }
  tile->autorelease();
  return tile;
}

bool cCharacterEquipCard::build(cHero* hero, bool swallowTouches) {
  if (!hero || !cButton::init(kWidth, kHeight, swallowTouches)) return false;
  mHero = hero;
  const std::string background = path(kFolder, "Characterbg_inactive.png");
  setSprite(background, background);
  // The roster places tiles by their top left corner; a button's children stand at its
  // anchor, so they go in a face whose origin is the tile's bottom left.
  setAnchorPoint(engine::Vec2(0, 1));
  engine::Node* face = engine::Node::create();
  face->setPosition(engine::Vec2(0, -kHeight));
  face->setCascadeOpacityEnabled(true);
  addChild(face, 1);
  const int id = hero->getHeroDef()->getId();
  mPortrait = engine::Sprite::create(
      orFallback(path("image/Hero/Pic/Icon", std::to_string(id) + ".png"), "image/Hero/Pic/Icon/1001.png"));
  if (mPortrait) {
    mPortrait->setPosition(engine::Vec2(17 + kWidth * 0.1f, kHeight / 2 - 4));
    face->addChild(mPortrait, 2);
  }
  if (engine::Sprite* plate = engine::Sprite::create(path(kFolder, "LEVELICON.png"))) {
    plate->setAnchorPoint(engine::Vec2(0, 0));
    face->addChild(plate, 3);
    mLevelPlate = plate;
  }
  mLevel = menu_assets::label("", 24);
  mLevel->setPosition(engine::Vec2(28, 28));
  face->addChild(mLevel, 4);
  mName = menu_assets::label("", 23, engine::Size::ZERO, engine::TextHAlignment::Left);
  mName->setAnchorPoint(engine::Vec2(0, 0.5f));
  mName->setPosition(engine::Vec2(kWidth * 0.3f, kHeight * 0.8f - 3));
  face->addChild(mName, 4);
  if (GameLogic::Singleton()->isHeroCardNewNotice(id)) {
    if (engine::Sprite* badge = engine::Sprite::create(path("image/General_UI", "notice.png"))) {
      badge->setName("newCard");
      badge->setAnchorPoint(engine::Vec2(1, 0.5f));
      badge->setPosition(engine::Vec2(kWidth * 0.1f, kHeight * 0.8f - 3));
      badge->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
      face->addChild(badge, 5);
    }
  }
  const HeroDef* def = hero->getHeroDef();
  // Keeps slot indexes, not card ids, in slot order. Empty slots, fake cards and cards with no
  // equipped copy are left out, so later code can look up these slots without a null check.
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
    if (const CardDef* card = def->getCard(slot);
        card && !card->getIsFake() && hero->getHeroEquippedCardCountByCardIndex(0, slot) > 0)
      mDeckCards.push_back(slot);
  constexpr float kSlotWidth = 70;
  // Four empty places are drawn however few cards there are, with left edges at 150, 233, 316 and
  // 399. The card pictures lie above them.
  for (int i = 0; i < 4; ++i) {
    engine::Sprite* empty = engine::Sprite::create(path(kFolder, "skill_empty.png"));
    if (!empty) continue;
    empty->setAnchorPoint(engine::Vec2(0, 0.5f));
    empty->setPosition(engine::Vec2(150 + (kSlotWidth + 13) * i, 68));
    face->addChild(empty, 10);
  }
  for (int entry = 0; entry < static_cast<int>(mDeckCards.size()); ++entry) {
    // Each page uses the same four columns. Entry 5 is in column 1, centred at 150 + 83 + 35 =
    // 268, exactly over entry 1, so only the fades keep the pages apart.
    const engine::Vec2 at(150 + (kSlotWidth + 13) * (entry % 4) + kSlotWidth / 2, 68);
    // A bare node holds the place and opacity, so updateHero can swap the art inside it.
    engine::Node* picture = engine::Node::create();
    picture->setPosition(at);
    picture->setCascadeOpacityEnabled(true);
    picture->setOpacity(0);
    face->addChild(picture, 11);
    mPictures.push_back(picture);
    engine::Label* count = menu_assets::label("", 20);
    count->setPosition(at + engine::Vec2(0, -36));
    count->setOpacity(0);
    // The count is a sibling of the picture, not its child, because updateHero removes all the
    // picture's children.
    face->addChild(count, 13);
    mCounts.push_back(count);
  }
  // Comes last because it uses the labels and the three vectors filled above.
  updateHero();
  return true;
}

void cCharacterEquipCard::updateHero() {
  const int id = mHero->getHeroDef()->getId();
  mName->setString(getHeroName(id));
  WidgetHelper::AdjustFontSizeByBoundingBox(mName, 230, 0);
  // The level and its plate show only for an Active hero, though the text is kept up to date in
  // any state.
  const bool active = cGamePlayer::singleton()->getHeroActiveState(mHero) == HeroActiveState::Active;
  if (mLevelPlate) mLevelPlate->setVisible(active);
  mLevel->setVisible(active);
  mLevel->setString(std::to_string(mHero->getCurrentLevel()));
  // Rounds up: 4 cards make (4 + 3) / 4 = 1 page, 5 cards make 2, and an empty deck makes 0.
  const int pages = (static_cast<int>(mDeckCards.size()) + 3) / 4;
  for (int entry = 0; entry < static_cast<int>(mDeckCards.size()); ++entry) {
    const CardDef* card = mHero->getHeroDef()->getCard(mDeckCards[entry]);
    mCounts[entry]->setString(std::to_string(mHero->getHeroEquippedCardCountByCardIndex(0, mDeckCards[entry])));
    // Without this, each further call would stack another picture on the old one.
    mPictures[entry]->removeAllChildren();
    const std::string file = orFallback(path("image/Cards/SkillCardSmall", std::to_string(card->getCardId()) + ".jpg"),
                                        "image/Cards/SkillCardSmall/100101.jpg");
    if (engine::Sprite* art = engine::Sprite::create(file)) mPictures[entry]->addChild(art);
    for (engine::Node* node : {mPictures[entry], static_cast<engine::Node*>(mCounts[entry])}) {
      // Ends the loop of an earlier call, so that two fades never run on one node. All entries
      // then restart together.
      node->stopAllActions();
      // A single page fades in once and stays.
      if (pages <= 1) {
        node->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeIn::create(0.3f)));
        continue;
      }
      // Each page of four shows for 2.8 s in turn.
      const int page = entry / 4;
      // Every entry's loop lasts 2.8 s times the number of pages, so the pages stay in step. With
      // two pages, the first waits 0.1 s, is on screen for 2.6 s and waits 2.9 s; the second waits
      // 2.9 s, shows for 2.6 s and waits 0.1 s. Both total 5.6 s.
      node->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::DelayTime::create(kPageSeconds * page + 0.1f), engine::FadeIn::create(0.3f),
                                   engine::DelayTime::create(2.0f), engine::FadeOut::create(0.3f),
                                   engine::DelayTime::create(0.1f + kPageSeconds * (pages - page - 1)))));
    }
  }
}

void cCharacterEquipCard::setState(HeroActiveState state) {
  // Locked tiles are enabled too, so they can still be tapped; gray is only a look here.
  setEnabled(true);
  if (state == HeroActiveState::Locked)
    graySprite();
  else
    normalColorSprite();
}

void cCharacterEquipCard::graySprite() {
  mGray = true;
  cShaderProgram::applyGrayScale(this, true);
}

void cCharacterEquipCard::normalColorSprite() {
  mGray = false;
  cShaderProgram::applyDefault(this, true);
}

// Fades the portrait alone; the name, level and cards stay visible.
void cCharacterEquipCard::fadeOutHeroIcon(float seconds) {
  if (mPortrait) mPortrait->runAction(engine::FadeOut::create(seconds));
}
