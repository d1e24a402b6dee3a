// The command image list: one drawing per image, in image-index order, on the 16 x 16 grid.
// Half-pixel coordinates keep one-pixel lines sharp at the 16-pixel size.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <array>
#include <cmath>

#include "ui/Art.h"
#include "ui/ArtKit.h"
#include "ui/CommandDefs.h"

namespace homara {

using namespace art;

namespace {

using TDraw = void (*)(QPainter&);

// An invalid colour, QColor(), switches off the fill or the outline. The painter's pen and brush
// are restored, so a drawing can mix these helpers with its own settings.
void Poly(QPainter& p, std::initializer_list<QPointF> points, const QColor& fill, const QColor& line = Ink(),
          double width = 1.0) {
  p.save();
  p.setPen(line.isValid() ? Pen(line, width) : QPen(Qt::NoPen));
  p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
  p.drawPolygon(std::data(points), static_cast<int>(points.size()));
  p.restore();
}

// The caller's pen survives the call, which lets a drawing set one pen, use Line in between and
// carry on with the first.
void Line(QPainter& p, QPointF a, QPointF b, const QColor& color, double width = 1.0, bool dashed = false) {
  p.save();
  p.setPen(Pen(color, width, dashed));
  p.drawLine(a, b);
  p.restore();
}

// As in Poly, QColor() means no fill or no outline; `dashed` affects just the outline.
void Box(QPainter& p, QRectF r, const QColor& fill, const QColor& line = Ink(), double width = 1.0,
         bool dashed = false) {
  p.save();
  p.setPen(line.isValid() ? Pen(line, width, dashed) : QPen(Qt::NoPen));
  p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
  p.drawRect(r);
  p.restore();
}

// --- View -------------------------------------------------------------------------------------

void Orthogonal(QPainter& p) { IsoCube(p, QRectF(2.5, 1.5, 11, 13), BlueLight(), Blue(), BlueDark()); }

// The edges that recede are shorter, unlike the equal ones of the isometric cube: the top face
// narrows from 8 units in front to 6 at the back, and the right face from 8 high to 6. The front
// goes last so that its outline lies over the shared edges.
void Perspective(QPainter& p) {
  Poly(p, {{1.5, 6.5}, {9.5, 6.5}, {14.5, 2.5}, {8.5, 2.5}}, BlueLight());
  Poly(p, {{9.5, 6.5}, {14.5, 2.5}, {14.5, 8.5}, {9.5, 14.5}}, BlueDark());
  Poly(p, {{1.5, 6.5}, {9.5, 6.5}, {9.5, 14.5}, {1.5, 14.5}}, Blue());
}

void ZoomExtents(QPainter& p) {
  p.setPen(Pen(Blue(), 1.2));
  // The four brackets share these values: corners at 1 and 15 with arms of 3.5, so the frame stays
  // symmetric about 8 when one of them changes.
  const double a = 1.0, b = 15.0, l = 3.5;
  p.drawPolyline(QPolygonF({{a, a + l}, {a, a}, {a + l, a}}));
  p.drawPolyline(QPolygonF({{b - l, a}, {b, a}, {b, a + l}}));
  p.drawPolyline(QPolygonF({{a, b - l}, {a, b}, {a + l, b}}));
  p.drawPolyline(QPolygonF({{b - l, b}, {b, b}, {b, b - l}}));
  Magnifier(p, {7.0, 7.0}, 3.6, 4.6);
}

void AreaZoom(QPainter& p) {
  Box(p, QRectF(1.5, 1.5, 9, 7), QColor(), Ink(), 1.0, true);
  // Painted after the dashed frame, since the opaque lens has to hide the frame's lower right
  // corner.
  Magnifier(p, {9.8, 9.8}, 3.4, 4.2);
}

void RealTimeZoom(QPainter& p) {
  Magnifier(p, {6.5, 6.5}, 5.0, 4.6);
  // The plus sign is centred on the lens at (6.5, 6.5) and reaches half its radius of 5 each way.
  // It has to follow Magnifier, whose glass is filled and would cover it.
  Line(p, {4.0, 6.5}, {9.0, 6.5}, Ink(), 1.4);
  Line(p, {6.5, 4.0}, {6.5, 9.0}, Ink(), 1.4);
}

void PanView(QPainter& p) { Hand(p, QRectF(0, 0, 16, 16)); }

void Dolly(QPainter& p) {
  Eye(p, {8.0, 4.2}, 12.0, false);
  // The arrow is 7.3 long and its two heads take 3.8 each, so they meet in the middle and hide the
  // shaft. Shorter heads are needed if the shaft is to show.
  Arrow(p, {8.0, 8.2}, {8.0, 15.5}, Blue(), 1.6, 3.8, true);
}

void TurnView(QPainter& p) {
  Eye(p, {8.0, 8.0}, 8.0, false);
  // The negative span runs clockwise: from 200 degrees, at the left and a little low, over the top
  // and down to -90. The head therefore sits at the bottom, (8, 14.4), and points left.
  CircularArrow(p, {8.0, 8.0}, 6.4, 200, -290, Blue(), 1.4, 3.6);
}

void Orbit(QPainter& p) {
  const QRectF ring(0.8, 5.3, 14.4, 5.4);
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Blue(), 1.2));
  // QPainter::drawArc counts in sixteenths of a degree, hence the factor 16. This upper half of
  // the ring is drawn before the ball, which hides its middle, so it seems to pass behind.
  p.drawArc(ring, 0, 180 * 16);
  QRadialGradient ball(QPointF(6.5, 6.0), 6.0);
  ball.setColorAt(0, White());
  ball.setColorAt(1, Gray());
  p.setPen(Pen(Ink(), 0.9));
  p.setBrush(ball);
  p.drawEllipse(QPointF(8.0, 8.0), 4.3, 4.3);
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Blue(), 1.2));
  // The near half is drawn over the ball. It sweeps 150 degrees instead of 180 and ends at about
  // (14.2, 9.4), which leaves the last stretch to the arrow head.
  p.drawArc(ring, 180 * 16, 150 * 16);
  ArrowHead(p, {14.4, 9.0}, -50, 3.5, Blue());
}

