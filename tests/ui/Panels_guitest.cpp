// Slide panel, flat label button and the open dialog's preview.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <QApplication>
#include <cstdlib>

#include "ui/ContainerStatusBar.h"
#include "ui/DrawLabel.h"
#include "ui/DrawPanel.h"
#include "ui/PreviewOpenDialog.h"
#include "ui/SlidePanel.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleComboBox.h"
#include "ui/TitleEdit.h"

using namespace homara;

namespace {

// The content is 402 wide (202 + 200) in a 300 wide panel, so the offset may run from 300 - 402 =
// -102 up to 0. Each check below follows from that range.
TEST(SlidePanel, DragStaysWithinTheContentAndResizeBringsItBack) {
  QWidget window;
  window.resize(300, 40);
  auto* panel = new TSlidePanel(&window);
  panel->setGeometry(0, 10, 300, TSlidePanel::kHeight);
  auto* first = panel->Reuse<TTitleEdit>(QRect(0, 2, 200, 17));
  auto* second = panel->Reuse<TTitleEdit>(QRect(202, 2, 200, 17));
  panel->SetContentWidth(402);
  window.show();

  // The offset follows the pointer's travel since the press: from 250 to 200 gives -50, and the
  // child controls are moved by the same amount.
  QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(250, 10));
  QTest::mouseMove(panel, QPoint(200, 10));
  EXPECT_EQ(panel->SlideOffset(), -50);
  EXPECT_EQ(first->x(), -50);
  // The pointer has now travelled -250, but the offset is held at -102. The second edit then
  // starts at 202 - 102 = 100 and, 200 wide, ends on column 299.
  QTest::mouseMove(panel, QPoint(0, 10));  // the right end stops at the edge
  QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(0, 10));
  EXPECT_EQ(panel->SlideOffset(), 300 - 402);
  EXPECT_EQ(second->geometry().right(), 299);  // the last pixel column of the panel

  // At width 350 the lowest offset becomes 350 - 402 = -52. Keeping the old -102 would leave a 50
  // pixel gap on the right, so the resize itself has to clamp the offset again.
  panel->resize(350, TSlidePanel::kHeight);  // grown while slid: right end kept at the edge
  EXPECT_EQ(panel->SlideOffset(), 350 - 402);
  panel->resize(500, TSlidePanel::kHeight);  // wider than the content: back to 0
  EXPECT_EQ(panel->SlideOffset(), 0);
  EXPECT_EQ(first->x(), 0);

  // Hiding a control is what frees it for reuse. The first call hands the same object back, and
  // once handed out it is taken again, so the second call must yield another one.
  second->hide();
  EXPECT_EQ(panel->Reuse<TTitleEdit>(QRect(202, 2, 90, 17)), second);
  EXPECT_NE(panel->Reuse<TTitleEdit>(QRect(300, 2, 90, 17)), second);
  // Only an exact class is reused.
  EXPECT_NE(static_cast<QWidget*>(panel->Reuse<TTitlePanel>(QRect(0, 2, 10, 17))), first);
}

// The label is 60 wide, so a release at x = 100 lies outside it. The press before it was a normal
// one, yet the count has to stay at 1.
TEST(DrawLabel, ClicksOnlyOnReleaseInside) {
  TDrawLabel label;
  label.SetCaption(QStringLiteral("确定"));
  label.resize(60, 20);
  label.show();
  QSignalSpy clicked(&label, &TDrawLabel::clicked);
  QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(label.Pressed());
  QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(clicked.count(), 1);
  QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(100, 10));
  EXPECT_EQ(clicked.count(), 1);
}

