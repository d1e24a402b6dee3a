// The main window as the user meets it: creation order, commands enabled on an empty document,
// typed quick commands, the close question, input coalescing and settling on a fake clock, saved
// views, the view classification, the fatal path, file commands, help and web links, and a
// screenshot of the whole window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <set>

#include "InstalledBefore.h"
#include "TestFolder.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "foundation/ProgramFolder.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/ViewerGL.h"
#include "scene/BaseObject.h"
#include "ui/ContainerStatusBar.h"
#include "ui/DialogHosts.h"
#include "ui/MainWindow.h"
#include "ui/SettingsFile.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleComboBox.h"
#include "ui/UserPrompts.h"
#include "ui/WebLinks.h"

namespace homara {
namespace {

// Keeps what the work manager would have been given.
class TRecordingWork final : public TWorkInput {
 public:
  void Dispatch(const TWorkEvent& e) override {
    last = e;
    dispatched.push_back(e);
  }
  void Record(const TWorkEvent& e) override { last = e; }
  int Mode() const override { return mode; }
  void SetMode(int m) override { mode = m; }
  bool Captured() const override { return captured; }
  void SetCaptured(bool c) override { captured = c; }
  void SetIdle(bool i) override { idle = i; }
  void ResetGesture() override { idle = true; }
  void MarkPickingStale() override { stale = true; }
  bool PickingStale() const override { return stale; }
  void RefreshPicking() override { stale = false; }
  void CancelTool() override {}
  void PointerLeft() override {}
  void WalkKey(int, bool) override {}

  std::vector<TWorkEvent> dispatched;
  TWorkEvent last;
  int mode = 0;
  bool captured = false, idle = true, stale = false;
};

// The file formats as the tests want them: each call recorded, the answer chosen.
class TRecordingFiles final : public TDocumentFiles {
 public:
  bool LoadProject(TRootGL&, const std::string& path) override {
    loaded.push_back(path);
    return loadOk;
  }
  bool SaveProject(TRootGL&, const std::string& path, const std::string&) override {
    saved.push_back(path);
    return true;
  }
  std::vector<std::string> loaded, saved;
  bool loadOk = true;
};

class TProbe final : public TPickAbleObject {
 public:
  explicit TProbe(TObjectKind kind) : TPickAbleObject(kind) {}
  std::unique_ptr<TPickAbleObject> NewEmpty() const override {
    return std::make_unique<TProbe>(TObjectKind::OpenLine);
  }
  void Render() override {}
  void GetCenter(TVec3f& c, float& r) override {
    c = {};
    r = 0;
  }
};

TViewerMouse At(int x, int y) {
  TViewerMouse m;
  m.Position = QPoint(x, y);
  return m;
}

class MainWindowTest : public testing::Test {
 protected:
  // Settings and flags from their defaults, no start-up prompt, every question answered here.
  struct Setup {
    explicit Setup(MainWindowTest& t) {
      StartAsInstalledBefore();
      WebLinks() = {};
      PromptHooks().MessageBox = [&t](TBoxIcon, const QString& text, int) {
        t.boxes << text;
        return t.answer;
      };
      PromptHooks().FileDialog = [&t](const TFileDialogRequest& r) {
        t.dialogs.push_back(r);
        TFileDialogAnswer a;
        if (!t.chosen.isEmpty()) a.Files << t.chosen;
        return a;
      };
      PromptHooks().OpenUrl = [&t](const QUrl& url) {
        t.opened << url;
        return true;
      };
    }
    ~Setup() { PromptHooks() = {}; }
  };

  std::set<QString> EnabledCommands() {
    std::set<QString> names;
    for (int i = 0; i < kCommandCount; ++i) {
      if (form.Commands().Action(i)->isEnabled()) names.insert(form.Commands().Action(i)->objectName());
    }
    return names;
  }

  TRecordingWork& UseRecordingWork() {
    auto work = std::make_unique<TRecordingWork>();
    TRecordingWork& ref = *work;
    form.SetWorkInput(std::move(work));
    return ref;
  }

