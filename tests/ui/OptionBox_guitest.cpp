// Settings as the user meets them: run.ini read when the main window is created (first run,
// tool bars, colours), the option box opened from its command and applied, and run.ini written
// when the window closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "TestFolder.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/FileUtils.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "foundation/ProgramFolder.h"
#include "render/ViewerGL.h"
#include "ui/ContainerStatusBar.h"
#include "ui/DialogHosts.h"
#include "ui/MainWindow.h"
#include "ui/OptionBox.h"
#include "ui/PopListBox.h"
#include "ui/SettingsFile.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleComboBox.h"
#include "ui/TitleEdit.h"
#include "ui/TitleReceiver.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

namespace fs = std::filesystem;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// run.ini written by hand (UTF-8 here, GBK on disk).
void WriteRunIni(const char* utf8) { std::ofstream(SettingsFilePath(), std::ios::binary) << Gbk(utf8); }

TIniFile StoredRunIni() { return TIniFile::Parse(ReadAll(SettingsFilePath())); }

class SettingsWindowTest : public testing::Test {
 protected:
  SettingsWindowTest() {
    AppState() = {};
    IniRecord() = TIniRecord();
    fs::remove(SettingsFilePath());
    fs::remove_all(ProgramFolder() + "/纹理");
    PromptHooks().MessageBox = [this](TBoxIcon, const QString& text, int) {
      boxes << text;
      return kBoxOk;
    };
  }
  ~SettingsWindowTest() override { PromptHooks() = {}; }

  // Runs `steps` on the option box once the 选项 command has shown it; the steps close it.
  void InOptionBox(TForm1& form, const std::function<void(TOptionBox&)>& steps) {
    bool ran = false;
    QTimer::singleShot(0, &form, [&] {
      TUnModalForm* host = TUnModalForm::Instance();
      auto* box = host != nullptr ? qobject_cast<TOptionBox*>(host->Box()) : nullptr;
      if (box != nullptr) {
        EXPECT_TRUE(host->isVisible());
        EXPECT_EQ(host->windowTitle(), Utf8("选项"));
        EXPECT_EQ(host->size(), QSize(296, 240));
        ran = true;
        steps(*box);
      }
      // Whatever happened, the modal loop must end.
      if (host != nullptr && host->isVisible()) host->close();
    });
    form.Commands().Execute("AOption");
    EXPECT_TRUE(ran);
  }

  QStringList boxes;
  TFakePlatform platform;
};

TEST_F(SettingsWindowTest, FirstRunAsksOnceAndTheSecondStartWritesTwo) {
  {
    TForm1 form;
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], Utf8("Homara首次启动,需要运行HM_Update.exe执行初始化,可能会修改注册表!"));
    // A first start shows the smart-house prompt; its timer is set.
    EXPECT_TRUE(form.SettleTimer().Enabled());
    EXPECT_EQ(form.SettleTimer().Tag(), 1);
  }
  EXPECT_EQ(StoredRunIni().ReadInteger(Gbk("通用"), Gbk("运行记录"), 0), 1);
  boxes.clear();
  {
    TForm1 form;
    EXPECT_TRUE(boxes.isEmpty());
  }
  EXPECT_EQ(ReadAll(SettingsFilePath()),
            Gbk("[通用]\r\n当前版本=" + FileVersionText() + "\r\n运行记录=2\r\n"));
}

TEST_F(SettingsWindowTest, RunIniSetsColoursToolBarsAndSettingsAtCreation) {
  WriteRunIni(
      "[通用]\r\n运行记录=3\r\n[颜色]\r\n窗口背景=0/0/0\r\n横方向=0/0\r\n"
      "[室内工程]\r\n智能建房=0\r\n总高度=3000\r\n[视图工具栏]\r\nLeft=10\r\n[网格工具栏]\r\n显示=0\r\n"
      "[快捷命令]\r\n线=Q\r\n");
  TBandPlacement viewBar;
  {
    // Where the bar goes by default, on screen.
    TForm1 reference;
    reference.resize(800, 600);
    reference.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
    viewBar = reference.Commands().Placement(kBarView);
  }
  boxes.clear();
  TForm1 form;
  EXPECT_TRUE(boxes.isEmpty());
  EXPECT_EQ(IniRecord().DisplayColours[kColourBackground], (TRgb{0, 0, 0}));
  EXPECT_EQ(IniRecord().DisplayColours[kColourAxisHorizontal], (TRgb{0, 0, 0}));
  EXPECT_FALSE(IniRecord().SmartHousePrompt);
  EXPECT_FALSE(form.SettleTimer().Enabled());
  EXPECT_EQ(IniRecord().TotalHeight, 3000);
  ASSERT_EQ(IniRecord().QuickCommands.size(), 1u);
  QToolBar* mesh = form.Commands().ToolBar(kBarMesh);
  EXPECT_TRUE(mesh->isHidden());
  EXPECT_FALSE(mesh->toggleViewAction()->isChecked());
  EXPECT_TRUE(form.Commands().ToolBar(kBarView)->toggleViewAction()->isChecked());

  form.resize(800, 600);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Left without Top leaves the bar where it was; a hidden bar is unticked in 窗口.
  EXPECT_EQ(form.Commands().Placement(kBarView).Left, viewBar.Left);
  EXPECT_EQ(form.Commands().Placement(kBarView).Top, viewBar.Top);
  EXPECT_TRUE(mesh->isHidden());
  // The viewport is cleared to the black background.
  const QImage frame = form.Viewer().grabFramebuffer();
  ASSERT_FALSE(frame.isNull());
  const QColor seen(frame.pixel(frame.width() / 4, frame.height() / 4));
  EXPECT_LE(seen.red() + seen.green() + seen.blue(), 6);
  // Showing the window lays the bars out, which is no change of the user's.
  EXPECT_FALSE(form.SettingsDirty());
  form.close();
  EXPECT_FALSE(StoredRunIni().Find(Gbk("颜色"), Gbk("法方向")).has_value());
}

