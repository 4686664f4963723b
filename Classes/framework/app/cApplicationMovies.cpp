// The application core's two movie players, over the engine's video player node.

#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "framework/app/cApplication.h"

namespace {

// Above every screen layer and popup.
constexpr int kMovieZOrder = 100000;

}  // namespace

// A local movie is sized to the window and played full screen with its proportions kept;
// playOnlineMovie() instead centres its player in the window. Both leave events, start and
// placement to startMovie().
void cApplication::playLocalMovie(const std::string& file) {
  auto* player = engine::VideoPlayer::create();
  player->setContentSize(engine::Director::getInstance()->getWinSize());
  player->setFullScreenEnabled(true);
  player->setKeepAspectRatioEnabled(true);
  player->setFileName(file);
  startMovie(player);
}

void cApplication::playOnlineMovie(const std::string& address) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  auto* player = engine::VideoPlayer::create();
  player->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  player->setContentSize(window);
  player->setURL(address);
  startMovie(player);
}

void cApplication::startMovie(engine::VideoPlayer* player) {
  player->setName("Movie");
  player->addEventListener([this](engine::VideoPlayer* movie, engine::VideoPlayer::EventType type) {
    if (type == engine::VideoPlayer::EventType::PAUSED) {
      // A paused movie counts as ended for the game: it is stopped and hidden but stays a child of
      // the scene, whereas a completed one is removed from it.
      movie->stop();
      movie->setVisible(false);
      dispatchEvent(kAppEventMoviePaused);
    } else if (type == engine::VideoPlayer::EventType::COMPLETED) {
      movie->removeFromParent();
      dispatchEvent(kAppEventMovieCompleted);
    }
  });
  player->play();
  // Before initScene() the core has no scene of its own, so the director's running scene takes the
  // player; if there is none either, the player is not added anywhere.
  engine::Node* scene = currentScene();
  if (!scene) scene = engine::Director::getInstance()->getRunningScene();
  if (scene) scene->addChild(player, kMovieZOrder);
}
