// The document commands on small drawings: what each leaves (vertices, lines, use counts,
// visibility), that each is one undo step, and that undo and redo bring back identical objects.
// Also the clean-up after open and merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "EditingTestSupport.h"
#include "editing/DocumentCommands.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "editing/SelectionQueries.h"
#include "foundation/UICodes.h"
#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"

using namespace homara;
using namespace homara::test;

namespace {

using TNames = std::vector<std::string>;

class DocumentCommandsTest : public ::testing::Test {
 protected:
  TVertexGL* Vertex(const std::string& name, const TVec3f& p) {
    auto* v = new TVertexGL(p, nullptr);
    v->SetName(name);
    vertices[name] = v;
    return v;
  }
  // A line through the named vertices (made at the given places when new), in the document.
  TLineGL* Line(const std::string& name, TObjectKind k,
                const std::vector<std::pair<std::string, TVec3f>>& points) {
    auto* line = new TLineGL(nullptr);
    line->SetName(name);
    for (const auto& [vertexName, p] : points) {
      const auto found = vertices.find(vertexName);
      line->AddVertex(found != vertices.end() ? found->second : Vertex(vertexName, p));
    }
    line->SetKind(k);
    root.Lines().Attach(line);
    lines[name] = line;
    return line;
  }
  TPickAbleObject* Named(const std::string& name) {
    if (vertices.contains(name)) return vertices[name];
    return lines.at(name);
  }

  // The scenes of the command table.
  void BuildScene(const std::string& scene) {
    if (scene == "shared") {
      // Two open lines sharing the vertex s.
      Line("A", TObjectKind::OpenLine, {{"a0", {0, 0, 0}}, {"a1", {1, 0, 0}}, {"s", {2, 0, 0}}});
      Line("B", TObjectKind::OpenLine, {{"s", {}}, {"b1", {2, 1, 0}}, {"b2", {0.0004f, 0.0002f, 0}}});
    } else if (scene == "closed") {
      Line("C", TObjectKind::ClosedLine,
           {{"c0", {0, 0, 0}}, {"c1", {1, 0, 0}}, {"c2", {1, 1, 0}}, {"c3", {0, 1, 0}}});
    } else if (scene == "open") {
      Line("P", TObjectKind::OpenLine,
           {{"p0", {0, 0, 0}}, {"p1", {1, 0, 0}}, {"p2", {1, 1, 0}}, {"p3", {2, 1, 0}}});
    } else if (scene == "hidden") {
      Line("P", TObjectKind::OpenLine, {{"p0", {0, 0, 0}}, {"p1", {1, 0, 0}}});
      Line("H", TObjectKind::OpenLine, {{"h0", {0, 2, 0}}, {"h1", {1, 2, 0}}})->SetVisible(false);
      vertices["h0"]->SetVisible(false);
    }
    root.Recycle().CloseStep();
  }

  // As a click or window pick leaves it: the picked objects primary, closure rules applied.
  void Pick(const TNames& names) {
    TPickList hits;
    for (const std::string& name : names) {
      TPickAbleObject* o = Named(name);
      o->SetEditState(edit::PendingPrimary);
      hits.push_back(o);
    }
    SortByDescendingKind(hits);
    ApplyClosureRules(hits, root.Lines(), root.Meshes());
    root.SelectManager().List().Apply(hits);
  }

  // Every object with its record image (less the undo, change and selection bytes, which belong
  // to the moment) and, for lines, the names of their vertices; in a fixed order.
  std::string Images() {
    std::vector<std::string> entries;
    const auto hex = [](std::span<const std::uint8_t> bytes) {
      std::ostringstream out;
      for (std::size_t i = 0; i < bytes.size(); ++i)
        if (i < 1 || i > 3) out << std::hex << int(bytes[i]) << '.';
      return out.str();
    };
    for (int i = 0; i < root.Points().Count(); ++i) {
      std::array<std::uint8_t, kVertexImageSize> image{};
      root.Points().Vertex(i)->WriteImage(image);
      entries.push_back("v " + hex(image));
    }
    for (int i = 0; i < root.Lines().Count(); ++i) {
      const TLineGL* line = root.Lines().Line(i);
      std::array<std::uint8_t, kLineImageSize> image{};
      line->WriteImage(image);
      std::string entry = "l " + hex(image);
      for (int k = 0; k < line->VertexCount(); ++k) entry += " " + line->Vertex(k)->Name();
      entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end());
    std::string all;
    for (const std::string& e : entries) all += e + "\n";
    return all;
  }

