// The project file with the real main window and viewport under Xvfb: the preview picture a save
// carries, and the window's file commands end to end (save, new, open, merge, failures, cancel).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <fstream>
#include <iterator>

#include "InstalledBefore.h"
#include "TestFolder.h"
#include "editing/RootGL.h"
#include "files/LitFormat.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/CameraGL.h"
#include "render/ViewSize.h"
#include "render/ViewerGL.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"
#include "ui/CommandTable.h"
#include "ui/DialogHosts.h"
#include "ui/MainWindow.h"
#include "ui/SettingsFile.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

// A file that cannot be opened gives an empty vector, so callers check the size or a bound before
// they index.
std::vector<std::uint8_t> FileBytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Lowest byte first. The top byte is widened to unsigned before the shift, since a value of 128
  // or more would otherwise reach the sign bit of an int. The caller must make sure that four
  // bytes exist at this offset.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

class LitWindowTest : public testing::Test {
 protected:
  // Held as a member declared before the form, so the hooks are in place before the window is
  // built and are removed after it is destroyed.
  struct Setup {
    explicit Setup(LitWindowTest& t) {
      StartAsInstalledBefore();
      // Records the text and answers at once. A real message box would wait for a click and stop
      // the test.
      PromptHooks().MessageBox = [&t](TBoxIcon, const QString& text, int) {
        t.boxes << text;
        return t.answer;
      };
      PromptHooks().FileDialog = [&t](const TFileDialogRequest& r) {
        t.titles << r.Title;
        TFileDialogAnswer a;
        // With no chosen path the answer holds no files, which the window takes as a cancelled
        // dialog.
        if (!t.chosen.isEmpty()) a.Files << t.chosen;
        return a;
      };
    }
    ~Setup() { PromptHooks() = {}; }
  };

  void SetUp() override {
    form.resize(640, 480);
    form.show();
    // The tests read the size of the viewport and pictures rendered from it, so the window must
    // really be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
    folder = QString::fromStdString(test::PrivateFolder());
  }

  // A closed triangle drawn into the document as a tool would.
  void DrawTriangle(float x) {
    // Puts the line straight into the document without a command, so the tests that need unsaved
    // changes set Modified themselves. The offset x keeps several triangles apart.
    TRootGL& root = *form.Root();
    auto* line = new TLineGL(nullptr);
    line->AddVertex(new TVertexGL({x, 0, 0}, nullptr));
    line->AddVertex(new TVertexGL({x + 1, 0, 0}, nullptr));
    line->AddVertex(new TVertexGL({x, 1, 0}, nullptr));
    line->SetKind(TObjectKind::ClosedLine);
    root.Lines().Attach(line);
  }

  int Lines() { return form.Root()->Lines().Count(); }

  QStringList boxes, titles;
  // A question about unsaved changes would be answered with no.
  int answer = kBoxNo;
  QString chosen, folder;
  TFakePlatform platform;
  Setup setup{*this};
  TForm1 form;
  TModalForm modal{&form};
};

TEST_F(LitWindowTest, SavingCarriesAPreviewBitmapOneHundredTwentyPixelsWide) {
  DrawTriangle(0);
  AppState().Modified = true;
  chosen = folder + "/preview.lit";
  ASSERT_TRUE(form.SaveCommand(false));
  const std::vector<std::uint8_t> file = FileBytes(chosen);
  ASSERT_GT(file.size(), 40u);
  // The picture record is a type byte, a four-byte length and then the bitmap, which therefore
  // starts five bytes in.
  ASSERT_EQ(file[lit::kRecordsAt], lit::tag::Picture);
  const std::uint32_t length = U32(file, lit::kRecordsAt + 1);
  const std::size_t bmpAt = lit::kRecordsAt + 5;
  ASSERT_LE(bmpAt + length, file.size());
  EXPECT_EQ(file[bmpAt], 'B');
  EXPECT_EQ(file[bmpAt + 1], 'M');
  // Offsets from the standard BMP header: total size at 2, width at 18, height at 22 and bits per
  // pixel at 28.
  EXPECT_EQ(U32(file, bmpAt + 2), length);
  EXPECT_EQ(U32(file, bmpAt + 18), 120u);
  // The height keeps the viewport's proportions, rounded down by integer division: a view of 700 x
  // 500 gives 85.
  EXPECT_EQ(U32(file, bmpAt + 22), static_cast<std::uint32_t>(ViewHeight() * 120 / ViewWidth()));
  EXPECT_EQ(file[bmpAt + 28], 24);
  // The picture is skipped on reading: the project opens as drawn.
  ASSERT_TRUE(form.NewDocument());
  // The document was emptied just before, so the one line counted next can only come from the
  // file.
  ASSERT_TRUE(form.OpenFile(chosen, false));
  EXPECT_EQ(Lines(), 1);
}

