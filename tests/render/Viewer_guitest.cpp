// The OpenGL viewport on a real context under Xvfb: paint order and paths, the fatal stop, sizes
// told to the camera, dropped files, picture export, GL object lifetime and the error path.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QOpenGLContext>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeUI.h"
#include "foundation/AppState.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/CameraGL.h"
#include "render/ViewSize.h"
#include "render/ViewerGL.h"
#include "render/ViewerGLObjects.h"
#include "render/ViewerStartup.h"

using namespace homara;

namespace {

constexpr QRgb kSceneColour = qRgb(40, 160, 90);
constexpr QRgb kQuadColour = qRgb(250, 200, 10);

// Plays the document: the full render draws a scene and records it in a list, the quick repaint
// replays the list, as the document root does with its cached picture.
struct TRecordingDocument : TFakeUI {
  TRecordingDocument() {
    OnNotify = [this](int code) {
      if (code == throwOn) throw std::runtime_error("broken document");
      if (code == kNotifyFullPaint) {
        if (sceneList == 0) sceneList = glGenLists(1);
        glNewList(sceneList, GL_COMPILE_AND_EXECUTE);
        DrawScene();
        glEndList();
      } else if (code == kNotifyQuickPaint) {
        if (sceneList != 0) glCallList(sceneList);
        AppState().QuickRepaint = false;
      }
    };
    Answer(kRequestOpenDropped, [this](void* data) {
      opened.push_back(*static_cast<std::string*>(data));
      return true;
    });
  }

  static void DrawScene() {
    glClearColor(qRed(kSceneColour) / 255.0f, qGreen(kSceneColour) / 255.0f, qBlue(kSceneColour) / 255.0f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3ub(qRed(kQuadColour), qGreen(kQuadColour), qBlue(kQuadColour));
    glBegin(GL_QUADS);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
  }

  std::vector<std::string> opened;
  GLuint sceneList = 0;
  int throwOn = -1;
};

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppState() = {};
    InstallUIBridge(&document);
    viewer.ErrorBox = [this](const QString& text) { boxes.push_back(text.toStdString()); };
    viewer.OnBeforePaint = [this](TViewerGL&) { ++beforePaints; };
    viewer.OnAfterPaint = [this](TViewerGL&) { ++afterPaints; };
    viewer.SetCamera(&camera);
    viewer.resize(200, 150);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    ASSERT_TRUE(boxes.empty());  // a working context raises no start-up error
  }
  void TearDown() override { InstallUIBridge(nullptr); }

  // Rgb without alpha: the document clears with alpha 0, which says nothing about the colour.
  static QImage Opaque(const QImage& image) { return image.convertToFormat(QImage::Format_RGB888); }

  TRecordingDocument document;
  TCameraGL camera;
  TViewerGL viewer;
  std::vector<std::string> boxes;
  int beforePaints = 0;
  int afterPaints = 0;
};

TEST(ViewerStartup, OpenGLIsAvailableUnderXvfb) { EXPECT_TRUE(CheckOpenGLAvailable()); }

TEST(ViewerStartup, DevicePixelsCoverTheLogicalPoint) {
  EXPECT_EQ(DevicePixel(QPointF(10, 20), 1.0), QPoint(10, 20));
  EXPECT_EQ(DevicePixel(QPointF(10.5, 3.25), 2.0), QPoint(21, 6));
  EXPECT_EQ(DevicePixel(QPointF(7, 7), 1.5), QPoint(10, 10));
  // Left of the widget while the mouse is captured: still the pixel that contains the point.
  EXPECT_EQ(DevicePixel(QPointF(-0.5, 0), 1.0), QPoint(-1, 0));
}

TEST_F(ViewerTest, QuickPaintLeavesTheSamePixelsAsTheFullPaint) {
  const QImage full = Opaque(viewer.grabFramebuffer());
  AppState().QuickRepaint = true;
  const QImage quick = Opaque(viewer.grabFramebuffer());
  EXPECT_GE(document.Count(kNotifyFullPaint), 1);
  EXPECT_EQ(document.Count(kNotifyQuickPaint), 1);
  EXPECT_FALSE(AppState().QuickRepaint);
  ASSERT_EQ(full.size(), QSize(200, 150));
  EXPECT_EQ(full.pixel(100, 75), kQuadColour);
  EXPECT_EQ(full.pixel(5, 5), kSceneColour);
  EXPECT_TRUE(full == quick);
}

