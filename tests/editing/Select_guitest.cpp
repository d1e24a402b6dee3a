// Picking through the real viewport under Xvfb: the colour-coded pick buffer rendered offscreen
// and the GL selection-mode rectangles, over a fixed top view of a polyline.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

#include "editing/EditingConstants.h"
#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/SelectManager.h"
#include "foundation/AppState.h"
#include "render/ViewerGL.h"
#include "render/ViewerLink.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

constexpr int kWidth = 240, kHeight = 180;

// Each object holds references into the one before it: the link wraps the viewer, the root draws
// through the link, and the selection works on the root's lists and camera. SetUp builds them in
// that order and TearDown releases them in reverse.
class SelectGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These two are process-wide, so without the reset a mode or option left by an earlier test
    // would change the picks here.
    AppState() = {};
    EditingState() = {};
    // The handler does nothing, so an error reported through it cannot hold up an unattended run.
    viewer.ErrorBox = [](const QString&) {};
    link = std::make_unique<TViewerGLLink>(viewer);
    root = std::make_unique<TRootGL>(link.get());
    selection = std::make_unique<TSelectManager>(TPickScene{root->Points(), root->Lines(), root->Meshes(),
                                                            root->Solids(), root->Camera(), link.get()});
    a = Vertex(-4, 0);
    b = Vertex(0, 0);
    c = Vertex(4, 0);
    polyline = new TLineGL(nullptr);
    for (TVertexGL* v : {a, b, c}) polyline->AddVertex(v);
    polyline->SetName("poly");
    root->Lines().Attach(polyline);
    viewer.resize(kWidth, kHeight);
    viewer.show();
    // A fatal failure here skips the test body but still runs TearDown, which is fine because the
    // owning pointers are already filled.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    root->Camera().TopView();
    // Two rounds are needed: the first paint gives the camera the viewport's size, which the zoom
    // needs, and the second redraws both buffers with the zoomed camera.
    Rebuild();
    const TVec3f box[] = {{-5, -3, 0}, {5, 3, 0}};
    root->Camera().ZoomExtents(box);
    Rebuild();
  }
  void TearDown() override {
    selection.reset();
    root.reset();
    link.reset();
  }

  TVertexGL* Vertex(float x, float y) { return new TVertexGL({x, y, 0}, &root->Points()); }
  // The order matters: the scene is marked dirty, grabFramebuffer paints it at once (the image
  // itself is dropped), and the pick buffer is then rebuilt from the same scene and camera. Call
  // it after a change to either, or the table still answers for the old view.
  void Rebuild() {
    root->Invalidate(dirty::Scene);
    viewer.grabFramebuffer();
    selection->Table().RebuildPickBuffer();
  }
  // Gives the pixel that holds the vertex. Floor and a plain cast differ left of or above the
  // window: -0.5 becomes -1, not 0.
  std::pair<int, int> Screen(const TVertexGL* v) const {
    const TScreenPoint p = root->Camera().WorldToScreen(v->Position());
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
  }

  TViewerGL viewer;
  std::unique_ptr<TViewerGLLink> link;
  std::unique_ptr<TRootGL> root;
  std::unique_ptr<TSelectManager> selection;
  TVertexGL *a = nullptr, *b = nullptr, *c = nullptr;
  TLineGL* polyline = nullptr;
};

}  // namespace

TEST_F(SelectGuiTest, ThePickBufferCodesEveryObjectAndAVertexOnALineWins) {
  // Three vertices and the polyline make four.
  ASSERT_EQ(selection->Table().Objects().size(), 4u);
  ASSERT_EQ(selection->Table().Width(), kWidth);
  const auto [bx, by] = Screen(b);
  EXPECT_EQ(selection->Table().PickNearest(bx, by, 7), b);
  const auto [cx, cy] = Screen(c);
  // Halfway between b and c no vertex is near. The line's stipple leaves up to four uncoded pixels
  // in a row, so the pick has to look around the pointer and not just under it.
  EXPECT_EQ(selection->Table().PickNearest((bx + cx) / 2, by, 7), polyline);
  EXPECT_EQ(selection->Table().PickNearest(bx, by + 30, 7), nullptr);

  ASSERT_TRUE(selection->SelectAt(bx, by));
  EXPECT_EQ(b->EditState(), edit::Primary);
  // The line is marked Partial because one of its vertices is selected, yet it stays out of the
  // primary list checked next.
  EXPECT_EQ(polyline->EditState(), edit::Partial);
  EXPECT_EQ(selection->PrimarySelected(), TPickList{b});
}