  void PointerInside() {
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&form.Viewer(), &enter);
  }

  QStringList boxes;
  int answer = kBoxCancel;
  std::vector<TFileDialogRequest> dialogs;
  QString chosen;
  QList<QUrl> opened;
  TFakePlatform platform;
  Setup setup{*this};
  TForm1 form;
  TModalForm modal{&form};
};

TEST_F(MainWindowTest, BuildsInTheDesignedOrderWithAllItsParts) {
  EXPECT_EQ(form.CreationSteps(),
            QStringList({"title", "boxes", "cursors", "caption", "commands", "settings", "timers", "viewport",
                         "bridge", "document", "paint hooks", "option bar", "title boxes"}));
  EXPECT_EQ(form.windowTitle(), QString("Homara 2009"));
  EXPECT_EQ(form.menuBar()->actions().size(), kMenuCount);
  EXPECT_EQ(form.menuBar()->actions().first()->text(), QString::fromUtf8("文件(&F)"));
  const QList<QToolBar*> bars = form.findChildren<QToolBar*>();
  ASSERT_EQ(bars.size(), kToolBarCount);
  for (QToolBar* bar : bars) {
    int withIcon = 0;
    for (QAction* a : bar->actions()) withIcon += a->icon().isNull() ? 0 : 1;
    EXPECT_GT(withIcon, 2) << bar->windowTitle().toStdString();
  }
  // The viewport shows the document's camera; the document reaches the window through the bridge.
  ASSERT_NE(form.Root(), nullptr);
  EXPECT_EQ(form.Viewer().Camera(), &form.Root()->Camera());
  EXPECT_NE(InstalledUIBridge(), nullptr);
  TCameraGL* camera = nullptr;
  EXPECT_TRUE(UIRequest(kRequestCamera, &camera));
  EXPECT_EQ(camera, &form.Root()->Camera());
  // Viewport, option-bar strip and status bar stack in that order.
  QLayout* client = form.centralWidget()->layout();
  EXPECT_EQ(client->indexOf(&form.Viewer()), 0);
  EXPECT_EQ(client->indexOf(&form.OptionStrip()), 1);
  EXPECT_EQ(client->indexOf(&form.StatusBar()), 2);
  EXPECT_EQ(form.SavedViewsBox().currentText(), QString::fromUtf8("未记录"));
  EXPECT_EQ(form.HiddenListBox().Title(), QString::fromUtf8("无隐藏"));
  EXPECT_EQ(form.SnapSettingsBox().Entries().size(), 9u);
}

// Written out from the command table's masks: what an empty document in normal editing offers.
TEST_F(MainWindowTest, CommandsEnabledInModeZeroOnAnEmptyDocument) {
  const std::set<QString> expected = {
      "Aorthogonal", "Aperspective", "Aextendshow", "Aareazoom",   "Azoom",      "Apan",        "Aupdown",
      "Arotaview",   "Aorbit",       "AResetview",  "AWander",     "Atopview",   "Abottomview", "Afrontview",
      "Abackview",   "Aleftview",    "Arightview",  "ASnap",       "Aorth",      "AOpen",       "APaste",
      "ASelection",  "ADrawLine",    "ADrawRect",   "ADrawCircle", "ASketch",    "AMove",       "ARotate",
      "Ascale",      "AMirror",      "ABevel",      "ATrim",       "AExtend",    "ADefine",     "AWeldAuto",
      "AOutLine",    "ABool",        "AMeasure",    "Acolor",      "ALoft",      "AExtrude",    "AEditMesh",
      "AColorV",     "ATexture",     "AModel",      "AHidePoints", "AHideLines", "AHideMeshs",  "AHideSolids",
      "AWizard",     "ASaveAs",      "AMerge",      "AReset",      "AImport",    "AOption",     "AStat",
      "AExport",     "ANote"};
  EXPECT_EQ(EnabledCommands(), expected);
  EXPECT_TRUE(form.SavedViewsBox().isEnabled());
  EXPECT_TRUE(form.HiddenListBox().isEnabled());
  EXPECT_TRUE(form.SnapSettingsBox().isEnabled());
  // A change to the document enables Save.
  AppState().Modified = true;
  UINotify(kNotifyModified);
  EXPECT_TRUE(form.Commands().Action("ASave")->isEnabled());
}

TEST_F(MainWindowTest, TypedQuickCommandStartsTheLineToolAndEscapeEndsIt) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // "l" typed while no text field has the focus lands in the status bar's value edit.
  TSubmitEdit::Shared()->clearFocus();
  QTest::keyClick(&form, Qt::Key_L, Qt::NoModifier);
  TSubmitEdit* edit = TSubmitEdit::Shared();
  EXPECT_EQ(edit->Host(), &form.StatusBar());
  EXPECT_EQ(edit->text(), QString("l"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(form.Commands().Action("ADrawLine")->isChecked());
  EXPECT_EQ(form.Work().Mode(), 1);
  EXPECT_TRUE(edit->text().isEmpty());
  // Escape cancels the tool; the window goes back to selection.
  form.Commands().Execute("Aareazoom");
  EXPECT_EQ(form.Work().Mode(), 15);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.Commands().Action("ASelection")->isChecked());
  EXPECT_EQ(form.Work().Mode(), 25);
}

TEST_F(MainWindowTest, CloseAsksAboutAModifiedDocument) {
  struct Case {
    int answer;
    QString savedTo;  // what the save dialog answers, if it is asked
    bool closes;
  };
  const Case cases[] = {
      {kBoxCancel, "", false},  // Cancel keeps the window
      {kBoxYes, "", false},     // Yes, then the save dialog cancelled: nothing is lost
      {kBoxNo, "", true},       // No closes without saving
  };
  for (const Case& c : cases) {
    form.show();
    AppState().Modified = true;
    boxes.clear();
    answer = c.answer;
    chosen = c.savedTo;
    EXPECT_EQ(form.close(), c.closes) << c.answer;
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QString::fromUtf8("文件已修改，是否保存?"));
    EXPECT_EQ(form.isVisible(), !c.closes);
  }
  EXPECT_EQ(form.Root(), nullptr);
}