TEST_F(ViewerTest, QuickPaintFiresNeitherHookAndFullPaintFiresBothAroundTheRender) {
  std::vector<std::string> order;
  viewer.OnBeforePaint = [&](TViewerGL&) { order.push_back("before"); };
  viewer.OnAfterPaint = [&](TViewerGL&) { order.push_back("after"); };
  AppState().QuickRepaint = true;
  viewer.grabFramebuffer();
  EXPECT_TRUE(order.empty());
  viewer.grabFramebuffer();
  ASSERT_EQ(order, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(document.Notifies.back(), kNotifyFullPaint);
}

TEST_F(ViewerTest, AfterAFatalErrorNoPaintReachesTheDocument) {
  AppState().FatalError = true;
  document.Notifies.clear();
  beforePaints = 0;
  viewer.grabFramebuffer();
  AppState().QuickRepaint = true;
  viewer.grabFramebuffer();
  viewer.update();
  QTest::qWait(50);
  EXPECT_EQ(document.Count(kNotifyFullPaint), 0);
  EXPECT_EQ(document.Count(kNotifyQuickPaint), 0);
  EXPECT_EQ(beforePaints, 0);
}

// A hook that throws must not carry the exception into Qt's event loop: it becomes the fatal stop.
TEST_F(ViewerTest, AFailingPaintRoutesToTheFatalPath) {
  struct TCase {
    bool quick;
    std::uint8_t fatalCode;
  };
  for (const TCase c : {TCase{false, 7}, TCase{true, 8}}) {
    AppState() = {};
    AppState().QuickRepaint = c.quick;
    document.Notifies.clear();
    document.throwOn = c.quick ? kNotifyQuickPaint : -1;
    viewer.OnBeforePaint = [](TViewerGL&) { throw std::runtime_error("broken scene"); };
    EXPECT_NO_THROW(viewer.grabFramebuffer());
    EXPECT_TRUE(AppState().FatalError);
    EXPECT_EQ(AppState().FatalCode, c.fatalCode);
    EXPECT_EQ(document.Count(kNotifyFatal), 0);  // not from inside the paint
    QCoreApplication::processEvents();
    EXPECT_EQ(document.Count(kNotifyFatal), 1);
  }
}

TEST_F(ViewerTest, ResizeTellsTheCameraAndSetsTheViewport) {
  viewer.resize(321, 123);
  QTest::qWait(20);
  viewer.grabFramebuffer();
  EXPECT_EQ(camera.ViewWidth(), 321);
  EXPECT_EQ(camera.ViewHeight(), 123);
  EXPECT_EQ(ViewWidth(), 321);
  EXPECT_EQ(ViewHeight(), 123);
  GLint box[4] = {};
  {
    TViewerGL::TContextScope scope(viewer);
    ASSERT_TRUE(scope.Ok());
    glGetIntegerv(GL_VIEWPORT, box);
  }
  EXPECT_EQ(box[2], 321);
  EXPECT_EQ(box[3], 123);
}

TEST_F(ViewerTest, ACameraAttachedLaterLearnsTheSizeAtOnce) {
  TCameraGL late;
  viewer.SetCamera(&late);
  EXPECT_EQ(late.ViewWidth(), 200);
  EXPECT_EQ(late.ViewHeight(), 150);
}

// A moved window re-establishes its viewport: the next paint tells the camera the size again,
// which undoes whatever changed the camera's idea of it meanwhile; an unmoved one does not.
TEST_F(ViewerTest, AMovedWindowTellsTheCameraItsSizeAtTheNextPaint) {
  for (const bool moved : {false, true}) {
    viewer.grabFramebuffer();
    camera.SetViewWidth(7);
    camera.SetViewHeight(5);
    if (moved) {
      const QPoint origin = viewer.mapToGlobal(QPoint(0, 0));
      viewer.move(viewer.pos() + QPoint(37, 21));
      QTRY_VERIFY(viewer.mapToGlobal(QPoint(0, 0)) != origin);
      camera.SetViewWidth(7);  // in case Qt painted on its own after the move
      camera.SetViewHeight(5);
      viewer.move(viewer.pos() + QPoint(5, 3));
      QTRY_VERIFY(viewer.mapToGlobal(QPoint(0, 0)) != origin + QPoint(37, 21));
    }
    viewer.grabFramebuffer();
    EXPECT_EQ(camera.ViewWidth(), moved ? 200 : 7) << moved;
    EXPECT_EQ(camera.ViewHeight(), moved ? 150 : 5) << moved;
  }
}

TEST_F(ViewerTest, MouseLeaveClearsInsideAndTellsTheMainWindow) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), viewer.mapToGlobal(QPointF(5, 5)));
  QCoreApplication::sendEvent(&viewer, &enter);
  EXPECT_TRUE(viewer.MouseInside());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&viewer, &leave);
  EXPECT_FALSE(viewer.MouseInside());
  EXPECT_EQ(document.Count(kNotifyMouseLeave), 1);
}

TEST_F(ViewerTest, MouseEventsReachTheirHooksInDevicePixels) {
  std::vector<std::string> seen;
  auto record = [&](const char* name) {
    return [&seen, name](TViewerGL&, const TViewerMouse& m) {
      seen.push_back(std::string(name) + " " + std::to_string(m.Position.x()) + "," +
                     std::to_string(m.Position.y()) + (m.Double ? " double" : ""));
    };
  };
  viewer.OnMouseDown = record("down");
  viewer.OnMouseUp = record("up");
  viewer.OnDoubleClick = record("dbl");
  const QPoint at(30, 40);
  QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(&viewer, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, at);
  // Qt's double click replaces the second press; the tools still see it as a press.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 30,40", "up 30,40", "down 30,40 double", "dbl 30,40 double",
                                            "up 30,40"}));
}