TEST_F(SelectGuiTest, CoincidentLinesAreBothFoundThanksToTheRotatingStipple) {
  // The twin shares vertices a and b, so it covers the polyline's first segment pixel for pixel;
  // drawn solid, one would hide the other.
  auto* twin = new TLineGL(nullptr);
  twin->AddVertex(a);
  twin->AddVertex(b);
  root->Lines().Attach(twin);
  Rebuild();
  const auto [ax, ay] = Screen(a);
  const auto [bx, by] = Screen(b);
  TPickList found;
  // With neighbouring numbers the patterns lie two bits apart: one codes places 4, 7, 10 and 15 of
  // each 16, the next 2, 5, 8 and 13. They never share a pixel, and a stretch this wide meets a
  // dash of both.
  selection->Table().ObjectsInRect((ax + bx) / 2 - 3, ay - 3, (ax + bx) / 2 + 3, ay + 3, found);
  EXPECT_NE(std::find(found.begin(), found.end(), polyline), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), twin), found.end());
}

TEST_F(SelectGuiTest, WindowTakesWhatIsInsideAndCrossingTakesWhatItTouches) {
  const auto [ax, ay] = Screen(a);
  const auto [bx, by] = Screen(b);
  const auto [cx, cy] = Screen(c);
  // The right edge cuts the second segment in half, so the rectangle holds a and b whole, leaves c
  // outside and contains just a part of the polyline.
  const int left = ax - 10, right = (bx + cx) / 2, top = ay - 10, bottom = ay + 10;

  selection->SelectRect(left, top, right, bottom);  // left to right: window
  EXPECT_EQ(a->EditState(), edit::Primary);
  EXPECT_EQ(b->EditState(), edit::Primary);
  EXPECT_EQ(c->EditState(), 0);
  EXPECT_EQ(polyline->EditState(), edit::Partial);

  selection->SelectRect(right, top, left, bottom);  // right to left: crossing
  EXPECT_EQ(polyline->EditState(), edit::Primary);
  // c lies outside the rectangle; it is selected as a part of the line, hence Member and not
  // Primary. The line and its three vertices make the count of 4.
  EXPECT_EQ(c->EditState(), edit::Member);
  EXPECT_EQ(selection->List().Count(), 4);

  // A window that holds nothing whole leaves the selection alone.
  selection->SelectRect(right - 5, top, right + 5, bottom);
  // That rectangle sits in the middle of the second segment, so it holds a piece of the line and
  // no vertex.
  EXPECT_EQ(polyline->EditState(), edit::Primary);
}

TEST_F(SelectGuiTest, ShiftClickDeselectsAndSelectByNameFindsTheLine) {
  const auto [bx, by] = Screen(b);
  ASSERT_TRUE(selection->SelectAt(bx, by));
  selection->SetSelectMode(selectmode::Subtract);
  selection->SelectAt(bx, by);
  EXPECT_EQ(b->EditState(), 0);
  // The line was Partial through b alone, so taking b away clears it too.
  EXPECT_EQ(polyline->EditState(), 0);
  EXPECT_EQ(selection->List().Count(), 0);

  // Without going back to Replace, the search below would still run in Subtract mode.
  selection->SetSelectMode(selectmode::Replace);
  selection->SelectByName("pol");
  EXPECT_EQ(selection->PrimarySelected(), TPickList{polyline});
  for (TVertexGL* v : {a, b, c}) EXPECT_EQ(v->EditState(), edit::Member);
}

TEST_F(SelectGuiTest, ALineCarriesItsCodeInTheStipplePatternAlongItsLength) {
  const auto [ax, ay] = Screen(a);
  const auto [bx, by] = Screen(b);
  // The first segment alone, clear of the vertices; the line lies on a pixel boundary or a
  // pixel row: take the row that holds it.
  std::vector<int> best;
  // The rows above and below are tried as well, since rounding may put the line in either; the row
  // with the most coded columns is kept.
  for (int y = ay - 1; y <= ay + 1; ++y) {
    std::vector<int> columns;
    for (int x = ax + 3; x <= bx - 3; ++x)
      if (selection->Table().ObjectAt(x, y) == polyline) columns.push_back(x);
    if (columns.size() > best.size()) best = columns;
  }
  // 0x8490 sets 4 bits in 16: dashes one pixel long, 3, 3, 5 and 5 pixels apart.
  ASSERT_GT(best.size(), 10u);
  // One pixel in four is coded. With a and b 96 pixels apart, 22.5 are expected and 20 to 25 pass;
  // the slack covers where the 16-pixel pattern is cut off.
  EXPECT_NEAR(static_cast<double>(best.size()), (bx - ax - 6) / 4.0, 3.0);
  for (std::size_t i = 1; i < best.size(); ++i) {
    const int gap = best[i] - best[i - 1];
    EXPECT_TRUE(gap == 3 || gap == 5) << "gap " << gap << " at column " << best[i];
  }
}

namespace {

// The viewport as it is, but its pick framebuffer refuses shaders, as a context without them
// would: the pattern then comes from the texture.
class TFixedFunctionTarget final : public TOffscreenTarget {
 public:
  // Only Begin and End are passed on to the real target; other virtual calls get the base class's
  // answer. The real target is held by reference and must outlive this one.
  explicit TFixedFunctionTarget(TOffscreenTarget& real) : real_(real) {}
  bool Begin(int width, int height) override { return real_.Begin(width, height); }
  void End() override { real_.End(); }

