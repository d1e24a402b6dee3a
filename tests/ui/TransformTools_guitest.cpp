// The transform tools reached as a user reaches them in the real main window: the tool bar's
// button and the keyboard's quick command, points picked with the pointer or typed, the status
// while the pointer moves, a box made by push/pull transformed, undo and redo.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "TopViewWindow.h"
#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/SelectState.h"
#include "editing/Tracer.h"
#include "files/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/Gbk.h"
#include "render/CameraGL.h"
#include "render/ViewerGL.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/VertexGL.h"
#include "tools/TransformTool.h"
#include "ui/CommandTable.h"
#include "ui/ContainerStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/OptionBar.h"
#include "ui/SubmitEdit.h"

namespace homara {
namespace {

class TransformToolsGuiTest : public test::TTopViewWindowTest {
 protected:
  // Typed values go to the value edit, so the window is the active one here.
  TransformToolsGuiTest() : TTopViewWindowTest(kBoxNo) {}
  void SetUp() override {
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(form.Commands().Execute("Atopview"));
    EnterViewer();
    FullPaint();
  }
  // Typed into the value edit and entered, as the user does.
  void Enter(const char* text) {
    TSubmitEdit* edit = TSubmitEdit::Shared();
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
    FullPaint();
  }
  // The idle repaint that rebuilds picking comes once the pointer has rested.
  void Rest() {
    QTest::qWait(50);
    platform.AdvanceBy(300);
    QApplication::processEvents();
    FullPaint();
  }
  QPoint ScreenOf(const TVec3f& p) {
    const TScreenPoint s = Root().Camera().WorldToScreen(p);
    const double ratio = Viewer().devicePixelRatioF();
    return {static_cast<int>(std::floor(s.x / ratio)), static_cast<int>(std::floor(s.y / ratio))};
  }
  // A line from the origin to (1, 0, 0) m, drawn through the value edit and then selected by a
  // click on its middle.
  TLineGL& DrawAndSelectLine() {
    EXPECT_TRUE(form.Commands().Execute("ADrawLine"));
    Enter("0/0/0");
    Enter("1000/0/0");
    Enter("");
    EXPECT_TRUE(form.Commands().Execute("ASelection"));
    Rest();
    Click(ScreenOf({0.5f, 0, 0}));
    EXPECT_EQ(Root().SelectManager().PrimarySelected().size(), 1u);
    return *Root().Lines().Line(0);
  }
  // A window (dragged left to right) around the points as they show.
  void SelectWindow(const std::vector<TVec3f>& points) {
    Run("ASelection");
    Rest();
    QPoint low = ScreenOf(points.front()), high = low;
    for (const TVec3f& p : points) {
      const QPoint s = ScreenOf(p);
      low = {std::min(low.x(), s.x()), std::min(low.y(), s.y())};
      high = {std::max(high.x(), s.x()), std::max(high.y(), s.y())};
    }
    const QPoint margin(20, 20);
    Click(low - margin);
    MoveTo(high + margin);
    Click(high + margin);
  }
  std::vector<TVec3f> VertexPositions() {
    std::vector<TVec3f> all;
    for (int i = 0; i < Root().Points().Count(); ++i) all.push_back(Root().Points().Vertex(i)->Position());
    return all;
  }
  void SelectBox() { SelectWindow(VertexPositions()); }
  // The 1 x 0.5 m rectangle at the origin made a face (面域) and pushed 1 m by 拉伸 with a typed
  // height.
  void MakeBox() {
    Run("ADrawRect");
    Enter("0/0/0");
    Enter("1000/500/0");
    SelectWindow({{0, 0, 0}, {1, 0.5f, 0}});
    Run("ARegion");
    ASSERT_EQ(Root().Meshes().Count(), 1);
    Run("AExtrude");
    Rest();
    Click(ScreenOf({0.5f, 0.25f, 0}));
    Enter("1000");
    ASSERT_EQ(Root().Meshes().Count(), 6);
    Run("ASelection");
  }
  // Seen from above, in front and to the right, so that lit sides and the top show.
  void ObliqueView() {
    TCameraGL& camera = Root().Camera();
    camera.SetEye({6, -8, 5});
    camera.SetTarget({0.5f, 0.25f, -0.5f});
    camera.SetUp({0, 0, 1});
    Run("Aextendshow");
    camera.SetZoom(camera.Zoom() * 0.4f);
    FullPaint();
  }
  // The viewport as it shows with the pointer resting over nothing.
  QImage Picture() {
    MoveTo({5, 5});
    Rest();
    return Viewer().grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  }
  static int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
  }
  static std::vector<TVec3f> Points(const TLineGL& line) {
    std::vector<TVec3f> points;
    for (int i = 0; i < line.VertexCount(); ++i) points.push_back(line.Vertex(i)->Position());
    return points;
  }
  static void ExpectNear(const std::vector<TVec3f>& got, const std::vector<TVec3f>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << i;
      EXPECT_NEAR(got[i].z, want[i].z, 1e-5f) << i;
    }
  }
  void UndoRedo(const std::vector<TVec3f>& before, const std::vector<TVec3f>& after) {
    ASSERT_TRUE(form.Commands().Execute("AUndo"));
    FullPaint();
    EXPECT_EQ(Points(*Root().Lines().Line(0)), before);
    ASSERT_TRUE(form.Commands().Execute("ARedo"));
    FullPaint();
    EXPECT_EQ(Points(*Root().Lines().Line(0)), after);
  }
};

