// The colour picker and the line-pattern editor as the user meets them: the colour area drawn
// pixel by pixel, markers, dragging, presets, typed components, the modal host's 确定 and 取消,
// and the main window's requests 8, 9 and 15 (once per editing batch), down to a line whose
// colour is chosen with 自定义... in the option bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <functional>

#include "InstalledBefore.h"
#include "TestFolder.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"
#include "tools/ToolRegistry.h"
#include "ui/ColorPicker.h"
#include "ui/ContainerStatusBar.h"
#include "ui/DialogHosts.h"
#include "ui/MainWindow.h"
#include "ui/OptionBar.h"
#include "ui/PatternEditor.h"
#include "ui/SettingsFile.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleComboBox.h"
#include "ui/TitleEdit.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

// Drives the colour box, the colour picker and the pattern editor with synthetic mouse and key
// events, and checks both the state they report and the pixels they paint. The modal cases queue
// their steps with WhileShown before the call that opens the host: that call blocks, the steps run
// inside its event loop, and the checks after it see the returned value. One group hands its own
// host straight to the run functions. The other builds the main window and goes through UIRequest,
// where an answer, given or refused, is kept for the rest of an editing batch.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Alpha is dropped. The coordinates are image pixels, so callers that pass widget coordinates
// depend on a device pixel ratio of 1.
TRgb PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return MakeRgb(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p)));
}

std::string Show(TRgb c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Runs `steps` inside the modal host once it shows; whatever they do, the host ends up closed.
void WhileShown(TModalForm& host, std::function<void()> steps, bool* ran) {
  // A zero timer fires once an event loop runs, so this must be called before the blocking call
  // that shows the host. The host is the timer's context object: if it is destroyed first, the
  // steps are dropped. `ran` is kept as a pointer and must outlive the modal run.
  QTimer::singleShot(0, &host, [&host, steps = std::move(steps), ran] {
    // If the host is not showing when the timer fires, the steps are skipped and *ran keeps its
    // value. Callers check it afterwards, since checks inside skipped steps could not fail.
    if (host.isVisible()) {
      *ran = true;
      steps();
    }
    // A failed ASSERT in the steps returns from their lambda with the host still open. Without
    // this reject the modal loop would go on and the test would hang.
    if (host.isVisible()) host.reject();
  });
}

TEST(ColorBoxTest, SettingAColourPlacesTheMarkers) {
  TColorBox box;
  struct Case {
    TRgb rgb;
    // Expected marker offsets, 0 to 95: hue along the bar, value across the square, saturation
    // down it.
    int hue, column, row;
  };
  // (100, 150, 200) is hue 210, saturation 127, value 200: 210 * 95 / 360 = 55.4,
  // 200 * 95 / 255 = 74.5, 127 * 95 / 255 = 47.3.
  const Case cases[] = {{{100, 150, 200}, 55, 75, 47},
                        {{255, 0, 0}, 0, 95, 95},
                        {{0, 0, 0}, 0, 0, 0},
                        {{255, 255, 255}, 0, 95, 0},
                        {{0, 0, 255}, 63, 95, 95}};
  // Blue has hue 240, and 240 * 95 / 360 = 63.3 gives 63. Greys have saturation 0, which puts
  // white in row 0 at full value.
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.rgb));
    box.SetColor(c.rgb);
    EXPECT_EQ(box.HueOffset(), c.hue);
    EXPECT_EQ(box.ColumnOffset(), c.column);
    EXPECT_EQ(box.RowOffset(), c.row);
    // The colour must come back exact although the offsets are rounded. Column 75 alone would
    // stand for value 75 * 255 / 95 = 201, not the 200 that was set, so the colour cannot be
    // rebuilt from the markers.
    EXPECT_EQ(box.Color(), c.rgb);
  }
}

