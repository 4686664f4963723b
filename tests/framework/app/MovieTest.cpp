#include <cstdlib>
#include <string>

#include "FrameworkTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/video/VideoPlayer.h"

namespace {

using testsupport::FrameworkTest;

// Counts the movie events of the application core.
struct MovieEvents : engine::Ref, cEventListener {
  void onPaused(engine::Ref*) { ++paused; }
  void onCompleted(engine::Ref*) { ++completed; }
  int paused = 0;
  int completed = 0;
};

class MovieTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // A sound device that takes the samples in real time, without a sound card.
    engine::AudioEngine::end();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    view = engine::GLView::create(engine::GLView::Options{"movie", 1334, 750, true});
    ASSERT_NE(view, nullptr);
    events = engine::makeRef<MovieEvents>();
    core->addEvent(kAppEventMoviePaused, events.get(), event_handler(MovieEvents::onPaused), true);
    core->addEvent(kAppEventMovieCompleted, events.get(), event_handler(MovieEvents::onCompleted), true);
  }
  void TearDown() override {
    view.reset();
    FrameworkTest::TearDown();
    engine::AudioEngine::end();
  }

  // A red 64 x 48 video of five pictures at 10 per second, made by the ffmpeg program;
  // with a 440 Hz tone as its sound track when asked.
  std::string makeVideo(bool withSound = false) {
    const std::string file = writable.string() + (withSound ? "/red-tone.mp4" : "/red.mp4");
    const std::string command = "ffmpeg -loglevel error -nostdin -y -f lavfi -i color=c=red:s=64x48:r=10:d=0.5 " +
                                std::string(withSound ? "-f lavfi -i sine=frequency=440:duration=0.5 -c:a aac " : "") +
                                "-c:v mpeg4 -pix_fmt yuv420p '" + file + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return file;
  }
  // The movie on show: a paused one stays in the scene, hidden.
  engine::VideoPlayer* movie() {
    const auto shown =
        driver->findAll([](engine::Node* node) { return node->getName() == "Movie" && node->isVisible(); });
    return shown.empty() ? nullptr : dynamic_cast<engine::VideoPlayer*>(shown.front());
  }
  // One frame, once the decoder has the next picture (or has ended): no real sleeping.
  void step() {
    if (engine::VideoPlayer* player = movie()) player->waitForDecoder(std::chrono::seconds(10));
    frames(1);
  }
  std::array<int, 3> pixel(const engine::Image& image, int x, int y) const {
    const uint8_t* p =
        &image.getPixels()[(static_cast<std::size_t>(image.getHeight() - 1 - y) * image.getWidth() + x) * 4];
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<engine::GLView> view;
  engine::RefPtr<MovieEvents> events;
};

TEST_F(MovieTest, ALocalMoviePlaysFullScreenKeepingItsAspectWithItsSoundToItsCompletionEvent) {
  ASSERT_TRUE(engine::AudioEngine::getInstance()->hasDevice());
  core->playLocalMovie(makeVideo(true));
  ASSERT_NE(movie(), nullptr);
  for (int i = 0; i < 10; ++i) step();
  ASSERT_NE(movie(), nullptr);
  EXPECT_GT(movie()->getPlayTime(), 0.1);
  EXPECT_TRUE(movie()->isSounding());

  // 4:3 inside 1334 x 750: 1000 pixels wide in the middle, black beside it.
  const engine::Image shot = view->getRenderer().readFramePixels();
  const auto centre = pixel(shot, 667, 375);
  EXPECT_GT(centre[0], 200);
  EXPECT_LT(centre[1], 60);
  EXPECT_EQ(pixel(shot, 40, 375), (std::array<int, 3>{0, 0, 0}));
  quellmoor::test::TempFolder folder;
  EXPECT_TRUE(view->getRenderer().saveScreenshot(folder.file("movie.png")));

  for (int i = 0; i < 600 && events->completed == 0; ++i) step();
  EXPECT_EQ(events->completed, 1);
  EXPECT_EQ(events->paused, 0);
  EXPECT_EQ(movie(), nullptr);  // removed from the scene
}

TEST_F(MovieTest, ATapPausesAndHidesTheMovieAndAMissingOneCompletesAtOnce) {
  core->playOnlineMovie("file://" + makeVideo());
  for (int i = 0; i < 3; ++i) step();
  engine::VideoPlayer* player = movie();
  ASSERT_NE(player, nullptr);
  driver->tap(engine::Vec2(667, 375));
  EXPECT_EQ(events->paused, 1);
  EXPECT_FALSE(player->isVisible());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(movie(), nullptr);

  testsupport::LogCapture log;
  core->playLocalMovie("movie/no-such-movie.mp4");
  for (int i = 0; i < 10 && events->completed == 0; ++i) step();
  EXPECT_EQ(events->completed, 1);
  EXPECT_TRUE(log.contains("movie movie/no-such-movie.mp4 ends early: cannot open"));
}

}  // namespace
