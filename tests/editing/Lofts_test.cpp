// Lofts in a document: the sweep's rings and quads, the faults of the mitre sweep, following
// their lines through edits and undo, the relative angle property, and explode into contours.
#include <gtest/gtest.h>

#include <cmath>

#include "EditingTestSupport.h"
#include "editing/DocumentCommands.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "editing/SceneVertices.h"
#include "editing/SelectManager.h"
#include "foundation/IniRecord.h"
#include "foundation/VectorLists.h"
#include "geometry/FaceBuilder.h"
#include "scene/LineGL.h"
#include "scene/LoftGL.h"
#include "scene/LoftSweep.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

using namespace homara;
using namespace homara::test;

namespace {

constexpr float kTol = 1e-4f;

struct TLoftDoc {
  TLoftDoc() {
    IniRecord().UndoLevels = 10;
    root.Recycle().Clear();
  }
  TLineGL* Line(std::vector<TVec3f> points, bool closed) {
    auto* line = new TLineGL();
    for (const TVec3f& p : points) line->AddVertex(new TVertexGL(p, &root.Points()));
    line->SetKind(closed ? TObjectKind::ClosedLine : TObjectKind::OpenLine);
    root.Lines().Attach(line);
    return line;
  }
  TLoftGL* Loft(TLineGL* path, TLineGL* profile) {
    auto* loft = new TLoftGL(nullptr);
    loft->SetPath(path);
    loft->SetProfile(profile);
    loft->SetContainer(&root.Meshes());
    return loft;
  }
  void Frame() { FinishFrame(root); }

  TCleanState clean;
  TFakeUI ui;
  TCountingViewport viewport;
  TRootGL root{&viewport};
};

// Every point finite, every index inside the points, one normal per quad.
void ExpectSound(const TLoftGL& loft) {
  for (const TVec3f& p : loft.Points()) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
  for (std::int32_t i : loft.Indices()) EXPECT_LT(i, loft.VertexCount());
  EXPECT_EQ(loft.NormalCount(), loft.QuadCount());
}

const std::vector<TVec3f> kProfile3 = {{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}};

struct TShapeCase {
  const char* name;
  std::vector<TVec3f> path;
  bool pathClosed;
  std::vector<TVec3f> profile;
  bool profileClosed;
  int vertices, quads;
};

}  // namespace

TEST(Lofts, RingsAndQuadsFollowTheLinesOpenOrClosed) {
  const std::vector<TVec3f> path4 = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}};
  const TShapeCase cases[] = {
      {"open profile, open path", path4, false, kProfile3, false, 12, 6},
      {"open profile, closed path", path4, true, kProfile3, false, 12, 8},
      {"closed profile, open path", path4, false, kProfile3, true, 12, 9},
      {"closed profile, closed path", path4, true, kProfile3, true, 12, 12},
      {"two-point profile", {{0, 0, 0}, {2, 0, 0}}, false, {{0, 0, 0}, {0, 1, 0}}, false, 4, 1},
  };
  for (const TShapeCase& c : cases) {
    TLoftDoc d;
    TLoftGL* loft = d.Loft(d.Line(c.path, c.pathClosed), d.Line(c.profile, c.profileClosed));
    EXPECT_EQ(loft->VertexCount(), c.vertices) << c.name;
    EXPECT_EQ(loft->QuadCount(), c.quads) << c.name;
    EXPECT_EQ(loft->IndexCount(), 4 * c.quads) << c.name;
    ExpectSound(*loft);
    loft->SetSmooth(true);
    EXPECT_EQ(loft->NormalCount(), loft->VertexCount()) << c.name;
  }
}

