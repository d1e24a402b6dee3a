// The pick table's lookups and the selection manager's rules over a hand-painted pick buffer:
// every pixel is set by the test, so no GL is needed.
#include <gtest/gtest.h>

#include <map>

#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/SelectManager.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/Gbk.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

#include "EditingTestSupport.h"

using namespace homara;

namespace {

constexpr int kW = 40, kH = 30;

class SelectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppState() = {};
    EditingState() = {};
    root = std::make_unique<TRootGL>(nullptr);
    selection = std::make_unique<TSelectManager>(
        TPickScene{root->Points(), root->Lines(), root->Meshes(), root->Solids(), root->Camera(), nullptr});
    selection->SetPickListener([this](int code) { codes.push_back(code); });
  }
  void TearDown() override {
    selection.reset();
    root.reset();
  }

  TVertexGL* Vertex(float x, float y, const char* name = "v") {
    auto* v = new TVertexGL({x, y, 0}, &root->Points());
    v->SetName(name);
    return v;
  }
  TLineGL* Line(std::initializer_list<TVertexGL*> vertices, const char* name = "l") {
    auto* line = new TLineGL(nullptr);
    for (TVertexGL* v : vertices) line->AddVertex(v);
    line->SetName(name);
    root->Lines().Attach(line);
    return line;
  }
  // Paints object codes into the table: a row of pixels (window rows, y down) per object.
  void Paint(const std::map<std::pair<int, int>, TPickAbleObject*>& pixels) {
    test::TPickMarks marks;
    for (const auto& [at, object] : pixels) marks.push_back({object, at});
    test::LoadPickMarks(selection->Table(), kW, kH, marks);
  }
  // A horizontal line of pixels from x0 to x1 on row y.
  static void Run(std::map<std::pair<int, int>, TPickAbleObject*>& pixels, int x0, int x1, int y,
                  TPickAbleObject* o) {
    for (int x = x0; x <= x1; ++x) pixels[{x, y}] = o;
  }
  std::string Title() {
    std::string text;
    selection->GetTitle(text);
    return GbkToUtf8(text);
  }

  TFakePlatform platform;
  std::unique_ptr<TRootGL> root;
  std::unique_ptr<TSelectManager> selection;
  std::vector<int> codes;
};

}  // namespace

TEST_F(SelectManagerTest, TableLookupsReadWindowRowsDownwardsAndStayInsideTheViewport) {
  TVertexGL* a = Vertex(0, 0);
  TVertexGL* b = Vertex(1, 0);
  TLineGL* line = Line({a, b});
  std::map<std::pair<int, int>, TPickAbleObject*> px;
  Run(px, 5, 15, 3, line);
  px[{10, 3}] = a;
  px[{0, 0}] = b;  // the corner pixels count
  Paint(px);
  const TSelectTable& table = selection->Table();
  EXPECT_EQ(table.ObjectAt(5, 3), line);
  EXPECT_EQ(table.ObjectAt(10, 3), a);
  EXPECT_EQ(table.ObjectAt(0, 0), b);
  EXPECT_EQ(table.ObjectAt(5, kH - 1 - 3), nullptr);  // the mirrored row holds nothing
  for (auto [x, y] : {std::pair{-1, 3}, {kW, 3}, {5, -1}, {5, kH}}) EXPECT_EQ(table.ObjectAt(x, y), nullptr);

  TPickList found;
  table.ObjectsInRect(4, 0, 12, 5, found);
  EXPECT_EQ(found, (TPickList{line, a}));    // column by column, each object once
  EXPECT_EQ(table.PickNearest(9, 3, 7), a);  // a vertex beats the line it lies on
  EXPECT_EQ(table.PickNearest(6, 3, 7), line);
  EXPECT_EQ(table.PickNearest(30, 20, 7), nullptr);

  // A vertical fence segment crossing the line finds it (a steep walk, one row at a time).
  table.ObjectsAlongSegment(6, 0, 6, 20, found);
  EXPECT_EQ(found, TPickList{line});
  table.ObjectsAlongSegment(0, 6, 30, 6, found);  // three pixels above: still within reach
  EXPECT_EQ(found, (TPickList{line, a, line}));
  table.ObjectsAlongSegment(0, 7, 30, 7, found);
  EXPECT_TRUE(found.empty());
}