TEST_F(MainWindowTest, PointerMovesCoalesceAndWaitForTheWheelToSettle) {
  TRecordingWork& work = UseRecordingWork();
  form.ViewerMouseMove(At(1, 1));
  platform.AdvanceBy(5);
  form.ViewerMouseMove(At(2, 2));
  platform.AdvanceBy(5);
  form.ViewerMouseMove(At(3, 3));
  platform.AdvanceBy(9);
  EXPECT_TRUE(work.dispatched.empty());
  platform.AdvanceBy(1);
  ASSERT_EQ(work.dispatched.size(), 1u);
  EXPECT_EQ(work.dispatched[0].Kind, kEventMove);
  EXPECT_EQ(work.dispatched[0].X, 3);

  // The wheel counts only over the viewport.
  work.dispatched.clear();
  TViewerMouse wheel = At(40, 50);
  wheel.WheelDelta = 120;
  form.ViewerWheel(wheel);
  EXPECT_TRUE(work.dispatched.empty());
  PointerInside();
  work.captured = false;
  form.ViewerWheel(wheel);
  ASSERT_EQ(work.dispatched.size(), 1u);
  EXPECT_EQ(work.dispatched[0].Kind, kEventWheel);
  EXPECT_EQ(work.dispatched[0].Delta, 120);
  work.captured = true;  // the wheel zoom captured the pointer
  // A move while the wheel settles is dropped.
  platform.AdvanceBy(100);
  form.ViewerMouseMove(At(7, 7));
  platform.AdvanceBy(50);
  EXPECT_EQ(work.dispatched.size(), 1u);
  platform.AdvanceBy(50);
  EXPECT_EQ(work.last.Kind, kEventWheelDone);
  EXPECT_FALSE(work.captured);
  EXPECT_TRUE(work.stale);
  // Afterwards moves flow again.
  form.ViewerMouseMove(At(8, 8));
  platform.AdvanceBy(10);
  ASSERT_EQ(work.dispatched.size(), 2u);
  EXPECT_EQ(work.dispatched[1].X, 8);

  // A resize settles the same way, into kind 7.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  platform.AdvanceBy(200);
  form.resize(form.width() + 20, form.height());
  EXPECT_EQ(work.last.Kind, kEventResize);
  platform.AdvanceBy(200);
  EXPECT_EQ(work.last.Kind, kEventResizeDone);
}

