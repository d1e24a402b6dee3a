// The document of the transform tool tests: the top view with the real tracer, selection and
// undo, events fed as the work manager gets them, and the idle repaint after each (faces follow
// their vertices, the undo step closes, the frame's change flags clear, the pick buffer is coded).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DocumentInvariants.h"
#include "ToolTestSupport.h"
#include "editing/EditingConstants.h"
#include "editing/RecycleManager.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/VertexGL.h"
#include "tools/RotateTool.h"
#include "tools/ScaleTool.h"

namespace homara::test {

// Every line of the document as its kind and its vertices' positions, in container order.
struct TLineShape {
  TObjectKind kind;
  std::vector<TVec3f> points;
};
using TScene = std::vector<TLineShape>;

inline bool Near(const TVec3f& a, const TVec3f& b, float tolerance = 1e-5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
         std::fabs(a.z - b.z) <= tolerance;
}

inline std::string Text(const TVec3f& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

class TransformGestureTest : public ::testing::Test, protected TTopViewDocument {
 public:
  TransformGestureTest() {
    SetRotateAxis(kRotateAxisNormal);
    SetRotateMethod(kTwoPointMethod);
    SetScaleMethod(kTwoPointMethod);
  }
  ~TransformGestureTest() override {
    SetRotateAxis(kRotateAxisNormal);
    SetRotateMethod(kTwoPointMethod);
    SetScaleMethod(kTwoPointMethod);
  }

  using TTopViewDocument::Click;
  using TTopViewDocument::MoveTo;
  using TTopViewDocument::Type;
  // Faces follow their vertices and the frame's flags clear too, as in the program.
  void Repaint() override {
    Settle();
    PaintPickBuffer();
  }

  TLineGL* AddLine(std::vector<TVec3f> points) {
    auto* line = new TLineGL(nullptr);
    for (const TVec3f& p : points) line->AddVertex(new TVertexGL(p, nullptr));
    root.Lines().Attach(line);
    Repaint();
    return line;
  }
  void Select(const TPickList& objects) {
    root.SelectManager().SelectLines(objects, false);
    Repaint();
  }
  TScene Scene() {
    TScene scene;
    for (int i = 0; i < root.Lines().Count(); ++i) {
      const TLineGL* line = root.Lines().Line(i);
      TLineShape shape{line->Kind(), {}};
      for (int k = 0; k < line->VertexCount(); ++k) shape.points.push_back(line->Vertex(k)->Position());
      scene.push_back(shape);
    }
    return scene;
  }
  void ExpectScene(const TScene& want, float tolerance = 1e-5f) {
    const TScene got = Scene();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].kind, want[i].kind) << "line " << i;
      ASSERT_EQ(got[i].points.size(), want[i].points.size()) << "line " << i;
      for (std::size_t k = 0; k < want[i].points.size(); ++k)
        EXPECT_TRUE(Near(got[i].points[k], want[i].points[k], tolerance))
            << "line " << i << " point " << k << ": " << Text(got[i].points[k]) << " instead of "
            << Text(want[i].points[k]);
    }
  }
  // Undo brings back the scene before the gesture exactly, redo the scene after it.
  void ExpectUndoRedo(const TScene& before, const TScene& after) {
    root.Undo();
    Repaint();
    ExpectScene(before, 0);
    root.Redo();
    Repaint();
    ExpectScene(after, 0);
    for (const std::string& breach : DocumentBreaches(root)) ADD_FAILURE() << breach;
  }
  template <class T>
  T* Tool() {
    return dynamic_cast<T*>(root.Tool());
  }
};

}  // namespace homara::test
