// TForm1's creation in the designed order, first showing, the caption, command modes, closing
// and teardown.
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/Tracer.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "foundation/ProgramFolder.h"
#include "foundation/RecoveryFiles.h"
#include "foundation/UICodes.h"
#include "render/ViewerGL.h"
#include "render/ViewerLink.h"
#include "ui/Art.h"
#include "ui/ContainerStatusBar.h"
#include "ui/OptionBar.h"
#include "ui/PopListBox.h"
#include "ui/RecoveryKeeper.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleComboBox.h"
#include "ui/UserPrompts.h"
#include "ui/WebLinks.h"
#include "ui/WorkManagerInput.h"

namespace homara {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The program folder with its trailing separator, as the folder fields keep it.
QString ProgramFolderSlash() { return QString::fromStdString(ProgramFolder()) + QLatin1Char('/'); }

const char* const kSnapEntries[] = {"节点", "中点", "交点", "线上", "面上", "圆心", "垂足", "---------------",
                                    "追踪"};
// The snap switch of each entry; -1 for the separator row.
const int kSnapSwitchOfEntry[] = {kSnapVertex, kSnapMidpoint, kSnapIntersection,  kSnapOnLine,
                                  kSnapOnFace, kSnapCentre,   kSnapPerpendicular, -1,
                                  kSnapTrack};

constexpr int kOptionStripHeight = 26;

}  // namespace

QString TForm1::AppTitle() { return Utf8("Homara 2009"); }

TForm1::TForm1(QStringList arguments) : arguments_(std::move(arguments)) {
  setObjectName(QStringLiteral("Form1"));
  BackupOffer = [this] { SaveCommand(true); };
  Terminate = [] { QCoreApplication::exit(1); };

  // 1. Title and library folders.
  QApplication::setApplicationDisplayName(QString());
  texturesDir_ = ProgramFolderSlash() + Utf8("纹理") + QLatin1Char('/');
  modelsDir_ = ProgramFolderSlash() + Utf8("块模型") + QLatin1Char('/');
  SetPromptTitle(AppTitle());
  SetPromptParent(this);
  creationSteps_ << "title";

  // 5 comes before 2 here: the boxes sit on tool bars, which the command table creates with all
  // captions, so the table is made first.
  commands_ = std::make_unique<TCommandTable>(this);
  // 2. The pop-up list and the two title boxes on their tool bars; the saved-views box.
  CreateBoxes();
  creationSteps_ << "boxes";
  // 3. The twelve viewport cursors are drawn by Art on demand (ToolCursor).
  creationSteps_ << "cursors";
  // 4. Caption.
  setWindowTitle(AppTitle());
  setWindowIcon(AppIcon());
  creationSteps_ << "caption";
  creationSteps_ << "commands";
  // 6. run.ini: run counter, version, tool-bar layout, options, colours, quick commands.
  ReadSettings();
  creationSteps_ << "settings";
  // 7. Timers.
  CreateTimers();
  creationSteps_ << "timers";
  // 8. The viewport behind everything else, with the option-bar strip and the status bar below.
  CreateViewport();
  CreateBottomStrip();
  creationSteps_ << "viewport";
  // 9. The core's entry points, before the document exists.
  bridge_ = std::make_unique<TBridge>(*this);
  InstallUIBridge(bridge_.get());
  creationSteps_ << "bridge";
  // 10. The document with the viewport; it hands its camera to the viewport.
  root_ = std::make_unique<TRootGL>(link_.get());
  work_ = std::make_unique<TWorkManagerInput>(root_->Work());
  files_ = std::make_unique<TDocumentFiles>();
  AttachOptionBar();
  creationSteps_ << "document";
  // 11. Paint hooks.
  link_->SetPaintHooks([this] { BeforePaint(); }, [this] { AfterPaint(); });
  creationSteps_ << "paint hooks";
  // 12. The option bar's place (the bar comes later), the pop-up list in front.
  TPopListBox::Shared()->raise();
  creationSteps_ << "option bar";
  // 13. Title boxes.
  FillTitleBoxes();
  creationSteps_ << "title boxes";

  ConnectCommands();
  qApp->installEventFilter(this);
  SetCommandMode(kCommandModeNormal);
  recovery_ = std::make_unique<TRecoveryKeeper>(*this, RecoveryFolder());

  // Centred on the desktop, large enough for the tool bars' two rows.
  resize(1200, 880);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desk = screen->availableGeometry();
    resize(std::min(width(), desk.width() - 40), std::min(height(), desk.height() - 60));
    move(desk.center() - rect().center());
  }
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  ReleaseDocument();
  if (InstalledUIBridge() == bridge_.get()) InstallUIBridge(nullptr);
  // The viewport goes before the window's own members: its hooks point back here.
  link_.reset();
  if (viewer_ != nullptr) {
    viewer_->OnMouseDown = viewer_->OnMouseMove = viewer_->OnMouseUp = viewer_->OnMouseWheel = nullptr;
    delete viewer_;
    viewer_ = nullptr;
  }
  SetPromptParent(nullptr);
}

