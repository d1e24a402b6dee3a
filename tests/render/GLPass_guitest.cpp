// The GL pass states and the camera's matrix loading against a real (offscreen) compatibility
// context: each pass must leave exactly the state its drawing routines rely on.
#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <memory>

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/CameraGL.h"
#include "render/GLPass.h"
#include "render/ViewSize.h"

namespace homara {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts on a fresh context with
// default GL state. The pass and overlay functions are free functions that take no context, so
// SetUp makes one current before any of them runs.
class GLPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    surface.setFormat(format);
    surface.create();
    context.setFormat(format);
    // A fatal failure here or on the next line makes GoogleTest skip the test body, so its GL
    // calls don't run without a current context.
    ASSERT_TRUE(context.create());
    ASSERT_TRUE(context.makeCurrent(&surface));
    // The overlay test's expected projection is worked out from this size: 2/320 across and 2/200
    // up.
    SetViewWidth(320);
    SetViewHeight(200);
  }
  void TearDown() override {
    // Closes an overlay that a failed test left open. It must come before doneCurrent, because
    // popping matrices needs the context.
    EndOverlay2D();
    context.doneCurrent();
  }

  static bool Enabled(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }
  static GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
  }
  static GLfloat Float(GLenum name) {
    GLfloat value = 0;
    glGetFloatv(name, &value);
    return value;
  }
  static bool DepthWrites() {
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    return mask == GL_TRUE;
  }
  // Elements are column-major: index i is column i / 4, row i % 4, so the translation sits in 12
  // to 14. The tolerance is absolute, not relative.
  static void ExpectMatrix(GLenum which, const float expected[16], float tol = 1e-5f) {
    float m[16];
    glGetFloatv(which, m);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], tol) << "element " << i;
  }
  // The opposite of what a pass sets, so that every check below sees the pass at work.
  static void SpoilState(bool forLinePass) {
    auto set = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
    set(GL_LIGHTING, forLinePass);
    // The depth write mask is not a glEnable capability, so the set helper can't switch it.
    glDepthMask(forLinePass ? GL_TRUE : GL_FALSE);
    set(GL_POLYGON_OFFSET_FILL, true);
    set(GL_LINE_STIPPLE, !forLinePass);
    set(GL_DEPTH_TEST, forLinePass);
    set(GL_POLYGON_STIPPLE, !forLinePass);
    set(GL_DITHER, true);
    // Width 3 and GL_ALWAYS differ from the 1 and GL_LEQUAL expected later, so a pass that forgets
    // to set them fails.
    glLineWidth(3.0f);
    glDepthFunc(GL_ALWAYS);
  }

  // Members are destroyed in reverse order, so the context goes before the surface it was current
  // on.
  QOffscreenSurface surface;
  QOpenGLContext context;
};

