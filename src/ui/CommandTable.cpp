// The command table's actions, menus and tool bars, and the enabling rules the main window
// applies on mode switches and notifications.
#include "ui/CommandTable.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <exception>
#include <numeric>

#include "foundation/AppState.h"
#include "foundation/IniRecord.h"
#include "foundation/UIBridge.h"
#include "ui/Art.h"

namespace homara {

namespace {

// Captions in the tables are UTF-8 literals, so every string that reaches a widget goes through
// this conversion, which does not depend on the system's code page.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A menu or tool bar row: a command name, "-" for a separator.
using TLayoutRows = std::vector<const char*>;

// Indexed by TMenuId, so the order must match that enum. The bare title also serves as the menu's
// object name.
const char* const kMenuTitles[kMenuCount] = {"文件", "编辑", "创建", "修改", "隐藏",
                                             "工具", "视图", "窗口", "帮助"};
// Parallel to kMenuTitles: the entry at the same index is appended to the title, so index 0 gives
// "文件(&F)".
const char* const kMenuAccelerators[kMenuCount] = {"(&F)", "(&E)", "(&C)", "(&M)", "(&S)",
                                                   "(&T)", "(&V)", "(&W)", "(&H)"};

const TLayoutRows kFileMenu = {"AOpen",   "ASave",  "ASaveAs", "-",     "AImport",
                               "AExport", "AMerge", "-",       "AReset"};
const TLayoutRows kEditMenu = {"ASelection", "ADelete", "-",     "AUndo", "ARedo",
                               "-",          "ACut",    "ACopy", "APaste"};
const TLayoutRows kCreateMenu = {"ADrawLine", "ADrawRect",    "ADrawCircle", "ASketch", "-",
                                 "ARegion",   "ARegionMulti", "AExtrude",    "ALoft"};
const TLayoutRows kModifyMenu = {
    "AMove",   "ARotate",  "Ascale", "AMirror",   "-",          "ATrim",    "AExtend", "ABreakL", "ABreakP",
    "ADefine", "AOutLine", "ABevel", "ACoplanar", "AMakeFirst", "AReverse", "-",       "AWeld",   "AWeldAuto",
    "-",       "ABool",    "-",      "AEditMesh", "ASmooth",    "-",        "AExplord"};
const TLayoutRows kHideMenu = {"AHidePoints", "AHideLines", "AHideMeshs", "AHideSolids", "-",
                               "AHideSel",    "AHideUnSel", "-",          "AHideShow"};
const TLayoutRows kToolsMenu = {"ASnap", "Aorth",    "-", "Acolor", "AColorV", "ATexture", "AModel",
                                "-",     "AMeasure", "-", "ANote",  "AStat",   "-",        "AOption"};
const TLayoutRows kInteriorSubmenu = {"AWizard", "APerfab", "ATrans"};
const TLayoutRows kViewMenu = {"Aperspective", "Aorthogonal", "-",           "AWander",    "-",
                               "Atopview",     "Abottomview", "Aleftview",   "Arightview", "Afrontview",
                               "Abackview",    "-",           "Aextendshow", "Aareazoom",  "Azoom",
                               "Apan",         "Aupdown",     "Arotaview",   "Aorbit",     "-",
                               "Aalignview",   "-",           "AResetview"};

// Indexed by TToolBarId. A name is both the bar's visible title and, with "工具栏" appended, its
// settings section name, so changing one also changes the section that ToolBarSection returns.
const char* const kToolBarNames[kToolBarCount] = {"标准",     "视图", "预置视图", "创建线",
                                                  "室内工程", "隐藏", "修改",     "网格"};
const char* const kToolBarObjectNames[kToolBarCount] = {"StandardBar", "ViewBar", "PresetViewBar", "DrawBar",
                                                        "InteriorBar", "HideBar", "ModifyBar",     "MeshBar"};
// Indexed by TToolBarId. Each entry must be the name of a command row, because the lookup yields
// null for anything else. Only the first character is tested for '-', so a command name may not
// start with one.
const TLayoutRows kToolBarRows[kToolBarCount] = {
    {"AOpen", "ASave", "-", "ACut", "ACopy", "APaste", "-", "AUndo", "ARedo", "-", "ASelection", "ADelete",
     "-", "ASnap", "-", "Aorth"},
    {"Aperspective", "Aorthogonal", "-", "Aextendshow", "Aareazoom", "Azoom", "Apan", "Aupdown", "Arotaview",
     "Aorbit", "-", "Aalignview", "-", "AWander"},
    {"Atopview", "Abottomview", "Afrontview", "Abackview", "Aleftview", "Arightview", "-"},
    {"ADrawLine", "ADrawRect", "ADrawCircle", "ASketch"},
    {"AWizard", "APerfab", "ATrans"},
    {"AHidePoints", "AHideLines", "AHideMeshs", "AHideSolids", "-", "AHideSel", "AHideUnSel", "-",
     "AHideShow"},
    {"AMove",    "ARotate", "Ascale",  "AMirror", "-",         "ATrim",   "AExtend",    "ABevel",
     "ADefine",  "ABreakL", "ABreakP", "AWeld",   "ACoplanar", "-",       "AMakeFirst", "AReverse",
     "AOutLine", "ABool",   "-",       "Acolor",  "AExplord",  "AMeasure"},
    {"ARegion", "ARegionMulti", "ALoft", "AExtrude", "-", "AEditMesh", "ASmooth", "-", "AColorV", "ATexture",
     "AModel"},
};
// The bars' first layout: two rows, the everyday bars on top.
const int kDefaultRow[kToolBarCount] = {0, 0, 0, 0, 1, 1, 1, 1};

// Indexed by the value of THideKind. OnTriggered casts this index straight to the enum, so both
// orders have to stay the same.
const char* const kHideCommands[4] = {"AHidePoints", "AHideLines", "AHideMeshs", "AHideSolids"};
// Preset views in the order of the camera's view classes 13..18.
const char* const kPresetViews[6] = {"Atopview",   "Abottomview", "Aleftview",
                                     "Arightview", "Afrontview",  "Abackview"};

// A button that is down is painted on lime green so that the current tool stands out.
const char* const kPressedLook =
    "QToolButton:checked { background-color: rgb(0, 255, 0); border: 1px solid rgb(0, 150, 0); }";

}  // namespace

// The order of the steps matters: menus and tool bars look up actions that must already exist, and
// CreateToolBars adds its toggles to the window menu that CreateMenus makes.
TCommandTable::TCommandTable(QMainWindow* window) : QObject(window), window_(window) {
  CreateActions();
  CreateMenus();
  CreateToolBars();
  if (IniRecord().QuickCommands.empty()) IniRecord().QuickCommands = DefaultQuickCommands();
  SetHandler("AClose", [this] { window_->close(); });
}

TCommandTable::~TCommandTable() = default;

// Builds one action per row of CommandDefs and appends them in row order, so a row number is also
// the index into actions_. Action(int), OnTriggered and SetCommandMode rely on that match.
void TCommandTable::CreateActions() {
  projectionGroup_ = new QActionGroup(this);
  projectionGroup_->setExclusive(true);
  toolGroup_ = new QActionGroup(this);
  toolGroup_->setExclusive(true);
  const auto& defs = CommandDefs();
  actions_.reserve(kCommandCount);
  for (int i = 0; i < kCommandCount; ++i) {
    const TCommandDef& def = defs[i];
    // The window is the parent and therefore deletes the action; actions_ holds plain pointers.
    auto* action = new QAction(window_);
    const QString caption = Utf8(def.Caption);
    action->setObjectName(Utf8(def.Name));
    action->setText(caption);
    action->setIconText(caption);
    action->setToolTip(caption);
    action->setData(i);
    if (def.Image >= 0) action->setIcon(ToolIcon(action->objectName()));
    if (*def.Shortcut != '\0') {
      action->setShortcut(QKeySequence::fromString(Utf8(def.Shortcut), QKeySequence::PortableText));
    }
    // An action has to be checkable before setChecked below can give it its initial tick. Members
    // of a radio group need this as much as the check boxes do.
    if (def.Group != TCommandGroup::None || def.CheckBox) action->setCheckable(true);
    if (def.Group == TCommandGroup::Projection) projectionGroup_->addAction(action);
    if (def.Group == TCommandGroup::Tool) toolGroup_->addAction(action);
    action->setChecked(def.Ticked);
    // The high byte of the tag is the mode mask. A tag of 0x0305, for example, means tool 5 and
    // mask 3, which enables the command in modes 0 and 1.
    action->setEnabled(EnabledInMode(def.Tag, kCommandModeNormal));
    // The connection is to triggered, not toggled, so a setChecked call from code changes the tick
    // without running the command. SetProjection, SetContainerHidden and others count on this.
    connect(action, &QAction::triggered, this, [this, i] { OnTriggered(i); });
    actions_.push_back(action);
  }
  // Shortcuts of commands that sit in no menu (the wizard's) still work.
  window_->addActions(QList<QAction*>(actions_.begin(), actions_.end()));
  // Open and Save carry their own accelerators in the menu.
  Action("AOpen")->setText(Utf8("打开(&O)"));
  // Only the displayed text changes here; the icon text and tool tip set in the loop keep the
  // plain caption.
  Action("ASave")->setText(Utf8("保存(&S)"));
}

// Makes an action that is not a row of the command table. The handler is looked up by name when
// the action is used, so SetHandler may be called before or after this. Such actions record no
// last command and do not emit Triggered.
QAction* TCommandTable::AddMenuAction(QMenu* menu, const char* name, const QString& text) {
  auto* action = menu->addAction(text);
  action->setObjectName(Utf8(name));
  const QString key = action->objectName();
  connect(action, &QAction::triggered, this, [this, key] {
    try {
      auto found = handlers_.find(key);
      if (found != handlers_.end() && found->second) found->second();
    } catch (...) {
      // The flag is raised before notifying, so only the first failure sends notification 59.
      // Later ones are swallowed while the flag stays set.
      if (!AppState().FatalError) {
        AppState().FatalError = true;
        UINotify(59);
      }
    }
  });
  // Registering the action under its name is what lets MenuAction and Execute find it.
  menuActions_[key] = action;
  return action;
}

void TCommandTable::CreateMenus() {
  QMenuBar* bar = window_->menuBar();
  for (int m = 0; m < kMenuCount; ++m) {
    menus_[m] = bar->addMenu(Utf8(kMenuTitles[m]) + Utf8(kMenuAccelerators[m]));
    menus_[m]->setObjectName(Utf8(kMenuTitles[m]));
  }
  // Menus and tool bars receive the same QAction object, so enabling, ticking or renaming a
  // command shows in every place it appears.
  auto fill = [this](QMenu* menu, const TLayoutRows& rows) {
    for (const char* name : rows) {
      if (name[0] == '-') {
        menu->addSeparator();
      } else {
        menu->addAction(Action(Utf8(name)));
      }
    }
  };
  fill(menus_[kMenuFile], kFileMenu);
  menus_[kMenuFile]->addSeparator();
  AddMenuAction(menus_[kMenuFile], "AClose", Utf8("关闭"));
  fill(menus_[kMenuEdit], kEditMenu);
  fill(menus_[kMenuCreate], kCreateMenu);
  fill(menus_[kMenuModify], kModifyMenu);
  fill(menus_[kMenuHide], kHideMenu);
  fill(menus_[kMenuTools], kToolsMenu);
  menus_[kMenuTools]->addSeparator();
  QMenu* interior = menus_[kMenuTools]->addMenu(Utf8("室内工程"));
  interior->setObjectName(Utf8("室内工程"));
  fill(interior, kInteriorSubmenu);
  fill(menus_[kMenuView], kViewMenu);
  // 窗口 is filled with the tool bars' toggles once they exist.
  QMenu* help = menus_[kMenuHelp];
  AddMenuAction(help, "ABlog", Utf8("我的博客"));
  AddMenuAction(help, "AForum", Utf8("我的论坛"));
  help->addSeparator();
  AddMenuAction(help, "AHelp", Utf8("帮助"))->setShortcut(QKeySequence(Qt::Key_F1));
  AddMenuAction(help, "ALocalize", Utf8("本机化"));
  help->addSeparator();
  AddMenuAction(help, "AAbout", Utf8("关于") + Utf8("(&A)"));
}

void TCommandTable::CreateToolBars() {
  for (int b = 0; b < kToolBarCount; ++b) {
    auto* bar = new QToolBar(ToolBarName(b), window_);
    bar->setObjectName(Utf8(kToolBarObjectNames[b]));
    bar->setIconSize(QSize(16, 16));
    // Bars stay docked in the top area and cannot float, so a Left and Top pair is enough to
    // describe where one sits.
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setFloatable(false);
    bar->setStyleSheet(Utf8(kPressedLook));
    for (const char* name : kToolBarRows[b]) {
      if (name[0] == '-') {
        bar->addSeparator();
      } else {
        bar->addAction(Action(Utf8(name)));
      }
    }
    // Breaks the line where the default row changes. With the rows 0,0,0,0,1,1,1,1 this happens
    // once, before bar 4.
    if (b > 0 && kDefaultRow[b] != kDefaultRow[b - 1]) window_->addToolBarBreak(Qt::TopToolBarArea);
    window_->addToolBar(Qt::TopToolBarArea, bar);
    bar->installEventFilter(this);
    bars_[b] = bar;

    QAction* toggle = bar->toggleViewAction();
    toggle->setText(ToolBarName(b));
    menus_[kMenuWindow]->addAction(toggle);
    // triggered fires for the user's choice but not for setChecked, so ApplyPlacements can update
    // the tick without reporting a settings change.
    connect(toggle, &QAction::triggered, this, [this] { emit SettingsChanged(); });
  }
  // Until the window is laid out, the stored placement is the default order.
  for (int b = 0; b < kToolBarCount; ++b) {
    // A bar's default Left is the summed preferred width of the earlier bars in its row. If bars 4
    // and 5 are 80 and 200 pixels wide, bar 6 starts at 280.
    int left = 0;
    for (int a = 0; a < b; ++a) {
      if (kDefaultRow[a] == kDefaultRow[b]) left += bars_[a]->sizeHint().width();
    }
    placements_[b] = {left, kDefaultRow[b] * bars_[b]->sizeHint().height(), true};
  }
}

// Returns null for a row out of range. The overload by name depends on this, since CommandIndex
// answers -1 for an unknown name.
QAction* TCommandTable::Action(int command) const {
  if (command < 0 || command >= static_cast<int>(actions_.size())) return nullptr;
  return actions_[command];
}

QAction* TCommandTable::Action(const QString& name) const {
  const int index = CommandIndex(name.toStdString());
  return Action(index);
}

// Compares pointers, so null, the extra menu actions and the tool bar toggles all give -1.
int TCommandTable::CommandOf(const QAction* action) const {
  if (action == nullptr) return -1;
  const auto found = std::find(actions_.begin(), actions_.end(), action);
  return found == actions_.end() ? -1 : static_cast<int>(found - actions_.begin());
}

QAction* TCommandTable::MenuAction(const QString& name) const {
  const auto found = menuActions_.find(name);
  return found == menuActions_.end() ? nullptr : found->second;
}

// The extra menu actions are tried first. If one matches but is disabled the result is false,
// without going on to the command table.
bool TCommandTable::Execute(const QString& name) {
  if (QAction* menuAction = MenuAction(name)) {
    if (!menuAction->isEnabled()) return false;
    menuAction->trigger();
    return true;
  }
  return Execute(CommandIndex(name.toStdString()));
}

// Goes through QAction::trigger, so a checkable command also changes its tick and OnTriggered runs
// before this returns. True means the action was triggered; a handler that threw still counts,
// because OnTriggered catches the exception.
bool TCommandTable::Execute(int command) {
  QAction* action = Action(command);
  if (action == nullptr || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

// Replaces any earlier handler of that name. An empty function is allowed, as callers test it
// before the call. The name is not checked against the table.
void TCommandTable::SetHandler(const QString& name, std::function<void()> handler) {
  handlers_[name] = std::move(handler);
}

// Held in a QPointer, which turns null when the widget is destroyed, so the target may go away
// before the table does.
void TCommandTable::SetCursorTarget(QWidget* target) { cursorTarget_ = target; }

// The steps run in a fixed order: last command, tool request and cursor, container visibility,
// handler, then Triggered. An exception in one step skips the rest, so listeners of Triggered hear
// nothing if the handler throws.
void TCommandTable::OnTriggered(int command) {
  // A slot is an entry point from Qt's event loop: nothing may escape it.
  try {
    const TCommandDef& def = Def(command);
    // Code 0 leaves the previously recorded command in place. The cast keeps only the low 8 bits,
    // so codes must fit in a byte.
    if (def.LastCommand != 0) AppState().LastCommand = static_cast<std::uint8_t>(def.LastCommand);
    const int tool = ToolIdOf(def.Tag);
    if (tool != 0) {
      emit ToolRequested(tool, command);
      // Set after the signal, so the cursor from the command's row is applied after directly
      // connected slots have reacted to the tool request.
      if (cursorTarget_) cursorTarget_->setCursor(ToolCursor(def.Cursor));
    }
    for (int k = 0; k < 4; ++k) {
      if (CommandIndex(kHideCommands[k]) == command) {
        // Qt flips the tick before it emits triggered, so isChecked is already the new state.
        // Choosing an unticked "AHideLines" ticks it, and k = 1 announces Lines with visible =
        // false.
        emit ContainerVisibilityChanged(static_cast<THideKind>(k), !actions_[command]->isChecked());
      }
    }
    auto found = handlers_.find(actions_[command]->objectName());
    if (found != handlers_.end() && found->second) found->second();
    emit Triggered(command);
  } catch (...) {
    if (!AppState().FatalError) {
      AppState().FatalError = true;
      UINotify(59);
    }
  }
}

QMenu* TCommandTable::Menu(TMenuId menu) const { return menus_[menu]; }

QToolBar* TCommandTable::ToolBar(int bar) const {
  return bar >= 0 && bar < kToolBarCount ? bars_[bar] : nullptr;
}

QString TCommandTable::ToolBarName(int bar) {
  return bar >= 0 && bar < kToolBarCount ? Utf8(kToolBarNames[bar]) : QString();
}

QString TCommandTable::ToolBarSection(int bar) { return ToolBarName(bar) + Utf8("工具栏"); }

// QToolBar::addWidget takes ownership of each box. The pointers are kept only to enable and
// disable the boxes, and the last call brings them in line with the current mode at once.
void TCommandTable::SetBoxes(QWidget* snapSettings, QWidget* savedViews, QWidget* hiddenList) {
  snapSettings_ = snapSettings;
  savedViews_ = savedViews;
  hiddenList_ = hiddenList;
  if (snapSettings) bars_[kBarStandard]->addWidget(snapSettings);
  if (savedViews) bars_[kBarPresetView]->addWidget(savedViews);
  if (hiddenList) bars_[kBarHide]->addWidget(hiddenList);
  ApplyBoxEnabling();
}

// --- Band positions ----------------------------------------------------------------------------

void TCommandTable::RefreshPlacements() {
  const QWidget* menu = window_->menuWidget();
  // QRect::bottom is top + height - 1, hence the + 1. A menu bar at y = 0 that is 22 high gives
  // originY 22, so a bar at y = 22 is stored with Top 0.
  const int originY = (menu != nullptr && !menu->isHidden()) ? menu->geometry().bottom() + 1 : 0;
  for (int b = 0; b < kToolBarCount; ++b) {
    QToolBar* bar = bars_[b];
    // Tests isHidden rather than isVisible: a bar that was not hidden itself still counts as shown
    // while its window is not yet on screen.
    placements_[b].Visible = !bar->isHidden();
    // A hidden bar keeps the place it had when it was last shown.
    if (bar->isHidden() || !window_->testAttribute(Qt::WA_WState_Created) || !window_->isVisible()) continue;
    // Clamped at 0 because a negative Left or Top means "not stored" to ApplyPlacements.
    placements_[b].Left = std::max(0, bar->x());
    placements_[b].Top = std::max(0, bar->y() - originY);
  }
}

// Reads the live layout first, so the result reflects bars the user has just dragged. A bar number
// out of range gives the default placement, with Left and Top at -1.
TBandPlacement TCommandTable::Placement(int bar) const {
  const_cast<TCommandTable*>(this)->RefreshPlacements();
  return bar >= 0 && bar < kToolBarCount ? placements_[bar] : TBandPlacement{};
}

// Builds a complete target from the current and the given placements, sorts the bars by it, then
// takes all bars out and adds them again in that order. The refresh comes first so that bars
// without a stored position keep their present one.
void TCommandTable::ApplyPlacements(const std::array<TBandPlacement, kToolBarCount>& placements) {
  RefreshPlacements();
  std::array<TBandPlacement, kToolBarCount> target = placements_;
  for (int b = 0; b < kToolBarCount; ++b) {
    // Both coordinates are needed; if either is negative, the pair is ignored.
    if (placements[b].Left >= 0 && placements[b].Top >= 0) {
      target[b].Left = placements[b].Left;
      target[b].Top = placements[b].Top;
    }
    target[b].Visible = placements[b].Visible;
  }
  std::array<int, kToolBarCount> order;
  std::iota(order.begin(), order.end(), 0);
  // The stable sort leaves bars with equal positions in TToolBarId order, which makes the result
  // repeatable.
  std::stable_sort(order.begin(), order.end(), [&target](int a, int b) {
    if (target[a].Top != target[b].Top) return target[a].Top < target[b].Top;
    return target[a].Left < target[b].Left;
  });
  int rowHeight = 1;
  for (QToolBar* bar : bars_) rowHeight = std::max(rowHeight, bar->sizeHint().height());

  // The tool-bar area places bars in rows, left to right; a bar whose Top is half a row below
  // the current row's starts a new row.
  placing_ = true;
  // removeToolBar hides a bar without deleting it. That is why setVisible follows addToolBar
  // below, and why placing_ is set around the whole rebuild: the moves it causes must not be
  // reported as ToolBarMoved.
  for (QToolBar* bar : bars_) window_->removeToolBar(bar);
  int rowTop = 0;
  // With a row height of 30 and Tops of 0, 4 and 32, the second bar stays in the first row (4 <
  // 15), while the third starts a new one (32 >= 15) and rowTop becomes 32.
  for (std::size_t n = 0; n < order.size(); ++n) {
    const int b = order[n];
    if (n == 0) {
      rowTop = target[b].Top;
    } else if (target[b].Top - rowTop >= rowHeight / 2) {
      window_->addToolBarBreak(Qt::TopToolBarArea);
      rowTop = target[b].Top;
    }
    window_->addToolBar(Qt::TopToolBarArea, bars_[b]);
    bars_[b]->setVisible(target[b].Visible);
    // Before the window is first shown no show or hide event reaches the 窗口 item's tick.
    bars_[b]->toggleViewAction()->setChecked(target[b].Visible);
  }
  placing_ = false;
  // Stored before the refresh, which overwrites positions only for bars shown in a visible window.
  // Hidden bars, and all bars before the window is shown, thus keep the requested place.
  placements_ = target;
  RefreshPlacements();
}

// Only watches: the event is passed on to the base class, so the bar still handles its own move.
bool TCommandTable::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move && !placing_) {
    for (int b = 0; b < kToolBarCount; ++b) {
      if (bars_[b] == watched) emit ToolBarMoved(b);
    }
  }
  return QObject::eventFilter(watched, event);
}

// --- Modes and enabling ------------------------------------------------------------------------

void TCommandTable::SetCommandMode(int mode, const TDocumentState& document) {
  mode_ = mode;
  const auto& defs = CommandDefs();
  for (int i = 0; i < kCommandCount; ++i) actions_[i]->setEnabled(EnabledInMode(defs[i].Tag, mode));
  if (mode == kCommandModeNormal) {
    Action("ASave")->setEnabled(document.Modified);
    Action("AHideShow")->setEnabled(document.HiddenCount > 0);
  }
  // Run after the mask pass because that pass would otherwise enable a hide command that
  // ForceVisible has locked.
  for (int k = 0; k < 4; ++k) UpdateHideCommand(static_cast<THideKind>(k));
  ApplyBoxEnabling();
  menus_[kMenuWindow]->menuAction()->setEnabled(mode != kCommandModeWizard);
}

// The saved views also stay usable in locked mode, while the other two boxes need normal mode.
// Each pointer is tested because a box may be absent or already destroyed.
void TCommandTable::ApplyBoxEnabling() {
  if (snapSettings_) snapSettings_->setEnabled(mode_ == kCommandModeNormal);
  if (hiddenList_) hiddenList_->setEnabled(mode_ == kCommandModeNormal);
  if (savedViews_) {
    savedViews_->setEnabled(mode_ == kCommandModeNormal || mode_ == kCommandModeLocked);
  }
}

void TCommandTable::SetModified(bool modified) { Action("ASave")->setEnabled(modified); }

void TCommandTable::SetHiddenCount(int count) {
  // Showing hidden objects edits the document, which only normal editing may do.
  Action("AHideShow")->setEnabled(count > 0 && mode_ == kCommandModeNormal);
}

// Availability alone is not enough: outside normal mode the command stays off whatever is passed.
void TCommandTable::SetPlanTo3DAvailable(bool available) {
  Action("ATrans")->setEnabled(available && mode_ == kCommandModeNormal);
}

void TCommandTable::SetUndoAvailability(bool undo, bool redo) {
  Action("AUndo")->setEnabled(undo);
  Action("ARedo")->setEnabled(redo);
}

// In wizard mode only deletion follows the selection. In the other modes besides normal nothing is
// touched, so the states set by SetCommandMode stand.
void TCommandTable::UpdateSelectionCommands(const TSelectionAbilities& a) {
  const bool any = !a.SelectionEmpty;
  if (mode_ == kCommandModeWizard) {
    Action("ADelete")->setEnabled(any);
    return;
  }
  if (mode_ != kCommandModeNormal) return;
  // Pairs each command with its condition. "ARegionMulti" needs two: a selection that can form a
  // region and a document that allows nested ones.
  const std::pair<const char*, bool> rules[] = {
      {"ABreakL", a.BreakLines},
      {"ABreakP", a.BreakApart},
      {"ACoplanar", a.Coplanar},
      {"AMakeFirst", a.FirstNode},
      {"AReverse", a.Reverse},
      {"ARegion", a.Region},
      {"ARegionMulti", a.Region && a.NestedRegions},
      {"ASmooth", a.Smooth},
      {"AExplord", a.Explode},
      {"AWeld", a.WeldSelection},
      {"APerfab", a.Legend},
      {"Aalignview", a.AlignView},
      {"ADelete", any},
      {"ACut", any},
      {"ACopy", any},
      {"AHideSel", any},
      {"AHideUnSel", any},
  };
  for (const auto& [name, enabled] : rules) Action(Utf8(name))->setEnabled(enabled);
}

// The group is exclusive, so ticking one projection unticks the other. No triggered signal
// results, so a notified projection change does not run the command again.
void TCommandTable::SetProjection(bool perspective) {
  Action(perspective ? "Aperspective" : "Aorthogonal")->setChecked(true);
}

void TCommandTable::SetCurrentView(int viewCode) {
  // The preset views stay off in the modes whose mask excludes them (walk-through, wizard).
  if (!EnabledInMode(Def(CommandIndex("Atopview")).Tag, mode_)) return;
  // Codes 13 to 18 map to indices 0 to 5. Code 15 disables "Aleftview" (v = 2) and enables the
  // other five; 19 matches none, so all six are enabled.
  for (int v = 0; v < 6; ++v) Action(Utf8(kPresetViews[v]))->setEnabled(viewCode != 13 + v);
}

// Works out the state afresh from mode mask and lock, so it can be called after either one
// changes.
void TCommandTable::UpdateHideCommand(THideKind kind) {
  const int k = static_cast<int>(kind);
  const int command = CommandIndex(kHideCommands[k]);
  actions_[command]->setEnabled(EnabledInMode(Def(command).Tag, mode_) && !forced_[k]);
}

bool TCommandTable::ContainerHidden(THideKind kind) const {
  return Action(Utf8(kHideCommands[static_cast<int>(kind)]))->isChecked();
}

// setChecked does not reach OnTriggered, so the signal has to be emitted here. It goes out even
// when the tick was already as requested.
void TCommandTable::SetContainerHidden(THideKind kind, bool hidden) {
  Action(Utf8(kHideCommands[static_cast<int>(kind)]))->setChecked(hidden);
  emit ContainerVisibilityChanged(kind, !hidden);
}

// The old tick must be saved before the container is shown. The early return protects it: a second
// call would otherwise save the forced state. Calls are not counted, so one RestoreVisibility ends
// the lock however often this ran.
void TCommandTable::ForceVisible(THideKind kind) {
  const int k = static_cast<int>(kind);
  if (forced_[k]) return;
  hiddenBefore_[k] = ContainerHidden(kind);
  forced_[k] = true;
  SetContainerHidden(kind, false);
  UpdateHideCommand(kind);
}

// Does nothing without a preceding ForceVisible. The lock is cleared before UpdateHideCommand,
// which would otherwise leave the command disabled.
void TCommandTable::RestoreVisibility(THideKind kind) {
  const int k = static_cast<int>(kind);
  if (!forced_[k]) return;
  forced_[k] = false;
  SetContainerHidden(kind, hiddenBefore_[k]);
  UpdateHideCommand(kind);
}

bool TCommandTable::HandleNotify(int code) {
  switch (code) {
    case 7:
    case 8:
    case 9:
    case 10:
      // Code 7 turns both off, 8 allows redo only, 9 undo only, and 10 both.
      SetUndoAvailability(code == 9 || code == 10, code == 8 || code == 10);
      return true;
    case 11:
    case 12:
      SetProjection(code == 11);
      return true;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
      SetCurrentView(code);
      return true;
    case 33:
    case 35:
    case 37:
      // Odd codes force and even codes restore. Here 33, 35 and 37 give 0, 1 and 2, that is
      // Points, Lines and Meshes; 35 is (35 - 33) / 2 = 1.
      ForceVisible(static_cast<THideKind>((code - 33) / 2));
      return true;
    case 34:
    case 36:
    case 38:
      // The same mapping from base 34: code 38 gives (38 - 34) / 2 = 2, Meshes.
      RestoreVisibility(static_cast<THideKind>((code - 34) / 2));
      return true;
    default:
      return false;
  }
}

const TQuickCommandList& TCommandTable::QuickCommands() const { return IniRecord().QuickCommands; }

void TCommandTable::SetQuickCommands(TQuickCommandList list) { IniRecord().QuickCommands = std::move(list); }

// A negative result from the search means no binding, and the && then skips Execute. A bound but
// disabled command also gives false.
bool TCommandTable::RunQuickCommand(const QString& text) {
  const int command = FindQuickCommand(IniRecord().QuickCommands, text);
  return command >= 0 && Execute(command);
}

}  // namespace homara