// Encodes a red picture in memory, so that WriteLit can embed a real, decodable BMP without a
// picture file on disk.
QByteArray BmpBytes(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

// Header bytes as a project file stores them: signature, 30 bytes up to the picture tag, the tag,
// a plain length and the picture.
void WriteLit(const QString& path, unsigned char tag, const QByteArray& picture) {
  // The tag lands at offset 32, the length at 33 to 36 and the picture at 37.
  QByteArray bytes(32, '\0');
  bytes[0] = char(0x25);
  bytes[1] = char(0xD6);
  bytes.append(char(tag));
  const quint32 n = picture.size();
  // The length goes out low byte first whatever the host's byte order: the 15 bytes of the broken
  // picture are stored as 0F 00 00 00.
  for (int k = 0; k < 4; ++k) bytes.append(char((n >> (8 * k)) & 0xFF));
  bytes.append(picture);
  QFile file(path);
  // A fatal assertion needs a function returning void, and it leaves only this helper, not the
  // calling test.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(PreviewOpenDialog, PreviewTable) {
  // These three differ in one respect each: tag 18 with a good picture gives the preview, tag 17
  // with the same picture counts as having none, and tag 18 with undecodable bytes is an invalid
  // image.
  WriteLit("good.lit", 18, BmpBytes(120, 90));
  WriteLit("notag.lit", 17, BmpBytes(120, 90));
  WriteLit("broken.lit", 18, QByteArray("BMnot a picture"));
  {
    // The file ends after the signature, before the tag. The block closes it, so its bytes are on
    // disk when the dialog reads it.
    QFile file("short.lit");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x25\xD6", 2);
  }
  {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save("picture.png"));
    QFile text("notes.txt");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello");
    QFile bad("bad.png");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // A correct PNG signature followed by rubbish: decoding is tried and fails, which gives a
    // different message from a file that is no picture at all.
    bad.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(20, 'x'));
  }
  struct Case {
    const char* path;
    int width;  // 0: a message instead
    const char* message;
  };
  // A null QImage has width 0, so the rows with a message also check that no image comes back.
  // missing.png is deliberately never created.
  const Case cases[] = {
      {"good.lit", 120, ""},           {"notag.lit", 0, "(None)"},   {"broken.lit", 0, "Invalid image"},
      {"short.lit", 0, "(None)"},      {"picture.png", 40, ""},      {"notes.txt", 0, "(None)"},
      {"bad.png", 0, "Invalid image"}, {"missing.png", 0, "(None)"}, {"model.lim", 0, "(None)"},
  };
  {
    QFile lim("model.lim");
    ASSERT_TRUE(lim.open(QIODevice::WriteOnly));
    lim.write("xxxx");
  }
  TPreviewOpenDialog dialog;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto preview = dialog.PreviewFor(QString::fromUtf8(c.path));
    EXPECT_EQ(preview.image.width(), c.width);
    EXPECT_EQ(preview.message.toStdString(), c.message);
  }

  // The seam for the project and block-model readers.
  dialog.SetPreviewProvider([](const QString& path) {
    // A null image from the provider means it has nothing for that path, and the dialog falls back
    // to its own reading; good.lit still previews at 120 below.
    return path.endsWith(QLatin1String(".lim")) ? QImage(8, 8, QImage::Format_RGB32) : QImage();
  });
  EXPECT_EQ(dialog.PreviewFor("model.lim").image.width(), 8);
  EXPECT_EQ(dialog.PreviewFor("good.lit").image.width(), 120);

  // Text first, then picture, on the same label: a message left from the previous file must give
  // way to the new pixmap.
  dialog.ShowPreview("notag.lit");
  EXPECT_EQ(dialog.PreviewLabel()->text(), QStringLiteral("(None)"));
  dialog.ShowPreview("good.lit");
  EXPECT_FALSE(dialog.PreviewLabel()->pixmap().isNull());
}

}  // namespace

