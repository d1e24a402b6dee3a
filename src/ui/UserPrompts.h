// Every question the main window puts to the user (message boxes, file dialogs, the input box)
// and every hand-over to the desktop (web addresses, documents) goes through replaceable hooks,
// so that tests answer them without a blocking window.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

namespace homara {

enum class TBoxIcon { Information, Warning, Error };
// Buttons of a message box, also its answers.
enum TBoxButton : int { kBoxOk = 1, kBoxYes = 2, kBoxNo = 4, kBoxCancel = 8 };

// Texts for the buttons of one box in place of 是, 否 and 取消 (empty keeps the usual text).
struct TBoxLabels {
  QString Yes, No, Cancel;
};

struct TFileDialogRequest {
  bool Save = false;
  QString Title;
  QStringList Filters;   // "图形(*.Lit)" style entries
  int FilterIndex = 0;   // 0-based, the filter chosen first
  QString Folder;        // start folder; empty for the current one
  bool Preview = false;  // the open dialog with picture preview
  bool Multiple = false;
};

struct TFileDialogAnswer {
  QStringList Files;    // empty when cancelled
  int FilterIndex = 0;  // the filter the user left selected
};

struct TPromptHooks {
  // Returns the button pressed; Cancel (or No when there is no Cancel, else Ok) when closed.
  std::function<int(TBoxIcon icon, const QString& text, int buttons)> MessageBox;
  std::function<TFileDialogAnswer(const TFileDialogRequest& request)> FileDialog;
  // nullopt when cancelled.
  std::function<std::optional<QString>(const QString& title, const QString& prompt, const QString& initial)>
      InputText;
  // Hands a document or web address to the desktop; false when nothing took it.
  std::function<bool(const QUrl& url)> OpenUrl;
};

// The installed hooks; empty members fall back to real dialogs parented to the dialog parent.
TPromptHooks& PromptHooks();
void SetPromptParent(QWidget* parent);
// The caption of every box: the application title.
void SetPromptTitle(const QString& title);
QString PromptTitle();

int AskBox(TBoxIcon icon, const QString& text, int buttons, const TBoxLabels& labels = {});
void ShowError(const QString& text);
// A command whose feature is not built yet says so (an information box).
void ShowNotAvailableYet();
TFileDialogAnswer AskFiles(const TFileDialogRequest& request);
std::optional<QString> AskText(const QString& title, const QString& prompt, const QString& initial);
bool OpenExternal(const QUrl& url);

}  // namespace homara