void TForm1::CreateBoxes() {
  TPopListBox::Shared();
  snapSettings_ = new TTitleComboBox;
  snapSettings_->setObjectName(QStringLiteral("SnapSettings"));
  snapSettings_->setFixedSize(75, 22);
  snapSettings_->SetDropDownCount(9);
  snapSettings_->SetCheckMode(true);
  snapSettings_->SetButtonStyle(TButtonStyle::DropDown);

  hiddenList_ = new TTitleComboBox;
  hiddenList_->setObjectName(QStringLiteral("HiddenList"));
  hiddenList_->setFixedSize(93, 22);
  hiddenList_->SetDropDownCount(24);
  hiddenList_->SetTitleWidth(50);
  hiddenList_->SetButtonStyle(TButtonStyle::DropDown);

  savedViewsBox_ = new QComboBox;
  savedViewsBox_->setObjectName(QStringLiteral("SavedViews"));
  savedViewsBox_->setEditable(true);
  savedViewsBox_->setInsertPolicy(QComboBox::NoInsert);
  savedViewsBox_->setFixedWidth(95);
  savedViewsBox_->setToolTip(Utf8("视图") + Utf8("记录"));
  savedViewsBox_->lineEdit()->installEventFilter(this);
  connect(savedViewsBox_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    RunSafely([&] { SavedViewChosen(index, QGuiApplication::keyboardModifiers()); });
  });
  commands_->SetBoxes(snapSettings_, savedViewsBox_, hiddenList_);
}

void TForm1::CreateTimers() {
  // The smart-house prompt at start-up rides on the settle timer (tag 1).
  settleTimer_.SetOnTimer([this] { RunSafely([this] { SettleTick(); }); });
  settleTimer_.SetInterval(500);
  settleTimer_.SetTag(IniRecord().SmartHousePrompt ? 1 : 0);
  settleTimer_.SetEnabled(IniRecord().SmartHousePrompt);
  mouseMoveTimer_.SetEnabled(false);
  mouseMoveTimer_.SetInterval(10);
  mouseMoveTimer_.SetOnTimer([this] { RunSafely([this] { MouseMoveTick(); }); });
}

void TForm1::CreateViewport() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("client"));
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  viewer_ = new TViewerGL(central);
  viewer_->setObjectName(QStringLiteral("ViewerGL"));
  viewer_->setMinimumSize(64, 64);
  layout->addWidget(viewer_, 1);
  setCentralWidget(central);
  link_ = std::make_unique<TViewerGLLink>(*viewer_);
  viewer_->OnMouseDown = [this](TViewerGL&, const TViewerMouse& m) { ViewerMouseDown(m); };
  viewer_->OnMouseMove = [this](TViewerGL&, const TViewerMouse& m) { ViewerMouseMove(m); };
  viewer_->OnMouseUp = [this](TViewerGL&, const TViewerMouse& m) { ViewerMouseUp(m); };
  viewer_->OnMouseWheel = [this](TViewerGL&, const TViewerMouse& m) { ViewerWheel(m); };
  viewer_->ErrorBox = [](const QString& text) { ShowError(text); };
  commands_->SetCursorTarget(viewer_);
}

void TForm1::CreateBottomStrip() {
  auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());
  optionBar_ = new TOptionBar(centralWidget());
  optionBar_->setObjectName(QStringLiteral("OptionBar"));
  optionBar_->setFixedHeight(std::max(kOptionStripHeight, optionBar_->sizeHint().height()));
  optionStrip_ = optionBar_;
  layout->addWidget(optionBar_);

  statusBar_ = new TContainerStatusBar(centralWidget());
  statusBar_->setObjectName(QStringLiteral("StatusBar"));
  layout->addWidget(statusBar_);
  // Enter in the status bar's edit reaches the work manager through the option bar.
  optionBar_->SetStatusBar(statusBar_);
  optionBar_->SetTypedValueHandler([this](const TInputEvent& event) {
    RunSafely([&] { SubmitTypedValue(QString::fromStdString(GbkToUtf8(event.Text))); });
  });
}