TEST_F(TransformToolsGuiTest, MoveFromTheToolBarWithASnappedBaseAndATypedPoint) {
  TLineGL& line = DrawAndSelectLine();
  const std::vector<TVec3f> before = Points(line);
  if (!Root().OwnTracer().Assistant().Enabled()) {
    ASSERT_TRUE(form.Commands().Execute("ASnap"));
  }
  form.Commands().Action("AMove")->trigger();
  ASSERT_EQ(Root().Work().Mode(), mode::Move);
  Click(ScreenOf({0, 0, 0}));  // the base snaps to the line's first end
  MoveTo(ScreenOf({0.3f, 0.2f, 0}));
  Enter("1000/500/0");
  ExpectNear(Points(line), {{1, 0.5f, 0}, {2, 0.5f, 0}});
  EXPECT_EQ(Root().Work().Mode(), mode::Move);
  UndoRedo(before, Points(line));
}

// 重置 and 打开 clear the document and its tool, then select 选择, which was already the mode: the
// selection command went on without its tool, so a selection showed no handles any more.
TEST_F(TransformToolsGuiTest, TheHandlesComeBackAfterResetAndOpen) {
  DrawAndSelectLine();
  auto* handles = dynamic_cast<TTransformTool*>(Root().Tool());
  ASSERT_NE(handles, nullptr);
  EXPECT_TRUE(handles->HandlesShown());
  const std::string path = test::PrivateFolder() + "/handles.lit";
  ASSERT_TRUE(SaveProjectFile(Root(), path));
  AppState().Modified = false;
  for (const char* how : {"reset", "open"}) {
    SCOPED_TRACE(how);
    if (std::string(how) == "reset")
      Run("AReset");
    else
      ASSERT_TRUE(form.OpenFile(QString::fromStdString(path), false));
    ASSERT_EQ(Root().Work().Mode(), mode::Selection);
    if (std::string(how) == "reset")
      DrawAndSelectLine();
    else {
      Rest();
      Click(ScreenOf({0.5f, 0, 0}));
    }
    handles = dynamic_cast<TTransformTool*>(Root().Tool());
    ASSERT_NE(handles, nullptr) << "the selection command has its tool";
    EXPECT_FALSE(Root().SelectManager().PrimarySelected().empty());
    EXPECT_TRUE(handles->HandlesShown());
  }
}

TEST_F(TransformToolsGuiTest, RotateByQuickCommandAndTypedValues) {
  TLineGL& line = DrawAndSelectLine();
  const std::vector<TVec3f> before = Points(line);
  Enter("RO");
  ASSERT_EQ(Root().Work().Mode(), mode::Rotate);
  Enter("0/0/0");  // the pivot
  Enter("90");
  ExpectNear(Points(line), {{0, 0, 0}, {0, 1, 0}});
  UndoRedo(before, Points(line));
}

