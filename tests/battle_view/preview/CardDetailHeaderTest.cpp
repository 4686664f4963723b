// The detail card's header plate: the cost on its stone at the plate's left end, the name in
// the rest of the plate, apart for every card of the content (they used to run together,
// "3Summon Hex Wisp"), a long name shrunk into its box; drawn, each reads in its own place.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CardDetailStage.h"
#include "ScreenPixels.h"
#include "battle_view/preview/CardDetail.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "framework/layout/IWidgetAccessProvider.h"
#include "framework/services/cFont.h"

namespace {

using battleview_test::CardDetailStage;
using screen_pixels::worldRectOf;

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
  return outer.containsPoint({inner.getMinX(), inner.getMinY()}) &&
         outer.containsPoint({inner.getMaxX(), inner.getMaxY()});
}

class CardDetailHeader : public CardDetailStage {
 protected:
  // Names are measured and drawn in the fonts the game maps at start, as a player sees them
  // (another test may have mapped them already: the map is process-wide).
  void SetUp() override {
    CardDetailStage::SetUp();
    cFont::registerSystemFonts("font/SystemFonts.xml");
  }
  engine::Label* label(const char* name) { return dynamic_cast<engine::Label*>(widgets.tryGetNode(name, detail)); }
  engine::Node* node(const char* name) { return widgets.tryGetNode(name, detail); }

  IWidgetAccessProvider widgets{WidgetLoader::Singleton()};
  engine::Node* detail = nullptr;
};

// Every card, at its own cost and at a two-digit one: the cost inside its stone, the name
// inside the plate right of the stone, neither touching the other.
TEST_F(CardDetailHeader, EveryCardsCostAndNameStandInTheirOwnBoxes) {
  detail = showDetailCard();
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(label("lbName") && label("lbManaCost") && node("cost-stone") && node("card-frame-upper"));
  const engine::Rect plate = worldRectOf(node("card-frame-upper"));
  const engine::Rect stone = worldRectOf(node("cost-stone"));
  ASSERT_TRUE(inside(stone, plate)) << "the cost's stone stands off the plate";
  float smallest = 99;
  int cards = 0;
  for (CardDef* def : CardDefInventory::Singleton()->getVector())
    for (int cost : {def->getManaCost(), 10}) {
      const CardDetailContent content = describeCardDetail(*def, cost);
      fillCardDetail(widgets, detail, content);
      ++cards;
      SCOPED_TRACE(std::to_string(def->getCardId()) + " \"" + content.name + "\" at " + std::to_string(cost));
      const engine::Rect name = worldRectOf(label("lbName"));
      const engine::Rect costBox = worldRectOf(label("lbManaCost"));
      EXPECT_TRUE(inside(costBox, stone)) << "the cost runs off its stone";
      EXPECT_TRUE(inside(name, plate)) << "the name runs off the plate";
      EXPECT_GE(name.getMinX(), stone.getMaxX()) << "the name reaches under the cost's stone";
      EXPECT_FALSE(name.intersectsRect(costBox));
      smallest = std::min(smallest, label("lbName")->getFontSize());
    }
  EXPECT_GT(cards, 200);
  // Shrunk to fit, the longest name is still of a readable size (13 points in the game's
  // font; the drawn test below reads it).
  EXPECT_GE(smallest, 12.0f) << smallest;
}

// The summon card the cost ran into, and a long name, drawn: the cost reads as its number on
// the stone and the name as itself beside it.
TEST_F(CardDetailHeader, DrawnTheCostAndTheNameReadApart) {
  std::unique_ptr<engine::GLView> view =
      engine::GLView::create(engine::GLView::Options{"detail-header", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  const std::string shots = testsupport::screenshotFolder(writable.string());
  detail = showDetailCard();
  ASSERT_NE(detail, nullptr);
  // The content's longest name.
  const CardDef* longest = nullptr;
  for (CardDef* def : CardDefInventory::Singleton()->getVector())
    if (!longest || describeCardDetail(*def, 1).name.size() > describeCardDetail(*longest, 1).name.size())
      longest = def;
  ASSERT_NE(longest, nullptr);
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  struct Case {
    const CardDef* def;
    int cost;
    const char* shot;
  };
  for (const Case& c : {Case{&card(100206), 3, "summon-hex-wisp"}, Case{longest, 7, "longest-name"}}) {
    const CardDetailContent content = describeCardDetail(*c.def, c.cost);
    SCOPED_TRACE(content.name);
    fillCardDetail(widgets, detail, content);
    frames(2);
    ASSERT_TRUE(renderer.saveScreenshot(shots + "/card-detail-header-" + c.shot + ".png"));
    const engine::Image picture = renderer.readFramePixels();
    EXPECT_TRUE(screen_pixels::showsText(picture, label("lbManaCost"), std::to_string(c.cost)));
    EXPECT_TRUE(screen_pixels::showsText(picture, label("lbName"), content.name,
                                         {std::to_string(c.cost) + content.name, content.name + " 9"}));
  }
}

}  // namespace
