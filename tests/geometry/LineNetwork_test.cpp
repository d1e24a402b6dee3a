// Comparing lines by their segments, and cleaning a line network before welding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "FakeUI.h"
#include "foundation/Tolerance.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "geometry/LineNetwork.h"
#include "scene/LineGL.h"
#include "scene/RectGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

// The corners of a unit square, a point near corner 0 and one far away.
class LineNetworkTest : public ::testing::Test {
 protected:
  // The order of the points fixes the numbers the tests use: 0 to 3 go round the square, 4 is the
  // twin of 0, and 5 lies away. The twin is 0.0001 from corner 0, a tenth of the view tolerance,
  // so it merges with 0 under ViewTolerance() and stays distinct at tolerance 0.
  LineNetworkTest() {
    SetViewTolerance(0.001f);
    for (const TVec3f& p : {TVec3f{0, 0, 0}, TVec3f{1, 0, 0}, TVec3f{1, 1, 0}, TVec3f{0, 1, 0},
                            TVec3f{0.0001f, 0, 0}, TVec3f{5, 5, 0}}) {
      vertices_.push_back(std::make_unique<TVertexGL>());
      vertices_.back()->SetPosition(p);
    }
  }

  // at() throws on a number outside 0 to 5, so a mistyped table entry fails the test instead of
  // reading past the vector.
  TVertexGL* V(int i) { return vertices_.at(static_cast<std::size_t>(i)).get(); }
  // A number given twice yields the same pointer twice, which is how repeats and spurs are written
  // in the tables.
  std::vector<TVertexGL*> Vs(const std::vector<int>& numbers) {
    std::vector<TVertexGL*> list;
    for (int n : numbers) list.push_back(V(n));
    return list;
  }

  // A detached line, so no use count of a vertex moves.
  TLineGL* Line(const std::vector<int>& numbers, bool closed, std::uint16_t uses = 0) {
    lines_.push_back(std::make_unique<TLineGL>());
    TLineGL* line = lines_.back().get();
    for (int n : numbers) line->AddVertex(V(n));
    // Without this the line keeps the kind it was made with, OpenLine.
    if (closed) line->SetKind(TObjectKind::ClosedLine);
    // Sets the count directly, so a test can make a line look used without building any users.
    line->SetUseCount(uses);
    return line;
  }

  // Declared before the lines, so it is destroyed after them and no line outlives the vertices it
  // points to.
  std::vector<std::unique_ptr<TVertexGL>> vertices_;
  std::vector<std::unique_ptr<TLineGL>> lines_;
};

// Records the progress bar positions asked for.
struct TProgressRecorder : TFakeUI {
  // The handler captures this object's address, so the recorder must stay where it was built for
  // as long as it can be called. A request without data is answered but not recorded.
  TProgressRecorder() {
    Answer(kRequestProgress, [this](void* data) {
      if (data != nullptr) Shown.push_back(*static_cast<std::uint8_t*>(data));
      return true;
    });
  }
  // Held as int, so the list compares directly with vectors of plain numbers.
  std::vector<int> Shown;
};

}  // namespace

// A closed line also has the segment from its last vertex to its first. Neither direction nor
// starting point counts, only which segments occur.
TEST_F(LineNetworkTest, CompareLinesAnswersBySegments) {
  struct TCase {
    const char* Name;
    std::vector<int> First;
    bool FirstClosed;
    std::vector<int> Second;
    bool SecondClosed;
    // At 0 only the vertex itself matches; vertex 4 stands in for corner 0 once this reaches their
    // distance of 0.0001.
    float Tolerance;
    TLineMatch Expected;
  };
  // The square has segments 0-1, 1-2, 2-3 and 3-0. The path 3, 0, 1, 2 uses three of them and
  // lacks 2-3, so it is covered without being the same. The closed triangle 0, 1, 2 brings in the
  // diagonal 2-0, and that one foreign segment makes the pair Different.
  const std::vector<TCase> cases = {
      {"the same closed line", {0, 1, 2, 3}, true, {0, 1, 2, 3}, true, 0, TLineMatch::Same},
      {"reversed", {0, 1, 2, 3}, true, {0, 3, 2, 1}, true, 0, TLineMatch::Same},
      {"started elsewhere", {0, 1, 2, 3}, true, {2, 3, 0, 1}, true, 0, TLineMatch::Same},
      {"open edge on a closed line", {0, 1}, false, {0, 1, 2, 3}, true, 0, TLineMatch::FirstCovered},
      {"closed line under an open edge", {0, 1, 2, 3}, true, {1, 0}, false, 0, TLineMatch::SecondCovered},
      {"open path round three sides", {3, 0, 1, 2}, false, {0, 1, 2, 3}, true, 0, TLineMatch::FirstCovered},
      {"a diagonal", {0, 2}, false, {0, 1, 2, 3}, true, 0, TLineMatch::Different},
      {"a triangle on a square", {0, 1, 2}, true, {0, 1, 2, 3}, true, 0, TLineMatch::Different},
      {"the same open line reversed", {0, 1, 2}, false, {2, 1, 0}, false, 0, TLineMatch::Same},
      // Equal counts, but the first walks one segment twice: it lies on the second without being it.
      {"there and back against a path", {0, 1, 0}, false, {0, 1, 2}, false, 0, TLineMatch::FirstCovered},
      {"a twin vertex without tolerance", {4, 1}, false, {0, 1, 2, 3}, true, 0, TLineMatch::Different},
      {"a twin vertex within tolerance", {4, 1}, false, {0, 1, 2, 3}, true, 0.001f, TLineMatch::FirstCovered},
      {"nothing against nothing", {}, false, {}, false, 0, TLineMatch::Same},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(CompareLines(Vs(c.First), c.FirstClosed, Vs(c.Second), c.SecondClosed, c.Tolerance),
              c.Expected);
  }
}