void AlignView(QPainter& p) {
  Poly(p, {{1.5, 14.5}, {10.5, 14.5}, {14.5, 9.5}, {5.5, 9.5}}, BlueLight());
  Eye(p, {8.0, 2.6}, 9.0, false);
  // The tip at y 11.8 lies close to the middle of the plane, which spans 9.5 to 14.5, so the arrow
  // seems to land on it.
  Arrow(p, {8.0, 5.0}, {8.0, 11.8}, Red(), 1.4, 3.4);
}

void Wander(QPainter& p) {
  // A walking figure, as on a pedestrian sign.
  QPen limb(Blue(), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(limb);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{4.6, 8.6}, {6.4, 6.2}, {8.8, 5.6}, {11.2, 8.2}}));
  // The trunk ends at (7.6, 9.8), which is also the middle point of the leg line below. Move both
  // together or the figure comes apart at the hip.
  p.drawLine(QPointF(8.8, 5.4), QPointF(7.6, 9.8));
  p.drawPolyline(QPolygonF({{4.2, 14.8}, {5.6, 12.0}, {7.6, 9.8}, {10.0, 12.2}, {10.4, 15.0}}));
  // Without a pen the head keeps its radius of 1.9; the limb pen would add 1.1 all round.
  p.setPen(Qt::NoPen);
  p.setBrush(Blue());
  p.drawEllipse(QPointF(9.6, 2.4), 1.9, 1.9);
}

// The six preset views: a cube whose viewed face is blue. Faces on the far side show through
// the near ones, whose edges to them are dashed.
enum TFace { kTop, kBottom, kFront, kBack, kLeft, kRight };

void PresetCube(QPainter& p, TFace face) {
  // Corners are numbered alike on both levels: 0 far, 1 right, 2 near, 3 left. Each b corner lies
  // 7 units below its t corner. The near top corner t2 (8, 7.5) and the hidden b0 (8, 8.5) almost
  // coincide, so mixing them up is easy to overlook.
  const QPointF t0(8, 1.5), t1(14.5, 4.5), t2(8, 7.5), t3(1.5, 4.5);
  const QPointF b0(8, 8.5), b1(14.5, 11.5), b2(8, 14.5), b3(1.5, 11.5);
  // An opaque silhouette first, so that the far face shows through frosted near faces.
  Poly(p, {t0, t1, b1, b2, b3, t3}, GrayLight(), QColor());
  // The three hidden faces all touch b0. They are painted before the near faces, as the
  // translucent glass must lie over the blue.
  if (face == kBottom) Poly(p, {b0, b1, b2, b3}, Blue(), QColor());
  if (face == kBack) Poly(p, {t0, t1, b1, b0}, Blue(), QColor());
  if (face == kLeft) Poly(p, {t3, t0, b0, b3}, Blue(), QColor());
  const bool far = face == kBottom || face == kBack || face == kLeft;
  // An alpha of 90 out of 255 covers about a third, so a blue far face stays visible. When the
  // viewed face is a near one there is nothing to show through, and the other near faces are
  // opaque.
  const QColor glass = far ? QColor(255, 255, 255, 90) : GrayLight();
  Poly(p, {t0, t1, t2, t3}, face == kTop ? Blue() : glass, QColor());
  Poly(p, {t3, t2, b2, b3}, face == kFront ? Blue() : glass, QColor());
  Poly(p, {t2, t1, b1, b2}, face == kRight ? Blue() : glass, QColor());
  if (far) {
    // These edges meet at the hidden corner b0. They go over the glass, or it would fade them.
    p.setPen(Pen(Ink(), 0.7, true));
    p.drawLine(b0, b1);
    p.drawLine(b0, b3);
    p.drawLine(t0, b0);
  }
  // Faces are filled without outlines and the visible edges are drawn here at the end, so no later
  // fill can cover half of an edge.
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Ink(), 0.9));
  p.drawPolygon(QPolygonF({t0, t1, b1, b2, b3, t3}));
  p.drawPolyline(QPolygonF({t3, t2, t1}));
  p.drawLine(t2, b2);
}

// The image table holds plain functions that take just a painter, so each preset needs a small
// wrapper to supply its face.
void TopView(QPainter& p) { PresetCube(p, kTop); }
void BottomView(QPainter& p) { PresetCube(p, kBottom); }
void FrontView(QPainter& p) { PresetCube(p, kFront); }
void BackView(QPainter& p) { PresetCube(p, kBack); }
void LeftView(QPainter& p) { PresetCube(p, kLeft); }
void RightView(QPainter& p) { PresetCube(p, kRight); }

// --- Standard ----------------------------------------------------------------------------------

void Snap(QPainter& p) {
  QPainterPath magnet;
  magnet.moveTo(2.0, 2.0);
  magnet.lineTo(6.0, 2.0);
  magnet.lineTo(6.0, 8.5);
  // The inner curve starts at the left of its rectangle, (6, 8.5), where the path already is, and
  // sweeps counter-clockwise through the bottom to (10, 8.5).
  magnet.arcTo(QRectF(6.0, 6.5, 4.0, 4.0), 180, 180);
  magnet.lineTo(10.0, 2.0);
  magnet.lineTo(14.0, 2.0);
  magnet.lineTo(14.0, 8.5);
  // The outer curve goes back the other way, clockwise from (14, 8.5) through the bottom to (2,
  // 8.5). A positive sweep here would run over the top of the circle and across the poles.
  magnet.arcTo(QRectF(2.0, 2.5, 12.0, 12.0), 0, -180);
  magnet.closeSubpath();
  p.setPen(Pen(Ink(), 0.9));
  p.setBrush(Red());
  p.drawPath(magnet);
  Box(p, QRectF(2.0, 2.0, 4.0, 2.6), GrayLight(), Ink(), 0.9);
  Box(p, QRectF(10.0, 2.0, 4.0, 2.6), GrayLight(), Ink(), 0.9);
}

void Orthogonal90(QPainter& p) {
  Arrow(p, {3.0, 13.0}, {3.0, 1.0}, Blue(), 1.5, 3.8);
  Arrow(p, {3.0, 13.0}, {15.0, 13.0}, Blue(), 1.5, 3.8);
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Red(), 1.0));
  // Together with the two arrows, which start at (3, 13), this closes a square of 4.5 units: the
  // usual mark of a right angle.
  p.drawPolyline(QPolygonF({{3.0, 8.5}, {7.5, 8.5}, {7.5, 13.0}}));
}

