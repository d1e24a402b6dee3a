// TForm1's file commands: open (also dropped and command-line files), save, save as, new, merge,
// import, export and the project note. The formats themselves are the document's (TDocumentFiles).
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <functional>

#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/FileUtils.h"
#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "foundation/ProgramFolder.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/ViewerGL.h"
#include "ui/DialogHosts.h"
#include "ui/MainWindow.h"
#include "ui/RecoveryKeeper.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

// Each dialog-driven file command takes a path from ChooseFile, checks it, and hands it to files_
// between BeginLongOperation and EndLongOperation, with a catch that closes the pair before
// rethrowing. The commands share projectPath_, the file a plain save goes to, and noteText_ with
// noteLoaded_, the project note that is read only when first needed. AppState().Modified decides
// whether AskSaveIfModified puts a question before the document is replaced. Opening, creating and
// saving in place end by clearing that flag, telling commands_ and calling DocumentSettled; merge,
// import and export leave projectPath_ alone.
QString Utf8(const char* text) { return QString::fromUtf8(text); }
std::string Path8(const QString& path) { return path.toStdString(); }

const QString kInvalidFile = QString::fromUtf8("无效的文件!");
const QString kAskSave = QString::fromUtf8("文件已修改，是否保存?");
const QString kAskOverwrite = QString::fromUtf8("文件已存在，是否覆盖?");
const QString kSaveFailed = QString::fromUtf8("无法保存文件!");
const QString kProjectFilter = QString::fromUtf8("图形(*.Lit)");

// Only the dialog uses these: ImportCommand ignores the chosen filter and passes on the path
// alone.
const QStringList kImportFilters = {
    QStringLiteral("AutoCAD R12 DXF(*.dxf)"), QString::fromUtf8("所有图像(*.bmp *.jpg *.tga)"),
    QString::fromUtf8("图像(*.bmp)"),         QString::fromUtf8("JPG图像(*.jpg)"),
    QString::fromUtf8("TGA图像(*.tga)"),
};
// Same order and length as kExportExtensions, because the chosen filter's index picks the
// extension there.
const QStringList kExportFilters = {
    QStringLiteral("AutoCAD R12 DXF(*.dxf)"), QString::fromUtf8("块模型(*.lim)"),
    QString::fromUtf8("模型(*.Obj)"),         QString::fromUtf8("图像(*.bmp)"),
    QString::fromUtf8("PNG图像(*.png)"),      QString::fromUtf8("JPG图像(*.jpg)"),
    QString::fromUtf8("TGA图像(*.tga)"),
};
const char* const kExportExtensions[] = {".dxf", ".lim", ".obj", ".bmp", ".png", ".jpg", ".tga"};

// A plain suffix test that ignores case, so "A.LIT" matches ".lit".
bool HasExtension(const QString& path, const char* ext) {
  return path.endsWith(QLatin1String(ext), Qt::CaseInsensitive);
}

// The one file the user chose, or empty when cancelled. A folder is never a file to write.
QString ChooseFile(const TFileDialogRequest& request, int* filterIndex = nullptr) {
  const TFileDialogAnswer answer = AskFiles(request);
  // Written even when the dialog was cancelled, so callers test the returned path before using the
  // index.
  if (filterIndex != nullptr) *filterIndex = answer.FilterIndex;
  if (answer.Files.isEmpty()) return {};
  return answer.Files.first();
}

}  // namespace

// Each fallback is tried only when the one before gave an empty string: the current project's
// folder, then the projects folder beside the program, then the program folder.
QString TForm1::StartFolder() const {
  std::string folder = NearestExistingFolder(Path8(projectPath_));
  if (folder.empty()) folder = NearestExistingFolder(ProgramFolder() + "/工程/");
  if (folder.empty()) folder = NearestExistingFolder(ProgramFolder() + "/");
  return QString::fromStdString(folder);
}

// True means the caller may go on and replace the document. Answering Yes passes on SaveCommand's
// result, so a cancelled save dialog or a failed write also stops the caller. Answering No leaves
// Modified set.
bool TForm1::AskSaveIfModified() {
  if (!AppState().Modified) return true;
  const int answer = AskBox(TBoxIcon::Warning, kAskSave, kBoxYes | kBoxNo | kBoxCancel);
  if (answer == kBoxCancel) return false;
  if (answer == kBoxYes) return SaveCommand(false);
  return true;
}

void TForm1::OpenCommand() {
  TFileDialogRequest request;
  request.Title = Utf8("打开");
  request.Filters = {kProjectFilter};
  request.Folder = StartFolder();
  request.Preview = true;
  const QString file = ChooseFile(request);
  // The save question comes after the file is chosen, so cancelling the dialog asks nothing.
  // OpenFile then gets false, or the user would be asked twice.
  if (file.isEmpty() || !AskSaveIfModified()) return;
  OpenFile(file, false);
}

