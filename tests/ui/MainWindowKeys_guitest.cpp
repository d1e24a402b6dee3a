// Keys and typed text in the real main window, with the keyboard focus where it sits while the
// user works (the status bar's value edit): command shortcuts against the edit's own keys, and
// quick commands against typed points and values.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <vector>

#include "InstalledBefore.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "render/ViewerGL.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"
#include "ui/CommandTable.h"
#include "ui/ContainerStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/SubmitEdit.h"

namespace homara {
namespace {

class MainWindowKeysTest : public testing::Test {
 protected:
  MainWindowKeysTest() {
    QObject::connect(&form.Commands(), &TCommandTable::Triggered,
                     [this](int command) { ran.push_back(command); });
  }

  // Shown and active, the focus in the value edit as after start-up.
  void ShowWindow() {
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit) << "the value edit holds the focus while the user works";
  }

  // Typed into the focused edit and entered, as the user does.
  void Enter(const char* text) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }

  // The full paint after an edit, which closes its undo step.
  void FullPaint() {
    QApplication::processEvents();
    AppState().QuickRepaint = false;
    form.Viewer().repaint();
  }

  bool Ran(const char* name) const {
    const int command = CommandIndex(name);
    return std::find(ran.begin(), ran.end(), command) != ran.end();
  }

  std::vector<TVec3f> Points(const TLineGL& line) const {
    std::vector<TVec3f> points;
    for (int i = 0; i < line.VertexCount(); ++i) points.push_back(line.Vertex(i)->Position());
    return points;
  }

  TFakePlatform platform;
  TMainWindowSetup setup{kBoxNo};
  TForm1 form;
  TSubmitEdit* edit = TSubmitEdit::Shared();
  std::vector<int> ran;
};

// The value edit has the focus most of the time and took Ctrl+Z and Del as its own text undo and
// delete, so neither command could be reached from the keyboard.
TEST_F(MainWindowKeysTest, CommandShortcutsWinOverTheValueEditUnlessAValueIsBeingTyped) {
  ShowWindow();
  TRootGL& root = *form.Root();
  // A line drawn through the edit, then undone with Ctrl+Z right where the focus stays.
  ASSERT_TRUE(form.Commands().Execute("ADrawLine"));
  Enter("0/0/0");
  Enter("1000/0/0");
  Enter("");  // Enter on nothing ends the line
  FullPaint();
  ASSERT_EQ(root.Lines().Count(), 1);
  ASSERT_TRUE(form.Commands().Action("AUndo")->isEnabled());
  ASSERT_EQ(QApplication::focusWidget(), edit);
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(root.Lines().Count(), 0);
  EXPECT_TRUE(Ran("AUndo"));

  struct TCase {
    const char* what;
    const char* typed;
    bool caretHome;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* command;
    bool commandRuns;
    const char* textAfter;
  };
  const TCase cases[] = {
      {"Ctrl+Z, nothing typed", "", false, Qt::Key_Z, Qt::ControlModifier, "AUndo", true, ""},
      {"Del, nothing typed", "", false, Qt::Key_Delete, Qt::NoModifier, "ADelete", true, ""},
      {"Ctrl+Z while typing", "12", false, Qt::Key_Z, Qt::ControlModifier, "AUndo", false, ""},
      {"Del while typing", "12", true, Qt::Key_Delete, Qt::NoModifier, "ADelete", false, "2"},
  };
  for (const TCase& c : cases) {
    // As when there is something to undo or something selected.
    form.Commands().Action(c.command)->setEnabled(true);
    ran.clear();
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    if (c.caretHome) QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, c.key, c.modifiers);
    EXPECT_EQ(Ran(c.command), c.commandRuns) << c.what;
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.textAfter)) << c.what;
    EXPECT_EQ(QApplication::focusWidget(), edit) << c.what;
  }
}

// The default quick command "X" (分解) took the typed point "x" (the x axis, 1 mm) away from the
// drawing tool whenever 分解 was enabled.
TEST_F(MainWindowKeysTest, AQuickCommandNeverSwallowsATypedPointOrValue) {
  ShowWindow();
  TRootGL& root = *form.Root();
  ASSERT_TRUE(form.Commands().Execute("ADrawLine"));
  Enter("0/0/0");
  struct TCase {
    const char* typed;
    TVec3f point;
  };
  const TCase cases[] = {
      {"x", {0.001f, 0, 0}}, {"Y", {0, 0.001f, 0}},          {"z", {0, 0, 0.001f}},
      {"X", {0.001f, 0, 0}}, {"X/5/7", {0.005f, 0.007f, 0}},
  };
  std::vector<TVec3f> expected = {{0, 0, 0}};
  for (const TCase& c : cases) {
    // 分解 enabled, as with an explodable object selected.
    form.Commands().Action("AExplord")->setEnabled(true);
    Enter(c.typed);
    expected.push_back(c.point);
    EXPECT_FALSE(Ran("AExplord")) << c.typed;
    EXPECT_EQ(form.Work().Mode(), 1) << c.typed;
    ASSERT_EQ(root.Lines().Count(), 1) << c.typed;
    const std::vector<TVec3f> placed = Points(*root.Lines().Line(0));
    ASSERT_EQ(placed.size(), expected.size()) << c.typed;
    for (std::size_t i = 0; i < placed.size(); ++i)
      EXPECT_LT(Distance(placed[i], expected[i]), 1e-7f) << c.typed << " point " << i;
  }
  // Text that is no value is still a quick command, also inside the drawing tool ...
  Enter("r");
  EXPECT_EQ(form.Work().Mode(), 3);
  // ... and where no tool takes values, "x" is 分解 again.
  ASSERT_TRUE(form.Commands().Execute("ASelection"));
  form.Commands().Action("AExplord")->setEnabled(true);
  Enter("x");
  EXPECT_TRUE(Ran("AExplord"));
}

}  // namespace
}  // namespace homara