TEST_F(MainWindowTest, SavedViewsKeepEightAndRestore) {
  TCameraGL& camera = form.Root()->Camera();
  for (int i = 1; i <= 9; ++i) {
    camera.SetZoom(static_cast<float>(i));
    form.SavedViewEntered(QString("v%1").arg(i));
  }
  ASSERT_EQ(form.SavedViews().Count(), 8);
  EXPECT_EQ(form.SavedViews().At(0).name, "v2");
  EXPECT_EQ(form.SavedViewsBox().count(), 8);
  EXPECT_EQ(form.SavedViewsBox().itemText(0), QString("v2"));
  EXPECT_TRUE(AppState().Modified);

  // Typing an existing name restores it; Shift overwrites, Ctrl deletes.
  form.SavedViewEntered("v5");
  EXPECT_FLOAT_EQ(camera.State().zoom, 5.0f);
  camera.SetZoom(42);
  form.SavedViewChosen(0, Qt::ShiftModifier);
  EXPECT_FLOAT_EQ(form.SavedViews().At(0).state.zoom, 42.0f);
  form.SavedViewChosen(1, Qt::NoModifier);
  EXPECT_FLOAT_EQ(camera.State().zoom, 3.0f);
  form.SavedViewChosen(0, Qt::ControlModifier);
  EXPECT_EQ(form.SavedViews().Count(), 7);
  EXPECT_EQ(form.SavedViewsBox().itemText(0), QString("v3"));
}

TEST_F(MainWindowTest, ViewClassificationResetsTheSavedViewsText) {
  const QString unrecorded = QString::fromUtf8("未记录");
  form.SavedViewsBox().setEditText("typed");
  UINotify(kNotifyViewTop);
  EXPECT_EQ(form.SavedViewsBox().currentText(), unrecorded);
  EXPECT_FALSE(form.Commands().Action("Atopview")->isEnabled());
  EXPECT_TRUE(form.Commands().Action("Afrontview")->isEnabled());

  // Just after a saved view was restored the text stays once.
  form.SavedViewEntered("plan");
  form.SavedViewEntered("plan");
  UINotify(kNotifyViewFree);
  EXPECT_EQ(form.SavedViewsBox().currentText(), QString("plan"));
  UINotify(kNotifyViewFree);
  EXPECT_EQ(form.SavedViewsBox().currentText(), unrecorded);
  for (const char* view : {"Atopview", "Abottomview", "Aleftview", "Arightview", "Afrontview", "Abackview"})
    EXPECT_TRUE(form.Commands().Action(view)->isEnabled()) << view;
}

TEST_F(MainWindowTest, HiddenListFollowsRequestsAndClearing) {
  TProbe line(TObjectKind::OpenLine), face(TObjectKind::Contour);
  EXPECT_TRUE(UIRequest(kRequestToggleHidden, &face));
  EXPECT_TRUE(UIRequest(kRequestToggleHidden, &line));
  EXPECT_EQ(form.HiddenListBox().Title(), QString::fromUtf8("隐藏(2)"));
  EXPECT_TRUE(form.Commands().Action("AHideShow")->isEnabled());
  std::vector<TPickAbleObject*> listed;
  EXPECT_TRUE(UIRequest(kRequestHiddenList, &listed));
  // Grouped by kind, lines before faces, a separator between the groups.
  EXPECT_EQ(listed, (std::vector<TPickAbleObject*>{&line, &face}));
  EXPECT_EQ(form.HiddenListBox().Entries().size(), 3u);
  EXPECT_TRUE(UIRequest(kRequestToggleHidden, &line));
  EXPECT_EQ(form.HiddenListBox().Title(), QString::fromUtf8("隐藏(1)"));
  UINotify(kNotifyDocumentCleared);
  EXPECT_EQ(form.HiddenListBox().Title(), QString::fromUtf8("无隐藏"));
  EXPECT_FALSE(form.Commands().Action("AHideShow")->isEnabled());
}

