// Snapping through the real viewport under Xvfb: the pick buffer rendered offscreen over a fixed
// top view of a polyline (-4, 0) (0, 0) (4, 0), a line (-4, 2) (4, 2) and a line (-1, -2) (-1, 1)
// crossing the polyline; the tracer takes the candidate at the pointer and marks it.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <cmath>
#include <sstream>

#include "editing/DocumentBridge.h"
#include "editing/EditingConstants.h"
#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/Tracer.h"
#include "foundation/AppState.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "geometry/FaceBuilder.h"
#include "render/ViewerGL.h"
#include "render/ViewerLink.h"
#include "scene/LineGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

constexpr int kWidth = 240, kHeight = 180;
constexpr int kMarkerMode = 251;

// Draws the tracer's overlay as the document's overlay pass will.
class TMarkerTool : public TDocumentTool {
 public:
  explicit TMarkerTool(TRootGL& root) : root_(root) {}
  void RenderOverlay() override {
    // The root may have no tracer, as during TearDown, so the pointer is tested first.
    if (TTracerLink* tracer = root_.Tracer()) tracer->DrawOverlay();
  }

 private:
  TRootGL& root_;
};

// The fixture owns the tracer and lends the root a bare pointer to it. Viewer, link, root and
// bridge build on each other in that order, and TearDown undoes the chain from the far end.
class SnapGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppState() = {};
    EditingState() = {};
    viewer.ErrorBox = [](const QString&) {};
    link = std::make_unique<TViewerGLLink>(viewer);
    root = std::make_unique<TRootGL>(link.get());
    bridge = std::make_unique<TDocumentBridge>(*root, link.get(), &log);
    // Done after the root exists, because creating the document may load options from the working
    // folder, and before the tracer is made.
    OptionsRecord().SetDefaultOptions();
    tracer = CreateTracer(*root);
    root->SetTracer(tracer.get());
    a = Vertex(-4, 0);
    b = Vertex(0, 0);
    c = Vertex(4, 0);
    polyline = Line({a, b, c});
    upper = Line({Vertex(-4, 2), Vertex(4, 2)});
    // It meets the polyline at (-1, 0), away from either line's vertices and midpoints, so only an
    // intersection can explain a snap there. It ends below the upper line.
    crossing = Line({Vertex(-1, -2), Vertex(-1, 1)});
    viewer.resize(kWidth, kHeight);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    root->Camera().TopView();
    // The first paint gives the camera the viewport's size.
    Rebuild();
    const TVec3f box[] = {{-5, -3, 0}, {5, 3, 0}};
    root->Camera().ZoomExtents(box);
    Rebuild();
  }
  void TearDown() override {
    // The marker tool refers to the root and may still be active, so it is switched off before its
    // mode is unregistered and before the tracer and root go.
    root->SwitchTool(0);
    RegisterTool(kMarkerMode, nullptr);
    root->SetTracer(nullptr);
    tracer.reset();
    // The bridge was given the log, which is declared after it and would be destroyed first;
    // resetting the bridge here avoids that.
    bridge.reset();
    root.reset();
    link.reset();
  }

  TVertexGL* Vertex(float x, float y) { return new TVertexGL({x, y, 0}, &root->Points()); }
  // Vertices may be shared between lines, and the line is attached once it has its vertices. The
  // caller gets a bare pointer and must not delete it.
  TLineGL* Line(std::initializer_list<TVertexGL*> vertices) {
    auto* line = new TLineGL(nullptr);
    for (TVertexGL* v : vertices) line->AddVertex(v);
    root->Lines().Attach(line);
    return line;
  }
  void Rebuild() {
    root->Invalidate(dirty::Scene);
    viewer.grabFramebuffer();
    root->SelectManager().Table().RebuildPickBuffer();
  }
  // Takes a world point and not a vertex, so that midpoints and crossings can be aimed at too.
  std::pair<int, int> Screen(const TVec3f& p) const {
    const TScreenPoint s = root->Camera().WorldToScreen(p);
    return {static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y))};
  }
  // Returns the first highlighted candidate, or null if none is. It belongs to the assistant's
  // list, so fetch it again after each TrackPointer.
  const TSnapAbleCoord* Highlighted() const {
    for (const auto& c : tracer->Assistant().Candidates())
      if (c->Highlighted) return c.get();
    return nullptr;
  }

  TViewerGL viewer;
  std::unique_ptr<TViewerGLLink> link;
  std::unique_ptr<TRootGL> root;
  std::unique_ptr<TDocumentBridge> bridge;
  std::ostringstream log;
  std::unique_ptr<TBaseTracer> tracer;
  TVertexGL *a = nullptr, *b = nullptr, *c = nullptr;
  TLineGL *polyline = nullptr, *upper = nullptr, *crossing = nullptr;
};

}  // namespace