// The preview was rendered with a projection of its own 120 pixels: in perspective that narrowed
// the view tenfold and the picture came out one flat colour, so the open dialog showed an empty
// frame. It must show the drawing as the viewport shows it.
TEST_F(LitWindowTest, ThePreviewShowsTheDrawnLinesOverTheBackground) {
  // The triangle lies in the plane z = 0, so from above it is seen face on and all three edges are
  // apart on screen.
  ASSERT_TRUE(form.Commands().Execute("Atopview"));
  DrawTriangle(0);
  TCameraGL& camera = form.Root()->Camera();
  const TRgb background = IniRecord().DisplayColours[kColourBackground];
  const QColor clear(background.r, background.g, background.b);
  struct Case {
    bool parallel;
    float zoom;  // the triangle about a third of the view wide
  } cases[] = {{true, 0.5f}, {false, 8.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parallel ? "parallel" : "perspective");
    camera.SetProjection(c.parallel);
    camera.SetZoom(c.zoom);
    // Paints at once instead of queueing a paint, so the viewport has drawn with the new
    // projection and zoom before the save.
    form.Viewer().repaint();
    AppState().Modified = true;
    chosen = folder + (c.parallel ? "/parallel.lit" : "/perspective.lit");
    // Passing true must ask for a name even though the second pass already has a project path, as
    // each pass reads back its own file.
    ASSERT_TRUE(form.SaveCommand(true));
    const std::vector<std::uint8_t> file = FileBytes(chosen);
    ASSERT_EQ(file[lit::kRecordsAt], lit::tag::Picture);
    const std::uint32_t length = U32(file, lit::kRecordsAt + 1);
    const std::size_t bmpAt = lit::kRecordsAt + 5;
    ASSERT_LE(bmpAt + length, file.size());
    QImage preview;
    ASSERT_TRUE(preview.loadFromData(file.data() + bmpAt, static_cast<int>(length), "BMP"));
    ASSERT_EQ(preview.width(), 120);

    // Every edge crosses the preview where the camera puts it on screen, scaled to 120 pixels.
    const double scale = 120.0 / ViewWidth();
    const std::pair<TVec3f, TVec3f> edges[] = {
        {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 0}}};
    for (const auto& [a, b] : edges) {
      // Tests the middle of each edge, for instance (0.5, 0.5, 0) on the slanted one. A straight
      // edge passes through the projection of its midpoint in perspective too.
      const TScreenPoint at = camera.WorldToScreen((a + b) * 0.5f);
      ASSERT_TRUE(at.visible);
      const int cx = static_cast<int>(at.x * scale), cy = static_cast<int>(at.y * scale);
      bool drawn = false;
      // Scaling and truncation can shift a thin line by a pixel, so any pixel in the 3 x 3 square
      // around the point may show it.
      for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
          if (preview.valid(x, y) && preview.pixelColor(x, y) != clear) drawn = true;
      EXPECT_TRUE(drawn) << "edge through " << cx << "," << cy;
    }
    // Elsewhere the background shows.
    EXPECT_EQ(preview.pixelColor(0, 0), clear);
  }
}

