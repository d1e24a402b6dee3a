// See OptionBox.h.
#include "ui/OptionBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "foundation/ProgramFolder.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "scene/ColorProperty.h"
#include "ui/CommandDefs.h"
#include "ui/ControlGuard.h"
#include "ui/ControlPaint.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleComboBox.h"
#include "ui/TitleEdit.h"
#include "ui/TitleReceiver.h"

namespace homara {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }
// Key texts and the texture style are held as GBK in the settings copy, so they pass through here
// before Qt shows or compares them; Utf8ToGbk takes them back.
QString FromGbk(const std::string& gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }

constexpr int kKindInteger = static_cast<int>(TPropertyKind::Integer);
constexpr int kKindText = static_cast<int>(TPropertyKind::Text);
constexpr int kKindChoice = static_cast<int>(TPropertyKind::Choice);
// Row in the upper 16 bits, kind in the lower 16: row 3 with kind 2 gives 0x30002. A kind must
// therefore stay below 65536, or it would run into the row.
constexpr int Tag(int row, int kind) { return (row << 16) | kind; }

// A hostile library folder must not fill the list without end.
constexpr int kMaxStyleFolders = 500;
constexpr int kTitleWidth = 48;

// Wraps a bare number, with no caption, in the form SetValue takes and Notify hands back.
TPropertyInfo IntegerInfo(int value) {
  TPropertyInfo info = TPropertyInfo::Make(TPropertyKind::Integer, {});
  info.Value = value;
  return info;
}

TPropertyInfo TextInfo(const std::string& gbk) {
  TPropertyInfo info = TPropertyInfo::Make(TPropertyKind::Text, {});
  info.Text = gbk;
  return info;
}

QString OrNone(const QString& text) { return text.isEmpty() ? Utf8("无") : text; }

// Letters upper-cased as the user sees them, never inside a two-byte character.
std::string UpperGbk(const std::string& gbk) { return Utf8ToGbk(FromGbk(gbk).toUpper().toStdString()); }

}  // namespace

// Lists the direct subfolders of the texture library by name, sorted. A missing library gives an
// empty list, and a read error ends the walk with the names found so far. The cap applies before
// the sort, so in a larger library the file system's order decides which names are kept.
QStringList TextureStyleFolders() {
  namespace fs = std::filesystem;
  QStringList names;
  const std::string library = FindResourceFolder("纹理");
  if (library.empty()) return names;
  std::error_code error;
  for (fs::directory_iterator it(library, error), end; !error && it != end; it.increment(error)) {
    if (names.size() >= kMaxStyleFolders) break;
    // An error of its own: an entry whose type can't be read is skipped without ending the walk
    // through the loop's error.
    std::error_code typeError;
    if (it->is_directory(typeError)) names << QString::fromStdString(it->path().filename().string());
  }
  names.sort();
  return names;
}

// The box works on settings_, a copy of the ini record, and its controls write only there until
// Apply passes the copy on. The order matters: the texts are filled in before RefreshAll shows
// them, and the controls exist before the handlers that use them are connected.
TOptionBox::TOptionBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OptionBox"));
  settings_ = OptionSettingsFrom(IniRecord());
  // The texts are the table's as the main window enumerates it; without a main window the copy's own stand.
  TCommandEnumerator each = [this](int command) {
    // The command number comes from whoever answers the request and is used as an index into
    // Texts, so numbers outside the table are dropped.
    if (command >= 0 && command < kCommandCount)
      settings_.Texts[static_cast<std::size_t>(command)] = QuickTextOf(IniRecord().QuickCommands, command);
  };
  // The request gets a pointer to a local enumerator, so it has to be used up before the
  // constructor returns.
  UIRequest(kRequestEnumCommands, &each);
  BuildControls();
  receiver_ =
      std::make_unique<TTitleReceiverScope>([this](int row, TPropertyInfo& info) { Notify(row, info); });
  // The edit is shared and may sit in another control, hence the test of its host. While a new key
  // is being typed, the label already names the command holding it; upper-casing matches the form
  // in which Notify stores keys. With the box as context, Qt drops the connection when the box is
  // destroyed.
  connect(TSubmitEdit::Shared(), &QLineEdit::textEdited, this, [this](const QString& typed) {
    if (TSubmitEdit::Shared()->Host() == newKey_) ShowHolder(Utf8ToGbk(typed.toUpper().toStdString()));
  });
  RefreshAll();
}

TOptionBox::~TOptionBox() = default;