TEST_F(SelectManagerTest, ClickingAVertexOnALineSelectsTheVertexAndTouchesTheLine) {
  TVertexGL* a = Vertex(0, 0);
  TVertexGL* b = Vertex(1, 0);
  TLineGL* line = Line({a, b});
  std::map<std::pair<int, int>, TPickAbleObject*> px;
  Run(px, 5, 25, 10, line);
  px[{10, 10}] = a;
  Paint(px);

  ASSERT_TRUE(selection->SelectAt(10, 10));
  EXPECT_EQ(a->EditState(), edit::Primary);
  EXPECT_EQ(line->EditState(), edit::Partial);
  EXPECT_EQ(b->EditState(), 0);
  EXPECT_EQ(selection->PrimarySelected(), TPickList{a});
  EXPECT_EQ(Title(), "<节点(1)>");
  EXPECT_EQ(selection->List().VertexStart(), 1);  // the line first, then the vertex

  // Clicking the line away from its vertices selects the line with its vertices as members.
  ASSERT_TRUE(selection->SelectAt(20, 10));
  EXPECT_EQ(line->EditState(), edit::Primary);
  EXPECT_EQ(a->EditState(), edit::Member);
  EXPECT_EQ(b->EditState(), edit::Member);
  EXPECT_EQ(Title(), "<线(1)>");
  EXPECT_EQ(selection->List().Count(), 3);

  // Nothing under the pointer: no change, the caller starts a rectangle.
  EXPECT_FALSE(selection->SelectAt(35, 25));
  EXPECT_EQ(line->EditState(), edit::Primary);
  EXPECT_EQ(codes.back(), pickcode::Changed);
}

TEST_F(SelectManagerTest, ShiftClickDeselectsASelectedObjectAndIgnoresAnUnselectedOne) {
  TLineGL* first = Line({Vertex(0, 0), Vertex(1, 0)}, "first");
  TLineGL* second = Line({Vertex(0, 1), Vertex(1, 1)}, "second");
  std::map<std::pair<int, int>, TPickAbleObject*> px;
  Run(px, 5, 25, 5, first);
  Run(px, 5, 25, 20, second);
  Paint(px);

  ASSERT_TRUE(selection->SelectAt(15, 5));
  selection->SetSelectMode(selectmode::Subtract);
  selection->SelectAt(15, 20);  // not selected: nothing changes
  EXPECT_EQ(first->EditState(), edit::Primary);
  EXPECT_EQ(second->EditState(), 0);
  EXPECT_EQ(selection->List().Count(), 3);

  selection->SelectAt(15, 5);
  EXPECT_EQ(first->EditState(), 0);
  EXPECT_EQ(first->Vertex(0)->EditState(), 0);
  EXPECT_EQ(selection->List().Count(), 0);
  EXPECT_EQ(Title(), "<无选择>");

  // Add mode keeps what was there.
  selection->SetSelectMode(selectmode::Add);
  selection->SelectAt(15, 5);
  selection->SelectAt(15, 20);
  EXPECT_EQ(selection->PrimarySelected(), (TPickList{first, second}));
  EXPECT_EQ(Title(), "<线(2)>");
}

TEST_F(SelectManagerTest, SelectByNameTakesSubstringsAndIgnoresAnEmptyText) {
  TVertexGL* door = Vertex(5, 5, "door1");
  TLineGL* wall = Line({Vertex(0, 0), Vertex(1, 0)}, "wall");
  TLineGL* doorLine = Line({door, Vertex(2, 0)}, "door2");
  selection->SelectByName("");
  EXPECT_EQ(selection->List().Count(), 0);
  selection->SelectByName("door");
  EXPECT_EQ(selection->PrimarySelected(), (TPickList{doorLine, door}));
  EXPECT_EQ(wall->EditState(), 0);
  EXPECT_EQ(doorLine->Vertex(1)->EditState(), edit::Member);
  EXPECT_EQ(Title(), "<多种(2)>");
  selection->SelectByName("Door");  // case matters: nothing found empties the selection
  EXPECT_EQ(selection->List().Count(), 0);
}

