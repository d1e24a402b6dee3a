// TForm1: the modelling program's main window. Menus, the eight tool bars, the viewport, the
// option-bar strip and the status bar; it owns the document, routes input to the work manager
// through two timers, runs the file commands, keeps the saved views and the hidden-objects list,
// answers the core's notifications and requests, and shuts the program down, also after a fault.
// The concerns live in MainWindow*.cpp, one file each.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/TimerExt.h"
#include "foundation/UIBridge.h"
#include "render/SavedViews.h"
#include "ui/CommandTable.h"
#include "ui/DialogHosts.h"
#include "ui/DocumentFiles.h"
#include "ui/WorkInput.h"

class QComboBox;
class QProgressBar;

namespace homara {

class TOptionBar;
struct TOptionSettings;

class TContainerStatusBar;
class TPickAbleObject;
class TRecoveryKeeper;
class TRootGL;
class TTitleComboBox;
class TViewerGL;
class TViewerGLLink;
struct TViewerMouse;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // arguments: the command line's parameters after the program name; the first may name a
  // project to open when the window is first shown.
  explicit TForm1(QStringList arguments = {});
  ~TForm1() override;

  // ---- Parts ----
  TCommandTable& Commands() { return *commands_; }
  TViewerGL& Viewer() { return *viewer_; }
  TRootGL* Root() { return root_.get(); }
  TContainerStatusBar& StatusBar() { return *statusBar_; }
  QWidget& OptionStrip() { return *optionStrip_; }
  TOptionBar& OptionBar() { return *optionBar_; }
  QComboBox& SavedViewsBox() { return *savedViewsBox_; }
  TTitleComboBox& HiddenListBox() { return *hiddenList_; }
  TTitleComboBox& SnapSettingsBox() { return *snapSettings_; }
  TWorkInput& Work() { return *work_; }
  // The work manager's adapter replaces the stand-in.
  void SetWorkInput(std::unique_ptr<TWorkInput> work);
  TDocumentFiles& Files() { return *files_; }
  void SetFiles(std::unique_ptr<TDocumentFiles> files);
  TTimerExt& MouseMoveTimer() { return mouseMoveTimer_; }
  TTimerExt& SettleTimer() { return settleTimer_; }
  static QString AppTitle();
  // Steps of the window's creation, in the order they ran (for diagnostics and tests).
  const QStringList& CreationSteps() const { return creationSteps_; }

  // ---- State ----
  bool LockedMode() const { return lockedMode_; }
  bool WizardRunning() const { return false; }  // smart house building comes with its wizard
  QString ProjectPath() const { return projectPath_; }
  QString TexturesDir() const { return texturesDir_; }
  QString ModelsDir() const { return modelsDir_; }
  const std::string& NoteText() const { return noteText_; }
  bool SettingsDirty() const { return settingsDirty_; }

  // ---- Input (viewport hooks; tests call them directly) ----
  void ViewerMouseDown(const TViewerMouse& m);
  void ViewerMouseMove(const TViewerMouse& m);
  void ViewerMouseUp(const TViewerMouse& m);
  void ViewerWheel(const TViewerMouse& m);
  const TWorkEvent& LastEvent() const { return event_; }
  // The value typed into the status bar's edit (Enter).
  void SubmitTypedValue(const QString& text);

  // ---- Commands and files ----
  void StartSelection();
  bool OpenFile(const QString& path, bool askSaveFirst);
  void OpenCommand();
  // Save (or Save as); false when cancelled or failed.
  bool SaveCommand(bool saveAs);
  // New document; false when the user cancelled the save question.
  bool NewDocument();
  void MergeCommand();
  void ImportCommand();
  void ExportCommand();
  void NoteCommand();
  // 选项: the option box, modal in the non-modal host.
  void ShowOptionBox();
  // UIRequest 52: takes the option box's copy over; true when a setting changed.
  bool ApplyOptions(const TOptionSettings& settings);

  // ---- Saved views ----
  const TSavedViews& SavedViews() const { return savedViews_; }
  void SavedViewEntered(const QString& name);
  // Adds a view to the list and the box (a ninth pushes out the first); its index.
  int AppendSavedView(const std::string& gbkName, const TCameraState& state);
  void SavedViewChosen(int index, Qt::KeyboardModifiers modifiers);

  // ---- Hidden-objects list ----
  const std::vector<TPickAbleObject*>& HiddenObjects() const { return hidden_; }
  void ListHidden(TPickAbleObject* object);
  void UnlistHidden(TPickAbleObject* object);
  void ClearHidden();
  void RegroupHidden();
  // Request 70 (a project being opened): only hidden objects of the kinds the list follows that
  // are in the document are taken, each once.
  void ReplaceHidden(const std::vector<TPickAbleObject*>& objects);

  // ---- Help ----
  void ShowHelp();
  // Opens a web address setting; empty or not http/https/mailto shows "无法访问".
  void OpenWebLink(const std::string& address);
  void ShowAbout();
  // The first-run step of the installation (see MainWindowHelp.cpp).
  void FirstRunSetup();

