// Unsaved work kept through the real main window: the recovery copy written after a change once
// the user pauses, gone after a save, 重置 or a clean close; the copy of a program that ended
// without closing offered at the next start and opened as the same drawing; a broken copy reported
// and kept; the fatal path writing the copy before its first box; and the ".bak" of a save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "InstalledBefore.h"
#include "TestFolder.h"
#include "editing/RootGL.h"
#include "files/LitFormat.h"
#include "files/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/FoundationConstants.h"
#include "foundation/Gbk.h"
#include "foundation/IniFile.h"
#include "foundation/RecoveryFiles.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/ViewerGL.h"
#include "tools/ToolRegistry.h"
#include "ui/MainWindow.h"
#include "ui/RecoveryKeeper.h"
#include "ui/SettingsFile.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {
namespace fs = std::filesystem;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The recovery copies in the folder.
std::vector<std::string> Copies() {
  std::vector<std::string> copies;
  std::error_code error;
  for (fs::directory_iterator it(RecoveryFolder(), error), end; !error && it != end; it.increment(error))
    if (it->path().extension() == ".lit") copies.push_back(it->path().string());
  return copies;
}

// The records of a project file (camera, objects, options, views), without the header's random
// bytes and the trailer: equal for the same drawing.
std::string Records(const std::string& bytes) {
  const auto trailer = static_cast<std::uint8_t>(bytes[lit::kTrailerOffsetAt]) |
                       static_cast<std::uint8_t>(bytes[lit::kTrailerOffsetAt + 1]) << 8 |
                       static_cast<std::uint8_t>(bytes[lit::kTrailerOffsetAt + 2]) << 16;
  return bytes.substr(lit::kLayerFlagsAt, static_cast<std::size_t>(trailer) - lit::kLayerFlagsAt);
}
std::string Records(TRootGL& root) {
  const std::vector<std::uint8_t> bytes = EncodeRecoveryCopy(root, "", "");
  return Records(std::string(bytes.begin(), bytes.end()));
}

class RecoveryTest : public testing::Test {
 protected:
  struct Setup {
    explicit Setup(RecoveryTest& t) {
      StartAsInstalledBefore();
      RegisterTools();
      PromptHooks().MessageBox = [&t](TBoxIcon, const QString& text, int buttons) {
        t.boxes << text;
        t.copiesAtBox.push_back(Copies().size());
        // The offer has three answers; every other question is answered 否 or 确定.
        if (buttons == (kBoxYes | kBoxNo | kBoxCancel) && text.contains(QString::fromUtf8("恢复文件")))
          return t.offerAnswer;
        return (buttons & kBoxNo) != 0 ? int(kBoxNo) : int(kBoxOk);
      };
      PromptHooks().FileDialog = [&t](const TFileDialogRequest&) {
        TFileDialogAnswer a;
        if (!t.chosen.isEmpty()) a.Files << t.chosen;
        return a;
      };
    }
    ~Setup() { PromptHooks() = {}; }
  };

  std::unique_ptr<TForm1> StartWindow() {
    auto form = std::make_unique<TForm1>();
    form->resize(1000, 700);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();  // the offer of left copies comes once the window shows
    return form;
  }

  // Clicks of the line tool in the top view, by real mouse events.
  void Draw(TForm1& form, std::initializer_list<QPoint> clicks) {
    TViewerGL& viewer = form.Viewer();
    form.Commands().Execute("Atopview");
    ASSERT_TRUE(form.Commands().Execute("ADrawLine"));
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&viewer, &enter);
    QTest::qWait(50);
    platform.AdvanceBy(300);  // the window's resizes settle
    for (const QPoint& at : clicks) {
      QMouseEvent move(QEvent::MouseMove, QPointF(at), viewer.mapToGlobal(QPointF(at)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(&viewer, &move);
      QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, at);
      QApplication::processEvents();
      AppState().QuickRepaint = false;
      viewer.repaint();
    }
    ASSERT_TRUE(form.Commands().Execute("ASelection"));
  }

  // The user rests for ms: the keeper's timers run on the fake clock; the writes reach the disk.
  void Rest(TForm1& form, int ms) {
    platform.AdvanceBy(ms);
    form.Recovery()->WaitForWrites();
  }

  QStringList boxes;
  std::vector<std::size_t> copiesAtBox;
  int offerAnswer = kBoxCancel;
  QString chosen;
  TFakePlatform platform;
  Setup setup{*this};
};

