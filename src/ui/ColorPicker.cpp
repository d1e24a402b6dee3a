// See ColorPicker.h.
#include "ui/ColorPicker.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <algorithm>

#include "scene/ColorProperty.h"
#include "scene/PropertyInfo.h"
#include "ui/ControlGuard.h"
#include "ui/ControlPaint.h"
#include "ui/DialogHosts.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleEdit.h"
#include "ui/TitleReceiver.h"

namespace homara {
namespace {

// The sector products are kept whole by scaling with 60 x 255.
constexpr int kHueScale = 15300;

// a / b rounded, halves to even (a >= 0, b > 0).
int RoundDiv(int a, int b) {
  // An exact half goes to the even neighbour: 5 / 2 has q = 2 and stays 2, while 7 / 2 has q = 3
  // and becomes 4. Comparing twice the remainder with b keeps the test in integers.
  const int q = a / b;
  const int twice = 2 * (a % b);
  if (twice > b || (twice == b && (q & 1) != 0)) return q + 1;
  return q;
}

TPropertyInfo IntegerInfo(int value) {
  TPropertyInfo info = TPropertyInfo::Make(TPropertyKind::Integer, {});
  info.Value = value;
  return info;
}

QColor ToQColor(TRgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

TRgb HsvToRgb(int h, int s, int v) {
  // The remainder of a negative number is negative in C++, so 360 is added and the remainder taken
  // again: -30 becomes 330, and 360 becomes 0.
  h = ((h % 360) + 360) % 360;
  s = std::clamp(s, 0, 255);
  v = std::clamp(v, 0, 255);
  const auto byte = [](int x) { return static_cast<std::uint8_t>(x); };
  if (s == 0) return {byte(v), byte(v), byte(v)};
  const int f = h % 60;
  // p is the lowest component, q falls and t rises across the 60-degree sector. For h = 90, s =
  // 255, v = 200, f is 30, p is 0 and both q and t are 200 * 7650 / 15300 = 100, so sector 1 gives
  // (100, 200, 0). The largest product, 255 * 15300, fits easily in an int.
  const int p = v * (255 - s) / 255;
  const int q = v * (kHueScale - s * f) / kHueScale;
  const int t = v * (kHueScale - s * (60 - f)) / kHueScale;
  switch (h / 60) {
    case 0:
      return {byte(v), byte(t), byte(p)};
    case 1:
      return {byte(q), byte(v), byte(p)};
    case 2:
      return {byte(p), byte(v), byte(t)};
    case 3:
      return {byte(p), byte(q), byte(v)};
    case 4:
      return {byte(t), byte(p), byte(v)};
    // Only sector 5, hues 300 to 359, arrives here, since h was reduced to 0-359 above.
    default:
      return {byte(v), byte(p), byte(q)};
  }
}

THsv RgbToHsv(TRgb rgb) {
  const int r = rgb.r, g = rgb.g, b = rgb.b;
  const int max = std::max({r, g, b});
  const int min = std::min({r, g, b});
  const int delta = max - min;
  THsv hsv;
  hsv.v = max;
  // Black and greys leave with h and s at 0; going on would divide by a zero max or delta.
  if (max == 0 || delta == 0) return hsv;
  hsv.s = delta * 255 / max;
  // When two components share the maximum, either branch gives the same hue: yellow (255, 255, 0)
  // is 60 here and 120 - 60 in the green branch.
  if (r == max) {
    hsv.h = 60 * (g - b) / delta;
  } else if (g == max) {
    hsv.h = 120 + 60 * (b - r) / delta;
  } else {
    hsv.h = 240 + 60 * (r - g) / delta;
  }
  // Only the red branch can go below zero, when blue exceeds green: (255, 0, 128) gives 60 * -128
  // / 255 = -30, which becomes 330.
  if (hsv.h < 0) hsv.h += 360;
  return hsv;
}

// ---- Swatch ----

TColorSwatch::TColorSwatch(QWidget* parent) : QWidget(parent) {}

void TColorSwatch::SetColor(TRgb color) {
  color_ = color;
  update();
}

void TColorSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect().adjusted(1, 1, -1, -1), ToQColor(color_));
  DrawBevel(p, rect(), true);
}

void TColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
  // Acts on release inside the swatch, so a press can still be cancelled by dragging off before
  // letting go.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked(color_);
}

// ---- Colour area ----