TEST(Lofts, RingZeroFacesAlongThePathAndKeepsItsShape) {
  TLoftDoc d;
  // A profile drawn flat on the ground, swept along a horizontal path.
  TLoftGL* loft = d.Loft(d.Line({{0, 0, 0}, {3, 0, 0}}, false),
                         d.Line({{5, 5, 0}, {5.5f, 5, 0}, {5.5f, 5.5f, 0}}, false));
  ASSERT_EQ(loft->VertexCount(), 6);
  // Its first point lies on the path's first vertex, its ring stands across the path.
  EXPECT_NEAR(Distance(loft->Point(0), {0, 0, 0}), 0, 1e-6f);
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(loft->Point(j).x, 0, 1e-5f);
    EXPECT_NEAR(loft->Point(3 + j).x, 3, 1e-5f);
  }
  EXPECT_NEAR(Distance(loft->Point(0), loft->Point(1)), 0.5f, 1e-5f);
  EXPECT_NEAR(Distance(loft->Point(1), loft->Point(2)), 0.5f, 1e-5f);
  EXPECT_NEAR(loft->Area(), 3.0f, 1e-4f);
}

// The sweep used to leave out a point whose line ran parallel to a mitre plane, and a zero-length
// path segment gave no plane at all: rings lost points and the quads and colour tables no longer
// matched the vertices.
TEST(Lofts, EveryStationKeepsAFullRing) {
  struct TCase {
    const char* name;
    std::vector<TVec3f> path;
  };
  const TCase cases[] = {
      {"repeated vertex", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
      {"repeated first vertex", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
      {"path folding back on itself", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}}},
      {"fold back at the end of a closed path", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0}}},
  };
  for (const TCase& c : cases) {
    TLoftDoc d;
    TLineGL* path = d.Line(c.path, std::string(c.name).find("closed") != std::string::npos);
    TLoftGL* loft = d.Loft(path, d.Line(kProfile3, false));
    loft->SetVertexColoring(true);
    EXPECT_EQ(loft->VertexCount(), 12) << c.name;
    EXPECT_EQ(loft->MaterialCount(), 12 + 2 * 4 + 2 * 3) << c.name;
    ExpectSound(*loft);
    d.Frame();
    path->Vertex(3)->SetPosition({2, 2, 0});
    d.Frame();
    EXPECT_EQ(loft->VertexCount(), 12) << c.name;
    ExpectSound(*loft);
  }
}

TEST(Lofts, RelativeAngleTypedNegativeIsStoredModulo360) {
  TLoftDoc d;
  TLoftGL* loft = d.Loft(d.Line({{0, 0, 0}, {0, 0, 1}}, false), d.Line(kProfile3, false));
  const TVec3f before = loft->Point(1);
  TPropertyInfo info = TPropertyInfo::Make(TPropertyKind::Integer, "");
  info.Value = -90;
  loft->SetProperty(9, info);
  EXPECT_EQ(loft->RelativeAngle(), 270);
  // The ring turned a quarter about the path, keeping its distance from the first point.
  EXPECT_NEAR(Dot(before, loft->Point(1)), 0, 1e-5f);
  EXPECT_NEAR(Length(loft->Point(1)), Length(before), 1e-5f);
  info.Value = 725;
  loft->SetProperty(9, info);
  EXPECT_EQ(loft->RelativeAngle(), 5);
}

TEST(Lofts, RemovingThePathOrTheProfileDetachesTheLoft) {
  for (int which = 0; which < 2; ++which) {
    TLoftDoc d;
    TLineGL* path = d.Line({{0, 0, 0}, {0, 0, 1}}, false);
    TLineGL* profile = d.Line(kProfile3, false);
    TLoftGL* loft = d.Loft(path, profile);
    d.Frame();
    d.root.DeleteObject(which == 0 ? path : profile);
    d.Frame();
    EXPECT_EQ(d.root.Meshes().Count(), 0) << which;
    EXPECT_EQ(loft->Owner(), nullptr) << which;
    d.root.Undo();
    d.Frame();
    EXPECT_EQ(d.root.Meshes().Count(), 1) << which;
    EXPECT_EQ(path->UseCount(), 1) << which;
  }
}