TEST_F(RecoveryTest, AChangedDocumentIsKeptAfterThePauseAndTheCopyGoesWithSaveResetAndCleanClose) {
  std::unique_ptr<TForm1> form = StartWindow();
  Rest(*form, 60000);
  EXPECT_TRUE(Copies().empty()) << "nothing changed, nothing kept";

  Draw(*form, {{200, 200}, {400, 200}, {400, 350}});
  Rest(*form, kRecoveryIdleMs - 1);
  EXPECT_TRUE(Copies().empty()) << "kept only once the user pauses";
  Rest(*form, 1);
  ASSERT_EQ(Copies(), std::vector<std::string>{form->Recovery()->CopyPath()});
  const std::string copy = FileText(form->Recovery()->CopyPath());
  EXPECT_EQ(Records(copy), Records(*form->Root()));
  // Pointer moves and time change nothing: the copy is not written again (its random header
  // bytes would differ).
  QTest::mouseMove(&form->Viewer(), QPoint(300, 300));
  Rest(*form, 600000);
  EXPECT_EQ(FileText(form->Recovery()->CopyPath()), copy);

  // Saved: no copy needed.
  chosen = QString::fromStdString(test::PrivateFolder()) + "/house.lit";
  ASSERT_TRUE(form->SaveCommand(false));
  form->Recovery()->WaitForWrites();
  EXPECT_TRUE(Copies().empty());

  // 重置 after a change (answering 否 to saving it): no copy.
  Draw(*form, {{100, 100}, {150, 100}});
  Rest(*form, kRecoveryIdleMs);
  EXPECT_EQ(Copies().size(), 1u);
  ASSERT_TRUE(form->NewDocument());
  form->Recovery()->WaitForWrites();
  EXPECT_TRUE(Copies().empty());

  // A clean close (否 to saving) leaves no copy and no lock, and records itself.
  Draw(*form, {{100, 100}, {150, 100}});
  Rest(*form, kRecoveryIdleMs);
  EXPECT_EQ(Copies().size(), 1u);
  EXPECT_TRUE(form->close());
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(RecoveryFolder())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{kCleanCloseStampName});
}

TEST_F(RecoveryTest, AnIntervalOfZeroInRunIniKeepsNoCopy) {
  TIniFile ini;
  ini.Load(SettingsFilePath());
  ini.WriteInteger(Gbk("通用"), Gbk("自动恢复间隔"), 0);
  ini.Save(SettingsFilePath());
  std::unique_ptr<TForm1> form = StartWindow();
  Draw(*form, {{200, 200}, {400, 200}});
  ASSERT_TRUE(AppState().Modified);
  Rest(*form, 3600000);
  EXPECT_TRUE(Copies().empty());
}

// A program that ends without closing (killed, the power gone) leaves its copy; the next start
// offers it: open, discard or keep for later.
TEST_F(RecoveryTest, TheNextStartOffersALeftCopyAndOpeningItGivesTheSameDrawing) {
  struct Case {
    const char* name;
    int answer;
    bool titled;  // the work belonged to a saved project
  };
  const Case cases[] = {
      {"open, untitled", kBoxYes, false},
      {"open, saved project", kBoxYes, true},
      {"discard", kBoxNo, false},
      {"keep for later", kBoxCancel, false},
  };
  const QString project = QString::fromStdString(test::PrivateFolder()) + "/project.lit";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(RecoveryFolder());
    AppState() = {};
    std::string drawn, left;
    {
      std::unique_ptr<TForm1> form = StartWindow();
      if (c.titled) {
        // A project with a note, opened: the note is read from the file only when asked for, and a
        // copy taken before that must still carry it.
        Draw(*form, {{100, 100}, {300, 100}});
        ASSERT_TRUE(form->Files().SaveProject(*form->Root(), project.toStdString(), Gbk("便笺")));
        ASSERT_TRUE(form->OpenFile(project, false));
      }
      Draw(*form, {{200, 200}, {400, 200}, {400, 350}});
      Rest(*form, kRecoveryIdleMs);
      drawn = Records(*form->Root());
      left = form->Recovery()->CopyPath();
      ASSERT_EQ(Copies(), std::vector<std::string>{left});
    }  // gone without closing
    AppState() = {};
    boxes.clear();
    offerAnswer = c.answer;
    std::unique_ptr<TForm1> form = StartWindow();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(
        boxes[0].contains(c.titled ? QDir::toNativeSeparators(project) : QString::fromUtf8("未命名")));
    if (c.answer == kBoxYes) {
      EXPECT_EQ(Records(*form->Root()), drawn);
      EXPECT_TRUE(AppState().Modified);
      EXPECT_TRUE(form->Commands().Action("ASave")->isEnabled());
      EXPECT_EQ(form->ProjectPath().endsWith(QString::fromUtf8("/工程/")), !c.titled);
      EXPECT_EQ(form->windowTitle(), c.titled ? TForm1::AppTitle() + " - " + project : TForm1::AppTitle());
      EXPECT_EQ(form->NoteText(), c.titled ? Gbk("便笺") : std::string());
      // The copy is now this program's: the work stays kept until it is saved.
      EXPECT_EQ(Copies(), std::vector<std::string>{form->Recovery()->CopyPath()});
      EXPECT_NE(form->Recovery()->CopyPath(), left);
    } else {
      EXPECT_EQ(form->Root()->Lines().Count(), 0);
      EXPECT_FALSE(AppState().Modified);
      EXPECT_EQ(Copies(),
                c.answer == kBoxCancel ? std::vector<std::string>{left} : std::vector<std::string>{});
    }
    EXPECT_TRUE(form->close());
    // Kept for later: offered again at the next start.
    AppState() = {};
    boxes.clear();
    offerAnswer = kBoxCancel;
    StartWindow()->close();
    EXPECT_EQ(boxes.size(), c.answer == kBoxCancel ? 1 : 0);
  }
}