void TForm1::FillTitleBoxes() {
  savedViewsBox_->setEditText(Utf8("未") + Utf8("记录"));
  hiddenList_->SetTag(1);
  hiddenList_->SetTitle(Utf8("无") + Utf8("隐藏"));
  hiddenList_->setToolTip(Utf8("隐藏") + Utf8("列表"));
  hiddenList_->SetChoiceHandler([this](int index, bool) { RunSafely([&] { ShowHiddenEntry(index); }); });

  std::vector<TComboEntry> entries;
  for (std::size_t i = 0; i < std::size(kSnapEntries); ++i) {
    const int which = kSnapSwitchOfEntry[i];
    entries.push_back({Utf8(kSnapEntries[i]), 0, which >= 0 && OptionsRecord().SnapSwitch(which)});
  }
  snapSettings_->SetEntries(std::move(entries));
  snapSettings_->SetTitle(Utf8("设置"));
  // Opening a project, 重置 and the option box replace the switches under the box: the ticks
  // are read afresh whenever the list opens, so a toggle flips what holds now.
  snapSettings_->SetBeforeDropDown([box = snapSettings_] {
    for (std::size_t i = 0; i < std::size(kSnapSwitchOfEntry); ++i) {
      const int which = kSnapSwitchOfEntry[i];
      if (which >= 0) box->SetChecked(static_cast<int>(i), OptionsRecord().SnapSwitch(which));
    }
  });
  snapSettings_->SetChoiceHandler([this](int index, bool checked) {
    if (index < 0 || index >= static_cast<int>(std::size(kSnapSwitchOfEntry))) return;
    const int which = kSnapSwitchOfEntry[index];
    if (which >= 0) OptionsRecord().SetSnapSwitch(which, checked);
  });
}

void TForm1::ConnectCommands() {
  TCommandTable& c = *commands_;
  connect(&c, &TCommandTable::ToolRequested, this, [this](int tool, int command) {
    optionBar_->ShowCommand(QPixmap::fromImage(ToolImage(TCommandTable::Def(command).Image)),
                            QString::fromUtf8(TCommandTable::Def(command).Caption));
    work_->SetMode(tool);
  });
  connect(&c, &TCommandTable::ContainerVisibilityChanged, this,
          [this](THideKind kind, bool visible) { ContainerVisibility(kind, visible); });
  connect(&c, &TCommandTable::SettingsChanged, this, [this] { settingsDirty_ = true; });
  connect(&c, &TCommandTable::ToolBarMoved, this, [this](int) {
    // Only a bar the user drags counts: laying out a window that is being shown moves them too.
    if (isVisible() && !WizardRunning() && QGuiApplication::mouseButtons() != Qt::NoButton)
      settingsDirty_ = true;
  });

  c.SetHandler("AOpen", [this] { OpenCommand(); });
  c.SetHandler("ASave", [this] { SaveCommand(false); });
  c.SetHandler("ASaveAs", [this] { SaveCommand(true); });
  c.SetHandler("AMerge", [this] { MergeCommand(); });
  c.SetHandler("AExport", [this] { ExportCommand(); });
  c.SetHandler("AReset", [this] {
    AppState().LastCommand = 8;
    NewDocument();
  });
  c.SetHandler("ANote", [this] { NoteCommand(); });
  c.SetHandler("AOption", [this] {
    commands_->Execute("ASelection");
    ShowOptionBox();
  });
  // The tick follows what the tracer did: a toggle that failed must not show as done.
  c.SetHandler("ASnap", [this] {
    RunSafely([this] {
      if (root_) root_->OwnTracer().ToggleSnap();
    });
    commands_->Action("ASnap")->setChecked(root_ && root_->OwnTracer().Assistant().Enabled());
  });
  c.SetHandler("Aorth", [this] {
    RunSafely([this] {
      if (root_) root_->OwnTracer().ToggleOrtho();
    });
    commands_->Action("Aorth")->setChecked(EditingState().Orthogonal);
  });
  c.SetHandler("AUndo", [this] {
    RunSafely([this] {
      if (root_) root_->Undo();
    });
  });
  c.SetHandler("ARedo", [this] {
    RunSafely([this] {
      if (root_) root_->Redo();
    });
  });

  auto view = [this](const char* name, void (TCameraGL::*step)()) {
    commands_->SetHandler(name, [this, step] {
      ViewCommand([this, step] {
        (root_->Camera().*step)();
        // Drawing continues in the plane the user now looks at, unless a plane is locked.
        root_->OwnTracer().FacePlaneToView();
      });
    });
  };
  view("Atopview", &TCameraGL::TopView);
  view("Abottomview", &TCameraGL::BottomView);
  view("Afrontview", &TCameraGL::FrontView);
  view("Abackview", &TCameraGL::BackView);
  view("Aleftview", &TCameraGL::LeftView);
  view("Arightview", &TCameraGL::RightView);
  view("AResetview", &TCameraGL::ResetView);
  commands_->SetHandler("Aextendshow", [this] { ViewCommand([this] { root_->Camera().ZoomExtents(); }); });
  commands_->SetHandler("Aorthogonal",
                        [this] { ViewCommand([this] { root_->Camera().SetProjection(true); }); });
  commands_->SetHandler("Aperspective",
                        [this] { ViewCommand([this] { root_->Camera().SetProjection(false); }); });

  c.SetHandler("AHelp", [this] { ShowHelp(); });
  c.SetHandler("ABlog", [this] { OpenWebLink(WebLinks().Blog); });
  c.SetHandler("AForum", [this] { OpenWebLink(WebLinks().Forum); });
  c.SetHandler("AAbout", [this] { ShowAbout(); });
  InstallDocumentCommands();
}

