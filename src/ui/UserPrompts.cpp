// See UserPrompts.h.
#include "ui/UserPrompts.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

#include "ui/PreviewOpenDialog.h"

namespace homara {
namespace {

// Puts messages, file choices and text questions to the user and hands addresses to the desktop.
// Each request first looks for its hook in PromptHooks(); a hook that is set gives the answer and
// no dialog opens, otherwise a Qt dialog or service is used. The error and not-available notices
// go through AskBox, so its hook covers them too. The dialogs share one parent, held in a QPointer
// that turns null when the widget is destroyed, so a later dialog simply has no parent.
QPointer<QWidget> g_parent;
QString g_title = QStringLiteral("Homara 2009");

// Translates the kBox bits into Qt buttons and the pressed button back into a single bit. For
// example, buttons = 10 (kBoxYes 2 + kBoxCancel 8) shows Yes and Cancel and returns 2 or 8.
int RealMessageBox(TBoxIcon icon, const QString& text, int buttons, const TBoxLabels& labels) {
  QMessageBox box(g_parent);
  box.setWindowTitle(g_title);
  box.setText(text);
  box.setIcon(icon == TBoxIcon::Information ? QMessageBox::Information
              : icon == TBoxIcon::Warning   ? QMessageBox::Warning
                                            : QMessageBox::Critical);
  QMessageBox::StandardButtons set;
  if (buttons & kBoxOk) set |= QMessageBox::Ok;
  if (buttons & kBoxYes) set |= QMessageBox::Yes;
  if (buttons & kBoxNo) set |= QMessageBox::No;
  if (buttons & kBoxCancel) set |= QMessageBox::Cancel;
  box.setStandardButtons(set);
  const auto label = [](const QString& given, const char* usual) {
    return given.isEmpty() ? QString::fromUtf8(usual) : given;
  };
  // button() gives null for a button that was not requested, so only those present are relabelled.
  if (auto* b = box.button(QMessageBox::Yes)) b->setText(label(labels.Yes, "是"));
  if (auto* b = box.button(QMessageBox::No)) b->setText(label(labels.No, "否"));
  if (auto* b = box.button(QMessageBox::Cancel)) b->setText(label(labels.Cancel, "取消"));
  if (auto* b = box.button(QMessageBox::Ok)) b->setText(QStringLiteral("确定"));
  switch (box.exec()) {
    case QMessageBox::Yes:
      return kBoxYes;
    case QMessageBox::No:
      return kBoxNo;
    case QMessageBox::Ok:
      return kBoxOk;
    case QMessageBox::Cancel:
      return kBoxCancel;
    default:
      // Closed by the window's close button: the safest answer the box offers.
      if (buttons & kBoxCancel) return kBoxCancel;
      if (buttons & kBoxNo) return kBoxNo;
      return kBoxOk;
  }
}

TFileDialogAnswer RealFileDialog(const TFileDialogRequest& request) {
  std::unique_ptr<QFileDialog> dialog;
  // Preview counts only when opening; a save request with Preview set gets the plain dialog.
  if (request.Preview && !request.Save) {
    dialog = std::make_unique<TPreviewOpenDialog>(g_parent);
  } else {
    dialog = std::make_unique<QFileDialog>(g_parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  }
  dialog->setWindowTitle(request.Title);
  dialog->setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(request.Save       ? QFileDialog::AnyFile
                      : request.Multiple ? QFileDialog::ExistingFiles
                                         : QFileDialog::ExistingFile);
  // The program appends extensions itself and asks before overwriting, in its own words.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog->setNameFilters(request.Filters);
  // An index outside the list is ignored and leaves the dialog's own choice of filter.
  if (request.FilterIndex >= 0 && request.FilterIndex < request.Filters.size())
    dialog->selectNameFilter(request.Filters[request.FilterIndex]);
  if (!request.Folder.isEmpty()) dialog->setDirectory(request.Folder);
  TFileDialogAnswer answer;
  if (dialog->exec() == QDialog::Accepted) {
    answer.Files = dialog->selectedFiles();
    // indexOf gives -1 when the selected filter is not in the list, and max turns that into 0. If
    // the same filter text occurs twice, the first position is reported. After a cancel this is
    // skipped, leaving no files and index 0.
    answer.FilterIndex = std::max(0, static_cast<int>(request.Filters.indexOf(dialog->selectedNameFilter())));
  }
  return answer;
}

}  // namespace

TPromptHooks& PromptHooks() {
  // Created on the first call and shared from then on; callers install hooks by assigning through
  // the returned reference.
  static TPromptHooks hooks;
  return hooks;
}

void SetPromptParent(QWidget* parent) { g_parent = parent; }
// Read each time a message box is built, so a change shows from the next box on. File and input
// dialogs carry the titles passed with their requests.
void SetPromptTitle(const QString& title) { g_title = title; }
QString PromptTitle() { return g_title; }

int AskBox(TBoxIcon icon, const QString& text, int buttons, const TBoxLabels& labels) {
  // The hook is not given the labels; it sees only the button bits and must answer with one of
  // them.
  if (PromptHooks().MessageBox) return PromptHooks().MessageBox(icon, text, buttons);
  return RealMessageBox(icon, text, buttons, labels);
}

void ShowError(const QString& text) { AskBox(TBoxIcon::Error, text, kBoxOk); }

void ShowNotAvailableYet() { AskBox(TBoxIcon::Information, QString::fromUtf8("此功能尚未提供。"), kBoxOk); }

TFileDialogAnswer AskFiles(const TFileDialogRequest& request) {
  if (PromptHooks().FileDialog) return PromptHooks().FileDialog(request);
  return RealFileDialog(request);
}

std::optional<QString> AskText(const QString& title, const QString& prompt, const QString& initial) {
  if (PromptHooks().InputText) return PromptHooks().InputText(title, prompt, initial);
  bool ok = false;
  const QString text = QInputDialog::getText(g_parent, title, prompt, QLineEdit::Normal, initial, &ok);
  // The flag, not the text, tells a cancel apart: confirming an empty field returns an empty
  // string, while cancelling returns nullopt.
  if (!ok) return std::nullopt;
  return text;
}

bool OpenExternal(const QUrl& url) {
  if (PromptHooks().OpenUrl) return PromptHooks().OpenUrl(url);
  return QDesktopServices::openUrl(url);
}

}  // namespace homara