  // The lines as kind and vertex names ("+" for a vertex the command made), sorted.
  std::string Shape() {
    std::set<const TVertexGL*> known;
    for (const auto& [name, v] : vertices) known.insert(v);
    std::vector<std::string> parts;
    for (int i = 0; i < root.Lines().Count(); ++i) {
      const TLineGL* line = root.Lines().Line(i);
      std::string part = std::to_string(KindByte(line->Kind())) + ":";
      for (int k = 0; k < line->VertexCount(); ++k)
        part += (k > 0 ? "," : "") +
                (known.contains(line->Vertex(k)) ? line->Vertex(k)->Name() : std::string("+"));
      parts.push_back(part);
    }
    std::sort(parts.begin(), parts.end());
    std::string all;
    for (const std::string& p : parts) all += (all.empty() ? "" : "|") + p;
    return all;
  }

  int HiddenCount() {
    int n = 0;
    for (int i = 0; i < root.Points().Count(); ++i) n += root.Points().Items(i)->IsVisible() ? 0 : 1;
    for (int i = 0; i < root.Lines().Count(); ++i) n += root.Lines().Items(i)->IsVisible() ? 0 : 1;
    return n;
  }

  // Use counts are the occurrences in the lines of the document; every vertex in use is in the
  // vertex container and every vertex there is in use.
  void ExpectConsistent(const std::string& when) {
    std::map<const TVertexGL*, int> occurrences;
    for (int i = 0; i < root.Lines().Count(); ++i) {
      const TLineGL* line = root.Lines().Line(i);
      EXPECT_EQ(line->Owner(), &root.Lines()) << when;
      for (int k = 0; k < line->VertexCount(); ++k) ++occurrences[line->Vertex(k)];
    }
    for (int i = 0; i < root.Points().Count(); ++i) {
      const TVertexGL* v = root.Points().Vertex(i);
      EXPECT_EQ(v->UseCount(), occurrences[v]) << when << " " << v->Name();
      EXPECT_GT(v->UseCount(), 0) << when << " " << v->Name();
      occurrences.erase(v);
    }
    EXPECT_TRUE(occurrences.empty()) << when << ": a line holds a vertex outside the document";
  }

