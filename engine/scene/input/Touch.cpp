/*
 * Keeps the current, previous and start position of a touch in both coordinate spaces. All three
 * begin equal, so the delta is zero until the first move.
 */
#include "engine/scene/input/Touch.h"

#include "engine/core/Autorelease.h"

namespace engine {

Touch::Touch(int id, const Vec2& location, const Vec2& locationInView)
    : _id(id),
      _location(location),
      _previousLocation(location),
      _startLocation(location),
      _locationInView(locationInView),
      _previousLocationInView(locationInView),
      _startLocationInView(locationInView) {}

Touch* Touch::create(int id, const Vec2& location, const Vec2& locationInView) {
  return autoreleased(new Touch(id, location, locationInView));
}

void Touch::moveTo(const Vec2& location, const Vec2& locationInView) {
  // Saved before the overwrite: moving from (10, 10) to (13, 14) gives a delta of (3, 4). The
  // start location stays put.
  _previousLocation = _location;
  _previousLocationInView = _locationInView;
  _location = location;
  _locationInView = locationInView;
}

}  // namespace engine