// The same four vertices give three segments on an open line and four on a closed one. Swapping
// the arguments must swap the answer between FirstCovered and SecondCovered.
TEST_F(LineNetworkTest, CompareLinesTakesClosednessFromTheKind) {
  TLineGL* closed = Line({0, 1, 2, 3}, true);
  TLineGL* open = Line({0, 1, 2, 3}, false);
  TLineGL* reversed = Line({3, 2, 1, 0}, true);
  EXPECT_EQ(CompareLines(*closed, *reversed), TLineMatch::Same);
  EXPECT_EQ(CompareLines(*open, *closed), TLineMatch::FirstCovered);
  EXPECT_EQ(CompareLines(*closed, *open), TLineMatch::SecondCovered);
}

TEST_F(LineNetworkTest, CleaningStripsRepeatsAndSpurs) {
  struct TCase {
    const char* Name;
    std::vector<int> Vertices;
    bool Closed;
    std::vector<int> Expected;  // empty: the line is dropped
    // Not read for a dropped line, which has no result to compare.
    TObjectKind Kind;
  };
  // Taking out the spur 2, 5, 2 leaves 2 twice in a row, which then has to shrink to one. A closed
  // line left with two vertices becomes open, as two points enclose nothing, and one left with a
  // single point is dropped.
  const std::vector<TCase> cases = {
      {"a repeated vertex", {0, 1, 1, 2}, false, {0, 1, 2}, TObjectKind::OpenLine},
      {"a closed line back at its start", {0, 1, 2, 3, 0}, true, {0, 1, 2, 3}, TObjectKind::ClosedLine},
      {"a spur off a closed line", {0, 1, 2, 5, 2, 3}, true, {0, 1, 2, 3}, TObjectKind::ClosedLine},
      {"two left of a closed line", {0, 1, 1}, true, {0, 1}, TObjectKind::OpenLine},
      {"a closed line there and back", {0, 1, 0}, true, {0, 1}, TObjectKind::OpenLine},
      {"a coincident twin", {0, 4, 1, 2}, false, {0, 1, 2}, TObjectKind::OpenLine},
      {"a single point", {2, 2, 2}, false, {}, TObjectKind::OpenLine},
      {"an untouched line", {0, 1, 2}, true, {0, 1, 2}, TObjectKind::ClosedLine},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGLObjectList list;
    TLineGL* source = Line(c.Vertices, c.Closed);
    list.Add(source);
    const std::vector<TCleanLine> result = CleanLineNetwork(list, ViewTolerance());
    // A dropped line leaves no entry, so the checks on result[0] must be skipped.
    if (c.Expected.empty()) {
      EXPECT_TRUE(result.empty());
      continue;
    }
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].Source, source);
    EXPECT_EQ(result[0].Vertices, Vs(c.Expected));
    EXPECT_EQ(result[0].Kind, c.Kind);
    // A change of either the vertices or the kind counts. Cleaning 0, 1, 1 on a closed line
    // changes both, while the closed 0, 1, 2 comes through with neither changed.
    EXPECT_EQ(result[0].ChangesSource(), c.Expected != c.Vertices || c.Kind != source->Kind());
  }
}

