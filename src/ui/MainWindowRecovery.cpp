// TForm1's side of the recovery copy: what an opened copy makes of the window's state, and when a
// copy may be written without getting in the user's way.
#include <QApplication>
#include <QFileInfo>

#include "foundation/AppState.h"
#include "foundation/ProgramFolder.h"
#include "ui/MainWindow.h"

namespace homara {

void TForm1::TakeRecoveredDocument(const QString& originalPath, const std::string& note) {
  // Saving goes to the project the work belongs to, never to the copy in the recovery folder.
  const bool titled = !originalPath.isEmpty() && !QFileInfo(originalPath).isDir();
  projectPath_ =
      titled ? originalPath : QString::fromStdString(ProgramFolder()) + QString::fromUtf8("/工程/");
  if (!lockedMode_) SetCaption(titled ? originalPath : QString());
  noteText_ = note;
  noteLoaded_ = true;
  AppState().Modified = true;
  commands_->SetModified(true);
}

bool TForm1::QuietForRecovery() const {
  return root_ && !lockedMode_ && !fatalRunning_ && !closing_ && longOperations_ == 0 && !WizardRunning() &&
         QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr &&
         QGuiApplication::mouseButtons() == Qt::NoButton;
}

}  // namespace homara
