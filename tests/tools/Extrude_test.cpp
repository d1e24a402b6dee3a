// The extrude tool on a document: faces pulled into closed solids, pushed into them, lines swept
// into strips, locked and typed heights, the taper, and undo and redo of the whole extrusion.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentInvariants.h"
#include "ToolTestSupport.h"
#include "editing/ModeGLList.h"
#include "editing/RecycleManager.h"
#include "editing/SelectManager.h"
#include "editing/SelectState.h"
#include "foundation/Tolerance.h"
#include "geometry/FaceBuilder.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/VertexGL.h"
#include "tools/ExtrudeTool.h"

using namespace homara;
using namespace homara::test;

namespace {

constexpr float kTol = 1e-4f;

class ExtrudeTest : public ::testing::Test, protected TTopViewDocument {
 protected:
  ExtrudeTest() {
    OptionsRecord().SetExtrudeTaper(0);
    OptionsRecord().SetExtrudeHeightLock(false);
    OptionsRecord().SetExtrudeHeight(0);
  }
  ~ExtrudeTest() override {
    OptionsRecord().SetExtrudeTaper(0);
    OptionsRecord().SetExtrudeHeightLock(false);
    OptionsRecord().SetExtrudeHeight(0);
  }

  TLineGL* Line(const std::vector<TVec3f>& points, bool closed) {
    auto* line = new TLineGL(nullptr);
    for (const TVec3f& p : points) line->AddVertex(new TVertexGL(p, nullptr));
    line->SetKind(closed ? TObjectKind::ClosedLine : TObjectKind::OpenLine);
    root.Lines().Attach(line);
    return line;
  }
  // A face on the loops (first outer, the rest holes), its front turned up.
  TContourGL* Face(const std::vector<std::vector<TVec3f>>& loops, bool twoSided) {
    std::vector<TLineGL*> lines;
    for (const auto& loop : loops) lines.push_back(Line(loop, true));
    TContourGL* face = CreateFaceFromLines(root.Meshes(), lines, false, kTol);
    EXPECT_NE(face, nullptr);
    if (face == nullptr) return nullptr;
    face->SetTwoSided(twoSided);
    if (FrontOf(*face).z < 0) face->SetFlipped(!face->IsFlipped());
    Frame();
    return face;
  }
  TContourGL* Square(float size, bool twoSided = true) {
    return Face({{{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}}}, twoSided);
  }
  static TVec3f FrontOf(const TMeshGL& face) {
    TVec3f sum{};
    for (int t = 0; t < face.TriangleCount(); ++t)
      sum += Cross(face.Corner(3 * t + 1) - face.Corner(3 * t), face.Corner(3 * t + 2) - face.Corner(3 * t));
    return Normalize(sum);
  }

  TExtrudeTool& Tool() {
    if (root.ToolMode() != kExtrudeMode) root.Work().SetMode(kExtrudeMode);
    auto* tool = dynamic_cast<TExtrudeTool*>(root.Tool());
    EXPECT_NE(tool, nullptr);
    return *tool;
  }
  // What a click on the objects leaves: they are the primary selection.
  void Select(std::vector<TPickAbleObject*> objects) {
    Tool();
    TPickList hits;
    for (TPickAbleObject* o : objects) {
      o->SetEditState(selectstate::RaisePending(o->EditState(), edit::PendingPrimary));
      hits.push_back(o);
    }
    TModeGLList& list = root.SelectManager().List();
    list.SetSelectMode(0);
    list.Apply(hits);
  }
  void Type(const std::string& text) {
    root.Work().Event() = Event(input::Value, 0, 0, 0, text);
    Tool().TypedValue(text);
    Frame();
  }
  void Frame() { Settle(); }

