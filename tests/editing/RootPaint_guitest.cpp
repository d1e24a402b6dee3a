// The document painting through the real viewport under Xvfb: the quick repaint replays the last
// full render pixel for pixel beneath the overlays, picture export, and the fatal path of paints.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <sstream>
#include <stdexcept>

#include "editing/DocumentBridge.h"
#include "editing/EditingConstants.h"
#include "editing/EditingState.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/IniRecord.h"
#include "render/GLPass.h"
#include "render/ViewerGL.h"
#include "render/ViewerLink.h"

using namespace homara;

namespace {

constexpr int kWidth = 200, kHeight = 150;
constexpr QRgb kTriangleColour = qRgb(30, 120, 220);
constexpr QRgb kOverlayColour = qRgb(255, 0, 255);

// Draws a triangle and a few lines in normalised device coordinates, whatever the camera says.
class TSceneProbe : public TPickAbleObject {
 public:
  TSceneProbe() : TPickAbleObject(TObjectKind::OpenLine) {}
  std::unique_ptr<TPickAbleObject> NewEmpty() const override { return std::make_unique<TSceneProbe>(); }
  void Render() override {
    ++Rendered;
    if (Throw) throw std::runtime_error("broken object");
    BeginLinePass();
    glDisable(GL_POLYGON_STIPPLE);
    glDisable(GL_LINE_STIPPLE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3ub(qRed(kTriangleColour), qGreen(kTriangleColour), qBlue(kTriangleColour));
    glBegin(GL_TRIANGLES);
    glVertex2f(-0.9f, -0.9f);
    glVertex2f(0.9f, -0.9f);
    glVertex2f(0.0f, 0.9f);
    glEnd();
    glColor3ub(240, 220, 20);
    glBegin(GL_LINES);
    for (int i = 0; i < 8; ++i) {
      glVertex2f(-1.0f + i * 0.25f, -1.0f);
      glVertex2f(1.0f - i * 0.2f, 1.0f);
    }
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  }
  int Rendered = 0;
  bool Throw = false;
};

// Writes depth only: 0.75 in the top row of pixels, 0.25 everywhere below, whatever the camera.
class TDepthProbe : public TPickAbleObject {
 public:
  TDepthProbe() : TPickAbleObject(TObjectKind::OpenLine) {}
  std::unique_ptr<TPickAbleObject> NewEmpty() const override { return std::make_unique<TDepthProbe>(); }
  void Render() override {
    BeginFacePass();
    glDisable(GL_LIGHTING);
    glDepthFunc(GL_ALWAYS);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Window depth is (z + 1) / 2.
    const float row = 1.0f - 2.0f / kHeight;
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, -0.5f);
    glVertex3f(1, -1, -0.5f);
    glVertex3f(1, row, -0.5f);
    glVertex3f(-1, row, -0.5f);
    glVertex3f(-1, row, 0.5f);
    glVertex3f(1, row, 0.5f);
    glVertex3f(1, 1, 0.5f);
    glVertex3f(-1, 1, 0.5f);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
  }
};

// A tool whose rubber band is a filled square at a pixel position (origin bottom left).
class TOverlayTool : public TDocumentTool {
 public:
  void RenderOverlay() override {
    if (ThrowInOverlay) throw std::runtime_error("broken tool");
    BeginOverlay2D();
    glDisable(GL_POLYGON_STIPPLE);
    glColor3ub(qRed(kOverlayColour), qGreen(kOverlayColour), qBlue(kOverlayColour));
    glRecti(X, Y, X + kSide, Y + kSide);
    EndOverlay2D();
  }
  static constexpr int kSide = 20;
  static inline int X = 20, Y = 20;
  static inline bool ThrowInOverlay = false;
};

constexpr int kOverlayMode = 4;  // ADefine: nothing else registers it in these tests

class RootPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppState() = {};
    EditingState() = {};
    TOverlayTool::X = TOverlayTool::Y = 20;
    TOverlayTool::ThrowInOverlay = false;
    RegisterTool(kOverlayMode, [](TRootGL&) { return std::make_unique<TOverlayTool>(); });
    viewer.ErrorBox = [](const QString&) {};
    link = std::make_unique<TViewerGLLink>(viewer);
    root = std::make_unique<TRootGL>(link.get());
    bridge = std::make_unique<TDocumentBridge>(*root, link.get(), &log);
    bridge->OnFatal = [this] { ++fatalShutdowns; };
    probe = new TSceneProbe;
    root->Lines().Attach(probe);
    viewer.resize(kWidth, kHeight);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  }
  void TearDown() override {
    bridge.reset();
    root.reset();
    link.reset();
    RegisterTool(kOverlayMode, nullptr);
  }

  // A paint through the viewport exactly as Qt runs it, then its pixels without alpha (the
  // document clears with alpha 0, which says nothing about the colour).
  QImage PaintAndGrab() { return viewer.grabFramebuffer().convertToFormat(QImage::Format_RGB888); }
  // Pixel (x, y) with the origin at the bottom left, as the overlay places it.
  static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, image.height() - 1 - y); }
  static bool InSquare(int x, int y, int sx, int sy) {
    return x >= sx && x < sx + TOverlayTool::kSide && y >= sy && y < sy + TOverlayTool::kSide;
  }

  TViewerGL viewer;
  std::unique_ptr<TViewerGLLink> link;
  std::unique_ptr<TRootGL> root;
  std::unique_ptr<TDocumentBridge> bridge;
  std::ostringstream log;
  TSceneProbe* probe = nullptr;
  int fatalShutdowns = 0;
};

}  // namespace

