// The real main window answering the core: every request code of the core against the table of
// what is built (UIRequestTable.h), and the scene's vertices (request 21) that 全部显示 fits and
// the projection switch keeps at their apparent size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPoint>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "InstalledBefore.h"
#include "UIRequestTable.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/IniRecord.h"
#include "foundation/NumberUtils.h"
#include "foundation/RunLog.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "foundation/VectorLists.h"
#include "render/CameraGL.h"
#include "render/SavedViews.h"
#include "render/ViewerGL.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"
#include "ui/MainWindow.h"
#include "ui/OptionSettings.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

class MainWindowRequestsTest : public testing::Test {
 protected:
  MainWindowRequestsTest() {
    // The signature box is cancelled.
    PromptHooks().InputText = [](const QString&, const QString&, const QString&) {
      return std::optional<QString>();
    };
  }

  void ShowWindow() {
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
  }

  // A view command takes effect on screen with the next full paint, which sets up the projection.
  void Run(const char* command) {
    ASSERT_TRUE(form.Commands().Execute(command)) << command;
    QApplication::processEvents();
    AppState().QuickRepaint = false;
    form.Viewer().repaint();
  }

  // A polyline through the points, in the document.
  TLineGL* AddLine(std::initializer_list<TVec3f> points) {
    auto* line = new TLineGL(nullptr);
    for (const TVec3f& p : points) line->AddVertex(new TVertexGL(p, nullptr));
    form.Root()->Lines().Attach(line);
    return line;
  }

  TFakePlatform platform;
  TMainWindowSetup setup{kBoxOk};
  TForm1 form;
};

// The request codes as UICodes.h names them.
std::vector<std::pair<std::string, int>> CodesOfTheHeader() {
  std::ifstream in(HOMARA_SOURCE_DIR "/foundation/UICodes.h");
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  std::vector<std::pair<std::string, int>> codes;
  const std::regex constant(R"(inline constexpr int (kRequest\w+) = (\d+);)");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), constant); it != std::sregex_iterator();
       ++it)
    codes.emplace_back((*it)[1], std::stoi((*it)[2]));
  return codes;
}

// Data of the type each answered code reads and fills, as the core would hand it over.
struct TRequestData {
  explicit TRequestData(TRootGL& root, TLineGL& line) : root(root), line(line) {}
  TRootGL& root;
  TLineGL& line;
  int enumerated = 0;
  TCommandEnumerator enumerator = [this](int) { ++enumerated; };
  std::vector<TPickAbleObject*> objects;
  const TSavedViews* views = nullptr;
  TRgb rgb = MakeRgb(1, 2, 3);
  std::uint32_t rgba = 0x80010203;
  std::uint16_t pattern = 0xF0F0;
  std::string quick = "VR";
  TAffineVectorList vertices;
  TCameraGL* camera = nullptr;
  TVec3f eye{};
  TLinesGL* lines = nullptr;
  std::string note;
  std::string dropped = "no-such-folder/missing.lit";
  std::uint8_t percent = 40;
  TRunLogStamp stamp{};
  TOptionSettings settings = OptionSettingsFrom(IniRecord());
  bool okButton = true;
  QPoint place;
  std::string status = "status";
  TSavedView view{"v", TCameraState{}};
  QImage picture;
  std::string signature;

  // The data of each answered code, null for the codes that take none.
  const std::map<int, void*> byCode = {
      {kRequestEnumCommands, &enumerator},
      {kRequestHiddenList, &objects},
      {kRequestSetHiddenList, &objects},
      {kRequestSavedViews, static_cast<void*>(&views)},
      {kRequestColourRgb, &rgb},
      {kRequestColourRgba, &rgba},
      {kRequestLinePattern, &pattern},
      {kRequestQuickCommand, &quick},
      {kRequestShowObject, static_cast<TPickAbleObject*>(&line)},
      {kRequestToggleHidden, static_cast<TPickAbleObject*>(&line)},
      {kRequestUnlistHidden, static_cast<TPickAbleObject*>(&line)},
      {kRequestListHidden, static_cast<TPickAbleObject*>(&line)},
      {kRequestSceneVertices, &vertices},
      {kRequestCamera, static_cast<void*>(&camera)},
      {kRequestEyePosition, &eye},
      {kRequestLinesContainer, static_cast<void*>(&lines)},
      {kRequestNoteText, &note},
      {kRequestOpenDropped, &dropped},
      {kRequestProgress, &percent},
      {kRequestDiagnosticStamp, &stamp},
      {kRequestApplyOptions, &settings},
      {kRequestShowOkButton, &okButton},
      {kRequestToolWindowPlace, &place},
      {kRequestViewportOrigin, &place},
      {kRequestStatusText, &status},
      {kRequestAddSavedView, &view},
      {kRequestCoverPicture, &picture},
      {kRequestSignature, &signature},
      {kRequestFormIdle, nullptr},
      {kRequestBeginLongOperation, nullptr},
      {kRequestEndLongOperation, nullptr},
      {kRequestWizardRunning, nullptr},
  };

  // Nothing when the test has no data for the code.
  std::optional<void*> For(int code) const {
    const auto found = byCode.find(code);
    if (found == byCode.end()) return std::nullopt;
    return found->second;
  }
};

