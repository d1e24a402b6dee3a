// What the option box edits: its own copy of the display settings and one quick text per command
// of the table, and how the main window takes that copy over (UIRequest 52).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/IniRecord.h"

namespace homara {

// UIRequest 0 calls it once per command of the table, in table order.
using TCommandEnumerator = std::function<void(int command)>;

struct TOptionSettings {
  // Everything but QuickCommands, which Texts stands for.
  TIniRecord Record;
  // GBK, one per command in table order; empty when the command has no quick text.
  std::vector<std::string> Texts;
};

// The record's settings; each command's text is its first binding in QuickCommands.
TOptionSettings OptionSettingsFrom(const TIniRecord& record);
// The text bound to the command first, or empty.
std::string QuickTextOf(const std::vector<TQuickCommand>& list, int command);

// "默认值": the button's colours, HardwareAcceleration on, TotalHeight 2850, SmartHousePrompt off,
// the default style, the default texts of the first 64 commands and none for the rest.
// NewFacesTwoSided and UndoLevels stay.
void ApplyOptionDefaults(TOptionSettings& settings);

// The first command in table order whose text matches (ignoring letter case and blanks), or -1.
int QuickTextHolder(const std::vector<std::string>& texts, std::string_view gbkText);

// The main window's side: the first difference decides whether anything changed (the switches;
// the storey height, if `acceptHeight` agrees; the texture style; a colour byte; a quick text).
// When changed, the record takes the copy's settings and its quick commands become the copy's
// texts in table order. Returns whether it changed.
bool ApplyOptionSettings(const TOptionSettings& box, TIniRecord& record,
                         const std::function<bool(std::uint16_t height)>& acceptHeight);

}  // namespace homara
