// What the user sees while drawing and selecting in the real main window: the line tool's dashed
// rubber segment, the window and crossing rectangles of the selection command, F8's tick after
// leaving a rectangle half drawn, and a typed point that moves the 3D cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <functional>

#include "TopViewWindow.h"
#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/Tracer.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/IniRecord.h"
#include "render/ViewerGL.h"
#include "ui/CommandTable.h"
#include "ui/ContainerStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/OptionBar.h"
#include "ui/SubmitEdit.h"

namespace homara {
namespace {

class DrawingFeedbackTest : public test::TTopViewWindowTest {
 protected:
  void TearDown() override { EditingState().Orthogonal = false; }

  void Type(const char* text) {
    TSubmitEdit* edit = TSubmitEdit::Shared();
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // The overlay as it stands, without a full repaint.
  QImage Frame() {
    QApplication::processEvents();
    return Viewer().grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  }

  // Along row y from x0 to x1 (each column looked at one pixel above and below too): how many
  // columns show the colour, and how often that changes from one column to the next.
  struct TRun {
    int columns = 0;
    int shown = 0;
    int changes = 0;
  };
  static TRun Along(const QImage& image, int y, int x0, int x1, const std::function<bool(QRgb)>& test) {
    TRun run;
    bool before = false;
    for (int x = x0; x <= x1; ++x) {
      bool on = false;
      for (int dy = -1; dy <= 1; ++dy) on = on || test(image.pixel(x, y + dy));
      ++run.columns;
      run.shown += on ? 1 : 0;
      if (x > x0 && on != before) ++run.changes;
      before = on;
    }
    return run;
  }
  static std::function<bool(QRgb)> Is(TRgb c) {
    return [c](QRgb p) { return qRed(p) == c.r && qGreen(p) == c.g && qBlue(p) == c.b; };
  }
  // What XOR drawing makes of the background.
  static std::function<bool(QRgb)> InvertedBackground() {
    const TRgb b = IniRecord().DisplayColours[kColourBackground];
    return Is({static_cast<std::uint8_t>(255 - b.r), static_cast<std::uint8_t>(255 - b.g),
               static_cast<std::uint8_t>(255 - b.b)});
  }
};

// The tracer's solid track line was drawn over the line tool's rubber segment, which runs along
// the same two points, so the segment showed solid.
TEST_F(DrawingFeedbackTest, TheLineToolsRubberSegmentShowsDashed) {
  ASSERT_TRUE(form.Commands().Execute("ADrawLine"));
  Click({200, 300});
  MoveTo({500, 300});
  const QImage frame = Frame();
  const TRun dashes = Along(frame, 300, 210, 490, Is(IniRecord().DisplayColours[kColourLineMoving]));
  const TRun track = Along(frame, 300, 210, 490, Is(IniRecord().DisplayColours[kColourAuxiliary]));
  // Two pixels drawn, two left out (0xCCCC), the track line showing through the gaps.
  EXPECT_GT(dashes.shown, dashes.columns / 3);
  EXPECT_LT(dashes.shown, dashes.columns * 2 / 3);
  EXPECT_GT(dashes.changes, 100);
  EXPECT_GT(track.shown, track.columns / 3);
}

// No tool was registered for the selection command, so its rectangles were never drawn.
TEST_F(DrawingFeedbackTest, SelectionRectanglesShowSolidLeftToRightAndDashedRightToLeft) {
  struct Case {
    QPoint first, second;
    bool dashed;
  };
  const Case cases[] = {{{150, 150}, {450, 350}, false}, {{450, 150}, {150, 350}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dashed ? "crossing" : "window");
    ASSERT_TRUE(form.Commands().Execute("ASelection"));
    Click(c.first);  // nothing there: the rectangle starts
    MoveTo(c.second);
    const QImage open = Frame();
    for (int y : {c.first.y(), c.second.y()}) {
      const TRun edge = Along(open, y, 170, 430, InvertedBackground());
      if (c.dashed) {
        EXPECT_GT(edge.changes, 80) << y;
        EXPECT_LT(edge.shown, edge.columns * 3 / 4) << y;
      } else {
        EXPECT_EQ(edge.shown, edge.columns) << y;
      }
    }
    // The second click selects and the rectangle goes.
    Click(c.second);
    EXPECT_FALSE(form.Work().Captured());
    EXPECT_EQ(Along(Frame(), c.first.y(), 170, 430, InvertedBackground()).shown, 0);
  }
  // Esc abandons a rectangle being dragged.
  Click({150, 150});
  MoveTo({450, 350});
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.Work().Captured());
  EXPECT_EQ(Along(Frame(), 150, 170, 430, InvertedBackground()).shown, 0);
  EXPECT_EQ(form.Work().Mode(), 25);
}

// The rectangle tool switched axis inference off for its gesture and left it off when the user
// went to another command half way, while F8 stayed ticked.
TEST_F(DrawingFeedbackTest, F8TellsTheTruthAfterLeavingARectangleHalfDrawn) {
  TBaseTracer& tracer = form.Root()->OwnTracer();
  for (const char* leave : {"ASelection", "ADrawCircle"}) {
    SCOPED_TRACE(leave);
    ASSERT_TRUE(form.Commands().Execute("Aorth"));
    ASSERT_TRUE(form.Commands().Action("Aorth")->isChecked());
    ASSERT_TRUE(form.Commands().Execute("ADrawRect"));
    Click({300, 300});  // the first corner: inference off for this rectangle
    EXPECT_FALSE(tracer.Ortho());
    ASSERT_TRUE(form.Commands().Execute(leave));
    EXPECT_TRUE(tracer.Ortho());
    // F8 now turns it off, as its tick says.
    ASSERT_TRUE(form.Commands().Execute("Aorth"));
    EXPECT_FALSE(form.Commands().Action("Aorth")->isChecked());
    EXPECT_FALSE(tracer.Ortho());
  }
}

// A typed point left the 3D cursor where the pointer was: "坐标" and the rubber segment kept
// showing the pointer's place until it moved.
TEST_F(DrawingFeedbackTest, ATypedPointMovesTheCursorAndTheCoordinateShown) {
  ASSERT_TRUE(form.Commands().Execute("ADrawLine"));
  MoveTo({600, 200});
  Type("0/0/0");
  Type("1000/0/0");
  EXPECT_EQ(form.Root()->OwnTracer().Point(), (TVec3f{1, 0, 0}));
  platform.AdvanceBy(200);  // the option bar refreshes after a short delay
  EXPECT_TRUE(form.OptionBar().StatusText().contains(QString::fromUtf8("<坐标:1000/0/0>")))
      << form.OptionBar().StatusText().toStdString();
}

}  // namespace
}  // namespace homara