 private:
  TOffscreenTarget& real_;
};

// Passes each call to the real link except OffscreenTarget, so both selections share one GL
// context and one framebuffer and differ just in how the pattern is drawn.
class TFixedFunctionLink final : public TViewportLink {
 public:
  // The real link's target is dereferenced here, so it must exist already.
  explicit TFixedFunctionLink(TViewerGLLink& real) : real_(real), target_(*real.OffscreenTarget()) {}
  void InvalidateWindow() override { real_.InvalidateWindow(); }
  void SetCamera(TCameraGL* camera) override { real_.SetCamera(camera); }
  double ScreenDpi() const override { return real_.ScreenDpi(); }
  void SetPaintHooks(std::function<void()> before, std::function<void()> after) override {
    real_.SetPaintHooks(std::move(before), std::move(after));
  }
  bool RenderPicture(int width, int height, TPicture& out) override {
    return real_.RenderPicture(width, height, out);
  }
  TOffscreenTarget* OffscreenTarget() override { return &target_; }
  bool WithContext(const std::function<void()>& work) override { return real_.WithContext(work); }

 private:
  TViewerGLLink& real_;
  TFixedFunctionTarget target_;
};

}  // namespace

// A fan of lines at every angle, each one in its turn (so each pattern rotated further), in the
// top view and in a perspective view, drawn through the shader and through the texture: along
// every line, the pixel k places from the one holding its start is coded exactly when bit k + 2n
// of the pattern is set, as GL's own stipple counts.
TEST_F(SelectGuiTest, EachLineIsCodedWhereItsRotatedPatternCountsAPixel) {
  TFixedFunctionLink fixedLink(*link);
  // Works on the same lists and camera as the fixture's selection, but keeps a table of its own.
  TSelectManager fixedSelection(
      TPickScene{root->Points(), root->Lines(), root->Meshes(), root->Solids(), root->Camera(), &fixedLink});
  std::vector<TLineGL*> fan;
  // Steps of 15 degrees make a full turn, and the 0.05 radian offset keeps the lines off the exact
  // axes and diagonals. They start 0.4 from the centre so that they don't pile up there, and end
  // on an ellipse that fits the zoomed box.
  for (int k = 0; k < 24; ++k) {
    const double angle = k * 3.14159265 / 12 + 0.05;
    auto* line = new TLineGL(nullptr);
    line->AddVertex(
        Vertex(static_cast<float>(0.4 * std::cos(angle)), static_cast<float>(0.4 * std::sin(angle))));
    line->AddVertex(
        Vertex(static_cast<float>(4.7 * std::cos(angle)), static_cast<float>(2.9 * std::sin(angle))));
    root->Lines().Attach(line);
    fan.push_back(line);
  }
  for (const bool perspective : {false, true}) {
    if (perspective) {
      root->Camera().SetProjection(false);
      root->Camera().SetEye({-6, -9, 7});
      root->Camera().SetTarget({0, 0, 0});
      root->Camera().SetUp({0, 0, 1});
    }
    Rebuild();
    // Rebuild renews the fixture's table alone, so this one is renewed separately, after the paint
    // that applied the new camera.
    fixedSelection.Table().RebuildPickBuffer();
    for (const TSelectTable* table : {&selection->Table(), &fixedSelection.Table()}) {
      SCOPED_TRACE(std::string(perspective ? "perspective" : "top view") +
                   (table == &selection->Table() ? ", shader" : ", texture"));
      for (TLineGL* line : fan) {
        const auto index =
            std::find(table->Objects().begin(), table->Objects().end(), line) - table->Objects().begin();
        const auto n = static_cast<std::uint32_t>(index - table->LineStart());
        const std::uint16_t pattern = PickStipple(n);
        const TScreenPoint from = root->Camera().WorldToScreen(line->Vertex(0)->Position());
        const TScreenPoint to = root->Camera().WorldToScreen(line->Vertex(1)->Position());
        // A stipple advances one bit per pixel along the longer axis, so a steep line is counted
        // in rows and a flat one in columns.
        const bool xMajor = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
        const int first = static_cast<int>(std::floor(xMajor ? from.x : from.y));
        int coded = 0, wrong = 0;
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x) {
            if (table->ObjectAt(x, y) != line) continue;
            ++coded;
            // The absolute value counts away from the start whichever way the line runs: with the
            // start in column 120, column 113 is place 7.
            const int k = std::abs((xMajor ? x : y) - first);
            wrong += ((pattern >> (k % 16)) & 1) == 0;
          }
        const double length = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        EXPECT_EQ(wrong, 0) << "line " << n << " of " << coded << " coded pixels";
        // The vertices' points cover a pixel at either end.
        EXPECT_NEAR(coded, length / 4, 3.0) << "line " << n;
      }
    }
  }
}
