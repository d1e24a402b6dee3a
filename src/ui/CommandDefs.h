// The fixed rows of the command table: name, caption, tag (tool and enable mask), category,
// image, shortcut, radio group, cursor and default quick command of every user command.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace homara {

// States of the main window that decide which commands are available (bit n of a tag's high
// byte enables a command in mode n).
enum TCommandMode : int {
  kCommandModeNormal = 0,
  kCommandModeWalk = 1,
  kCommandModeLocked = 2,
  kCommandModeLockedWalk = 3,
  kCommandModeWizard = 4,
};
constexpr int kCommandModeCount = 5;

// Grouping for the quick-command editor.
enum class TCommandCategory : std::uint8_t {
  AboutView,
  Helper,
  AboutEdit,
  Standard,
  Drawer,
  AboutModify,
  AboutDesign,
  AboutHide,
};

// Radio groups: exactly one member of a group is ticked.
enum class TCommandGroup : std::uint8_t {
  None = 0,
  Projection = 1,  // parallel / perspective
  Tool = 2,        // every command that starts a tool
};

// Viewport cursors, numbered as they are registered at start-up; 0 is the normal arrow.
enum TToolCursorId : int {
  kCursorDefault = 0,
  kCursorMove = 1,
  kCursorRotate = 2,
  kCursorScale = 3,
  kCursorMirror = 4,
  kCursorSelect = 5,
  kCursorAreaZoom = 6,
  kCursorDraw = 7,
  kCursorMeasure = 8,
  kCursorPan = 9,
  kCursorUpDown = 10,
  kCursorRoll = 11,
  kCursorOrbit = 12,
};
constexpr int kToolCursorCount = 12;

struct TCommandDef {
  const char* Name;     // object name, e.g. "ADrawLine"
  const char* Caption;  // UTF-8 menu and button text
  std::uint16_t Tag;    // low byte: tool (work-manager mode), high byte: enable mask
  TCommandCategory Category;
  int Image;             // index into the command image list, -1 for none
  const char* Shortcut;  // portable key text ("Ctrl+O"), "" for none
  TCommandGroup Group;
  bool CheckBox;      // ticks and unticks on each use (snap, orthogonal, hide containers)
  bool Ticked;        // initial tick
  int Cursor;         // TToolCursorId shown over the viewport while the tool is active
  const char* Quick;  // default quick command, "" for none
  int LastCommand;    // code recorded for the run log when the command runs, 0 for none
};

constexpr int kCommandCount = 84;
// Quick commands are taken from the first 64 rows only.
constexpr int kQuickDefaultRows = 64;
// The command image list: 74 command images, then the wizard panel's exit and plan-visibility
// images.
constexpr int kCommandImageCount = 74;
constexpr int kImageExit = 74;
constexpr int kImagePlanVisibility = 75;
constexpr int kImageCount = 76;

const std::array<TCommandDef, kCommandCount>& CommandDefs();

// Row of the command with that name, or -1.
int CommandIndex(std::string_view name);
// Row of the command whose image is that index, or -1 (also for the two panel images).
int CommandOfImage(int image);

constexpr int ToolIdOf(std::uint16_t tag) { return tag & 0xFF; }
constexpr int EnableMaskOf(std::uint16_t tag) { return tag >> 8; }
constexpr bool EnabledInMode(std::uint16_t tag, int mode) {
  return mode >= 0 && mode < 8 && ((EnableMaskOf(tag) >> mode) & 1) != 0;
}

// "AboutView", "Helper", ... as the quick-command editor groups them.
const char* CategoryName(TCommandCategory category);

}  // namespace homara
