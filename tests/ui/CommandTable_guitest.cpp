// The command table on a bare main window: tags, menus, tool bars, enabling per mode and state,
// shortcuts, radio groups, quick commands and tool-bar positions.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <set>

#include "foundation/AppState.h"
#include "foundation/IniRecord.h"
#include "ui/Art.h"
#include "ui/CommandTable.h"

namespace homara {
namespace {

// Builds the command table on an empty main window, without a document, and checks it through its
// actions, menus, tool bars and signals. State goes in through SetCommandMode,
// UpdateSelectionCommands and HandleNotify, the last with bare notification numbers. Commands are
// started with Execute or RunQuickCommand. Results are read from the actions, from signal spies
// and from the global AppState and IniRecord. Those two globals outlive a test, so the fixture
// resets them before it creates the table.
class CommandTableTest : public testing::Test {
 protected:
  // Goes one level deep: a submenu becomes ">" and its object name, and its own entries need
  // another call on that menu.
  QStringList Items(QMenu* menu) {
    QStringList items;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) {
        items << "-";
      } else if (a->menu() != nullptr) {
        items << ">" + a->menu()->objectName();
      } else {
        items << a->objectName();
      }
    }
    return items;
  }

  // Separators stay in the list as "|", so a caller can check the grouping or subtract them to
  // count the buttons.
  QStringList Buttons(QToolBar* bar) {
    QStringList items;
    for (QAction* a : bar->actions()) items << (a->isSeparator() ? QString("|") : a->objectName());
    return items;
  }

  // Returns a set, so comparisons do not depend on table order, and a command that is wrongly
  // enabled fails them just like a missing one.
  std::set<QString> Enabled() {
    std::set<QString> names;
    for (int i = 0; i < kCommandCount; ++i) {
      if (table.Action(i)->isEnabled()) names.insert(table.Action(i)->objectName());
    }
    return names;
  }

  // Settings and flags start from their defaults before the table binds its quick commands.
  struct ResetState {
    // Done in a member's constructor because SetUp would run too late: by then the table, also a
    // member, has already been built.
    ResetState() {
      AppState() = {};
      IniRecord() = TIniRecord();
    }
  } reset;
  // Declared before the table, which takes its address, so the window is built first and destroyed
  // last.
  QMainWindow window;
  TCommandTable table{&window};
};

// The mode bits and tools of a sample of rows, written out from the command list.
TEST_F(CommandTableTest, EightyFourActionsWithConsistentTags) {
  std::set<QString> names;
  for (int i = 0; i < kCommandCount; ++i) {
    QAction* a = table.Action(i);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->objectName().startsWith('A'));
    // A set drops duplicates, so the size check after the loop also proves that no two commands
    // share a name.
    names.insert(a->objectName());
    // The action carries its table index as data, and CommandOf has to give the same index.
    EXPECT_EQ(a->data().toInt(), i);
    EXPECT_EQ(table.CommandOf(a), i);
    const TCommandDef& def = TCommandTable::Def(i);
    // Every tool command is a member of the tool radio group and nothing else is.
    EXPECT_EQ(ToolIdOf(def.Tag) != 0, def.Group == TCommandGroup::Tool) << def.Name;
    EXPECT_EQ(a->toolTip(), QString::fromUtf8(def.Caption));
  }
  EXPECT_EQ(names.size(), 84u);

  struct Row {
    const char* name;
    const char* caption;
    int tool;
    // Modes in which the command is enabled by its tag. An empty list, as for ASave, means the tag
    // enables it in none of them.
    std::vector<int> modes;
  };
  const Row rows[] = {
      {"ADrawLine", "线", 1, {0}},
      {"ADrawCircle", "圆", 2, {0}},
      {"Aareazoom", "区域放大", 15, {0, 2, 3, 4}},
      {"AWander", "漫游", 31, {0, 1, 2, 3}},
      {"ASelection", "选择", 25, {0, 1, 4}},
      {"AStat", "统计", 0, {0, 1, 2}},
      {"AExport", "导出", 0, {0, 1}},
      {"AWinDoor", "门窗", 34, {4}},
      {"AIpPlan", "输入底图", 0, {4}},
      {"ASave", "保存", 0, {}},
      {"Aorthogonal", "平行投影", 0, {0, 2}},
      {"AModel", "块模型", 30, {0}},
  };
  for (const Row& row : rows) {
    const int i = CommandIndex(row.name);
    // An unknown name gives a negative index, which must not reach Def.
    ASSERT_GE(i, 0) << row.name;
    const TCommandDef& def = TCommandTable::Def(i);
    EXPECT_EQ(QString::fromUtf8(def.Caption), QString::fromUtf8(row.caption));
    EXPECT_EQ(ToolIdOf(def.Tag), row.tool) << row.name;
    // Goes through the modes that are not listed too, so a mode bit set by mistake fails as well
    // as one left out.
    for (int m = 0; m < kCommandModeCount; ++m) {
      const bool expected = std::find(row.modes.begin(), row.modes.end(), m) != row.modes.end();
      EXPECT_EQ(EnabledInMode(def.Tag, m), expected) << row.name << " mode " << m;
    }
  }
  // 74 command images in table order, each with a drawn icon.
  int next = 0;
  for (int i = 0; i < kCommandCount; ++i) {
    // A negative image number means the command has no image. The others must count 0, 1, 2 and so
    // on without gaps, because each is compared with the running counter.
    if (TCommandTable::Def(i).Image < 0) continue;
    EXPECT_EQ(TCommandTable::Def(i).Image, next++);
    EXPECT_FALSE(table.Action(i)->icon().isNull()) << TCommandTable::Def(i).Name;
  }
  // With 74 images for 84 commands, 10 commands have none.
  EXPECT_EQ(next, kCommandImageCount);
}