bool TForm1::OpenFile(const QString& path, bool askSaveFirst) {
  if (!root_) return false;
  if (askSaveFirst && !AskSaveIfModified()) return false;
  const QFileInfo info(path);
  // These checks run before anything is cleared, so a refused file leaves the current document as
  // it was. A 3-byte file is refused here; one of 4 bytes goes on to the loader.
  if (!info.isFile() || !info.isReadable() || !HasExtension(path, ".lit") || info.size() < 4) {
    ShowError(kInvalidFile);
    return false;
  }
  // The document goes only once the file has been read whole (see TDocumentFiles::OpenProject).
  bool replaced = false;
  // OpenProject calls this back when it is ready to replace the document; replaced records that
  // the old content is gone, which decides the clean-up after a failure.
  const std::function<void()> prepare = [&] {
    replaced = true;
    root_->Clear();
    savedViews_.Clear();
    savedViewsBox_->clear();
    AppState().Modified = false;
    AppState().QuickRepaint = false;
    StartSelection();
    AppState().LastCommand = 1;
  };
  bool loaded = false;
  BeginLongOperation();
  try {
    loaded = files_->OpenProject(*root_, Path8(path), prepare);
  } catch (...) {
    EndLongOperation();
    AppState().FatalCode = 9;
    throw;
  }
  EndLongOperation();
  if (loaded) {
    projectPath_ = path;
    if (!lockedMode_) SetCaption(path);
    // The note is not read here; LoadNoteOnce fetches it from the new projectPath_ on the first
    // save or note command.
    noteLoaded_ = false;
    noteText_.clear();
    commands_->SetModified(false);
    recovery_->DocumentSettled();
    return true;
  }
  if (replaced) {
    // What was read before the failure must not stand: the document starts over, empty.
    AppState().Modified = false;
    // NewDocument begins with AskSaveIfModified; with Modified already cleared it asks nothing and
    // cannot be cancelled.
    NewDocument();
    root_->Camera().ResetView();
  }
  ShowError(kInvalidFile);
  return false;
}

void TForm1::LoadNoteOnce() {
  if (noteLoaded_) return;
  // Set before the read, so the file is tried once per opened project and later calls cannot
  // overwrite an edited note.
  noteLoaded_ = true;
  if (QFileInfo(projectPath_).isFile()) {
    std::string note;
    if (files_->LoadNote(Path8(projectPath_), note)) noteText_ = note;
  }
}

// Writes the document and the note together, so LoadNoteOnce must have run first. It leaves
// Modified and projectPath_ to the caller, because a save as changes neither.
bool TForm1::WriteProject(const QString& path) {
  BeginLongOperation();
  bool written = false;
  try {
    written = files_->SaveProject(*root_, Path8(path), noteText_);
  } catch (...) {
    EndLongOperation();
    AppState().FatalCode = 10;
    throw;
  }
  EndLongOperation();
  // The old file is still there as it was, and the document stays modified.
  if (!written) ShowError(kSaveFailed);
  return written;
}

// Returns true only when a file was written. A plain save of an unmodified document returns false
// without writing, while save as goes on regardless.
bool TForm1::SaveCommand(bool saveAs) {
  if (!root_) return false;
  const bool wasModified = AppState().Modified;
  if (!wasModified && !saveAs) return false;
  // The file is rewritten with noteText_, so a note not yet loaded would be lost without this.
  LoadNoteOnce();
  // A project path is a target only when it names a file in an existing folder; the start-up path
  // is the project folder itself, and a deleted folder falls back to the dialog.
  const QFileInfo current(projectPath_);
  const bool pathUsable = !projectPath_.isEmpty() && !current.isDir() &&
                          !projectPath_.endsWith(QLatin1Char('/')) && current.absoluteDir().exists();
  if (!saveAs && pathUsable) {
    if (!WriteProject(projectPath_)) return false;
    AppState().Modified = false;
    commands_->SetModified(false);
    recovery_->DocumentSettled();
    return true;
  }
  TFileDialogRequest request;
  request.Save = true;
  request.Title = saveAs ? Utf8("另存为") : Utf8("保存");
  request.Filters = {kProjectFilter};
  request.Folder = StartFolder();
  QString file = ChooseFile(request);
  if (file.isEmpty()) return false;
  // Added before the checks below, so they test the name that will really be written: "house" is
  // checked as "house.lit".
  if (!HasExtension(file, ".lit")) file += QStringLiteral(".lit");
  const QFileInfo target(file);
  if (target.isDir()) {
    ShowError(kInvalidFile);
    return false;
  }
  if (target.exists() && AskBox(TBoxIcon::Warning, kAskOverwrite, kBoxYes | kBoxNo) != kBoxYes) return false;
  if (!WriteProject(file)) return false;
  // Only a plain save adopts the chosen file as the project. Save as writes a copy: the path,
  // caption and Modified flag stay with the old one.
  if (!saveAs) {
    projectPath_ = file;
    SetCaption(file);
    AppState().Modified = false;
    commands_->SetModified(false);
    recovery_->DocumentSettled();
  }
  return true;
}

