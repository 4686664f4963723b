// The battle's loading overlay and versus popup: who stands on which side, the progress
// text and the recording pause at 90 %, and offscreen pictures of the popup with its
// emblem and of the overlay at 50 %, checked by pixel statistics.
#include <gtest/gtest.h>

#include <cstdlib>

#include "FrameworkTestSupport.h"
#include "PixelStats.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle_view/loading/cBattleLoadingScreen.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/services/RecordingUtils.h"

namespace {

using battleview_test::statsOf;

// Counts what the recording backend is told to do. It is kept apart from the backend because
// setBackend takes ownership of that object, while the test still has to read the counts.
struct RecordingLog {
  int starts = 0, pauses = 0;
  std::string title;
};

class RecordingBackend : public RecordingUtils::Backend {
 public:
  // Holds a reference, so the log has to outlive the installed backend.
  explicit RecordingBackend(RecordingLog& log) : mLog(log) {}
  void init() override {}
  void startRecording() override { ++mLog.starts; }
  void pauseRecording() override { ++mLog.pauses; }
  void resumeRecording() override {}
  void setTitle(const std::string& title) override { mLog.title = title; }

 private:
  RecordingLog& mLog;
};

// Stands in for the player data behind the versus popup. The opponent's name is written through
// the pointer when a side is resolved, so the string has to outlive the sources.
VsSources practiceSources(std::string* opponentName) {
  VsSources sources;
  sources.displayName = [] { return std::string("Wren"); };
  sources.storedTeam = [](int type) {
    // Type 7 gives three heroes and other types give four, so the size tells which team was asked
    // for. 9999 is there for the missing picture.
    return type == 7 ? std::vector<int>{1004, 1002, 1007} : std::vector<int>{1003, 1002, 1005, 9999};
  };
  sources.onlineOpponent = [] { return VsSide{"Rival", {1010, 1011}}; };
  sources.setOpponentName = [opponentName](const std::string& name) { *opponentName = name; };
  return sources;
}

TEST(VersusSides, TeamTypesPickTheSides) {
  std::string opponent;
  const VsSources sources = practiceSources(&opponent);
  VsSide my, their;
  // Type 5 takes the stored team under the display name. Type 7 on the other side takes a stored
  // team too, but under the name "NPC".
  resolveVersusSides(5, 7, sources, my, their);
  EXPECT_EQ(my.name, "Wren");
  EXPECT_EQ(my.heroIds.size(), 4u);
  EXPECT_EQ(their.name, "NPC");
  EXPECT_EQ(their.heroIds, (std::vector<int>{1004, 1002, 1007}));
  EXPECT_EQ(opponent, "NPC");
  // Type 6 asks for the online opponent, and that name is passed on in place of "NPC".
  resolveVersusSides(1, 6, sources, my, their);
  EXPECT_EQ(their.name, "Rival");
  EXPECT_EQ(opponent, "Rival");
  // Both sides are reused from the calls above, so types that give no team have to empty what was
  // there: "Rival" and its two heroes must be gone.
  resolveVersusSides(4, 9, sources, my, their);
  EXPECT_TRUE(my.heroIds.empty());
  EXPECT_TRUE(their.heroIds.empty());
  EXPECT_EQ(their.name, "");
}

// Loads the battle content, installs the counting backend and runs an empty scene that holds the
// overlay. The view stays null except in the picture test, so the other tests run without a
// renderer.
class LoadingScreenTest : public testsupport::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    std::string error;
    ASSERT_TRUE(loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) << error;
    // Installed before a screen is created, because the recording has already started by the time
    // show returns.
    RecordingUtils::setBackend(std::make_unique<RecordingBackend>(recording));
    stage = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(stage);
  }
  void TearDown() override {
    // The renderer belongs to the view, so the director has to let go of it before the view is
    // destroyed at the end.
    engine::Director::getInstance()->setRenderer(nullptr);
    // The backend refers to the log in this fixture and must not stay installed after it.
    RecordingUtils::setBackend(nullptr);
    FrameworkTest::TearDown();
    view.reset();
  }
  cBattleLoadingScreen* show(int mine, int theirs) {
    cBattleLoadingScreen* screen = cBattleLoadingScreen::create(mine, theirs, practiceSources(&opponent));
    // A screen that could not be created is returned as null, and the tests check for that.
    if (screen) stage->addChild(screen, 1000);
    return screen;
  }
  RecordingLog recording;
  std::string opponent;
  engine::Scene* stage = nullptr;
  std::unique_ptr<engine::GLView> view;
};

