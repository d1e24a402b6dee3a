// The picture and the pick buffer through the real main window under Xvfb: a project opened from
// the command line is pickable at once and after every resize, the orbit turns about what is
// under the pointer, and the selection highlight follows the selection without a full render.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "InstalledBefore.h"
#include "TestFolder.h"
#include "editing/RootGL.h"
#include "editing/SelectState.h"
#include "files/ProjectFile.h"
#include "foundation/FakePlatform.h"
#include "foundation/IniRecord.h"
#include "render/ViewerGL.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"
#include "tools/ToolRegistry.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

TLineGL* AddLine(TRootGL& root, const TVec3f& a, const TVec3f& b) {
  auto* line = new TLineGL(nullptr);
  line->AddVertex(new TVertexGL(a, nullptr));
  line->AddVertex(new TVertexGL(b, nullptr));
  root.Lines().Attach(line);
  return line;
}

bool Selected(const TPickAbleObject* o) { return selectstate::IsSelected(o->EditState()); }

class MainWindowViewTest : public testing::Test {
 protected:
  void Show(const QStringList& arguments = {}) {
    form = std::make_unique<TForm1>(arguments);
    form->resize(800, 600);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Settle();
  }
  // What a user's pause does: the display server's resizes arrive, the settle timer fires, and
  // the full paint it asks for runs.
  void Settle() {
    QTest::qWait(50);
    platform.AdvanceBy(300);
    QApplication::processEvents();
  }
  // A project of straight lines seen from the top, written before any window exists.
  static void SaveTopView(const QString& path, const std::vector<std::pair<TVec3f, TVec3f>>& lines) {
    TRootGL document(nullptr);
    document.Camera().TopView();
    for (const auto& [a, b] : lines) AddLine(document, a, b);
    ASSERT_TRUE(SaveProjectFile(document, path.toStdString()));
  }
  TRootGL& Root() { return *form->Root(); }
  TViewerGL& Viewer() { return form->Viewer(); }
  TCameraGL& Camera() { return Root().Camera(); }

  // Where the camera puts a point, in the viewport's widget coordinates.
  QPoint ScreenOf(const TVec3f& p) {
    const TScreenPoint s = Camera().WorldToScreen(p);
    EXPECT_TRUE(s.visible);
    const double ratio = Viewer().devicePixelRatioF();
    return QPoint(static_cast<int>(std::floor(s.x / ratio)), static_cast<int>(std::floor(s.y / ratio)));
  }
  bool OnScreen(const TVec3f& p) {
    const TScreenPoint s = Camera().WorldToScreen(p);
    return s.visible && s.x >= 0 && s.y >= 0 && s.x < Camera().ViewWidth() && s.y < Camera().ViewHeight();
  }
  // A pointer move, delivered once the 10 ms coalescing has passed.
  void MoveTo(const QPoint& at, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Viewer().mapToGlobal(QPointF(at)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(&Viewer(), &move);
    platform.AdvanceBy(10);
  }
  // Rests the pointer on a point until the hover delay has passed.
  void HoverAt(const QPoint& at) {
    MoveTo(at + QPoint(1, 1));
    MoveTo(at);
    platform.AdvanceBy(kHoverDelayMs);
  }
  // Each step of the drag is painted before the next, as on screen.
  void Drag(const QPoint& from, const QPoint& by) {
    QTest::mousePress(&Viewer(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 3; ++step) {
      MoveTo(from + by * step / 3, Qt::LeftButton);
      QApplication::processEvents();
    }
    QTest::mouseRelease(&Viewer(), Qt::LeftButton, Qt::NoModifier, from + by);
    QApplication::processEvents();
  }

  // The viewport's framebuffer as the last paint left it, without painting again.
  QImage Shown() {
    TViewerGL::TContextScope scope(Viewer());
    if (!scope.Ok()) return {};
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, Viewer().defaultFramebufferObject());
    const QSize size = Viewer().DeviceSize();
    QImage image(size, QImage::Format_RGBA8888);
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    return image.mirrored();
  }
  static int PixelsOf(const QImage& image, int colourIndex) {
    const TRgb c = IniRecord().DisplayColours[static_cast<std::size_t>(colourIndex)];
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor p = image.pixelColor(x, y);
        count += p.red() == c.r && p.green() == c.g && p.blue() == c.b;
      }
    return count;
  }

  TFakePlatform platform;
  TMainWindowSetup setup{kBoxCancel};
  std::unique_ptr<TForm1> form;
};