TEST_F(RootPaintTest, FullPaintClearsToTheBackgroundAndDrawsTheScene) {
  root->Invalidate(dirty::Scene);
  const QImage full = PaintAndGrab();
  ASSERT_EQ(full.size(), QSize(kWidth, kHeight));
  const TRgb bg = IniRecord().DisplayColours[kColourBackground];
  EXPECT_EQ(At(full, 2, kHeight / 2), qRgb(bg.r, bg.g, bg.b));
  EXPECT_EQ(At(full, kWidth / 2, kHeight / 3), kTriangleColour);
  EXPECT_EQ(root->Dirty(), 0);
  EXPECT_GE(probe->Rendered, 1);
}

TEST_F(RootPaintTest, AnIdleFullPaintClosesTheOpenUndoStep) {
  const int position = root->Recycle().Position();
  root->Lines().Attach(new TSceneProbe);
  ASSERT_FALSE(root->Recycle().Closed());
  PaintAndGrab();
  EXPECT_TRUE(root->Recycle().Closed());
  EXPECT_EQ(root->Recycle().Position(), position + 1);
}

TEST_F(RootPaintTest, QuickPaintShowsTheLastFullRenderPixelExactlyBeneathTheOverlays) {
  root->SwitchTool(kOverlayMode);
  root->Invalidate(dirty::Scene);
  const QImage full = PaintAndGrab();  // the tool's overlay is drawn after the full render
  const int rendered = probe->Rendered;
  const int ax = TOverlayTool::X, ay = TOverlayTool::Y;
  ASSERT_EQ(At(full, ax + 1, ay + 1), kOverlayColour);

  // The rubber band moves over the triangle; only a quick repaint follows.
  TOverlayTool::X = kWidth / 2 - 10;
  TOverlayTool::Y = kHeight / 3;
  root->RequestQuickRepaint();
  ASSERT_TRUE(AppState().QuickRepaint);
  const QImage quick = PaintAndGrab();
  EXPECT_EQ(probe->Rendered, rendered);  // the scene was not drawn again
  EXPECT_FALSE(AppState().QuickRepaint);

  int differences = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const QRgb q = At(quick, x, y);
      if (InSquare(x, y, TOverlayTool::X, TOverlayTool::Y)) {
        differences += q != kOverlayColour;
      } else if (InSquare(x, y, ax, ay)) {
        // Where the band was, the cached picture shows the scene, not the old band.
        differences += q == kOverlayColour;
      } else {
        differences += q != At(full, x, y);
      }
    }
  }
  EXPECT_EQ(differences, 0);
  // Where the old band was, the picture is the full render without it: the triangle.
  EXPECT_EQ(At(quick, ax + 1, ay + 1), kTriangleColour);
}