TEST_F(CommandTableTest, MenusInDesignOrder) {
  const QStringList titles = {"文件(&F)", "编辑(&E)", "创建(&C)", "修改(&M)", "隐藏(&S)",
                              "工具(&T)", "视图(&V)", "窗口(&W)", "帮助(&H)"};
  QStringList shown;
  for (QAction* a : window.menuBar()->actions()) shown << a->text();
  EXPECT_EQ(shown, titles);

  EXPECT_EQ(Items(table.Menu(kMenuFile)), QStringList({"AOpen", "ASave", "ASaveAs", "-", "AImport", "AExport",
                                                       "AMerge", "-", "AReset", "-", "AClose"}));
  EXPECT_EQ(Items(table.Menu(kMenuEdit)),
            QStringList({"ASelection", "ADelete", "-", "AUndo", "ARedo", "-", "ACut", "ACopy", "APaste"}));
  EXPECT_EQ(Items(table.Menu(kMenuTools)),
            QStringList({"ASnap", "Aorth", "-", "Acolor", "AColorV", "ATexture", "AModel", "-", "AMeasure",
                         "-", "ANote", "AStat", "-", "AOption", "-", ">室内工程"}));
  EXPECT_EQ(Items(table.Menu(kMenuHelp)),
            QStringList({"ABlog", "AForum", "-", "AHelp", "ALocalize", "-", "AAbout"}));

  // Counts the plain entries: separators and submenus are left out, and each true condition adds
  // 1.
  auto commands = [this](QMenu* menu) {
    int n = 0;
    for (QAction* a : menu->actions()) n += !a->isSeparator() && a->menu() == nullptr;
    return n;
  };
  EXPECT_EQ(commands(table.Menu(kMenuCreate)), 8);
  EXPECT_EQ(commands(table.Menu(kMenuModify)), 20);
  EXPECT_EQ(commands(table.Menu(kMenuHide)), 7);
  EXPECT_EQ(commands(table.Menu(kMenuView)), 18);
  EXPECT_EQ(commands(table.Menu(kMenuWindow)), 8);
  // The submenu is reached as the last entry of the tools menu, so an entry added after it would
  // break this lookup.
  EXPECT_EQ(Items(table.Menu(kMenuTools)->actions().last()->menu()),
            QStringList({"AWizard", "APerfab", "ATrans"}));
  EXPECT_EQ(table.Action("AOpen")->text(), QString("打开(&O)"));
  EXPECT_EQ(table.MenuAction("AAbout")->text(), QString("关于(&A)"));
}

