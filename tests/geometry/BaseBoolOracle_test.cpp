// Areas of union, difference and intersection of random overlapping outlines against Clipper, which
// works on the same corners scaled to integers.
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <random>
#include <vector>

#include "BoolFixture.h"

using namespace homara;
using namespace homara::test;

namespace {

constexpr double kScale = 1e6;  // Clipper's integer units per metre

// A star-shaped outline around (cx, cy): corners at random radii, so it never crosses itself.
std::vector<TVec3f> RandomStar(std::mt19937& random, int corners, float cx, float cy) {
  std::uniform_real_distribution<float> radius(0.4f, 1.5f);
  std::vector<TVec3f> points;
  for (int i = 0; i < corners; ++i) {
    const double angle = 2 * kPi * i / corners;
    const float r = radius(random);
    points.push_back({cx + r * float(std::cos(angle)), cy + r * float(std::sin(angle)), 0});
  }
  return points;
}

ClipperLib::Path ToPath(const std::vector<TVec3f>& points) {
  ClipperLib::Path path;
  for (const TVec3f& p : points)
    path.push_back(
        {ClipperLib::cInt(std::llround(p.x * kScale)), ClipperLib::cInt(std::llround(p.y * kScale))});
  return path;
}

double ClipperArea(const std::vector<TVec3f>& a, const std::vector<TVec3f>& b, int operation) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(ToPath(a), ClipperLib::ptSubject, true);
  clipper.AddPath(ToPath(b), ClipperLib::ptClip, true);
  const ClipperLib::ClipType type = operation == boolop::Union          ? ClipperLib::ctUnion
                                    : operation == boolop::Intersection ? ClipperLib::ctIntersection
                                                                        : ClipperLib::ctDifference;
  ClipperLib::Paths solution;
  clipper.Execute(type, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0;
  for (const ClipperLib::Path& path : solution) area += ClipperLib::Area(path);
  return area / (kScale * kScale);
}

}  // namespace

TEST_F(BoolTest, AreasAgreeWithClipperOnRandomOverlappingPairs) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> corners(3, 40);
  std::uniform_real_distribution<float> offset(-1.2f, 1.2f);
  int compared = 0, refused = 0;
  for (int pair = 0; pair < 200; ++pair) {
    const std::vector<TVec3f> a = RandomStar(random, corners(random), 0, 0);
    const std::vector<TVec3f> b = RandomStar(random, corners(random), offset(random), offset(random));
    for (const int operation : {boolop::Union, boolop::Difference, boolop::Intersection}) {
      SCOPED_TRACE(testing::Message() << "pair " << pair << " operation " << operation);
      TBaseBool op(operation);
      op.SetOperandA(*Line(a));
      op.SetOperandB(*Line(b));
      const double expected = ClipperArea(a, b, operation);
      if (!op.Execute(kBoolTolerance)) {
        // Only outlines that do not cross (one inside the other, or apart) may be refused.
        EXPECT_EQ(op.Failure(), TBoolFailure::TooFewCrossings);
        ++refused;
        continue;
      }
      ++compared;
      EXPECT_NEAR(CheckedArea(op, {0, 0, 1}), expected, 1e-4 * std::max(1.0, expected));
    }
  }
  EXPECT_GT(compared, 400);
  EXPECT_LT(refused, 200);
}
