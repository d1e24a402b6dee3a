// run.ini, the installation's settings file: the run counter and version, the tool-bar layout,
// the display settings and the quick commands, under Chinese section and key names (GBK on disk).
// Each step of reading is a function of its own so that the main window runs them in its order.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/IniFile.h"
#include "foundation/IniRecord.h"
#include "ui/CommandTable.h"

namespace homara {

// Program folder + "run.ini".
std::string SettingsFilePath();

// 通用/运行记录 plus one, or, when it is not above 0, 1 after `firstRun` ran; the new count and
// 当前版本 (the program's version) are written into `ini`.
int StartRunCount(TIniFile& ini, const std::function<void()>& firstRun);

// Left, Top (-1 when missing) and 显示 of each tool bar's section, in the bars' order.
std::array<TBandPlacement, kToolBarCount> ReadToolBarPlacements(const TIniFile& ini);

// 智能建房, 硬件加速, 总高度 and 纹理目录; missing or unreadable values take their defaults.
void ReadScalarSettings(const TIniFile& ini, TIniRecord& record);

// 通用/自动恢复间隔: the minutes between recovery copies, 0 for none; missing or not a number gives
// the default, as does a negative value; a value beyond a day gives a day.
int ReadRecoveryMinutes(const TIniFile& ini);

// 渲染器/硬件加速 of the stored file, for the program entry, which chooses the OpenGL driver before
// anything else is read; true when the file or the key is missing.
bool StoredHardwareAcceleration();

// A vector text "R/G/B" (or "R/G", blue 0): each number rounded half to even, its low 8 bits kept.
// nullopt when the text is not a vector.
std::optional<TRgb> ParseColourValue(std::string_view text);
// "R/G/B" in decimal.
std::string ColourValueText(TRgb colour);
// Every key=value line of 颜色 whose key names a slot and whose value parses sets that slot.
void ReadDisplayColours(const TIniFile& ini, TIniRecord& record);

// The table's defaults, or the bindings of 快捷命令 when that section has a line.
TQuickCommandList ReadQuickCommands(const TIniFile& ini);

// Writes the display settings and quick commands in the stored order, then, when given, every
// tool bar's 显示, Left and Top.
void WriteSettings(TIniFile& ini, const TIniRecord& record,
                   const std::array<TBandPlacement, kToolBarCount>* toolBars);

}  // namespace homara
