// The drop-info popup: the gem and gold chests' cards on pages of twelve, a held tile's
// detail beside its hero, the 5x badge of the event hero's cards, and its pager's rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuTestSupport.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "screens/menu/PagerRules.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cDropInfo_Popup.h"

namespace {

class DropInfoTest : public menu_test::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    GameLogic::Singleton()->loadDefinitionFiles();
    int gem = 0;
    for (CardDef* card : CardDefInventory::Singleton()->getVector()) {
      card->setIsGemDraw(!card->isSystemCard() && gem < 13);
      gem += card->getIsGemDraw() ? 1 : 0;
      card->setIsGoldDraw(card->getCardId() == 100202);
    }
    core->switchLayerTo(22);
    advance(0.1f);
  }
};

TEST_F(DropInfoTest, ThirteenCardsMakeTwoPagesAndAHeldTileShowsItsCardAndHero) {
  cDropInfo_Popup* popup = cDropInfo_Popup::create();
  ASSERT_NE(popup, nullptr);
  popup->setPosition(engine::Vec2(667, 375));
  core->currentLayer()->addChild(popup, 999);
  EXPECT_EQ(popup->getGemList().size(), 13u);
  EXPECT_TRUE(std::is_sorted(popup->getGemList().begin(), popup->getGemList().end()));
  ASSERT_EQ(popup->getLayout()->getTileCount(), 13u);
  EXPECT_EQ(popup->getLayout()->getPageCount(), 2u);
  EXPECT_EQ(popup->getLayout()->getTile(12)->getPositionX(), 930 + 70) << "the thirteenth at the upper left of page 1";
  EXPECT_EQ(popup->getLayout()->getTile(0)->getChildByName("5x"), nullptr) << "no event hero, no badge";
  popup->getLayout()->onShowCardDetail(popup->getLayout()->getTile(5));  // the right half of the page
  ASSERT_NE(popup->getDetailCard(), nullptr);
  EXPECT_EQ(popup->getHeroPanel()->getName(), "heroLeft");
  popup->getLayout()->onCloseCardDetail(nullptr);
  EXPECT_EQ(popup->getDetailCard(), nullptr);
  popup->switchTag(1);
  EXPECT_EQ(popup->getLayout()->getTileCount(), 1u);
}

TEST(DropInfoPagerTest, AThirdReturnsOneMoreTurnsAndTheEndsHold) {
  const int w = 930;
  const float content = 3 * 930;
  struct Case {
    float current, start, target;
  };
  const std::vector<Case> cases = {
      {-310, 0, 0},     // exactly a third: back
      {-311, 0, -930},  // one more pixel: the next page
      {-930 + 200, -930, -930},
      {50, 0, 0},             // the first page dragged right
      {-2000, -1860, -1860},  // the last page dragged far left: the last page
      {-1860 - 100, -1860, -1860},
  };
  for (const Case& c : cases) EXPECT_EQ(pager::dropInfoTarget(c.current, c.start, w, content), c.target) << c.current;
}

}  // namespace
