// Homara: start-up of the modelling program. For now a placeholder main window shows the viewport
// with the document painting its (empty) scene; the real main window comes later and replaces the
// placeholder bridge with its own notification and request handling.
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QSurfaceFormat>

#include <iostream>

#include "editing/DocumentBridge.h"
#include "editing/RootGL.h"
#include "foundation/IniRecord.h"
#include "render/ViewerGL.h"
#include "render/ViewerLink.h"
#include "render/ViewerStartup.h"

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
  window.setCentralWidget(viewer);
  // The viewport first, then the document with it; torn down in reverse before the window.
  homara::TViewerGLLink link(*viewer);
  homara::TRootGL root(&link);
  homara::TDocumentBridge bridge(root, &link, &std::clog);
  // The fatal notice arrives inside a paint: leave the event loop right after it.
  bridge.OnFatal = [] {
    QMetaObject::invokeMethod(
        qApp, [] { qApp->exit(1); }, Qt::QueuedConnection);
  };
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