TEST_F(LineNetworkTest, DuplicatesKeepTheMoreUsedLineAndCoveredLinesGo) {
  struct TCase {
    const char* Name;
    std::uint16_t FirstUses, SecondUses;
    bool SecondIsEdge;  // the second line is an open edge of the first instead of its twin
    int Kept;           // which line stays
  };
  // Use counts decide only between twins. The edge loses to the square although it has 5 uses
  // against 0, because a covered line goes however much it is used.
  const std::vector<TCase> cases = {
      {"the later twin is used more", 0, 2, false, 1},
      {"the earlier twin is used more", 3, 1, false, 0},
      {"a tie keeps the earlier", 1, 1, false, 0},
      {"an edge after the square", 0, 5, true, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TLineGL* first = Line({0, 1, 2, 3}, true, c.FirstUses);
    // Closed 2, 1, 0, 3 walks the square's four segments backwards from another corner, so the two
    // are twins without having equal vertex lists.
    TLineGL* second =
        c.SecondIsEdge ? Line({1, 2}, false, c.SecondUses) : Line({2, 1, 0, 3}, true, c.SecondUses);
    TGLObjectList list;
    list.Add(first);
    list.Add(second);
    const std::vector<TCleanLine> result = CleanLineNetwork(list, 0);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].Source, c.Kept == 0 ? first : second);
  }
  // An edge before the square goes as well, and lines elsewhere stay.
  TGLObjectList list;
  // The edge 3-0 is the closing segment of the square, which appears in no neighbouring pair of
  // its vertex list. Neither its 9 uses nor its earlier place saves it.
  TLineGL* edge = Line({3, 0}, false, 9);
  TLineGL* square = Line({0, 1, 2, 3}, true);
  // Shares corner 2 with the square, but a common vertex is not a common segment, so it stays.
  TLineGL* away = Line({2, 5}, false);
  for (TLineGL* l : {edge, square, away}) list.Add(l);
  const std::vector<TCleanLine> result = CleanLineNetwork(list, 0);
  ASSERT_EQ(result.size(), 2u);
  // The survivors keep the order of the input list.
  EXPECT_EQ(result[0].Source, square);
  EXPECT_EQ(result[1].Source, away);
}

TEST_F(LineNetworkTest, OnlyLinesAndShapesAreCopiedAndTheSourcesStayAsTheyWere) {
  TLineGL* repeated = Line({0, 1, 1, 2}, false);
  TLineGL* twin = Line({0, 1, 2}, false);
  // A local object rather than one of the fixture's lines; the list and the result merely point to
  // it, so it has to outlive both.
  TRectGL rect;
  for (int n : {0, 1, 2, 3}) rect.AddVertex(V(n));
  rect.SetKind(TObjectKind::Rect);
  TGLObjectList list;
  list.Add(repeated);
  list.Add(twin);
  list.Add(V(5));  // not a line
  list.Add(&rect);
  // Taken before cleaning, to be compared while the result is still alive: holding cleaned lines
  // must not add a use to their vertices.
  const std::vector<std::uint16_t> uses = {V(0)->UseCount(), V(1)->UseCount(), V(2)->UseCount()};

  const std::vector<TCleanLine> result = CleanLineNetwork(list, ViewTolerance());
  // The cleaned copies of both open lines lie on the rectangle.
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].Source, &rect);
  // The shape keeps its own kind and is not turned into a plain closed line, although it is
  // compared by its outline like one.
  EXPECT_EQ(result[0].Kind, TObjectKind::Rect);
  EXPECT_FALSE(result[0].ChangesSource());

  // Still 4: the repeated vertex was taken out of the copy, not out of the source.
  EXPECT_EQ(repeated->VertexCount(), 4);
  EXPECT_EQ(repeated->Kind(), TObjectKind::OpenLine);
  EXPECT_EQ(twin->VertexCount(), 3);
  EXPECT_EQ(rect.VertexCount(), 4);
  EXPECT_EQ((std::vector<std::uint16_t>{V(0)->UseCount(), V(1)->UseCount(), V(2)->UseCount()}), uses);
}

// The seven lines walk round the square's four edges and start again, so three of them are twins
// and the later steps have something to remove.
TEST_F(LineNetworkTest, ProgressRunsFromNothingThroughTheStripToTheEnd) {
  TProgressRecorder ui;
  TGLObjectList list;
  for (int i = 0; i < 7; ++i) list.Add(Line({i % 4, (i + 1) % 4}, false));
  CleanLineNetwork(list, 0);
  // Stops here if nothing was recorded, since front() and back() need an element.
  ASSERT_FALSE(ui.Shown.empty());
  EXPECT_EQ(ui.Shown.front(), 0);
  EXPECT_EQ(ui.Shown.back(), 100);
  // The bar has to stop at 20 itself, not merely jump past it on the way to 100.
  EXPECT_NE(std::find(ui.Shown.begin(), ui.Shown.end(), 20), ui.Shown.end());
  EXPECT_TRUE(std::is_sorted(ui.Shown.begin(), ui.Shown.end()));
  // Looking at neighbours is enough because the list has just been checked to be sorted; together
  // the two checks mean strictly rising values.
  EXPECT_EQ(std::adjacent_find(ui.Shown.begin(), ui.Shown.end()), ui.Shown.end()) << "each value once";

  // The same recorder goes on listening, so the first run's values have to go before the second.
  ui.Shown.clear();
  TGLObjectList empty;
  EXPECT_TRUE(CleanLineNetwork(empty, 0).empty());
  // With no lines there are no steps in between, but the three fixed positions are still shown, so
  // the bar ends at 100 even for an empty list.
  EXPECT_EQ(ui.Shown, (std::vector<int>{0, 20, 100}));
}
