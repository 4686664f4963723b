/*
 * Lays out one side's units and fits the camera to standing points. computeFormation walks the
 * units in standing order with a running x, each point building on the one before, and stores the
 * results under the input indices. computeCamera turns x values into a scale and a position.
 */
#include "battle_view/stage/Formation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

std::vector<engine::Vec2> computeFormation(const std::vector<FormationUnit>& units, int sideIndex,
                                           const FormationTunables& t) {
  std::vector<std::size_t> order(units.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return units[a].standingValue < units[b].standingValue; });
  std::vector<engine::Vec2> points(units.size());
  const float side = sideIndex == 1 ? 1.0f : -1.0f;
  float x = 0;
  int previousRow = 0;
  int previousKind = 0;
  int previousColumn = -1;
  bool first = true;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const FormationUnit& unit = units[order[i]];
    int n = 0;
    int j = 0;
    for (std::size_t other = 0; other < order.size(); ++other) {
      if (units[order[other]].row != unit.row) continue;
      if (other < i) ++j;
      ++n;
    }
    int p = j % 2;
    int k = j / 2;
    int kind = 2;
    if (n % 2 == 1) {
      if (j == 0) {
        kind = 1;
      } else {
        // The row's first unit stands alone: the pairs behind it shift by one.
        if (p == 1) k += 1;
        p = 1 - p;
      }
    }
    const bool rowChanged = !first && unit.row != previousRow;
    engine::Vec2 point;
    if (first) {
      point = {x + t.groupToCenterDist, t.globalOffsetY};
    } else if (rowChanged) {
      point = {x + t.groupSpacing, t.globalOffsetY};
    } else {
      point = {x, t.globalOffsetY};
    }
    if (kind == 2) {
      point.x += p == 0 ? -t.sameColumnOffset / 2 : t.sameColumnOffset / 2;
      point.y += p == 0 ? t.verticalSpacing / 2 : -t.verticalSpacing / 2;
    }
    // With the default tunables on side 1, a row of three has its lone unit at x 0 and both units
    // of the pair at 108: 120 for the new column less 12 for the change from single to pair.
    if (!first && k != previousColumn && k > 0) point.x += t.unitSpacing;
    if (!first && kind != previousKind) {
      if (!rowChanged)
        point.x -= t.unitSpacing * t.columnParityCorrection;
      else if (previousKind == 2 && kind == 1)
        point.x -= t.groupSpacing * t.columnParityCorrection;
    }
    x = point.x;
    points[order[i]] = {point.x * side, point.y};
    previousRow = unit.row;
    previousKind = kind;
    previousColumn = k;
    first = false;
  }
  return points;
}

CameraView computeCamera(const std::vector<float>& xs, float visibleWidth, float zoom) {
  // Starting both bounds at 0 keeps the centre in the span even when all units stand on one side.
  float minX = 0;
  float maxX = 0;
  for (float x : xs) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
  }
  // For x from -300 to 502, zoom 1 and width 500, the span is 1000, the scale 0.5, the offset -101
  // and the position -50.5. The width as a floor keeps the scale at 1 or below.
  const float span = std::max(((maxX - minX) + 198.0f) * zoom, visibleWidth);
  CameraView view;
  view.scale = visibleWidth / span;
  const float offset = -(std::fabs(maxX) - std::fabs(minX)) / 2.0f;
  view.position = {offset * view.scale, 0};
  return view;
}
