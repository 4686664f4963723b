// The statuses a unit widget shows: the power each status has, how statuses of one type
// stack, the ones shown under another type, the ones that take others away, and the row of
// icons with their numbers, drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "HeroWidgetStage.h"
#include "PixelStats.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/widgets/HeroWidget.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "model/HeroDefInventory.h"

namespace {

// Drives a unit widget through status changes and checks what it holds and what it shows. Statuses
// arrive by two routes: straight into the widget through onTakeStatusEffect and
// onUpdateStatusEffect, or onto the unit first, from where updateStatusEffectFromLogic or
// onTurnBegin brings them over. Results are read back from the widget's type-to-power map, from
// its icon nodes and, in the last test, from the pixels of a rendered frame. The switch for the
// "no cards" status sits in a singleton shared by the tests, so the fixture turns it on before
// each one.
constexpr int kStun = 1, kArmor = 4, kBuff = 6, kMagic = 7, kHaste = 8, kPoison = 9, kClear = 13, kBroken = 17,
              kSlow = 19, kNoCards = 20, kRemoveDebuffs = 21, kRemoveBuffs = 22, kBarrier = 25;

class HeroWidgetStatus : public testsupport::HeroWidgetStageTest {
 protected:
  void SetUp() override {
    HeroWidgetStageTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // setup would carry on after content failed to load.
    if (HasFatalFailure()) return;
    BattleGlobal::Singleton().setNoCardStatusEnabled(true);
  }
  void TearDown() override { HeroWidgetStageTest::TearDown(); }
  // Gives an empty string both when the type has no icon and when the icon has no "qty" label, so
  // a comparison with a number fails instead of crashing.
  static std::string quantityOf(HeroWidget* widget, int type) {
    engine::Node* icon = widget->findStatusIcon(type);
    auto* label = icon ? dynamic_cast<engine::Label*>(icon->getChildByName("qty")) : nullptr;
    return label ? label->getString() : "";
  }
  // The types whose icons show, left to right.
  static std::vector<int> shownIcons(HeroWidget* widget) {
    // Pairs sort by x first, which gives the left-to-right order; the tag, read as the status
    // type, only breaks ties.
    std::vector<std::pair<float, int>> shown;
    for (engine::Node* icon : widget->getStatusIconsNode()->getChildren())
      if (icon->isVisible()) shown.emplace_back(icon->getPositionX(), icon->getTag());
    std::sort(shown.begin(), shown.end());
    std::vector<int> types;
    for (const auto& [x, type] : shown) types.push_back(type);
    return types;
  }
};

TEST_F(HeroWidgetStatus, StatusesStackShowUnderTheirOwnTypeAndTakeEachOtherAway) {
  struct Take {
    int type, power;
  };
  // Powers are given as taken, results as stored: armor -2 then -1 must end as one entry of 3
  // under broken armor, with no armor entry left.
  const struct {
    const char* what;
    std::vector<Take> taken;
    std::map<int, int> shown;  // type -> power
  } cases[] = {
      {"broken armor adds up", {{kArmor, -2}, {kArmor, -1}}, {{kBroken, 3}}},
      {"armor and broken armor apart", {{kArmor, 2}, {kArmor, -1}}, {{kArmor, 2}, {kBroken, 1}}},
      {"negative haste is slow", {{kHaste, -1}}, {{kSlow, 1}}},
      {"a stun does not stack", {{kStun, 1}, {kStun, 4}}, {{kStun, 1}}},
      {"poison does not stack", {{kPoison, 2}, {kPoison, 3}}, {{kPoison, 2}}},
      {"buffs add up", {{kBuff, 2}, {kBuff, 3}}, {{kBuff, 5}}},
      {"removing debuffs keeps the buffs", {{kPoison, 2}, {kBuff, 3}, {kArmor, -1}, {kRemoveDebuffs, 0}}, {{kBuff, 3}}},
      {"removing buffs keeps the debuffs", {{kPoison, 2}, {kBuff, 3}, {kMagic, 2}, {kRemoveBuffs, 0}}, {{kPoison, 2}}},
      {"clearing takes everything", {{kPoison, 2}, {kBuff, 3}, {kClear, 0}}, {}},
  };
  for (const auto& c : cases) {
    // A fresh widget for each case, so no status carries over from the case before.
    HeroWidget* widget = widgetOf(1001);
    for (const Take& take : c.taken) widget->onTakeStatusEffect(take.type, take.power);
    EXPECT_EQ(widget->getStatuses(), c.shown) << c.what;
    // The map runs in ascending type order, so comparing this list with the shown icons also
    // checks that they stand left to right by type, whatever order they were taken in.
    std::vector<int> types;
    for (const auto& [type, power] : c.shown) {
      types.push_back(type);
      // The number is compared for these types only; for stun and slow the map entry and the
      // visible icon are what is checked.
      if (type == kArmor || type == kBuff || type == kPoison || type == kBroken || type == kBarrier) {
        EXPECT_EQ(quantityOf(widget, type), std::to_string(power)) << c.what << " type " << type;
      }
    }
    EXPECT_EQ(shownIcons(widget), types) << c.what;
  }
}

TEST_F(HeroWidgetStatus, WhatTheStageIsToldToPopAndWhatALaterClearOrUpdateDoes) {
  HeroWidget* widget = widgetOf(1001);
  EXPECT_TRUE(widget->onTakeStatusEffect(kPoison, 2));   // new
  EXPECT_FALSE(widget->onTakeStatusEffect(kPoison, 2));  // already there, unchanged
  EXPECT_TRUE(widget->onTakeStatusEffect(kArmor, -1));   // shows as broken armor
  EXPECT_TRUE(widget->onTakeStatusEffect(kArmor, -1));   // and grows
  EXPECT_FALSE(widget->onTakeStatusEffect(kClear, 0));   // takes away, pops nothing
  EXPECT_TRUE(widget->getStatuses().empty());
  EXPECT_TRUE(shownIcons(widget).empty());

  // A "clear" that is itself shown stays unchanged when it comes again.
  widget->onTakeStatusEffect(kPoison, 2);
  // An update stores the clear type as an entry of its own, which taking it does not do. With that
  // entry present, the next clear leaves the poison of 2 in place.
  widget->onUpdateStatusEffect(kClear, 1);
  widget->onTakeStatusEffect(kClear, 0);
  EXPECT_EQ(widget->getStatuses(), (std::map<int, int>{{kPoison, 2}, {kClear, 1}}));
  // An update of power 0 or less drops the entry; one above 0 overwrites it.
  widget->onUpdateStatusEffect(kPoison, 5);
  // The poison stood at 2, so 5 shows that the update replaces the power; adding would give 7.
  EXPECT_EQ(widget->getStatusEffectPower(kPoison), 5);
  widget->onUpdateStatusEffect(kPoison, 0);
  EXPECT_FALSE(widget->isStatusEffectActive(kPoison));

  // "No cards left" only on a hero, and only where the battle allows it.
  BattleGlobal::Singleton().setNoCardStatusEnabled(false);
  EXPECT_FALSE(widget->onTakeStatusEffect(kNoCards, 1));
  EXPECT_FALSE(widget->isStatusEffectActive(kNoCards));
  // Switched back on before the next check, so that the refusal there comes from the unit and not
  // from the switch.
  BattleGlobal::Singleton().setNoCardStatusEnabled(true);
  EXPECT_FALSE(widgetOf(9999)->onTakeStatusEffect(kNoCards, 1));
  EXPECT_TRUE(widget->onTakeStatusEffect(kNoCards, 1));
}

TEST_F(HeroWidgetStatus, TheRowOfIconsIsCentredAndAPlusShowsWhileMoreThanTwoTurnsRemain) {
  HeroWidget* widget = widgetOf(1001);
  BattleHero* unit = widget->getUnit();
  unit->takeStatusEffect(StatusEffectType::Poisoned, 3, {"2"}, 1);
  unit->takeStatusEffect(StatusEffectType::PhyAtkUp, 2, {"4"}, 2);
  unit->takeStatusEffect(StatusEffectType::Armored, 5, {"-3"}, 3);
  // The three statuses were put on the unit, not the widget; this call brings them over. Armor of
  // "-3" arrives as broken armor 3.
  widget->updateStatusEffectFromLogic();
  EXPECT_EQ(shownIcons(widget), (std::vector<int>{kBuff, kPoison, kBroken}));
  // With icons 48 apart, three of them span 96 between first and last, so the row shifts left by
  // half of that. The middle icon, at 48 within the row, lands on the centre.
  EXPECT_FLOAT_EQ(widget->getStatusIconsNode()->getPositionX(), -48.0f);
  EXPECT_FLOAT_EQ(widget->findStatusIcon(kPoison)->getPositionX(), 48.0f);
  EXPECT_EQ(quantityOf(widget, kBroken), "3");
  auto plus = [&](int type) { return widget->findStatusIcon(type)->getChildByName("plus")->isVisible(); };
  EXPECT_TRUE(plus(kPoison));  // 3 turns
  EXPECT_FALSE(plus(kBuff));   // 2 turns
  EXPECT_TRUE(plus(kBroken));  // 5 turns

  // The rules' statuses are read again at a turn's begin: what went is no longer shown.
  unit->removeStatusEffect(StatusEffectType::Poisoned);
  widget->onTurnBegin();
  EXPECT_EQ(shownIcons(widget), (std::vector<int>{kBuff, kBroken}));
  // Two icons span 48, so the shift halves to 24.
  EXPECT_FLOAT_EQ(widget->getStatusIconsNode()->getPositionX(), -24.0f);
}

TEST_F(HeroWidgetStatus, DrawnAUnitWithTwoStatusesShowsBothIconsAndTheirPowers) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"statuses", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  // The negative order puts the plain backdrop behind the widget.
  stage->addChild(engine::LayerColor::create({70, 70, 90, 255}), -10);
  HeroWidget* widget = widgetOf(1001);
  widget->onTakeStatusEffect(kPoison, 3);
  widget->onTakeStatusEffect(kArmor, -2);
  // Adds to the -2 above, so the broken armor icon must read 7.
  widget->onTakeStatusEffect(kArmor, -5);
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(2);
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  ASSERT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/unit-statuses.png"));
  const engine::Image frame = renderer.readFramePixels();
  // The renderer belongs to the view, which is destroyed when the test ends, so the Director must
  // not keep the pointer. The checks below work on the frame already read.
  engine::Director::getInstance()->setRenderer(nullptr);

  const std::vector<screen_pixels::Candidate> icons =
      screen_pixels::picturesIn(std::string(testsupport::kResources) + "/image/Battle/status_icons");
  const struct {
    int type;
    const char* picture;
    const char* power;
  } shown[] = {{kPoison, "poison", "3"}, {kBroken, "armor_broken", "7"}};
  for (const auto& s : shown) {
    engine::Node* icon = widget->findStatusIcon(s.type);
    ASSERT_NE(icon, nullptr);
    // The icon's own origin, carried through its parents into world space, is taken as the middle
    // of its picture.
    const engine::Vec2 centre = icon->convertToWorldSpace({0, 0});
    // The icon's picture, its power's number over its lower right.
    const screen_pixels::Box box = screen_pixels::centredBox(centre, 32, 32);
    EXPECT_TRUE(screen_pixels::showsPicture(frame, box, icons, s.picture, 1.15)) << s.picture;
    EXPECT_TRUE(screen_pixels::showsText(frame, dynamic_cast<engine::Label*>(icon->getChildByName("qty")), s.power))
        << s.picture;
  }
}

}  // namespace
