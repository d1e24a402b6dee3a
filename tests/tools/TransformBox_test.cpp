// A box made by push/pull, selected by its faces, moved, turned, scaled and mirrored with the tools:
// it stays closed and facing out, undo and redo give it back exactly, copies are lit as they stand,
// and a gesture that moves nothing leaves no undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TransformGesture.h"
#include "editing/ModeGLList.h"
#include "editing/SelectState.h"
#include "editing/Tracer.h"
#include "geometry/FaceBuilder.h"
#include "scene/MeshGL.h"
#include "tools/ExtrudeTool.h"
#include "tools/MoveTool.h"
#include "tools/RotateTool.h"

using namespace homara;
using namespace homara::test;

namespace {

class TransformBoxTest : public TransformGestureTest {
 public:
  using TTopViewDocument::root;

  // A face on a closed line through the corners, its front turned up.
  TContourGL* Footprint(std::vector<TVec3f> corners) {
    auto* line = new TLineGL(nullptr);
    for (const TVec3f& p : corners) line->AddVertex(new TVertexGL(p, nullptr));
    line->SetKind(TObjectKind::ClosedLine);
    root.Lines().Attach(line);
    TContourGL* face = CreateFaceFromLines(root.Meshes(), {line}, false, 1e-4f);
    EXPECT_NE(face, nullptr);
    if (face == nullptr) return nullptr;
    face->SetTwoSided(true);
    if (Facing(*face).z < 0) face->SetFlipped(true);
    Repaint();
    return face;
  }
  // The 1 x 0.5 m rectangle at the origin pulled up 1 m by the extrude tool. Drawn clockwise, its
  // side walls are wound against their outlines.
  void PullBox(bool clockwise) {
    std::vector<TVec3f> corners{{0, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {0, 0.5f, 0}};
    if (clockwise) std::reverse(corners.begin(), corners.end());
    TContourGL* face = Footprint(corners);
    ASSERT_NE(face, nullptr);
    root.Work().SetMode(kExtrudeMode);
    face->SetEditState(selectstate::RaisePending(face->EditState(), edit::PendingPrimary));
    TPickList hits{face};
    TModeGLList& list = root.SelectManager().List();
    list.SetSelectMode(0);
    list.Apply(hits);
    auto* tool = dynamic_cast<TExtrudeTool*>(root.Tool());
    ASSERT_NE(tool, nullptr);
    root.Work().Event() = Event(input::Value, 0, 0, 0, "1000");
    tool->TypedValue("1000");
    Repaint();
    root.Work().SetMode(mode::Selection);
    ASSERT_EQ(root.Meshes().Count(), 6);
  }
  // Every face picked, as clicks on them do: their edges and corners come along as members.
  void SelectFaces() {
    TPickList faces;
    for (int i = 0; i < root.Meshes().Count(); ++i) faces.push_back(root.Meshes().Face(i));
    Select(faces);
  }

  static TVec3f Facing(const TMeshGL& face) {
    TVec3f sum{};
    for (int t = 0; t < face.TriangleCount(); ++t)
      sum += Cross(face.Corner(3 * t + 1) - face.Corner(3 * t), face.Corner(3 * t + 2) - face.Corner(3 * t));
    return sum;
  }
  double Volume() { return EnclosedVolume(root.Meshes()); }
  // Closed and consistently wound: every edge of a triangle is run once each way.
  void ExpectClosed() {
    std::map<std::pair<const TVertexGL*, const TVertexGL*>, int> runs;
    for (int i = 0; i < root.Meshes().Count(); ++i) {
      const std::vector<TVertexGL*> corners = root.Meshes().Face(i)->CornerVertices();
      for (std::size_t t = 0; t + 2 < corners.size(); t += 3)
        for (std::size_t c = 0; c < 3; ++c) ++runs[{corners[t + c], corners[t + (c + 1) % 3]}];
    }
    for (const auto& [edge, count] : runs) {
      EXPECT_EQ(count, 1) << "an edge run " << count << " times one way";
      const auto back = runs.find({edge.second, edge.first});
      EXPECT_TRUE(back != runs.end() && back->second == 1) << "an edge not run back";
    }
  }
  // The stored normal of every triangle of a flat face points the way the triangle faces.
  void ExpectLitAsTheyStand() {
    for (int i = 0; i < root.Meshes().Count(); ++i) {
      const TMeshGL& face = *root.Meshes().Face(i);
      ASSERT_FALSE(face.IsSmooth());
      ASSERT_EQ(face.NormalCount(), face.TriangleCount());
      for (int t = 0; t < face.TriangleCount(); ++t) {
        const std::uint32_t w = face.Normals()[static_cast<std::size_t>(t)];
        const TVec3f stored{static_cast<std::int8_t>(w & 0xFF) / 127.0f,
                            static_cast<std::int8_t>((w >> 8) & 0xFF) / 127.0f,
                            static_cast<std::int8_t>((w >> 16) & 0xFF) / 127.0f};
        const TVec3f a = face.Corner(3 * t);
        const TVec3f n = Normalize(Cross(face.Corner(3 * t + 1) - a, face.Corner(3 * t + 2) - a));
        EXPECT_GT(Dot(stored, n), 0.99f) << "face " << i << " triangle " << t;
      }
    }
  }
  // Everything of the document, bit for bit: vertices, lines, faces with flags and corners.
  std::string Image() {
    std::ostringstream out;
    out.precision(9);
    TPointsGl& points = root.Points();
    for (int i = 0; i < points.Count(); ++i) {
      const TVec3f& p = points.Vertex(i)->Position();
      out << "v " << p.x << ' ' << p.y << ' ' << p.z << '\n';
    }
    for (int i = 0; i < root.Lines().Count(); ++i) {
      const TLineGL* line = root.Lines().Line(i);
      out << "l";
      for (int k = 0; k < line->VertexCount(); ++k) out << ' ' << points.List().IndexOf(line->Vertex(k));
      out << '\n';
    }
    for (int i = 0; i < root.Meshes().Count(); ++i) {
      const TMeshGL* face = root.Meshes().Face(i);
      out << "f " << int(face->FaceFlags());
      for (const TVertexGL* v : face->CornerVertices()) out << ' ' << points.List().IndexOf(v);
      for (std::uint32_t n : face->Normals()) out << " n" << n;
      out << '\n';
    }
    return out.str();
  }
};

// Pixels of the top view: (400, 300) is the origin, 200 pixels a metre; (300, 400) is the ground
// point (-0.5, -0.5, 0), away from the box.
struct TBoxGesture {
  const char* name;
  int mode;
  std::function<void(TransformBoxTest&)> run;
  double volume;
};

const TBoxGesture kBoxGestures[] = {
    {"move to a typed point", mode::Move,
     [](TransformBoxTest& t) {
       t.Click(300, 400);
       t.Type("2000/1000/500");
     },
     0.5},
    {"rotate by a typed 45", mode::Rotate,
     [](TransformBoxTest& t) {
       t.Click(300, 400);
       t.Type("45");
     },
     0.5},
    {"scale by a typed 2", mode::Scale,
     [](TransformBoxTest& t) {
       t.Click(300, 400);
       t.Type("2");
     },
     4.0},
    {"scale by a typed -1 (a reflection through the pivot)", mode::Scale,
     [](TransformBoxTest& t) {
       t.Click(300, 400);
       t.Type("-1");
     },
     0.5},
    {"mirror with one point and Enter", mode::Mirror,
     [](TransformBoxTest& t) {
       t.Click(300, 400);
       t.MoveTo(300, 350);
       t.Type("");
     },
     0.5},
    {"mirror in the ground through three points", mode::Mirror,
     [](TransformBoxTest& t) {
       t.Click(300, 400);
       t.Click(350, 400);
       t.Type("0/0/0");
     },
     0.5},
};

TEST_F(TransformBoxTest, APulledBoxStaysClosedAndFacingOut) {
  for (const bool clockwise : {false, true}) {
    for (const TBoxGesture& g : kBoxGestures) {
      SCOPED_TRACE(std::string(g.name) + (clockwise ? ", drawn clockwise" : ""));
      root.Work().SetMode(0);
      root.Clear();
      PullBox(clockwise);
      ASSERT_NEAR(Volume(), 0.5, 1e-5);
      SelectFaces();
      const std::string before = Image();
      root.Work().SetMode(g.mode);
      g.run(*this);
      ASSERT_NE(Image(), before) << "nothing moved";
      EXPECT_EQ(root.Meshes().Count(), 6);
      EXPECT_EQ(root.Points().Count(), 8);
      ExpectClosed();
      EXPECT_NEAR(Volume(), g.volume, 1e-4);
      ExpectLitAsTheyStand();
      const std::string after = Image();
      root.Undo();
      Repaint();
      EXPECT_EQ(Image(), before);
      root.Redo();
      Repaint();
      EXPECT_EQ(Image(), after);
      for (const std::string& breach : DocumentBreaches(root)) ADD_FAILURE() << breach;
    }
  }
}

// Copies of a box are new boxes: a turned copy kept the original's normals (lit from the wrong
// side), a mirrored copy its winding (inside out).
TEST_F(TransformBoxTest, CopiesOfABoxAreClosedFacingOutAndLitAsTheyStand) {
  struct Case {
    const char* name;
    int mode;
    std::function<void(TransformBoxTest&)> run;
  };
  const Case cases[] = {
      {"rotated copy", mode::Rotate,
       [](TransformBoxTest& t) {
         t.Tool<TPointTransformTool>()->SetCopyCount(1);
         t.Click(300, 400);
         t.Type("90");
       }},
      {"mirrored copy", mode::Mirror,
       [](TransformBoxTest& t) {
         t.Tool<TPointTransformTool>()->SetCopyCount(1);
         t.Click(300, 400);
         t.MoveTo(300, 350);
         t.Type("");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Work().SetMode(0);
    root.Clear();
    PullBox(false);
    SelectFaces();
    root.Work().SetMode(c.mode);
    c.run(*this);
    EXPECT_EQ(root.Meshes().Count(), 12);
    ExpectClosed();
    EXPECT_NEAR(Volume(), 1.0, 1e-4);
    ExpectLitAsTheyStand();
  }
}

// Gestures that leave everything where it was. A turn about a vertex put that vertex a rounding
// error off, and every face on a vertex the transform had visited was rebuilt: each left an undo
// step that changed nothing.
TEST_F(TransformBoxTest, AGestureThatMovesNothingLeavesNoUndoStep) {
  struct Case {
    const char* name;
    std::function<void(TransformBoxTest&)> prepare;  // the document and the selection
    std::function<void(TransformBoxTest&)> gesture;
  };
  const auto box = [](TransformBoxTest& t) {
    t.PullBox(false);
    t.SelectFaces();
  };
  const Case cases[] = {
      {"rotate a corner of a face about itself",
       [](TransformBoxTest& t) {
         // A turn by 45 about this corner, as a matrix in floats, puts it an ulp off.
         TContourGL* face = t.Footprint({{1.4253f, 0.373999983f, 0}, {1.9f, 0.374f, 0}, {1.9f, 1.3f, 0}});
         ASSERT_NE(face, nullptr);
         t.Select({face->Line(0)->Vertex(0)});
       },
       [](TransformBoxTest& t) {
         const TVertexGL* corner = t.root.Lines().Line(0)->Vertex(0);
         t.root.OwnTracer().Assistant().SetEnabled(true);  // the pivot snaps onto the corner
         t.root.Work().SetMode(mode::Rotate);
         const auto [x, y] = TTopViewDocument::Pixel(corner->Position());
         t.Click(x, y);
         auto* tool = t.Tool<TRotateTool>();
         ASSERT_TRUE(tool->PivotPicked());
         ASSERT_EQ(tool->Pivot(), corner->Position());
         t.Type("45");
       }},
      {"move a box onto its base point", box,
       [](TransformBoxTest& t) {
         t.root.Work().SetMode(mode::Move);
         t.Click(300, 400);
         t.Click(300, 400);
       }},
      {"rotate a box by 0", box,
       [](TransformBoxTest& t) {
         t.root.Work().SetMode(mode::Rotate);
         t.Click(300, 400);
         t.Type("0");
       }},
      {"scale a box by 1", box,
       [](TransformBoxTest& t) {
         t.root.Work().SetMode(mode::Scale);
         t.Click(300, 400);
         t.Type("1");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Work().SetMode(0);
    root.Clear();
    root.OwnTracer().Assistant().SetEnabled(false);
    c.prepare(*this);
    const int steps = root.Recycle().StepCount();
    const std::string before = Image();
    c.gesture(*this);
    EXPECT_EQ(root.Recycle().StepCount(), steps);
    EXPECT_EQ(Image(), before);
  }
}

}  // namespace
