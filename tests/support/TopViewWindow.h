// A real main window in the top view with the pointer inside its viewer, for tests that draw and
// pick with the mouse. Moves reach the tools once the fake clock has passed their coalescing.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include "InstalledBefore.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "render/ViewerGL.h"
#include "scene/MeshsGL.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/SubmitEdit.h"

namespace homara::test {

class TTopViewWindowTest : public testing::Test {
 protected:
  explicit TTopViewWindowTest(int answer = kBoxCancel) : setup(answer) {}

  void SetUp() override {
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(form.Commands().Execute("Atopview"));
    EnterViewer();
  }
  // The window's resizes settle first; until then moves are ignored.
  void EnterViewer() {
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&Viewer(), &enter);
    QTest::qWait(100);
    platform.AdvanceBy(300);
    Viewer().repaint();
  }

  TViewerGL& Viewer() { return form.Viewer(); }
  TRootGL& Root() { return *form.Root(); }
  void MoveTo(const QPoint& at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Viewer().mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Viewer(), &move);
    platform.AdvanceBy(20);
  }
  void Click(const QPoint& at) {
    MoveTo(at);
    QTest::mouseClick(&Viewer(), Qt::LeftButton, Qt::NoModifier, at);
    FullPaint();
  }
  void Run(const char* command) {
    ASSERT_TRUE(form.Commands().Execute(command)) << command;
    FullPaint();
  }
  // A rectangle drawn from (300, 250) to (600, 450) and made a face by 面域, after a window
  // selection around it; the selection stays.
  void RectangleFace() {
    Run("ADrawRect");
    Click({300, 250});
    Click({600, 450});
    Run("ASelection");
    Click({250, 200});
    MoveTo({450, 350});
    Click({650, 500});
    Run("ARegion");
    ASSERT_EQ(Root().Meshes().Count(), 1);
  }
  // Typed into the value edit and entered, as the user does (the window must be the active one).
  void Enter(const char* text) {
    TSubmitEdit* edit = TSubmitEdit::Shared();
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
    FullPaint();
  }
  void FullPaint() {
    QApplication::processEvents();
    AppState().QuickRepaint = false;
    Viewer().repaint();
  }
  TFakePlatform platform;
  TMainWindowSetup setup;
  TForm1 form;
};

}  // namespace homara::test
