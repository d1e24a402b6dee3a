// The command table: every user command as a QAction on a given main window, with its menus,
// tool bars, radio groups, quick commands and the rules that enable commands per mode and state.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "ui/CommandDefs.h"
#include "ui/QuickCommands.h"

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace homara {

// The main menu's titles, in menu-bar order.
enum TMenuId : int {
  kMenuFile,
  kMenuEdit,
  kMenuCreate,
  kMenuModify,
  kMenuHide,
  kMenuTools,
  kMenuView,
  kMenuWindow,
  kMenuHelp,
  kMenuCount
};

// The eight tool bars, in the order their run.ini sections are read and written.
enum TToolBarId : int {
  kBarStandard,
  kBarView,
  kBarPresetView,
  kBarDraw,
  kBarInterior,
  kBarHide,
  kBarModify,
  kBarMesh,
  kToolBarCount
};

// The four containers whose visibility the hide commands toggle.
enum class THideKind : int { Points = 0, Lines = 1, Meshes = 2, Solids = 3 };

// Where a tool bar sits on the band: pixels from the top-left of the tool-bar strip below the
// menu bar, as stored under "Left" and "Top" in run.ini; -1 means "not stored".
struct TBandPlacement {
  int Left = -1;
  int Top = -1;
  bool Visible = true;
};

// What the mode switch needs to know of the document.
struct TDocumentState {
  bool Modified = false;
  int HiddenCount = 0;  // objects in the hidden-objects list
};

// The document's answers to its can-do queries after a selection change.
struct TSelectionAbilities {
  bool SelectionEmpty = true;
  bool BreakLines = false;     // 打断
  bool BreakApart = false;     // 打散
  bool Coplanar = false;       // 共面
  bool FirstNode = false;      // 首节点
  bool Reverse = false;        // 反转线条
  bool Region = false;         // 面域
  bool NestedRegions = false;  // the document allows faces with holes (嵌套面域)
  bool Smooth = false;         // 光滑
  bool Explode = false;        // 分解
  bool WeldSelection = false;  // 焊接选择
  bool Legend = false;         // 图例
  bool AlignView = false;      // 对齐视图
};

class TCommandTable : public QObject {
  Q_OBJECT

 public:
  // Creates the actions, fills the window's menu bar and adds the tool bars to its top area.
  explicit TCommandTable(QMainWindow* window);
  ~TCommandTable() override;

  // Commands.
  QAction* Action(int command) const;
  QAction* Action(const QString& name) const;
  // Row of an action of the table, or -1 (the row is also the action's data()).
  int CommandOf(const QAction* action) const;
  static const TCommandDef& Def(int command) { return CommandDefs()[command]; }
  // Commands of the help and file menus that are not rows of the table: "AClose", "ABlog",
  // "AForum", "AHelp", "ALocalize", "AAbout".
  QAction* MenuAction(const QString& name) const;

  // Runs a command as the menu would: false when it is unknown or disabled.
  bool Execute(const QString& name);
  bool Execute(int command);
  // Work done after the table's own part of a command (or of a menu action), e.g. opening a
  // file. Commands without a handler still emit Triggered.
  void SetHandler(const QString& name, std::function<void()> handler);
  // The widget whose cursor follows the current tool (the viewport).
  void SetCursorTarget(QWidget* target);

  // Menus and tool bars.
  QMenu* Menu(TMenuId menu) const;
  QToolBar* ToolBar(int bar) const;
  static QString ToolBarName(int bar);     // "标准", "视图", ...
  static QString ToolBarSection(int bar);  // "标准工具栏", ...
  // Adds the three boxes of the main window at the end of their tool bars; their enabled state
  // then follows the command mode. Any may be null.
  void SetBoxes(QWidget* snapSettings, QWidget* savedViews, QWidget* hiddenList);

  // Band positions for run.ini.
  TBandPlacement Placement(int bar) const;
  // Moves each bar whose Left and Top are both >= 0 there (rows by Top, order by Left) and
  // applies every bar's visibility.
  void ApplyPlacements(const std::array<TBandPlacement, kToolBarCount>& placements);

  // Modes and enabling.
  int CommandMode() const { return mode_; }
  void SetCommandMode(int mode, const TDocumentState& document);
  void SetModified(bool modified);                 // 保存
  void SetHiddenCount(int count);                  // 全部可见
  void SetPlanTo3DAvailable(bool available);       // 平面图三维化
  void SetUndoAvailability(bool undo, bool redo);  // 撤销, 重做
  void UpdateSelectionCommands(const TSelectionAbilities& abilities);
  void SetProjection(bool perspective);
  // Camera view classes 13 top .. 18 back, 19 free: every preset view but the current one.
  void SetCurrentView(int viewCode);
  // Tools that need a container on screen force it visible and lock its hide command.
  void ForceVisible(THideKind kind);
  void RestoreVisibility(THideKind kind);
  // Ticks or unticks a hide command and announces the container's new visibility.
  void SetContainerHidden(THideKind kind, bool hidden);
  bool ContainerHidden(THideKind kind) const;
  // Handles the notifications that concern only the commands (7-19, 33-38). True if handled.
  bool HandleNotify(int code);

  // Quick commands, kept in the settings record; bound to the table's defaults at creation when
  // the record holds none.
  const TQuickCommandList& QuickCommands() const;
  void SetQuickCommands(TQuickCommandList list);
  // Runs the command bound to the text; true when a command ran.
  bool RunQuickCommand(const QString& text);

 signals:
  // A command that starts a tool was chosen (also when that tool is already current): the main
  // window switches the work manager to the mode and shows the command on the option bar.
  void ToolRequested(int toolId, int command);
  // Any command ran (after its handler, if one is set).
  void Triggered(int command);
  // A hide command changed a container's visibility.
  void ContainerVisibilityChanged(homara::THideKind kind, bool visible);
  // The user showed or hid a tool bar from the 窗口 menu.
  void SettingsChanged();
  // A tool bar moved on the band (the main window decides whether that counts as a change).
  void ToolBarMoved(int bar);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBars();
  void OnTriggered(int command);
  void ApplyBoxEnabling();
  void UpdateHideCommand(THideKind kind);
  void RefreshPlacements();
  QAction* AddMenuAction(QMenu* menu, const char* name, const QString& text);

  QMainWindow* window_;
  std::vector<QAction*> actions_;
  std::map<QString, QAction*> menuActions_;
  std::map<QString, std::function<void()>> handlers_;
  QActionGroup* projectionGroup_ = nullptr;
  QActionGroup* toolGroup_ = nullptr;
  std::array<QMenu*, kMenuCount> menus_{};
  std::array<QToolBar*, kToolBarCount> bars_{};
  std::array<TBandPlacement, kToolBarCount> placements_{};
  QPointer<QWidget> cursorTarget_;
  QPointer<QWidget> snapSettings_, savedViews_, hiddenList_;
  int mode_ = kCommandModeNormal;
  std::array<bool, 4> forced_{};        // hide command locked by a tool
  std::array<bool, 4> hiddenBefore_{};  // its tick before the tool forced the container visible
  bool placing_ = false;
};

}  // namespace homara
