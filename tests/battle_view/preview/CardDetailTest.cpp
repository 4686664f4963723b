// The detail card's contents for a plain and a summon card, and a picture of one filled
// into its generated layout.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CardDetailStage.h"
#include "FrameworkTestSupport.h"
#include "PixelStats.h"
#include "ScreenPixels.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle_view/preview/CardDetail.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/layout/WidgetLoader.h"
#include "model/CardAction.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"

namespace {

using CardDetailTest = battleview_test::CardDetailStage;

TEST_F(CardDetailTest, PlainAndSummonCards) {
  const CardDetailContent plain = describeCardDetail(card(100101), 1);
  EXPECT_EQ(plain.name, "Steel Flurry");
  EXPECT_FALSE(plain.summon);
  EXPECT_EQ(plain.manaCost, "1");
  // Ties the path to the colour reported beside it, so the check holds whichever colour the card
  // has.
  EXPECT_EQ(plain.framePath, "image/General_UI/CardFrames/card_frame_" + plain.frameColour + ".png");
  EXPECT_FALSE(plain.desc.empty());

  // Morwen's Hex Wisp: a creature of six life in the back row.
  const CardDetailContent summon = describeCardDetail(card(100206), 3);
  EXPECT_TRUE(summon.summon);
  EXPECT_EQ(summon.life, "6");
  // The separator shows that both halves, unit kind and row, were joined into the one text.
  EXPECT_NE(summon.positionAndType.find(" - "), std::string::npos);
  EXPECT_EQ(summon.picture.substr(0, 6), "image/");
}

TEST_F(CardDetailTest, ASummonCardThatTransformsItsCasterDescribesTheUnitItBecomes) {
  // A summon card whose only action turns the caster into Moonwolf (30 life, front row).
  CardDef transforming;
  // This definition is built by hand and never enters the inventory, so the description can rest
  // only on what is set here.
  transforming.setCardId(990001);
  transforming.setSkillType(SkillType::Summon);
  auto* group = new CardActionGroup(1, false);
  auto* transform = new CardTransformAction(nullptr);
  transform->setFinalUnitId(9011);
  group->addAction(transform);
  transforming.addActionGroup(group);
  const CardDetailContent content = describeCardDetail(transforming, 4);
  EXPECT_TRUE(content.summon);
  // The card itself states no life; the 30 has to be reached through the transform action's final
  // unit, 9011.
  EXPECT_EQ(content.life, "30");
  cLocalization* texts = cLocalization::sharedLocalization();
  // The expected text is looked up by key and not spelled out, so rewording the strings leaves the
  // test valid.
  EXPECT_EQ(content.positionAndType, texts->getText("userInterface", "BATTLE_UNIT_TYPE_VARDIN") + " - " +
                                         texts->getText("userInterface", "UI_CHARACTER_SCREEN_FRONT"));
}

TEST_F(CardDetailTest, ALongUnitKindIsShrunkOntoOneLine) {
  engine::Scene* stage = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(stage);
  engine::Node* detail = WidgetLoader::Singleton()->fromXmlFile("layout/CardDetail.xml", nullptr, true);
  ASSERT_NE(detail, nullptr) << WidgetLoader::Singleton()->lastError();
  // The card stays at the stage's origin here, since only the label's own size is measured and not
  // its place.
  stage->addChild(detail);
  IWidgetAccessProvider widgets(WidgetLoader::Singleton());
  CardDetailContent content = describeCardDetail(card(100206), 3);
  auto* kind = dynamic_cast<engine::Label*>(widgets.tryGetNode("lbPositionAndType", detail));
  ASSERT_NE(kind, nullptr);
  fillCardDetail(widgets, detail, content);
  // Taken while the label holds the summon card's ordinary kind, as the height of one line to
  // compare the long text with.
  const float lineHeight = kind->getLineHeight();
  content.positionAndType = "Creature of the deep marshes and the high moors - Back row of the second rank";
  fillCardDetail(widgets, detail, content);
  EXPECT_EQ(kind->getString(), content.positionAndType);
  EXPECT_LE(kind->getContentSize().width, 210.0f);  // the card's text width
  // Together with the width limit this rules out wrapping at full size: the text has to get
  // smaller, not taller. The half unit allows for rounding.
  EXPECT_LE(kind->getContentSize().height, lineHeight + 0.5f);
  EXPECT_LT(kind->getFontSize(), 20.0f);
  // A short kind keeps the full size.
  content.positionAndType = "Totem - Back";
  // The same label was shrunk just before, so this also proves that each fill starts again from 20
  // points and does not keep the last card's size.
  fillCardDetail(widgets, detail, content);
  EXPECT_FLOAT_EQ(kind->getFontSize(), 20.0f);
}

// Every card of the content, filled into the detail card: its name, nature, unit kind and
// description each stay inside the card's face and clear of one another.
TEST_F(CardDetailTest, EveryCardsTextsStayInsideTheCardAndApart) {
  engine::Node* detail = showDetailCard();
  ASSERT_NE(detail, nullptr);
  IWidgetAccessProvider widgets(WidgetLoader::Singleton());
  // The card's 240 x 340 face around (667, 375), where showDetailCard puts it: x from 547 to 787,
  // y from 205 to 545. Moving the card there means changing this too.
  const engine::Rect face{667 - 120, 375 - 170, 240, 340};
  const auto label = [&](const char* name, engine::Node* in) {
    return dynamic_cast<engine::Label*>(widgets.tryGetNode(name, in));
  };
  int cards = 0;
  // One detail card is refilled for every definition, so anything a fill leaves behind from the
  // card before it is measured as well.
  for (CardDef* def : CardDefInventory::Singleton()->getVector()) {
    const CardDetailContent content = describeCardDetail(*def, def->getManaCost());
    fillCardDetail(widgets, detail, content);
    ++cards;
    SCOPED_TRACE(std::to_string(def->getCardId()) + " " + content.name);
    // Summon and plain cards use separate description blocks, each with its own lbDesc. The search
    // must start in the block in use, or it could find the label of the other one.
    engine::Node* desc = widgets.tryGetNode(content.summon ? "summon-desc" : "non-summon-desc", detail);
    std::vector<engine::Label*> texts{label("lbName", detail), label("lbNature", detail), label("lbDesc", desc)};
    if (content.summon) texts.push_back(label("lbPositionAndType", desc));
    for (std::size_t a = 0; a < texts.size(); ++a) {
      ASSERT_NE(texts[a], nullptr);
      // An empty label shows nothing, so its box can neither leave the card nor cross another
      // text.
      if (texts[a]->getString().empty()) continue;
      const engine::Rect box = screen_pixels::worldRectOf(texts[a]);
      // Two opposite corners are enough: the boxes are upright rectangles, so if both lie on the
      // face the whole box does.
      EXPECT_TRUE(face.containsPoint({box.getMinX(), box.getMinY()}) &&
                  face.containsPoint({box.getMaxX(), box.getMaxY()}))
          << texts[a]->getName() << " \"" << texts[a]->getString() << "\" runs over the card's edge";
      // Starting after a compares each pair once: a summon card's four texts make six pairs, a
      // plain card's three make three.
      for (std::size_t b = a + 1; b < texts.size(); ++b)
        if (!texts[b]->getString().empty()) {
          EXPECT_FALSE(box.intersectsRect(screen_pixels::worldRectOf(texts[b])))
              << texts[a]->getName() << " crosses " << texts[b]->getName();
        }
    }
  }
  // Keeps the test from passing on an empty or barely loaded inventory, where the loop would check
  // next to nothing.
  EXPECT_GT(cards, 100);
}

TEST_F(CardDetailTest, PictureOfAFilledDetailCard) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"detail", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  const std::string shots = testsupport::screenshotFolder(writable.string());
  engine::Node* detail = showDetailCard();
  ASSERT_NE(detail, nullptr);
  IWidgetAccessProvider widgets(WidgetLoader::Singleton());
  const CardDetailContent content = describeCardDetail(card(100206), 3);
  fillCardDetail(widgets, detail, content);
  // Filling a summon card must show its block and hide the plain one; with both visible the two
  // descriptions would be drawn over each other.
  EXPECT_TRUE(widgets.tryGetNode("summon-desc", detail)->isVisible());
  EXPECT_FALSE(widgets.tryGetNode("non-summon-desc", detail)->isVisible());
  auto* life = dynamic_cast<engine::Label*>(widgets.tryGetNode("lbLife", detail));
  ASSERT_NE(life, nullptr);
  EXPECT_EQ(life->getString(), "6");

  // The renderer is attached only once the card is filled, and the frames after it do the drawing;
  // reading pixels before them would not show the card.
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(2);
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  ASSERT_TRUE(renderer.saveScreenshot(shots + "/card-detail.png"));
  const engine::Image picture = renderer.readFramePixels();
  using battleview_test::statsOf;
  // The card stands in the middle with its frame, picture and texts; the rest is empty.
  EXPECT_GT(statsOf(picture, {557, 215, 220, 320}).distinctColours, 40);
  // The region spans x 557 to 777 and y 215 to 535, ten units inside the card's face on each side,
  // so only the card itself is counted.
  EXPECT_GT(statsOf(picture, {557, 215, 220, 320}).brightShare, 0.05);
  // This strip ends at x 300, well left of the card's edge at 547; a single colour means nothing
  // was drawn there.
  EXPECT_EQ(statsOf(picture, {0, 0, 300, 750}).distinctColours, 1);
}

}  // namespace
