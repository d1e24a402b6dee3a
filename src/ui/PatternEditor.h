// The line-pattern editor (线型编辑器): the 16 bits of a line stipple as a row of cells, bit i
// in cell i, black when set; a click toggles a cell. Hosted modally for request 15.
#pragma once

#include <QWidget>
#include <cstdint>

namespace homara {

class TModalForm;

class TPatternEditer : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCells = 16;
  static constexpr int kCell = 11;

  explicit TPatternEditer(std::uint16_t pattern = 0, QWidget* parent = nullptr);

  void SetPattern(std::uint16_t pattern);
  std::uint16_t Pattern() const { return pattern_; }
  // The 176 x 11 cells, inside a one-pixel bevel, centred in the widget.
  QRect CellsRect() const;
  QRect CellRect(int i) const;

 signals:
  void Changed(std::uint16_t pattern);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::uint16_t pattern_;
};

// Runs the editor in the modal host (mode 3), preset to `pattern`; on 确定 the edited pattern
// replaces it and the answer is true.
bool RunPatternEditer(TModalForm& host, std::uint16_t& pattern);

}  // namespace homara