TEST_F(CommandTableTest, ToolBarsWithNamesAndButtons) {
  const char* names[] = {"标准", "视图", "预置视图", "创建线", "室内工程", "隐藏", "修改", "网格"};
  const int buttons[] = {11, 11, 6, 4, 3, 7, 19, 9};
  int total = 0;
  for (int b = 0; b < kToolBarCount; ++b) {
    QToolBar* bar = table.ToolBar(b);
    EXPECT_EQ(bar->windowTitle(), QString::fromUtf8(names[b]));
    EXPECT_EQ(TCommandTable::ToolBarSection(b), QString::fromUtf8(names[b]) + "工具栏");
    EXPECT_EQ(window.toolBarArea(bar), Qt::TopToolBarArea);
    // The standard bar holds 16 entries, 5 of them separators, which leaves the 11 buttons
    // expected.
    const int n = static_cast<int>(Buttons(bar).size() - Buttons(bar).count("|"));
    EXPECT_EQ(n, buttons[b]) << names[b];
    total += n;
  }
  // A command may sit on several bars, so this is a sum of buttons, not of different commands.
  EXPECT_EQ(total, 70);
  EXPECT_EQ(Buttons(table.ToolBar(kBarStandard)),
            QStringList({"AOpen", "ASave", "|", "ACut", "ACopy", "APaste", "|", "AUndo", "ARedo", "|",
                         "ASelection", "ADelete", "|", "ASnap", "|", "Aorth"}));
}

TEST_F(CommandTableTest, ModeZeroOnAnEmptyDocument) {
  table.SetCommandMode(kCommandModeNormal, TDocumentState{});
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
  EXPECT_EQ(Enabled(), expected);

  // With both fields of the document state filled, ASave and AHideShow come on. Neither is in the
  // list for the empty document above.
  table.SetCommandMode(kCommandModeNormal, TDocumentState{true, 3});
  EXPECT_TRUE(table.Action("ASave")->isEnabled());
  EXPECT_TRUE(table.Action("AHideShow")->isEnabled());
}

TEST_F(CommandTableTest, WizardModeKeepsPlanAndNavigationCommands) {
  QComboBox snap, views, hidden;
  table.SetBoxes(&snap, &views, &hidden);
  // The document state is filled here too, yet ASave and AHideShow are missing from the expected
  // set: this mode outweighs the document.
  table.SetCommandMode(kCommandModeWizard, TDocumentState{true, 2});
  EXPECT_EQ(Enabled(), (std::set<QString>{"Aextendshow", "Aareazoom", "Azoom", "Apan", "ASelection",
                                          "AWallLine", "AIpPlan", "AScalePlan", "AWinDoor"}));
  EXPECT_FALSE(table.Menu(kMenuWindow)->menuAction()->isEnabled());
  EXPECT_FALSE(snap.isEnabled());
  EXPECT_FALSE(views.isEnabled());
  EXPECT_FALSE(hidden.isEnabled());
  // The camera's view classification does not bring the preset views back here.
  table.HandleNotify(19);
  // In normal mode notification 19 enables all six preset views, as a later test shows.
  EXPECT_FALSE(table.Action("Atopview")->isEnabled());

  table.SetCommandMode(kCommandModeLocked, TDocumentState{});
  // The locked mode lies between the other two: the views box comes back while the snap box stays
  // off.
  EXPECT_TRUE(views.isEnabled());
  EXPECT_FALSE(snap.isEnabled());
  table.SetCommandMode(kCommandModeNormal, TDocumentState{});
  EXPECT_TRUE(snap.isEnabled() && views.isEnabled() && hidden.isEnabled());
  EXPECT_TRUE(table.Menu(kMenuWindow)->menuAction()->isEnabled());
}

