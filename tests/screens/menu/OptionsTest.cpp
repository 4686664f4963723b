// The options popup opened from the main menu by a tap: a name change sent to the
// backend, a language picked on the list rebuilding the menu in it, the switches stored and
// acting on the audio engine and the camera;
// the list's snap as a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MenuTestSupport.h"
#include "ScreenPixels.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Json.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/scene/ui/EditBox.h"
#include "engine/scene/ui/ScrollView.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cTextField.h"
#include "model/cGamePlayer.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cOptionPopup.h"

namespace {

engine::Vec2 worldCentre(const engine::Node* node) {
  return node->convertToWorldSpace(engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
}

// The language list's label of a row.
engine::Node* languageRow(cOptionPopup* options, LocaleId id) {
  for (engine::Node* row : options->getLanguageList()->getContainer()->getChildren())
    if (row->getTag() == id) return row;
  return nullptr;
}

// The row whose label stands in the middle of the list's plate, where its frame is drawn.
int rowInFrame(cOptionPopup* options) {
  engine::Node* plate = options->getLanguageList()->getParent();
  const float middle = plate->convertToWorldSpace(engine::Vec2(0, plate->getContentSize().height / 2)).y;
  int nearest = -1;
  float best = 1e9f;
  for (engine::Node* row : options->getLanguageList()->getContainer()->getChildren()) {
    const float y = worldCentre(row).y;
    if (std::abs(y - middle) < best) {
      best = std::abs(y - middle);
      nearest = row->getTag();
    }
  }
  EXPECT_LT(best, 71 / 2.0f) << "a row stands in the frame";
  return nearest;
}

class OptionsTest : public menu_test::MenuTest {
 protected:
  explicit OptionsTest(bool drawn = false) : MenuTest(drawn) { realtimeUp = true; }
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
  // Taps the name of the next row towards `target` where the list shows it, one row at a
  // time (the list shows the rows beside the frame), until `target` stands in the frame.
  void tapNamesUntilFramed(cOptionPopup* options, LocaleId target) {
    for (int taps = 0; taps < cLocalization::kLocaleCount && rowInFrame(options) != target; ++taps) {
      const int framed = rowInFrame(options);
      engine::Node* next = languageRow(options, framed + (target > framed ? 1 : -1));
      ASSERT_NE(next, nullptr);
      ASSERT_TRUE(options->getLanguageList()->getViewRect().containsPoint(worldCentre(next)))
          << "the next name shows on the list";
      driver->tap(worldCentre(next));
      advance(0.3f);
    }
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

// Each language picked by tapping names on the list (each tap brings the tapped name into
// the frame) is the one set when the panel closes, and tapping back to English takes too.
TEST_F(OptionsTest, EachLanguageTappedOnTheListIsSetAndEnglishComesBack) {
  const std::vector<std::pair<LocaleId, std::string>> languages = {
      {0, "English"},  {1, "繁體中文"}, {2, "简体中文"}, {3, "Français"}, {4, "Italiano"},           {5, "Deutsch"},
      {6, "Español"},  {7, "日本語"},   {8, "한국어"},   {9, "ภาษาไทย"},  {10, "Bahasa Indonesian"}, {11, "Português"},
      {12, "Pусский"}, {13, "Türkçe"},  {14, "العربية"}};
  // Taps to the language, closes the panel, and answers the language the game then has.
  auto pick = [&](LocaleId language) {
    cOptionPopup* options = openOptions();
    EXPECT_NE(options, nullptr);
    if (!options) return -1;
    tapNode(options->getLanguageButton());
    advance(0.3f);
    tapNamesUntilFramed(options, language);
    EXPECT_EQ(options->getSelectedLanguage(), language);
    tapNode(options->getLanguageCloseButton());
    advance(1.0f);
    return cLocalization::sharedLocalization()->getLocale();
  };
  // A player whose English was stored before: keeping it stores nothing new.
  engine::UserDefault::getInstance()->setIntegerForKey("LOCALE_ID", 0);
  for (const auto& [language, name] : languages) {
    SCOPED_TRACE(name);
    EXPECT_EQ(pick(language), language);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("LOCALE_ID", -1), language);
    // The menu rebuilt in it names it on the options' language button.
    cOptionPopup* options = openOptions();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->getLanguageButton()->getLabel(), nullptr);
    EXPECT_EQ(options->getLanguageButton()->getLabel()->getString(), name);
    EXPECT_EQ(pick(0), 0) << "back to English";
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("LOCALE_ID", -1), 0);
  }
}

// A tap decides by the rows' bands (a pitch high, each centred on its name): inside the band
// of the framed row nothing moves, beyond it the next row comes in, beside every row the list
// only snaps; the panel closed while a tapped row is on its way sets that row.
TEST_F(OptionsTest, ATapPicksTheRowWhoseBandHoldsItEvenWhenClosedAtOnce) {
  cOptionPopup* options = openOptions();
  ASSERT_NE(options, nullptr);
  tapNode(options->getLanguageButton());
  advance(0.3f);
  tapNamesUntilFramed(options, 3);
  ASSERT_EQ(rowInFrame(options), 3);
  const engine::Vec2 framed = worldCentre(languageRow(options, 3));
  struct Case {
    float dy;  // from the framed name's middle
    LocaleId then;
  };
  for (const Case& c : std::vector<Case>{{30, 3}, {-30, 3}, {40, 4}, {-40, 2}}) {
    tapNamesUntilFramed(options, 3);
    driver->tap(framed + engine::Vec2(0, c.dy));
    advance(0.3f);
    EXPECT_EQ(rowInFrame(options), c.then) << c.dy;
    EXPECT_EQ(options->getSelectedLanguage(), c.then) << c.dy;
  }
  // Below English's band: nothing to pick, the list stays where it was.
  tapNamesUntilFramed(options, 0);
  driver->tap(worldCentre(languageRow(options, 0)) - engine::Vec2(0, 60));
  advance(0.5f);
  EXPECT_EQ(rowInFrame(options), 0);

  // Closed in the same frame as the tap, before the list has moved.
  driver->tap(worldCentre(languageRow(options, 1)));
  tapNode(options->getLanguageCloseButton());
  advance(1.0f);
  EXPECT_EQ(cLocalization::sharedLocalization()->getLocale(), 1);
}

class OptionsScreenshotTest : public OptionsTest {
 protected:
  OptionsScreenshotTest() : OptionsTest(true) {}
};

// The drawn language panel: the gold frame stands around the name of the tapped language,
// which reads "Deutsch", and the frame's lines are where taps change rows (just inside them a
// tap keeps the framed row, just outside it takes the neighbour's).
TEST_F(OptionsScreenshotTest, TheFrameHoldsTheTappedNameAndItsLinesBoundTheRowsHitArea) {
  cOptionPopup* options = openOptions();
  ASSERT_NE(options, nullptr);
  tapNode(options->getLanguageButton());
  advance(0.5f);
  tapNamesUntilFramed(options, 5);
  const engine::Image pixels = picture("language_panel");

  // The frame's two lines, in a column between the frame's left edge and the names.
  const screen_pixels::Box list = screen_pixels::boxOf(options->getLanguageList()->getParent());
  auto gold = [](const screen_pixels::Rgb& c) { return c.r > 180 && c.g > 130 && c.b < 120 && c.r > c.b + 90; };
  std::vector<int> goldRows;
  for (int y = list.y; y < list.y + list.h; ++y)
    if (gold(screen_pixels::at(pixels, list.x + 25, y))) goldRows.push_back(y);
  ASSERT_FALSE(goldRows.empty()) << "no frame drawn in " << list;
  const int bottom = goldRows.front(), top = goldRows.back();
  EXPECT_GT(top - bottom, 60) << "two lines about a row apart";
  EXPECT_LT(top - bottom, 80);

  engine::Label* german = dynamic_cast<engine::Label*>(languageRow(options, 5));
  ASSERT_NE(german, nullptr);
  const screen_pixels::Box name = screen_pixels::boxOf(german);
  EXPECT_GT(name.y, bottom) << name << " inside the frame " << bottom << ".." << top;
  EXPECT_LT(name.y + name.h, top) << name << " inside the frame " << bottom << ".." << top;
  EXPECT_TRUE(screen_pixels::showsText(pixels, german, "Deutsch", {"Italiano", "Español", "Français"}));

  const float x = worldCentre(german).x;
  struct Case {
    float y;
    LocaleId then;
  };
  for (const Case& c : std::vector<Case>{{top - 5.0f, 5}, {bottom + 5.0f, 5}, {top + 5.0f, 6}, {bottom - 5.0f, 4}}) {
    tapNamesUntilFramed(options, 5);
    driver->tap(engine::Vec2(x, c.y));
    advance(0.3f);
    EXPECT_EQ(options->getSelectedLanguage(), c.then) << "a tap at " << c.y;
  }
  tapNode(options->getLanguageCloseButton());
  advance(1.0f);
  EXPECT_EQ(cLocalization::sharedLocalization()->getLocale(), 4);
}

TEST(LanguageRowBandTest, EachHeightBelongsToTheRowWhoseNameIsNearest) {
  struct Case {
    float contentY;
    LocaleId row;
  };
  const std::vector<Case> cases = {{101.5f, 0},
                                   {66.5f, 0},
                                   {65.5f, -1},
                                   {0, -1},
                                   {136.5f, 0},
                                   {137, 1},
                                   {172.5f, 1},
                                   {5 * 71 + 101.5f, 5},
                                   {14 * 71 + 101.5f, 14},
                                   {14 * 71 + 137, -1},
                                   {1217, -1}};
  for (const Case& c : cases) EXPECT_EQ(cOptionPopup::rowAtContentY(c.contentY), c.row) << c.contentY;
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

// The third switch beside music and sound: the camera's.
cToggleButton* cameraToggle(cOptionPopup* options) {
  engine::Node* row = options->getMusicToggle()->getParent();
  for (engine::Node* child : row->getChildren())
    if (auto* toggle = dynamic_cast<cToggleButton*>(child))
      if (toggle != options->getMusicToggle() && toggle != options->getSoundToggle() &&
          std::abs(toggle->getPositionY() - options->getMusicToggle()->getPositionY()) < 1)
        return toggle;
  return nullptr;
}

TEST_F(OptionsTest, TheSwitchesMuteTheAudioEngineAndStartTheCamera) {
  auto* audio = engine::AudioEngine::getInstance();
  core->services().camera.available = true;
  cOptionPopup* options = openOptions();
  ASSERT_NE(options, nullptr);
  ASSERT_GT(audio->getBackgroundMusicVolume(), 0.0f);
  ASSERT_GT(audio->getEffectsVolume(), 0.0f);
  tapNode(options->getSoundToggle());
  EXPECT_EQ(audio->getEffectsVolume(), 0.0f) << "the effects are silent";
  EXPECT_GT(audio->getBackgroundMusicVolume(), 0.0f) << "the music plays on";
  tapNode(options->getMusicToggle());
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f) << "the music is silent";
  EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
  advance(0.3f);
  tapNode(options->getMusicToggle());
  EXPECT_GT(audio->getBackgroundMusicVolume(), 0.0f) << "the music is back";
  EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
  tapNode(options->getSoundToggle());
  EXPECT_GT(audio->getEffectsVolume(), 0.0f);

  // The camera switch (off by default) starts the camera preview when turned on.
  cToggleButton* camera = cameraToggle(options);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(core->services().camera.createRequests, 0);
  tapNode(camera);
  EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("CAMERA_ON", false));
  EXPECT_EQ(core->services().camera.createRequests, 1);
  EXPECT_TRUE(core->isCreateCameraSuccess());
  advance(0.3f);
  tapNode(camera);
  EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("CAMERA_ON", true));
  EXPECT_EQ(core->services().camera.createRequests, 1) << "turning it off starts nothing";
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
