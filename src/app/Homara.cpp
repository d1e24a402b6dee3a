// Homara: start-up of the modelling program.
#include <QApplication>
#include <QMainWindow>
#include <QSurfaceFormat>

int main(int argc, char** argv) {
  // The viewport draws with fixed-function OpenGL, which only a compatibility profile offers.
  QSurfaceFormat format;
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  QSurfaceFormat::setDefaultFormat(format);

  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Homara 2009"));
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