void TForm1::AttachOptionBar() {
  root_->Work().OnModeChange = [this](const TEditTarget& target) { optionBar_->SetTarget(target); };
  root_->OnEditableChanged = [this](TEditAbleObject& object) { optionBar_->RequestRefresh(&object); };
  optionBar_->SetTarget(root_->Work().EditTarget());
}

TDocumentState TForm1::DocumentState() const {
  return {AppState().Modified, static_cast<int>(hidden_.size())};
}

void TForm1::SetCommandMode(int mode) {
  commands_->SetCommandMode(mode, DocumentState());
  // A mode switch disables the commands that follow the selection; the selection may still be there.
  RefreshSelectionCommands();
}

void TForm1::SetCaption(const QString& file) {
  setWindowTitle(file.isEmpty() ? AppTitle()
                                : AppTitle() + QStringLiteral(" - ") + QDir::toNativeSeparators(file));
}

void TForm1::SetWorkInput(std::unique_ptr<TWorkInput> work) {
  if (work) work_ = std::move(work);
}

void TForm1::SetFiles(std::unique_ptr<TDocumentFiles> files) {
  if (files) files_ = std::move(files);
}

void TForm1::StartSelection() { commands_->Execute(lockedMode_ ? "Azoom" : "ASelection"); }

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  RunSafely([this] { FirstShow(); });
}

void TForm1::FirstShow() {
  projectPath_ = ProgramFolderSlash() + Utf8("工程") + QLatin1Char('/');
  // A project named on the command line replaces the start-up prompt.
  const QString first = arguments_.value(0);
  if (!first.isEmpty() && QFileInfo(first).isFile()) {
    // The timer also settles the resize that showing the window just made: only its prompt goes.
    if (settleTimer_.Tag() == 1) settleTimer_.SetTag(0);
    OpenFile(first, false);
  }
  StartSelection();
  statusBar_->ResetEdit();
  recovery_->OfferLeftCopiesSoon();
}

void TForm1::closeEvent(QCloseEvent* event) {
  try {
    if (!fatalRunning_ && AppState().Modified && !WizardRunning()) {
      const int answer =
          AskBox(TBoxIcon::Warning, Utf8("文件已修改，是否保存?"), kBoxYes | kBoxNo | kBoxCancel);
      // A save that was cancelled or failed keeps the window too: nothing may be lost silently.
      if (answer == kBoxCancel || (answer == kBoxYes && !SaveCommand(false))) {
        event->ignore();
        return;
      }
    }
    AppState().QuickRepaint = false;
    event->accept();
    closing_ = true;
    ReleaseDocument();
    recovery_->CloseCleanly();
  } catch (...) {
    event->accept();
    if (!AppState().FatalError) {
      AppState().FatalError = true;
      UINotify(kNotifyFatal);
    }
  }
}

void TForm1::ReleaseDocument() {
  if (released_) return;
  released_ = true;
  // Only a real close writes run.ini; a window torn down without closing keeps the file as it was.
  if (closing_) WriteSettingsFile();
  settleTimer_.SetEnabled(false);
  mouseMoveTimer_.SetEnabled(false);
  if (root_) {
    // Display lists and textures are freed with their context current.
    std::unique_ptr<TViewerGL::TContextScope> scope;
    if (viewer_ != nullptr && viewer_->context() != nullptr)
      scope = std::make_unique<TViewerGL::TContextScope>(*viewer_);
    link_->SetPaintHooks(nullptr, nullptr);
    // The bar must not keep a tool, the tracer or the selection manager that goes with the root.
    root_->Work().OnModeChange = nullptr;
    root_->OnEditableChanged = nullptr;
    if (optionBar_ != nullptr) optionBar_->SetObject(nullptr);
    work_ = std::make_unique<TFallbackWorkInput>(nullptr);
    root_.reset();
  }
  hidden_.clear();
  savedViews_.Clear();
}

}  // namespace homara
