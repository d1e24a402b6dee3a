// See OptionSettings.h.
#include "ui/OptionSettings.h"

#include <QString>

#include "foundation/Gbk.h"
#include "ui/CommandDefs.h"

namespace homara {
namespace {

// Moves the display settings between the stored record and the option box's copy, and compares
// quick texts. The record lists quick commands as text and command pairs, while the copy holds one
// text per command, with the command number as index. OptionSettingsFrom converts one way and
// ApplyOptionSettings converts back after looking for a difference. Folded turns GBK into trimmed
// Unicode for QuickTextHolder; the change check compares raw bytes instead.
QString Folded(std::string_view gbk) { return QString::fromStdString(GbkToUtf8(gbk)).trimmed(); }

}  // namespace

std::string QuickTextOf(const std::vector<TQuickCommand>& list, int command) {
  for (const TQuickCommand& entry : list)
    if (entry.command == command) return entry.text;
  return {};
}

TOptionSettings OptionSettingsFrom(const TIniRecord& record) {
  TOptionSettings settings;
  settings.Record = record;
  // Emptied so that Texts is the only place in the copy that holds quick texts.
  settings.Record.QuickCommands.clear();
  settings.Texts.resize(kCommandCount);
  // A second binding of the same command, or one whose number is outside 0 to kCommandCount - 1,
  // does not reach Texts.
  for (int i = 0; i < kCommandCount; ++i)
    settings.Texts[static_cast<std::size_t>(i)] = QuickTextOf(record.QuickCommands, i);
  return settings;
}

void ApplyOptionDefaults(TOptionSettings& settings) {
  ApplyResetDefaults(settings.Record);
  // assign overwrites every slot, so commands beyond the default rows end up without a text.
  settings.Texts.assign(kCommandCount, std::string());
  for (int i = 0; i < kQuickDefaultRows; ++i)
    settings.Texts[static_cast<std::size_t>(i)] = Gbk(CommandDefs()[i].Quick);
}

int QuickTextHolder(const std::vector<std::string>& texts, std::string_view gbkText) {
  const QString wanted = Folded(gbkText);
  // Without this test a blank text would match the first command that has no quick text.
  if (wanted.isEmpty()) return -1;
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (Folded(texts[i]).compare(wanted, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

bool ApplyOptionSettings(const TOptionSettings& box, TIniRecord& record,
                         const std::function<bool(std::uint16_t height)>& acceptHeight) {
  const TIniRecord& copy = box.Record;
  bool changed = false;
  if (copy.HardwareAcceleration != record.HardwareAcceleration ||
      copy.SmartHousePrompt != record.SmartHousePrompt) {
    changed = true;
  } else if (copy.TotalHeight != record.TotalHeight) {
    // Asked only when both switches agree and the height differs; a null callback counts as
    // consent. A refusal leaves `changed` false, so the function returns without touching the
    // record.
    changed = !acceptHeight || acceptHeight(copy.TotalHeight);
  } else if (copy.TextureStyle != record.TextureStyle) {
    changed = true;
  } else if (copy.DisplayColours != record.DisplayColours) {
    changed = true;
  } else {
    for (std::size_t i = 0; i < box.Texts.size() && !changed; ++i) {
      const std::string bound = QuickTextOf(record.QuickCommands, static_cast<int>(i));
      // A text the user cleared counts too: otherwise removing a key alone would be lost.
      changed = box.Texts[i] != bound;
    }
  }
  if (!changed) return false;
  // Fields are copied one by one because the copy's QuickCommands is empty; assigning the whole
  // record would wipe the bindings rebuilt below.
  record.DisplayColours = copy.DisplayColours;
  record.HardwareAcceleration = copy.HardwareAcceleration;
  record.NewFacesTwoSided = copy.NewFacesTwoSided;
  record.TotalHeight = copy.TotalHeight;
  record.UndoLevels = copy.UndoLevels;
  record.SmartHousePrompt = copy.SmartHousePrompt;
  record.TextureStyle = copy.TextureStyle;
  std::vector<TQuickCommand> list;
  for (std::size_t i = 0; i < box.Texts.size() && i < static_cast<std::size_t>(kCommandCount); ++i)
    if (!box.Texts[i].empty()) list.push_back({box.Texts[i], static_cast<int>(i)});
  record.QuickCommands = std::move(list);
  return true;
}

}  // namespace homara
