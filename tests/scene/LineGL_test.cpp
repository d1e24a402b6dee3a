// Lines: use counts through every kind of edit, kinds, style defaults, the record image and the
// property protocol.
#include <gtest/gtest.h>

#include <array>

#include "LineTestSupport.h"
#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "foundation/UICodes.h"
#include "scene/LineTypes.h"
#include "scene/SceneOperations.h"

namespace homara::test {
namespace {

TEST(LineUseCounts, ASharedVertexCountsEachLineAndMovesOnce) {
  TLineDocument doc;
  TVertexGL* a = doc.NewVertex(0, 0);
  TVertexGL* shared = doc.NewVertex(1, 0);
  TVertexGL* c = doc.NewVertex(1, 1);
  TLineGL* first = doc.NewLine({a, shared});
  TLineGL* second = doc.NewLine({shared, c});
  EXPECT_EQ(a->UseCount(), 1);
  EXPECT_EQ(shared->UseCount(), 2);

  // Both lines selected and moved: the corner they share moves by the offset once, not twice.
  const TMat4f move = TranslationMatrix({1, 0, 0});
  first->Transform(move, TTransformMode::Move);
  second->Transform(move, TTransformMode::Move);
  EXPECT_EQ(shared->Position(), Vec3(2, 0, 0));
  EXPECT_EQ(c->Position(), Vec3(2, 1, 0));
  EXPECT_EQ(doc.Count("changed", shared), 1);
  doc.EndFrame();  // the guard is down again
  first->Transform(move, TTransformMode::Move);
  EXPECT_EQ(shared->Position(), Vec3(3, 0, 0));
}

TEST(LineUseCounts, RemovingTheLastLineFreesItsVerticesFromTheContainer) {
  TLineDocument doc;
  TVertexGL* a = doc.NewVertex(0, 0);
  TVertexGL* b = doc.NewVertex(1, 0);
  TVertexGL* c = doc.NewVertex(2, 0);
  TLineGL* first = doc.NewLine({a, b});
  TLineGL* second = doc.NewLine({b, c});
  ASSERT_EQ(doc.Points.Count(), 3);

  doc.Calls.clear();
  EXPECT_EQ(doc.Lines.Detach(first), 0);
  // a had only this line: it left the vertex container, with notification, before the line.
  EXPECT_EQ(a->Owner(), nullptr);
  EXPECT_EQ(b->UseCount(), 1);
  EXPECT_EQ(doc.Points.Count(), 2);
  ASSERT_EQ(doc.Calls.size(), 2u);
  EXPECT_EQ(doc.Calls[0].Hook, "removed");
  EXPECT_EQ(doc.Calls[0].Object, a);
  EXPECT_EQ(doc.Calls[1].Object, first);

  second->SetContainer(nullptr);
  EXPECT_EQ(doc.Points.Count(), 0);
  EXPECT_EQ(b->UseCount(), 0);
  // Undo puts a line back silently: the counts come back, the vertices stay where undo puts them.
  doc.Lines.AttachSilent(second);
  EXPECT_EQ(b->UseCount(), 1);
  EXPECT_EQ(c->UseCount(), 1);
  doc.Lines.DetachSilent(second);
  EXPECT_EQ(c->UseCount(), 0);
  for (TPickAbleObject* o : std::initializer_list<TPickAbleObject*>{first, second, a, b, c})
    TPickAbleObject::Free(o);
}

TEST(LineUseCounts, AVertexUsedTwiceInOneLineCountsTwice) {
  TLineDocument doc;
  TVertexGL* a = doc.NewVertex(0, 0);
  TVertexGL* b = doc.NewVertex(1, 0);
  TVertexGL* c = doc.NewVertex(1, 1);
  // A figure that comes back through its start: a-b-c-a-b.
  TLineGL* line = doc.NewLine({a, b, c, a});
  line->AddVertex(b);
  EXPECT_EQ(a->UseCount(), 2);
  EXPECT_EQ(b->UseCount(), 2);

  // RemoveVertex takes the last occurrence only.
  EXPECT_TRUE(line->RemoveVertex(a));
  EXPECT_EQ(line->VertexCount(), 4);
  EXPECT_EQ(line->Vertex(3), b);
  EXPECT_EQ(a->UseCount(), 1);

  // RemoveVertexAll takes every occurrence; the rest is a-c, an open line of two.
  EXPECT_EQ(line->RemoveVertexAll(b), 1);
  EXPECT_EQ(b->Owner(), nullptr);
  EXPECT_EQ(line->VertexCount(), 2);
  EXPECT_EQ(line->Kind(), TObjectKind::OpenLine);
  TPickAbleObject::Free(b);
}

TEST(LineUseCounts, EditsKeepCountsInStepAndDetachedLinesHoldNone) {
  TLineDocument doc;
  TVertexGL* a = doc.NewVertex(0, 0);
  TVertexGL* b = doc.NewVertex(1, 0);
  TVertexGL* c = doc.NewVertex(1, 1);
  TVertexGL* d = doc.NewVertex(0, 1);
  auto* detached = new TLineGL(nullptr);
  detached->AddVertex(a);
  detached->AddVertex(b);
  EXPECT_EQ(a->UseCount(), 0);  // counted only once the line is in the document
  detached->SetContainer(&doc.Lines);
  EXPECT_EQ(a->UseCount(), 1);

  detached->InsertVertex(1, c);
  EXPECT_EQ(c->UseCount(), 1);
  detached->SetVertex(1, d);  // c was used only here: it leaves
  EXPECT_EQ(d->UseCount(), 1);
  EXPECT_EQ(c->Owner(), nullptr);
  detached->DeleteVertex(1);
  EXPECT_EQ(d->Owner(), nullptr);
  // Two vertices left; deleting one leaves a single point, and the line goes.
  detached->DeleteVertex(0);
  EXPECT_EQ(detached->Owner(), nullptr);
  EXPECT_EQ(doc.Points.Count(), 0);
  for (TPickAbleObject* o : std::initializer_list<TPickAbleObject*>{detached, a, b, c, d})
    TPickAbleObject::Free(o);
}

TEST(LineUseCounts, DeletingAVertexEverywhereDropsItFromEveryLine) {
  TLineDocument doc;
  TVertexGL* a = doc.NewVertex(0, 0);
  TVertexGL* b = doc.NewVertex(1, 0);
  TVertexGL* c = doc.NewVertex(1, 1);
  TVertexGL* d = doc.NewVertex(0, 1);
  TLineGL* square = doc.NewLine({a, b, c, d}, TObjectKind::ClosedLine);
  TLineGL* spoke = doc.NewLine({b, d});
  // The user deletes b: the document's removed hook makes the lines let go of it.
  doc.Points.Detach(b);
  EXPECT_EQ(b->UseCount(), 0);
  EXPECT_EQ(square->VertexCount(), 3);
  EXPECT_EQ(square->Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(spoke->Owner(), nullptr);  // one vertex left: the line is gone
  EXPECT_EQ(d->UseCount(), 1);
  TPickAbleObject::Free(spoke);
  TPickAbleObject::Free(b);
}

TEST(LineUseCounts, UndoExchangeHandsTheCountsToTheLiveLine) {
  TLineDocument doc;
  TVertexGL* a = doc.NewVertex(0, 0);
  TVertexGL* b = doc.NewVertex(1, 0);
  TVertexGL* c = doc.NewVertex(1, 1);
  TLineGL* live = doc.NewLine({a, b});
  auto stored = Duplicate(*live);  // the undo history's copy of the old state
  live->SetVertex(1, c);           // b is not used any more: it left
  doc.Points.AttachSilent(b);      // ... and undo has put it back already
  stored->Exchange(*live);
  EXPECT_EQ(live->Vertex(1), b);
  EXPECT_EQ(b->UseCount(), 1);
  EXPECT_EQ(c->UseCount(), 0);
  EXPECT_NE(live->ChangeFlags() & change::Geometry, 0);
}

TEST(LineUseCounts, SwappingVerticesMovesTheirCountsWithTheReferences) {
  TLineDocument doc;
  TVertexGL* a = doc.NewVertex(0, 0);
  TVertexGL* b = doc.NewVertex(1, 0);
  TVertexGL* c = doc.NewVertex(1, 1);
  TLineGL* one = doc.NewLine({a, c});
  TLineGL* two = doc.NewLine({a, c, b});
  doc.Lines.SwapVertices(a, b);
  EXPECT_EQ(one->Vertex(0), b);
  EXPECT_EQ(two->Vertex(0), b);
  EXPECT_EQ(two->Vertex(2), a);
  EXPECT_EQ(a->UseCount(), 1);
  EXPECT_EQ(b->UseCount(), 2);
}

TEST(LinesContainer, LinesUsingStopsAtTheUseCount) {
  TLineDocument doc;
  TVertexGL* a = doc.NewVertex(0, 0);
  TVertexGL* b = doc.NewVertex(1, 0);
  TLineGL* first = doc.NewLine({a, b});
  TLineGL* second = doc.NewLine({b, a});
  TGLObjectList found;
  found.Add(first);  // cleared first
  doc.Lines.LinesUsing(b, found);
  ASSERT_EQ(found.Count(), 2);
  EXPECT_EQ(found.Object(0), first);
  EXPECT_EQ(found.Object(1), second);
  // A count lower than the real number of users (a stale count) ends the search early.
  b->DecUseCount();
  doc.Lines.LinesUsing(b, found);
  ASSERT_EQ(found.Count(), 1);
  EXPECT_EQ(found.Object(0), first);
  b->IncUseCount();
}

TEST(LineKinds, ClosingNeedsThreeVerticesAndRemovalsReopen) {
  TLineDocument doc;
  TVertexGL* a = doc.NewVertex(0, 0);
  TVertexGL* b = doc.NewVertex(1, 0);
  TVertexGL* c = doc.NewVertex(1, 1);
  TLineGL* line = doc.NewLine({a, b});
  line->SetKind(TObjectKind::ClosedLine);
  EXPECT_EQ(line->Kind(), TObjectKind::OpenLine);
  line->SetKind(TObjectKind::Wall);  // a plain line is no wall
  EXPECT_EQ(line->Kind(), TObjectKind::OpenLine);
  line->AddVertex(c);
  line->SetKind(TObjectKind::ClosedLine);
  EXPECT_EQ(line->Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(line->NextIndex(2), 0);
  EXPECT_EQ(line->PrevIndex(0), 2);

  EXPECT_TRUE(line->RemoveVertex(c));
  EXPECT_EQ(line->Kind(), TObjectKind::OpenLine);
  EXPECT_EQ(line->NextIndex(1), -1);
  EXPECT_EQ(line->PrevIndex(0), -1);
  EXPECT_FALSE(line->RemoveVertex(c));  // not in the line
  EXPECT_FALSE(line->RemoveVertex(a));  // one vertex left: the line leaves
  EXPECT_EQ(line->Owner(), nullptr);
  EXPECT_EQ(doc.Points.Count(), 0);  // every vertex left with the line; ours to free
  for (TPickAbleObject* o : std::initializer_list<TPickAbleObject*>{line, a, b, c}) TPickAbleObject::Free(o);
}

TEST(LineOrder, ReverseAndStartAt) {
  TLineDocument doc;
  TVertexGL* v[4] = {doc.NewVertex(0, 0), doc.NewVertex(1, 0), doc.NewVertex(1, 1), doc.NewVertex(0, 1)};
  TLineGL* closed = doc.NewLine({v[0], v[1], v[2], v[3]}, TObjectKind::ClosedLine);
  TLineGL* open = doc.NewLine({v[0], v[1], v[2]});
  closed->Reverse();
  EXPECT_EQ(closed->Vertex(0), v[0]);
  EXPECT_EQ(closed->Vertex(1), v[3]);
  EXPECT_TRUE(closed->StartAt(v[2]));
  EXPECT_EQ(closed->Vertex(0), v[2]);
  EXPECT_EQ(closed->Vertex(1), v[1]);
  // An open line starts only at its ends: an inner vertex would change its shape.
  EXPECT_FALSE(open->StartAt(v[1]));
  EXPECT_TRUE(open->StartAt(v[2]));
  EXPECT_EQ(open->Vertex(0), v[2]);
  EXPECT_EQ(open->Vertex(2), v[0]);
}

TEST(LineStyle, NewLinesTakeTheGroupDefaultAndChangesBecomeIt) {
  OptionsRecord().SetDefaultOptions();
  TLineStyle style = OptionsRecord().LineStyle(kStyleLines);
  style.colour = {10, 20, 30};
  style.pattern = 0xCCCC;
  OptionsRecord().SetLineStyle(kStyleLines, style);
  TLineGL line(nullptr);
  EXPECT_EQ(line.Color(), (TRgb{10, 20, 30}));
  EXPECT_EQ(line.StipplePattern(), 0xCCCC);
  EXPECT_EQ(line.Width(), 1);
  EXPECT_EQ(line.Name().substr(0, 2), Gbk("线"));
  EXPECT_LE(line.Name().size(), 5u);

  line.SetWidth(20);
  EXPECT_EQ(line.Width(), 8);
  line.SetStippleFactor(0);
  EXPECT_EQ(line.StippleFactor(), 1);
  line.SetStipple(0);  // ignored
  EXPECT_EQ(line.StipplePattern(), 0xCCCC);
  line.SetStipple(0x8888);
  const TLineStyle now = OptionsRecord().LineStyle(kStyleLines);
  EXPECT_EQ(now.width, 8);
  EXPECT_EQ(now.pattern, 0x8888);
  EXPECT_EQ(now.colour, (TRgb{10, 20, 30}));
  EXPECT_EQ(OptionsRecord().LineStyle(kStyleOthers).width, 1);  // other groups untouched
}

TEST(LineStyle, StyleEditsReportOnlyRealChanges) {
  TLineDocument doc;
  TLineGL* line = doc.NewLine({doc.NewVertex(0, 0), doc.NewVertex(1, 0)});
  doc.Calls.clear();
  line->SetWidth(line->Width());
  line->SetColor(line->Color());
  EXPECT_TRUE(doc.Calls.empty());
  line->SetColor({1, 2, 3});
  ASSERT_EQ(doc.Calls.size(), 1u);
  EXPECT_EQ(doc.Calls[0].Flags, change::Appearance);
  EXPECT_EQ(line->Color(), (TRgb{1, 2, 3}));
}

TEST(LineImage, WritesTheThirtySixBytesOfTheLayout) {
  TLineGL line;
  line.SetName("ab");
  line.SetWidth(3);
  line.SetStippleFactor(2);
  line.SetStipple(0xE4E4);
  line.SetColor({0x11, 0x22, 0x33});
  line.SetLevel(1);
  line.ClearChangeFlags();
  std::array<std::uint8_t, kLineImageSize> bytes{};
  line.WriteImage(bytes);
  const std::array<std::uint8_t, kLineImageSize> expected{
      13,   0,    0,    0,                 // kind, undo state, change flags, edit state
      0,    0,    0,    0,                 // owner slot
      0x08, 0,    0,    0,                 // state bits (level 1), group bits, use count
      2,    'a',  'b',  0,    0, 0, 0, 0,  // name
      0,    0,    0,    0,                 // tag slot
      3,    2,    0xE4, 0xE4,              // width, factor, pattern
      0x11, 0x22, 0x33, 0,                 // colour, spare
      0,    0,    0,    0};                // vertex-list slot
  EXPECT_EQ(bytes, expected);
}

TEST(LineImage, ReadingKeepsTheCreatedKindAndMendsTheStyle) {
  struct TCase {
    std::uint8_t created, stored, expected;
  };
  for (const TCase& c : {TCase{13, 14, 14}, TCase{13, 4, 14}, TCase{13, 15, 13}, TCase{14, 13, 14}}) {
    std::array<std::uint8_t, kLineImageSize> bytes{};
    bytes[0] = c.stored;
    bytes[10] = 5;                 // a use count: rebuilt, not read
    bytes[24] = 0;                 // width 0 would be a GL error
    bytes[25] = 200;               // factor beyond 32
    bytes[26] = 0, bytes[27] = 0;  // pattern 0 would draw nothing
    bytes[28] = 7, bytes[29] = 8, bytes[30] = 9;
    bytes[32] = 0xDE, bytes[33] = 0xAD;  // a stale pointer: ignored
    TLineGL line;
    if (c.created == 14) {
      // The factory's open line, closed by its class's own loader.
      std::array<std::uint8_t, kLineImageSize> closed{};
      closed[0] = 14;
      line.ReadImage(closed);
    }
    line.ReadImage(bytes);
    EXPECT_EQ(KindByte(line.Kind()), c.expected) << int(c.created) << "/" << int(c.stored);
    EXPECT_EQ(line.UseCount(), 0);
    EXPECT_EQ(line.Width(), 1);
    EXPECT_EQ(line.StippleFactor(), 32);
    EXPECT_EQ(line.StipplePattern(), 0xFFFF);
    EXPECT_EQ(line.Color(), (TRgb{7, 8, 9}));
  }
}

TEST(LineFactory, KindsTwelveToFourteenMakeVerticesAndLines) {
  EXPECT_EQ(typeid(*CreateByKind(TObjectKind::Vertex)), typeid(TVertexGL));
  EXPECT_EQ(typeid(*CreateByKind(TObjectKind::OpenLine)), typeid(TLineGL));
  EXPECT_EQ(typeid(*CreateByKind(TObjectKind::ClosedLine)), typeid(TLineGL));
  TLineDocument doc;
  TLineGL* line =
      doc.NewLine({doc.NewVertex(0, 0), doc.NewVertex(1, 0), doc.NewVertex(1, 1)}, TObjectKind::ClosedLine);
  line->SetWidth(4);
  auto copy = Duplicate(*line);
  auto& copied = dynamic_cast<TLineGL&>(*copy);
  EXPECT_EQ(copied.Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(copied.Width(), 4);
  EXPECT_EQ(copied.Vertex(2), line->Vertex(2));  // shared, not copied
  EXPECT_EQ(line->Vertex(2)->UseCount(), 1);     // and not counted
}

// ---- property protocol ----

TEST(LineProperties, SixPropertiesWithTheirCaptionsAndValues) {
  OptionsRecord().SetDefaultOptions();
  TLineDocument doc;
  TLineGL* line =
      doc.NewLine({doc.NewVertex(0, 0), doc.NewVertex(1, 0), doc.NewVertex(1, 1)}, TObjectKind::ClosedLine);
  line->SetName("L1");
  line->SetColor({255, 255, 0});
  line->SetStipple(0xE4E4);
  line->SetStippleFactor(3);
  line->SetWidth(2);
  ASSERT_EQ(line->PropertyCount(), 6);
  struct TExpected {
    TPropertyKind kind;
    const char* caption;
    std::int32_t value;
  };
  const TExpected expected[] = {
      {TPropertyKind::Text, "名称", 0},        {TPropertyKind::Choice, "类型", 2},
      {TPropertyKind::Choice, "颜色", 6},      {TPropertyKind::Choice, "线型", 3},
      {TPropertyKind::Integer, "线型比例", 3}, {TPropertyKind::Integer, "线宽", 2},
  };
  for (int i = 1; i <= 6; ++i) {
    TPropertyInfo info;
    line->GetProperty(i, info);
    const TExpected& e = expected[i - 1];
    EXPECT_EQ(info.Kind, e.kind) << i;
    EXPECT_EQ(line->GetPropertyKind(i), e.kind) << i;
    EXPECT_EQ(info.Caption, Gbk(e.caption)) << i;
    if (i == 1)
      EXPECT_EQ(info.Text, "L1");
    else
      EXPECT_EQ(info.Value, e.value) << i;
  }
  TPropertyInfo none;
  line->GetProperty(7, none);
  EXPECT_EQ(none.Kind, TPropertyKind::None);
}

TEST(LineProperties, SettingGoesThroughTheSettersAndWrongKindsAreIgnored) {
  OptionsRecord().SetDefaultOptions();
  TLineDocument doc;
  TLineGL* line = doc.NewLine({doc.NewVertex(0, 0), doc.NewVertex(1, 0), doc.NewVertex(1, 1)});
  TPropertyInfo info;
  line->GetProperty(2, info);
  info.Value = 2;
  line->SetProperty(2, info);
  EXPECT_EQ(line->Kind(), TObjectKind::ClosedLine);
  line->GetProperty(4, info);
  info.Value = 6;
  line->SetProperty(4, info);
  EXPECT_EQ(line->StipplePattern(), 0x8888);
  line->GetProperty(6, info);
  info.Value = 99;
  line->SetProperty(6, info);
  EXPECT_EQ(line->Width(), 8);
  line->GetProperty(3, info);
  info.Value = 7;
  line->SetProperty(3, info);
  EXPECT_EQ(line->Color(), (TRgb{255, 0, 0}));

  TPropertyInfo wrong = TPropertyInfo::Make(TPropertyKind::Text, "x");
  wrong.Value = 1;
  line->SetProperty(6, wrong);
  EXPECT_EQ(line->Width(), 8);
}

TEST(LineProperties, AnUnknownPatternBecomesAUserLineType) {
  OptionsRecord().SetDefaultOptions();
  TLineGL line(nullptr);
  for (std::uint16_t p : {0x1111, 0x2222, 0x3333, 0x4444}) {
    line.SetStipple(p);
    TPropertyInfo info;
    line.GetProperty(4, info);
  }
  EXPECT_EQ(OptionsRecord().LinePatternCount(), 4);
  line.SetStipple(0x1234);
  TPropertyInfo info;
  line.GetProperty(4, info);
  EXPECT_EQ(info.Value, 10);                          // the last of four user types
  EXPECT_EQ(OptionsRecord().LinePattern(0), 0x2222);  // the oldest was dropped
  EXPECT_EQ(OptionsRecord().LinePattern(3), 0x1234);
  line.GetProperty(4, info);  // reading again adds nothing
  EXPECT_EQ(OptionsRecord().LinePatternCount(), 4);
  EXPECT_EQ(OptionsRecord().LinePattern(0), 0x2222);
}

TEST(LineProperties, ChoiceListsAsBytes) {
  OptionsRecord().SetDefaultOptions();
  OptionsRecord().SetLinePattern(0, 0x1234);
  OptionsRecord().SetLinePatternCount(1);
  TLineGL line(nullptr);
  std::string text;
  line.GetChoices(2, text);
  EXPECT_EQ(text, Gbk("开放线") + std::string(1, '\0') + Gbk("闭合线"));

  line.GetChoices(4, text);
  auto entry = [](const char* caption, std::uint16_t pattern) {
    return Gbk(caption) + std::string{'\0', char(pattern & 0xFF), char(pattern >> 8), '\0', '\0'};
  };
  const std::string expected = entry("实线", 0xFFFF) + entry("虚线", 0xCCCC) + entry("点划线", 0xE4E4) +
                               entry("长点划", 0x8FF8) + entry("双点划", 0x9FE4) + entry("点线", 0x8888) +
                               entry("线型1", 0x1234) + Gbk("自定义") + "...";
  EXPECT_EQ(text, expected);
  line.GetChoices(1, text);
  EXPECT_TRUE(text.empty());
}

TEST(LineProperties, TheLastLineTypeAsksTheEditorAndCountsOnlyWhenConfirmed) {
  OptionsRecord().SetDefaultOptions();
  TFakeUI ui;
  TLineGL line(nullptr);
  TPropertyInfo info;
  line.GetProperty(4, info);
  info.Value = kStandardLineTypeCount + 1;  // no user types: "自定义..."
  line.SetProperty(4, info);                // cancelled
  EXPECT_EQ(line.StipplePattern(), 0xFFFF);
  ui.Answer(kRequestLinePattern, [](void* data) {
    *static_cast<std::uint16_t*>(data) = 0xF0F0;
    return true;
  });
  line.SetProperty(4, info);
  EXPECT_EQ(line.StipplePattern(), 0xF0F0);
  ASSERT_EQ(ui.Requests.size(), 2u);
  EXPECT_EQ(ui.Requests[0].Code, kRequestLinePattern);
}

}  // namespace
}  // namespace homara::test