// The order of the parts matters: the press in the bar sets the hue for which the square's pixel
// table is worked out, and the drag at the end reads one of those same pixels.
TEST(ColorBoxTest, TheAreasAreDrawnByTheirFormulasAndDraggingReadsTheSquareBack) {
  TColorBox box;
  box.SetColor({0, 0, 0});  // markers in the top-left corner, away from the pixels looked at
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

  // Hue bar rows: round((i - 1) * 359 / 95); row 49 is hue 181, row 96 hue 359.
  const QImage shot = box.grab().toImage();
  // The frame has a border one pixel wide, so the painted area starts one pixel in from its
  // corner.
  const QPoint bar = box.BarFrame().topLeft() + QPoint(1, 1);
  EXPECT_EQ(Show(PixelAt(shot, bar.x() + 8, bar.y())), "255,0,0");
  // Hue 181 lies 1 degree into its sector of 60, so green is 255 * 59 / 60 = 250.75, cut to 250.
  EXPECT_EQ(Show(PixelAt(shot, bar.x() + 8, bar.y() + 48)), "0,250,255");
  EXPECT_EQ(Show(PixelAt(shot, bar.x() + 8, bar.y() + 95)), "255,0,4");

  // Row 48 of the bar selects square hue 48 * 359 / 96 = 179.5, rounded to even: 180.
  QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.BarFrame().left() + 5, 48));
  QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.BarFrame().left() + 5, 48));
  EXPECT_EQ(box.HueOffset(), 47);
  // This is not the hue painted at that row. The bar's own formula gives round(47 * 359 / 95) =
  // 178 for row 48, while the square is given 180.
  EXPECT_EQ(box.SquareHue(), 180);
  const QImage square = box.grab().toImage();
  const QPoint origin = box.SquareFrame().topLeft() + QPoint(1, 1);
  struct Pixel {
    int r, c;  // 1-based: saturation (r - 1) * 255 / 95, value (c - 1) * 255 / 95
    const char* rgb;
  };
  // At hue 180 green and blue both equal the value, and saturation lowers red alone: value * (255
  // - saturation) / 255, cut toward zero.
  const Pixel pixels[] = {
      {1, 96, "255,255,255"},   // no saturation, full value
      {96, 96, "0,255,255"},    // full saturation and value
      {48, 48, "63,126,126"},   // s 126, v 126: p = 126 * 129 / 255 = 63.7
      {20, 80, "169,212,212"},  // s 51, v 212: p = 212 * 204 / 255 = 169.6
      {70, 1, "0,0,0"},         // no value
  };
  // The table counts from 1 and the image from 0, so {48, 48} reads the pixel at offset (47, 47).
  for (const Pixel& p : pixels)
    EXPECT_EQ(Show(PixelAt(square, origin.x() + p.c - 1, origin.y() + p.r - 1)), p.rgb) << p.r << "/" << p.c;

  // A drag in the square reads the pixel under the marker; outside it is held at the edges.
  std::vector<TRgb> picked;
  // Connected after the press in the bar, so that press cannot add to the single pick expected
  // below.
  QObject::connect(&box, &TColorBox::Picked, [&](TRgb c) { picked.push_back(c); });
  // Less the one-pixel border this is offset (47, 47), the pixel listed as {48, 48} in the table,
  // hence the same colour.
  const QPoint at = box.SquareFrame().topLeft() + QPoint(48, 48);
  QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(box.ColumnOffset(), 47);
  EXPECT_EQ(box.RowOffset(), 47);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(Show(picked.back()), "63,126,126");
  // Built by hand so that the move carries the held left button. No button causes a move, so
  // NoButton comes first and LeftButton goes into the state of pressed buttons.
  QMouseEvent away(QEvent::MouseMove, QPointF(300, -40), box.mapToGlobal(QPointF(300, -40)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&box, &away);
  EXPECT_EQ(box.ColumnOffset(), 95);
  EXPECT_EQ(box.RowOffset(), 0);
  // The point lies right of the square and above it. Held at column 95 and row 0 it means full
  // value without saturation, which is white.
  EXPECT_EQ(Show(box.Color()), "255,255,255");
  QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, at);
}

class ModalHostTest : public testing::Test {
 protected:
  // The pattern test runs this host twice, so a finished run has to leave it ready for another
  // box.
  TModalForm host;
};

TEST_F(ModalHostTest, APresetTakenAndConfirmedIsReturned) {
  std::uint32_t rgba = PackRgba(10, 20, 30, 255);
  bool ran = false;
  WhileShown(
      host,
      [&] {
        EXPECT_EQ(host.windowTitle(), Utf8("拾色器"));
        EXPECT_EQ(host.size(), QSize(132, 214));
        auto* picker = qobject_cast<TColorPicker*>(host.Box());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(Show(picker->Color()), "10,20,30");
        // The `false` passed to RunColorPicker hides the transparency bar, and the host is then
        // 214 pixels high instead of 234.
        EXPECT_FALSE(picker->Transparency().isVisible());
        // Preset 4 is cyan.
        QTest::mouseClick(&picker->Preset(3), Qt::LeftButton);
        EXPECT_EQ(Show(picker->Color()), "0,255,255");
        EXPECT_EQ(picker->Edit(TColorPicker::kRowGreen).Text(), QString("255"));
        EXPECT_EQ(Show(picker->Preview().Color()), "0,255,255");
        host.FirstButton()->click();
      },
      &ran);
  // The steps above run during this call, which returns once the host has closed. `rgba` gives the
  // starting colour and receives the chosen one.
  EXPECT_TRUE(RunColorPicker(host, false, rgba));
  EXPECT_TRUE(ran);
  EXPECT_EQ(rgba, PackRgba(0, 255, 255, 255));
  // The host no longer holds its box after the run, so pointers taken from Box() are for use
  // inside the steps.
  EXPECT_EQ(host.Box(), nullptr);
}