// Dropped files: only the first local file is opened, by its whole path (no 260-character cut).
TEST_F(ViewerTest, DropOpensOnlyTheFirstLocalFile) {
  const std::string longName = "/tmp/" + std::string(300, 'a') + "/房间.lit";
  struct TCase {
    std::vector<QUrl> urls;
    std::vector<std::string> opened;
  };
  const TCase cases[] = {
      {{QUrl::fromLocalFile("/tmp/a.lit"), QUrl::fromLocalFile("/tmp/b.lit"),
        QUrl::fromLocalFile("/tmp/c.lit")},
       {"/tmp/a.lit"}},
      {{QUrl::fromLocalFile(QString::fromStdString(longName))}, {longName}},
      {{QUrl("https://example.com/x.lit"), QUrl::fromLocalFile("/tmp/b.lit")}, {"/tmp/b.lit"}},
      {{QUrl("https://example.com/x.lit")}, {}},
  };
  for (const TCase& c : cases) {
    document.opened.clear();
    QMimeData mime;
    mime.setUrls(QList<QUrl>(c.urls.begin(), c.urls.end()));
    // Qt delivers a drop only to the widget that accepted the drag's entry, as a real drag does.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewer, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewer, &drop);
    EXPECT_EQ(document.opened, c.opened);
  }
}

TEST_F(ViewerTest, PictureExportHasTheRequestedSizeAndTheScene) {
  viewer.grabFramebuffer();
  QSize seenByCamera;
  viewer.OnBeforePaint = [&](TViewerGL&) { seenByCamera = QSize(camera.ViewWidth(), camera.ViewHeight()); };
  const QImage picture = viewer.RenderPicture(QSize(64, 48));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(64, 48));
  EXPECT_FALSE(picture.hasAlphaChannel());
  EXPECT_EQ(picture.pixel(1, 1), kSceneColour);
  EXPECT_EQ(picture.pixel(32, 24), kQuadColour);
  // The camera sees the picture's size while it renders, then the viewport's again.
  EXPECT_EQ(seenByCamera, QSize(64, 48));
  EXPECT_EQ(QSize(camera.ViewWidth(), camera.ViewHeight()), QSize(200, 150));
  EXPECT_TRUE(viewer.RenderPicture(QSize(0, 10)).isNull());
}

TEST_F(ViewerTest, NamesFreedOutsideAPaintAreDeletedAtTheNextPaint) {
  GLuint list = 0;
  viewer.OnBeforePaint = [&](TViewerGL&) {
    if (list == 0) list = glGenLists(1), glNewList(list, GL_COMPILE), glEndList();
  };
  viewer.grabFramebuffer();
  ASSERT_NE(list, 0u);
  GLObjects().DeleteLists(list, 1, GLObjects().Generation());
  EXPECT_EQ(GLObjects().Pending(), 1u);
  GLboolean alive = GL_FALSE;
  viewer.OnAfterPaint = [&](TViewerGL&) { alive = glIsList(list); };
  viewer.grabFramebuffer();
  EXPECT_EQ(GLObjects().Pending(), 0u);
  EXPECT_EQ(alive, GL_FALSE);
  // A name from a lost context is never deleted in the new one.
  GLObjects().DeleteTexture(7, GLObjects().Generation() - 1);
  EXPECT_EQ(GLObjects().Pending(), 0u);
}

TEST_F(ViewerTest, ReparentingLosesAndRecreatesTheContext) {
  std::vector<std::string> events;
  viewer.OnContextLost = [&](TViewerGL&) {
    events.push_back(QOpenGLContext::currentContext() == viewer.context() ? "lost current" : "lost");
  };
  viewer.OnContextCreated = [&](TViewerGL&) { events.push_back("created"); };
  const auto generation = GLObjects().Generation();
  QWidget host;
  host.resize(300, 200);
  viewer.setParent(&host);
  host.show();
  viewer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  viewer.grabFramebuffer();
  viewer.setParent(nullptr);  // before host dies
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "lost current");
  EXPECT_EQ(events[1], "created");
  EXPECT_GT(GLObjects().Generation(), generation);
}

TEST_F(ViewerTest, StartupErrorsShowTheirBoxAndStopQuietly) {
  const std::pair<TViewerError, const char*> cases[] = {
      {TViewerError::kInit, "初始化失败!"},
      {TViewerError::kRenderContext, "初始化渲染上下文失败!"},
      {TViewerError::kMakeCurrent, "初始化失败!"},
  };
  for (const auto& [kind, text] : cases) {
    TViewerGL fresh;
    fresh.ErrorBox = [this](const QString& t) { boxes.push_back(t.toStdString()); };
    AppState() = {};
    AppState().Modified = true;
    boxes.clear();
    document.Notifies.clear();
    fresh.ReportError(kind);
    fresh.ReportError(kind);  // a second failure of the same surface adds nothing
    EXPECT_EQ(boxes, std::vector<std::string>{text});
    EXPECT_FALSE(AppState().Modified);
    EXPECT_TRUE(AppState().FatalError);
    EXPECT_EQ(AppState().FatalCode, 3);
    EXPECT_EQ(document.Count(kNotifyFatal), 1);
  }
}

}  // namespace