  TCleanState clean;
  TFakeUI ui;
  TRootGL root{nullptr};
  std::map<std::string, TVertexGL*> vertices;
  std::map<std::string, TLineGL*> lines;
};

struct TCommandCase {
  const char* name;
  bool (*command)(TRootGL&);
  const char* scene;
  TNames picked;
  const char* shape;  // the lines afterwards
  int vertices;
  int hidden;
  bool selectionEmptyAfter;
};

TEST_F(DocumentCommandsTest, EachCommandOnSmallDrawingsIsOneUndoStepThatUndoAndRedoReplayExactly) {
  const TCommandCase cases[] = {
      // A vertex two lines share leaves both; each keeps its other vertices.
      {"delete shared vertex", DeleteSelection, "shared", {"s"}, "13:a0,a1|13:b1,b2", 4, 0, true},
      {"delete line", DeleteSelection, "shared", {"A"}, "13:s,b1,b2", 3, 0, true},
      {"delete closed corner", DeleteSelection, "closed", {"c0"}, "14:c1,c2,c3", 3, 0, true},
      {"delete inner vertex", DeleteSelection, "open", {"p1"}, "13:p0,p2,p3", 3, 0, true},
      {"hide line", HideSelection, "shared", {"A"}, "13:a0,a1,s|13:s,b1,b2", 5, 3, true},
      {"hide others", HideUnselected, "shared", {"A"}, "13:a0,a1,s|13:s,b1,b2", 5, 3, false},
      {"show all", ShowAllHidden, "hidden", {}, "13:h0,h1|13:p0,p1", 4, 0, true},
      {"break apart", BreakApart, "shared", {"s"}, "13:+,b1,b2|13:a0,a1,s", 6, 0, true},
      {"cut open line", BreakLines, "open", {"p1"}, "13:+,p2,p3|13:p0,p1", 5, 0, true},
      {"cut closed line", BreakLines, "closed", {"c2"}, "13:c2,c3,c0,c1,+", 5, 0, true},
      {"cut at an end", BreakLines, "open", {"p1", "p3"}, "13:+,p2,p3|13:p0,p1", 5, 0, true},
      // Both pairs of ends meet: one closed line.
      {"weld two ends", WeldSelection, "shared", {"a0", "b2"}, "14:s,b1,a0,a1", 4, 0, true},
      {"first node", MakeFirst, "closed", {"c2"}, "14:c2,c3,c0,c1", 4, 0, false},
      {"first node at the end", MakeFirst, "open", {"p3"}, "13:p3,p2,p1,p0", 4, 0, false},
      {"reverse", ReverseLines, "open", {"P"}, "13:p3,p2,p1,p0", 4, 0, false},
      {"reverse closed", ReverseLines, "closed", {"C"}, "14:c0,c3,c2,c1", 4, 0, false},
  };
  for (const TCommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    root.Clear();
    vertices.clear();
    lines.clear();
    BuildScene(c.scene);
    const std::string before = Images();
    const int steps = root.Recycle().Position();
    Pick(c.picked);

    ASSERT_TRUE(c.command(root));
    root.Recycle().CloseStep();
    EXPECT_EQ(root.Recycle().Position(), steps + 1);
    EXPECT_EQ(Shape(), c.shape);
    EXPECT_EQ(root.Points().Count(), c.vertices);
    EXPECT_EQ(HiddenCount(), c.hidden);
    EXPECT_EQ(root.SelectManager().List().Count() == 0, c.selectionEmptyAfter);
    ExpectConsistent("after");
    root.SelectManager().ClearSelection();
    const std::string after = Images();

    root.Undo();
    EXPECT_EQ(Images(), before);
    ExpectConsistent("undone");
    root.Redo();
    EXPECT_EQ(Images(), after);
    ExpectConsistent("redone");
  }
}

TEST_F(DocumentCommandsTest, CommandsWithNothingToDoChangeNothing) {
  const std::pair<const char*, bool (*)(TRootGL&)> commands[] = {
      {"delete", DeleteSelection},   {"hide", HideSelection},     {"hide others", HideUnselected},
      {"break apart", BreakApart},   {"cut", BreakLines},         {"weld", WeldSelection},
      {"first", MakeFirst},          {"reverse", ReverseLines},   {"coplanar", MakeCoplanar},
      {"explode", ExplodeSelection}, {"show all", ShowAllHidden}, {"align", AlignViewToSelection},
  };
  BuildScene("open");
  const std::string before = Images();
  for (const auto& [name, command] : commands) {
    EXPECT_FALSE(command(root)) << name << " with nothing selected";
    EXPECT_EQ(Images(), before) << name;
  }
  // One vertex: nothing to weld, cut at the start of an open line, or lead with.
  Pick({"p0"});
  for (bool (*command)(TRootGL&) : {WeldSelection, BreakLines, MakeFirst, BreakApart, MakeCoplanar})
    EXPECT_FALSE(command(root));
  EXPECT_EQ(Images(), before);
}

// The weld moves the kept vertex to the average of the picked ones; a segment between two welded
// vertices goes, and a line left without a segment leaves the document.
TEST_F(DocumentCommandsTest, WeldingAverageAndCollapsedSegments) {
  Line("P", TObjectKind::OpenLine, {{"p0", {0, 0, 0}}, {"p1", {2, 0, 0}}, {"p2", {2, 2, 0}}});
  Line("Q", TObjectKind::OpenLine, {{"p1", {}}, {"q1", {4, 0, 0}}});
  root.Recycle().CloseStep();
  Pick({"p1", "p2"});
  ASSERT_TRUE(WeldSelection(root));
  EXPECT_EQ(vertices["p1"]->Position(), (TVec3f{2, 1, 0}));
  EXPECT_EQ(Shape(), "13:p0,p1,q1");  // the two open lines met at p1 and are one now
  ExpectConsistent("segment collapsed");

  root.Clear();
  vertices.clear();
  Line("S", TObjectKind::OpenLine, {{"s0", {0, 0, 0}}, {"s1", {1, 0, 0}}});
  Pick({"s0", "s1"});
  ASSERT_TRUE(WeldSelection(root));
  EXPECT_EQ(root.Lines().Count(), 0);
  EXPECT_EQ(root.Points().Count(), 0);
}

// A progress value must reach the window while the vertices are scanned.
struct TProgressUI : TFakeUI {
  TProgressUI() {
    Answer(kRequestProgress, [this](void* data) {
      Progress.push_back(*static_cast<std::uint8_t*>(data));
      return true;
    });
  }
  std::vector<int> Progress;
};

TEST_F(DocumentCommandsTest, AutomaticWeldMergesNearVerticesJoinsTouchingLinesAndReportsProgress) {
  TProgressUI progress;
  // A square drawn as four separate strokes whose ends miss each other by less than a millimetre,
  // and a line far off that stays as it is.
  Line("A", TObjectKind::OpenLine, {{"a0", {0, 0, 0}}, {"a1", {1, 0, 0}}});
  Line("B", TObjectKind::OpenLine, {{"b0", {1.0004f, 0, 0}}, {"b1", {1, 1, 0}}});
  Line("C", TObjectKind::OpenLine, {{"c0", {1, 1.0003f, 0}}, {"c1", {0, 1, 0}}});
  Line("D", TObjectKind::OpenLine, {{"d0", {0, 1, 0.0002f}}, {"d1", {0, 0.0001f, 0}}});
  Line("F", TObjectKind::OpenLine, {{"f0", {5, 5, 0}}, {"f1", {5, 5.002f, 0}}});
  root.Recycle().CloseStep();
  const std::string before = Images();

  EXPECT_EQ(WeldAuto(root, 0.001f), 4 + 3);
  EXPECT_EQ(Shape(), "13:f0,f1|14:c1,a0,a1,b1");
  ExpectConsistent("welded");
  ASSERT_FALSE(progress.Progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.Progress.begin(), progress.Progress.end()));
  EXPECT_EQ(progress.Progress.back(), 100);

