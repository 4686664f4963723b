#pragma once
// Drives the engine from a test: a fresh director with a running scene of the design
// size, frames advanced at a fixed dt on a manual clock, touches, keys and text sent
// through the real input dispatch, node look-ups by name or path, a text dump of the
// tree and a screenshot through whatever renderer is installed.
//
//   TestDriver driver;                       // resets the director, runs a new scene
//   driver.getScene()->addChild(button);
//   driver.tap({100, 200});
//   driver.advanceTime(0.25f);              // 15 frames of 1/60 s
//   EXPECT_EQ(driver.findByPath("popup/ok")->isVisible(), true);
//
// The destructor resets the director again, so tests do not leak into each other.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/input/KeyCode.h"

namespace engine {

class Node;
class NullRenderer;
class Scene;

class TestDriver {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  struct Options {
    Size frameSize{1334, 750};
    // Also make the manual clock the process wall clock (dates move with the frames).
    bool useAsWallClock = false;
    double wallClockStart = 1'700'000'000.0;
  };

  TestDriver();
  explicit TestDriver(const Options& options);
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  Scene* getScene() const;
  ManualClock& getClock() { return _clock; }
  NullRenderer& getNullRenderer() const;

  // ---- time
  // Runs `frames` frames of `dt` seconds each (scaled by the scheduler's time scale).
  void advance(int frames, float dt = kFrameTime);
  // Runs as many frames of `dt` as it takes for `seconds` to pass (at least one).
  void advanceTime(float seconds, float dt = kFrameTime);

  // ---- input, at world positions, through the real dispatch
  void touchBegan(const Vec2& world, int id = 0);
  void touchMoved(const Vec2& world, int id = 0);
  void touchEnded(const Vec2& world, int id = 0);
  void touchCancelled(const Vec2& world, int id = 0);
  // Began and ended at one point, no frame between.
  void tap(const Vec2& world, int id = 0);
  // Began at `from`, `steps` moves to `to` with a frame after each, ended at `to`.
  void drag(const Vec2& from, const Vec2& to, int steps = 5, int id = 0);
  void keyPressed(KeyCode code);
  void keyReleased(KeyCode code);
  // Pressed, then released.
  void pressKey(KeyCode code);
  // Text typed into whatever has the keyboard (an open edit box).
  void typeText(const std::string& text);

  // ---- look-ups (from the running scene unless a root is given)
  // Depth first, in draw order; null when none.
  Node* findByName(const std::string& name, Node* root = nullptr) const;
  // Names of successive children: "menu/buttons/ok". A segment "*" matches any child.
  Node* findByPath(const std::string& path, Node* root = nullptr) const;
  std::vector<Node*> findAll(const std::function<bool(Node*)>& match, Node* root = nullptr) const;
  // One line per node, children indented: type, name, tag, position, size, z-order,
  // visibility, opacity when not 255, and the text of text-showing nodes.
  std::string dumpTree(Node* root = nullptr) const;

  // Asks the installed renderer for a PNG; false under the null renderer.
  bool screenshot(const std::string& path) const;

 private:
  ManualClock _clock;
  bool _ownsWallClock = false;
};

}  // namespace engine