TEST_F(SettingsWindowTest, AToolBarShownFromTheWindowMenuIsWrittenAtClose) {
  WriteRunIni("[通用]\r\n运行记录=1\r\n[室内工程]\r\n智能建房=0\r\n[网格工具栏]\r\n显示=0\r\n");
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QAction* item = form.Commands().ToolBar(kBarMesh)->toggleViewAction();
  ASSERT_TRUE(form.Commands().Menu(kMenuWindow)->actions().contains(item));
  item->trigger();
  EXPECT_TRUE(form.Commands().ToolBar(kBarMesh)->isVisible());
  EXPECT_TRUE(form.SettingsDirty());
  form.close();
  const TIniFile stored = StoredRunIni();
  EXPECT_EQ(stored.ReadString(Gbk("网格工具栏"), Gbk("显示"), ""), "1");
  // The colours go out with every write, here still the start-up ones.
  EXPECT_EQ(stored.ReadString(Gbk("颜色"), Gbk("全局环境"), ""), "35/10/35");
}

TEST_F(SettingsWindowTest, OptionBoxChangesAColourAndCloseWritesRunIni) {
  WriteRunIni("[通用]\r\n运行记录=1\r\n[室内工程]\r\n智能建房=0\r\n");
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QAction* option = form.Commands().Action("AOption");
  ASSERT_NE(option, nullptr);
  EXPECT_TRUE(option->isEnabled());
  EXPECT_TRUE(form.Commands().Menu(kMenuTools)->actions().contains(option));
  EXPECT_FALSE(form.SettingsDirty());

  InOptionBox(form, [](TOptionBox& box) {
    EXPECT_EQ(box.Category().Entries().size(), 12u);
    EXPECT_EQ(box.Command().Entries().size(), static_cast<std::size_t>(kCommandCount));
    EXPECT_EQ(box.Height().Text(), "2850");
    EXPECT_TRUE(box.Hardware().isChecked());
    // The category list drops down in the box's window and is chosen from with the keys.
    QTest::mouseClick(&box.Category(), Qt::LeftButton, {}, box.Category().ValueRect().center());
    TPopListBox* list = TPopListBox::Existing();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->window(), box.window());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box.Category().Text(), Utf8("全局环境"));
    EXPECT_EQ(box.Colour().ItemIndex(), 8);  // 35/10/35 is the first custom colour
    // 法方向 (green) becomes blue: the category first, then the colour list's 蓝色.
    box.Category().PickEntry(11);
    EXPECT_EQ(box.Colour().Text(), Utf8("绿色"));
    box.Colour().PickEntry(2);
    EXPECT_EQ(box.Colour().Text(), Utf8("蓝色"));
    EXPECT_EQ(IniRecord().DisplayColours[kColourAxisNormal], (TRgb{0, 255, 0}));  // only the copy so far
    QTest::mouseClick(&box.ApplyButton(), Qt::LeftButton);
  });
  EXPECT_EQ(IniRecord().DisplayColours[kColourAxisNormal], (TRgb{0, 0, 255}));
  EXPECT_TRUE(form.SettingsDirty());
  EXPECT_FALSE(TUnModalForm::Instance()->isVisible());
  EXPECT_EQ(TUnModalForm::Instance()->Box(), nullptr);
  EXPECT_EQ(TPopListBox::Existing()->window(), &form);

  form.close();
  const TIniFile stored = StoredRunIni();
  EXPECT_EQ(stored.ReadString(Gbk("颜色"), Gbk("法方向"), ""), "0/0/255");
  EXPECT_EQ(stored.ReadString(Gbk("颜色"), Gbk("全局环境"), ""), "35/10/35");
  EXPECT_EQ(stored.ReadString(Gbk("室内工程"), Gbk("智能建房"), ""), "0");
  EXPECT_EQ(stored.ReadString(Gbk("快捷命令"), Gbk("漫游"), ""), "WA");
  EXPECT_EQ(stored.ReadString(Gbk("标准工具栏"), Gbk("显示"), ""), "1");
  EXPECT_GE(stored.ReadInteger(Gbk("网格工具栏"), "Top", -1), 0);
  EXPECT_FALSE(form.SettingsDirty());
}

