// See ViewerStartup.h.
#include "render/ViewerStartup.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QtGlobal>

#include <GL/gl.h>

namespace homara {

// Shared by the viewport's setup and CheckOpenGLAvailable, so the check tries the same request.
QSurfaceFormat ViewerSurfaceFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return format;
}

void PrepareOpenGLEnvironment(bool hardwareAcceleration) {
  // When acceleration is on, the variable is not touched, so a value already in the environment
  // still applies.
  if (!hardwareAcceleration) qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
}

bool CheckOpenGLAvailable() {
  QOffscreenSurface surface;
  surface.setFormat(ViewerSurfaceFormat());
  surface.create();
  if (!surface.isValid()) return false;
  QOpenGLContext context;
  context.setFormat(ViewerSurfaceFormat());
  if (!context.create() || !context.makeCurrent(&surface)) return false;
  // A core-profile-only driver hands out a context that cannot run the fixed-function pipeline;
  // such a context reports no compatibility profile for versions above 3.1.
  const QSurfaceFormat got = context.format();
  // Versions compare as pairs, major number first: 2.1 and 3.1 pass whatever the profile, 4.6
  // passes only with the compatibility profile. The format is the one obtained, which may differ
  // from the one asked for.
  const bool fixedFunction =
      got.profile() == QSurfaceFormat::CompatibilityProfile || got.version() <= qMakePair(3, 1);
  // Asked before doneCurrent, since glGetString answers null without a current context.
  const bool answers = glGetString(GL_VERSION) != nullptr;
  context.doneCurrent();
  return fixedFunction && answers;
}

}  // namespace homara
