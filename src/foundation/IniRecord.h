// The installation's display settings (colours, hardware acceleration, storey height, undo limit,
// texture style, quick commands) and the language code. run.ini fills and stores them elsewhere;
// here are the record and its compiled-in defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/NumberUtils.h"

namespace homara {

// The display colour slots; the order is the order in run.ini and in the option box.
enum TDisplayColourSlot : int {
  kColourBackground = 0,  // viewport clear colour
  kColourAmbient = 1,     // global ambient light
  kColourVertex = 2,      // displayed vertices
  kColourSelected = 3,    // selected objects
  kColourPickable = 4,    // the pickable object under the pointer
  kColourSnapped = 5,     // snapped points and their marks
  kColourLineMoving = 6,  // lines while being transformed
  kColourMeshMoving = 7,  // meshes while being transformed
  kColourAuxiliary = 8,   // guides, rubber bands
  kColourAxisHorizontal = 9,
  kColourAxisVertical = 10,
  kColourAxisNormal = 11,
};
inline constexpr int kDisplayColourCount = 12;

// The slot's run.ini key and option-box caption (UTF-8); empty outside 0-11.
std::string_view DisplayColourKey(int slot);

// A quick command: the typed text (GBK) and the command it starts (its index in the command table).
struct TQuickCommand {
  std::string text;
  int command = 0;
};

inline constexpr int kDefaultRecoveryMinutes = 3;
// Longer intervals are taken as this many minutes (a day).
inline constexpr int kMaxRecoveryMinutes = 24 * 60;

struct TIniRecord {
  std::array<TRgb, kDisplayColourCount> DisplayColours{};
  bool HardwareAcceleration = true;
  bool NewFacesTwoSided = true;      // not stored
  std::uint16_t TotalHeight = 2850;  // storey height, millimetres
  std::uint8_t UndoLevels = 10;      // not stored
  bool SmartHousePrompt = true;
  std::string TextureStyle;  // GBK; "默认风格" by default
  // Empty until the user interface binds the command table's defaults at start-up.
  std::vector<TQuickCommand> QuickCommands;
  // Minutes between recovery copies of unsaved work at the most; 0 keeps none (run.ini only).
  int RecoveryMinutes = kDefaultRecoveryMinutes;

  TIniRecord();
};

// The start-up colours, and the set of the option box's "默认值" button (they differ in slot 1).
const std::array<TRgb, kDisplayColourCount>& StartupDisplayColours();
const std::array<TRgb, kDisplayColourCount>& ResetDisplayColours();

// The "默认值" button's settings in a copy: its colour set, HardwareAcceleration true, TotalHeight
// 2850, SmartHousePrompt false and the default texture style. Other fields are kept.
void ApplyResetDefaults(TIniRecord& record);

// The process-wide record.
TIniRecord& IniRecord();

// 1 simplified Chinese, 2 traditional Chinese, 3 Japanese, 0 otherwise, from a locale name such as
// "zh_CN.UTF-8".
std::uint8_t LanguageCodeFromLocale(std::string_view locale);
// The process-wide code, taken from LC_ALL, LC_MESSAGES or LANG (the first set) on first use.
std::uint8_t LanguageCode();
void SetLanguageCode(std::uint8_t code);

}  // namespace homara