TEST_F(MainWindowTest, FatalPathLogsOffersABackupAndEnds) {
  struct Case {
    std::uint8_t code;
    bool apology;
  };
  // An OpenGL start-up failure has shown its own box already and has nothing to back up.
  for (const Case c : {Case{7, true}, Case{3, false}}) {
    testing::Test::RecordProperty("code", c.code);
    auto window = std::make_unique<TForm1>();
    int backups = 0, ends = 0;
    window->BackupOffer = [&] { ++backups; };
    window->Terminate = [&] { ++ends; };
    window->show();
    boxes.clear();
    QFile::remove(QString::fromStdString(ProgramFilePath("Run.Log")));
    AppState().FatalError = true;
    AppState().FatalCode = c.code;
    UINotify(kNotifyFatal);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(ProgramFilePath("Run.Log"))).size() > 0);
    QApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(backups, c.apology ? 1 : 0);
    EXPECT_EQ(boxes.size(), c.apology ? 1 : 0);
    if (c.apology) {
      EXPECT_TRUE(boxes[0].startsWith(QString::fromUtf8("程序必须关闭,请备份文件!")));
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Root(), nullptr);
  }
}

TEST_F(MainWindowTest, SaveNeverTargetsAFolderAndOpenTakesPathsWhole) {
  auto files = std::make_unique<TRecordingFiles>();
  TRecordingFiles& rec = *files;
  form.SetFiles(std::move(files));
  form.show();
  QApplication::processEvents();
  // The start-up project path is the project folder: saving asks for a name, in a folder that exists.
  EXPECT_TRUE(form.ProjectPath().endsWith(QString::fromUtf8("工程/")));
  AppState().Modified = true;
  chosen.clear();
  EXPECT_FALSE(form.SaveCommand(false));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Title, QString::fromUtf8("保存"));
  EXPECT_TRUE(QFileInfo(dialogs[0].Folder).isDir());
  EXPECT_TRUE(rec.saved.empty());

  const QString folder = QString::fromStdString(test::PrivateFolder());
  chosen = folder + "/my house";
  EXPECT_TRUE(form.SaveCommand(false));
  ASSERT_EQ(rec.saved.size(), 1u);
  EXPECT_EQ(QString::fromStdString(rec.saved[0]), folder + "/my house.lit");
  EXPECT_EQ(form.windowTitle(), "Homara 2009 - " + folder + "/my house.lit");
  EXPECT_FALSE(AppState().Modified);

  // A dropped project is opened by its whole path, blanks included.
  const QString dropped = folder + "/a b c.LIT";
  QFile f(dropped);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("LIT!data");
  f.close();
  std::string path = dropped.toStdString();
  EXPECT_TRUE(UIRequest(kRequestOpenDropped, &path));
  ASSERT_EQ(rec.loaded.size(), 1u);
  EXPECT_EQ(rec.loaded[0], path);
  EXPECT_EQ(form.ProjectPath(), dropped);

  // Not a project, too short, or unreadable by the format: "无效的文件!", and a failed load leaves
  // an empty, unnamed document.
  boxes.clear();
  QFile shortFile(folder + "/short.lit");
  ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
  shortFile.write("ab");
  shortFile.close();
  EXPECT_FALSE(form.OpenFile(folder + "/notes.txt", false));
  EXPECT_FALSE(form.OpenFile(folder + "/short.lit", false));
  rec.loadOk = false;
  EXPECT_FALSE(form.OpenFile(dropped, false));
  EXPECT_EQ(boxes, QStringList(3, QString::fromUtf8("无效的文件!")));
  EXPECT_EQ(form.windowTitle(), QString("Homara 2009"));
  EXPECT_TRUE(form.ProjectPath().isEmpty());
}

