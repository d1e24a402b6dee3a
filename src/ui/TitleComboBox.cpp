// See TitleComboBox.h.
#include "ui/TitleComboBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "foundation/Gbk.h"
#include "ui/ControlPaint.h"
#include "ui/PopListBox.h"

namespace homara {
namespace {
// Keeps a list of entries and the index of the chosen one, and shows that entry as the control's
// value. DropDown opens the one shared pop-up list for this combo; a pick comes back through
// PickEntry, a tick through ToggleEntry, and both end in Choose, which commits it for Choice
// combos and calls the handler. Since the list is shared, code that touches it first checks that
// this combo owns it. The value area draws its entry with PaintComboEntry.
constexpr int kPatternSampleExtra = 22;  // a line-pattern sample is this much wider than a swatch
}

TTitleComboBox::TTitleComboBox(QWidget* parent) : TTitlePanel(parent) {
  SetButtonStyle(TButtonStyle::DropDown);
  SetTag(static_cast<int>(TPropertyKind::Choice));
}

// The shared list can outlive this combo, so it is closed if it still belongs to it. Existing() is
// used because no list may have been made yet.
TTitleComboBox::~TTitleComboBox() {
  TPopListBox* list = TPopListBox::Existing();
  if (list && list->Owner() == this) list->CloseList(false);
}

// Splits the bytes at each NUL; a last entry without one runs to the end of the text. Searching
// for NUL is sound because no GBK character contains a zero byte. The list style is read here
// only, so changing it later does not reinterpret the entries.
void TTitleComboBox::SetChoices(std::string_view gbkList) {
  const bool withValues = listStyle_ != TListStyle::Plain;
  std::vector<TComboEntry> entries;
  std::size_t at = 0;
  while (at < gbkList.size()) {
    std::size_t end = gbkList.find('\0', at);
    if (end == std::string_view::npos) end = gbkList.size();
    TComboEntry entry;
    entry.text = QString::fromStdString(GbkToUtf8(gbkList.substr(at, end - at)));
    at = end + 1;
    // The value bytes may themselves be zero, so they are skipped by count, not searched. Bytes FF
    // 00 00 00 give 255, which is pure red as a colour.
    if (withValues && at + 4 <= gbkList.size()) {
      for (int k = 0; k < 4; ++k)
        entry.value |= static_cast<std::uint32_t>(static_cast<unsigned char>(gbkList[at + k])) << (8 * k);
      at += 4;
    }
    entries.push_back(std::move(entry));
  }
  SetEntries(std::move(entries));
}

// The selection is kept by position, not by text: index 2 stays chosen if the new list has at
// least three entries, and its new text is then shown. Otherwise nothing is selected.
void TTitleComboBox::SetEntries(std::vector<TComboEntry> entries) {
  entries_ = std::move(entries);
  if (itemIndex_ >= static_cast<int>(entries_.size())) itemIndex_ = -1;
  SetItemIndex(itemIndex_);
  if (TPopListBox* list = TPopListBox::Existing(); list && list->Owner() == this) list->Reload();
}

void TTitleComboBox::SetChecked(int index, bool checked) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  entries_[index].checked = checked;
  if (TPopListBox* list = TPopListBox::Existing(); list && list->Owner() == this) list->update();
}

// Any index outside the entries means no selection and is stored as -1. Only Choice combos then
// lose their text; other kinds keep what they were showing.
void TTitleComboBox::SetItemIndex(int index) {
  itemIndex_ = (index >= 0 && index < static_cast<int>(entries_.size())) ? index : -1;
  if (itemIndex_ >= 0) {
    TTitlePanel::SetText(entries_[itemIndex_].text);
  } else if (Kind() == static_cast<int>(TPropertyKind::Choice)) {
    TTitlePanel::SetText(QString());
  }
  update();
}

void TTitleComboBox::SetListStyle(TListStyle style) {
  listStyle_ = style;
  update();
}

void TTitleComboBox::SetValue(const TPropertyInfo& info) {
  TTitlePanel::SetValue(info);
  // Descriptors count entries from 1: Value 3 selects entry 2, and Value 0 selects none.
  if (info.Kind == TPropertyKind::Choice) SetItemIndex(info.Value - 1);
}

