// The document commands through the real main window: which commands the selection enables, a
// window selection, Del and Ctrl+Z by real events, a project whose hidden-objects list was crafted,
// the working plane after the preset views, and the commands that are not built yet.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <map>

#include "InstalledBefore.h"
#include "TestFolder.h"
#include "editing/ModeGLList.h"
#include "editing/RootGL.h"
#include "editing/Tracer.h"
#include "files/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/IniRecord.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/ViewerGL.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"
#include "tools/ToolRegistry.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/TitleComboBox.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

using TNames = std::vector<std::string>;

class MainWindowCommandsTest : public testing::Test {
 protected:
  struct Setup {
    explicit Setup(MainWindowCommandsTest& t) {
      StartAsInstalledBefore();
      RegisterTools();
      PromptHooks().MessageBox = [&t](TBoxIcon, const QString& text, int) {
        t.boxes << text;
        return kBoxNo;
      };
      PromptHooks().FileDialog = [&t](const TFileDialogRequest&) {
        TFileDialogAnswer a;
        if (!t.chosen.isEmpty()) a.Files << t.chosen;
        a.FilterIndex = t.filter;
        return a;
      };
    }
    ~Setup() { PromptHooks() = {}; }
  };

  void Show() {
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
  }

  TRootGL& Root() { return *form.Root(); }

  TLineGL* Line(const std::string& name, TObjectKind k,
                const std::vector<std::pair<std::string, TVec3f>>& points) {
    auto* line = new TLineGL(nullptr);
    line->SetName(name);
    for (const auto& [vertexName, p] : points) {
      auto found = vertices.find(vertexName);
      if (found == vertices.end()) {
        auto* v = new TVertexGL(p, nullptr);
        v->SetName(vertexName);
        found = vertices.emplace(vertexName, v).first;
      }
      line->AddVertex(found->second);
    }
    line->SetKind(k);
    Root().Lines().Attach(line);
    lines[name] = line;
    return line;
  }

  // Two open lines sharing s, a closed square and an open polyline.
  void Drawing() {
    Line("A", TObjectKind::OpenLine, {{"a0", {0, 0, 0}}, {"a1", {1, 0, 0}}, {"s", {2, 0, 0}}});
    Line("B", TObjectKind::OpenLine, {{"s", {}}, {"b1", {2, 1, 0}}, {"b2", {0, 1, 0}}});
    Line("C", TObjectKind::ClosedLine,
         {{"c0", {5, 0, 0}}, {"c1", {6, 0, 0}}, {"c2", {6, 1, 0}}, {"c3", {5, 1, 0}}});
    Line("P", TObjectKind::OpenLine,
         {{"p0", {0, 5, 0}}, {"p1", {1, 5, 0}}, {"p2", {1, 6, 0}}, {"p3", {2, 6, 0}}});
  }

  // As a click or a window leaves the selection: the objects picked, the closure rules applied.
  void Pick(const TNames& names) {
    TPickList hits;
    for (const std::string& name : names) {
      TPickAbleObject* o =
          vertices.contains(name) ? static_cast<TPickAbleObject*>(vertices[name]) : lines.at(name);
      o->SetEditState(edit::PendingPrimary);
      hits.push_back(o);
    }
    SortByDescendingKind(hits);
    ApplyClosureRules(hits, Root().Lines(), Root().Meshes());
    Root().SelectManager().List().Apply(hits);
  }

  bool Enabled(const char* command) {
    return form.Commands().Action(QString::fromUtf8(command))->isEnabled();
  }

  // What the viewport does once the pointer rests: a full render, after which the pick table is
  // built again and the open undo step closes.
  void FullPaint() {
    QApplication::processEvents();
    AppState().QuickRepaint = false;
    form.Viewer().repaint();
  }

  QPoint ScreenOf(const std::string& vertex) {
    const TScreenPoint at = Root().Camera().WorldToScreen(vertices.at(vertex)->Position());
    return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
  }

  QStringList boxes;
  QString chosen;
  int filter = 0;
  std::map<std::string, TVertexGL*> vertices;
  std::map<std::string, TLineGL*> lines;
  TFakePlatform platform;
  Setup setup{*this};
  TForm1 form;
};

const char* const kSelectionCommands[] = {"ADelete",  "ACut",     "ACopy",      "AHideSel",  "AHideUnSel",
                                          "ABreakL",  "ABreakP",  "AWeld",      "ACoplanar", "AMakeFirst",
                                          "AReverse", "AExplord", "Aalignview", "ARegion",   "ARegionMulti",
                                          "ASmooth",  "APerfab"};