void OpenFolder(QPainter& p) {
  Poly(p, {{1.5, 3.5}, {5.5, 3.5}, {7.0, 5.0}, {12.5, 5.0}, {12.5, 13.5}, {1.5, 13.5}}, Orange());
  // The front flap shares the bottom edge from (1.5, 13.5) to (12.5, 13.5) with the back and is
  // painted later, so it hides the back's lower part.
  Poly(p, {{1.5, 13.5}, {4.0, 7.5}, {15.0, 7.5}, {12.5, 13.5}}, Yellow());
}

void SaveDisk(QPainter& p) {
  Poly(p, {{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}, Blue(), BlueDark());
  Box(p, QRectF(4.5, 1.5, 7, 4.5), GrayLight(), BlueDark(), 0.8);
  Box(p, QRectF(8.5, 2.5, 1.8, 2.5), BlueDark(), QColor());
  Box(p, QRectF(3.5, 8.5, 9, 6), White(), BlueDark(), 0.8);
  Line(p, {5.0, 10.5}, {11.0, 10.5}, Gray(), 0.8);
  Line(p, {5.0, 12.5}, {11.0, 12.5}, Gray(), 0.8);
}

void Cut(QPainter& p) {
  Poly(p, {{4.6, 1.0}, {5.8, 0.8}, {10.0, 10.2}, {8.8, 10.9}}, GrayLight(), Ink(), 0.8);
  // This blade and its handle mirror the first ones about x = 8: 4.6 becomes 11.4 and 10.0 becomes
  // 6.0. Change both sides alike to keep the scissors symmetric.
  Poly(p, {{11.4, 1.0}, {10.2, 0.8}, {6.0, 10.2}, {7.2, 10.9}}, GrayLight(), Ink(), 0.8);
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Red(), 1.6));
  p.drawEllipse(QPointF(4.6, 12.6), 2.4, 2.4);
  p.drawEllipse(QPointF(11.4, 12.6), 2.4, 2.4);
  Vertex(p, {8.0, 7.4}, Ink(), 1.4);
}

// Lines are 2 units apart and the bottom is included, so a height of 2 gives two lines, 4 gives
// three and 6 gives four. A height of 0 still gives one.
void TextLines(QPainter& p, QRectF r) {
  for (double y = r.top(); y <= r.bottom(); y += 2.0) Line(p, {r.left(), y}, {r.right(), y}, Blue(), 0.8);
}

void Copy(QPainter& p) {
  Box(p, QRectF(1.5, 1.5, 8, 10), White(), Ink(), 0.9);
  TextLines(p, QRectF(3.0, 4.0, 5.0, 2.0));
  // The second sheet is opaque and comes after the first one's text, so it cuts those lines off at
  // x 6.5 as a sheet lying on top would.
  Box(p, QRectF(6.5, 4.5, 8, 10), White(), Ink(), 0.9);
  TextLines(p, QRectF(8.0, 7.0, 5.0, 6.0));
}

void Paste(QPainter& p) {
  Box(p, QRectF(2.5, 2.5, 9, 12), Brown(), Ink(), 0.9);
  Box(p, QRectF(4.5, 1.0, 5, 3), GrayLight(), Ink(), 0.8);
  Box(p, QRectF(7.5, 6.5, 7, 8), White(), Ink(), 0.9);
  TextLines(p, QRectF(9.0, 9.0, 4.0, 4.0));
}

void UndoArrow(QPainter& p) {
  QPainterPath path;
  path.moveTo(12.8, 14.0);
  // The last control point has the same y as the end, 4.8, so the curve arrives horizontally and
  // runs straight into the head. The head's base is at 0.8 + 5.6 = 6.4, which covers the line's
  // end at 6.0.
  path.cubicTo(15.5, 8.5, 12.5, 4.8, 6.0, 4.8);
  p.setBrush(Qt::NoBrush);
  QPen pen = Pen(Blue(), 2.0);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.drawPath(path);
  ArrowHead(p, {0.8, 4.8}, 180, 5.6, Blue());
}

void Undo(QPainter& p) { UndoArrow(p); }

void Redo(QPainter& p) {
  p.save();
  // Moving by 16 before flipping maps x to 16 - x, so the head's tip goes from 0.8 to 15.2. In the
  // opposite order the picture would land at negative x, outside the grid.
  p.translate(16, 0);
  p.scale(-1, 1);
  UndoArrow(p);
  p.restore();
}

void Pointer(QPainter& p) {
  Poly(p, {{3.5, 1.0}, {3.5, 13.0}, {6.3, 10.4}, {8.5, 15.0}, {10.5, 14.0}, {8.4, 9.6}, {12.2, 9.6}}, White(),
       Ink(), 1.0);
}

void Eraser(QPainter& p) {
  Poly(p, {{1.5, 10.5}, {6.5, 5.5}, {11.0, 10.0}, {6.0, 15.0}}, QColor(250, 215, 225));
  Poly(p, {{6.5, 5.5}, {10.0, 2.0}, {14.5, 6.5}, {11.0, 10.0}}, Red());
  Line(p, {6.0, 15.0}, {15.0, 15.0}, Gray(), 1.0);
}

// --- Drawing -----------------------------------------------------------------------------------

void DrawLine(QPainter& p) {
  Line(p, {1.5, 14.5}, {5.0, 11.0}, Blue(), 1.4);
  Vertex(p, {1.8, 14.2}, Blue());
  // The pencil's tip is the end of the line, (5, 11); both must move together for the pencil to
  // look as if it were drawing.
  Pencil(p, {5.0, 11.0}, {14.6, 1.4});
}

void DrawRect(QPainter& p) {
  Box(p, QRectF(1.5, 3.5, 13, 9), BlueLight(), Blue(), 1.4);
  // The marks sit on opposite corners of the box, the second at 1.5 + 13 and 3.5 + 9. They have to
  // follow any change to the rectangle.
  Vertex(p, {1.5, 3.5}, White());
  Vertex(p, {14.5, 12.5}, White());
}

void DrawCircle(QPainter& p) {
  p.setPen(Pen(Blue(), 1.4));
  p.setBrush(BlueLight());
  p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
  // The line is about 5.9 long and the ring 6.3 in radius with a 1.4 pen, so it ends within the
  // ring's stroke.
  Line(p, {8, 8}, {13.0, 4.8}, Ink(), 0.8);
  Vertex(p, {8, 8}, White());
}