TEST(Lofts, MovingAPathVertexRegeneratesAndUndoRestores) {
  TLoftDoc d;
  TLineGL* path = d.Line({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, false);
  TLoftGL* loft = d.Loft(path, d.Line(kProfile3, false));
  d.Frame();
  const std::vector<TVec3f> before = loft->Points();
  path->Vertex(2)->SetPosition({2, 0, 1});
  d.Frame();
  EXPECT_NEAR(loft->Point(6).x, 2, 1e-5f);
  EXPECT_NE(loft->Points(), before);
  d.root.Undo();
  d.Frame();
  EXPECT_EQ(loft->Points(), before);
  d.root.Redo();
  d.Frame();
  EXPECT_NEAR(loft->Point(6).x, 2, 1e-5f);
}

TEST(Lofts, ExplodeGivesOneContourPerBandAndLinesAlongThePath) {
  struct TCase {
    const char* name;
    bool pathClosed, profileClosed;
    int faces, newLines;
  };
  const TCase cases[] = {
      {"open and open", false, false, 2, 2},
      {"closed profile", false, true, 3, 3},
      {"closed path", true, false, 2, 3},
  };
  for (const TCase& c : cases) {
    TLoftDoc d;
    TLineGL* path = d.Line({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, c.pathClosed);
    TLineGL* profile = d.Line(kProfile3, c.profileClosed);
    TLoftGL* loft = d.Loft(path, profile);
    loft->SetColor({10, 20, 30});
    // The summed area vector of a surface depends on its outline and facing only, so the pieces
    // together must have the loft's.
    TVec3f loftFacing{};
    for (int q = 0; q < loft->QuadCount(); ++q) {
      const auto corner = [&](int c) {
        return loft->Point(loft->Indices()[static_cast<std::size_t>(4 * q + c)]);
      };
      loftFacing += Cross(corner(1) - corner(0), corner(2) - corner(0)) +
                    Cross(corner(2) - corner(0), corner(3) - corner(0));
    }
    d.Frame();
    // Through the explode command (分解), as the menu runs it.
    d.root.SelectManager().SelectByName(loft->Name());
    ASSERT_TRUE(ExplodeSelection(d.root)) << c.name;
    d.Frame();
    ASSERT_EQ(d.root.Meshes().Count(), c.faces) << c.name;
    TVec3f piecesFacing{};
    for (int i = 0; i < d.root.Meshes().Count(); ++i) {
      const TMeshGL* face = d.root.Meshes().Face(i);
      for (int t = 0; t < face->TriangleCount(); ++t)
        piecesFacing += Cross(face->Corner(3 * t + 1) - face->Corner(3 * t),
                              face->Corner(3 * t + 2) - face->Corner(3 * t));
      EXPECT_EQ(face->Kind(), TObjectKind::Contour) << c.name;
      const TRgb color = face->Color();
      EXPECT_EQ(color.r + color.g + color.b, 60) << c.name;
      EXPECT_GT(face->Area(), 0.0f) << c.name;
    }
    EXPECT_NEAR(Distance(piecesFacing, loftFacing), 0, 1e-4f) << c.name;
    // The path and profile went with the loft; the new lines are all closed.
    EXPECT_EQ(d.root.Lines().Count(), c.newLines) << c.name;
    for (int i = 0; i < d.root.Lines().Count(); ++i)
      EXPECT_EQ(d.root.Lines().Line(i)->Kind(), TObjectKind::ClosedLine) << c.name;
    d.root.Undo();
    d.Frame();
    EXPECT_EQ(d.root.Meshes().Count(), 1) << c.name;
    EXPECT_EQ(d.root.Meshes().Face(0), loft) << c.name;
  }
}

TEST(Lofts, VertexColoursMixThePathStationWithTheProfilePoint) {
  TLoftDoc d;
  TLineGL* path = d.Line({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, false);
  TLineGL* profile = d.Line(kProfile3, false);
  TLoftGL* loft = d.Loft(path, profile);
  loft->SetMaterialMode(TMaterialMode::VertexColors);
  ASSERT_EQ(loft->MaterialCount(), 9 + 3 + 3 + 3 + 3);
  const std::uint32_t base = loft->Material()[0];
  loft->SetVertexColor(path->Vertex(1), 0xFF0000FFu);
  loft->SetVertexColor(profile->Vertex(2), 0xFFFF0000u);
  const auto mean = [](std::uint32_t a, std::uint32_t b) {
    std::uint32_t m = 0;
    for (int s = 0; s < 32; s += 8) m |= ((((a >> s) & 0xFF) + ((b >> s) & 0xFF)) / 2) << s;
    return m;
  };
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) {
      const std::uint32_t station = k == 1 ? 0xFF0000FFu : base;
      const std::uint32_t point = j == 2 ? 0xFFFF0000u : base;
      EXPECT_EQ(loft->Material()[static_cast<std::size_t>(3 * k + j)], mean(station, point)) << k << " " << j;
    }
  // Regenerating keeps the colours of the lines' vertices.
  path->Vertex(2)->SetPosition({0, 1, 2});
  d.Frame();
  EXPECT_EQ(loft->Material()[4 * 0 + 9 + 1], 0xFF0000FFu);
  EXPECT_EQ(loft->Material()[3 * 1 + 2], mean(0xFF0000FFu, 0xFFFF0000u));
}

TEST(Lofts, TextureCoordinatesUnfoldTheQuadsAlongTheProfileAndThePath) {
  TLoftDoc d;
  // Two quads side by side, each 2 m along the path and 1 m across.
  TLoftGL* loft =
      d.Loft(d.Line({{0, 0, 0}, {2, 0, 0}}, false), d.Line({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, false));
  TFaceTexture texture;
  loft->SetTexture(&texture);
  ASSERT_EQ(loft->MaterialCount(), loft->IndexCount() + 2);
  EXPECT_FLOAT_EQ(loft->TextureScale(), 2.0f);
  const auto uv = [&](int corner) {
    const std::uint32_t w = loft->Material()[static_cast<std::size_t>(2 + corner)];
    return std::pair<int, int>(static_cast<int>(w & 0xFFFF), static_cast<int>(w >> 16));
  };
  // The first quad unfolds from (0, 0); the second starts from the first one's corner 3, so the
  // image runs on across their shared edge. v runs against the path here; the shift to 0 and the
  // 2 m range give halves of 65535.
  const std::pair<int, int> expected[8] = {{0, 65535},     {0, 0},     {32768, 0}, {32768, 65535},
                                           {32768, 65535}, {32768, 0}, {65535, 0}, {65535, 65535}};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(uv(c), expected[c]) << c;
}

TEST(Lofts, MirroringTurnsTheQuadsAndTheirNormals) {
  TLoftDoc d;
  TLoftGL* loft = d.Loft(d.Line({{0, 0, 0}, {2, 0, 0}}, false), d.Line({{0, 0, 0}, {0, 1, 0}}, false));
  const TVec3f before = UnpackNormal(loft->Normals()[0]);
  const std::vector<std::int32_t> quad = loft->Indices();
  d.Frame();
  TMat4f mirror = IdentityMatrix();
  mirror.m[2][2] = -1;
  loft->Transform(mirror, TTransformMode::Mirror);
  EXPECT_TRUE(loft->IsFlipped());
  EXPECT_EQ(loft->Indices(), (std::vector<std::int32_t>{quad[0], quad[3], quad[2], quad[1]}));
  const TVec3f mirrored{before.x, before.y, -before.z};
  EXPECT_NEAR(Dot(Normalize(UnpackNormal(loft->Normals()[0])), Normalize(mirrored)), 1.0f, 1e-2f)
      << "the facing is mirrored with the points";
  ExpectSound(*loft);
}

// The fitted view asked for the vertices of lines only: a loft's points, which stand on no line,
// were left out and the sweep ran off the screen after 全部显示.
TEST(Lofts, TheScenePointsOfAFittedViewIncludeEveryLoftPoint) {
  TLoftDoc d;
  TLoftGL* loft = d.Loft(d.Line({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, false),
                         d.Line({{0, 0, 0}, {0, 0.5f, 0}, {0, 0.5f, 0.8f}}, false));
  ASSERT_GT(loft->VertexCount(), 0);
  TAffineVectorList gathered;
  ASSERT_TRUE(GatherSceneVertices(d.root, gathered));
  for (const TVec3f& p : loft->Points()) {
    bool found = false;
    for (int i = 0; i < gathered.Count() && !found; ++i) found = Distance(gathered[i], p) < kTol;
    EXPECT_TRUE(found) << p.x << "/" << p.y << "/" << p.z;
  }
  loft->SetVisible(false);
  TAffineVectorList lines;
  GatherSceneVertices(d.root, lines);
  EXPECT_EQ(lines.Count(), 6) << "a hidden loft adds nothing";
}