  int Triangles() {
    int n = 0;
    for (int i = 0; i < root.Meshes().Count(); ++i) n += root.Meshes().Face(i)->TriangleCount();
    return n;
  }
  double Volume() { return EnclosedVolume(root.Meshes()); }
  TMeshGL* FaceAtHeight(float z) {
    for (int i = 0; i < root.Meshes().Count(); ++i) {
      TMeshGL* face = root.Meshes().Face(i);
      bool all = face->VertexCount() > 0;
      for (const TVertexGL* v : face->Vertices()) all = all && std::fabs(v->Z() - z) < 1e-5f;
      if (all) return face;
    }
    return nullptr;
  }
  // Everything a user could see of the document, in container order.
  std::string Image() {
    std::ostringstream out;
    TPointsGl& points = root.Points();
    const auto vertexIndex = [&points](const TVertexGL* v) { return points.List().IndexOf(v); };
    for (int i = 0; i < points.Count(); ++i) {
      const TVec3f& p = points.Vertex(i)->Position();
      out << "v " << p.x << ' ' << p.y << ' ' << p.z << '\n';
    }
    for (int i = 0; i < root.Lines().Count(); ++i) {
      const TLineGL* line = root.Lines().Line(i);
      out << "l " << int(KindByte(line->Kind()));
      for (int k = 0; k < line->VertexCount(); ++k) out << ' ' << vertexIndex(line->Vertex(k));
      out << '\n';
    }
    for (int i = 0; i < root.Meshes().Count(); ++i) {
      const TMeshGL* face = root.Meshes().Face(i);
      out << "f " << int(face->FaceFlags()) << ' ' << face->Name();
      for (const TLineGL* line : face->Lines()) out << " L" << root.Lines().List().IndexOf(line);
      for (const TVertexGL* v : face->CornerVertices()) out << ' ' << vertexIndex(v);
      for (std::uint32_t w : face->Material()) out << " m" << w;
      out << '\n';
    }
    return out.str();
  }
  void ExpectSound() {
    for (const std::string& breach : DocumentBreaches(root)) ADD_FAILURE() << breach;
    for (int i = 0; i < root.Points().Count(); ++i) {
      const TVec3f& p = root.Points().Vertex(i)->Position();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "vertex " << i;
    }
  }
};

// The fixture with its helpers open to the table's cases.
class ExtrudeCases : public ExtrudeTest {
 public:
  void TestBody() override {}
  using ExtrudeTest::ExpectSound;
  using ExtrudeTest::Face;
  using ExtrudeTest::FaceAtHeight;
  using ExtrudeTest::Frame;
  using ExtrudeTest::Line;
  using ExtrudeTest::root;
  using ExtrudeTest::Select;
  using ExtrudeTest::Square;
  using ExtrudeTest::Triangles;
  using ExtrudeTest::Type;
  using ExtrudeTest::Volume;
};

struct TExtrudeCase {
  const char* name;
  std::function<void(ExtrudeCases&)> run;
  int faces;
  int vertices;
  int triangles;
  double volume;  // NaN: the result is not closed
};

const double kNotClosed = std::nan("");
const double kTan10 = std::tan(10 * std::numbers::pi / 180);

// A frustum of squares: base side 1, top side s, height 1.
double Frustum(double s) { return (1 + s * s + s) / 3; }

const TExtrudeCase kCases[] = {
    {"two-sided square pulled 1 m is a closed box",
     [](ExtrudeCases& d) {
       d.Select({d.Square(1)});
       d.Type("1000");
     },
     6, 8, 12, 1.0},
    {"two-sided square drawn clockwise pulled 1 m is a closed box",
     [](ExtrudeCases& d) {
       d.Select({d.Face({{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}, true)});
       d.Type("1000");
     },
     6, 8, 12, 1.0},
    {"one-sided top of a box pushed in 200 mm",
     [](ExtrudeCases& d) {
       d.Select({d.Square(1)});
       d.Type("1000");
       TMeshGL* top = d.FaceAtHeight(1);
       ASSERT_NE(top, nullptr);
       ASSERT_FALSE(top->IsTwoSided());
       d.Select({top});
       d.Type("-200");
       EXPECT_NE(d.FaceAtHeight(0.8f), nullptr);
     },
     10, 12, 20, 0.8},
    {"horizontal segment sweeps a vertical strip",
     [](ExtrudeCases& d) {
       d.Select({d.Line({{0, 0, 0}, {1, 0, 0}}, false)});
       d.Type("1000");
       ASSERT_EQ(d.root.Meshes().Count(), 1);
       EXPECT_NEAR(d.root.Meshes().Face(0)->Area(), 1.0, 1e-5);
       for (const TVertexGL* v : d.root.Meshes().Face(0)->Vertices()) EXPECT_NEAR(v->Y(), 0, 1e-6);
       d.root.Points().Vertex(0)->SetPosition({-0.5f, 0, 0});
       d.Frame();
       ASSERT_EQ(d.root.Meshes().Count(), 1);
       EXPECT_NEAR(d.root.Meshes().Face(0)->Area(), 1.25, 1e-5);
     },
     1, 4, 2, kNotClosed},
    {"closed line sweeps one wall per edge that keeps its triangles when a vertex moves",
     [](ExtrudeCases& d) {
       TLineGL* loop = d.Line({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
       d.Select({loop});
       d.Type("1000");
       ASSERT_EQ(d.root.Meshes().Count(), 4);
       for (int i = 0; i < 4; ++i) EXPECT_NEAR(d.root.Meshes().Face(i)->Area(), 1.0, 1e-5);
       loop->Vertex(0)->SetPosition({-0.5f, 0, 0});
       d.Frame();
     },
     4, 8, 8, kNotClosed},
    {"bent open line sweeps a bent strip",
     [](ExtrudeCases& d) {
       TLineGL* bent = d.Line({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false);
       d.Select({bent});
       d.Type("1000");
       ASSERT_EQ(d.root.Meshes().Count(), 1);
       EXPECT_NEAR(d.root.Meshes().Face(0)->Area(), 2.0, 1e-5);
       bent->Vertex(0)->SetPosition({-0.5f, 0, 0});
       d.Frame();
       ASSERT_EQ(d.root.Meshes().Count(), 1);
       EXPECT_NEAR(d.root.Meshes().Face(0)->Area(), 2.25, 1e-5);
     },
     1, 6, 4, kNotClosed},
    {"locked height 500 mm extrudes on selection",
     [](ExtrudeCases& d) {
       OptionsRecord().SetExtrudeHeight(0.5f);
       OptionsRecord().SetExtrudeHeightLock(true);
       TContourGL* square = d.Square(1);
       d.Select({square});
       d.Frame();
       EXPECT_NE(d.FaceAtHeight(0.5f), nullptr);
     },
     6, 8, 12, 0.5},
    {"taper +10 gives a smaller top 1 m above",
     [](ExtrudeCases& d) {
       OptionsRecord().SetExtrudeTaper(10);
       d.Select({d.Square(1)});
       d.Type("1000");
       const TMeshGL* top = d.FaceAtHeight(1);
       ASSERT_NE(top, nullptr);
       EXPECT_NEAR(top->Area(), std::pow(1 - 2 * kTan10, 2), 1e-4);
     },
     6, 8, 12, Frustum(1 - 2 * kTan10)},
    {"taper -10 gives a larger top",
     [](ExtrudeCases& d) {
       OptionsRecord().SetExtrudeTaper(-10);
       d.Select({d.Square(1)});
       d.Type("1000");
       const TMeshGL* top = d.FaceAtHeight(1);
       ASSERT_NE(top, nullptr);
       EXPECT_NEAR(top->Area(), std::pow(1 + 2 * kTan10, 2), 1e-4);
     },
     6, 8, 12, Frustum(1 + 2 * kTan10)},
    {"L-shaped face with a hole pulled up",
     [](ExtrudeCases& d) {
       TContourGL* face =
           d.Face({{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
                   {{0.25f, 0.25f, 0}, {0.75f, 0.25f, 0}, {0.75f, 0.75f, 0}, {0.25f, 0.75f, 0}}},
                  true);
       d.Select({face});
       d.Type("1000");
     },
     12, 20, 40, 2.75},
    {"zero height changes nothing",
     [](ExtrudeCases& d) {
       d.Select({d.Square(1)});
       d.Type("0");
     },
     1, 4, 2, kNotClosed},
};

TEST(Extrude, Cases) {
  for (const TExtrudeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ExtrudeCases d;
    c.run(d);
    d.Frame();
    EXPECT_EQ(d.root.Meshes().Count(), c.faces);
    EXPECT_EQ(d.root.Points().Count(), c.vertices);
    EXPECT_EQ(d.Triangles(), c.triangles);
    if (!std::isnan(c.volume)) {
      EXPECT_NEAR(d.Volume(), c.volume, 1e-4);
      // A wall whose flipped bit disagreed with its triangles turned inside out at the first
      // rebuild from its lines (any later edit of the solid).
      for (int i = 0; i < d.root.Meshes().Count(); ++i) RebuildFace(*d.root.Meshes().Face(i), kTol);
      EXPECT_NEAR(d.Volume(), c.volume, 1e-4) << "after every face was rebuilt from its lines";
    }
    d.ExpectSound();
  }
}

// A pulled box must come back exactly as it was drawn and go again as one step, with every face
// on live lines; run under the address sanitizer this also catches a freed line kept by a face.
TEST_F(ExtrudeTest, UndoAndRedoTheWholeExtrusionAsOneStep) {
  Select({Square(1)});
  const std::string before = Image();
  Type("1000");
  const std::string after = Image();
  ASSERT_NE(before, after);
  root.Undo();
  Frame();
  EXPECT_EQ(Image(), before);
  ExpectSound();
  root.Redo();
  Frame();
  EXPECT_EQ(Image(), after);
  ExpectSound();
  root.Undo();
  Frame();
  root.Recycle().Clear();
  EXPECT_EQ(Image(), before);
  ExpectSound();
}

// No height, typed or left by a click where the drag began, must leave the model as it was and
// no undo step behind: a top a hair above its base used to make a flat box of sliver faces.
TEST_F(ExtrudeTest, NoHeightBuildsNothingAndLeavesNoUndoStep) {
  TContourGL* square = Square(1);
  const std::string before = Image();
  const int steps = root.Recycle().StepCount();
  // Within the tolerance the tops would be the bottoms' own points.
  for (const float metres : {0.0f, 0.4f * ViewTolerance(), -0.4f * ViewTolerance()}) {
    SCOPED_TRACE(metres);
    Select({square});
    Frame();
    OptionsRecord().SetExtrudeHeight(metres);
    Tool().Apply();
    Frame();
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(root.Recycle().StepCount(), steps);
  }
  Select({square});
  Type("1000");
  EXPECT_NE(Image(), before);
  EXPECT_EQ(root.Recycle().StepCount(), steps + 1);
}

// A face picked with its edges: the edges must not become sources of their own (they would sweep
// strips over the face's side walls).
TEST_F(ExtrudeTest, AClickedFaceDoesNotMakeItsEdgesSources) {
  TContourGL* face = Square(1);
  TExtrudeTool& tool = Tool();
  TSelectManager& manager = root.SelectManager();
  TPickList& candidates = manager.Candidates();
  candidates = {face, face->Line(0), face->Line(0)->Vertex(0)};
  for (TPickAbleObject* o : candidates) o->SetEditState(edit::PendingPrimary);
  tool.OnPick(pickcode::Candidates);
  EXPECT_EQ(selectstate::Pending(face->Line(0)->EditState()), edit::PendingComplete);
  EXPECT_EQ(selectstate::Pending(face->Line(0)->Vertex(0)->EditState()), edit::PendingPartial);
  manager.List().SetSelectMode(0);
  manager.List().Apply(candidates);
  ASSERT_EQ(tool.Sources().size(), 1u);
  EXPECT_EQ(tool.Sources().front().object, face);
}

TEST_F(ExtrudeTest, PropertiesShiftWithoutSources) {
  TExtrudeTool& tool = Tool();
  EXPECT_EQ(tool.PropertyCount(), 2);
  TPropertyInfo info;
  tool.GetProperty(1, info);
  EXPECT_EQ(info.Kind, TPropertyKind::Integer);
  info.Value = 120;
  tool.SetProperty(1, info);
  EXPECT_EQ(OptionsRecord().ExtrudeTaper(), 90);
  Select({Square(1)});
  EXPECT_EQ(tool.PropertyCount(), 3);
  tool.GetProperty(3, info);
  EXPECT_EQ(info.Kind, TPropertyKind::SwitchLength);
  EXPECT_FLOAT_EQ(static_cast<float>(info.Number), kExtrudeStartHeight);
}

}  // namespace