void TOptionBox::BuildControls() {
  resize(296, 240);
  hardware_ = new QCheckBox(Utf8("硬件加速"), this);
  hardware_->setGeometry(10, 6, 110, 18);
  smartHouse_ = new QCheckBox(Utf8("智能建房") + Utf8("提示"), this);
  smartHouse_->setGeometry(150, 6, 140, 18);
  connect(hardware_, &QCheckBox::toggled, this,
          [this](bool on) { settings_.Record.HardwareAcceleration = on; });
  connect(smartHouse_, &QCheckBox::toggled, this,
          [this](bool on) { settings_.Record.SmartHousePrompt = on; });

  // Returns the control with its own type, so creation, title, tag and place fit in one expression
  // and the result can go straight into the typed member.
  auto titled = [](auto* control, const char* title, int tag, int x, int y, int w) {
    control->SetTitle(Utf8(title));
    control->SetTitleWidth(kTitleWidth);
    control->SetTag(tag);
    control->setGeometry(x, y, w, kControlHeight + 3);
    return control;
  };

  auto* colours = new QGroupBox(Utf8("颜色"), this);
  colours->setGeometry(4, 28, 288, 46);
  category_ = titled(new TTitleComboBox(colours), "类别", Tag(kRowCategory, kKindChoice), 6, 18, 136);
  std::vector<TComboEntry> slotNames;
  // Entries follow slot order, so the item index is the slot number that Slot() returns.
  for (int slot = 0; slot < kDisplayColourCount; ++slot)
    slotNames.push_back(
        {QString::fromUtf8(DisplayColourKey(slot).data(), static_cast<int>(DisplayColourKey(slot).size()))});
  category_->SetDropDownCount(kDisplayColourCount);
  category_->SetEntries(std::move(slotNames));
  category_->SetItemIndex(0);
  colour_ = titled(new TTitleComboBox(colours), "颜色", Tag(kRowColour, kKindChoice), 146, 18, 136);
  colour_->SetListStyle(TListStyle::Colours);

  auto* quick = new QGroupBox(Utf8("快捷命令"), this);
  quick->setGeometry(4, 76, 288, 70);
  command_ = titled(new TTitleComboBox(quick), "命令", Tag(kRowCommand, kKindChoice), 6, 18, 136);
  command_->SetDropDownCount(7);
  std::vector<TComboEntry> captions;
  // Kept in table order: the item index serves directly as the command number for Texts and
  // CommandDefs.
  for (const TCommandDef& def : CommandDefs()) captions.push_back({Utf8(def.Caption)});
  command_->SetEntries(std::move(captions));
  command_->SetItemIndex(0);
  currentKey_ = new QLabel(quick);
  currentKey_->setGeometry(150, 18, 134, 20);
  newKey_ = titled(new TTitleEdit(quick), "新键", Tag(kRowNewKey, kKindText), 6, 44, 136);
  assignedTo_ = new QLabel(quick);
  assignedTo_->setGeometry(150, 44, 134, 20);

  auto* interior = new QGroupBox(Utf8("室内工程"), this);
  interior->setGeometry(4, 148, 288, 46);
  height_ = titled(new TTitleEdit(interior), "总高度", Tag(kRowHeight, kKindInteger), 6, 18, 136);
  height_->SetButtonStyle(TButtonStyle::Spin);
  styles_ = titled(new TTitleComboBox(interior), "纹理目录", Tag(kRowStyle, kKindChoice), 146, 18, 136);
  styles_->SetTitleWidth(56);

  apply_ = new QPushButton(Utf8("应用并关闭"), this);
  cancel_ = new QPushButton(Utf8("取消"), this);
  defaults_ = new QPushButton(Utf8("默认值"), this);
  apply_->setGeometry(206, 208, 84, 24);
  cancel_->setGeometry(140, 208, 62, 24);
  defaults_->setGeometry(74, 208, 62, 24);
  connect(apply_, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { ApplyAndClose(); }); });
  connect(cancel_, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { Cancel(); }); });
  connect(defaults_, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { Defaults(); }); });
}

// With nothing selected the index is -1, which becomes slot 0, so the result can index
// DisplayColours unchecked.
int TOptionBox::Slot() const { return std::clamp(category_->ItemIndex(), 0, kDisplayColourCount - 1); }

// May be negative when nothing is selected; callers test for that before using it as an index.
int TOptionBox::CurrentCommand() const { return command_->ItemIndex(); }

void TOptionBox::RefreshAll() {
  // When setChecked changes the state, toggled fires and its handler stores the same value again,
  // so a refresh leaves the settings as they were.
  hardware_->setChecked(settings_.Record.HardwareAcceleration);
  smartHouse_->setChecked(settings_.Record.SmartHousePrompt);
  height_->SetValue(IntegerInfo(settings_.Record.TotalHeight));
  RefreshColour();
  RefreshCommand();
  RefreshStyles();
}

void TOptionBox::RefreshColour() {
  // The slot's colour may join the custom colours, so the list is built after its choice.
  const int choice =
      ColorChoice(settings_.Record.DisplayColours[static_cast<std::size_t>(Slot())], OptionsRecord());
  colour_->SetChoices(ColorChoices(OptionsRecord()));
  // Choices count from 1 and items from 0: choice 3 selects item 2.
  colour_->SetItemIndex(choice - 1);
}

void TOptionBox::RefreshCommand() {
  const int command = CurrentCommand();
  const std::string text = command >= 0 ? settings_.Texts[static_cast<std::size_t>(command)] : std::string();
  newKey_->SetValue(TextInfo(text));
  currentKey_->setText(Utf8("当前键:<") + OrNone(FromGbk(text)) + QStringLiteral(">"));
  ShowHolder(text);
}