// The status of move, rotate, scale and mirror was refreshed only when a point was picked: after
// the first one, "坐标" (and the angle or factor) kept showing the place of the click.
TEST_F(TransformToolsGuiTest, TheStatusFollowsThePointerOnceThePointIsPicked) {
  DrawAndSelectLine();
  for (const char* command : {"AMove", "ARotate", "Ascale", "AMirror"}) {
    SCOPED_TRACE(command);
    Run(command);
    Click(ScreenOf({0, 1, 0}));
    std::vector<QString> shown;
    for (const TVec3f& p : {TVec3f{0.3f, 1.4f, 0}, TVec3f{-0.6f, 0.5f, 0}}) {
      MoveTo(ScreenOf(p));
      platform.AdvanceBy(200);  // the option bar refreshes after a short delay
      std::string title;
      Root().Tool()->GetTitle(title);
      EXPECT_EQ(form.OptionBar().StatusText().toStdString(), GbkToUtf8(title));
      shown.push_back(form.OptionBar().StatusText());
    }
    EXPECT_NE(shown[0], shown[1]);
    QTest::keyClick(&Viewer(), Qt::Key_Escape);  // the point is dropped, the selection stays
    ASSERT_FALSE(Root().SelectManager().PrimarySelected().empty());
  }
}

// A rectangle pick drew faces with culling: a window around a box in the top view caught its top
// face but neither the bottom, seen from behind, nor the sides, seen edge on.
TEST_F(TransformToolsGuiTest, AWindowAroundABoxSelectsAllItsFaces) {
  MakeBox();
  SelectBox();
  for (int i = 0; i < Root().Meshes().Count(); ++i)
    EXPECT_TRUE(selectstate::IsPrimarySelected(Root().Meshes().Face(i)->EditState())) << "face " << i;
}

TEST_F(TransformToolsGuiTest, UndoAndRedoOfEachTransformOfABoxGiveBackItsPictures) {
  if (!Root().OwnTracer().Assistant().Enabled()) {
    ASSERT_TRUE(form.Commands().Execute("ASnap"));
  }
  MakeBox();
  ObliqueView();
  // A corner of the box where it now stands: the points snap to it.
  const auto corner = [this] { return Root().Points().Vertex(0)->Position(); };
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"move",
       [&] {
         Run("AMove");
         Click(ScreenOf(corner()));
         Enter("1200/-300/0");
       }},
      {"rotate",
       [&] {
         Run("ARotate");
         Click(ScreenOf(corner()));
         Enter("30");
       }},
      {"scale",
       [&] {
         Run("Ascale");
         Click(ScreenOf(corner()));
         Enter("0.6");
       }},
      {"mirror",
       [&] {
         Run("AMirror");
         Click(ScreenOf(corner()));
         MoveTo(ScreenOf(corner() + TVec3f{0, 1, 0}));
         Enter("");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage before = Picture();
    SelectBox();
    c.run();
    Run("ASelection");
    // A right click over nothing clears the selection: the pictures show no highlight, as undo
    // leaves it.
    MoveTo({5, 5});
    QTest::mouseClick(&Viewer(), Qt::RightButton, Qt::NoModifier, {5, 5});
    ASSERT_TRUE(Root().SelectManager().PrimarySelected().empty());
    const QImage after = Picture();
    ASSERT_GT(Differing(after, before), 1000);
    Run("AUndo");
    EXPECT_EQ(Differing(Picture(), before), 0);
    Run("ARedo");
    EXPECT_EQ(Differing(Picture(), after), 0);
  }
}

// A mirror turned every face of a closed box inside out: the faces towards the viewer were culled
// as back faces, so the selected box lost its hatched highlight and showed its inside. Mirrored in
// the plane x = 0 it must look as the box moved 1 m along -x looks, highlight and lighting alike.
TEST_F(TransformToolsGuiTest, AMirroredBoxLooksAsTheSameBoxMoved) {
  if (!Root().OwnTracer().Assistant().Enabled()) {
    ASSERT_TRUE(form.Commands().Execute("ASnap"));
  }
  MakeBox();
  ObliqueView();
  SelectBox();
  Run("AMirror");
  Click(ScreenOf({0, 0, 0}));
  Click(ScreenOf({0, 0.5f, 0}));
  Enter("0/0/1000");
  Run("ASelection");
  const QImage mirrored = Picture();
  Run("AUndo");
  SelectBox();
  Run("AMove");
  Click(ScreenOf({0, 0, 0}));
  Enter("-1000/0/0");
  Run("ASelection");
  const QImage moved = Picture();
  EXPECT_EQ(Root().Meshes().Count(), 6);
  EXPECT_LT(Differing(mirrored, moved), 50);
}

}  // namespace
}  // namespace homara
