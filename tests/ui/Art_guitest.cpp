// The drawn pictures: sizes, distinctness, cursor hot spots; and an exporter that writes every
// picture as PNG plus a 4x contact sheet (into $HOMARA_ART_OUT when set, else the test folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QPainter>
#include <set>

#include "../support/TestFolder.h"
#include "ui/Art.h"
#include "ui/CommandDefs.h"

namespace homara {
namespace {

// Counts a pixel with any alpha above 0, so soft, half-transparent edges count as drawn.
int OpaquePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
  }
  return n;
}

TEST(Art, EveryImageIsDrawnAndDistinct) {
  std::set<QByteArray> seen;
  for (int i = 0; i < kImageCount; ++i) {
    const QImage image = ToolImage(i);
    ASSERT_EQ(image.size(), QSize(16, 16)) << i;
    // Something to see, but not a filled square.
    const int opaque = OpaquePixels(image);
    EXPECT_GT(opaque, 20) << i;
    // A 16 by 16 picture has 256 pixels, so at least one has to be fully transparent.
    EXPECT_LT(opaque, 256) << i;
    // Takes a deep copy of the pixels, which has to outlive the image: that is gone at the end of
    // each pass while the set keeps the bytes.
    const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    EXPECT_TRUE(seen.insert(bytes).second) << "image " << i << " repeats an earlier one";
  }
  EXPECT_TRUE(ToolImage(kImageCount).isNull());
  EXPECT_TRUE(ToolImage(-1).isNull());
  // A command without a picture gives a null icon, not a blank one.
  EXPECT_TRUE(ToolIcon("AReset").isNull());
  EXPECT_FALSE(ToolIcon("ADrawLine").isNull());
}

TEST(Art, CursorsHaveHotSpotsOnTheirPicture) {
  // Listed by cursor id. Ids start at 1, so id 1 is names[0]; a new cursor needs its name added
  // here, or the loop reads past the list.
  const char* names[] = {"move", "rotate",  "scale", "mirror", "select", "areazoom",
                         "draw", "measure", "pan",   "updown", "roll",   "orbit"};
  for (int id = 1; id <= kToolCursorCount; ++id) {
    EXPECT_EQ(CursorName(id), QString(names[id - 1]));
    const QImage image = CursorImage(id);
    ASSERT_EQ(image.size(), QSize(32, 32));
    const QPoint hot = CursorHotSpot(id);
    // Contains means 0 to 31 in both directions; a hot spot at 32 would already lie off the
    // picture.
    EXPECT_TRUE(QRect(0, 0, 32, 32).contains(hot)) << id;
    EXPECT_GT(OpaquePixels(image), 40) << id;
    const QCursor cursor = ToolCursor(id);
    EXPECT_EQ(cursor.hotSpot(), hot);
  }
  EXPECT_EQ(ToolCursor(0).shape(), Qt::ArrowCursor);
  // One past the twelve known ids. Out of range at either end falls back to the plain arrow.
  EXPECT_EQ(ToolCursor(13).shape(), Qt::ArrowCursor);
}

TEST(Art, SplashAndIcons) {
  EXPECT_EQ(SplashPicture().size(), QSize(420, 80));
  EXPECT_EQ(AppIconImage(48).size(), QSize(48, 48));
  EXPECT_FALSE(AppIcon().isNull());
  EXPECT_NE(DocumentIconImage(TDocumentKind::Project, 48), DocumentIconImage(TDocumentKind::BlockModel, 48));
  EXPECT_FALSE(DocumentIcon(TDocumentKind::BlockModel).isNull());
}