TColorBox::TColorBox(QWidget* parent)
    : QWidget(parent),
      square_(kSide, kSide, QImage::Format_RGB32),
      bar_(kBarWidth, kSide, QImage::Format_RGB32) {
  // QRect::right() is the last column inside the rectangle, hence the + 1: the bar frame spans
  // columns 102 to 119, and the widget is 120 x 98.
  setFixedSize(BarFrame().right() + 1, kSide + 2);
  for (int i = 1; i <= kSide; ++i) {
    // Rows 1 to 96 span hues 0 to 359 in full saturation and value. The bar does not depend on the
    // chosen colour, so it is painted just once, here.
    const TRgb c = HsvToRgb(RoundDiv((i - 1) * 359, 95), 255, 255);
    for (int x = 0; x < kBarWidth; ++x) bar_.setPixel(x, i - 1, qRgb(c.r, c.g, c.b));
  }
  // SetColor redraws the square only when the hue row changes, and that row starts at 0. Without
  // this call a first colour in row 0 would show an image that was never filled.
  DrawSquare();
}

// Offsets 0 to 95 become hues 4 to 359: the top row gives 359 / 96, rounded to 4.
int TColorBox::SquareHue() const { return RoundDiv((hueOffset_ + 1) * 359, 96); }

void TColorBox::DrawSquare() {
  const int hue = SquareHue();
  // Rows grow in saturation downwards, columns in value rightwards.
  for (int r = 1; r <= kSide; ++r) {
    // Writing whole QRgb values into the scan line relies on the 32-bit Format_RGB32 chosen in the
    // constructor.
    auto* line = reinterpret_cast<QRgb*>(square_.scanLine(r - 1));
    const int s = (r - 1) * 255 / 95;
    for (int c = 1; c <= kSide; ++c) {
      const TRgb rgb = HsvToRgb(hue, s, (c - 1) * 255 / 95);
      line[c - 1] = qRgb(rgb.r, rgb.g, rgb.b);
    }
  }
}

void TColorBox::SetColor(TRgb color) {
  color_ = color;
  const THsv hsv = RgbToHsv(color);
  // Degrees are scaled to a row: hue 180 gives 180 * 95 / 360 = 47.5, which rounds to the even 48.
  // A grey has hue 0 and therefore moves the hue marker to the top.
  const int hueOffset = std::clamp(RoundDiv(hsv.h * 95, 360), 0, kSide - 1);
  column_ = std::clamp(RoundDiv(hsv.v * 95, 255), 0, kSide - 1);
  row_ = std::clamp(RoundDiv(hsv.s * 95, 255), 0, kSide - 1);
  // The square depends on the hue row alone, so a change of saturation or value needs only the
  // repaint below, not 96 x 96 new conversions.
  if (hueOffset != hueOffset_) {
    hueOffset_ = hueOffset;
    DrawSquare();
  }
  update();
}

void TColorBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect square = SquareFrame();
  const QRect bar = BarFrame();
  DrawBevel(p, square, true);
  DrawBevel(p, bar, true);
  p.drawImage(square.topLeft() + QPoint(1, 1), square_);
  p.drawImage(bar.topLeft() + QPoint(1, 1), bar_);

  // The cross leaves the picked pixel itself visible.
  const QPoint at = square.topLeft() + QPoint(1 + column_, 1 + row_);
  // The arms reach five pixels from the picked one; the clip keeps them off the bevel when the
  // marker sits near an edge. It has to be lifted again for the triangle, which lies outside the
  // square.
  p.setClipRect(square.adjusted(1, 1, -1, -1));
  p.setPen(Qt::white);
  p.drawLine(at.x() - 5, at.y(), at.x() - 2, at.y());
  p.drawLine(at.x() + 2, at.y(), at.x() + 5, at.y());
  p.drawLine(at.x(), at.y() - 5, at.x(), at.y() - 2);
  p.drawLine(at.x(), at.y() + 2, at.x(), at.y() + 5);
  p.setClipping(false);

  const int y = bar.top() + 1 + hueOffset_;
  const int tip = bar.left();
  const QPoint triangle[] = {{tip, y}, {tip - 3, y - 3}, {tip - 3, y + 3}};
  p.setPen(palette().color(QPalette::WindowText));
  p.setBrush(palette().color(QPalette::WindowText));
  p.drawPolygon(triangle, 3);
}

void TColorBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  if (SquareFrame().contains(pos)) {
    drag_ = TDrag::Square;
  } else if (BarFrame().adjusted(-kGap, 0, 0, 0).contains(pos)) {
    drag_ = TDrag::Bar;
  } else {
    return;
  }
  GuardQtEntry([&] { DragTo(pos); });
}

void TColorBox::mouseMoveEvent(QMouseEvent* event) {
  // The part chosen on press stays the target until release, so a pointer that leaves the square
  // or bar keeps moving the same marker, clamped to its edge.
  if (drag_ != TDrag::None) GuardQtEntry([&] { DragTo(event->position().toPoint()); });
}

