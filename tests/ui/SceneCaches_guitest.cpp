// The vertex points, lines and faces kept compiled from frame to frame, through the main window:
// a frame in which nothing changed looks at no object, and every kind of edit shows in the next
// frame exactly as a paint that starts from nothing shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "OutlineShift.h"
#include "TopViewWindow.h"
#include "editing/RootGL.h"
#include "foundation/NumberUtils.h"
#include "render/ViewerGL.h"
#include "render/ViewerGLObjects.h"
#include "scene/LineBatches.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/VertexGL.h"

namespace homara {
namespace {

// The object takes through Assign, as undo and copies give content, a copy of itself changed
// while nothing held it: no change is reported for the object itself.
template <typename T, typename TChange>
void AssignChanged(T& object, TChange change) {
  std::unique_ptr<TPickAbleObject> copy = object.NewEmpty();
  copy->Assign(object);
  change(static_cast<T&>(*copy));
  object.Assign(*copy);
}

class SceneCachesWindowTest : public test::TTopViewWindowTest {
 protected:
  QImage Frame() {
    QApplication::processEvents();
    return Viewer().grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  }
  TLineGL& Outline() { return *Root().Lines().Line(0); }
  TMeshGL& Face() { return *Root().Meshes().Face(0); }
  float Width() {
    float left = Outline().Vertex(0)->X(), right = left;
    for (int i = 0; i < Outline().VertexCount(); ++i) {
      left = std::min(left, Outline().Vertex(i)->X());
      right = std::max(right, Outline().Vertex(i)->X());
    }
    return right - left;
  }
};

// A frame in which nothing changed draws the lists of the last one: a cache that kept an edit
// from the screen (a position moved behind its back, an object given another's content in place,
// an undo) would show the scene as it was.
TEST_F(SceneCachesWindowTest, EveryEditShowsInTheNextFrameAsAFreshPaintShowsIt) {
  RectangleFace();
  Click({900, 650});  // nothing there: no selection or hover highlight
  TLineGL* extra = nullptr;
  struct TCase {
    const char* name;
    std::function<void()> edit;
  };
  std::vector<TCase> cases = {
      {"a corner moved", [&] { test::ShiftRightSide(Outline()); }},
      {"the outline moved by a transform",
       [&] {
         Outline().Transform(TranslationMatrix({-Width() / 4, 0, 0}), TTransformMode::Move);
       }},
      {"a corner given another vertex's content in place",
       [&] {
         AssignChanged(*Outline().Vertex(0), [&](TVertexGL& v) {
           v.SetPosition(v.Position() + TVec3f{0, Width() / 8, 0});
         });
       }},
      {"the outline recoloured", [&] { Outline().SetColor(MakeRgb(255, 0, 0)); }},
      {"the outline given another line's content in place",
       [&] {
         AssignChanged(Outline(), [](TLineGL& line) {
           line.SetColor(MakeRgb(0, 0, 255));
           line.SetWidth(3);
         });
       }},
      {"the face recoloured", [&] { Face().SetColor(MakeRgb(0, 0, 255)); }},
      {"the face given another face's content in place",
       [&] { AssignChanged(Face(), [](TMeshGL& face) { face.SetColor(MakeRgb(0, 255, 0)); }); }},
      {"a line added with vertices of its own",
       [&] {
         extra = new TLineGL(nullptr);
         const TVec3f corner = Outline().Vertex(0)->Position();
         extra->AddVertex(new TVertexGL(corner + TVec3f{0, -Width() / 4, 0}, nullptr));
         extra->AddVertex(new TVertexGL(corner + TVec3f{Width() / 2, -Width() / 4, 0}, nullptr));
         Root().Lines().Attach(extra);
       }},
      // The end inside the face: the other one lies under the outline.
      {"a vertex hidden", [&] { extra->Vertex(1)->SetVisible(false); }},
      {"the added line and its vertices gone", [&] { Root().Lines().Detach(extra); }},
      {"the face made see-through, into the other pass", [&] { Face().SetTransparency(50); }},
      {"the face hidden", [&] { Face().SetVisible(false); }},
      {"the outline hidden", [&] { Outline().SetVisible(false); }},
  };
  // Undo and redo give the objects their old content in place, step by step.
  for (int step = 0; step < 8; ++step)
    cases.push_back({"an edit undone", [&] { ASSERT_TRUE(form.Commands().Execute("AUndo")); }});
  for (int step = 0; step < 8; ++step)
    cases.push_back({"an edit redone", [&] { ASSERT_TRUE(form.Commands().Execute("ARedo")); }});
  for (const TCase& c : cases) {
    FullPaint();
    const QImage before = Frame();
    EXPECT_FALSE(Root().Points().LastWalked()) << c.name << ": an unchanged frame looks at no vertex";
    EXPECT_TRUE(Root().Points().LastFromList()) << c.name;
    EXPECT_EQ(Root().Lines().Batches().LastCompiled(), 0) << c.name << ": and compiles nothing";
    c.edit();
    FullPaint();
    const QImage cached = Frame();
    EXPECT_FALSE(cached == before) << c.name << ": the edit shows";
    // Every list is taken for lost: the next frame makes all of them again from the scene.
    GLObjects().ContextLost();
    FullPaint();
    EXPECT_TRUE(cached == Frame()) << c.name << ": the kept lists drew what fresh ones draw";
  }
}

}  // namespace
}  // namespace homara