TEST_F(SelectManagerTest, HoverWaitsTwoHundredMillisecondsAndClearsAtOnce) {
  TLineGL* line = Line({Vertex(0, 0), Vertex(1, 0)});
  std::map<std::pair<int, int>, TPickAbleObject*> px;
  Run(px, 5, 25, 10, line);
  Paint(px);

  selection->HoverPick(15, 11);
  platform.AdvanceBy(kHoverDelayMs - 1);
  EXPECT_FALSE(selection->HasHover());
  platform.AdvanceBy(1);
  EXPECT_EQ(selection->HoverObject(), line);
  EXPECT_EQ(codes.back(), pickcode::Hover);
  EXPECT_EQ(selection->HoverHits(), TPickList{line});

  selection->HoverPick(15, 25);
  EXPECT_FALSE(selection->HasHover());
  EXPECT_EQ(line->EditState(), 0);  // the old hover pick left no pending level behind

  // A click right after the move takes the pending candidate without waiting.
  selection->HoverPick(15, 9);
  selection->FlushHover();
  ASSERT_EQ(selection->HoverObject(), line);
  selection->ClickSelectHover();
  EXPECT_EQ(line->EditState(), edit::Primary);
  EXPECT_TRUE(selection->HoverIsPrimarySelected());
}

// Hovering a selected line used to leave it pending primary over its committed level, so that
// it was no longer primary-selected while the pointer rested on it: a tool started or a command
// run then found no selection, and the title counted (0).
TEST_F(SelectManagerTest, HoveringTheSelectionLeavesItPrimarySelected) {
  TLineGL* line = Line({Vertex(0, 0), Vertex(1, 0)});
  TLineGL* other = Line({Vertex(0, 1), Vertex(1, 1)}, "o");
  std::map<std::pair<int, int>, TPickAbleObject*> px;
  Run(px, 5, 25, 10, line);
  Run(px, 5, 25, 20, other);
  Paint(px);
  ASSERT_TRUE(selection->SelectAt(15, 11));
  ASSERT_EQ(selection->PrimarySelected(), TPickList{line});

  selection->HoverPick(15, 11);
  selection->FlushHover();
  ASSERT_EQ(selection->HoverObject(), line);
  EXPECT_EQ(line->EditState(), edit::Primary);
  EXPECT_EQ(selection->PrimarySelected(), TPickList{line});
  EXPECT_TRUE(selection->HoverIsPrimarySelected());
  EXPECT_EQ(Title(), "<线(1)>");

  // The hits still decide a click: the other line replaces the selection.
  selection->HoverPick(15, 21);
  selection->FlushHover();
  EXPECT_EQ(other->EditState(), 0);
  selection->ClickSelectHover();
  EXPECT_EQ(selection->PrimarySelected(), TPickList{other});
  EXPECT_EQ(line->EditState(), 0);
}

TEST_F(SelectManagerTest, TheOptionBarSeesSharedValuesAndEmptiesDifferentOnes) {
  TLineGL* a = Line({Vertex(0, 0), Vertex(1, 0)}, "a");
  TLineGL* b = Line({Vertex(0, 1), Vertex(1, 1)}, "b");
  a->SetWidth(3);
  b->SetWidth(3);
  selection->SelectLines({a, b}, false);
  ASSERT_EQ(selection->PropertyCount(), a->PropertyCount());
  TPropertyInfo name, width, expected;
  selection->GetProperty(1, name);
  a->GetProperty(1, expected);
  EXPECT_EQ(name.Caption, expected.Caption);
  EXPECT_TRUE(name.Text.empty());  // "a" and "b" differ
  selection->GetProperty(6, width);
  a->GetProperty(6, expected);
  EXPECT_EQ(width.Value, expected.Value);

  expected.Value = 5;
  selection->SetProperty(6, expected);
  EXPECT_EQ(a->Width(), 5);
  EXPECT_EQ(b->Width(), 5);
}