TEST_F(CommandTableTest, Shortcuts) {
  const std::pair<const char*, QKeySequence> keys[] = {
      {"AOpen", QKeySequence(Qt::CTRL | Qt::Key_O)}, {"ASave", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"AUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)}, {"ARedo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
      {"ADelete", QKeySequence(Qt::Key_Delete)},     {"ASnap", QKeySequence(Qt::Key_F3)},
      {"Aorth", QKeySequence(Qt::Key_F8)},
  };
  int withKeys = 0;
  // Counts shortcuts over the whole table, so one given to a command outside the list is noticed.
  for (int i = 0; i < kCommandCount; ++i) withKeys += !table.Action(i)->shortcut().isEmpty();
  EXPECT_EQ(withKeys, 7);
  for (const auto& [name, key] : keys) EXPECT_EQ(table.Action(name)->shortcut(), key) << name;
  // F1 belongs to a menu action looked up with MenuAction and is not one of the seven counted
  // above.
  EXPECT_EQ(table.MenuAction("AHelp")->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(CommandTableTest, ToolCommandsAreRadioAndAnnounceTheirTool) {
  // The signal's first argument is the tool number. The second, used in the quick command test, is
  // the command's table index.
  QSignalSpy tools(&table, &TCommandTable::ToolRequested);
  QWidget viewport;
  // The table sets the current tool's cursor on this widget, so its cursor shows which tool was
  // applied last.
  table.SetCursorTarget(&viewport);
  ASSERT_TRUE(table.Execute("ADrawLine"));
  ASSERT_TRUE(table.Execute("AMove"));
  int down = 0;
  for (int i = 0; i < kCommandCount; ++i) {
    // Adds 1 for each checked tool command. Two tools have been chosen by now, so a total of 1
    // shows that the second released the first.
    if (TCommandTable::Def(i).Group == TCommandGroup::Tool) down += table.Action(i)->isChecked();
  }
  EXPECT_EQ(down, 1);
  EXPECT_TRUE(table.Action("AMove")->isChecked());
  EXPECT_EQ(viewport.cursor().pixmap().size(), QSize(32, 32));
  EXPECT_EQ(viewport.cursor().hotSpot(), CursorHotSpot(kCursorMove));

  // Choosing the current tool again still restarts it.
  ASSERT_TRUE(table.Execute("ASelection"));
  ASSERT_TRUE(table.Execute("ASelection"));
  // One signal each for ADrawLine and AMove and two for ASelection: repeating the current tool is
  // announced again.
  ASSERT_EQ(tools.count(), 4);
  EXPECT_EQ(tools.at(0).at(0).toInt(), 1);
  EXPECT_EQ(tools.at(1).at(0).toInt(), 17);
  EXPECT_EQ(tools.at(3).at(0).toInt(), 25);
  EXPECT_TRUE(table.Action("ASelection")->isChecked());
  // Selection uses the plain arrow, so the picture cursor set for AMove must be gone.
  EXPECT_EQ(viewport.cursor().shape(), Qt::ArrowCursor);

  // The projection pair is its own group; a camera notice ticks the other one.
  EXPECT_TRUE(table.Action("Aorthogonal")->isChecked());
  table.HandleNotify(11);
  EXPECT_TRUE(table.Action("Aperspective")->isChecked());
  EXPECT_FALSE(table.Action("Aorthogonal")->isChecked());
  // Ticking the projection must not release the tool, since the two groups are independent.
  EXPECT_TRUE(table.Action("ASelection")->isChecked());
}

TEST_F(CommandTableTest, DisabledCommandsDoNotRunAndHandlersDo) {
  int saves = 0, weld = 0;
  table.SetHandler("ASave", [&] { ++saves; });
  table.SetHandler("AWeld", [&] { ++weld; });
  // ASave starts disabled, so Execute returns false and the handler is not called. The count of 1
  // further down covers this attempt as well.
  EXPECT_FALSE(table.Execute("ASave"));
  table.SetModified(true);
  EXPECT_TRUE(table.Execute("ASave"));
  EXPECT_EQ(saves, 1);
  // An unknown name is answered with false, the same result as for a disabled command.
  EXPECT_FALSE(table.Execute("NoSuchCommand"));

  TSelectionAbilities abilities;
  abilities.SelectionEmpty = false;
  abilities.WeldSelection = true;
  // Until the abilities are reported AWeld cannot run, so this call has to come before Execute.
  table.UpdateSelectionCommands(abilities);
  EXPECT_TRUE(table.Execute("AWeld"));
  EXPECT_EQ(weld, 1);
  // Running a command leaves its number in the global state.
  EXPECT_EQ(AppState().LastCommand, 20);
}

TEST_F(CommandTableTest, SelectionChangesEnableTheSelectionCommands) {
  TSelectionAbilities a;
  a.SelectionEmpty = false;
  // ARegion and ARegionMulti follow separate flags: with Region set and NestedRegions clear, the
  // first is enabled and the second is not.
  a.Region = true;
  a.NestedRegions = false;
  a.Explode = true;
  table.UpdateSelectionCommands(a);
  for (const char* on : {"ADelete", "ACut", "ACopy", "AHideSel", "AHideUnSel", "ARegion", "AExplord"}) {
    EXPECT_TRUE(table.Action(on)->isEnabled()) << on;
  }
  for (const char* off : {"ARegionMulti", "ABreakL", "ASmooth", "Aalignview", "APerfab"}) {
    EXPECT_FALSE(table.Action(off)->isEnabled()) << off;
  }
  // While the wizard runs only Delete follows the selection.
  table.SetCommandMode(kCommandModeWizard, TDocumentState{});
  // The same abilities are passed again, so any difference in the results comes from the mode.
  table.UpdateSelectionCommands(a);
  EXPECT_TRUE(table.Action("ADelete")->isEnabled());
  EXPECT_FALSE(table.Action("ACut")->isEnabled());
  EXPECT_FALSE(table.Action("ARegion")->isEnabled());
}

TEST_F(CommandTableTest, UndoNotificationsSetUndoAndRedo) {
  const struct {
    int code;
    bool undo, redo;
  } cases[] = {{7, false, false}, {8, false, true}, {9, true, false}, {10, true, true}};
  // Each code sets both commands, not just one: going from 8 to 9 has to switch redo off while it
  // switches undo on.
  for (const auto& c : cases) {
    EXPECT_TRUE(table.HandleNotify(c.code));
    EXPECT_EQ(table.Action("AUndo")->isEnabled(), c.undo) << c.code;
    EXPECT_EQ(table.Action("ARedo")->isEnabled(), c.redo) << c.code;
  }
  // A mode switch clears both until the undo manager speaks again.
  table.SetCommandMode(kCommandModeNormal, TDocumentState{});
  EXPECT_FALSE(table.Action("AUndo")->isEnabled());
  // The mode switch also puts the last command back to 0.
  EXPECT_EQ(AppState().LastCommand, 0);
  // Undo was cleared by the mode switch, and Execute would refuse it without this notification.
  ASSERT_TRUE(table.HandleNotify(9));
  ASSERT_TRUE(table.Execute("AUndo"));
  EXPECT_EQ(AppState().LastCommand, 9);
}

TEST_F(CommandTableTest, PresetViewsFollowTheCameraClass) {
  // The codes name the view the camera now has, and the matching preset is disabled: 13 switches
  // off Atopview and 18 Abackview.
  table.HandleNotify(13);
  EXPECT_FALSE(table.Action("Atopview")->isEnabled());
  EXPECT_TRUE(table.Action("Abottomview")->isEnabled());
  table.HandleNotify(18);
  // A new view releases the preset disabled before it, so at most one of the six should be off at
  // a time.
  EXPECT_TRUE(table.Action("Atopview")->isEnabled());
  EXPECT_FALSE(table.Action("Abackview")->isEnabled());
  table.HandleNotify(19);
  for (const char* v : {"Atopview", "Abottomview", "Aleftview", "Arightview", "Afrontview", "Abackview"}) {
    EXPECT_TRUE(table.Action(v)->isEnabled()) << v;
  }
}

TEST_F(CommandTableTest, ForcedVisibilityLocksAndRestoresTheHideCommand) {
  // The signal carries the kind of object first and then whether it is visible, so false in the
  // second argument means hidden.
  QSignalSpy visibility(&table, &TCommandTable::ContainerVisibilityChanged);
  ASSERT_TRUE(table.Execute("AHideLines"));
  EXPECT_TRUE(table.ContainerHidden(THideKind::Lines));
  ASSERT_EQ(visibility.count(), 1);
  EXPECT_FALSE(visibility.last().at(1).toBool());

  // Notification 35 forces lines to be visible and locks their hide command. The user's choice to
  // hide them is remembered, not lost.
  table.HandleNotify(35);
  EXPECT_FALSE(table.ContainerHidden(THideKind::Lines));
  EXPECT_FALSE(table.Action("AHideLines")->isEnabled());
  EXPECT_TRUE(visibility.last().at(1).toBool());
  // A mode switch meanwhile does not unlock it.
  table.SetCommandMode(kCommandModeNormal, TDocumentState{});
  EXPECT_FALSE(table.Action("AHideLines")->isEnabled());

  table.HandleNotify(36);
  // Notification 36 ends the forcing: the lines are hidden again as the user had left them, and
  // the command is free.
  EXPECT_TRUE(table.ContainerHidden(THideKind::Lines));
  EXPECT_TRUE(table.Action("AHideLines")->isEnabled());
  EXPECT_FALSE(visibility.last().at(1).toBool());
  EXPECT_EQ(visibility.last().at(0).value<THideKind>(), THideKind::Lines);
}

TEST_F(CommandTableTest, QuickCommandsRunTheirCommand) {
  QSignalSpy tools(&table, &TCommandTable::ToolRequested);
  // Case does not matter: the same binding is typed as "l" here and as "L" further down.
  EXPECT_TRUE(table.RunQuickCommand("l"));
  ASSERT_EQ(tools.count(), 1);
  EXPECT_EQ(tools.last().at(1).toInt(), CommandIndex("ADrawLine"));
  // "WA" belongs to both 漫游 and 自动焊接; the first row wins.
  EXPECT_TRUE(table.RunQuickCommand("wa"));
  // 31 is the tool number of AWander, the command captioned 漫游.
  EXPECT_EQ(tools.last().at(0).toInt(), 31);
  EXPECT_FALSE(table.RunQuickCommand("zz"));
  // Empty text has to fail by itself, because commands without a shortcut text would otherwise
  // match it.
  EXPECT_FALSE(table.RunQuickCommand(""));
  // A bound command that the mode disables does not run.
  table.SetCommandMode(kCommandModeWizard, TDocumentState{});
  EXPECT_FALSE(table.RunQuickCommand("L"));

  // The list is the settings record's: a run.ini section with one line replaces every default.
  table.SetCommandMode(kCommandModeNormal, TDocumentState{});
  table.SetQuickCommands(QuickCommandsFromSection({{"移动", "mv"}}));
  // The list goes into the global settings record, which is why the fixture resets that record for
  // the next test.
  EXPECT_EQ(IniRecord().QuickCommands.size(), 1u);
  // L was a default binding, and the defaults are gone once a list has been given.
  EXPECT_FALSE(table.RunQuickCommand("L"));
  EXPECT_TRUE(table.RunQuickCommand("Mv"));
  EXPECT_EQ(tools.last().at(0).toInt(), 17);
}

TEST(QuickCommands, DefaultsAndSettingsSection) {
  const TQuickCommandList defaults = DefaultQuickCommands();
  EXPECT_EQ(FindQuickCommand(defaults, "3d"), CommandIndex("ATrans"));
  EXPECT_EQ(FindQuickCommand(defaults, "ff"), CommandIndex("ARegionMulti"));
  for (const TQuickCommand& q : defaults) EXPECT_LT(q.command, kQuickDefaultRows);
  EXPECT_EQ(defaults.size(), 54u);

  // One line replaces every default; unknown captions and taken texts are dropped.
  const TQuickCommandList custom =
      QuickCommandsFromSection({{"移动", "mv"}, {"没有这个命令", "q"}, {"旋转", "MV"}, {"线", "ln"}});
  // Two of the four lines survive. 没有这个命令 is no known caption, and MV for 旋转 is already taken by
  // mv, since case is ignored.
  ASSERT_EQ(custom.size(), 2u);
  EXPECT_EQ(FindQuickCommand(custom, "MV"), CommandIndex("AMove"));
  EXPECT_EQ(QuickText(custom[0]), QString("mv"));
  EXPECT_EQ(FindQuickCommand(custom, "l"), -1);
  // An empty section is not an empty list: it brings the defaults back.
  EXPECT_EQ(FindQuickCommand(QuickCommandsFromSection({}), "l"), CommandIndex("ADrawLine"));

  // Saving lists every command: bound ones with their text, the rest empty (key deleted).
  const TQuickCommandSection saved = QuickCommandsForSaving(custom);
  ASSERT_EQ(saved.size(), 84u);
  EXPECT_EQ(saved[0], std::make_pair(QString("移动"), QString("mv")));
  // The saved section has a row for all 84 commands, but just the two bound ones have text.
  EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const auto& e) { return !e.second.isEmpty(); }), 2);
}