// Fast transformation repeats pixels without blending, so each one stays a sharp block and the
// drawing can be checked pixel by pixel.
QImage Zoomed(const QImage& image, int factor) {
  return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TEST(Art, ExportsPicturesAndContactSheet) {
  // A variable that is set but empty counts as unset, and the test folder is used.
  const QByteArray target = qgetenv("HOMARA_ART_OUT");
  const QString folder = target.isEmpty() ? QString::fromStdString(test::PrivateFolder()) + "/art"
                                          : QString::fromLocal8Bit(target);
  ASSERT_TRUE(QDir().mkpath(folder));

  // The sheet: each image at 16 px shown 4x, with its number and command name.
  const int cell = 96, columns = 8;
  // Cursors begin on a row of their own, which can cost one row more than the plain total. With 50
  // images and 12 cursors, (62 + 7) / 8 + 1 = 9 rows: seven for images and two for cursors.
  const int rows = (kImageCount + kToolCursorCount + columns - 1) / columns + 1;
  // The extra 120 pixels hold the bottom strip: the splash is 80 high, and the small icons end at
  // 56 + 16 = 72.
  QImage sheet(columns * cell, rows * cell + 120, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(236, 233, 216));
  // Declared after the sheet, so if a failed assertion returns early the painter goes before the
  // image it paints on.
  QPainter p(&sheet);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(10);
  p.setFont(font);
  for (int i = 0; i < kImageCount; ++i) {
    const QImage image = ToolImage(i);
    // The number is padded to two digits, so the files sort in image order: image07 before
    // image10.
    ASSERT_TRUE(image.save(folder + QString("/image%1.png").arg(i, 2, 10, QChar('0'))));
    const int x = (i % columns) * cell, y = (i / columns) * cell;
    p.drawImage(x + 16, y + 4, Zoomed(image, 4));
    p.drawImage(x + 2, y + 4, image);
    // Negative for a picture that belongs to no command; its label then comes from the image
    // number instead of the command table.
    const int command = CommandOfImage(i);
    const QString label = QString::number(i) + " " +
                          (command >= 0 ? QString::fromLatin1(CommandDefs()[command].Name)
                                        : QString(i == kImageExit ? "exit" : "plan"));
    p.setPen(Qt::black);
    p.drawText(QRect(x, y + 70, cell, 20), Qt::AlignCenter, label);
  }
  const int cursorRow = (kImageCount + columns - 1) / columns;
  for (int id = 1; id <= kToolCursorCount; ++id) {
    const QImage image = CursorImage(id);
    ASSERT_TRUE(image.save(folder + "/cursor-" + CursorName(id) + ".png"));
    const int slot = id - 1;
    const int x = (slot % columns) * cell, y = (cursorRow + slot / columns) * cell;
    // Light and dark backgrounds alternate from slot to slot, so an outline that vanishes against
    // one shows up against the other.
    p.fillRect(QRect(x + 16, y + 4, 64, 64), slot % 2 ? QColor(60, 60, 60) : QColor(255, 255, 255));
    p.drawImage(x + 16, y + 4, Zoomed(image, 2));
    // The hot spot is scaled by the same 2 as the picture and shifted by the same origin: (5, 3)
    // is marked 10 right and 6 down from the picture's corner.
    const QPoint hot = CursorHotSpot(id) * 2 + QPoint(x + 16, y + 4);
    p.setPen(Qt::red);
    p.drawEllipse(hot, 2, 2);
    // Back to black after the red mark, or the label would be red as well.
    p.setPen(Qt::black);
    p.drawText(QRect(x, y + 70, cell, 20), Qt::AlignCenter, CursorName(id));
  }
  const int bottom = rows * cell;
  p.drawImage(4, bottom, SplashPicture());
  p.drawImage(440, bottom, AppIconImage(48));
  p.drawImage(500, bottom, DocumentIconImage(TDocumentKind::Project, 48));
  p.drawImage(560, bottom, DocumentIconImage(TDocumentKind::BlockModel, 48));
  p.drawImage(440, bottom + 56, AppIconImage(16));
  p.drawImage(500, bottom + 56, DocumentIconImage(TDocumentKind::Project, 16));
  p.drawImage(560, bottom + 56, DocumentIconImage(TDocumentKind::BlockModel, 16));
  // Ends painting before the sheet is saved, so all drawing is finished in the image.
  p.end();
  ASSERT_TRUE(sheet.save(folder + "/contact-sheet.png"));

  ASSERT_TRUE(SplashPicture().save(folder + "/splash.png"));
  for (int size : {16, 32, 48, 256}) {
    ASSERT_TRUE(AppIconImage(size).save(folder + QString("/homara-%1.png").arg(size)));
    ASSERT_TRUE(
        DocumentIconImage(TDocumentKind::Project, size).save(folder + QString("/lit-%1.png").arg(size)));
    ASSERT_TRUE(
        DocumentIconImage(TDocumentKind::BlockModel, size).save(folder + QString("/lim-%1.png").arg(size)));
  }
}

}  // namespace
}  // namespace homara