// Searches the box's own copy, so keys changed here but not yet applied count too. A negative
// holder shows as none.
void TOptionBox::ShowHolder(const std::string& gbkText) {
  const int holder = QuickTextHolder(settings_.Texts, gbkText);
  const QString caption =
      holder >= 0 ? Utf8(CommandDefs()[static_cast<std::size_t>(holder)].Caption) : QString();
  assignedTo_->setText(Utf8("已指定给:<") + OrNone(caption) + QStringLiteral(">"));
}

void TOptionBox::RefreshStyles() {
  std::vector<TComboEntry> entries;
  for (const QString& name : TextureStyleFolders()) entries.push_back({name});
  const QString style = FromGbk(settings_.Record.TextureStyle);
  const auto found =
      std::find_if(entries.begin(), entries.end(), [&](const TComboEntry& e) { return e.text == style; });
  // Worked out before the entries are moved into the combo. A style whose folder is gone leaves
  // the combo without a selection, while its name stays in the settings until another is picked.
  const int index = found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
  styles_->SetEntries(std::move(entries));
  styles_->SetItemIndex(index);
}

// Takes the values of the box's title controls, told apart by row. The info works both ways: the
// colour, key and height rows write back what was actually stored, which may differ from what was
// entered.
void TOptionBox::Notify(int row, TPropertyInfo& info) {
  const int choice = info.Value;  // 1-based for the combos
  switch (row) {
    case kRowColour: {
      TRgb& slot = settings_.Record.DisplayColours[static_cast<std::size_t>(Slot())];
      TRgb picked = slot;
      if (info.Kind == TPropertyKind::Choice && ColorFromChoice(choice, slot, OptionsRecord(), picked))
        slot = picked;
      // A picker left with Cancel puts the combo back on the slot's colour.
      RefreshColour();
      // The rebuilt list may have placed the colour elsewhere, so the reply is read from the
      // combo: item 4 goes back as value 5.
      info = TPropertyInfo::Make(TPropertyKind::Choice, {});
      info.Value = colour_->ItemIndex() + 1;
      UINotify(kNotifyEditBatch);
      return;
    }
    case kRowCategory:
      // Changes only which slot the colour combo shows and edits; no setting is touched.
      if (info.Kind == TPropertyKind::Choice) category_->SetItemIndex(choice - 1);
      RefreshColour();
      return;
    case kRowCommand:
      if (info.Kind == TPropertyKind::Choice) command_->SetItemIndex(choice - 1);
      RefreshCommand();
      return;
    case kRowStyle:
      // The value indexes the entries after subtracting 1, so 0 or a number past the end keeps the
      // previous style.
      if (info.Kind == TPropertyKind::Choice && choice >= 1 &&
          choice <= static_cast<int>(styles_->Entries().size()))
        settings_.Record.TextureStyle =
            Utf8ToGbk(styles_->Entries()[static_cast<std::size_t>(choice - 1)].text.toStdString());
      return;
    case kRowNewKey: {
      const int command = CurrentCommand();
      if (command < 0) return;
      std::string& text = settings_.Texts[static_cast<std::size_t>(command)];
      if (info.Kind == TPropertyKind::Text && info.Text != text) text = UpperGbk(info.Text);
      // Hands back the upper-cased form: "ab" is stored and returned as "AB".
      info = TextInfo(text);
      RefreshCommand();
      return;
    }
    case kRowHeight:
      // The height is stored in 16 bits; anything else puts the stored value back.
      if (info.Kind == TPropertyKind::Integer && info.Value > 0 && info.Value <= 0xFFFF)
        settings_.Record.TotalHeight = static_cast<std::uint16_t>(info.Value);
      // 70000 exceeds 65535 and 0 fails the lower bound, so both return the last accepted height;
      // 2800 is stored and returned as it is.
      info = IntegerInfo(settings_.Record.TotalHeight);
      return;
    default:
      return;
  }
}

// Resets the copy only; the defaults still need Apply to take effect, and Cancel drops them.
void TOptionBox::Defaults() {
  ApplyOptionDefaults(settings_);
  RefreshAll();
}

// Closes the top-level window around the box; ShowOptionBox waits in its event loop for that host
// to report Closed.
void TOptionBox::Cancel() { window()->close(); }

void TOptionBox::ApplyAndClose() {
  TSubmitEdit* edit = TSubmitEdit::Shared();
  // Text still in the shared edit may not have reached settings_ yet, so it is committed before
  // the copy is sent. Only this box's two title edits qualify; an edit hosted elsewhere is left
  // alone.
  if (edit->Host() == newKey_ || edit->Host() == height_) edit->CommitHolder();
  // Sent before closing, while the box and the settings_ it points to still exist. The answer is
  // not looked at: the window closes either way.
  UIRequest(kRequestApplyOptions, &settings_);
  window()->close();
}

}  // namespace homara
