// Standing points for the row configurations, and the camera over them.
#include <gtest/gtest.h>

#include "battle_view/stage/Formation.h"

namespace {

// Spacings are kept distinct so that a wrong one shows up in the expected points; the parity
// correction of 0.1 takes a tenth off some column steps below.
FormationTunables tunables() {
  FormationTunables t;
  t.unitSpacing = 100;
  t.groupSpacing = 50;
  t.groupToCenterDist = 80;
  t.verticalSpacing = 40;
  t.sameColumnOffset = 20;
  t.columnParityCorrection = 0.1f;
  return t;
}

// points[i] is the expected place of units[i], in list order, even when the units stand in another
// order.
struct Case {
  const char* what;
  std::vector<FormationUnit> units;
  int side;
  std::vector<engine::Vec2> points;
};

// Worked from the tunables: a pair's first unit is at 80 - 20 / 2 = 70. A pair behind a single
// unit is at 80 + 100 * 0.9 = 170, its first at 160. A single behind a pair is at 80 + 50 * 0.9 =
// 125, while singles in a file keep the full 50.
TEST(Formation, RowConfigurationsGiveTheirStandingPoints) {
  const Case cases[] = {
      {"one unit", {{0, 0}}, 1, {{80, 0}}},
      {"one unit on the left side", {{0, 0}}, 0, {{-80, 0}}},
      {"three rows of one", {{0, 0}, {1, 1000}, {2, 2000}}, 1, {{80, 0}, {130, 0}, {180, 0}}},
      // A pair: the first of it up and back by half the offset, the second down.
      {"a row of two", {{0, 0}, {0, 1}}, 1, {{70, 20}, {80, -20}}},
      // The first stands alone, the other two pair one column further.
      {"a row of three", {{0, 0}, {0, 1}, {0, 2}}, 1, {{80, 0}, {160, 20}, {170, -20}}},
      {"standing order, not list order", {{0, 2}, {0, 0}, {0, 1}}, 1, {{170, -20}, {80, 0}, {160, 20}}},
      {"a pair then a row of one", {{0, 0}, {0, 1}, {1, 1000}}, 1, {{70, 20}, {80, -20}, {125, 0}}},
  };
  for (const Case& c : cases) {
    const std::vector<engine::Vec2> points = computeFormation(c.units, c.side, tunables());
    ASSERT_EQ(points.size(), c.points.size()) << c.what;
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].x, c.points[i].x, 0.01f) << c.what << " unit " << i;
      EXPECT_NEAR(points[i].y, c.points[i].y, 0.01f) << c.what << " unit " << i;
    }
  }
}

// The wide case spans 1300, and 1334 / 1498 gives a scale near 0.89; the midpoint 50 is shifted
// back to the centre, about -44.5. The narrow case would give 1334 / 398, about 3.35, and is held
// at 1. No points at all also gives 1, even with 1.2 passed in.
TEST(Formation, TheCameraSpansEveryStandingPointAndNeverZoomsIn) {
  const CameraView wide = computeCamera({-600, -300, 300, 700}, 1334, 1.0f);
  EXPECT_NEAR(wide.scale, 1334.0f / (1300 + 198), 1e-4f);
  EXPECT_NEAR(wide.position.x, -(700 - 600) / 2.0f * wide.scale, 1e-3f);
  const CameraView narrow = computeCamera({-100, 100}, 1334, 1.0f);
  EXPECT_FLOAT_EQ(narrow.scale, 1.0f);
  EXPECT_FLOAT_EQ(narrow.position.x, 0.0f);
  const CameraView empty = computeCamera({}, 1334, 1.2f);
  EXPECT_FLOAT_EQ(empty.scale, 1.0f);
}

}  // namespace
