// Building, looking up and saving the quick-command list.
#include "ui/QuickCommands.h"

#include "foundation/Gbk.h"
#include "ui/CommandDefs.h"

namespace homara {

namespace {

// Translates between the quick-command list, which holds GBK texts with command indices, and the
// caption and text pairs kept in the settings. Loading goes through QuickCommandsFromSection,
// which falls back to the default table when there are no pairs; saving goes through
// QuickCommandsForSaving. Captions are matched exactly, while typed texts are compared without
// regard to case or outer blanks.
int CommandOfCaption(const QString& caption) {
  const auto& defs = CommandDefs();
  for (int i = 0; i < kCommandCount; ++i) {
    if (caption == QString::fromUtf8(defs[i].Caption)) return i;
  }
  return -1;
}

}  // namespace

QString QuickText(const TQuickCommand& entry) { return QString::fromStdString(GbkToUtf8(entry.text)); }

TQuickCommandList DefaultQuickCommands() {
  TQuickCommandList list;
  const auto& defs = CommandDefs();
  for (int i = 0; i < kQuickDefaultRows; ++i) {
    if (*defs[i].Quick != '\0') list.push_back({Gbk(defs[i].Quick), i});
  }
  return list;
}

TQuickCommandList QuickCommandsFromSection(const TQuickCommandSection& section) {
  if (section.empty()) return DefaultQuickCommands();
  TQuickCommandList list;
  for (const auto& [caption, text] : section) {
    const int command = CommandOfCaption(caption);
    if (command < 0 || text.trimmed().isEmpty()) continue;
    // The earlier line wins: after "L", a later "l" is skipped even if it names another command.
    if (FindQuickCommand(list, text) >= 0) continue;
    list.push_back({Utf8ToGbk(text.toStdString()), command});
  }
  return list;
}

int FindQuickCommand(const TQuickCommandList& list, const QString& text) {
  const QString wanted = text.trimmed();
  if (wanted.isEmpty()) return -1;
  for (const TQuickCommand& entry : list) {
    // The answer is the entry's command index, not its position in the list.
    if (QuickText(entry).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return entry.command;
  }
  return -1;
}

TQuickCommandSection QuickCommandsForSaving(const TQuickCommandList& list) {
  TQuickCommandSection section;
  std::vector<bool> bound(kCommandCount, false);
  const auto& defs = CommandDefs();
  for (const TQuickCommand& entry : list) {
    // Guards both the `bound` flags and the `defs` table against an index outside them.
    if (entry.command < 0 || entry.command >= kCommandCount) continue;
    bound[entry.command] = true;
    section.push_back({QString::fromUtf8(defs[entry.command].Caption), QuickText(entry)});
  }
  for (int i = 0; i < kCommandCount; ++i) {
    // The empty text makes WriteSettings delete the key, so a binding that was removed does not
    // come back at the next start.
    if (!bound[i]) section.push_back({QString::fromUtf8(defs[i].Caption), QString()});
  }
  return section;
}

}  // namespace homara