TEST_F(MainWindowCommandsTest, EachCommandIsEnabledExactlyWhenTheSelectionAllowsIt) {
  Show();
  Drawing();
  const struct {
    const char* name;
    TNames picked;
    std::vector<const char*> enabled;
  } cases[] = {
      {"nothing", {}, {}},
      // An inner vertex of an open line: the line can be cut there.
      {"one vertex", {"p1"}, {"ADelete", "ACut", "ACopy", "AHideSel", "AHideUnSel", "ABreakL"}},
      // Ends of two lines and the vertex they share.
      {"three vertices",
       {"a0", "s", "b2"},
       {"ADelete", "ACut", "ACopy", "AHideSel", "AHideUnSel", "ABreakP", "AWeld", "ACoplanar", "AMakeFirst",
        "Aalignview"}},
      {"closed line",
       {"C"},
       {"ADelete", "ACut", "ACopy", "AHideSel", "AHideUnSel", "ACoplanar", "AReverse", "Aalignview",
        "ARegion"}},
  };
  for (const auto& c : cases) {
    Root().SelectManager().ClearSelection();
    Pick(c.picked);
    for (const char* command : kSelectionCommands) {
      const bool expected = std::find_if(c.enabled.begin(), c.enabled.end(), [&](const char* e) {
                              return std::string(e) == command;
                            }) != c.enabled.end();
      EXPECT_EQ(Enabled(command), expected) << c.name << ": " << command;
    }
  }

  // Undo and redo, 重置 and a walk through the modes leave the commands as the selection says.
  ASSERT_TRUE(form.Commands().Execute("AReverse"));
  FullPaint();
  ASSERT_TRUE(form.Commands().Execute("AUndo"));
  for (const char* command : kSelectionCommands) EXPECT_FALSE(Enabled(command)) << "after undo: " << command;
  Pick({"C"});
  UINotify(kNotifyWalkStart);
  UINotify(kNotifyWalkEnd);
  EXPECT_TRUE(Enabled("AReverse"));
  ASSERT_TRUE(form.Commands().Execute("AReset"));
  for (const char* command : kSelectionCommands) EXPECT_FALSE(Enabled(command)) << "after reset: " << command;
}

// Drawn, selected with a window rectangle by two clicks, deleted with Del and brought back with
// Ctrl+Z, all by real events in the top view.
TEST_F(MainWindowCommandsTest, AWindowSelectionDeletedWithDelComesBackWithCtrlZ) {
  Show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_TRUE(form.Commands().Execute("Atopview"));
  Drawing();
  std::vector<TVec3f> points;
  for (const auto& [name, v] : vertices) points.push_back(v->Position());
  Root().Camera().ZoomExtents(points);
  ASSERT_TRUE(form.Commands().Execute("ASelection"));
  QTest::qWait(100);
  platform.AdvanceBy(300);
  FullPaint();
  FullPaint();
  const int before = Root().Lines().Count();
  const int vertexCount = Root().Points().Count();

  // A window around the closed square only.
  const QPoint low = ScreenOf("c3"), high = ScreenOf("c1");
  const QPoint first(std::min(low.x(), high.x()) - 12, std::min(low.y(), high.y()) - 12);
  const QPoint second(std::max(low.x(), high.x()) + 12, std::max(low.y(), high.y()) + 12);
  TViewerGL& viewer = form.Viewer();
  QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, first);
  QMouseEvent move(QEvent::MouseMove, QPointF(second), viewer.mapToGlobal(QPointF(second)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&viewer, &move);
  platform.AdvanceBy(20);
  QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, second);
  ASSERT_EQ(lines["C"]->EditState(), edit::Primary);
  EXPECT_TRUE(Enabled("ADelete"));

  viewer.setFocus();
  QTest::keyClick(&viewer, Qt::Key_Delete);
  FullPaint();
  EXPECT_EQ(Root().Lines().Count(), before - 1);
  EXPECT_FALSE(Enabled("ADelete"));
  QTest::keyClick(&viewer, Qt::Key_Z, Qt::ControlModifier);
  FullPaint();
  EXPECT_EQ(Root().Lines().Count(), before);
  EXPECT_EQ(Root().Points().Count(), vertexCount);
}