TEST_F(MainWindowTest, WebLinksAndHelpOpenOnlyWhatIsSafeAndPresent) {
  const QString cannot = QString::fromUtf8("无法访问");
  struct Case {
    const char* address;
    bool opens;
  };
  const Case cases[] = {
      {"", false},        {"javascript:alert(1)", false},     {"file:///etc/passwd", false},
      {"http://", false}, {"https://example.org/blog", true}, {"mailto:support@example.org", true},
  };
  for (const Case& c : cases) {
    boxes.clear();
    opened.clear();
    form.OpenWebLink(c.address);
    EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.address;
    EXPECT_EQ(boxes, c.opens ? QStringList() : QStringList(cannot)) << c.address;
  }
  // Help writes the program's page to the program folder and opens that file.
  opened.clear();
  boxes.clear();
  form.Commands().Execute("AHelp");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].isLocalFile());
  QFile page(opened[0].toLocalFile());
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(QString::fromUtf8("快捷命令")));
  // Where the page cannot be written it is reported, not opened.
  qputenv("HOMARA_HOME", QByteArray(test::PrivateFolder().c_str()) + "/missing/folder");
  opened.clear();
  form.ShowHelp();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(boxes, QStringList(cannot + "help.html"));
}

// A picture of the whole window: menus, tool-bar images, the viewport and the status bar.
TEST_F(MainWindowTest, ScreenshotShowsMenusToolBarsViewportAndStatusBar) {
  form.resize(1200, 860);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QApplication::processEvents();
  // The window as drawn by its widgets, with the viewport's rendered frame in its place.
  QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(shot.isNull());
  const QImage frame = form.Viewer().grabFramebuffer();
  ASSERT_FALSE(frame.isNull());
  {
    QPainter p(&shot);
    p.drawImage(QRect(form.Viewer().mapTo(&form, QPoint(0, 0)), form.Viewer().size()), frame);
  }
  shot.save(QString::fromStdString(test::PrivateFolder()) + "/main_window.png");
  // HOMARA_SCREENSHOT keeps a copy for a person to look at.
  if (const QString keep = qEnvironmentVariable("HOMARA_SCREENSHOT"); !keep.isEmpty()) shot.save(keep);

  auto colourful = [&shot](const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QColor c(shot.pixel(x, y));
        if (c.saturation() > 80 && c.value() > 60) ++count;
      }
    }
    return count;
  };
  auto darkPixels = [&shot](const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        count += QColor(shot.pixel(x, y)).value() < 90 ? 1 : 0;
    return count;
  };
  const QRect menu = form.menuBar()->geometry();
  EXPECT_GT(darkPixels(menu), 100);  // the menu titles' text
  for (QToolBar* bar : form.findChildren<QToolBar*>()) {
    const QRect r(bar->mapTo(&form, QPoint(0, 0)), bar->size());
    EXPECT_GT(colourful(r), 20) << bar->objectName().toStdString();
  }
  // The empty viewport is cleared to the display background colour.
  const TRgb bg = IniRecord().DisplayColours[kColourBackground];
  const QPoint centre = form.Viewer().mapTo(&form, form.Viewer().rect().center());
  const QColor seen(shot.pixel(centre));
  EXPECT_NEAR(seen.red(), bg.r, 2);
  EXPECT_NEAR(seen.green(), bg.g, 2);
  EXPECT_NEAR(seen.blue(), bg.b, 2);
  // The status bar at the bottom: its sunken panels and the white value edit.
  const QRect status(form.StatusBar().mapTo(&form, QPoint(0, 0)), form.StatusBar().size());
  EXPECT_EQ(status.bottom(), shot.height() - 1);
  std::set<QRgb> shades;
  for (int x = status.left(); x <= status.right(); x += 3) shades.insert(shot.pixel(x, status.center().y()));
  EXPECT_GE(shades.size(), 3u);
}

}  // namespace
}  // namespace homara