TEST_F(SnapGuiTest, SnappingIsOffUntilSwitchedOnAndThePointFollowsThePlane) {
  const auto [ax, ay] = Screen(a->Position());
  tracer->TrackPointer(ax + 3, ay);
  EXPECT_FALSE(tracer->Snapped());
  EXPECT_TRUE(tracer->Assistant().Candidates().empty());
  EXPECT_TRUE(tracer->Valid());
  // The pointer is three pixels from a, where the next test snaps. With snapping off the point is
  // simply where the pointer meets the plane, so it differs from a.
  EXPECT_NE(tracer->Point(), a->Position());
  EXPECT_EQ(tracer->Point().z, 0);
}

TEST_F(SnapGuiTest, APointerThreePixelsFromALinesEndLandsExactlyOnTheEnd) {
  tracer->ToggleSnap();
  for (const TVertexGL* end : {a, c}) {
    const auto [x, y] = Screen(end->Position());
    // Each end is approached from inside the polyline, so the line itself competes with its end
    // vertex.
    tracer->TrackPointer(end == a ? x + 3 : x - 3, y);
    EXPECT_TRUE(tracer->Snapped());
    EXPECT_EQ(tracer->Point(), end->Position());
    ASSERT_NE(Highlighted(), nullptr);
    EXPECT_EQ(Highlighted()->Type, snap::Node);
  }
}

TEST_F(SnapGuiTest, AMidpointBeatsTheOnLinePointAtTheSameDistance) {
  tracer->ToggleSnap();
  const auto [mx, my] = Screen({0, 2, 0});
  tracer->TrackPointer(mx + 3, my);
  EXPECT_TRUE(tracer->Snapped());
  // Compared exactly: the point must be the midpoint itself, not the place under the pointer three
  // pixels away.
  EXPECT_EQ(tracer->Point(), (TVec3f{0, 2, 0}));
  ASSERT_NE(Highlighted(), nullptr);
  EXPECT_EQ(Highlighted()->Type, snap::Midpoint);
  // The midpoint comes from the edge under the pointer, and that edge starts at the upper line's
  // first vertex.
  EXPECT_EQ(tracer->Assistant().CurrentEdge()->VertexA, upper->Vertex(0));

  // Farther along, the point slides on the line.
  tracer->TrackPointer(mx + 20, my);
  ASSERT_NE(Highlighted(), nullptr);
  EXPECT_EQ(Highlighted()->Type, snap::OnLine);
  EXPECT_NEAR(tracer->Point().y, 2.0f, 1e-6);
  // Still on the line at y = 2, but clear of the midpoint at x = 0.
  EXPECT_GT(tracer->Point().x, 0.3f);
}

TEST_F(SnapGuiTest, AVertexOnALineWinsOverTheLine) {
  tracer->ToggleSnap();
  const auto [bx, by] = Screen(b->Position());
  // One pixel off in both directions, where b and the two segments that meet there are all within
  // reach.
  tracer->TrackPointer(bx + 1, by + 1);
  EXPECT_EQ(tracer->Point(), b->Position());
  ASSERT_NE(Highlighted(), nullptr);
  EXPECT_EQ(Highlighted()->Type, snap::Node);
  EXPECT_EQ(tracer->Assistant().CurrentNode(), b);
}

TEST_F(SnapGuiTest, TheCrossingOfTwoLinesIsAnIntersection) {
  tracer->ToggleSnap();
  const auto [x, y] = Screen({-1, 0, 0});
  tracer->TrackPointer(x + 3, y);
  ASSERT_NE(Highlighted(), nullptr);
  EXPECT_EQ(Highlighted()->Type, snap::Intersection);
  // An intersection is computed from two edges and not read from a vertex, hence the tolerance.
  EXPECT_NEAR(tracer->Point().x, -1.0f, 1e-5);
  EXPECT_NEAR(tracer->Point().y, 0.0f, 1e-5);
}

TEST_F(SnapGuiTest, TheChosenCandidateIsMarkedInTheSnappedColour) {
  // The mode must be registered before SwitchTool can create the tool.
  RegisterTool(kMarkerMode, [](TRootGL& r) { return std::make_unique<TMarkerTool>(r); });
  root->SwitchTool(kMarkerMode);
  tracer->ToggleSnap();
  const auto [ax, ay] = Screen(a->Position());
  tracer->TrackPointer(ax + 2, ay);
  ASSERT_TRUE(tracer->Snapped());
  // Grabbing repaints, which draws the tool's overlay. The RGB888 format has no alpha, so pixels
  // compare directly with the opaque colour from qRgb.
  const QImage image = viewer.grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  const TRgb snapped = IniRecord().DisplayColours[kColourSnapped];
  const QRgb want = qRgb(snapped.r, snapped.g, snapped.b);
  // The node glyph is a hollow square 13 pixels across with a 2-pixel border.
  EXPECT_EQ(image.pixel(ax - 6, ay), want);
  // Thirteen pixels reach 6 to each side of the vertex, and the border takes offsets 5 and 6. The
  // square is centred on a and not on the pointer: around the pointer its left edge would be at ax
  // - 4.
  EXPECT_EQ(image.pixel(ax - 5, ay - 3), want);
  EXPECT_EQ(image.pixel(ax + 6, ay + 6), want);
  EXPECT_NE(image.pixel(ax - 8, ay), want);
  // Offset 8 is outside the square and offset 3 is in its hollow, three rows above the polyline so
  // that the line cannot colour it.
  EXPECT_NE(image.pixel(ax - 3, ay - 3), want);

  // Snapping off: no marker.
  tracer->ToggleSnap();
  // The pointer has not moved since; switching off is enough to remove the marker at the next
  // paint.
  const QImage plain = viewer.grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  EXPECT_NE(plain.pixel(ax - 6, ay), want);
}

