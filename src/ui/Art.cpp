// The viewport cursors, the splash picture and the application and document icons.
#include "ui/Art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "ui/ArtKit.h"
#include "ui/CommandDefs.h"

namespace homara {

using namespace art;

namespace {

// Paints cursors, splash and icons with QPainter when asked, mostly from shapes on a 16-unit grid.
// A cursor id from 1 up to kToolCursorCount finds its name and hot spot in kCursors at id - 1,
// while CursorImage chooses the drawing by a switch on the same id, so the table and TToolCursorId
// must keep the same order. ToolCursor joins picture and hot spot. The icon functions draw each
// size afresh instead of scaling one picture.
constexpr int kCursorSize = 32;
// Crosshair cursors pick at this point; their tool badge sits to the lower right.
constexpr double kCross = 10.5;
// The plate drawn around this starts at 14.5, clear of the crosshair arms at 10.5 even with their
// white halo, and ends at 31.5, inside the 32 pixels.
const QRectF kBadge(15.0, 15.0, 16.0, 16.0);

QImage NewImage(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so without the fill the background would be garbage.
  image.fill(Qt::transparent);
  return image;
}

// A cross with an open centre, drawn with a white halo so that it shows on any background.
void Crosshair(QPainter& p, QPointF c) {
  const double gap = 2.5, arm = 9.0;
  // White goes first at width 3, then ink at width 1 on top, which leaves one unit of white on
  // either side. Flat caps keep the centre gap at its exact width.
  for (const auto& [colour, width] : {std::pair{White(), 3.0}, std::pair{Ink(), 1.0}}) {
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() - gap, c.y()));
    p.drawLine(QPointF(c.x() + gap, c.y()), QPointF(c.x() + arm, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() - gap));
    p.drawLine(QPointF(c.x(), c.y() + gap), QPointF(c.x(), c.y() + arm));
  }
}

// A tool image on a white rounded plate.
void Badge(QPainter& p, int image) {
  p.setPen(QPen(QColor(38, 52, 69, 120), 1.0));
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawRoundedRect(kBadge.adjusted(-0.5, -0.5, 0.5, 0.5), 3, 3);
  // The inset of 1 leaves 14 x 14, the size asked of ToolImage, so the image is drawn unscaled.
  p.drawImage(kBadge.adjusted(1, 1, -1, -1), ToolImage(image, 14));
}

// The index is used unchecked, so the name has to be one that CommandIndex finds.
int ImageOf(const char* command) { return CommandDefs()[CommandIndex(command)].Image; }

// Draws a glyph of the 16 grid scaled to fill the cursor, with a white outline around it so
// that dark glyphs stay visible over dark models.
void HaloGlyph(QPainter& p, int image, const QRectF& where) {
  // Only the width sets the glyph's size, so the rectangle is expected to be square.
  const QImage glyph = ToolImage(image, static_cast<int>(where.width()));
  QImage halo = glyph;
  {
    QPainter h(&halo);
    // SourceIn keeps the glyph's alpha and replaces its colour, which turns the copy into a white
    // silhouette. The block ends this painter before the halo is drawn from.
    h.setCompositionMode(QPainter::CompositionMode_SourceIn);
    h.fillRect(halo.rect(), White());
  }
  // Nine copies shifted by -1 to 1 make an outline one pixel wide. A 28-pixel glyph placed at 1
  // therefore reaches from 0 to 30 and stays inside the cursor.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) p.drawImage(where.topLeft() + QPointF(dx, dy), halo);
  }
  p.drawImage(where.topLeft(), glyph);
}

struct TCursorArt {
  const char* Name;
  QPoint HotSpot;
};

// Ordered by cursor id, starting at 1. Hot spots are whole pixels: the crosshair centre 10.5 is
// the middle of pixel 10, and 15.5 that of pixel 15. Moving a drawing in CursorImage means
// changing its entry here too.
const TCursorArt kCursors[kToolCursorCount] = {
    {"move", {10, 10}},   {"rotate", {10, 10}},   {"scale", {10, 10}}, {"mirror", {10, 10}},
    {"select", {15, 15}}, {"areazoom", {12, 12}}, {"draw", {3, 28}},   {"measure", {10, 10}},
    {"pan", {15, 15}},    {"updown", {15, 15}},   {"roll", {15, 15}},  {"orbit", {15, 15}},
};

}  // namespace

