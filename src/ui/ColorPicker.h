// The colour picker (拾色器): a saturation/value square beside a hue bar (TColorBox), R/G/B edits,
// an optional transparency row, a preview swatch and eight preset swatches. Hosted modally for
// requests 8 and 9 and non-modally for the colour tools. HSV here is integer: hue 0-359 degrees,
// saturation and value 0-255.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "foundation/NumberUtils.h"

class QSlider;

namespace homara {

class TModalForm;
class TTitleEdit;
class TTitleReceiverScope;
struct TPropertyInfo;

struct THsv {
  int h = 0;  // 0-359
  int s = 0;  // 0-255
  int v = 0;  // 0-255
};
inline bool operator==(const THsv& a, const THsv& b) { return a.h == b.h && a.s == b.s && a.v == b.v; }

// Hue 360 counts as 0; inputs are clamped.
TRgb HsvToRgb(int h, int s, int v);
// A grey has hue 0.
THsv RgbToHsv(TRgb rgb);

// A filled swatch; clickable for the presets.
class TColorSwatch : public QWidget {
  Q_OBJECT
 public:
  explicit TColorSwatch(QWidget* parent = nullptr);
  void SetColor(TRgb color);
  TRgb Color() const { return color_; }

 signals:
  void Clicked(TRgb color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TRgb color_;
};

// The square (96 x 96 inside a 98 x 98 frame) and the hue bar (16 x 96 inside 18 x 98) to its
// right. Markers are kept as 0-based pixel offsets into the inner images.
class TColorBox : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSide = 96;
  static constexpr int kBarWidth = 16;
  static constexpr int kGap = 4;

  explicit TColorBox(QWidget* parent = nullptr);

  // Places the markers for a colour; the colour itself is kept as given.
  void SetColor(TRgb color);
  TRgb Color() const { return color_; }

  int HueOffset() const { return hueOffset_; }
  int ColumnOffset() const { return column_; }
  int RowOffset() const { return row_; }
  // The hue the square is drawn in: from the selected hue row (1-96).
  int SquareHue() const;

  const QImage& Square() const { return square_; }
  const QImage& HueBar() const { return bar_; }
  // The frames in this widget's coordinates; the inner images start one pixel in.
  QRect SquareFrame() const { return QRect(0, 0, kSide + 2, kSide + 2); }
  QRect BarFrame() const { return QRect(kSide + 2 + kGap, 0, kBarWidth + 2, kSide + 2); }

 signals:
  // A drag moved a marker; the colour was read back from the square.
  void Picked(TRgb color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class TDrag { None, Square, Bar };
  void DragTo(const QPoint& pos);
  void DrawSquare();

  QImage square_;
  QImage bar_;
  TRgb color_;
  int hueOffset_ = 0;
  int column_ = 0;
  int row_ = 0;
  TDrag drag_ = TDrag::None;
};

class TColorPicker : public QWidget {
  Q_OBJECT
 public:
  // Title-control rows of the edits.
  enum TRow : int { kRowRed = 0, kRowGreen = 1, kRowBlue = 2, kRowTransparency = 3 };
  static constexpr int kWidth = 132;
  static constexpr int kHeight = 208;  // with the transparency row
  static constexpr int kAlphaRowHeight = 20;

  explicit TColorPicker(bool withAlpha, QWidget* parent = nullptr);
  ~TColorPicker() override;

  void SetColor(TRgb color, std::uint8_t alpha = 255);
  TRgb Color() const { return color_; }
  std::uint8_t Alpha() const { return alpha_; }
  // R in the lowest byte, alpha in the highest.
  std::uint32_t Rgba() const { return PackRgba(color_.r, color_.g, color_.b, alpha_); }
  bool WithAlpha() const { return withAlpha_; }

  // Typed and spun values of the edits.
  void Notify(int row, TPropertyInfo& info);

  TColorBox& Box() const { return *box_; }
  TTitleEdit& Edit(int row) const { return *edits_[static_cast<std::size_t>(row)]; }
  QSlider& Transparency() const { return *slider_; }
  TColorSwatch& Preview() const { return *preview_; }
  TColorSwatch& Preset(int i) const { return *presets_[static_cast<std::size_t>(i)]; }

 signals:
  // Every change of colour or transparency (the non-modal owner follows it).
  void Changed();

 private:
  void Take(TRgb color, bool placeMarkers);
  void SetTransparency(int percent);
  void ShowValues();

  bool withAlpha_;
  TRgb color_;
  std::uint8_t alpha_ = 255;
  TColorBox* box_ = nullptr;
  QSlider* slider_ = nullptr;
  QWidget* separator_ = nullptr;
  std::array<TTitleEdit*, 4> edits_{};
  TColorSwatch* preview_ = nullptr;
  std::array<TColorSwatch*, 8> presets_{};
  std::unique_ptr<TTitleReceiverScope> receiver_;
};

// Runs the picker in the modal host (mode 1 without, 2 with transparency), preset to `rgba`;
// on 确定 the picked colour replaces `rgba` and the answer is true.
bool RunColorPicker(TModalForm& host, bool withAlpha, std::uint32_t& rgba);

}  // namespace homara