TEST_F(SettingsWindowTest, TypingAKeyShowsItsHolderAndCancelKeepsEverything) {
  WriteRunIni("[通用]\r\n运行记录=1\r\n[室内工程]\r\n智能建房=0\r\n");
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const TQuickCommandList before = IniRecord().QuickCommands;
  // The receiver of title-control values before the box opens; the box must hand it back.
  bool outerReceived = false;
  TTitleReceiver outer = SetTitleReceiver([&outerReceived](int, TPropertyInfo&) { outerReceived = true; });
  InOptionBox(form, [](TOptionBox& box) {
    EXPECT_EQ(box.Command().Text(), Utf8("平行投影"));
    EXPECT_EQ(box.CurrentKey().text(), Utf8("当前键:<无>"));
    EXPECT_EQ(box.AssignedTo().text(), Utf8("已指定给:<无>"));
    box.NewKey().BeginEdit();
    TSubmitEdit* edit = TSubmitEdit::Shared();
    ASSERT_EQ(edit->Host(), &box.NewKey());
    QTest::keyClicks(edit, "wa");
    EXPECT_EQ(box.AssignedTo().text(), Utf8("已指定给:<漫游>"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(box.CurrentKey().text(), Utf8("当前键:<WA>"));
    EXPECT_EQ(box.NewKey().Text(), "WA");
    // The first holder in table order is now the first row itself.
    EXPECT_EQ(box.AssignedTo().text(), Utf8("已指定给:<平行投影>"));
    // 总高度 takes integers only.
    box.Height().Commit("12a");
    EXPECT_EQ(box.Settings().Record.TotalHeight, 2850);
    EXPECT_EQ(box.Height().Text(), "2850");
    box.Height().Commit("3100");
    EXPECT_EQ(box.Settings().Record.TotalHeight, 3100);
    QTest::mouseClick(&box.CancelButton(), Qt::LeftButton);
  });
  EXPECT_FALSE(form.SettingsDirty());
  EXPECT_EQ(IniRecord().TotalHeight, 2850);
  EXPECT_EQ(IniRecord().QuickCommands.size(), before.size());
  TPropertyInfo probe;
  NotifyTitleReceiver(0, probe);
  EXPECT_TRUE(outerReceived);
  SetTitleReceiver(std::move(outer));
  // The shared value edit is back in the status bar.
  EXPECT_EQ(TSubmitEdit::Shared()->Host(), &form.StatusBar());

  // A text typed and applied without Enter is committed by 应用并关闭.
  InOptionBox(form, [](TOptionBox& box) {
    box.Command().PickEntry(0);
    box.NewKey().BeginEdit();
    QTest::keyClicks(TSubmitEdit::Shared(), "pp");
    QTest::mouseClick(&box.ApplyButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(form.SettingsDirty());
  ASSERT_FALSE(IniRecord().QuickCommands.empty());
  EXPECT_EQ(IniRecord().QuickCommands.front().text, "PP");
  EXPECT_EQ(IniRecord().QuickCommands.front().command, 0);
  EXPECT_TRUE(form.Commands().RunQuickCommand("pp"));
}

TEST_F(SettingsWindowTest, DefaultsSelectTheDefaultStyleFolderOnlyWhenItExists) {
  WriteRunIni("[通用]\r\n运行记录=1\r\n[室内工程]\r\n智能建房=0\r\n纹理目录=现代\r\n");
  fs::create_directories(ProgramFolder() + "/纹理/现代");
  fs::create_directories(ProgramFolder() + "/纹理/古典");
  std::ofstream(ProgramFolder() + "/纹理/file.txt") << "not a folder";
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  InOptionBox(form, [](TOptionBox& box) {
    ASSERT_EQ(box.Styles().Entries().size(), 2u);
    EXPECT_EQ(box.Styles().Text(), Utf8("现代"));
    box.Defaults();
    EXPECT_EQ(box.Styles().ItemIndex(), -1);
    EXPECT_EQ(box.Settings().Record.TextureStyle, Gbk("默认风格"));
    EXPECT_FALSE(box.SmartHouse().isChecked());
    box.Styles().PickEntry(1);
    EXPECT_EQ(box.Settings().Record.TextureStyle, Gbk("现代"));
    QTest::mouseClick(&box.CancelButton(), Qt::LeftButton);
  });
  fs::create_directories(ProgramFolder() + "/纹理/默认风格");
  InOptionBox(form, [](TOptionBox& box) {
    box.Defaults();
    EXPECT_EQ(box.Styles().Text(), Utf8("默认风格"));
    QTest::mouseClick(&box.ApplyButton(), Qt::LeftButton);
  });
  // The style is the first difference: the whole copy is applied and the settings count as changed.
  EXPECT_EQ(IniRecord().TextureStyle, Gbk("默认风格"));
  EXPECT_EQ(IniRecord().DisplayColours[kColourAmbient], (TRgb{0, 0, 0}));
  EXPECT_EQ(IniRecord().UndoLevels, 10);
  EXPECT_TRUE(form.SettingsDirty());
}

}  // namespace
}  // namespace homara