  root.Undo();
  EXPECT_EQ(Images(), before);
  EXPECT_EQ(WeldAuto(root, 0), 0);
  EXPECT_EQ(WeldAuto(root, std::nanf("")), 0);
  EXPECT_EQ(Images(), before);
}

// Strokes drawn one after another along a path become one line; where three ends meet, they stay
// three lines on one vertex.
TEST_F(DocumentCommandsTest, AutomaticWeldJoinsAChainOfStrokesButNotAJunction) {
  constexpr int kStrokes = 100;
  for (int i = 0; i < kStrokes; ++i) {
    const std::string n = std::to_string(i);
    const float x = static_cast<float>(i);
    // A zigzag whose strokes start a fifth of a millimetre after the last one ended.
    Line("S" + n, TObjectKind::OpenLine,
         {{"s" + n + "a", {x + 0.0002f, 0.5f * (i % 2), 0}},
          {"s" + n + "b", {x + 1, 0.5f * ((i + 1) % 2), 0}}});
    // Every other stroke drawn the other way round.
    if (i % 2 == 1) lines["S" + n]->Reverse();
  }
  Line("T0", TObjectKind::OpenLine, {{"t0a", {0, 10, 0}}, {"t0b", {1, 10, 0}}});
  Line("T1", TObjectKind::OpenLine, {{"t1a", {0, 10.0003f, 0}}, {"t1b", {0, 11, 0}}});
  Line("T2", TObjectKind::OpenLine, {{"t2a", {-1, 10, 0}}, {"t2b", {0.0003f, 10, 0}}});
  root.Recycle().CloseStep();

  EXPECT_EQ(WeldAuto(root, 0.001f), (kStrokes - 1) * 2 + 2);
  ASSERT_EQ(root.Lines().Count(), 4);
  int longest = 0;
  for (int i = 0; i < root.Lines().Count(); ++i)
    longest = std::max(longest, root.Lines().Line(i)->VertexCount());
  EXPECT_EQ(longest, kStrokes + 1);
  EXPECT_EQ(root.Points().Count(), kStrokes + 1 + 4);
  ExpectConsistent("chain");
}

TEST_F(DocumentCommandsTest, CoplanarMovesTheSelectionOntoThePlaneOfItsLargestTriangle) {
  Line(
      "C", TObjectKind::ClosedLine,
      {{"c0", {0, 0, 0}}, {"c1", {4, 0, 0}}, {"c2", {4, 4, 0}}, {"c3", {0, 4, 0.5f}}, {"c4", {2, 2, -0.1f}}});
  Pick({"C"});
  ASSERT_TRUE(MakeCoplanar(root));
  // Every vertex lies on the plane of three of them now.
  TVec4f plane{};
  std::vector<TVec3f> points;
  for (const char* name : {"c0", "c1", "c2", "c3", "c4"}) points.push_back(vertices[name]->Position());
  ASSERT_TRUE(LargestTrianglePlane(points, plane));
  for (const TVec3f& p : points) EXPECT_NEAR(Dot({plane.x, plane.y, plane.z}, p) + plane.w, 0, 1e-5);

  // Three points on one line span no plane: nothing moves.
  root.Clear();
  vertices.clear();
  Line("L", TObjectKind::OpenLine, {{"l0", {0, 0, 0}}, {"l1", {1, 1, 1}}, {"l2", {3, 3, 3}}});
  Pick({"L"});
  const std::string before = Images();
  EXPECT_FALSE(MakeCoplanar(root));
  EXPECT_EQ(Images(), before);
}

