// The small palette and the shared shapes from which the program's pictures are drawn, so that
// images, cursors and icons look like one family. Coordinates are in a 16 x 16 design grid.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace homara::art {

// The palette.
inline QColor Ink() { return QColor(38, 52, 69); }
inline QColor Blue() { return QColor(47, 111, 208); }
inline QColor BlueLight() { return QColor(156, 195, 245); }
inline QColor BlueDark() { return QColor(29, 79, 158); }
inline QColor Red() { return QColor(217, 65, 46); }
inline QColor Green() { return QColor(47, 158, 68); }
inline QColor Yellow() { return QColor(242, 182, 50); }
inline QColor YellowLight() { return QColor(253, 224, 138); }
inline QColor Orange() { return QColor(232, 131, 42); }
inline QColor Gray() { return QColor(139, 152, 165); }
inline QColor GrayLight() { return QColor(221, 227, 234); }
inline QColor White() { return QColor(255, 255, 255); }
inline QColor Brown() { return QColor(168, 107, 50); }
inline QColor Skin() { return QColor(247, 214, 178); }

// A round-capped pen; dashed when asked.
QPen Pen(const QColor& color, double width = 1.0, bool dashed = false);

// A filled triangular arrow head whose tip is at `tip`, pointing along angleDegrees
// (0 = right, 90 = down, screen coordinates).
void ArrowHead(QPainter& p, QPointF tip, double angleDegrees, double length, const QColor& color);
// A straight arrow from `from` to `to` with a head at `to` (and at `from` when both).
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, double width = 1.5, double head = 4.0,
           bool both = false);
// A circular arrow around centre, from startDegrees sweeping spanDegrees (Qt's sense:
// counter-clockwise for positive), with its head at the end.
void CircularArrow(QPainter& p, QPointF centre, double radius, double startDegrees, double spanDegrees,
                   const QColor& color, double width = 1.5, double head = 4.0);

// A pencil with its point at `tip` and its end at `tail`.
void Pencil(QPainter& p, QPointF tip, QPointF tail, double thickness = 3.6);
// A magnifier: lens centre and radius, handle towards the lower right.
void Magnifier(QPainter& p, QPointF centre, double radius, double handle);
// An eye of the given width; closed draws the lid with lashes.
void Eye(QPainter& p, QPointF centre, double width, bool closed);
// A vertex mark: a small filled square.
void Vertex(QPainter& p, QPointF at, const QColor& color, double size = 2.6);
// An isometric cube inside the 16 grid: faces top, front (left side) and right.
void IsoCube(QPainter& p, QRectF box, const QColor& top, const QColor& front, const QColor& right);
// A hand with spread fingers, fitted in `box`.
void Hand(QPainter& p, QRectF box);
// A sheet of paper with a folded corner.
void Sheet(QPainter& p, QRectF box, const QColor& fill = QColor(255, 255, 255));
// A simple house: walls, door and roof, fitted in `box`.
void House(QPainter& p, QRectF box);

// Runs `draw` with the painter mapping the 16 x 16 grid onto `target`.
template <typename Draw>
void InGrid(QPainter& p, const QRectF& target, Draw draw) {
  p.save();
  p.translate(target.topLeft());
  p.scale(target.width() / 16.0, target.height() / 16.0);
  draw();
  p.restore();
}

}  // namespace homara::art