// A copy cut short (or not a project at all) must never open as half a drawing, nor vanish.
TEST_F(RecoveryTest, ACopyThatDoesNotReadBackIsReportedAndLeftInPlace) {
  std::string left;
  {
    std::unique_ptr<TForm1> form = StartWindow();
    Draw(*form, {{200, 200}, {400, 200}, {400, 350}});
    Rest(*form, kRecoveryIdleMs);
    left = form->Recovery()->CopyPath();
  }
  const std::string bytes = FileText(left);
  { std::ofstream(left, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2); }
  const std::string other = RecoveryFolder() + "/20200101-000000-1.lit";
  { std::ofstream(other, std::ios::binary) << "not a drawing at all"; }
  AppState() = {};
  boxes.clear();
  offerAnswer = kBoxYes;
  std::unique_ptr<TForm1> form = StartWindow();
  ASSERT_EQ(boxes.size(), 2);
  for (const QString& box : boxes) EXPECT_TRUE(box.startsWith(QString::fromUtf8("恢复文件不完整或已损坏")));
  EXPECT_EQ(form->Root()->Lines().Count(), 0);
  EXPECT_FALSE(AppState().Modified);
  EXPECT_EQ(FileText(left), bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(FileText(other), "not a drawing at all");
}

// The fatal path's boxes may never show in a failing program: the work must be on disk first.
TEST_F(RecoveryTest, TheFatalPathWritesTheCopyBeforeItsFirstBox) {
  for (const std::uint8_t code : {std::uint8_t{7}, std::uint8_t{3}}) {
    SCOPED_TRACE(code);
    fs::remove_all(RecoveryFolder());
    AppState() = {};
    auto form = std::make_unique<TForm1>();
    form->resize(1000, 700);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    std::size_t copiesAtBackup = 0;
    form->BackupOffer = [&] { copiesAtBackup = Copies().size(); };
    form->Terminate = [] {};
    Draw(*form, {{200, 200}, {400, 200}});
    ASSERT_TRUE(Copies().empty());  // no pause yet
    const std::string drawn = Records(*form->Root());
    boxes.clear();
    copiesAtBox.clear();
    AppState().FatalError = true;
    AppState().FatalCode = code;
    UINotify(kNotifyFatal);
    QApplication::processEvents();
    ASSERT_EQ(Copies().size(), 1u);
    if (code != 3) {
      ASSERT_EQ(copiesAtBox.size(), 1u);
      EXPECT_EQ(copiesAtBox[0], 1u);
      EXPECT_EQ(copiesAtBackup, 1u);
    }
    ASSERT_TRUE(ProjectFileReadable(Copies()[0]));
    form.reset();
    AppState() = {};
    std::unique_ptr<TRootGL> root = std::make_unique<TRootGL>(nullptr);
    TDocumentFiles files;
    ASSERT_TRUE(files.LoadProject(*root, Copies()[0]));
    EXPECT_EQ(root->Lines().Count(), 1);
    EXPECT_EQ(root->Points().Count(), 2);
  }
}

TEST_F(RecoveryTest, SavingOverAProjectLeavesThePreviousBytesInItsBackup) {
  std::unique_ptr<TForm1> form = StartWindow();
  Draw(*form, {{200, 200}, {400, 200}});
  chosen = QString::fromStdString(test::PrivateFolder()) + "/house.lit";
  ASSERT_TRUE(form->SaveCommand(false));
  EXPECT_FALSE(QFileInfo::exists(chosen + ".bak"));
  const std::string first = FileText(chosen.toStdString());
  Draw(*form, {{100, 300}, {300, 300}});
  ASSERT_TRUE(form->SaveCommand(false));  // to the project's own path, no dialog
  EXPECT_EQ(FileText((chosen + ".bak").toStdString()), first);
  EXPECT_NE(FileText(chosen.toStdString()), first);
}

}  // namespace
}  // namespace homara
