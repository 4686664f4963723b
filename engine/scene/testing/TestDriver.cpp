/*
 * Runs the shared director for one test. The constructor resets it, puts a manual clock under its
 * frame loop and starts an empty scene; the destructor resets it again and takes the clock away.
 * Time moves only through advance, which advanceTime and drag both use, while the other input
 * calls pass events on without running a frame. Because the director is shared, a second driver
 * made while one is alive resets the first one's scene.
 */
#include "engine/scene/testing/TestDriver.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FrameLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelProtocol.h"
#include "engine/scene/Node.h"
#include "engine/scene/NullRenderer.h"
#include "engine/scene/input/PlatformInput.h"
#include "engine/scene/nodes/Scene.h"

namespace engine {

namespace {

std::string number(float value) {
  char text[32];
  // %g drops trailing zeros, so 100.0f prints as 100 and 0.5f as 0.5, which keeps dumps easy to
  // compare.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void collect(Node* node, const std::function<bool(Node*)>& match, std::vector<Node*>& found) {
  // A parent is tested before its children, so matches come out parent first. The walk runs over
  // live child lists, so match must not add or remove nodes.
  if (match(node)) found.push_back(node);
  for (Node* child : node->getChildren()) collect(child, match, found);
}

void dump(const Node* node, int depth, std::ostringstream& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node->getDescription();
  if (!node->getName().empty()) out << " name=\"" << node->getName() << '"';
  if (node->getTag() != Node::INVALID_TAG) out << " tag=" << node->getTag();
  out << " pos=(" << number(node->getPositionX()) << ',' << number(node->getPositionY()) << ')';
  const Size& size = node->getContentSize();
  out << " size=" << number(size.width) << 'x' << number(size.height);
  if (node->getLocalZOrder() != 0) out << " z=" << node->getLocalZOrder();
  if (!node->isVisible()) out << " hidden";
  // The cast makes a byte-sized opacity print as a number, not as a character.
  if (node->getOpacity() != 255) out << " opacity=" << static_cast<int>(node->getOpacity());
  if (const auto* label = dynamic_cast<const LabelProtocol*>(node)) out << " text=\"" << label->getString() << '"';
  out << '\n';
  for (const Node* child : node->getChildren()) dump(child, depth + 1, out);
}

}  // namespace

TestDriver::TestDriver() : TestDriver(Options{}) {}

TestDriver::TestDriver(const Options& options) : _clock(options.wallClockStart) {
  Director* director = Director::getInstance();
  // Order matters here: the reset clears what an earlier user left, and the frame size is set
  // before Scene::create because a scene copies the window size in its init.
  director->reset();
  director->getFrameLoop().setClock(&_clock);
  director->setFrameSize(options.frameSize.width, options.frameSize.height);
  if (options.useAsWallClock) {
    setWallClock(&_clock);
    // Remembered so that the destructor only removes a wall clock this driver installed.
    _ownsWallClock = true;
  }
  director->runWithScene(Scene::create());
}

TestDriver::~TestDriver() {
  Director* director = Director::getInstance();
  director->reset();
  // The clock is a member and dies with the driver, so the frame loop must let go of it here.
  director->getFrameLoop().setClock(nullptr);
  if (_ownsWallClock) setWallClock(nullptr);
  // What the test created goes now, not in some later test's frame.
  AutoreleasePool::getInstance()->clear();
}

Scene* TestDriver::getScene() const { return Director::getInstance()->getRunningScene(); }

NullRenderer& TestDriver::getNullRenderer() const { return Director::getInstance()->getNullRenderer(); }

void TestDriver::advance(int frames, float dt) {
  Director* director = Director::getInstance();
  for (int i = 0; i < frames; ++i) {
    // The clock moves first, so code reading it during the frame sees the time at the frame's end.
    _clock.advance(dt);
    director->step(dt);
  }
}

void TestDriver::advanceTime(float seconds, float dt) {
  // A microsecond of slack so that 0.5 s at 1/60 s is 30 frames, not 31.
  int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) / dt - 1e-4));
  // Part frames round up: 0.26 s at 1/60 s is 15.6 frames and runs 16. Zero or negative seconds
  // still run one frame.
  advance(frames < 1 ? 1 : frames, dt);
}

void TestDriver::touchBegan(const Vec2& world, int id) {
  Director::getInstance()->getPlatformInput().touchBeganAt(id, world);
}
void TestDriver::touchMoved(const Vec2& world, int id) {
  Director::getInstance()->getPlatformInput().touchMovedAt(id, world);
}
void TestDriver::touchEnded(const Vec2& world, int id) {
  Director::getInstance()->getPlatformInput().touchEndedAt(id, world);
}
void TestDriver::touchCancelled(const Vec2& world, int id) {
  Director::getInstance()->getPlatformInput().touchCancelledAt(id, world);
}

void TestDriver::tap(const Vec2& world, int id) {
  touchBegan(world, id);
  touchEnded(world, id);
}

void TestDriver::drag(const Vec2& from, const Vec2& to, int steps, int id) {
  touchBegan(from, id);
  // At least one step, which also keeps the division below from dividing by zero.
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i) {
    // With 4 steps t is 0.25, 0.5, 0.75 and 1, so the last move lands on the end point. The touch
    // ends after the last frame, and its effects on later frames need another advance.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    touchMoved(from + (to - from) * t, id);
    advance(1);
  }
  touchEnded(to, id);
}

void TestDriver::keyPressed(KeyCode code) { Director::getInstance()->getPlatformInput().keyPressed(code); }
void TestDriver::keyReleased(KeyCode code) { Director::getInstance()->getPlatformInput().keyReleased(code); }
void TestDriver::pressKey(KeyCode code) {
  keyPressed(code);
  keyReleased(code);
}
void TestDriver::typeText(const std::string& text) { Director::getInstance()->getPlatformInput().textTyped(text); }

Node* TestDriver::findByName(const std::string& name, Node* root) const {
  std::vector<Node*> found = findAll([&](Node* node) { return node->getName() == name; }, root);
  return found.empty() ? nullptr : found.front();
}

Node* TestDriver::findByPath(const std::string& path, Node* root) const {
  Node* node = root ? root : getScene();
  std::size_t start = 0;
  // start may equal the length: for "menu/" the last segment is empty and the loop then ends with
  // the menu node.
  while (node && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty segments are skipped, so "/menu//ok" finds the same node as "menu/ok", and an empty
    // path gives the root itself.
    if (!segment.empty()) {
      Node* next = nullptr;
      for (Node* child : node->getChildren()) {
        // The first matching child is taken with no going back. If two children are called "menu"
        // and only the second holds "ok", "menu/ok" gives null.
        if (segment == "*" || child->getName() == segment) {
          next = child;
          break;
        }
      }
      node = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return node;
}

std::vector<Node*> TestDriver::findAll(const std::function<bool(Node*)>& match, Node* root) const {
  std::vector<Node*> found;
  Node* start = root ? root : getScene();
  if (start) collect(start, match, found);
  return found;
}

std::string TestDriver::dumpTree(Node* root) const {
  std::ostringstream out;
  const Node* start = root ? root : getScene();
  if (start) dump(start, 0, out);
  return out.str();
}

bool TestDriver::screenshot(const std::string& path) const {
  Director* director = Director::getInstance();
  // Draws first so that changes made since the last frame are in the picture; the manual clock
  // does not move.
  director->drawScene();
  return director->getRenderer().saveScreenshot(path);
}

}  // namespace engine