// A project opened from the command line could not be hovered or picked until the view changed
// once: showing the window stopped the timer that settles its first resize, and the pick buffer
// waits for a settled resize. Opening, merging, 重置 and every resize leave a pick buffer that
// matches the picture.
TEST_F(MainWindowViewTest, ACommandLineProjectIsPickableAtOnceAndAfterOpensMergesAndResizes) {
  const QString folder = QString::fromStdString(test::PrivateFolder());
  const QString crossing = folder + "/crossing.lit", bar = folder + "/bar.lit";
  SaveTopView(crossing, {{{-1, -1, 0}, {1, 1, 0}}, {{-1, 1, 0}, {1, -1, 0}}});
  SaveTopView(bar, {{{-1, 0.8f, 0}, {1, 0.8f, 0}}});
  PromptHooks().FileDialog = [&bar](const TFileDialogRequest&) {
    TFileDialogAnswer answer;
    answer.Files << bar;
    return answer;
  };
  Show({crossing});
  ASSERT_EQ(Root().Lines().Count(), 2);

  struct Step {
    const char* name;
    std::function<void(TForm1&)> action;
    int line;   // the line's index in the document
    TVec3f on;  // a point of it away from the crossing
  } steps[] = {
      {"opened from the command line", nullptr, 0, {0.5f, 0.5f, 0}},
      {"resized smaller", [](TForm1& f) { f.resize(640, 480); }, 1, {0.5f, -0.5f, 0}},
      {"merged", [](TForm1& f) { f.MergeCommand(); }, 2, {0.2f, 0.8f, 0}},
      {"opened again",
       [&crossing](TForm1& f) { EXPECT_TRUE(f.OpenFile(crossing, false)); },
       1,
       {-0.6f, 0.6f, 0}},
      {"重置, then opened",
       [&crossing](TForm1& f) {
         EXPECT_TRUE(f.NewDocument());
         EXPECT_TRUE(f.OpenFile(crossing, false));
       },
       0,
       {-0.6f, -0.6f, 0}},
      {"resized larger", [](TForm1& f) { f.resize(900, 700); }, 1, {0.6f, -0.6f, 0}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.action) {
      step.action(*form);
      Settle();
    }
    ASSERT_LT(step.line, Root().Lines().Count());
    const TPickAbleObject* line = Root().Lines().Items(step.line);
    EXPECT_EQ(Root().SelectManager().Table().Width(), Viewer().DeviceSize().width());
    EXPECT_EQ(Root().SelectManager().Table().Height(), Viewer().DeviceSize().height());
    const QPoint at = ScreenOf(step.on);
    HoverAt(at);
    EXPECT_EQ(Root().SelectManager().HoverObject(), line);
    QTest::mouseClick(&Viewer(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(Selected(line));
    EXPECT_EQ(Root().SelectManager().PrimarySelected().size(), 1u);
  }
}

// Orbiting in perspective pivoted about a point on the near plane: the depth under the pointer
// was read outside any paint and came back 0, and the model swung out of view. The pivot is the
// object under the pointer, or the target where there is none; and once the drag ends, the
// picture and the pick buffer follow the new view.
TEST_F(MainWindowViewTest, OrbitInPerspectiveTurnsAboutWhatIsUnderThePointer) {
  Show();
  // Ten metres in front of the default eye, across the view.
  const TVec3f a{5, -1, 0}, b{5, 1, 0}, grip{5, 0.5f, 0};
  TLineGL* line = AddLine(Root(), a, b);
  ASSERT_TRUE(form->Commands().Execute("Aperspective"));
  Camera().SetZoom(4);
  ASSERT_TRUE(form->Commands().Execute("Aorbit"));
  Settle();
  ASSERT_FALSE(Camera().Parallel());
  ASSERT_TRUE(OnScreen(grip));

  struct Case {
    const char* name;
    bool overLine;
  } cases[] = {{"over the line", true}, {"over empty space", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TVec3f eye = Camera().Eye(), direction = Camera().Direction(), before = Camera().Target();
    const QPoint press = c.overLine ? ScreenOf(grip) : QPoint(15, 15);
    // On the view's axis, as far along it as the point grabbed; over nothing, where it was.
    const TVec3f pivot = c.overLine ? eye + direction * Dot(grip - eye, direction) : before;
    Drag(press, QPoint(40, 15));
    const TVec3f target = Camera().Target();
    EXPECT_NEAR(target.x, pivot.x, 0.05f);
    EXPECT_NEAR(target.y, pivot.y, 0.05f);
    EXPECT_NEAR(target.z, pivot.z, 0.05f);
    EXPECT_TRUE(OnScreen(a));
    EXPECT_TRUE(OnScreen(b));
  }

  // The drag's frames were not picked: the idle render after it is, so the line is found where
  // it now shows.
  ASSERT_TRUE(form->Commands().Execute("ASelection"));
  Settle();
  QTest::mouseClick(&Viewer(), Qt::LeftButton, Qt::NoModifier, ScreenOf(grip));
  EXPECT_TRUE(Selected(line));
}

// The selection highlight is an overlay over the cached picture. Clearing the selection or a
// window selection asked for no repaint, so the old highlight stayed until the next full render.
TEST_F(MainWindowViewTest, TheHighlightFollowsTheSelectionAtOnce) {
  Show();
  ASSERT_TRUE(form->Commands().Execute("Atopview"));
  const TVec3f a{-1, 0.2f, 0}, b{1, 0.2f, 0};
  TLineGL* line = AddLine(Root(), a, b);
  Settle();
  ASSERT_EQ(PixelsOf(Shown(), kColourSelected), 0);

  QTest::mouseClick(&Viewer(), Qt::LeftButton, Qt::NoModifier, ScreenOf((a + b) * 0.5f));
  QApplication::processEvents();
  ASSERT_TRUE(Selected(line));
  EXPECT_GT(PixelsOf(Shown(), kColourSelected), 0);

  // A right click clears the selection.
  QTest::mouseClick(&Viewer(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
  QApplication::processEvents();
  ASSERT_FALSE(Selected(line));
  EXPECT_EQ(PixelsOf(Shown(), kColourSelected), 0);

  // A window from empty space to empty space around the whole line, in two clicks.
  const QPoint from = ScreenOf(a) - QPoint(20, 20), to = ScreenOf(b) + QPoint(20, 20);
  QTest::mouseClick(&Viewer(), Qt::LeftButton, Qt::NoModifier, from);
  MoveTo(to);
  QTest::mouseClick(&Viewer(), Qt::LeftButton, Qt::NoModifier, to);
  QApplication::processEvents();
  ASSERT_TRUE(Selected(line));
  EXPECT_GT(PixelsOf(Shown(), kColourSelected), 0);
}

}  // namespace
}  // namespace homara