void Sketch(QPainter& p) {
  QPainterPath path;
  path.moveTo(1.0, 13.0);
  path.cubicTo(3.0, 6.0, 5.0, 16.0, 7.5, 11.0);
  // The stroke leaves (7.5, 11) in the direction it arrived, (2.5, -5) before and (1.5, -3) after,
  // so the two curves join without a kink.
  path.cubicTo(9.0, 8.0, 8.0, 6.5, 9.5, 6.0);
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Blue(), 1.4));
  p.drawPath(path);
  Pencil(p, {9.5, 6.0}, {15.0, 0.5}, 3.0);
}

// --- Modify ------------------------------------------------------------------------------------

void Move(QPainter& p) {
  // Four arrows of equal length, 7.4, leave the centre; the tips at 0.6 and 15.4 stay inside the
  // grid.
  Arrow(p, {8, 8}, {8, 0.6}, Blue(), 1.5, 3.8);
  Arrow(p, {8, 8}, {8, 15.4}, Blue(), 1.5, 3.8);
  Arrow(p, {8, 8}, {0.6, 8}, Blue(), 1.5, 3.8);
  Arrow(p, {8, 8}, {15.4, 8}, Blue(), 1.5, 3.8);
}

void Rotate(QPainter& p) {
  // The arrow runs clockwise from the upper left almost full circle to the leftmost point (2.4,
  // 8.5). The 60 degrees left open keep the head apart from the tail.
  CircularArrow(p, {8, 8.5}, 5.6, 120, -300, Blue(), 1.7, 4.2);
  Vertex(p, {8, 8.5}, Red(), 2.4);
}

void Scale(QPainter& p) {
  Box(p, QRectF(1.5, 1.5, 13, 13), QColor(), Gray(), 1.0, true);
  Box(p, QRectF(1.5, 8.5, 6, 6), Blue(), Ink(), 0.9);
  // The arrow links the small box's free corner (7.5, 8.5) to the matching corner of the dashed
  // outline. Both boxes share the lower left corner, which stays fixed as the size grows.
  Arrow(p, {7.5, 8.5}, {14.0, 2.0}, Red(), 1.3, 3.8);
}

void Mirror(QPainter& p) {
  Poly(p, {{1.5, 13.5}, {6.5, 13.5}, {6.5, 3.5}}, Blue());
  // The points mirror the first triangle about the red axis at x = 8: 1.5 becomes 14.5 and 6.5
  // becomes 9.5.
  Poly(p, {{14.5, 13.5}, {9.5, 13.5}, {9.5, 3.5}}, BlueLight(), Blue());
  Line(p, {8, 0.5}, {8, 15.5}, Red(), 1.0, true);
}

void Bevel(QPainter& p) {
  // The dashes show the corner that was cut off at (13.5, 13.5). The cut takes 5.5 units from each
  // side, so the slope runs at 45 degrees.
  Line(p, {8.0, 13.5}, {13.5, 13.5}, Gray(), 1.0, true);
  Line(p, {13.5, 13.5}, {13.5, 8.0}, Gray(), 1.0, true);
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Blue(), 1.5));
  p.drawPolyline(QPolygonF({{1.0, 13.5}, {8.0, 13.5}, {13.5, 8.0}, {13.5, 1.0}}));
  Vertex(p, {8.0, 13.5}, Red());
  Vertex(p, {13.5, 8.0}, Red());
}

void Trim(QPainter& p) {
  Line(p, {7.5, 0.5}, {7.5, 15.5}, Ink(), 1.2);
  Line(p, {0.5, 8.5}, {7.5, 8.5}, Blue(), 1.5);
  // The part beyond the cutting line is red and dashed, with a cross above it, to show that it
  // goes; the solid blue part stays.
  Line(p, {7.5, 8.5}, {15.0, 8.5}, Red(), 1.3, true);
  Line(p, {10.5, 4.0}, {14.0, 7.0}, Red(), 1.2);
  Line(p, {14.0, 4.0}, {10.5, 7.0}, Red(), 1.2);
}

void Extend(QPainter& p) {
  Line(p, {14.0, 0.5}, {14.0, 15.5}, Ink(), 1.2);
  Line(p, {1.0, 8.5}, {6.5, 8.5}, Blue(), 1.5);
  Line(p, {6.5, 8.5}, {9.5, 8.5}, Blue(), 1.3, true);
  // The tip at 13.4 touches the left side of the boundary line, which is centred on 14.0 with a
  // width of 1.2. The head's base at 9.4 meets the end of the dashes at 9.5.
  ArrowHead(p, {13.4, 8.5}, 0, 4.0, Red());
}

void InsertPoint(QPainter& p) {
  Line(p, {1.0, 13.0}, {15.0, 6.0}, Blue(), 1.4);
  // The new point is the exact middle of the blue line: (1 + 15) / 2 = 8 and (13 + 6) / 2 = 9.5.
  // If the line's ends change, compute it again.
  Vertex(p, {8.0, 9.5}, Red(), 3.4);
  Line(p, {2.0, 4.0}, {7.0, 4.0}, Green(), 1.6);
  Line(p, {4.5, 1.5}, {4.5, 6.5}, Green(), 1.6);
}

void BreakLines(QPainter& p) {
  Line(p, {1.0, 13.0}, {6.0, 9.0}, Blue(), 1.5);
  Line(p, {10.0, 7.0}, {15.0, 3.0}, Blue(), 1.5);
  Vertex(p, {6.0, 9.0}, Red());
  Vertex(p, {10.0, 7.0}, Red());
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Orange(), 1.1));
  p.drawPolyline(QPolygonF({{9.5, 1.0}, {7.0, 5.0}, {9.0, 5.5}, {6.5, 10.5}}));
}

void BreakApart(QPainter& p) {
  const QColor c = Blue();
  Line(p, {4.0, 1.5}, {12.0, 1.5}, c, 1.5);
  Line(p, {4.0, 14.5}, {12.0, 14.5}, c, 1.5);
  Line(p, {1.5, 4.0}, {1.5, 12.0}, c, 1.5);
  Line(p, {14.5, 4.0}, {14.5, 12.0}, c, 1.5);
  // Each of the four sides has its own two end marks, eight in all. The sides stop 2.5 units short
  // of the corners, so no two share an end.
  for (QPointF v : {QPointF(4, 1.5), QPointF(12, 1.5), QPointF(4, 14.5), QPointF(12, 14.5), QPointF(1.5, 4),
                    QPointF(1.5, 12), QPointF(14.5, 4), QPointF(14.5, 12)}) {
    Vertex(p, v, White(), 2.2);
  }
  Box(p, QRectF(5.5, 5.5, 5, 5), Red(), QColor());
}

