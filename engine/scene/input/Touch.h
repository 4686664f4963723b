#pragma once
// One finger (or the mouse) on the screen. Locations are in world (design) space; the
// "in view" forms are window pixels with the origin at the top left.

#include "engine/core/Ref.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Touch : public Ref {
 public:
  static Touch* create(int id, const Vec2& location, const Vec2& locationInView);

  int getID() const { return _id; }
  const Vec2& getLocation() const { return _location; }
  const Vec2& getPreviousLocation() const { return _previousLocation; }
  const Vec2& getStartLocation() const { return _startLocation; }
  // Movement since the previous location.
  Vec2 getDelta() const { return _location - _previousLocation; }
  const Vec2& getLocationInView() const { return _locationInView; }
  const Vec2& getPreviousLocationInView() const { return _previousLocationInView; }
  const Vec2& getStartLocationInView() const { return _startLocationInView; }
  // Pressure is not measured on our platforms.
  float getCurrentForce() const { return 0.0f; }
  float getMaxForce() const { return 0.0f; }

  // A new position: the current one becomes the previous one.
  void moveTo(const Vec2& location, const Vec2& locationInView);

 private:
  Touch(int id, const Vec2& location, const Vec2& locationInView);

  int _id;
  Vec2 _location, _previousLocation, _startLocation;
  Vec2 _locationInView, _previousLocationInView, _startLocationInView;
};

}  // namespace engine
