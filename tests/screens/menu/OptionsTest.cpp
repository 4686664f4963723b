// The options popup opened from the main menu by a tap: a name change sent to the
// backend, a language picked on the list rebuilding the menu in it, the switches stored;
// the list's snap as a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MenuTestSupport.h"
#include "engine/core/Json.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/ui/EditBox.h"
#include "engine/scene/ui/ScrollView.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cTextField.h"
#include "model/cGamePlayer.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cOptionPopup.h"

namespace {

class OptionsTest : public menu_test::MenuTest {
 protected:
  OptionsTest() { realtimeUp = true; }
  cOptionPopup* openOptions() {
    core->switchLayerTo(15);
    advance(0.2f);
    auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
    tapNode(menu->getOptionsButton());
    advance(0.5f);
    for (engine::Node* child : menu->getChildren())
      if (auto* options = dynamic_cast<cOptionPopup*>(child)) return options;
    return nullptr;
  }
};

TEST_F(OptionsTest, ANewNameIsSentAndAnEmptyOneIsNot) {
  cloud("editPlayerDisplayName", "");
  cGamePlayer::singleton()->setDisplayName("Wanda");
  cOptionPopup* options = openOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->getNameField()->getString(), "Wanda");
  options->getNameField()->setString("");
  options->onNameEdited();
  EXPECT_EQ(options->getNameField()->getString(), "Wanda");
  options->getNameField()->setString("Moorwalker");
  options->onNameEdited();
  ASSERT_TRUE(runUntil([&] { return cloudCalls("editPlayerDisplayName") == 1; }));
  auto body = engine::parseJson(requestsTo("/1/functions/editPlayerDisplayName").back().body);
  EXPECT_EQ(body.dictionary()->getString("displayName"), "Moorwalker");
  EXPECT_EQ(cGamePlayer::singleton()->getDisplayName(), "Moorwalker");
}

TEST_F(OptionsTest, PickingAnotherLanguageRebuildsTheMenuInIt) {
  cOptionPopup* options = openOptions();
  ASSERT_NE(options, nullptr);
  auto* first = core->currentLayer();
  tapNode(options->getLanguageButton());
  advance(0.3f);
  EXPECT_TRUE(options->getLanguagePanel()->isVisible());
  // The list let go between French (3) and Italian (4), nearer to French.
  options->getLanguageList()->setContentOffset(engine::Vec2(0, -71 * 3 - 30), false);
  options->onUpBtnScrollView(nullptr);
  advance(0.5f);
  EXPECT_EQ(options->getSelectedLanguage(), 3);
  tapNode(options->getLanguageCloseButton());
  advance(1.5f);
  EXPECT_EQ(cLocalization::sharedLocalization()->getLocale(), 3);
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("LOCALE_ID", -1), 3);
  auto* rebuilt = dynamic_cast<cMainMenu*>(core->currentLayer());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(static_cast<cBaseLayer*>(rebuilt), first);
}

// The list dragged by the mouse and the panel closed at once, before the snap: the
// language in the frame is the one set, in both directions.
TEST_F(OptionsTest, TheLanguageInTheFrameIsTheOneSetAndEnglishComesBack) {
  // The row whose label stands in the middle of the list's plate, where its frame is drawn.
  auto rowInFrame = [](cOptionPopup* options) {
    engine::Node* plate = options->getLanguageList()->getParent();
    const float middle = plate->convertToWorldSpace(engine::Vec2(0, plate->getContentSize().height / 2)).y;
    int nearest = -1;
    float best = 1e9f;
    for (engine::Node* row : options->getLanguageList()->getContainer()->getChildren()) {
      const float y = row->convertToWorldSpace(engine::Vec2(0, row->getContentSize().height / 2)).y;
      if (std::abs(y - middle) < best) {
        best = std::abs(y - middle);
        nearest = row->getTag();
      }
    }
    EXPECT_LT(best, 71 / 2.0f) << "a row stands in the frame";
    return nearest;
  };
  // Drags the list by whole rows (in strokes that stay inside the list, which follows a
  // touch only there), then closes the panel at once, before the snap's 0.2 s.
  auto pick = [&](cOptionPopup* options, int rows) {
    tapNode(options->getLanguageButton());
    advance(0.3f);
    engine::ScrollView* list = options->getLanguageList();
    const engine::Vec2 bottom = list->convertToWorldSpace(engine::Vec2(list->getViewSize().width / 2, 20));
    const engine::Vec2 top = bottom + engine::Vec2(0, list->getViewSize().height - 40);
    for (int left = rows; left != 0;) {
      const int stroke = std::clamp(left, -2, 2);
      // Later languages stand above the frame: the content moves down to bring them in.
      const engine::Vec2 from = stroke > 0 ? top : bottom;
      driver->drag(from, from - engine::Vec2(0, 71.0f * static_cast<float>(stroke)), 40);
      advance(0.05f);
      left -= stroke;
    }
    const int shown = rowInFrame(options);
    tapNode(options->getLanguageCloseButton());
    advance(1.5f);
    return shown;
  };

  cOptionPopup* options = openOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(rowInFrame(options), 0) << "English, the current language, in the frame";
  const int german = pick(options, 5);
  EXPECT_EQ(german, 5) << cLocalization::getLocaleStrWithLocaleId(german);
  EXPECT_EQ(cLocalization::sharedLocalization()->getLocale(), german);
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("LOCALE_ID", -1), german);

  options = openOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(rowInFrame(options), german);
  const int english = pick(options, -5);
  EXPECT_EQ(english, 0);
  EXPECT_EQ(cLocalization::sharedLocalization()->getLocale(), 0);
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("LOCALE_ID", -1), 0);
}

TEST_F(OptionsTest, TheSameLanguageOnlyHidesThePanel) {
  cOptionPopup* options = openOptions();
  auto* first = core->currentLayer();
  tapNode(options->getLanguageButton());
  advance(0.3f);
  tapNode(options->getLanguageCloseButton());
  advance(0.5f);
  EXPECT_FALSE(options->getLanguagePanel()->isVisible());
  EXPECT_EQ(core->currentLayer(), first);
}

TEST_F(OptionsTest, TheSwitchesAreStored) {
  cOptionPopup* options = openOptions();
  tapNode(options->getSoundToggle());
  EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("SOUND_ON", true));
  tapNode(options->getMusicToggle());
  EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("MUSIC_ON", true));
  advance(0.3f);
  tapNode(options->getMusicToggle());
  EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("MUSIC_ON", false));
}

TEST(LanguageSnapTest, TheNearerRowAndTheEnds) {
  struct Case {
    float offset;
    LocaleId row;
  };
  const std::vector<Case> cases = {{0, 0},   {-35, 0},    {-36, 1},      {-71, 1}, {-71 * 3 - 30, 3}, {-71 * 3 - 40, 4},
                                   {200, 0}, {-5000, 14}, {-71 * 14, 14}};
  for (const Case& c : cases) EXPECT_EQ(cOptionPopup::snapRow(c.offset), c.row) << c.offset;
}

}  // namespace