  // ---- Recovery copy of unsaved work (MainWindowRecovery.cpp) ----
  TRecoveryKeeper* Recovery() { return recovery_.get(); }
  // An opened recovery copy stands for unsaved work: modified, under the project's own path when
  // the copy names one, else untitled, with the copy's note.
  void TakeRecoveredDocument(const QString& originalPath, const std::string& note);
  // No dialog, gesture, long operation or shutdown under way: a copy may be written now.
  bool QuietForRecovery() const;

  // ---- Fatal shutdown ----
  void FatalShutdown();
  // Replaceable steps of the fatal path: the backup offer (default: Save as) and the end.
  std::function<void()> BackupOffer;
  std::function<void()> Terminate;

  // ---- The core's entry points (installed in creation step 9) ----
  void Notify(int code);
  bool Request(int code, void* data);
  // Request codes that reached no handler since the window was made (for diagnostics and tests).
  const std::set<int>& UnansweredRequests() const { return unansweredRequests_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TBridge final : public TUIBridge {
   public:
    explicit TBridge(TForm1& form) : form_(form) {}
    void Notify(int code) override { form_.Notify(code); }
    bool Request(int code, void* data) override { return form_.Request(code, data); }

   private:
    TForm1& form_;
  };

  // Creation (MainWindow.cpp).
  void CreateBoxes();
  void CreateTimers();
  void CreateViewport();
  void CreateBottomStrip();
  void FillTitleBoxes();
  void ConnectCommands();
  void FirstShow();
  // The option bar follows the work manager's target and the document's property changes.
  void AttachOptionBar();
  void ReleaseDocument();
  TDocumentState DocumentState() const;
  void SetCommandMode(int mode);
  void SetCaption(const QString& file);
  // Input (MainWindowInput.cpp).
  void MouseMoveTick();
  void SettleTick();
  // Turns a wheel step or resize still running into its settled kind; false when none was.
  bool SettlePendingEvent();
  void BeforePaint();
  void AfterPaint();
  void DeliverNow(const TWorkEvent& event);
  bool KeyPreview(QKeyEvent* key);
  void RunSafely(const std::function<void()>& step);
  // Document commands on the selection and their dynamic enabling (MainWindowCommands.cpp).
  void InstallDocumentCommands();
  void RefreshSelectionCommands();
  void RunDocumentCommand(bool (*command)(TRootGL&));
  void WeldAutoCommand();
  // Views and hidden list (MainWindowViews.cpp).
  void ViewCommand(const std::function<void()>& cameraStep);
  void ViewClassified(int code);
  void UpdateHiddenTitle();
  void ShowHiddenEntry(int index);
  void ContainerVisibility(THideKind kind, bool visible);
  // Files (MainWindowFiles.cpp).
  bool AskSaveIfModified();
  void LoadNoteOnce();
  bool WriteProject(const QString& path);
  QString StartFolder() const;
  // Settings (MainWindowSettings.cpp).
  void ReadSettings();
  void WriteSettingsFile();
  bool AcceptTotalHeight(std::uint16_t height);
  // Requests 8, 9 and 15 (MainWindowBridge.cpp).
  void EndBatchAfterEvent();
  // Long operations (MainWindowBridge.cpp).
  void BeginLongOperation();
  void SetProgress(int percent);
  void EndLongOperation();

  QStringList arguments_;
  QStringList creationSteps_;
  std::unique_ptr<TCommandTable> commands_;
  TTitleComboBox* snapSettings_ = nullptr;
  TTitleComboBox* hiddenList_ = nullptr;
  QComboBox* savedViewsBox_ = nullptr;
  bool savedViewUsed_ = false;
  bool lockedMode_ = false;
  bool settingsDirty_ = false;
  TBatchDialogs batchDialogs_;
  bool batchEndPosted_ = false;
  TViewerGL* viewer_ = nullptr;
  std::unique_ptr<TViewerGLLink> link_;
  std::unique_ptr<TRootGL> root_;
  std::unique_ptr<TBridge> bridge_;
  std::unique_ptr<TWorkInput> work_;
  std::unique_ptr<TDocumentFiles> files_;
  QWidget* optionStrip_ = nullptr;
  TOptionBar* optionBar_ = nullptr;
  TContainerStatusBar* statusBar_ = nullptr;
  QPointer<QProgressBar> progress_;
  int longOperations_ = 0;
  QString projectPath_, texturesDir_, modelsDir_;
  bool noteLoaded_ = false;
  std::string noteText_;
  TTimerExt settleTimer_;
  TTimerExt mouseMoveTimer_;
  TWorkEvent event_;
  bool wheelSavedCaptured_ = false;
  bool paintedSincePanelPress_ = false;
  bool hiddenNeedsRegroup_ = false;
  std::vector<TPickAbleObject*> hidden_;
  TSavedViews savedViews_;
  bool shownOnce_ = false;
  bool closing_ = false;
  bool fatalRunning_ = false;
  bool released_ = false;
  std::set<int> unansweredRequests_;
  std::unique_ptr<TRecoveryKeeper> recovery_;
};

}  // namespace homara