TEST_F(LitWindowTest, SaveNewOpenAndMergeRunEndToEnd) {
  DrawTriangle(0);
  DrawTriangle(3);
  form.SavedViewEntered(QStringLiteral("north"));
  ASSERT_TRUE(AppState().Modified);
  // Typed without an extension. The window must add ".lit" and use the full name for the file, the
  // project path and the title.
  chosen = folder + "/house";
  ASSERT_TRUE(form.SaveCommand(false));
  const QString path = folder + "/house.lit";
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_EQ(form.ProjectPath(), path);
  EXPECT_EQ(form.windowTitle(), "Homara 2009 - " + path);
  EXPECT_FALSE(AppState().Modified);

  ASSERT_TRUE(form.NewDocument());
  EXPECT_EQ(Lines(), 0);
  EXPECT_EQ(form.SavedViews().Count(), 0);
  EXPECT_EQ(form.windowTitle(), QString("Homara 2009"));

  chosen = path;
  form.OpenCommand();
  EXPECT_EQ(titles.last(), QString::fromUtf8("打开"));
  EXPECT_EQ(Lines(), 2);
  // Two triangles of three vertices each. The vertices are counted among the document's points
  // although only lines were attached.
  EXPECT_EQ(form.Root()->Points().Count(), 6);
  ASSERT_EQ(form.SavedViews().Count(), 1);
  EXPECT_EQ(form.SavedViews().At(0).name, "north");
  EXPECT_EQ(form.SavedViewsBox().itemText(0), QStringLiteral("north"));
  EXPECT_EQ(form.windowTitle(), "Homara 2009 - " + path);
  EXPECT_FALSE(AppState().Modified);
  EXPECT_TRUE(boxes.isEmpty());

  // Merges the file that is already open, so its two lines are added to the two present. The
  // document then differs from its file and counts as modified.
  form.MergeCommand();
  EXPECT_EQ(titles.last(), QString::fromUtf8("合并"));
  EXPECT_EQ(Lines(), 4);
  EXPECT_EQ(form.SavedViews().Count(), 1);  // a merged file's views are not taken over
  EXPECT_TRUE(AppState().Modified);
}

TEST_F(LitWindowTest, ABrokenFileLeavesTheOpenDocumentAsItWas) {
  DrawTriangle(0);
  AppState().Modified = true;
  chosen = folder + "/good.lit";
  ASSERT_TRUE(form.SaveCommand(false));
  std::vector<std::uint8_t> bytes = FileBytes(chosen);
  const QString broken = folder + "/broken.lit";
  {
    std::ofstream out(broken.toStdString(), std::ios::binary);
    // Leaves off the last three bytes, so the file starts like a good project and breaks only at
    // its end.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size() - 3));
  }
  const QString title = form.windowTitle();
  EXPECT_FALSE(form.OpenFile(broken, false));
  EXPECT_EQ(boxes, QStringList{QString::fromUtf8("无效的文件!")});
  EXPECT_EQ(Lines(), 1);
  EXPECT_EQ(form.ProjectPath(), chosen);
  EXPECT_EQ(form.windowTitle(), title);

  // Dropped on the viewport: the same.
  std::string dropped = broken.toStdString();
  // A dropped file arrives as a path in a string through the UI bridge, and false reports that it
  // was not opened.
  EXPECT_FALSE(UIRequest(kRequestOpenDropped, &dropped));
  EXPECT_EQ(Lines(), 1);

  // Emptied so that the comparison after the merge sees only the merge's own message.
  boxes.clear();
  chosen = broken;
  form.MergeCommand();
  EXPECT_EQ(boxes, QStringList{QString::fromUtf8("无效的文件!")});
  EXPECT_EQ(Lines(), 1);
}

TEST_F(LitWindowTest, AFailedOrCancelledSaveKeepsTheDocumentModified) {
  DrawTriangle(0);
  AppState().Modified = true;
  chosen.clear();  // the dialog cancelled
  EXPECT_FALSE(form.SaveCommand(false));
  // Cancelling is the user's choice, so the save returns false without a message.
  EXPECT_TRUE(boxes.isEmpty());
  EXPECT_TRUE(AppState().Modified);

  // The folder does not exist, so writing fails after a name was chosen. This must give one
  // message and keep the changes marked as unsaved.
  chosen = folder + "/no such folder/house.lit";
  EXPECT_FALSE(form.SaveCommand(false));
  EXPECT_EQ(boxes, QStringList{QString::fromUtf8("无法保存文件!")});
  EXPECT_TRUE(AppState().Modified);
  // A failed save is an ordinary error: the fatal flag stays clear and the window stays open, so
  // the user can try another place.
  EXPECT_FALSE(AppState().FatalError);
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace homara
