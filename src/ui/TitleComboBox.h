// The title combo box: a title control whose value is chosen from the shared pop-up list. Plain
// lists commit the picked entry; a list in check mode keeps a tick per entry instead (the snap
// settings). Styles 3 and 4 show line-pattern samples and colour swatches.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "ui/TitlePanel.h"

namespace homara {

enum class TListStyle { Plain = 0, LinePatterns = 3, Colours = 4 };

struct TComboEntry {
  QString text;
  std::uint32_t value = 0;  // the colour (red lowest) or the 16-bit line pattern
  bool checked = false;
};

class TTitleComboBox : public TTitlePanel {
  Q_OBJECT
 public:
  explicit TTitleComboBox(QWidget* parent = nullptr);
  ~TTitleComboBox() override;

  // A GBK byte string of entries each ended by NUL; in styles 3 and 4 every entry's NUL is
  // followed by its 4-byte little-endian value. Set the style first.
  void SetChoices(std::string_view gbkList);
  void SetEntries(std::vector<TComboEntry> entries);
  const std::vector<TComboEntry>& Entries() const { return entries_; }
  void SetChecked(int index, bool checked);

  void SetItemIndex(int index);
  int ItemIndex() const { return itemIndex_; }
  void SetListStyle(TListStyle style);
  TListStyle ListStyle() const { return listStyle_; }
  void SetDropDownCount(int rows) { dropDownCount_ = std::max(1, rows); }
  int DropDownCount() const { return dropDownCount_; }
  void SetListWidthLocked(bool locked) { listWidthLocked_ = locked; }
  bool ListWidthLocked() const { return listWidthLocked_; }
  void SetCheckMode(bool on) { checkMode_ = on; }
  bool CheckMode() const { return checkMode_; }

  // Called with the entry and its tick whenever an entry is picked or its tick toggled, besides
  // the title receiver (which sees kind-8 combos only).
  void SetChoiceHandler(std::function<void(int index, bool checked)> handler) {
    handler_ = std::move(handler);
  }

  // Called right before the list opens, so that entries whose state lives elsewhere (the snap
  // switches) show what holds now.
  void SetBeforeDropDown(std::function<void()> refresh) { beforeDropDown_ = std::move(refresh); }

  void SetValue(const TPropertyInfo& info) override;
  void DropDown();
  bool DroppedDown() const;

  // From the pop-up list.
  void PickEntry(int index);
  void ToggleEntry(int index);

  // The width the list needs for the entries' texts and samples (before the lock and minimum).
  int NaturalListWidth(int rowHeight, bool scrollBar) const;

 protected:
  void ValuePressed(QMouseEvent* event) override;
  void ButtonPressed(QMouseEvent* event) override;
  void PaintValue(QPainter& p, const QRect& r) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void Choose(int index, bool checked);

  std::vector<TComboEntry> entries_;
  int itemIndex_ = -1;
  TListStyle listStyle_ = TListStyle::Plain;
  int dropDownCount_ = 8;
  bool listWidthLocked_ = false;
  bool checkMode_ = false;
  std::function<void(int, bool)> handler_;
  std::function<void()> beforeDropDown_;
};

// Draws one entry's sample (swatch or line pattern) and text into r; shared by the combo and the list.
void PaintComboEntry(QPainter& p, const QRect& r, const TComboEntry& entry, TListStyle style,
                     const QColor& textColour);

}  // namespace homara