TEST_F(CommandTableTest, PressedButtonsAreLimeGreen) {
  window.resize(1000, 300);
  window.show();
  ASSERT_TRUE(table.Execute("ADrawRect"));
  QApplication::processEvents();
  auto* button =
      qobject_cast<QToolButton*>(table.ToolBar(kBarDraw)->widgetForAction(table.Action("ADrawRect")));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isChecked());
  // Gives the share of pixels that are exactly (0, 255, 0). Icon pixels and any blended shade
  // count as not lime.
  auto limeShare = [](QWidget* w) {
    const QImage shot = w->grab().toImage();
    int lime = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) lime += QColor(shot.pixel(x, y)) == QColor(0, 255, 0);
    }
    return double(lime) / (shot.width() * shot.height());
  };
  // The limit leaves room for the icon and the border, which cover part of the button.
  EXPECT_GT(limeShare(button), 0.3);
  // An exact comparison with 0.0 works here, because zero matching pixels divided by the area is
  // exactly zero.
  EXPECT_EQ(limeShare(table.ToolBar(kBarDraw)->widgetForAction(table.Action("ADrawLine"))), 0.0);
}

TEST_F(CommandTableTest, ToolBarPlacementsRoundTrip) {
  window.resize(1200, 400);
  window.show();
  // Lets the layout settle first: the bar positions are read from the window as it is laid out.
  QApplication::processEvents();
  const TBandPlacement standard = table.Placement(kBarStandard);
  const TBandPlacement mesh = table.Placement(kBarMesh);
  EXPECT_EQ(standard.Left, 0);
  EXPECT_EQ(standard.Top, 0);
  // The 网格 bar starts on a lower row, so finding it at Top 0 later proves that it was moved.
  EXPECT_GT(mesh.Top, 0);
  EXPECT_TRUE(mesh.Visible);

  // Put 网格 first on the top row and hide 室内工程; a bar with only a Left stays where it was.
  std::array<TBandPlacement, kToolBarCount> wanted{};
  for (auto& w : wanted) w = TBandPlacement{};
  wanted[kBarMesh] = {0, 0, true};
  wanted[kBarStandard] = {400, 0, true};
  wanted[kBarInterior].Visible = false;
  // A Top of -1 stands for no stored value, and Left 10 alone must not move the bar.
  wanted[kBarDraw] = {10, -1, true};
  // Read before the placements are applied, because the later check compares against this row.
  const int drawTop = table.Placement(kBarDraw).Top;
  table.ApplyPlacements(wanted);
  QApplication::processEvents();
  EXPECT_EQ(table.Placement(kBarMesh).Left, 0);
  EXPECT_EQ(table.Placement(kBarMesh).Top, 0);
  // Left decides the order in the row rather than an exact position: the requested 400 is checked
  // just as right of the first bar.
  EXPECT_GT(table.Placement(kBarStandard).Left, 0);
  EXPECT_EQ(table.Placement(kBarStandard).Top, 0);
  EXPECT_EQ(table.Placement(kBarDraw).Top, drawTop);
  EXPECT_FALSE(table.Placement(kBarInterior).Visible);
  // The bar's toggle action has to follow, or the window menu would still show the hidden bar as
  // ticked.
  EXPECT_FALSE(table.ToolBar(kBarInterior)->toggleViewAction()->isChecked());
}

TEST_F(CommandTableTest, WindowMenuTogglesBarsAndMarksSettings) {
  window.show();
  QSignalSpy changed(&table, &TCommandTable::SettingsChanged);
  // The window menu lists the bar toggles in the order of the bar constants, so a constant can
  // serve as the index. An entry put in front of them would shift it.
  QAction* toggle = table.Menu(kMenuWindow)->actions().at(kBarHide);
  EXPECT_EQ(toggle->text(), QString("隐藏"));
  toggle->trigger();
  EXPECT_TRUE(table.ToolBar(kBarHide)->isHidden());
  // Exactly one signal: hiding a bar is reported once as a changed setting.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(table.Placement(kBarHide).Visible);
}

}  // namespace
}  // namespace homara