TEST_F(DocumentCommandsTest, ExplodingARectangleLeavesAPlainClosedLineWithItsVerticesAndStyle) {
  auto* rect = new TRectGL(nullptr);
  rect->MakeCorners({{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}}, &root.Points());
  root.Lines().Attach(rect);
  rect->SetColor({10, 20, 30});
  root.Recycle().CloseStep();
  lines["R"] = rect;
  Pick({"R"});
  ASSERT_TRUE(ExplodeSelection(root));
  ASSERT_EQ(root.Lines().Count(), 1);
  const TLineGL* line = root.Lines().Line(0);
  EXPECT_EQ(typeid(*line), typeid(TLineGL));
  EXPECT_EQ(line->Kind(), TObjectKind::ClosedLine);
  EXPECT_TRUE(SameRgb(line->Color(), TRgb{10, 20, 30}));
  EXPECT_EQ(root.Points().Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(line->Vertex(i)->UseCount(), 1);
  root.Undo();
  ASSERT_EQ(root.Lines().Count(), 1);
  EXPECT_EQ(root.Lines().Line(0), rect);
}

TEST_F(DocumentCommandsTest, AligningTheViewLooksSquareAtThePlaneOfTheSelection) {
  root.Camera().SetViewWidth(400);
  root.Camera().SetViewHeight(300);
  root.Camera().UpdateProjection(96);
  // An upright rectangle facing the x axis, far from the origin.
  Line("W", TObjectKind::ClosedLine,
       {{"w0", {50, 0, 0}}, {"w1", {50, 3, 0}}, {"w2", {50, 3, 2}}, {"w3", {50, 0, 2}}});
  Pick({"W"});
  ASSERT_TRUE(AlignViewToSelection(root));
  const TVec3f view = root.Camera().Direction();
  EXPECT_NEAR(std::abs(view.x), 1, 1e-4);
  for (const char* name : {"w0", "w1", "w2", "w3"}) {
    const TScreenPoint at = root.Camera().WorldToScreen(vertices[name]->Position());
    EXPECT_TRUE(at.visible);
    EXPECT_GE(at.x, -1);
    EXPECT_LE(at.x, 401);
    EXPECT_GE(at.y, -1);
    EXPECT_LE(at.y, 301);
  }
}

// Lines that cannot stand go first (a closed line of two vertices stays, open), then vertices no
// line holds.
TEST_F(DocumentCommandsTest, RemoveDegenerateDropsLinesThatCannotStandThenUnusedVertices) {
  const auto silently = [&](TLineGL* line, std::initializer_list<TVec3f> points) {
    for (const TVec3f& p : points) line->AddVertex(new TVertexGL(p, nullptr));
    root.Lines().AttachSilent(line);
    for (int i = 0; i < line->VertexCount(); ++i) root.Points().AttachSilent(line->Vertex(i));
    return line;
  };
  auto* single = silently(new TLineGL(), {{0, 0, 0}});
  // A closed line of two vertices can only come from a file: the image says closed.
  auto* pair = new TLineGL();
  std::array<std::uint8_t, kLineImageSize> image{};
  TLineGL().WriteImage(image);
  image[0] = KindByte(TObjectKind::ClosedLine);
  pair->ReadImage(image);
  silently(pair, {{0, 0, 0}, {1, 0, 0}});
  auto* rect = new TRectGL();
  silently(rect, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  auto* good = silently(new TLineGL(), {{5, 5, 5}, {6, 6, 6}});
  auto* loose = new TVertexGL({9, 9, 9}, nullptr);
  root.Points().AttachSilent(loose);
  ASSERT_EQ(pair->Kind(), TObjectKind::ClosedLine);
  static_cast<void>(single);

  root.RemoveDegenerate();
  ASSERT_EQ(root.Lines().Count(), 2);
  EXPECT_EQ(root.Lines().Line(0), pair);
  EXPECT_EQ(pair->Kind(), TObjectKind::OpenLine);
  EXPECT_EQ(root.Lines().Line(1), good);
  EXPECT_EQ(root.Points().Count(), 4);
  ExpectConsistent("cleaned");
}

}  // namespace
