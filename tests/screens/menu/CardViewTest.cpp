// The card views over the shipped content: frame colour by the owner's class, stars by
// slot, the summon block, the note kinds, art fallbacks, refills, and a picture of three
// classes and a summon card.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "ScreenPixels.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Layer.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"
#include "screens/menu/cCardDetail.h"

namespace {

CardDef* card(int id) { return CardDefInventory::Singleton()->find(id); }

class CardViewTest : public menu_test::MenuTest {
 protected:
  explicit CardViewTest(bool drawn = false) : MenuTest(drawn) {}
  void SetUp() override {
    MenuTest::SetUp();
    GameLogic::Singleton()->loadDefinitionFiles();
  }
};

TEST_F(CardViewTest, FrameAndStarsFollowTheOwnersClassAndTheSlot) {
  struct Case {
    int cardId;
    const char* frame;
    const char* top;
    bool starImage;
    const char* stars;
  };
  const std::vector<Case> cases = {
      {100101, "card_frame_brown.png", "card_frame_top_brown.png", false, ""},
      {100104, "card_frame_brown.png", "card_frame_top_brown.png", false, ""},
      {100105, "card_frame_brown.png", "card_frame_top_brown.png", true, "1star"},
      {100107, "card_frame_brown.png", "card_frame_top_brown.png", true, "2stars"},
      {100108, "card_frame_brown.png", "card_frame_top_3s_brown.png", false, ""},
      {101506, "card_frame_blue.png", "card_frame_top_blue.png", true, "1star"},
      {102101, "card_frame_red.png", "card_frame_top_red.png", true, "2stars"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(card(c.cardId), nullptr) << c.cardId;
    cCardDetail* view = cCardDetail::create(card(c.cardId), true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameFile(), std::string("image/General_UI/CardFrames/") + c.frame) << c.cardId;
    EXPECT_EQ(view->getStars() != nullptr, c.starImage) << c.cardId;
    EXPECT_EQ(view->getSummonBlock(), nullptr) << c.cardId;
  }
}

TEST_F(CardViewTest, ASummonCardShowsTheUnitItBrings) {
  // Card 101604 counts as a summon card by its id, whatever its skill type; this content's
  // names no unit, so it has no block (the content is expected to name one).
  EXPECT_TRUE(cCardDetail::create(card(101604), true)->getIsSummonCard());
  EXPECT_FALSE(cCardDetail::create(card(101603), true)->getIsSummonCard());
  cCardDetail* view = cCardDetail::create(card(100206), true);
  ASSERT_NE(view->getSummonBlock(), nullptr);
  auto* kind = dynamic_cast<engine::Label*>(view->getSummonBlock()->getChildByName("kind"));
  ASSERT_NE(kind, nullptr);
  EXPECT_NE(kind->getString().find(" - "), std::string::npos);
  EXPECT_NE(dynamic_cast<engine::Label*>(view->getSummonBlock()->getChildByName("life"))->getString(), "0");
}

TEST_F(CardViewTest, TheNoteKindsAndTheRefill) {
  cCardDetail* view = cCardDetail::create(card(100101), true);
  view->setUnequipCardCount(4);
  view->setNote2Type(CardDetailNote2::Count);
  view->updateCard();
  EXPECT_EQ(view->getNoteLabel()->getString(), "x4");
  EXPECT_TRUE(view->getNoteLabel()->isVisible());
  EXPECT_FALSE(view->getInfinity()->isVisible());
  view->setNote2Type(CardDetailNote2::Infinite);
  view->updateCard();
  EXPECT_FALSE(view->getNoteLabel()->isVisible());
  EXPECT_TRUE(view->getInfinity()->isVisible());
  view->setUnlockLevel(7);
  view->setNote2Type(CardDetailNote2::UnlockLevel);
  view->updateCard();
  EXPECT_EQ(view->getNoteLabel()->getString(), "lvl 7");
  view->setEquipCardCount(2);
  view->setMaxEquipCardCount(3);
  view->updateCard();
  EXPECT_EQ(view->getCountLabel()->getString(), "2/3");
  const std::string firstName = view->getNameLabel()->getString();

  // Refilled with another card: the old card's elements are gone, not hidden under the new.
  const std::size_t children = view->getChildrenCount();
  view->setCardDefAndUpdateUI(card(102101));
  EXPECT_EQ(view->getChildrenCount(), children);
  EXPECT_NE(view->getNameLabel()->getString(), firstName);
  EXPECT_EQ(view->getFrameFile(), "image/General_UI/CardFrames/card_frame_red.png");

  cCardDetail* empty = cCardDetail::create(nullptr, true);
  const std::string before = empty->getNameLabel()->getString();
  empty->updateCard();
  EXPECT_EQ(empty->getNameLabel()->getString(), before) << "no card, nothing changes";
}

TEST_F(CardViewTest, AMissingArtFileShowsTheDefaultArt) {
  EXPECT_EQ(cCardDetail::create(card(100101), true)->getArtFile(), "image/Cards/SkillCard/default.jpg");
  EXPECT_EQ(cCardDetailSmall::create(card(100101), true)->getArtFile(), "image/Cards/SkillCard/default.jpg");
  EXPECT_EQ(cardArtFile(100101), "image/Cards/SkillCard/default.jpg");
}

class CardViewPictureTest : public CardViewTest {
 protected:
  CardViewPictureTest() : CardViewTest(true) {}
};

TEST_F(CardViewPictureTest, ThreeClassesAndASummonCardSideBySide) {
  core->switchLayerTo(22);  // an empty screen to draw on
  advance(0.1f);
  engine::Node* screen = core->currentLayer();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  screen->addChild(engine::LayerColor::create(engine::Color4B(30, 40, 50, 255), window.width, window.height), -1);
  const std::vector<int> ids = {100105, 101507, 102108, 100206};
  std::vector<cCardDetail*> views;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    cCardDetail* view = cCardDetail::create(card(ids[i]), true);
    view->setUnequipCardCount(static_cast<int>(i) + 1);
    view->updateCard();
    view->setPosition(engine::Vec2(190 + 318 * static_cast<float>(i), window.height / 2));
    screen->addChild(view);
    views.push_back(view);
  }
  advance(0.1f);
  const engine::Image pixels = picture("card_views");
  auto colourAt = [&](const engine::Vec2& world) { return screen_pixels::at(pixels, world); };
  // The left border of each frame carries its class colour: brown, blue, red, blue.
  const auto brown = colourAt(views[0]->convertToWorldSpace(engine::Vec2(5, 160)));
  const auto blue = colourAt(views[1]->convertToWorldSpace(engine::Vec2(5, 160)));
  const auto red = colourAt(views[2]->convertToWorldSpace(engine::Vec2(5, 160)));
  EXPECT_GT(brown.r, brown.b);
  EXPECT_GT(blue.b, blue.r);
  EXPECT_GT(red.r, red.g + 40);

  // Each description reads as its own text (light on the art, not dark on dark), inside the
  // card, between the name above it and the type label below it, which does not cover it.
  for (std::size_t i = 0; i < views.size(); ++i) {
    SCOPED_TRACE(ids[i]);
    cCardDetail* view = views[i];
    engine::Label* description = view->getDescriptionLabel();
    const engine::Rect box = screen_pixels::worldRectOf(description);
    EXPECT_TRUE(screen_pixels::worldRectOf(view).containsPoint(box.origin));
    EXPECT_LT(box.getMaxY(), screen_pixels::worldRectOf(view->getNameLabel()).getMinY()) << "under the name";
    EXPECT_GT(box.getMinY(), screen_pixels::worldRectOf(view->getTypeLabel()).getMaxY()) << "above the type";
    const double light = screen_pixels::shareWhere(pixels, screen_pixels::boxOf(description),
                                                   [](const auto& c) { return c.r > 180 && c.g > 170 && c.b > 150; });
    EXPECT_GT(light, 0.05) << "light letters on the dark art";
    EXPECT_TRUE(
        screen_pixels::showsText(pixels, description, getSkillDesc(ids[i]), {getSkillDesc(ids[(i + 1) % ids.size()])}));
    EXPECT_TRUE(screen_pixels::showsText(pixels, view->getTypeLabel(), getSkillTypeName(ids[i]),
                                         {getSkillTypeName(ids[i]) == "Summon" ? "Physical" : "Summon"}));
  }
}

}  // namespace