TEST_F(ModalHostTest, CancelReturnsNothing) {
  std::uint32_t rgba = PackRgba(10, 20, 30, 40);
  bool ran = false;
  WhileShown(
      host,
      [&] {
        auto* picker = qobject_cast<TColorPicker*>(host.Box());
        ASSERT_NE(picker, nullptr);
        QTest::mouseClick(&picker->Preset(6), Qt::LeftButton);
        host.SecondButton()->click();
      },
      &ran);
  EXPECT_FALSE(RunColorPicker(host, true, rgba));
  EXPECT_TRUE(ran);
  // Colour and alpha are both untouched although a preset was clicked: a cancelled run does not
  // write to the caller's variable.
  EXPECT_EQ(rgba, PackRgba(10, 20, 30, 40));
}

TEST_F(ModalHostTest, TypedComponentsAreClampedAndTransparencyFollowsTheBar) {
  std::uint32_t rgba = PackRgba(10, 20, 30, 255);
  bool ran = false;
  WhileShown(
      host,
      [&] {
        EXPECT_EQ(host.size(), QSize(132, 234));
        auto* picker = qobject_cast<TColorPicker*>(host.Box());
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->Transparency().isVisible());
        EXPECT_EQ(picker->Transparency().toolTip(), Utf8("透明度"));
        // Transparency runs against alpha: the opaque 255 passed in puts the bar at 0.
        EXPECT_EQ(picker->Transparency().value(), 0);

        TTitleEdit& red = picker->Edit(TColorPicker::kRowRed);
        QTest::mouseClick(&red, Qt::LeftButton, Qt::NoModifier, red.ValueRect().center());
        ASSERT_TRUE(red.Editing());
        // One inline editor is shared between the rows: this same pointer is used again for the
        // blue row further down.
        TSubmitEdit* edit = TSubmitEdit::Shared();
        // Selecting the old text first makes the typed digits replace it instead of being added to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, "300");
        QTest::keyClick(edit, Qt::Key_Return);
        // 300 is held at 255, and the row's text is corrected to match the colour.
        EXPECT_EQ(picker->Color().r, 255);
        EXPECT_EQ(red.Text(), QString("255"));
        // The markers follow: (255, 20, 30) has value 255.
        EXPECT_EQ(picker->Box().ColumnOffset(), 95);

        // alpha = 255 - 40 * 255 / 100 = 153; the edit shows the position.
        picker->Transparency().setValue(40);
        EXPECT_EQ(picker->Alpha(), 153);
        EXPECT_EQ(picker->Edit(TColorPicker::kRowTransparency).Text(), QString("40"));
        // A typed transparency beyond 100 is held at 100 and moves the bar.
        TTitleEdit& transparency = picker->Edit(TColorPicker::kRowTransparency);
        // Commit hands the text over directly, without opening the inline editor.
        transparency.Commit(QStringLiteral("150"));
        EXPECT_EQ(picker->Transparency().value(), 100);
        // 255 - 100 * 255 / 100 = 0, so the top of the range is fully transparent.
        EXPECT_EQ(picker->Alpha(), 0);
        EXPECT_EQ(transparency.Text(), QString("100"));

        // Typed but not entered: 确定 takes it along.
        QTest::mouseClick(&picker->Edit(TColorPicker::kRowBlue), Qt::LeftButton, Qt::NoModifier,
                          picker->Edit(TColorPicker::kRowBlue).ValueRect().center());
        edit->selectAll();
        QTest::keyClicks(edit, "7");
        host.FirstButton()->click();
      },
      &ran);
  EXPECT_TRUE(RunColorPicker(host, true, rgba));
  EXPECT_TRUE(ran);
  // Red comes from the clamped 300, green is the untouched 20, blue is the 7 still in the editor
  // when the button was clicked, and alpha 0 comes from the bar at 100.
  EXPECT_EQ(rgba, PackRgba(255, 20, 7, 0));
}

