// What stands over the field leaves what the player reads there clear: the END button and
// the notification line miss every unit's life plate on the shipped stages, and the coin's
// "who goes first" is gone before the first round's cards fan out over it.
#include <filesystem>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "ScreenPixels.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/widgets/HeroWidget.h"
#include "engine/render/Label.h"

namespace {

using screen_pixels::worldRectOf;

std::string describe(const engine::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.getMinX())) + "," + std::to_string(static_cast<int>(r.getMinY())) +
         ")-(" + std::to_string(static_cast<int>(r.getMaxX())) + "," + std::to_string(static_cast<int>(r.getMaxY())) +
         ")";
}

// The bounding box of a node's content as the screen shows it, turned and scaled.
engine::Rect shownBox(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{size.width, 0}, engine::Vec2{0, size.height},
                                    engine::Vec2{size.width, size.height}}) {
    const engine::Vec2 at = node->convertToWorldSpace(corner);
    left = std::min(left, at.x);
    right = std::max(right, at.x);
    bottom = std::min(bottom, at.y);
    top = std::max(top, at.y);
  }
  return {left, bottom, right - left, top - bottom};
}

// Whether a node and every parent up to the scene are shown.
bool shown(const engine::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

using BattleScreenClearance = battleview_test::BattleScreenTest;

// Each shipped stage, its units standing in their places as turn 1 begins: the END button
// (where it lands) and the notification line cross no unit's life plate or name tag.
TEST_F(BattleScreenClearance, TheEndButtonAndTheNotificationMissEveryUnitsPlateOnTheShippedStages) {
  std::vector<std::string> stages;
  for (const auto& entry : std::filesystem::directory_iterator(QUELLMOOR_RESOURCES_DIR "/stages"))
    if (entry.path().extension() == ".xml") stages.push_back("stages/" + entry.path().filename().string());
  std::sort(stages.begin(), stages.end());
  ASSERT_GE(stages.size(), 5u);
  for (const std::string& stage : stages) {
    SCOPED_TRACE(stage);
    cBattleScene* screen = open(BattleSceneArgs::create(true, stage, "", BattleMode::Custom, false, 0));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(runUntil([&] { return screen->getViewState() >= BattleSceneState::TurnBegin; }, 60 * 20));
    engine::Node* button = driver->findByName("btnConfirmUseCard");
    engine::Node* notice = driver->findByName("notification-node-bg");
    ASSERT_TRUE(button && notice);
    const engine::Rect buttonBox = worldRectOf(button);
    const engine::Rect noticeBox = worldRectOf(notice);
    ASSERT_FALSE(screen->getStageWidgets().empty());
    for (const auto& widget : screen->getStageWidgets()) {
      std::vector<engine::Node*> plates{widget->getHpFrame()};
      if (engine::Node* tag = widget->getChildByName("unit-tag")) plates.push_back(tag);
      for (engine::Node* plate : plates) {
        ASSERT_NE(plate, nullptr);
        const engine::Rect box = worldRectOf(plate);
        SCOPED_TRACE("unit " + std::to_string(widget->getUnit()->getDefId()) +
                     (plate == widget->getHpFrame() ? " life plate " : " name tag ") + describe(box));
        EXPECT_FALSE(box.intersectsRect(buttonBox)) << "under the END button " << describe(buttonBox);
        EXPECT_FALSE(box.intersectsRect(noticeBox)) << "under the notification " << describe(noticeBox);
      }
    }
    screen->release();
  }
}

// The first round's cards fly in large and fan out over the middle of the field, where
// the coin's words stood: the words are gone (or still to come) whenever a card is out, with
// the coin's animation and with the fallback that has none.
TEST_F(BattleScreenClearance, WhoGoesFirstIsGoneBeforeTheFirstRoundsCardsFanOut) {
  for (bool coin : {true, false}) {
    SCOPED_TRACE(coin ? "the coin" : "no coin animation");
    AnimationDefInventory::Singleton()->clear(true);
    if (!coin) {
      // A store that is not empty is not read again: this one has no "coin-drop".
      auto* stand = new AnimationDef();
      stand->id = 1;
      stand->pattern = "x_%d.png";
      AnimationDefInventory::Singleton()->insert(1, std::unique_ptr<AnimationDef>(stand));
    }
    cBattleScene* screen =
        open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
    ASSERT_NE(screen, nullptr);
    auto* words = dynamic_cast<engine::Label*>(driver->findByName("txtWhoFirst"));
    engine::Node* demo = driver->findByName("demo-layer");
    ASSERT_TRUE(words && demo);
    bool wordsSeen = false, cardsSeen = false;
    for (int frame = 0; frame < 60 * 15 && !(cardsSeen && screen->getViewState() == BattleSceneState::UseCardReady);
         ++frame) {
      frames(1);
      const bool wordsOut = shown(words) && words->getDisplayedOpacity() > 0 && words->getScale() > 0;
      wordsSeen |= wordsOut && words->getString() ==
                                   cLocalization::sharedLocalization()->getText("userInterface", "BATTLE_PLAYER_1ST");
      std::vector<engine::Node*> cards;
      std::function<void(engine::Node*)> look = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
          if (child->getName() != "large-card") {
            look(child);
          } else if (engine::Node* face = screen->tryGetNode("card-back", child); face && shown(face)) {
            cards.push_back(face);
          }
        }
      };
      look(demo);
      cardsSeen |= !cards.empty();
      if (!wordsOut) continue;
      for (engine::Node* card : cards)
        ASSERT_FALSE(shownBox(card).intersectsRect(shownBox(words)))
            << "\"" << words->getString() << "\" " << describe(shownBox(words)) << " over a fanned card "
            << describe(shownBox(card)) << " at " << screen->getElapsedTime() << " s";
    }
    ASSERT_EQ(BattleLogic::Singleton().getStartingPlayer(), screen->getOwnPlayer()) << "the fan was to come in turn 1";
    EXPECT_TRUE(wordsSeen) << "the words never showed";
    EXPECT_TRUE(cardsSeen) << "the cards never fanned out";
    EXPECT_EQ(screen->getViewState(), BattleSceneState::UseCardReady);
    screen->release();
  }
}

}  // namespace