QString CursorName(int id) {
  return id >= 1 && id <= kToolCursorCount ? QString::fromLatin1(kCursors[id - 1].Name) : QString();
}

QPoint CursorHotSpot(int id) {
  return id >= 1 && id <= kToolCursorCount ? kCursors[id - 1].HotSpot : QPoint();
}

QImage CursorImage(int id) {
  // An unknown id gives a null image, not a transparent one.
  if (id < 1 || id > kToolCursorCount) return QImage();
  QImage image = NewImage(kCursorSize, kCursorSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF cross(kCross, kCross);
  switch (static_cast<TToolCursorId>(id)) {
    case kCursorMove:
      Crosshair(p, cross);
      Badge(p, ImageOf("AMove"));
      break;
    case kCursorRotate:
      Crosshair(p, cross);
      Badge(p, ImageOf("ARotate"));
      break;
    case kCursorScale:
      Crosshair(p, cross);
      Badge(p, ImageOf("Ascale"));
      break;
    case kCursorMirror:
      Crosshair(p, cross);
      Badge(p, ImageOf("AMirror"));
      break;
    case kCursorMeasure:
      Crosshair(p, cross);
      Badge(p, ImageOf("AMeasure"));
      break;
    case kCursorSelect: {
      // The pick box: a small square on a crosshair, the pick point in its middle.
      Crosshair(p, QPointF(15.5, 15.5));
      // The square spans 12.5 to 18.5, centred on 15.5, and covers the inner ends of the crosshair
      // arms, which stop at 13 and 18.
      for (const auto& [colour, width] : {std::pair{White(), 3.0}, std::pair{Ink(), 1.0}}) {
        p.setPen(QPen(colour, width));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(12.5, 12.5, 6, 6));
      }
      break;
    }
    // With 28 pixels for 16 grid units, the lens centre lands at 1 + 6.5 * 28 / 16 = 12.4, hence
    // the hot spot (12, 12) in kCursors.
    case kCursorAreaZoom:
      // The lens centre is the hot spot: the glyph's lens sits at (6.5, 6.5) of its grid.
      HaloGlyph(p, ImageOf("Azoom"), QRectF(1, 1, 28, 28));
      break;
    case kCursorDraw:
      p.save();
      for (const auto& [colour, width] : {std::pair{White(), 3.0}, std::pair{Ink(), 1.0}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        // The two strokes cross at (3, 28), this cursor's hot spot.
        p.drawLine(QPointF(3, 22), QPointF(3, 31));
        p.drawLine(QPointF(0, 28), QPointF(6, 28));
      }
      p.restore();
      {
        // The pencil gets its own image so that the halo is made from its outline alone, without
        // the cross already painted.
        QImage pencil = NewImage(kCursorSize, kCursorSize);
        QPainter q(&pencil);
        q.setRenderHint(QPainter::Antialiasing);
        Pencil(q, QPointF(3.5, 27.5), QPointF(29.5, 1.5), 7.0);
        q.end();
        QImage halo = pencil;
        QPainter h(&halo);
        h.setCompositionMode(QPainter::CompositionMode_SourceIn);
        h.fillRect(halo.rect(), White());
        h.end();
        for (int dx = -1; dx <= 1; ++dx) {
          for (int dy = -1; dy <= 1; ++dy) p.drawImage(QPointF(dx, dy), halo);
        }
        p.drawImage(QPointF(0, 0), pencil);
      }
      break;
    case kCursorPan:
      HaloGlyph(p, ImageOf("Apan"), QRectF(2, 2, 28, 28));
      break;
    case kCursorUpDown:
      HaloGlyph(p, ImageOf("Aupdown"), QRectF(2, 1, 28, 28));
      break;
    case kCursorRoll:
      HaloGlyph(p, ImageOf("Arotaview"), QRectF(1, 1, 28, 28));
      break;
    case kCursorOrbit:
      HaloGlyph(p, ImageOf("Aorbit"), QRectF(1, 1, 28, 28));
      break;
    case kCursorDefault:
      break;
  }
  return image;
}

QCursor ToolCursor(int id) {
  if (id < 1 || id > kToolCursorCount) return QCursor(Qt::ArrowCursor);
  const QPoint hot = CursorHotSpot(id);
  // The hot spot is passed explicitly because QCursor otherwise takes the centre of the pixmap.
  return QCursor(QPixmap::fromImage(CursorImage(id)), hot.x(), hot.y());
}

QImage SplashPicture() {
  // No transparent fill is needed here, since the gradient covers every pixel.
  QImage image(420, 80, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient sky(0, 0, 420, 80);
  sky.setColorAt(0, BlueDark());
  sky.setColorAt(1, QColor(90, 150, 225));
  p.fillRect(image.rect(), sky);
  // A floor grid running to a vanishing point behind the title.
  p.setPen(QPen(QColor(255, 255, 255, 40), 1));
  const QPointF vanish(300, 10);
  // The lines start and end well outside the 420-pixel width so that the fan also fills the lower
  // corners.
  for (int x = -200; x <= 640; x += 40) p.drawLine(vanish, QPointF(x, 80));
  // The gaps grow downwards, 8, 10 and 12, which makes the floor seem to come nearer.
  for (int y : {50, 58, 68, 80}) p.drawLine(QPointF(0, y), QPointF(420, y));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawEllipse(QRectF(10, 8, 64, 64));
  House(p, QRectF(17, 12, 50, 54));
  QFont title(QStringLiteral("DejaVu Sans"));
  // A size in pixels keeps the title in proportion to the fixed picture whatever the screen's
  // resolution.
  title.setPixelSize(36);
  title.setBold(true);
  p.setFont(title);
  const QRectF text(92, 0, 320, 80);
  // The shadow has to be drawn before the white title, which then covers all but its offset edge.
  p.setPen(QColor(0, 0, 0, 70));
  p.drawText(text.translated(2, 2), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Homara 2009"));
  p.setPen(White());
  p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Homara 2009"));
  p.end();
  return image;
}

QImage AppIconImage(int size) {
  QImage image = NewImage(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  InGrid(p, QRectF(0, 0, size, size), [&] {
    QLinearGradient back(0, 0, 0, 16);
    back.setColorAt(0, QColor(90, 150, 225));
    back.setColorAt(1, BlueDark());
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(0.3, 0.3, 15.4, 15.4), 3.2, 3.2);
    House(p, QRectF(1.5, 1.0, 13, 13.5));
  });
  return image;
}

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
  return icon;
}

QImage DocumentIconImage(TDocumentKind kind, int size) {
  QImage image = NewImage(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const bool project = kind == TDocumentKind::Project;
  InGrid(p, QRectF(0, 0, size, size), [&] {
    Sheet(p, QRectF(2.0, 0.5, 12.0, 15.0));
    if (project) {
      House(p, QRectF(3.5, 2.5, 9.0, 9.0));
    } else {
      // The block model: an armchair on the page.
      InGrid(p, QRectF(4.0, 3.0, 8.0, 8.0), [&] {
        // Painting order matters: the seat overlaps the back, and the arms overlap both.
        p.setPen(Pen(Ink(), 0.9));
        p.setBrush(Orange());
        p.drawRoundedRect(QRectF(3.0, 1.5, 10.0, 8.5), 2.0, 2.0);
        p.setBrush(Yellow());
        p.drawRoundedRect(QRectF(3.5, 8.5, 9.0, 3.5), 1.0, 1.0);
        p.setBrush(Brown());
        p.drawRoundedRect(QRectF(1.0, 6.5, 3.0, 6.5), 1.2, 1.2);
        p.drawRoundedRect(QRectF(12.0, 6.5, 3.0, 6.5), 1.2, 1.2);
      });
    }
    p.setPen(Qt::NoPen);
    p.setBrush(project ? Blue() : Green());
    p.drawRect(QRectF(2.45, 11.2, 11.1, 3.9));
  });
  // At 16 pixels the letters would be only 3 pixels high, so they are left out; at 32 they reach
  // 32 * 3 / 16 = 6.
  if (size >= 32) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qMax(6, size * 3 / 16));
    p.setFont(font);
    p.setPen(White());
    // This is the coloured band's rectangle again, in pixels because the grid no longer applies:
    // at size 32 it starts at (4.9, 22.4) and measures 22.2 x 7.8. Change both together.
    p.drawText(QRectF(size * 2.45 / 16, size * 11.2 / 16, size * 11.1 / 16, size * 3.9 / 16), Qt::AlignCenter,
               project ? QStringLiteral("LIT") : QStringLiteral("LIM"));
  }
  p.end();
  return image;
}

QIcon DocumentIcon(TDocumentKind kind) {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addPixmap(QPixmap::fromImage(DocumentIconImage(kind, size)));
  return icon;
}

}  // namespace homara