void Weld(QPainter& p) {
  Line(p, {1.0, 14.0}, {8.0, 9.0}, Blue(), 1.5);
  Line(p, {8.0, 9.0}, {15.0, 14.0}, Blue(), 1.5);
  p.setPen(Pen(Orange(), 1.1));
  // Angles are negative because y grows downwards, so the sparks fly up from the joint at (8, 9).
  // The one at -90 runs from (8, 6.4) to (8, 2.8). Starting 2.6 out keeps them clear of the yellow
  // bead of radius 2.
  for (double a : {-150.0, -120.0, -90.0, -60.0, -30.0}) {
    const double r = qDegreesToRadians(a);
    p.drawLine(QPointF(8 + 2.6 * std::cos(r), 9 + 2.6 * std::sin(r)),
               QPointF(8 + 6.2 * std::cos(r), 9 + 6.2 * std::sin(r)));
  }
  p.setPen(Pen(Ink(), 0.8));
  p.setBrush(Yellow());
  p.drawEllipse(QPointF(8.0, 9.0), 2.0, 2.0);
}

void Coplanar(QPainter& p) {
  Poly(p, {{0.5, 15.0}, {11.0, 15.0}, {15.5, 11.0}, {5.0, 11.0}}, BlueLight());
  const QPointF points[3] = {{3.0, 2.5}, {8.0, 6.5}, {13.0, 1.0}};
  for (const QPointF& v : points) {
    // The arrows start at different heights but all stop at y 12.6, inside the plane, as
    // flattening calls for. The mark follows its arrow to cover the start of the shaft.
    Arrow(p, v, {v.x(), 12.6}, Red(), 1.0, 2.8);
    Vertex(p, v, Red(), 2.6);
  }
}

void Offset(QPainter& p) {
  // The dashed square lies 4 units outside the solid one on each side: 5.5 - 1.5 and 14.5 - 10.5.
  Box(p, QRectF(1.5, 1.5, 13, 13), QColor(), Blue(), 1.2, true);
  Box(p, QRectF(5.5, 5.5, 5, 5), BlueLight(), Blue(), 1.4);
  Arrow(p, {10.5, 10.5}, {14.0, 14.0}, Red(), 1.1, 3.0);
  Arrow(p, {5.5, 5.5}, {2.0, 2.0}, Red(), 1.1, 3.0);
}

void Boolean(QPainter& p) {
  QPainterPath a, b;
  a.addEllipse(QPointF(5.8, 8), 5.0, 5.0);
  b.addEllipse(QPointF(10.2, 8), 5.0, 5.0);
  p.setPen(Qt::NoPen);
  p.setBrush(Blue());
  // The common part is computed as a path of its own and filled without a pen. The centres are 4.4
  // apart with radii of 5, so it spans x 5.2 to 10.8. Both full outlines follow on top.
  p.drawPath(a.intersected(b));
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Ink(), 1.0));
  p.drawPath(a);
  p.drawPath(b);
}

void Explode(QPainter& p) {
  Poly(p,
       {{8, 4.0},
        {9.2, 6.6},
        {12.0, 6.0},
        {10.0, 8.0},
        {12.0, 10.0},
        {9.2, 9.4},
        {8, 12.0},
        {6.8, 9.4},
        {4.0, 10.0},
        {6.0, 8.0},
        {4.0, 6.0},
        {6.8, 6.6}},
       Yellow(), Orange(), 0.8);
  IsoCube(p, QRectF(0.5, 0.5, 5.5, 6), BlueLight(), Blue(), BlueDark());
  IsoCube(p, QRectF(10.0, 0.5, 5.5, 6), BlueLight(), Blue(), BlueDark());
  IsoCube(p, QRectF(5.5, 10.0, 5.5, 6), BlueLight(), Blue(), BlueDark());
}

void Measure(QPainter& p) {
  p.save();
  // The ruler is laid out around (0, 0) and turned about the middle of the grid, so the code below
  // can treat it as horizontal.
  p.translate(8, 8);
  p.rotate(-45);
  Box(p, QRectF(-8.5, -2.8, 17, 5.6), Yellow(), Ink(), 0.9);
  p.setPen(Pen(Ink(), 0.8));
  for (int i = -3; i <= 3; ++i) {
    const double x = i * 2.2;
    // Even ticks are 3.0 long and odd ones 1.6. Comparing the remainder with 0 also works for
    // negative i, where -3 % 2 is -1.
    p.drawLine(QPointF(x, -2.8), QPointF(x, i % 2 == 0 ? 0.2 : -1.2));
  }
  p.restore();
}

void FirstNode(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Blue(), 1.3));
  p.drawPolyline(QPolygonF({{2.5, 14.0}, {7.0, 9.0}, {10.5, 12.5}, {14.5, 6.0}}));
  Vertex(p, {7.0, 9.0}, White(), 2.2);
  Vertex(p, {10.5, 12.5}, White(), 2.2);
  Vertex(p, {14.5, 6.0}, White(), 2.2);
  Line(p, {2.5, 14.0}, {2.5, 1.0}, Ink(), 1.0);
  Poly(p, {{2.5, 1.0}, {8.5, 3.0}, {2.5, 5.5}}, Green(), Ink(), 0.7);
  // The start mark is larger than the other nodes and comes last, so it covers both the pole's
  // foot and the line's end.
  Vertex(p, {2.5, 14.0}, Green(), 3.2);
}

void Reverse(QPainter& p) {
  Arrow(p, {1.0, 4.5}, {15.0, 4.5}, Blue(), 1.6, 4.2);
  Arrow(p, {15.0, 11.5}, {1.0, 11.5}, Red(), 1.6, 4.2);
}