// A project file is outside data: its hidden-objects list may name a vertex, a shown object or the
// same object twice. Such an entry was installed as it came, and an object in the list that left
// the document without being unlisted stayed there after the history freed it.
TEST_F(MainWindowCommandsTest, AProjectWithACraftedHiddenListOpensWithOnlyTheHiddenObjects) {
  Show();
  Drawing();
  lines["C"]->SetVisible(false);
  // The writer takes the list from whoever answers request 1: here one that names everything.
  class TCraftedList final : public TUIBridge {
   public:
    TCraftedList(TUIBridge* window, std::vector<TPickAbleObject*> list)
        : window_(window), list_(std::move(list)) {}
    void Notify(int code) override { window_->Notify(code); }
    bool Request(int code, void* data) override {
      if (code != kRequestHiddenList) return window_->Request(code, data);
      *static_cast<std::vector<TPickAbleObject*>*>(data) = list_;
      return true;
    }

   private:
    TUIBridge* window_;
    std::vector<TPickAbleObject*> list_;
  };
  TUIBridge* window = InstalledUIBridge();
  const std::string path = test::PrivateFolder() + "/crafted.lit";
  {
    TCraftedList crafted(window, {lines["C"], lines["A"], lines["C"], vertices["s"], lines["P"], lines["C"]});
    InstallUIBridge(&crafted);
    const bool saved = SaveProjectFile(Root(), path);
    InstallUIBridge(window);
    ASSERT_TRUE(saved);
  }
  AppState().Modified = false;
  ASSERT_TRUE(form.OpenFile(QString::fromStdString(path), false));

  ASSERT_EQ(form.HiddenObjects().size(), 1u);
  TPickAbleObject* hidden = form.HiddenObjects().front();
  EXPECT_FALSE(hidden->IsVisible());
  EXPECT_EQ(hidden->Name(), "C");
  EXPECT_EQ(form.HiddenListBox().Title(), QString::fromUtf8("隐藏(1)"));

  // The shown lines that were named in the file leave the document and the history lets them go:
  // the list never held them.
  IniRecord().UndoLevels = 1;
  for (int i = Root().Lines().Count() - 1; i >= 0; --i) {
    TLineGL* line = Root().Lines().Line(i);
    if (!line->IsVisible()) continue;
    line->SetEditState(edit::PendingPrimary);
    TPickList one{line};
    Root().SelectManager().List().Apply(one);
    ASSERT_TRUE(form.Commands().Execute("ADelete"));
    FullPaint();
  }
  ASSERT_EQ(Root().Lines().Count(), 1);
  ASSERT_EQ(form.HiddenObjects().size(), 1u);
  EXPECT_EQ(form.HiddenObjects().front(), hidden);
  // The hidden one leaves the list when it leaves the document, and comes back with undo.
  hidden->SetEditState(edit::PendingPrimary);
  TPickList one{hidden};
  Root().SelectManager().List().Apply(one);
  ASSERT_TRUE(form.Commands().Execute("ADelete"));
  EXPECT_TRUE(form.HiddenObjects().empty());
  EXPECT_EQ(form.HiddenListBox().Title(), QString::fromUtf8("无隐藏"));
  FullPaint();
  ASSERT_TRUE(form.Commands().Execute("AUndo"));
  EXPECT_EQ(form.HiddenObjects(), std::vector<TPickAbleObject*>{hidden});
  ASSERT_TRUE(form.Commands().Execute("AHideShow"));
  EXPECT_TRUE(form.HiddenObjects().empty());
  EXPECT_TRUE(hidden->IsVisible());
  EXPECT_FALSE(Enabled("AHideShow"));
}

TEST_F(MainWindowCommandsTest, PresetViewsPutTheWorkingPlaneThroughTheTargetFacingTheViewerUnlessLocked) {
  Show();
  TBaseTracer& tracer = Root().OwnTracer();
  for (const char* view : {"Afrontview", "Arightview", "Atopview", "Abackview"}) {
    ASSERT_TRUE(form.Commands().Execute(view));
    const TVec4f plane = tracer.Plane();
    const TVec3f normal{plane.x, plane.y, plane.z};
    EXPECT_NEAR(std::abs(Dot(normal, Root().Camera().Direction())), 1, 1e-5) << view;
    EXPECT_NEAR(Dot(normal, Root().Camera().Target()) + plane.w, 0, 1e-4) << view;
  }
  tracer.SetPlaneLocked(true);
  const TVec4f locked = tracer.Plane();
  ASSERT_TRUE(form.Commands().Execute("Aleftview"));
  EXPECT_EQ(tracer.Plane(), locked);
}

TEST_F(MainWindowCommandsTest, CommandsWhoseFeaturesAreNotBuiltSaySo) {
  Show();
  Drawing();
  Pick({"A"});
  const QString notYet = QString::fromUtf8("此功能尚未提供。");
  for (const char* command : {"ACut", "ACopy", "APaste", "AImport", "AStat", "AWizard", "ALocalize"}) {
    boxes.clear();
    ASSERT_TRUE(form.Commands().Execute(QString::fromUtf8(command))) << command;
    EXPECT_EQ(boxes, QStringList{notYet}) << command;
  }
  // Pasting has no tool yet: the window is back to selecting.
  EXPECT_TRUE(form.Commands().Action("ASelection")->isChecked());
  const std::pair<const char*, int> exports[] = {{"x.dxf", 0}, {"x.lim", 1}, {"x.obj", 2}};
  for (const auto& [file, index] : exports) {
    boxes.clear();
    chosen = QString::fromStdString(test::PrivateFolder() + "/" + file);
    filter = index;
    ASSERT_TRUE(form.Commands().Execute("AExport"));
    EXPECT_EQ(boxes, QStringList{notYet}) << file;
  }
}

}  // namespace
}  // namespace homara
