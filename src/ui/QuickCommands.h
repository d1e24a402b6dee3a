// Quick commands: short texts typed into the value box that run a command ("L" draws a line).
// The list itself lives in the settings record (TIniRecord::QuickCommands, GBK texts); these
// helpers build, look up and save it.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "foundation/IniRecord.h"

namespace homara {

using TQuickCommandList = std::vector<TQuickCommand>;

// One key = value line of run.ini's section "快捷命令": a command caption and its text.
using TQuickCommandSection = std::vector<std::pair<QString, QString>>;

// The table's defaults: the first 64 rows in order, rows without a text left out.
TQuickCommandList DefaultQuickCommands();

// The list at start-up: the defaults, or, when the section has at least one line, only the
// section's bindings, texts kept as written. A caption that names no command is dropped; a text
// already bound (in any letter case) keeps its earlier binding.
TQuickCommandList QuickCommandsFromSection(const TQuickCommandSection& section);

// Row of the first entry whose text matches, ignoring letter case and surrounding blanks; -1 if
// none.
int FindQuickCommand(const TQuickCommandList& list, const QString& text);

// What is written back at close: every entry of the list, then every command without an entry
// with empty text. An empty text means the key is deleted from the section.
TQuickCommandSection QuickCommandsForSaving(const TQuickCommandList& list);

// The entry's text for the user interface.
QString QuickText(const TQuickCommand& entry);

}  // namespace homara