void PaintBucket(QPainter& p) {
  Poly(p, {{1.5, 8.0}, {7.0, 2.5}, {12.5, 8.0}, {7.0, 13.5}}, GrayLight());
  Poly(p, {{1.5, 8.0}, {7.0, 2.5}, {8.8, 4.3}, {3.3, 9.8}}, Gray());
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Ink(), 0.9));
  // Half a circle of radius 3.5 around (7.5, 3.0) makes the handle; starting at 0 and turning
  // counter-clockwise gives the upper half.
  p.drawArc(QRectF(4.0, -0.5, 7.0, 7.0), 0, 180 * 16);
  QPainterPath paint;
  // The spill begins at the bucket's right corner (12.5, 8). Both must move together or the paint
  // hangs in the air.
  paint.moveTo(12.5, 8.0);
  paint.cubicTo(15.5, 9.0, 15.5, 12.0, 14.2, 14.5);
  paint.cubicTo(13.0, 15.5, 12.0, 13.5, 13.0, 11.0);
  paint.closeSubpath();
  p.setPen(Pen(Ink(), 0.6));
  p.setBrush(Red());
  p.drawPath(paint);
}

// --- Mesh --------------------------------------------------------------------------------------

void RegionShape(QPainterPath& path) {
  path.moveTo(1.5, 12.5);
  path.lineTo(3.5, 2.5);
  path.lineTo(11.0, 1.5);
  path.lineTo(14.5, 8.5);
  path.lineTo(9.0, 14.5);
  path.closeSubpath();
}

void Region(QPainter& p) {
  QPainterPath path;
  RegionShape(path);
  p.setPen(Pen(BlueDark(), 1.2));
  p.setBrush(Blue());
  p.drawPath(path);
}

void NestedRegion(QPainter& p) {
  QPainterPath path;
  RegionShape(path);
  path.addRect(QRectF(5.5, 5.5, 5, 5));
  // The inner square is crossed twice under this rule and stays empty. It has to be in the same
  // path as the outline. Both run clockwise, so winding fill would paint the hole.
  path.setFillRule(Qt::OddEvenFill);
  p.setPen(Pen(BlueDark(), 1.2));
  p.setBrush(Blue());
  p.drawPath(path);
}

void Loft(QPainter& p) {
  QPainterPath spine;
  spine.moveTo(2.5, 13.5);
  spine.cubicTo(2.5, 6.0, 8.0, 3.5, 12.5, 3.5);
  QPainterPathStroker stroker;
  stroker.setWidth(4.6);
  stroker.setCapStyle(Qt::FlatCap);
  p.setPen(Pen(BlueDark(), 0.9));
  p.setBrush(BlueLight());
  // The stroker turns the curve into the outline of a band 4.6 wide, which can then have both a
  // fill and an edge; a thick pen alone would give one colour.
  p.drawPath(stroker.createStroke(spine).simplified());
  p.setBrush(Blue());
  // The ellipse's half-height of 2.3 is half the band's width, so it closes the band's open end.
  p.drawEllipse(QPointF(12.8, 3.5), 1.6, 2.3);
  Line(p, {0.5, 13.6}, {4.5, 13.6}, Red(), 1.2);
}

void Extrude(QPainter& p) {
  IsoCube(p, QRectF(1.5, 6.5, 13, 9), Blue(), BlueLight(), Gray());
  // The arrow starts near the middle of the blue top face, which spans y 6.5 to 11.0, so that face
  // seems to be pulled up.
  Arrow(p, {8.0, 8.5}, {8.0, 0.3}, Red(), 1.6, 4.0);
}

void Smooth(QPainter& p) {
  // The highlight lies up and left of the ball's centre. The far rim is about 9.9 from it, beyond
  // the gradient's 9.0, and keeps the darkest blue.
  QRadialGradient ball(QPointF(5.8, 5.5), 9.0);
  ball.setColorAt(0, White());
  ball.setColorAt(0.45, BlueLight());
  ball.setColorAt(1, BlueDark());
  p.setPen(Pen(Ink(), 0.8));
  p.setBrush(ball);
  p.drawEllipse(QPointF(8, 8), 6.6, 6.6);
}

void EditMesh(QPainter& p) {
  Box(p, QRectF(1.5, 1.5, 13, 13), GrayLight(), QColor());
  // The orange triangle fits one cell of the mesh drawn below, between x = 8, y = 8 and the
  // diagonal from (8, 1.5) to (14.5, 8). The mesh lines go over it.
  Poly(p, {{8, 1.5}, {14.5, 8}, {8, 8}}, Orange(), QColor());
  p.setPen(Pen(Ink(), 0.9));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
  p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
  p.drawLine(QPointF(1.5, 1.5), QPointF(14.5, 14.5));
  p.drawLine(QPointF(8, 1.5), QPointF(14.5, 8));
  p.drawLine(QPointF(1.5, 8), QPointF(8, 14.5));
}

void VertexColour(QPainter& p) {
  const QPointF a(8, 1.2), b(15, 14.5), c(1, 14.5);
  QPainterPath tri;
  tri.moveTo(a);
  tri.lineTo(b);
  tri.lineTo(c);
  tri.closeSubpath();
  p.save();
  p.setClipPath(tri);
  p.fillRect(QRectF(0, 0, 16, 16), White());
  for (auto [at, colour] : {std::pair{a, Red()}, std::pair{b, Blue()}, std::pair{c, Green()}}) {
    QRadialGradient g(at, 12.0);
    // The far end keeps the corner's colour and loses its opacity, so the colours blend where they
    // overlap. Each fades out at 12 units, while the corners are at least 14 apart, so every
    // corner shows its own colour.
    QColor clear = colour;
    clear.setAlpha(0);
    g.setColorAt(0, colour);
    g.setColorAt(1, clear);
    p.fillRect(QRectF(0, 0, 16, 16), g);
  }
  // The clip has to go before the outline is drawn, or the half of the line outside the triangle
  // would be lost.
  p.restore();
  p.setPen(Pen(Ink(), 0.9));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tri);
}

void Texture(QPainter& p) {
  Box(p, QRectF(1.5, 1.5, 13, 13), YellowLight(), QColor());
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // Cells with an even sum are painted, beginning at the top left; the rest show the yellow
      // base. The four cells of 3.25 fill the box's 13 units exactly.
      if ((row + col) % 2 == 0)
        Box(p, QRectF(1.5 + col * 3.25, 1.5 + row * 3.25, 3.25, 3.25), Orange(), QColor());
    }
  }
  Box(p, QRectF(1.5, 1.5, 13, 13), QColor(), Ink(), 0.9);
}

