// Homara: start-up of the modelling program. Splash, main window, message loop.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSurfaceFormat>
#include <QThread>
#include <cstdlib>

#include "foundation/AppState.h"
#include "foundation/IniRecord.h"
#include "render/ViewerGL.h"
#include "render/ViewerStartup.h"
#include "tools/ToolRegistry.h"
#include "ui/Art.h"
#include "ui/DialogHosts.h"
#include "ui/MainWindow.h"
#include "ui/QtLanguage.h"
#include "ui/QtPlatform.h"
#include "ui/SettingsFile.h"

namespace {

constexpr int kSplashMs = 2500;

// "--no-splash" or HOMARA_NO_SPLASH=1 skip the splash's wait (tests and CI); every other
// parameter is the program's own, the first naming a project to open.
bool SplashSkipped(QStringList& arguments) {
  const bool bySwitch = arguments.removeAll(QStringLiteral("--no-splash")) > 0;
  const char* env = std::getenv("HOMARA_NO_SPLASH");
  return bySwitch || (env != nullptr && *env != '\0' && *env != '0');
}

// Waits while keeping the splash painted.
void Wait(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    QThread::msleep(10);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Decided before Qt opens its display connection, so the one setting is read from run.ini
  // ahead of the rest.
  homara::IniRecord().HardwareAcceleration = homara::StoredHardwareAcceleration();
  homara::PrepareOpenGLEnvironment(homara::IniRecord().HardwareAcceleration);
  // The viewport draws with fixed-function OpenGL, which only a compatibility profile offers; the
  // top-level window's context is shared with it, so it must be of the same kind.
  QSurfaceFormat::setDefaultFormat(homara::ViewerSurfaceFormat());
  QApplication app(argc, argv);
  QApplication::setWindowIcon(homara::AppIcon());
  homara::InstallQtPlatform();
  // Qt's own dialogs speak the program's language; without the catalogue they stay in English.
  homara::InstallQtTranslations();

  if (!homara::CheckOpenGLAvailable()) {
    QMessageBox::critical(nullptr, QStringLiteral("Homara"),
                          QString::fromUtf8(homara::ViewerErrorText(homara::TViewerError::kInit)));
    homara::UninstallQtPlatform();
    return 1;
  }

  homara::RegisterTools();
  QStringList arguments = QCoreApplication::arguments().mid(1);
  const bool skipSplash = SplashSkipped(arguments);
  int result = 0;
  {
    // 1-2. The splash in the non-modal host, shown and painted at once, then the wait.
    homara::TUnModalForm splash;
    splash.ShowSplash();
    if (!skipSplash) Wait(kSplashMs);
    // 3. The main window, then the modal host.
    homara::TForm1 form(arguments);
    homara::TModalForm modal(&form);
    // 4. Close the splash and run until the main window closes.
    splash.close();
    if (!homara::AppState().FatalError) {
      form.show();
      result = app.exec();
    } else {
      result = 1;
    }
  }
  homara::RemoveQtTranslations();
  homara::UninstallQtPlatform();
  return result;
}
