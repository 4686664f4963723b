#pragma once
// Where a side's units stand and where the camera looks. Pure arithmetic over rows and
// standing order, filled from the battle layout's tunables, so it is tested on its own.

#include <vector>

#include "engine/scene/Geometry.h"

struct FormationTunables {
  float globalOffsetY = 0;
  float unitSpacing = 120.0f;
  float groupSpacing = 0;
  float groupToCenterDist = 0;
  float verticalSpacing = 0;
  float sameColumnOffset = 0;
  float columnParityCorrection = 0.1f;
};

struct FormationUnit {
  int row = 0;            // the unit's standing row
  int standingValue = 0;  // row * 1000 + place in the row
};

// Standing points of one side's units, in the order given. Side 0 stands on the left
// (negative x), side 1 on the right.
std::vector<engine::Vec2> computeFormation(const std::vector<FormationUnit>& units, int sideIndex,
                                           const FormationTunables& tunables);

struct CameraView {
  engine::Vec2 position;
  float scale = 1.0f;
};

// The camera that shows every standing x in `xs` on a visible width.
CameraView computeCamera(const std::vector<float>& xs, float visibleWidth, float zoom);