bool TForm1::NewDocument() {
  if (!root_ || !AskSaveIfModified()) return false;
  AppState().LastCommand = 8;
  root_->Clear();
  OptionsRecord().SetDefaultOptions();
  savedViews_.Clear();
  savedViewsBox_->clear();
  SetCaption(QString());
  projectPath_.clear();
  noteText_.clear();
  // With no project file there is no note to fetch, so the empty note counts as loaded.
  noteLoaded_ = true;
  AppState().QuickRepaint = false;
  AppState().Modified = false;
  root_->Camera().ResetView();
  commands_->SetModified(false);
  recovery_->DocumentSettled();
  StartSelection();
  for (THideKind kind : {THideKind::Points, THideKind::Lines, THideKind::Meshes, THideKind::Solids}) {
    // Only kinds that are hidden now are switched, so the new document starts with all four shown.
    if (commands_->ContainerHidden(kind)) commands_->SetContainerHidden(kind, false);
  }
  root_->Camera().SetProjection(true);
  viewer_->update();
  return true;
}

// The file is added to the current document, so nothing is cleared and no save question is asked.
void TForm1::MergeCommand() {
  if (!root_) return;
  TFileDialogRequest request;
  request.Title = Utf8("合并");
  request.Filters = {kProjectFilter};
  request.Folder = StartFolder();
  request.Preview = true;
  const QString file = ChooseFile(request);
  if (file.isEmpty()) return;
  if (!HasExtension(file, ".lit") || !QFileInfo(file).isFile()) {
    ShowError(kInvalidFile);
    return;
  }
  AppState().LastCommand = 7;
  BeginLongOperation();
  bool merged = false;
  try {
    merged = files_->MergeProject(*root_, Path8(file));
  } catch (...) {
    EndLongOperation();
    throw;
  }
  EndLongOperation();
  if (!merged) ShowError(kInvalidFile);
}

void TForm1::ImportCommand() {
  if (!root_) return;
  TFileDialogRequest request;
  request.Title = Utf8("导入");
  request.Filters = kImportFilters;
  request.Folder = StartFolder();
  const QString file = ChooseFile(request);
  if (file.isEmpty()) return;
  BeginLongOperation();
  bool imported = false;
  try {
    imported = QFileInfo(file).isFile() && files_->Import(*root_, Path8(file));
  } catch (...) {
    EndLongOperation();
    throw;
  }
  EndLongOperation();
  if (!imported) {
    ShowError(kInvalidFile);
    return;
  }
  // Reached only after a successful import; a failed one leaves the view where it was.
  root_->Camera().ZoomExtents();
}

void TForm1::ExportCommand() {
  if (!root_) return;
  TFileDialogRequest request;
  request.Save = true;
  request.Title = Utf8("导出");
  request.Filters = kExportFilters;
  request.FilterIndex = 0;
  request.Folder = StartFolder();
  int filter = 0;
  QString file = ChooseFile(request, &filter);
  if (file.isEmpty()) return;
  // Keeps the index inside the seven extensions: -1 becomes 0 (".dxf") and 9 becomes 6 (".tga").
  filter = std::clamp(filter, 0, static_cast<int>(std::size(kExportExtensions)) - 1);
  // The filter wins over a typed extension: with index 2, "house" becomes "house.obj" and
  // "house.dxf" becomes "house.dxf.obj".
  if (!HasExtension(file, kExportExtensions[filter])) file += QLatin1String(kExportExtensions[filter]);
  // Asked on the completed name and before the overwrite question, so nobody confirms replacing a
  // file for a format that cannot be written.
  if (!ExportFormatBuilt(Path8(file))) {
    ShowNotAvailableYet();
    return;
  }
  const QFileInfo target(file);
  if (target.isDir()) {
    ShowError(kInvalidFile);
    return;
  }
  if (target.exists() && AskBox(TBoxIcon::Warning, kAskOverwrite, kBoxYes | kBoxNo) != kBoxYes) return;
  BeginLongOperation();
  bool exported = false;
  try {
    exported = files_->Export(*root_, Path8(file));
  } catch (...) {
    EndLongOperation();
    throw;
  }
  EndLongOperation();
  if (!exported) ShowError(kInvalidFile);
}

void TForm1::NoteCommand() {
  LoadNoteOnce();
  TModalForm* host = TModalForm::Instance();
  if (host == nullptr) return;
  auto* box = new QPlainTextEdit;
  box->setObjectName(QStringLiteral("NoteBox"));
  // noteText_ is held in GBK, while the box works in Unicode, so the text is converted on the way
  // in and back again on the way out.
  box->setPlainText(QString::fromStdString(GbkToUtf8(noteText_)));
  host->SetMode(9);
  host->SetBox(box);
  const bool confirmed = host->Run();
  // Read before the host lets go of the box; the pointer is not used after that.
  const std::string edited = Utf8ToGbk(box->toPlainText().toStdString());
  host->SetBox(nullptr);
  // Compared as GBK bytes, so confirming an untouched note sends no notice. The edited text
  // reaches the disk with the next WriteProject.
  if (confirmed && edited != noteText_) {
    noteText_ = edited;
    Notify(kNotifyNoteChanged);
  }
}

}  // namespace homara