TEST_F(LoadingScreenTest, PracticeShowsBothTeamsAndPausesTheRecordingPast90) {
  cBattleLoadingScreen* screen = show(5, 7);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->minAppearDuration().getTotalSecond(), 5);
  cVsPopup* popup = screen->getPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->getTheirName(), nullptr);
  EXPECT_EQ(popup->getTheirName()->getString(), "NPC");
  EXPECT_EQ(popup->getMyName()->getString(), "Wren");
  EXPECT_EQ(recording.starts, 1);
  EXPECT_NE(recording.title.find("Wren"), std::string::npos);
  // Mine back row first (1002 stands in row 3), and 9999 has no cut picture of its own.
  const std::vector<std::string> mine = cVsPopup::portraitImages(popup->getMyFrame());
  // All four heroes get a portrait. 1001 is not in the team, so its one appearance below can only
  // stand for 9999.
  ASSERT_EQ(mine.size(), 4u);
  EXPECT_EQ(mine.front(), "1002.jpg");
  EXPECT_EQ(std::count(mine.begin(), mine.end(), "1001.jpg"), 1) << "the fallback cut";
  EXPECT_EQ(cVsPopup::portraitImages(popup->getTheirFrame()).size(), 3u);

  // 0.905 is already above 0.9, yet the text reads 90% and the recording goes on. The pause comes
  // with the 91% of the next call.
  screen->onLoadingProgress(0.905f);
  EXPECT_EQ(screen->getPercentText(), "90%");
  EXPECT_EQ(recording.pauses, 0);
  screen->onLoadingProgress(0.91f);
  EXPECT_EQ(screen->getPercentText(), "91%");
  EXPECT_EQ(recording.pauses, 1);
}

TEST_F(LoadingScreenTest, ASideWithoutHeroesShowsNeitherFrameNorName) {
  cBattleLoadingScreen* screen = show(4, 7);
  ASSERT_NE(screen, nullptr);
  // Type 4 gives no heroes, so the getters for that side return null and a caller has to check
  // them, while the other side is still built.
  EXPECT_EQ(screen->getPopup()->getMyFrame(), nullptr);
  EXPECT_EQ(screen->getPopup()->getMyName(), nullptr);
  EXPECT_NE(screen->getPopup()->getTheirFrame(), nullptr);
}

TEST_F(LoadingScreenTest, PicturesOfTheVersusPopupAndTheOverlayAtHalfWay) {
  view = engine::GLView::create(engine::GLView::Options{"loading", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  const std::string shots = testsupport::screenshotFolder(writable.string());
  // A cast to a reference throws if the view has another kind of renderer, so the screenshots
  // cannot go on with the wrong one.
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());

  cBattleLoadingScreen* screen = show(5, 7);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->getPopup()->getEmblemStart(), nullptr);
  frames(2);
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  // Half a second in, the frames are drawn but the emblem, due at 1.0 s, is not.
  advance(0.5f);
  screen->onLoadingProgress(0.5f);
  frames(1);
  ASSERT_TRUE(renderer.saveScreenshot(shots + "/loading-50.png"));
  const engine::Image early = renderer.readFramePixels();
  // Brings the time to a little over 2.2 s. No progress is reported meanwhile, so the text has to
  // stay at 50%.
  advance(1.7f);  // the emblem's start and wheel are in, the glows flashing
  ASSERT_TRUE(renderer.saveScreenshot(shots + "/versus-popup.png"));
  const engine::Image versus = renderer.readFramePixels();
  EXPECT_EQ(screen->getPercentText(), "50%");

  // Both team frames hold portraits: many colours on the left and right bands.
  EXPECT_GT(statsOf(early, {133, 475, 600, 120}).distinctColours, 80);
  // The two bands are 600 by 120 pixels each. An empty frame or a plain background would stay
  // below 80 colours.
  EXPECT_GT(statsOf(early, {600, 155, 600, 120}).distinctColours, 80);
  // The emblem in the centre appears only from 1.0 s.
  EXPECT_LT(statsOf(early, {567, 300, 200, 200}).brightShare, 0.02);
  // The same 200 by 200 square near the centre is measured in both pictures: under 2 percent
  // bright before the emblem, over 5 percent with it.
  EXPECT_GT(statsOf(versus, {567, 300, 200, 200}).brightShare, 0.05);
  // Brightness alone could come from a flat white patch, so the square must also hold more than 30
  // colours.
  EXPECT_GT(statsOf(versus, {567, 300, 200, 200}).distinctColours, 30);
}

}  // namespace
