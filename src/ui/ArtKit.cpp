// Shared shapes of the program's pictures.
#include "ui/ArtKit.h"

#include <QLinearGradient>
#include <QtMath>
#include <cmath>

namespace homara::art {

QPen Pen(const QColor& color, double width, bool dashed) {
  QPen pen(color, width, dashed ? Qt::CustomDashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  if (dashed) {
    // Round caps would lengthen each dash by half the width at both ends; at width 1.0 that would
    // close the gap.
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({1.5 / width, 1.0 / width});
  }
  return pen;
}

void ArrowHead(QPainter& p, QPointF tip, double angleDegrees, double length, const QColor& color) {
  const double a = qDegreesToRadians(angleDegrees);
  // The base lies `length` behind the tip and reaches 0.55 of it to either side. For tip (10, 5),
  // angle 0 and length 4, the other corners are (6, 7.2) and (6, 2.8).
  const QPointF back(-std::cos(a) * length, -std::sin(a) * length);
  const QPointF side(-std::sin(a) * length * 0.55, std::cos(a) * length * 0.55);
  const QPointF points[3] = {tip, tip + back + side, tip + back - side};
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(points, 3);
  p.restore();
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, double width, double head, bool both) {
  const QPointF d = to - from;
  const double angle = qRadiansToDegrees(std::atan2(d.y(), d.x()));
  const double len = std::hypot(d.x(), d.y());
  // Coinciding ends give no direction, so nothing is drawn and the division below cannot be by
  // zero.
  if (len <= 0) return;
  const QPointF unit = d / len;
  p.save();
  QPen pen = Pen(color, width);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  // The shaft stops 0.8 of a head short, so its square end stays hidden under the triangle. With
  // head 4, an arrow from (0, 0) to (10, 0) has its shaft end at 6.8 and its head's base at 6.
  p.drawLine(both ? from + unit * head * 0.8 : from, to - unit * head * 0.8);
  p.restore();
  ArrowHead(p, to, angle, head, color);
  if (both) ArrowHead(p, from, angle + 180, head, color);
}

void CircularArrow(QPainter& p, QPointF centre, double radius, double startDegrees, double spanDegrees,
                   const QColor& color, double width, double head) {
  const QRectF r(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  // Stop the arc short of the head so that the line does not poke through its tip.
  const double trim = qRadiansToDegrees(head * 0.7 / radius) * (spanDegrees > 0 ? 1 : -1);
  QPainterPath path;
  path.arcMoveTo(r, startDegrees);
  // The trim carries the sign of the span, so it shortens the sweep in either direction. Radius
  // 5.6, head 4.2 and span -300 give a trim of about -30 and an arc of about -270 degrees.
  path.arcTo(r, startDegrees, spanDegrees - trim);
  p.save();
  p.setBrush(Qt::NoBrush);
  QPen pen = Pen(color, width);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.drawPath(path);
  p.restore();
  const double end = qDegreesToRadians(startDegrees + spanDegrees);
  // Qt's angles run counter-clockwise with y down.
  const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
  // The head points a quarter turn from the radius, in the direction of travel. The sign flips for
  // ArrowHead, whose angles grow clockwise on screen: start 120 with span -300 ends at -180, the
  // tangent is -270, and the head at the leftmost point gets 270, which is up.
  const double tangent = (startDegrees + spanDegrees) + (spanDegrees > 0 ? 90 : -90);
  ArrowHead(p, tip, -tangent, head, color);
}

void Pencil(QPainter& p, QPointF tip, QPointF tail, double thickness) {
  const QPointF d = tail - tip;
  const double len = std::hypot(d.x(), d.y());
  if (len <= 0) return;
  const QPointF u = d / len;
  const QPointF n(-u.y() * thickness / 2, u.x() * thickness / 2);
  // Cone and eraser together take 1.85 thicknesses, 6.66 units at the default 3.6; the body gets
  // what is left of the length.
  const double cone = thickness * 1.15;
  const double cap = thickness * 0.7;
  const QPointF coneEnd = tip + u * cone;
  const QPointF capStart = tail - u * cap;
  p.save();
  p.setPen(Pen(Ink(), 0.8));
  // Body.
  const QPointF body[4] = {coneEnd + n, capStart + n, capStart - n, coneEnd - n};
  p.setBrush(Yellow());
  p.drawPolygon(body, 4);
  // Eraser end.
  const QPointF end[4] = {capStart + n, tail + n, tail - n, capStart - n};
  p.setBrush(QColor(240, 140, 160));
  p.drawPolygon(end, 4);
  // Sharpened wood and the lead.
  const QPointF wood[3] = {tip, coneEnd + n, coneEnd - n};
  p.setBrush(QColor(240, 214, 170));
  p.drawPolygon(wood, 3);
  // Taking 0.45 of both the cone's length and its half-width keeps the lead's sides on the wood's
  // sides.
  const QPointF lead[3] = {tip, tip + u * cone * 0.45 + n * 0.45, tip + u * cone * 0.45 - n * 0.45};
  p.setBrush(Ink());
  p.drawPolygon(lead, 3);
  p.restore();
}

void Magnifier(QPainter& p, QPointF centre, double radius, double handle) {
  p.save();
  const QPointF dir(0.7071, 0.7071);
  const QPointF start = centre + dir * radius;
  QPen handlePen(Ink(), 2.4, Qt::SolidLine, Qt::RoundCap);
  p.setPen(handlePen);
  // The handle goes first so that the lens covers the round cap reaching back over the rim.
  p.drawLine(start + dir * 0.6, start + dir * handle);
  p.setPen(Pen(Ink(), 1.2));
  QRadialGradient glass(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
  glass.setColorAt(0, White());
  glass.setColorAt(1, BlueLight());
  p.setBrush(glass);
  p.drawEllipse(centre, radius, radius);
  p.restore();
}

void Eye(QPainter& p, QPointF centre, double width, bool closed) {
  const double h = width * 0.34;
  const double x0 = centre.x() - width / 2;
  const double x1 = centre.x() + width / 2;
  p.save();
  if (closed) {
    QPainterPath lid;
    lid.moveTo(x0, centre.y() - h * 0.3);
    lid.quadTo(centre.x(), centre.y() + h * 1.3, x1, centre.y() - h * 0.3);
    p.setPen(Pen(Ink(), 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lid);
    for (int i = -1; i <= 1; ++i) {
      const double x = centre.x() + i * width * 0.28;
      // The lid's curve dips to 0.5 h below the centre, where the middle lash starts; the outer
      // two start 0.2 h higher to stay near the curve.
      const double y = centre.y() + h * 0.5 - std::abs(i) * h * 0.2;
      p.drawLine(QPointF(x, y), QPointF(x + i * width * 0.08, y + h * 0.6));
    }
  } else {
    QPainterPath shape;
    shape.moveTo(x0, centre.y());
    shape.quadTo(centre.x(), centre.y() - h * 1.5, x1, centre.y());
    shape.quadTo(centre.x(), centre.y() + h * 1.5, x0, centre.y());
    p.setPen(Pen(Ink(), 1.0));
    p.setBrush(White());
    p.drawPath(shape);
    // The lids reach 0.75 h from the centre but the iris has radius 0.95 h, so the clip trims it
    // at top and bottom. The final restore lifts the clip.
    p.setClipPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(Blue());
    p.drawEllipse(centre, h * 0.95, h * 0.95);
    p.setBrush(Ink());
    p.drawEllipse(centre, h * 0.45, h * 0.45);
  }
  p.restore();
}

void Vertex(QPainter& p, QPointF at, const QColor& color, double size) {
  p.save();
  p.setPen(Pen(Ink(), 0.7));
  p.setBrush(color);
  p.drawRect(QRectF(at.x() - size / 2, at.y() - size / 2, size, size));
  p.restore();
}

void IsoCube(QPainter& p, QRectF box, const QColor& top, const QColor& front, const QColor& right) {
  const double cx = box.center().x();
  // The top rhombus is two quarters high and the upright edges are two quarters long. A box 13
  // high from y 1.5 puts the corner shared by the three faces at 8.0.
  const double qh = box.height() / 4.0;
  const QPointF t0(cx, box.top()), t1(box.right(), box.top() + qh), t2(cx, box.top() + 2 * qh),
      t3(box.left(), box.top() + qh);
  const QPointF b1(box.right(), box.bottom() - qh), b2(cx, box.bottom()), b3(box.left(), box.bottom() - qh);
  p.save();
  p.setPen(Pen(Ink(), 0.9));
  const QPointF topFace[4] = {t0, t1, t2, t3};
  const QPointF frontFace[4] = {t3, t2, b2, b3};
  const QPointF rightFace[4] = {t2, t1, b1, b2};
  p.setBrush(top);
  p.drawPolygon(topFace, 4);
  p.setBrush(front);
  p.drawPolygon(frontFace, 4);
  p.setBrush(right);
  p.drawPolygon(rightFace, 4);
  p.restore();
}

void Hand(QPainter& p, QRectF box) {
  InGrid(p, box, [&] {
    QPainterPath hand;
    // The palm, fingers and thumb overlap; with odd-even filling the overlaps would become holes.
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(3.6, 6.5, 9.2, 8.0), 3.0, 3.0);
    const double fingers[4][2] = {{3.6, 4.0}, {5.9, 1.6}, {8.2, 1.2}, {10.5, 2.6}};
    for (const auto& f : fingers) hand.addRoundedRect(QRectF(f[0], f[1], 2.3, 9.0), 1.15, 1.15);
    // The thumb leans outwards.
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-1.15, -4.8, 2.3, 6.2), 1.15, 1.15);
    // Qt applies the rotation first, so the thumb turns about its own origin near the base and is
    // then moved to the palm.
    hand.addPath(QTransform().translate(2.4, 11.2).rotate(-48).map(thumb));
    p.save();
    p.setPen(Pen(Ink(), 0.9));
    p.setBrush(Skin());
    p.drawPath(hand.simplified());
    p.setPen(Pen(QColor(190, 150, 115), 0.6));
    // The fingers are 2.3 wide and 2.3 apart, so they touch and merge in the simplified outline;
    // these creases separate them again.
    for (double x : {5.9, 8.2, 10.5}) p.drawLine(QPointF(x, 5.0), QPointF(x, 8.0));
    p.restore();
  });
}

void Sheet(QPainter& p, QRectF box, const QColor& fill) {
  const double fold = box.width() * 0.3;
  const QPointF outline[5] = {box.topLeft(), QPointF(box.right() - fold, box.top()),
                              QPointF(box.right(), box.top() + fold), box.bottomRight(), box.bottomLeft()};
  p.save();
  p.setPen(Pen(Ink(), 0.9));
  p.setBrush(fill);
  p.drawPolygon(outline, 5);
  const QPointF corner[3] = {QPointF(box.right() - fold, box.top()),
                             QPointF(box.right() - fold, box.top() + fold),
                             QPointF(box.right(), box.top() + fold)};
  p.setBrush(GrayLight());
  p.drawPolygon(corner, 3);
  p.restore();
}

void House(QPainter& p, QRectF box) {
  InGrid(p, box, [&] {
    p.save();
    p.setPen(Pen(Ink(), 0.9));
    p.setBrush(YellowLight());
    p.drawRect(QRectF(3.0, 7.5, 10.0, 7.0));
    p.setBrush(Brown());
    p.drawRect(QRectF(6.8, 10.0, 2.6, 4.5));
    p.setBrush(BlueLight());
    p.drawRect(QRectF(10.2, 9.3, 1.9, 1.9));
    const QPointF roof[3] = {QPointF(1.2, 8.3), QPointF(8.0, 1.8), QPointF(14.8, 8.3)};
    // The roof comes last to cover the top edge of the walls, which start at 7.5 while the roof
    // reaches down to 8.3.
    p.setBrush(Red());
    p.drawPolygon(roof, 3);
    p.restore();
  });
}

}  // namespace homara::art
