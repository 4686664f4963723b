// A status icon's loop animation turns its frames while the status lasts, stands still once
// the status goes, and turns again when the status comes back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HeroWidgetStage.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/widgets/HeroWidget.h"
#include "engine/render/Sprite.h"
#include "model/HeroDefInventory.h"

namespace {

constexpr int kPoison = 9, kBuff = 6;

class HeroWidgetStatusLoop : public testsupport::HeroWidgetStageTest {
 protected:
  // The icon's own loop (its first animated sprite, not the sparkle over it).
  static engine::Sprite* loopOf(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return sprite;
      if (engine::Sprite* inner = loopOf(child)) return inner;
    }
    return nullptr;
  }
  // Whether the sprite moves on to another frame of its sheet within a second.
  bool turns(engine::Sprite* sprite) {
    bool moved = false;
    const engine::Rect first = sprite->getTextureRect();
    for (int frame = 0; frame < 60 && !moved; ++frame) {
      frames(1);
      const engine::Rect now = sprite->getTextureRect();
      moved = now.origin.x != first.origin.x || now.origin.y != first.origin.y;
    }
    return moved;
  }
};

TEST_F(HeroWidgetStatusLoop, AnIconsLoopRunsWhileItsStatusLastsAndStopsWhenItGoes) {
  for (const int type : {kPoison, kBuff}) {
    HeroWidget* widget = widgetOf(1001);
    widget->onTakeStatusEffect(type, 2);
    engine::Node* icon = widget->findStatusIcon(type);
    ASSERT_NE(icon, nullptr) << type;
    engine::Sprite* loop = loopOf(icon);
    ASSERT_NE(loop, nullptr) << "status " << type << " has a loop animation";
    EXPECT_TRUE(icon->isVisible()) << type;
    EXPECT_TRUE(turns(loop)) << "status " << type << " while it lasts";

    widget->onUpdateStatusEffect(type, 0);
    EXPECT_FALSE(icon->isVisible()) << type;
    EXPECT_EQ(loop->getNumberOfRunningActions(), 0u) << "status " << type << " gone";
    EXPECT_FALSE(turns(loop)) << "status " << type << " gone";

    widget->onTakeStatusEffect(type, 2);
    EXPECT_TRUE(icon->isVisible()) << type;
    EXPECT_TRUE(turns(loop)) << "status " << type << " back";
  }
}

TEST_F(HeroWidgetStatusLoop, AFallenUnitsIconsStopWithTheirStatuses) {
  HeroWidget* widget = widgetOf(1001);
  widget->onTakeStatusEffect(kPoison, 2);
  engine::Sprite* loop = loopOf(widget->findStatusIcon(kPoison));
  ASSERT_NE(loop, nullptr);
  widget->goDown();
  EXPECT_EQ(loop->getNumberOfRunningActions(), 0u);
}

}  // namespace