// A face tilted about the y axis, z = x / 2, over x 1.5..3.5 and y -2.5..-0.5 (clear of the lines).
class FaceSnapGuiTest : public SnapGuiTest {
 protected:
  void SetUp() override {
    SnapGuiTest::SetUp();
    std::vector<TVertexGL*> corners;
    for (const auto& [x, y] : {std::pair{1.5f, -2.5f}, {3.5f, -2.5f}, {3.5f, -0.5f}, {1.5f, -0.5f}})
      corners.push_back(new TVertexGL({x, y, x / 2}, &root->Points()));
    TLineGL* outline = Line({corners[0], corners[1], corners[2], corners[3]});
    outline->SetKind(TObjectKind::ClosedLine);
    ASSERT_NE(CreateFaceFromLine(root->Meshes(), outline, false, 1e-5f), nullptr);
    Rebuild();
  }
  static float Slope(const TVec3f& p) { return p.z - p.x / 2; }
};

TEST_F(FaceSnapGuiTest, OnFaceIsOffByDefaultAndOnceOnThePointLiesOnTheFaceAndThePlaneTurnsToIt) {
  tracer->ToggleSnap();
  const auto [x, y] = Screen({2.6f, -1.3f, 1.3f});
  tracer->TrackPointer(x, y);
  EXPECT_FALSE(tracer->Snapped());
  EXPECT_EQ(tracer->Point().z, 0) << "the ground plane, through the face";

  OptionsRecord().SetSnapSwitch(kSnapOnFace, true);
  tracer->TrackPointer(x + 1, y);
  ASSERT_TRUE(tracer->Snapped());
  ASSERT_NE(Highlighted(), nullptr);
  EXPECT_EQ(Highlighted()->Type, snap::OnFace);
  EXPECT_NEAR(Slope(tracer->Point()), 0, 1e-5);
  EXPECT_NEAR(tracer->Point().y, -1.3f, 0.05f);
  const TVec4f plane = tracer->Plane();
  const float n = std::sqrt(1.25f);
  EXPECT_NEAR(std::abs(plane.x), 0.5f / n, 1e-5);
  EXPECT_NEAR(std::abs(plane.z), 1.0f / n, 1e-5);
  EXPECT_NEAR(plane.x * 2 + plane.z * 1 + plane.w, 0, 1e-5) << "through (2, y, 1)";

  // The point follows the pointer on every move, still on the face.
  tracer->TrackPointer(x + 15, y - 10);
  ASSERT_TRUE(tracer->Snapped());
  EXPECT_NEAR(Slope(tracer->Point()), 0, 1e-5);
  EXPECT_GT(tracer->Point().x, 2.7f);
}

TEST_F(FaceSnapGuiTest, FaceOnlyTrackingSnapsToFacesWhateverTheSwitchesAndNothingElse) {
  tracer->ToggleSnap();
  const auto [fx, fy] = Screen({2.5f, -1.5f, 1.25f});
  tracer->TrackFaceOnly(fx, fy);
  ASSERT_TRUE(tracer->Snapped());
  ASSERT_NE(Highlighted(), nullptr);
  EXPECT_EQ(Highlighted()->Type, snap::OnFace);
  EXPECT_NEAR(Slope(tracer->Point()), 0, 1e-5);

  // Off the face the point runs on the working plane, which is now the face's plane; a vertex
  // under the pointer is no candidate.
  const auto [ax, ay] = Screen(a->Position());
  tracer->TrackFaceOnly(ax + 1, ay);
  EXPECT_FALSE(tracer->Snapped());
  EXPECT_TRUE(tracer->Valid());
  EXPECT_NE(tracer->Point(), a->Position());
  EXPECT_NEAR(Slope(tracer->Point()), 0, 1e-4);
  EXPECT_EQ(Highlighted(), nullptr);

  // The usual search afterwards knows nodes again.
  tracer->TrackPointer(ax + 1, ay);
  EXPECT_EQ(tracer->Point(), a->Position());
}