// A code the core sends that the main window neither answers nor lists as not built yet fails
// here; so does a listed state that is no longer true.
TEST_F(MainWindowRequestsTest, EveryRequestOfTheCoreIsAnsweredOrListedAsNotBuiltYet) {
  std::vector<std::pair<std::string, int>> listed;
  for (const TRequestRow& row : kRequestTable) listed.emplace_back(std::string(row.Name), row.Code);
  std::vector<std::pair<std::string, int>> declared = CodesOfTheHeader();
  std::sort(listed.begin(), listed.end());
  std::sort(declared.begin(), declared.end());
  ASSERT_FALSE(declared.empty());
  EXPECT_EQ(listed, declared) << "the table and UICodes.h name different requests";

  ShowWindow();
  TLineGL* line = AddLine({{0, 0, 0}, {1, 0, 0}});
  TRequestData data(*form.Root(), *line);
  ASSERT_NE(InstalledUIBridge(), nullptr);
  for (const TRequestRow& row : kRequestTable) {
    // Null data first: whatever a careless caller sends must not bring the window down.
    UIRequest(row.Code, nullptr);
    const std::optional<void*> typed = data.For(row.Code);
    if (row.State == TRequestState::Answered) {
      ASSERT_TRUE(typed.has_value()) << row.Name << ": answered, but this test has no data for it";
      UIRequest(row.Code, *typed);
    }
    const bool ignored = form.UnansweredRequests().count(row.Code) > 0;
    EXPECT_EQ(ignored, row.State == TRequestState::NotBuiltYet)
        << row.Name
        << (ignored ? " is not answered: build it or list it as not built yet"
                    : " is answered now: list it as answered");
  }
  // A few answers the rest of the program relies on.
  EXPECT_EQ(data.enumerated, kCommandCount);
  EXPECT_EQ(data.camera, &form.Root()->Camera());
  EXPECT_EQ(data.lines, &form.Root()->Lines());
  EXPECT_EQ(data.vertices.Count(), 2);
  EXPECT_FALSE(data.picture.isNull());
}

// Inside the viewport; a fit lets the limiting points touch the edges, so a rounding's worth over
// them still counts.
bool OnScreen(const TCameraGL& camera, const TVec3f& p, double& x, double& y) {
  constexpr double kSlack = 0.01;
  const TScreenPoint s = camera.WorldToScreen(p);
  x = s.x;
  y = s.y;
  return s.visible && s.x >= -kSlack && s.x <= camera.ViewWidth() + kSlack && s.y >= -kSlack &&
         s.y <= camera.ViewHeight() + kSlack;
}

// 全部显示 did nothing: the camera asks the main window for the scene's vertices and got none.
TEST_F(MainWindowRequestsTest, ZoomExtentsBringsADrawingFarFromTheOriginIntoTheViewport) {
  ShowWindow();
  const std::vector<TVec3f> points = {
      {480, -730, 0}, {486, -730, 0}, {486, -722, 2.5f}, {480, -722, 2.5f}, {483, -726, 9}};
  AddLine({points[0], points[1], points[2], points[3]});
  AddLine({points[3], points[4]});
  TCameraGL& camera = form.Root()->Camera();
  struct TCase {
    const char* view;
    const char* projection;
  };
  const TCase cases[] = {{"Atopview", "Aorthogonal"},
                         {"Afrontview", "Aorthogonal"},
                         {"Arightview", "Aperspective"},
                         {"AResetview", "Aperspective"},
                         {"Atopview", "Aperspective"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.view) + " " + c.projection);
    Run(c.projection);
    Run(c.view);
    Run("Aextendshow");
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const TVec3f& p : points) {
      double x = 0, y = 0;
      EXPECT_TRUE(OnScreen(camera, p, x, y)) << p.x << "/" << p.y << "/" << p.z << " at " << x << ", " << y;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
      bottom = std::max(bottom, y);
    }
    // Fitted, not merely somewhere inside: the drawing fills most of one dimension of the view.
    EXPECT_GT(std::max((right - left) / camera.ViewWidth(), (bottom - top) / camera.ViewHeight()), 0.5);
  }
}

// The projection switch keeps the apparent size through the vertices' mean distance; without them
// the zoom stayed and the drawing jumped in size.
TEST_F(MainWindowRequestsTest, SwitchingTheProjectionKeepsAFlatDrawingsApparentSize) {
  ShowWindow();
  const std::vector<TVec3f> points = {{480, -730, 0}, {486, -730, 0}, {486, -722, 0}};
  AddLine({points[0], points[1], points[2]});
  TCameraGL& camera = form.Root()->Camera();
  Run("Atopview");
  Run("Aextendshow");
  const auto width = [&] {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    EXPECT_TRUE(OnScreen(camera, points[0], x0, y0));
    EXPECT_TRUE(OnScreen(camera, points[1], x1, y1));
    return x1 - x0;
  };
  const double parallel = width();
  ASSERT_GT(parallel, 50);
  for (const char* projection : {"Aperspective", "Aorthogonal", "Aperspective"}) {
    Run(projection);
    EXPECT_NEAR(width(), parallel, parallel * 0.01) << projection;
  }
}

}  // namespace
}  // namespace homara