bool TTitleComboBox::DroppedDown() const {
  TPopListBox* list = TPopListBox::Existing();
  return list && list->Owner() == this && list->isVisible();
}

void TTitleComboBox::DropDown() {
  // Runs before the empty test, so the callback may also supply the entries.
  if (beforeDropDown_) beforeDropDown_();
  if (entries_.empty()) return;
  TPopListBox::Shared()->OpenFor(this);
}

void TTitleComboBox::ValuePressed(QMouseEvent*) { DropDown(); }

void TTitleComboBox::ButtonPressed(QMouseEvent*) { DropDown(); }

void TTitleComboBox::moveEvent(QMoveEvent* event) {
  TTitlePanel::moveEvent(event);
  if (DroppedDown()) TPopListBox::Shared()->CloseList(false);
}

// The index and shown text change before Choose runs, so the receivers already find the new
// selection. A pick always counts as ticked.
void TTitleComboBox::PickEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  SetItemIndex(index);
  Choose(index, true);
}

// Flips only the tick; itemIndex_ and the shown text stay as they were.
void TTitleComboBox::ToggleEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  entries_[index].checked = !entries_[index].checked;
  Choose(index, entries_[index].checked);
}

// Entry 12 without its tick is committed as "120", which ParseTitleCommit takes apart again. The
// handler gets the plain index, counted from 0, for combos of every kind.
void TTitleComboBox::Choose(int index, bool checked) {
  // The pick travels as the index text followed by the tick.
  if (Kind() == static_cast<int>(TPropertyKind::Choice))
    Commit(QString::number(index) + (checked ? QStringLiteral("1") : QStringLiteral("0")));
  if (handler_) handler_(index, checked);
}

int TTitleComboBox::NaturalListWidth(int rowHeight, bool scrollBar) const {
  const QFontMetrics metrics(ControlFont());
  int widest = 0;
  for (const TComboEntry& entry : entries_) widest = std::max(widest, metrics.horizontalAdvance(entry.text));
  // A scroll bar adds 18 pixels. With a widest text of 60, rows of 16 and a scroll bar, colours
  // need 60 + 27 + 16 = 103 and line patterns 125.
  int width = widest + (scrollBar ? 27 : 9);
  if (listStyle_ == TListStyle::Colours) width += rowHeight;
  if (listStyle_ == TListStyle::LinePatterns) width += rowHeight + kPatternSampleExtra;
  return width;
}

void TTitleComboBox::PaintValue(QPainter& p, const QRect& r) {
  if (itemIndex_ < 0) {
    TTitlePanel::PaintValue(p, r);
    return;
  }
  PaintComboEntry(p, r.adjusted(1, 0, 0, 0), entries_[itemIndex_], listStyle_,
                  isEnabled() ? palette().color(QPalette::Text) : palette().color(QPalette::Dark));
}

void PaintComboEntry(QPainter& p, const QRect& r, const TComboEntry& entry, TListStyle style,
                     const QColor& textColour) {
  QRect text = r.adjusted(2, 0, -2, 0);
  const int sample = r.height();
  if (style == TListStyle::Colours) {
    const QRect swatch(r.left() + 2, r.top() + 2, sample - 2, r.height() - 4);
    p.fillRect(swatch, ColourFromValue(entry.value));
    p.setPen(QColor(96, 96, 96));
    // A one-pixel outline is drawn one pixel wider and higher than its rectangle, so it is shrunk
    // to stay on the swatch.
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
    text.setLeft(swatch.right() + 5);
  } else if (style == TListStyle::LinePatterns) {
    // In the combo's own value area the sample is shorter, so the entry's name still fits.
    const int length = std::min(sample + kPatternSampleExtra - 4, std::max(sample, r.width() / 2 - 4));
    // For a height of 18, a width of 200 gives the full 36 pixels, while a width of 60 gives 26.
    const QRect line(r.left() + 3, r.top(), length, r.height());
    DrawLinePattern(p, line, entry.value & 0xFFFF, textColour);
    text.setLeft(line.right() + 5);
  }
  p.setPen(textColour);
  p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
             p.fontMetrics().elidedText(entry.text, Qt::ElideRight, text.width()));
}

}  // namespace homara