namespace {

// Every control in one small window, painted: a smoke test of the drawing code. With
// HOMARA_GALLERY set to a file name the picture is written there for a look by eye.
TEST(ControlsGallery, PaintsEveryControl) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("Homara"));
  window.resize(520, 150);
  QPalette pal = window.palette();
  window.setAutoFillBackground(true);

  auto* slide = new TSlidePanel(&window);
  slide->setGeometry(0, 100, 520, TSlidePanel::kHeight);
  auto* command = slide->Reuse<TDrawPanel>(QRect(0, 2, 60, 17));
  QPixmap icon(16, 16);
  icon.fill(QColor(70, 120, 200));
  command->SetImage(icon);
  command->SetCaption(QStringLiteral("直线"));
  command->FitToContent();
  int x = command->width() + 2;
  // Places a control at the running left edge x and advances it by the width plus a 2 pixel gap.
  // The 10 wide rectangles passed to Reuse below are only placeholders that this overwrites.
  auto add = [&](TTitlePanel* control, int width) {
    control->setGeometry(x, 2, width, 17);
    x += width + 2;
  };
  auto* length = slide->Reuse<TTitleEdit>(QRect(0, 2, 10, 17));
  length->SetTitle(QStringLiteral("长度"));
  length->SetTag(2);
  length->SetButtonStyle(TButtonStyle::Spin);
  TPropertyInfo value = TPropertyInfo::Make(TPropertyKind::Length, "");
  value.Number = 2.4;
  length->SetValue(value);
  add(length, 110);
  auto* angle = slide->Reuse<TTitleEdit>(QRect(0, 2, 10, 17));
  angle->SetTitle(QStringLiteral("角度"));
  angle->SetTag(11);
  angle->SetLockStyle(TLockStyle::Locked);
  angle->SetTitleWidth(45);
  angle->SetButtonStyle(TButtonStyle::Spin);
  angle->SetText(QStringLiteral("45"));
  add(angle, 100);
  auto* op = slide->Reuse<TTitleComboBox>(QRect(0, 2, 10, 17));
  op->SetTitle(QStringLiteral("运算"));
  op->SetEntries({{QStringLiteral("无")}, {QStringLiteral("并集")}, {QStringLiteral("差集")}});
  op->SetItemIndex(1);
  add(op, 100);
  auto* colour = slide->Reuse<TTitleComboBox>(QRect(0, 2, 10, 17));
  colour->SetTitle(QStringLiteral("颜色"));
  colour->SetListStyle(TListStyle::Colours);
  // Colour values carry red in the low byte, so 0x0000FF is red here, not blue as in the usual RGB
  // notation.
  colour->SetEntries({{QStringLiteral("红色"), 0x0000FF}, {QStringLiteral("绿色"), 0x00FF00}});
  colour->SetItemIndex(0);
  add(colour, 110);
  // Takes off the gap that add left behind the last control, so the content ends at its right
  // edge.
  slide->SetContentWidth(x - 2);

  auto* toggle = new TTitlePanel(&window);
  toggle->SetTitle(QStringLiteral("连接"));
  toggle->SetTag(9);
  TPropertyInfo yes = TPropertyInfo::Make(TPropertyKind::YesNo, "");
  yes.Value = 1;
  toggle->SetValue(yes);
  toggle->setGeometry(8, 8, 90, 17);
  auto* pattern = new TTitleComboBox(&window);
  pattern->SetTitle(QStringLiteral("线型"));
  pattern->SetListStyle(TListStyle::LinePatterns);
  pattern->SetEntries(
      {{QStringLiteral("实线"), 0xFFFF}, {QStringLiteral("虚线"), 0x00FF}, {QStringLiteral("点线"), 0x3333}});
  pattern->SetItemIndex(1);
  pattern->SetDropDownCount(3);
  pattern->setGeometry(110, 8, 120, 17);
  auto* button = new TDrawLabel(&window);
  button->SetCaption(QStringLiteral("全部可见"));
  button->setGeometry(250, 6, 80, 20);
  auto* bar = new TContainerStatusBar(&window);
  bar->setGeometry(0, 150 - TContainerStatusBar::kBarHeight, 520, TContainerStatusBar::kBarHeight);
  bar->SetStatusText(QStringLiteral("第一点 <[Esc]退出>"));
  window.show();
  bar->ResetEdit();
  TSubmitEdit::Shared()->setText(QStringLiteral("1200"));
  // The open list and the pointer over the button bring states into the picture that a window at
  // rest would not paint.
  pattern->DropDown();
  QTest::mouseMove(button, QPoint(10, 10));
  // Lets pending show, layout and paint events run before the window is grabbed.
  QApplication::processEvents();

  const QImage shot = window.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // Without the variable getenv returns null and nothing is written. The test itself only demands
  // that painting gets through and yields a picture; the look is not compared.
  if (const char* out = std::getenv("HOMARA_GALLERY")) shot.save(QString::fromLocal8Bit(out));
  (void)pal;
}

}  // namespace