void TColorBox::mouseReleaseEvent(QMouseEvent*) { drag_ = TDrag::None; }

void TColorBox::DragTo(const QPoint& pos) {
  if (drag_ == TDrag::Square) {
    const QPoint local = pos - SquareFrame().topLeft();
    // Position 0 is the frame line and 1 to 96 are the image, so clamping to that range and
    // subtracting 1 gives a valid 0-based offset even for a pointer outside the widget.
    column_ = std::clamp(local.x(), 1, kSide) - 1;
    row_ = std::clamp(local.y(), 1, kSide) - 1;
  } else {
    const int hue = std::clamp(pos.y() - BarFrame().top(), 1, kSide) - 1;
    // Moving sideways along the bar, or staying on the current row, neither redraws nor emits
    // Picked.
    if (hue == hueOffset_) return;
    hueOffset_ = hue;
    DrawSquare();
  }
  // Reads the colour the user sees under the marker, after any redraw for a new hue. A hue drag
  // keeps column and row, so in column 0 the result stays black whatever the hue.
  const QRgb pixel = square_.pixel(column_, row_);
  color_ = MakeRgb(static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                   static_cast<std::uint8_t>(qBlue(pixel)));
  update();
  emit Picked(color_);
}

// ---- Picker ----

TColorPicker::TColorPicker(bool withAlpha, QWidget* parent) : QWidget(parent), withAlpha_(withAlpha) {
  setObjectName(QStringLiteral("ColorPicker"));
  resize(kWidth, withAlpha ? kHeight : kHeight - kAlphaRowHeight);
  box_ = new TColorBox(this);
  box_->move(4, 3);
  // The markers stay where the drag put them. Placing them again from the colour would throw the
  // hue marker to the top as soon as the drag reached a grey or black, because those convert to
  // hue 0.
  connect(box_, &TColorBox::Picked, this, [this](TRgb c) { Take(c, false); });

  const int rowTop = 102;
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setRange(0, 100);
  slider_->setGeometry(5, rowTop + 2, 96, 14);
  slider_->setToolTip(QString::fromUtf8("透明度"));
  separator_ = new QFrame(this);
  static_cast<QFrame*>(separator_)->setFrameShape(QFrame::HLine);
  static_cast<QFrame*>(separator_)->setFrameShadow(QFrame::Sunken);
  separator_->setGeometry(2, rowTop + 18, kWidth - 4, 2);

  auto makeEdit = [this](int row, const char* title) {
    auto* edit = new TTitleEdit(this);
    edit->SetTitle(QString::fromUtf8(title));
    edit->SetTitleWidth(title[0] != '\0' ? 14 : 0);
    edit->SetButtonStyle(TButtonStyle::Spin);
    // The tag carries the row above the low 16 bits and the property kind within them.
    edit->SetTag((row << 16) | static_cast<int>(TPropertyKind::Integer));
    edits_[static_cast<std::size_t>(row)] = edit;
    return edit;
  };
  // The lower controls move up by the height of the missing row: top is 124 with transparency and
  // 104 without, matching the shorter widget.
  const int top = withAlpha ? rowTop + kAlphaRowHeight + 2 : rowTop + 2;
  const char* titles[] = {"R", "G", "B"};
  for (int row = kRowRed; row <= kRowBlue; ++row)
    makeEdit(row, titles[row])->setGeometry(4, top + row * 20, 66, kControlHeight);
  // Too narrow beside the track bar, the transparency edit shares the preview's column.
  TTitleEdit* transparency = makeEdit(kRowTransparency, "");
  transparency->setGeometry(74, top + 40, 54, kControlHeight);
  transparency->setToolTip(QString::fromUtf8("透明度"));
  // A slider move is what turns a percentage into alpha_; Notify uses this same path by setting
  // the slider.
  connect(slider_, &QSlider::valueChanged, this, [this](int percent) {
    alpha_ = PercentToAlpha(percent);
    edits_[kRowTransparency]->SetValue(IntegerInfo(percent));
    emit Changed();
  });
  preview_ = new TColorSwatch(this);
  preview_->setGeometry(74, top, 54, withAlpha ? 37 : 57);
  for (int i = 0; i < 8; ++i) {
    auto* preset = new TColorSwatch(this);
    preset->SetColor(StandardColor(i + 1));
    preset->setGeometry(4 + i * 16, top + 62, 14, 14);
    preset->setCursor(Qt::PointingHandCursor);
    connect(preset, &TColorSwatch::Clicked, this, [this](TRgb c) { Take(c, true); });
    presets_[static_cast<std::size_t>(i)] = preset;
  }
  // The transparency controls are hidden, not left out, so slider_ and all four edits exist in
  // both modes and SetColor needs no test for them.
  for (QWidget* w : {static_cast<QWidget*>(slider_), separator_, static_cast<QWidget*>(transparency)})
    w->setVisible(withAlpha);

  receiver_ =
      std::make_unique<TTitleReceiverScope>([this](int row, TPropertyInfo& info) { Notify(row, info); });
  // Comes last because it writes to the box, the slider, the edits and the preview, which must all
  // exist by now.
  SetColor(TRgb{}, 255);
}