TEST_F(GLPassTest, PassesLeaveTheirState) {
  struct Expect {
    GLenum what;
    int value;  // 1/0 for switches, the value otherwise
  };
  struct Case {
    const char* name;
    void (*begin)();
    // Serves twice: it is the value CurrentPass must report, and it picks which way SpoilState
    // sets the switches.
    std::uint8_t pass;
    std::vector<Expect> expect;
  } cases[] = {
      {"line pass",
       &BeginLinePass,
       kLinePass,
       {{GL_LIGHTING, 0},
        {GL_DEPTH_WRITEMASK, 0},
        {GL_POLYGON_OFFSET_FILL, 0},
        {GL_LINE_STIPPLE, 1},
        {GL_DEPTH_TEST, 0},
        {GL_POLYGON_STIPPLE, 1},
        {GL_LINE_WIDTH, 1}}},
      {"face pass",
       &BeginFacePass,
       kFacePass,
       {{GL_LIGHTING, 1},
        {GL_DEPTH_WRITEMASK, 1},
        {GL_DITHER, 0},
        {GL_DEPTH_TEST, 1},
        {GL_DEPTH_FUNC, GL_LEQUAL},
        {GL_POLYGON_STIPPLE, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Spoiling inside the loop keeps the face pass from inheriting anything useful from the line
    // pass before it.
    SpoilState(c.pass == kLinePass);
    c.begin();
    EXPECT_EQ(CurrentPass(), c.pass);
    for (const Expect& e : c.expect) {
      SCOPED_TRACE(e.what);
      // The write mask, line width and depth function are values, not capabilities. Asking
      // glIsEnabled about them would raise GL_INVALID_ENUM and trip the glGetError check below.
      if (e.what == GL_DEPTH_WRITEMASK)
        EXPECT_EQ(DepthWrites(), e.value != 0);
      else if (e.what == GL_LINE_WIDTH)
        EXPECT_EQ(Float(GL_LINE_WIDTH), float(e.value));
      else if (e.what == GL_DEPTH_FUNC)
        EXPECT_EQ(Integer(GL_DEPTH_FUNC), e.value);
      else
        EXPECT_EQ(Enabled(e.what), e.value != 0);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
}

TEST_F(GLPassTest, OverlayUsesPixelCoordinatesAndRestoresTheMatrices) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Both matrices are made different from identity and from the overlay's own, so a restore that
  // merely reset them would be noticed.
  glFrustum(-1, 1, -1, 1, 1, 10);
  float projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(1, 2, 3);
  float modelView[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  // Depths are compared relative to these readings, so the test doesn't depend on how deep the
  // stacks were at the start.
  const GLint projectionDepth = Integer(GL_PROJECTION_STACK_DEPTH);
  const GLint modelViewDepth = Integer(GL_MODELVIEW_STACK_DEPTH);

  BeginOverlay2D();
  EXPECT_TRUE(OverlayActive());
  BeginOverlay2D();  // a second begin must not push again
  EXPECT_EQ(Integer(GL_PROJECTION_STACK_DEPTH), projectionDepth + 1);
  EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), modelViewDepth + 1);
  EXPECT_EQ(Integer(GL_MATRIX_MODE), GL_MODELVIEW);
  // glOrtho(0, 320, 0, 200, -1, 1), column-major.
  const float ortho[16] = {2.0f / 320, 0, 0, 0, 0, 2.0f / 200, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
  // With this matrix pixel x = 160 lands on 2 * 160 / 320 - 1 = 0, the centre, and y = 200 lands
  // on 1, the top edge, so y grows upwards.
  ExpectMatrix(GL_PROJECTION_MATRIX, ortho);
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  ExpectMatrix(GL_MODELVIEW_MATRIX, identity);

  EndOverlay2D();
  EXPECT_FALSE(OverlayActive());
  EndOverlay2D();  // an unmatched end must not pop the scene's matrices
  EXPECT_EQ(Integer(GL_PROJECTION_STACK_DEPTH), projectionDepth);
  EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), modelViewDepth);
  ExpectMatrix(GL_PROJECTION_MATRIX, projection);
  ExpectMatrix(GL_MODELVIEW_MATRIX, modelView);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Our own matrices must be the ones glOrtho, glFrustum and gluLookAt would have built.
TEST_F(GLPassTest, CameraMatricesMatchGLAndGLU) {
  TCameraGL camera;
  camera.SetViewWidth(800);
  camera.SetViewHeight(600);
  camera.SetEye({4, -7, 3});
  // The up vector must not be parallel to the line of sight, or the cross products behind a
  // look-at matrix vanish.
  camera.SetUp({0, 0, 1});
  for (bool parallel : {true, false}) {
    SCOPED_TRACE(parallel);
    camera.SetProjection(parallel);
    camera.ApplyProjection(96);
    EXPECT_EQ(Integer(GL_MATRIX_MODE), GL_MODELVIEW);
    float ours[16];
    // ApplyProjection leaves the modelview matrix selected, so without this switch the
    // glLoadIdentity below would clear the wrong matrix.
    glMatrixMode(GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, ours);
    // glOrtho and glFrustum multiply the current matrix, so the reference has to start from
    // identity.
    glLoadIdentity();
    const double n = camera.State().nearPlane, f = n + camera.Depth();
    // glFrustum takes its extents at the near plane, so FrustumWidth and FrustumHeight must be
    // measured there in perspective too.
    const double hw = camera.FrustumWidth() / 2, hh = camera.FrustumHeight() / 2;
    if (parallel)
      glOrtho(-hw, hw, -hh, hh, n, f);
    else
      glFrustum(-hw, hw, -hh, hh, n, f);
    ExpectMatrix(GL_PROJECTION_MATRIX, ours, 1e-4f);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  camera.ApplyLookAt();
  float ours[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, ours);
  glLoadIdentity();
  // The camera's target is never set above, so this comparison relies on it being the origin by
  // default.
  gluLookAt(4, -7, 3, 0, 0, 0, 0, 0, 1);
  ExpectMatrix(GL_MODELVIEW_MATRIX, ours, 1e-5f);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace homara
