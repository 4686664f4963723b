/*
 * Runs frames one at a time: tick() measures and caps the elapsed time, then hands it to step(),
 * which does the frame's work in a fixed order.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/AutoreleasePool.h"

namespace engine {

FrameLoop* FrameLoop::getInstance() {
  static FrameLoop loop;
  return &loop;
}

FrameLoop::FrameLoop() = default;

void FrameLoop::setClock(Clock* clock) {
  _clock = clock ? clock : &_steadyClock;
  // Times from two clocks cannot be compared, so the next tick starts over with a dt of 0.
  _haveLastTick = false;
}

bool FrameLoop::step(float dt) {
  if (!_running) return false;
  dt = std::max(dt, 0.0f);
  _queue.drain();
  _scheduler.update(dt);
  // At a time scale of 0.5, a dt of 0.02 reaches the hooks as 0.01.
  _lastDt = dt * _scheduler.getTimeScale();
  _totalTime += _lastDt;
  // Copied: a hook may add or remove hooks.
  const std::vector<Hook> hooks = _hooks;
  for (const auto& hook : hooks) hook.function(_lastDt);
  AutoreleasePool::getInstance()->clear();
  ++_frames;
  return true;
}

bool FrameLoop::tick() {
  if (!_running) return false;
  const double now = _clock->now();
  float dt = _haveLastTick ? static_cast<float>(now - _lastTick) : 0.0f;
  _lastTick = now;
  _haveLastTick = true;
  // The last tick is already stored, so time above the cap is dropped: a 2 second stall counts as
  // 0.25 and is not made up later.
  if (_maxDt > 0.0f) dt = std::min(dt, _maxDt);
  return step(dt);
}

void FrameLoop::restart() {
  _running = true;
  _haveLastTick = false;
}

int FrameLoop::addEndOfFrameHook(std::function<void(float dt)> hook) {
  const int id = _nextHookId++;
  _hooks.push_back(Hook{id, std::move(hook)});
  return id;
}

void FrameLoop::removeEndOfFrameHook(int id) {
  std::erase_if(_hooks, [id](const Hook& hook) { return hook.id == id; });
}

}  // namespace engine