void Legend(QPainter& p) {
  Line(p, {0.5, 14.0}, {3.0, 14.0}, Ink(), 2.4);
  Line(p, {13.0, 14.0}, {15.5, 14.0}, Ink(), 2.4);
  p.setBrush(Qt::NoBrush);
  // The door's swing, as plans draw it.
  p.setPen(Pen(Gray(), 1.0));
  // The rectangle puts the centre on the hinge at (3, 14) with radius 10, the length of the blue
  // leaf. The quarter turn runs from the right jamb (13, 14) to the leaf's tip (3, 4).
  p.drawArc(QRectF(-7.0, 4.0, 20.0, 20.0), 0, 90 * 16);
  Line(p, {3.0, 14.0}, {3.0, 4.0}, Blue(), 1.6);
}

void Armchair(QPainter& p) {
  p.setPen(Pen(Ink(), 0.9));
  p.setBrush(Orange());
  p.drawRoundedRect(QRectF(3.0, 1.5, 10.0, 8.5), 2.0, 2.0);
  p.setBrush(Yellow());
  p.drawRoundedRect(QRectF(3.5, 8.5, 9.0, 3.5), 1.0, 1.0);
  // The arms come after the back and the seat, whose sides they overlap.
  p.setBrush(Brown());
  p.drawRoundedRect(QRectF(1.0, 6.5, 3.0, 6.5), 1.2, 1.2);
  p.drawRoundedRect(QRectF(12.0, 6.5, 3.0, 6.5), 1.2, 1.2);
  Line(p, {2.5, 13.0}, {2.5, 15.0}, Ink(), 1.3);
  Line(p, {13.5, 13.0}, {13.5, 15.0}, Ink(), 1.3);
}

void PlanTo3D(QPainter& p) {
  Poly(p, {{0.5, 12.5}, {8.0, 15.5}, {15.5, 12.5}, {8.0, 9.5}}, YellowLight());
  // Two walls standing on the plan's far edges.
  Poly(p, {{0.5, 12.5}, {8.0, 9.5}, {8.0, 2.5}, {0.5, 5.5}}, Gray());
  Poly(p, {{8.0, 9.5}, {15.5, 12.5}, {15.5, 5.5}, {8.0, 2.5}}, GrayLight());
  Arrow(p, {4.0, 15.5}, {4.0, 9.5}, Red(), 1.2, 3.0);
}

// --- Hide --------------------------------------------------------------------------------------

// A struck-out eye in the lower right says "hide".
void HideBadge(QPainter& p) {
  p.save();
  p.setPen(Qt::NoPen);
  // The nearly opaque white patch fades what lies beneath so that the eye can be read. The badge
  // must therefore be the last step of a drawing.
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawRoundedRect(QRectF(7.6, 8.6, 8.4, 7.0), 2.0, 2.0);
  p.restore();
  Eye(p, {11.8, 12.1}, 7.8, false);
  Line(p, {8.6, 15.2}, {15.2, 9.0}, Red(), 1.4);
}

void HidePoints(QPainter& p) {
  // The marks keep to the upper left; the badge claims the area from about (7.6, 8.6) to the lower
  // right.
  Vertex(p, {2.5, 2.5}, Blue(), 3.2);
  Vertex(p, {8.5, 4.0}, Blue(), 3.2);
  Vertex(p, {4.0, 8.5}, Blue(), 3.2);
  HideBadge(p);
}

void HideLines(QPainter& p) {
  Line(p, {1.0, 9.0}, {10.0, 1.0}, Blue(), 1.5);
  Line(p, {1.0, 2.0}, {9.0, 9.0}, Blue(), 1.5);
  HideBadge(p);
}

void HideFaces(QPainter& p) {
  Poly(p, {{0.5, 10.0}, {7.0, 10.0}, {11.0, 1.5}, {4.5, 1.5}}, Blue(), BlueDark());
  HideBadge(p);
}

void HideSolids(QPainter& p) {
  IsoCube(p, QRectF(0.5, 0.5, 10, 11), BlueLight(), Blue(), BlueDark());
  HideBadge(p);
}

void HideSelection(QPainter& p) {
  Box(p, QRectF(1.5, 1.5, 9, 8), QColor(), Red(), 1.0, true);
  Box(p, QRectF(3.5, 3.5, 5, 4), Red(), QColor());
  HideBadge(p);
}

void HideOthers(QPainter& p) {
  Box(p, QRectF(0.5, 0.5, 4, 4), Gray(), QColor());
  Box(p, QRectF(11.5, 0.5, 4, 4), Gray(), QColor());
  Box(p, QRectF(0.5, 9.5, 4, 4), Gray(), QColor());
  // The red box stands for what stays and the grey ones for what is hidden. The fourth corner is
  // left to the badge.
  Box(p, QRectF(5.5, 4.5, 5, 4), Red(), Ink(), 0.7);
  HideBadge(p);
}

void ShowAll(QPainter& p) { Eye(p, {8, 8}, 15.0, false); }

// --- Interior ----------------------------------------------------------------------------------

void Sparkle(QPainter& p, QPointF c, double r) {
  // Long tips at distance r alternate with inner corners at a quarter of r along both axes. With r
  // = 3.4 the inner corners are 0.85 off, which gives the thin star.
  Poly(p,
       {{c.x(), c.y() - r},
        {c.x() + r * 0.25, c.y() - r * 0.25},
        {c.x() + r, c.y()},
        {c.x() + r * 0.25, c.y() + r * 0.25},
        {c.x(), c.y() + r},
        {c.x() - r * 0.25, c.y() + r * 0.25},
        {c.x() - r, c.y()},
        {c.x() - r * 0.25, c.y() - r * 0.25}},
       Yellow(), Orange(), 0.6);
}

void Wizard(QPainter& p) {
  // House maps its own 16-unit grid into this box, on top of the scaling already in force. The
  // free strip on the right leaves room for the sparkle, which reaches x 15.9 and y 0.1.
  House(p, QRectF(0, 2, 13, 14));
  Sparkle(p, {12.5, 3.5}, 3.4);
}

