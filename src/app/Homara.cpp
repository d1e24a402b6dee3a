// Homara: start-up of the modelling program. For now it shows the placeholder main window with the
// viewport, cleared to the display colour "窗口背景"; the real main window comes later.
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QSurfaceFormat>

#include "foundation/IniRecord.h"
#include "render/ViewerGL.h"
#include "render/ViewerStartup.h"

namespace {

void ClearToBackground(homara::TViewerGL&) {
  const homara::TRgb colour = homara::IniRecord().DisplayColours[homara::kColourBackground];
  glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

int main(int argc, char** argv) {
  // Decided before Qt opens its display connection; run.ini is not read yet, so this is the
  // installation default until the settings are loaded this early.
  homara::PrepareOpenGLEnvironment(homara::IniRecord().HardwareAcceleration);
  // The viewport draws with fixed-function OpenGL, which only a compatibility profile offers; the
  // top-level window's context is shared with it, so it must be of the same kind.
  QSurfaceFormat::setDefaultFormat(homara::ViewerSurfaceFormat());
  QApplication app(argc, argv);

  if (!homara::CheckOpenGLAvailable()) {
    QMessageBox::critical(nullptr, QStringLiteral("Homara"),
                          QString::fromUtf8(homara::ViewerErrorText(homara::TViewerError::kInit)));
    return 1;
  }

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Homara 2009"));
  auto* viewer = new homara::TViewerGL(&window);
  viewer->OnBeforePaint = ClearToBackground;
  window.setCentralWidget(viewer);
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