TEST_F(ModalHostTest, ThePatternEditorTogglesTheClickedCell) {
  std::uint16_t pattern = 0x00F0;
  bool ran = false;
  WhileShown(
      host,
      [&] {
        EXPECT_EQ(host.windowTitle(), Utf8("线型编辑器"));
        EXPECT_EQ(host.size(), QSize(200, 66));
        auto* editer = qobject_cast<TPatternEditer*>(host.Box());
        ASSERT_NE(editer, nullptr);
        // Cell n shows bit n, black when set. 0x00F0 has bits 4 to 7 set, so cells 3 and 4 lie on
        // either side of the edge between white and black.
        const QRect cell3 = editer->CellRect(3);
        const QRect cell4 = editer->CellRect(4);
        EXPECT_EQ(cell4.left() - cell3.left(), 11);
        QImage shot = editer->grab().toImage();
        EXPECT_EQ(Show(PixelAt(shot, cell3.center().x(), cell3.center().y())), "255,255,255");
        EXPECT_EQ(Show(PixelAt(shot, cell4.center().x(), cell4.center().y())), "0,0,0");

        QTest::mouseClick(editer, Qt::LeftButton, Qt::NoModifier, cell3.center());
        EXPECT_EQ(editer->Pattern(), 0x00F8);
        shot = editer->grab().toImage();
        EXPECT_EQ(Show(PixelAt(shot, cell3.center().x(), cell3.center().y())), "0,0,0");
        // Last cell, bit 15; a second click on cell 4 clears it again.
        QTest::mouseClick(editer, Qt::LeftButton, Qt::NoModifier, editer->CellRect(15).center());
        QTest::mouseClick(editer, Qt::LeftButton, Qt::NoModifier, cell4.center());
        // From 0x00F8, setting bit 15 adds 0x8000 and clearing bit 4 takes away 0x0010, which
        // leaves 0x80E8.
        EXPECT_EQ(editer->Pattern(), 0x80E8);
        host.FirstButton()->click();
      },
      &ran);
  EXPECT_TRUE(RunPatternEditer(host, pattern));
  EXPECT_TRUE(ran);
  EXPECT_EQ(pattern, 0x80E8);

  WhileShown(
      host,
      [&] {
        auto* editer = qobject_cast<TPatternEditer*>(host.Box());
        ASSERT_NE(editer, nullptr);
        QTest::mouseClick(editer, Qt::LeftButton, Qt::NoModifier, editer->CellRect(0).center());
        host.SecondButton()->click();
      },
      &ran);
  EXPECT_FALSE(RunPatternEditer(host, pattern));
  // Confirmed, the click on cell 0 would have given 0x80E9.
  EXPECT_EQ(pattern, 0x80E8);
}

// ---- Through the main window ----

class PickerRequestTest : public testing::Test {
 protected:
  // The instance is dereferenced unchecked, so the host has to exist before a test calls this.
  TModalForm& Host() { return *TModalForm::Instance(); }

  // Members are built in this order and destroyed in reverse: the platform and the setup come
  // before the window and outlive it, and `modal`, which takes the window's address, goes first.
  TFakePlatform platform;
  TInstalledBeforeSetup setup;
  TForm1 form;
  TModalForm modal{&form};
  // Raised by the steps in the colour and pattern tests, so it counts how often the host really
  // opened.
  int shown = 0;
};

TEST_F(PickerRequestTest, ColourRequestsShowThePickerOncePerBatch) {
  bool ran = false;
  WhileShown(
      Host(),
      [&] {
        ++shown;
        auto* picker = qobject_cast<TColorPicker*>(Host().Box());
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->WithAlpha());
        EXPECT_EQ(picker->Transparency().value(), 61);          // alpha 100: 100 - 100 * 100 / 255
        QTest::mouseClick(&picker->Preset(4), Qt::LeftButton);  // green
        Host().FirstButton()->click();
      },
      &ran);
  std::uint32_t rgba = PackRgba(1, 2, 3, 100);
  ASSERT_TRUE(UIRequest(kRequestColourRgba, &rgba));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(rgba, PackRgba(0, 255, 0, 100));  // 255 - 61 * 255 / 100

  // The same batch: no picker, the first answer and colour (the caller's own alpha kept for 8).
  TRgb rgb{9, 9, 9};
  // No steps are queued here, so the request has to be answered from the stored choice. An opened
  // host would have nothing to close it.
  EXPECT_TRUE(UIRequest(kRequestColourRgb, &rgb));
  EXPECT_EQ(rgb, (TRgb{0, 255, 0}));
  EXPECT_EQ(shown, 1);

  // A new batch shows it again; cancelled, the colour stays.
  UINotify(kNotifyEditBatch);
  WhileShown(
      Host(),
      [&] {
        ++shown;
        // The request without alpha shows the picker without its transparency bar, hence the lower
        // host.
        EXPECT_EQ(Host().size(), QSize(132, 214));
        Host().SecondButton()->click();
      },
      &ran);
  rgb = {9, 9, 9};
  EXPECT_FALSE(UIRequest(kRequestColourRgb, &rgb));
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(rgb, (TRgb{9, 9, 9}));
  // A refusal is kept for the batch as well: the second request fails at once and the count stays
  // at 2.
  EXPECT_FALSE(UIRequest(kRequestColourRgb, &rgb));
  EXPECT_EQ(shown, 2);

  // Once the event is over, a later edit may ask again even if nobody started a batch.
  QApplication::processEvents();
  WhileShown(
      Host(),
      [&] {
        ++shown;
        // Confirming without changing anything still counts as an answer, so the request returns
        // true.
        Host().FirstButton()->click();
      },
      &ran);
  EXPECT_TRUE(UIRequest(kRequestColourRgb, &rgb));
  EXPECT_EQ(shown, 3);
}