void WallBricks(QPainter& p) {
  Box(p, QRectF(0.5, 2.5, 15, 11), QColor(200, 90, 60), QColor());
  p.setPen(Pen(GrayLight(), 0.8));
  for (double y : {5.25, 8.0, 10.75}) p.drawLine(QPointF(0.5, y), QPointF(15.5, y));
  const double rows[4] = {2.5, 5.25, 8.0, 10.75};
  for (int r = 0; r < 4; ++r) {
    // Odd rows start 3.75 further right, half a brick of 7.5, so the joints are staggered: 4.0 and
    // 11.5 in even rows, 7.75 and 15.25 in odd ones. The last lies mostly under the frame drawn
    // afterwards.
    for (double x = (r % 2 == 0 ? 4.0 : 7.75); x < 15.5; x += 7.5) {
      p.drawLine(QPointF(x, rows[r]), QPointF(x, rows[r] + 2.75));
    }
  }
  Box(p, QRectF(0.5, 2.5, 15, 11), QColor(), Ink(), 0.9);
}

void ImportPlan(QPainter& p) {
  Sheet(p, QRectF(4.5, 1.5, 10, 13));
  p.setPen(Pen(Blue(), 0.9));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{6.5, 6.0}, {6.5, 12.5}, {12.5, 12.5}, {12.5, 7.0}}));
  p.drawLine(QPointF(9.5, 9.0), QPointF(12.5, 9.0));
  Arrow(p, {0.3, 8.0}, {7.5, 8.0}, Green(), 1.8, 4.2);
}

void ScalePlan(QPainter& p) {
  Box(p, QRectF(0.5, 9.5, 15, 5), Yellow(), Ink(), 0.9);
  p.setPen(Pen(Ink(), 0.8));
  // Eight divisions of 1.875 fill the 15 units. Ticks 1 to 7 suffice, as the frame marks both
  // ends; even ticks are twice as long as odd ones.
  for (int i = 1; i < 8; ++i)
    p.drawLine(QPointF(0.5 + i * 1.875, 9.5), QPointF(0.5 + i * 1.875, i % 2 ? 11 : 12.5));
  Line(p, {1.0, 1.5}, {1.0, 7.0}, Ink(), 0.9);
  Line(p, {15.0, 1.5}, {15.0, 7.0}, Ink(), 0.9);
  Arrow(p, {1.5, 4.2}, {14.5, 4.2}, Red(), 1.2, 3.2, true);
}

void DoorWindow(QPainter& p) {
  Box(p, QRectF(1.5, 2.5, 6, 12), Brown(), Ink(), 0.9);
  Vertex(p, {6.0, 9.0}, Yellow(), 1.4);
  Box(p, QRectF(9.5, 2.5, 5.5, 6), BlueLight(), Ink(), 0.9);
  Line(p, {12.25, 2.5}, {12.25, 8.5}, Ink(), 0.8);
  Line(p, {9.5, 5.5}, {15.0, 5.5}, Ink(), 0.8);
}

void ExitDoor(QPainter& p) {
  Box(p, QRectF(1.5, 1.5, 8, 13), GrayLight(), Ink(), 0.9);
  // The open leaf keeps its hinge side at x 1.5, level with the frame. Its free edge is 2 lower at
  // the top and 1 lower at the bottom, which makes it swing towards the viewer.
  Poly(p, {{1.5, 1.5}, {6.5, 3.5}, {6.5, 15.5}, {1.5, 14.5}}, Brown(), Ink(), 0.9);
  Arrow(p, {7.5, 8.0}, {15.5, 8.0}, Red(), 1.8, 4.2);
}

void PlanVisibility(QPainter& p) {
  Sheet(p, QRectF(1.5, 0.5, 11, 14));
  // The eye spans x 2.75 to 15.25 and so hangs over the sheet's right edge at 12.5; it has to be
  // drawn after the sheet.
  Eye(p, {9.0, 10.5}, 12.5, false);
}

// A drawing's position here is its image index, so inserting or moving an entry changes the
// picture of each command that refers to a later index. Too many entries fail to compile, but too
// few leave null pointers at the end, which ToolImage would call.
constexpr std::array<TDraw, kImageCount> kPainters = {
    Orthogonal, Perspective,  ZoomExtents,   AreaZoom,       RealTimeZoom, PanView,   Dolly,      TurnView,
    Orbit,      AlignView,    Wander,        TopView,        BottomView,   FrontView, BackView,   LeftView,
    RightView,  Snap,         Orthogonal90,  OpenFolder,     SaveDisk,     Cut,       Copy,       Paste,
    Undo,       Redo,         Pointer,       Eraser,         DrawLine,     DrawRect,  DrawCircle, Sketch,
    Move,       Rotate,       Scale,         Mirror,         Bevel,        Trim,      Extend,     InsertPoint,
    BreakLines, BreakApart,   Weld,          Coplanar,       Offset,       Boolean,   Explode,    Measure,
    FirstNode,  Reverse,      PaintBucket,   Region,         NestedRegion, Loft,      Extrude,    Smooth,
    EditMesh,   VertexColour, Texture,       Legend,         Armchair,     PlanTo3D,  HidePoints, HideLines,
    HideFaces,  HideSolids,   HideSelection, HideOthers,     ShowAll,      Wizard,    WallBricks, ImportPlan,
    ScalePlan,  DoorWindow,   ExitDoor,      PlanVisibility,
};

}  // namespace

QImage ToolImage(int index, int size) {
  // A null image answers a bad index or size. The test also guards the table access below, which
  // has no range check of its own.
  if (index < 0 || index >= kImageCount || size <= 0) return QImage();
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared before anything is blended onto it.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // InGrid lets the same drawing serve any size: at 32 pixels one grid unit becomes two. Many
  // drawings leave their pen and brush set, which does no harm because each image gets a fresh
  // painter.
  InGrid(p, QRectF(0, 0, size, size), [&] { kPainters[index](p); });
  return image;
}

QIcon ToolIcon(const QString& commandName) {
  const int command = CommandIndex(commandName.toStdString());
  // The order matters: the table is read only once the command index is known not to be negative.
  // A negative Image also leads to an empty icon.
  if (command < 0 || CommandDefs()[command].Image < 0) return QIcon();
  QIcon icon;
  // Each size is drawn afresh from the shapes instead of being scaled from the other, so the lines
  // stay crisp in both. QPixmap needs a running GUI application.
  for (int size : {16, 32}) icon.addPixmap(QPixmap::fromImage(ToolImage(CommandDefs()[command].Image, size)));
  return icon;
}

}  // namespace homara