// Defined here because the header only declares TTitleReceiverScope, and unique_ptr needs the
// complete type to delete it.
TColorPicker::~TColorPicker() = default;

void TColorPicker::SetColor(TRgb color, std::uint8_t alpha) {
  alpha_ = alpha;
  const int percent = AlphaToPercent(alpha);
  {
    // The slider's handler would set alpha_ back from the percentage, and 101 steps cannot hold
    // 256 alpha values. Blocking its signals keeps the exact alpha given, which is why the edit is
    // filled by hand below.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(percent);
  }
  edits_[kRowTransparency]->SetValue(IntegerInfo(percent));
  Take(color, true);
}

// Dragging, presets, typed components and SetColor all pass through here. Changed is emitted even
// when the colour is the same as before, so a listener must not count on a real difference.
void TColorPicker::Take(TRgb color, bool placeMarkers) {
  color_ = color;
  if (placeMarkers) box_->SetColor(color);
  ShowValues();
  emit Changed();
}

void TColorPicker::ShowValues() {
  edits_[kRowRed]->SetValue(IntegerInfo(color_.r));
  edits_[kRowGreen]->SetValue(IntegerInfo(color_.g));
  edits_[kRowBlue]->SetValue(IntegerInfo(color_.b));
  preview_->SetColor(color_);
}

void TColorPicker::Notify(int row, TPropertyInfo& info) {
  if (row < kRowRed || row > kRowTransparency) return;
  const bool typed = info.Kind == TPropertyKind::Integer;
  if (row == kRowTransparency) {
    // Setting the slider runs its valueChanged handler, which updates alpha_ and the edit and
    // emits Changed. An unchanged value emits nothing.
    if (typed) slider_->setValue(std::clamp(info.Value, 0, 100));
    // info also carries the answer back: the value actually in force, so a typed 150 returns as
    // 100 and a text that is no number returns as the old percentage.
    info = IntegerInfo(slider_->value());
    return;
  }
  if (typed) {
    const auto value = static_cast<std::uint8_t>(std::clamp(info.Value, 0, 255));
    // Starts from the current colour, so the two components not being edited keep their values.
    TRgb c = color_;
    (row == kRowRed ? c.r : row == kRowGreen ? c.g : c.b) = value;
    Take(c, true);
  }
  // A text that is not a number puts the component back.
  info = IntegerInfo(row == kRowRed ? color_.r : row == kRowGreen ? color_.g : color_.b);
}

bool RunColorPicker(TModalForm& host, bool withAlpha, std::uint32_t& rgba) {
  auto* picker = new TColorPicker(withAlpha);
  // Red is the lowest byte: 0x80FF0010 opens as red 16, green 0, blue 255 and, with transparency,
  // alpha 128.
  picker->SetColor(MakeRgb(static_cast<std::uint8_t>(rgba), static_cast<std::uint8_t>(rgba >> 8),
                           static_cast<std::uint8_t>(rgba >> 16)),
                   withAlpha ? static_cast<std::uint8_t>(rgba >> 24) : 255);
  host.SetMode(withAlpha ? 2 : 1);
  host.SetBox(picker);
  const bool confirmed = host.Run();
  if (confirmed) {
    // A value typed but not yet entered counts, as the user sees it in the edit.
    TSubmitEdit* edit = TSubmitEdit::Shared();
    for (int row = TColorPicker::kRowRed; row <= TColorPicker::kRowTransparency; ++row)
      if (edit->Host() == &picker->Edit(row)) edit->CommitHolder();
    // Without transparency the picker works with alpha 255, so the caller's own top byte is passed
    // along instead of that placeholder.
    rgba = withAlpha ? picker->Rgba() : ReplaceTopByte(picker->Rgba(), static_cast<std::uint8_t>(rgba >> 24));
  }
  // The picker is still read after Run returns, so the host lets go of it only here, on confirm
  // and cancel alike.
  host.SetBox(nullptr);
  return confirmed;
}

}  // namespace homara