TEST_F(PickerRequestTest, PatternRequestReturnsTheEditedPatternOncePerBatch) {
  bool ran = false;
  WhileShown(
      Host(),
      [&] {
        ++shown;
        auto* editer = qobject_cast<TPatternEditer*>(Host().Box());
        ASSERT_NE(editer, nullptr);
        QTest::mouseClick(editer, Qt::LeftButton, Qt::NoModifier, editer->CellRect(3).center());
        Host().FirstButton()->click();
      },
      &ran);
  std::uint16_t pattern = 0xFF00;
  ASSERT_TRUE(UIRequest(kRequestLinePattern, &pattern));
  // The click sets bit 3: 0xFF00 becomes 0xFF08.
  EXPECT_EQ(pattern, 0xFF08);
  std::uint16_t again = 0x1234;
  EXPECT_TRUE(UIRequest(kRequestLinePattern, &again));
  // The stored result replaces the caller's pattern. Toggling the same cell in 0x1234 would have
  // given 0x123C.
  EXPECT_EQ(again, 0xFF08);
  EXPECT_EQ(shown, 1);
}

TEST_F(PickerRequestTest, TheOptionBarsCustomColourOpensThePickerForTheSelectedLine) {
  form.resize(1000, 700);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(form.Commands().Execute("ASelection"));
  TRootGL& root = *form.Root();
  auto* line = new TLineGL(nullptr);
  line->AddVertex(new TVertexGL({0, 0, 0}, &root.Points()));
  line->AddVertex(new TVertexGL({1, 0, 0}, &root.Points()));
  root.Lines().Attach(line);
  const TRgb before = line->Color();
  root.SelectManager().SelectLines({line}, false);
  platform.AdvanceBy(200);
  form.OptionBar().Refresh();

  TTitleComboBox* colour = nullptr;
  for (TTitlePanel* control : form.OptionBar().Controls())
    if (control->Title() == Utf8("颜色")) colour = qobject_cast<TTitleComboBox*>(control);
  ASSERT_NE(colour, nullptr);
  // The custom entry is expected to be the last one. The check of its text stops the test if
  // another entry takes that place.
  const int custom = static_cast<int>(colour->Entries().size()) - 1;
  ASSERT_EQ(colour->Entries()[static_cast<std::size_t>(custom)].text, Utf8("自定义..."));

  // Cancelled: the line keeps its colour.
  bool ran = false;
  // Queued before the entry is picked, because PickEntry does not return until the picker has
  // closed.
  WhileShown(
      Host(), [&] { Host().SecondButton()->click(); }, &ran);
  colour->PickEntry(custom);
  EXPECT_TRUE(ran);
  EXPECT_EQ(line->Color(), before);
  // Lets the event end and the batch with it. Otherwise the stored refusal would answer the second
  // pick and the picker would not open.
  QApplication::processEvents();

  // Confirmed: the typed colour lands on the line.
  ran = false;
  WhileShown(
      Host(),
      [&] {
        auto* picker = qobject_cast<TColorPicker*>(Host().Box());
        ASSERT_NE(picker, nullptr);
        // Each Commit changes one component, so all three are needed to reach 12,34,56 whatever
        // colour the line had.
        picker->Edit(TColorPicker::kRowRed).Commit(QStringLiteral("12"));
        picker->Edit(TColorPicker::kRowGreen).Commit(QStringLiteral("34"));
        picker->Edit(TColorPicker::kRowBlue).Commit(QStringLiteral("56"));
        Host().FirstButton()->click();
      },
      &ran);
  colour->PickEntry(custom);
  EXPECT_TRUE(ran);
  EXPECT_EQ(Show(line->Color()), "12,34,56");
}

}  // namespace
}  // namespace homara
