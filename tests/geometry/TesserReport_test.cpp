// What the triangulator could not keep as given is told to its caller and to the run log:
// holes left out, constraints dropped, outlines refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "TesserFixture.h"
#include "foundation/ProgramFolder.h"
#include "foundation/RunLog.h"
#include "foundation/UIBridge.h"
#include "geometry/GeometryConstants.h"

using namespace homara;
using namespace homara::test;

namespace {

struct TShortfall {
  const char* name;
  std::vector<std::vector<TVec3f>> rings;
  std::vector<std::pair<int, int>> constraints;  // (ring, corner) pairs, flattened two at a time
  int holesLeftOut = 0;
  int constraintsDropped = 0;
  bool refused = false;
  bool crossesItself = false;
  int triangles = -1;
  double area = -1;
  std::vector<std::uint8_t> diagnostics;
};

std::vector<TVec3f> Square(float x, float y, float size) {
  return {{x, y, 0}, {x + size, y, 0}, {x + size, y + size, 0}, {x, y + size, 0}};
}

}  // namespace

// Each shortfall makes Execute answer false, shows in the report and goes to the run log once;
// what could be kept is kept.
TEST_F(TesserTest, ShortfallsAreReportedAndWhatCanBeKeptIsKept) {
  const std::vector<TShortfall> cases = {
      {"hole outside the outline",
       {Square(0, 0, 4), Square(6, 1, 1)},
       {},
       1,
       0,
       false,
       false,
       2,
       16,
       {tesslog::HoleLeftOut}},
      {"hole across the outline",
       {Square(0, 0, 4), Square(3, 1, 2)},
       {},
       1,
       0,
       false,
       false,
       2,
       16,
       {tesslog::HoleLeftOut}},
      {"hole inside a hole",
       {Square(0, 0, 10), Square(2, 2, 6), Square(4, 4, 2)},
       {},
       1,
       0,
       false,
       false,
       -1,
       64,
       {tesslog::HoleLeftOut}},
      {"holes across each other",
       {Square(0, 0, 10), Square(2, 2, 3), Square(4, 4, 3)},
       {},
       1,
       0,
       false,
       false,
       -1,
       91,
       {tesslog::HoleLeftOut}},
      {"constraints across each other",
       {Square(0, 0, 4)},
       {{0, 0}, {0, 2}, {0, 1}, {0, 3}},
       0,
       1,
       false,
       false,
       2,
       16,
       {tesslog::ConstraintDropped}},
      {"constraint outside a concave outline",
       {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 1, 0}, {0, 4, 0}}},
       {{0, 2}, {0, 4}},
       0,
       1,
       false,
       false,
       3,
       10,
       {tesslog::ConstraintDropped}},
      {"outline crossing itself",
       {{{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}},
       {},
       0,
       0,
       true,
       true,
       0,
       0,
       {tesslog::OutlineRefused}},
      // Found by fuzzing: after the spike along y = 1 cancels, the lobe stands free inside the
      // face of the other lobe and was filled on top of it.
      {"outline with a lobe inside itself",
       {{{2.578125f, 4, 0},
         {4.2421875f, 4, 0},
         {1.3515625f, 1, 0},
         {1.015625f, 1, 0},
         {0, 0, 0},
         {0.3515625f, 1, 0},
         {1.3515625f, 1, 0},
         {-8.78125f, -8, 0}}},
       {},
       0,
       0,
       true,
       true,
       0,
       0,
       {tesslog::OutlineRefused}},
      {"outline of two corners",
       {{{0, 0, 0}, {2, 2, 0}}},
       {},
       0,
       0,
       true,
       false,
       0,
       0,
       {tesslog::OutlineRefused}},
  };
  for (const TShortfall& c : cases) {
    SCOPED_TRACE(c.name);
    contours_.Clear();
    lines_.clear();
    vertices_.clear();
    std::vector<std::vector<TVertexGL*>> rings;
    for (const auto& ring : c.rings) {
      rings.push_back(Vertices(ring));
      Contour(rings.back());
    }
    std::vector<TVertexGL*> pairs;
    for (const auto& [ring, k] : c.constraints) pairs.push_back(rings[std::size_t(ring)][std::size_t(k)]);
    TBaseTesser tesser;
    std::vector<std::uint8_t> diagnostics;
    tesser.OnDiagnostic = [&](std::uint8_t code) { diagnostics.push_back(code); };
    tesser.AddConstraints(pairs);
    tesser.SetContours(&contours_);
    EXPECT_FALSE(tesser.Execute(kTolerance));
    const TTesserReport& report = tesser.Report();
    EXPECT_FALSE(report.Succeeded());
    EXPECT_EQ(report.HolesLeftOut, c.holesLeftOut);
    EXPECT_EQ(report.ConstraintsDropped, c.constraintsDropped);
    EXPECT_EQ(report.Refused, c.refused);
    EXPECT_EQ(report.CrossesItself, c.crossesItself);
    EXPECT_EQ(diagnostics, c.diagnostics);
    if (c.triangles >= 0) {
      EXPECT_EQ(tesser.TriangleCount(), c.triangles);
    }
    EXPECT_NEAR(CheckedArea(tesser), c.area, 1e-4);
    EXPECT_EQ(tesser.Constraints().Count(), int(c.constraints.size() / 2) - c.constraintsDropped);
  }
}

namespace {

class TStampBridge : public TUIBridge {
 public:
  TRunLogStamp stamp{7, 3, 0};
  void Notify(int) override {}
  bool Request(int code, void* data) override {
    if (code != kRunLogStampRequest) return false;
    *static_cast<TRunLogStamp*>(data) = stamp;
    return true;
  }
};

}  // namespace

// Without a receiver of its own the triangulator writes its shortfalls to the run log, with the
// state of the program and the shortfall's sub-code.
TEST_F(TesserTest, AHoleLeftOutIsWrittenToTheRunLog) {
  TStampBridge bridge;
  InstallUIBridge(&bridge);
  Contour(Vertices(Square(0, 0, 4)));
  Contour(Vertices(Square(6, 1, 1)));
  TBaseTesser tesser;
  Run(tesser);
  InstallUIBridge(nullptr);
  std::ifstream in(ProgramFilePath("Run.Log"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string expected =
      " : " + std::to_string(DiagnosticCode(bridge.stamp, tesslog::HoleLeftOut)) + "\r\n";
  EXPECT_NE(text.str().find(expected), std::string::npos) << text.str();
}