TEST_F(RootPaintTest, QuickPaintAfterAResizeRendersInFullInsteadOfReplayingAStalePicture) {
  root->Invalidate(dirty::Scene);
  PaintAndGrab();
  viewer.resize(kWidth + 40, kHeight);
  QTest::qWait(20);
  AppState().QuickRepaint = true;  // as if requested before the resize arrived
  const QImage quick = PaintAndGrab();
  ASSERT_EQ(quick.width(), kWidth + 40);
  const TRgb bg = IniRecord().DisplayColours[kColourBackground];
  EXPECT_EQ(At(quick, kWidth + 35, 2), qRgb(bg.r, bg.g, bg.b));
  EXPECT_EQ(At(quick, (kWidth + 40) / 2, kHeight / 3), kTriangleColour);
}

TEST_F(RootPaintTest, RenderToPictureUsesTheExportSizeAndKeepsTheScreenPicture) {
  root->Invalidate(dirty::Scene);
  const QImage full = PaintAndGrab();
  TPicture picture;
  ASSERT_TRUE(root->RenderToPicture(64, 48, picture));
  ASSERT_EQ(picture.Width, 64);
  ASSERT_EQ(picture.Height, 48);
  ASSERT_EQ(picture.Rgb.size(), 64u * 48u * 3u);
  const std::size_t centre = (static_cast<std::size_t>(48 - 1 - 16) * 64 + 32) * 3;  // (32, 16) from below
  EXPECT_EQ(qRgb(picture.Rgb[centre], picture.Rgb[centre + 1], picture.Rgb[centre + 2]), kTriangleColour);
  // The screen's cached picture is still the screen's.
  AppState().QuickRepaint = true;
  EXPECT_TRUE(PaintAndGrab() == full);
}

// The camera read the depth under the pointer with GL outside any paint, where no framebuffer of
// the viewport is bound: the orbit pivoted on the near plane. The document keeps the depth of its
// last idle full render, and the camera reads that, pixel rows counted from the top.
TEST_F(RootPaintTest, TheCameraReadsTheDepthOfTheLastFullRenderBetweenPaints) {
  root->Lines().Attach(new TDepthProbe);
  root->Invalidate(dirty::Scene);
  PaintAndGrab();
  const TCameraGL& camera = root->Camera();
  ASSERT_EQ(camera.ViewWidth(), kWidth);
  EXPECT_NEAR(camera.DepthAt(0, 0), 0.75f, 1e-4f);
  EXPECT_NEAR(camera.DepthAt(kWidth - 1, 0), 0.75f, 1e-4f);
  EXPECT_NEAR(camera.DepthAt(kWidth - 1, 1), 0.25f, 1e-4f);
  EXPECT_NEAR(camera.DepthAt(0, kHeight - 1), 0.25f, 1e-4f);
  EXPECT_EQ(camera.DepthAt(kWidth, 0), 1.0f);  // outside the viewport: background
  EXPECT_EQ(camera.DepthAt(0, -1), 1.0f);
}

TEST_F(RootPaintTest, AFailingPaintIsFatalOnceAndStopsAllLaterPaints) {
  struct TCase {
    bool quick;
    std::uint8_t code;
  };
  for (const TCase c : {TCase{false, fatal::FullRender}, TCase{true, fatal::QuickRepaint}}) {
    SCOPED_TRACE(c.quick ? "quick repaint" : "full render");
    AppState() = {};
    fatalShutdowns = 0;
    probe->Throw = false;
    root->SwitchTool(mode::None);
    root->Invalidate(dirty::Scene);
    PaintAndGrab();
    if (c.quick) {
      root->SwitchTool(kOverlayMode);
      TOverlayTool::ThrowInOverlay = true;
      AppState().QuickRepaint = true;
    } else {
      probe->Throw = true;
      root->Invalidate(dirty::Scene);
    }
    PaintAndGrab();
    EXPECT_TRUE(AppState().FatalError);
    EXPECT_EQ(AppState().FatalCode, c.code);
    EXPECT_EQ(fatalShutdowns, 1);

    const int rendered = probe->Rendered;
    root->Invalidate(dirty::Scene);
    PaintAndGrab();
    root->Paint();
    root->QuickPaint();
    EXPECT_EQ(probe->Rendered, rendered);
    EXPECT_EQ(AppState().FatalCode, c.code);
    EXPECT_EQ(fatalShutdowns, 1);
    TOverlayTool::ThrowInOverlay = false;
  }
}
