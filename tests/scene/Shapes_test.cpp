// Rectangles and circles: size edits that keep the shape, corner drags worked out by hand, the
// circle's record image and the property protocol.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <typeinfo>

#include "LineTestSupport.h"
#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Streams.h"
#include "scene/CircleGL.h"
#include "scene/RectGL.h"
#include "scene/SceneOperations.h"

namespace homara::test {
namespace {

// Absolute tolerance per coordinate; the shapes work in float, so results that pass through a root
// or a rotation are not compared exactly.
constexpr float kNear = 1e-5f;

// The optional text names the table row and corner, since one failing line here serves many cases.
void ExpectNear(const TVec3f& got, const TVec3f& want, const std::string& what = {}) {
  EXPECT_NEAR(got.x, want.x, kNear) << what;
  EXPECT_NEAR(got.y, want.y, kNear) << what;
  EXPECT_NEAR(got.z, want.z, kNear) << what;
}

// A rectangle in the document with the given corners.
TRectGL* NewRect(TLineDocument& doc, const std::array<TVec3f, 4>& corners) {
  // Corner order matters to the size tests: side 0-1 is the height and side 1-2 the width. The
  // setup must leave no "changed" call for the new rectangle, because the setter test counts calls
  // without clearing them first.
  auto* rect = new TRectGL(nullptr);
  rect->MakeCorners(corners, &doc.Points);
  doc.Lines.Attach(rect);
  doc.EndFrame();
  return rect;
}

// A circle in the document around the centre in the xy plane, vertex 0 at centre + (radius, 0, 0).
TCircleGL* NewCircle(TLineDocument& doc, const TVec3f& center, float radius, int segments) {
  auto* circle = new TCircleGL(nullptr);
  EXPECT_TRUE(circle->MakePolygon(center, {0, 0, 1}, center + TVec3f{radius, 0, 0}, segments, &doc.Points));
  doc.Lines.Attach(circle);
  doc.EndFrame();
  return circle;
}

std::array<TVec3f, 4> CornersOf(const TRectGL& rect) {
  return {rect.Vertex(0)->Position(), rect.Vertex(1)->Position(), rect.Vertex(2)->Position(),
          rect.Vertex(3)->Position()};
}

// ---- rectangles ----

TEST(RectSize, SettersKeepCentreAndOrientation) {
  struct TCase {
    const char* name;
    std::array<TVec3f, 4> corners;
    bool width;  // else height
    float value;
    std::array<TVec3f, 4> expected;
  };
  // Axis-parallel 4 x 2 (centre (2, 1)), and a turned 10 x 5 with sides along (0.6, 0.8) and
  // (0.8, -0.6) (centre (5.5, -1)).
  const std::array<TVec3f, 4> plain{{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}};
  // Side 0-1 is (3, 4), so the height is 5; side 1-2 is (8, -6), so the width is 10. For width 5
  // the half sides are (2, -1.5) and (1.5, 2), and corner 0 becomes (5.5, -1) - (2, -1.5) - (1.5,
  // 2) = (2, -1.5).
  const std::array<TVec3f, 4> turned{{{0, 0, 0}, {3, 4, 0}, {11, -2, 0}, {8, -6, 0}}};
  const TCase cases[] = {
      {"wider", plain, true, 6, {{{-1, 0, 0}, {-1, 2, 0}, {5, 2, 0}, {5, 0, 0}}}},
      {"lower", plain, false, 1, {{{0, 0.5f, 0}, {0, 1.5f, 0}, {4, 1.5f, 0}, {4, 0.5f, 0}}}},
      {"turned narrower", turned, true, 5, {{{2, -1.5f, 0}, {5, 2.5f, 0}, {9, -0.5f, 0}, {6, -4.5f, 0}}}},
      {"turned higher", turned, false, 10, {{{-1.5f, -2, 0}, {4.5f, 6, 0}, {12.5f, 0, 0}, {6.5f, -8, 0}}}},
  };
  for (const TCase& c : cases) {
    // A fresh document per row keeps the call count of one case out of the next.
    TLineDocument doc;
    TRectGL* rect = NewRect(doc, c.corners);
    if (c.width)
      rect->SetWidth(c.value);
    else
      rect->SetHeight(c.value);
    const auto got = CornersOf(*rect);
    for (int i = 0; i < 4; ++i)
      ExpectNear(got[i], c.expected[i], std::string(c.name) + " corner " + std::to_string(i));
    // Four corners move, but the rectangle must report a single change.
    EXPECT_EQ(doc.Count("changed", rect), 1) << c.name;
    EXPECT_NEAR(c.width ? rect->Width() : rect->Height(), c.value, kNear) << c.name;
  }
}

TEST(RectSize, ZeroSameAndDegenerateSizesAreIgnored) {
  TLineDocument doc;
  TRectGL* rect = NewRect(doc, {{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}});
  doc.Calls.clear();
  rect->SetWidth(0);
  // 4 and 2 are the sizes the rectangle already has, so neither call may be reported as a change.
  rect->SetWidth(4);
  rect->SetHeight(2);
  // NaN compares false with every number, so a plain "not positive" test would let it through to
  // the corners.
  rect->SetHeight(std::nanf(""));
  EXPECT_TRUE(doc.Calls.empty());

  // A rectangle squashed flat has no width direction: setting a width must not divide by zero
  // and fill the corners with NaN.
  TRectGL* flat = NewRect(doc, {{{0, 0, 0}, {0, 2, 0}, {0, 2, 0}, {0, 0, 0}}});
  doc.Calls.clear();
  flat->SetWidth(3);
  EXPECT_TRUE(doc.Calls.empty());
  for (const TVec3f& p : CornersOf(*flat)) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  // Corners 0 and 1 are still 2 apart, which gives the height a direction to grow along.
  flat->SetHeight(5);  // the other side still has a direction
  EXPECT_NEAR(flat->Height(), 5, kNear);
}

TEST(RectKind, OnlyKindFifteenAndTheFactoryMakesRectangles) {
  TLineDocument doc;
  TRectGL* rect = NewRect(doc, {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}});
  doc.Calls.clear();
  // The request is dropped silently: the kind stays and no hook runs.
  rect->SetKind(TObjectKind::ClosedLine);
  EXPECT_EQ(rect->Kind(), TObjectKind::Rect);
  EXPECT_TRUE(doc.Calls.empty());
  // typeid of the dereferenced pointer gives the dynamic type, so a plain line that merely carries
  // the rectangle kind would fail here.
  EXPECT_EQ(typeid(*CreateByKind(TObjectKind::Rect)), typeid(TRectGL));
  EXPECT_EQ(CreateByKind(TObjectKind::Rect)->Kind(), TObjectKind::Rect);
  auto copy = Duplicate(*rect);
  EXPECT_EQ(typeid(*copy), typeid(TRectGL));
  // Duplicating copies the reference to each vertex, not the vertex: both rectangles point at the
  // same corner object.
  EXPECT_EQ(static_cast<TRectGL&>(*copy).Vertex(2), rect->Vertex(2));
}

TEST(RectCornerDrag, TheOppositeCornerStaysAndTheSidesFollowThePointer) {
  // Corners (0,0) (0,2) (4,2) (4,0); "moving" marks the selected corners.
  struct TCase {
    const char* name;
    std::array<bool, 4> moving;
    TVec3f offset;
    std::array<TVec3f, 4> expected;
  };
  // One matrix has to place all four corners. In the first row the width scales by 5/4 and the
  // height by 3/2 about corner 0, so corner 1 goes from (0, 2) to (0, 3) and corner 3 from (4, 0)
  // to (5, 0). In the mirrored row corner 2 lands on (-2, 2), a width factor of -0.5.
  const TCase cases[] = {
      // Corner 2 to (5, 3): corner 0 fixed, sides 3 high and 5 wide.
      {"corner 2", {false, false, true, false}, {1, 1, 0}, {{{0, 0, 0}, {0, 3, 0}, {5, 3, 0}, {5, 0, 0}}}},
      // Corner 1 to (-1, 3): corner 3 fixed.
      {"corner 1", {false, true, false, false}, {-1, 1, 0}, {{{-1, 0, 0}, {-1, 3, 0}, {4, 3, 0}, {4, 0, 0}}}},
      // Corner 3 to (5, -1): corner 1 fixed.
      {"corner 3", {false, false, false, true}, {1, -1, 0}, {{{0, -1, 0}, {0, 2, 0}, {5, 2, 0}, {5, -1, 0}}}},
      // Corner 2 dragged past corner 0's side: the rectangle mirrors through corner 0.
      {"mirrored", {false, false, true, false}, {-6, 0, 0}, {{{0, 0, 0}, {0, 2, 0}, {-2, 2, 0}, {-2, 0, 0}}}},
      // Corner 2 moved out of the plane only: both distances stay, nothing changes.
      {"lifted", {false, false, true, false}, {0, 0, 1}, {{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}}},
  };
  for (const TCase& c : cases) {
    TLineDocument doc;
    TRectGL* rect = NewRect(doc, {{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}});
    rect->SetEditState(edit::Partial);
    // The primary mark tells the rectangle which corner follows the pointer; the others are
    // cleared so that no second corner competes.
    for (int i = 0; i < 4; ++i) rect->Vertex(i)->SetEditState(c.moving[i] ? edit::Primary : 0);
    // The call only computes the matrix. The corners keep their positions, so the loop below
    // applies it to the untouched rectangle, fixed corner included.
    const TMat4f drag = rect->CornerDragMatrix(TranslationMatrix(c.offset));
    for (int i = 0; i < 4; ++i)
      ExpectNear(TransformPoint(rect->Vertex(i)->Position(), drag), c.expected[i],
                 std::string(c.name) + " corner " + std::to_string(i));
  }
}

// ---- circles ----

TEST(CircleEdits, RadiusCentreAndSegments) {
  // The options record is shared by the whole test program, so it is reset here to keep settings
  // from other tests out of this one.
  OptionsRecord().SetDefaultOptions();
  TLineDocument doc;
  TCircleGL* circle = NewCircle(doc, {1, 1, 0}, 1, 4);
  EXPECT_EQ(circle->Segments(), 4);
  EXPECT_FLOAT_EQ(circle->Radius(), 1);

  doc.Calls.clear();
  circle->SetRadius(2);
  EXPECT_EQ(doc.Count("changed", circle), 1);
  // Four segments are 90 degrees apart: about centre (1, 1) with radius 2, vertex 0 lies at 0
  // degrees and vertex 1 at 90.
  ExpectNear(circle->Vertex(0)->Position(), {3, 1, 0});
  ExpectNear(circle->Vertex(1)->Position(), {1, 3, 0});

  // Setting the centre carries the vertices along; vertex 3, at 270 degrees, ends at (0, -2, 5).
  circle->SetCenter({0, 0, 5});
  ExpectNear(circle->Vertex(0)->Position(), {2, 0, 5});
  ExpectNear(circle->Vertex(3)->Position(), {0, -2, 5});

  // Through the option bar: 40 segments become 36, placed counter-clockwise from vertex 0.
  TPropertyInfo info;
  // Reading the property first fills in its kind. SetProperty ignores a record of the wrong kind,
  // as the property test below shows.
  circle->GetProperty(6, info);
  info.Value = 40;
  circle->SetProperty(6, info);
  EXPECT_EQ(circle->Segments(), 36);
  ASSERT_EQ(circle->VertexCount(), 36);
  ExpectNear(circle->Vertex(0)->Position(), {2, 0, 5});
  // With 36 segments the step is 10 degrees, so vertex 9 is a quarter turn and vertex 18 a half
  // turn from vertex 0.
  ExpectNear(circle->Vertex(9)->Position(), {0, 2, 5});
  ExpectNear(circle->Vertex(18)->Position(), {-2, 0, 5});
  EXPECT_EQ(doc.Points.Count(), 36);

  // Fewer: the dropped vertices leave the vertex container (undo would keep them; here the
  // test does).
  std::vector<TVertexGL*> dropped;
  // The pointers are collected before the count is cut, since the circle no longer leads to these
  // vertices afterwards.
  for (int i = 3; i < 36; ++i) dropped.push_back(circle->Vertex(i));
  circle->SetSegments(3);
  // SetSegments lets go of the vertices without deleting them. Until they are freed here they
  // would still count in doc.Points.
  for (TVertexGL* v : dropped) TPickAbleObject::Free(v);
  ASSERT_EQ(circle->VertexCount(), 3);
  EXPECT_EQ(doc.Points.Count(), 3);
  // Vertex 1 of three sits at 120 degrees: 2 cos 120 = -1 and 2 sin 120 = the root of 3.
  ExpectNear(circle->Vertex(1)->Position(), {-1, std::sqrt(3.0f), 5});

  // None of these may reach the hooks: the kind is fixed, 3 and 2 are the current values, and a
  // radius must be positive.
  doc.Calls.clear();
  circle->SetKind(TObjectKind::ClosedLine);
  circle->SetSegments(3);
  circle->SetRadius(2);
  circle->SetRadius(0);
  circle->SetRadius(-1);
  EXPECT_EQ(circle->Kind(), TObjectKind::Circle);
  EXPECT_TRUE(doc.Calls.empty());
}

TEST(CircleEdits, AZeroRadiusCircleIgnoresRadiusAndSegments) {
  // All vertices on the centre: scaling by r / 0 would put NaN into the document.
  TLineDocument doc;
  auto* circle = new TCircleGL(nullptr);
  // The vertices are added by hand because the test needs them all on one point, which leaves no
  // radius to scale and no direction to start from.
  for (int i = 0; i < 3; ++i) circle->AddVertex(doc.NewVertex(0, 0));
  doc.Lines.Attach(circle);
  doc.EndFrame();
  doc.Calls.clear();
  circle->SetRadius(1);
  circle->SetSegments(8);
  EXPECT_TRUE(doc.Calls.empty());
  EXPECT_EQ(circle->VertexCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(circle->Vertex(i)->Position(), Vec3(0, 0, 0));
}

TEST(CircleEdits, TransformsCarryTheCentreExceptTemplatePlacement) {
  TLineDocument doc;
  TCircleGL* circle = NewCircle(doc, {0, 0, 0}, 1, 6);
  circle->Transform(TranslationMatrix({1, 2, 3}), TTransformMode::Move);
  EXPECT_EQ(circle->Center(), Vec3(1, 2, 3));
  ExpectNear(circle->Vertex(0)->Position(), {2, 2, 3});
  doc.EndFrame();
  // Placing a template must leave the stored centre alone, unlike the move above. Only the centre
  // is checked here, not the vertices.
  circle->Transform(TranslationMatrix({1, 0, 0}), TTransformMode::PlaceTemplate);
  EXPECT_EQ(circle->Center(), Vec3(1, 2, 3));

  // Assign (undo, duplication) takes the segments and the centre along.
  auto copy = Duplicate(*circle);
  ASSERT_EQ(typeid(*copy), typeid(TCircleGL));
  const auto& copied = static_cast<const TCircleGL&>(*copy);
  EXPECT_EQ(copied.Segments(), 6);
  EXPECT_EQ(copied.Center(), Vec3(1, 2, 3));
  EXPECT_EQ(typeid(*CreateByKind(TObjectKind::Circle)), typeid(TCircleGL));
}

TEST(CircleThreePoints, CentreNormalAndStart) {
  TVec3f center, normal;
  // Counter-clockwise points seen from +z give a normal of +z.
  ASSERT_TRUE(CircleThroughPoints({1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, center, normal));
  ExpectNear(center, {0, 0, 0});
  ExpectNear(normal, {0, 0, 1});
  // Clockwise order turns the normal over.
  ASSERT_TRUE(CircleThroughPoints({1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, center, normal));
  ExpectNear(normal, {0, 0, -1});
  // The three points are equally far apart, so the centre is their average.
  ASSERT_TRUE(CircleThroughPoints({0, 0, 1}, {0, 1, 0}, {1, 0, 0}, center, normal));
  ExpectNear(center, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f});
  // Points on one line and repeated points define no circle; the function reports this by
  // returning false.
  EXPECT_FALSE(CircleThroughPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, center, normal));
  EXPECT_FALSE(CircleThroughPoints({0, 0, 0}, {0, 0, 0}, {2, 0, 0}, center, normal));

  TLineDocument doc;
  auto* circle = new TCircleGL(nullptr);
  // The first point becomes vertex 0 and the turn runs towards the second, so four segments of
  // radius 3 put vertex 1 on (0, 3, 0).
  ASSERT_TRUE(circle->MakeThroughPoints({3, 0, 0}, {0, 3, 0}, {-3, 0, 0}, 4, &doc.Points));
  ExpectNear(circle->Vertex(0)->Position(), {3, 0, 0});
  ExpectNear(circle->Vertex(1)->Position(), {0, 3, 0});
  ExpectNear(circle->Center(), {0, 0, 0});
  doc.Lines.Attach(circle);

  auto* line = new TCircleGL(nullptr);
  // A failed build must leave no vertices behind. This circle was never attached to a list, so the
  // test frees it itself.
  EXPECT_FALSE(line->MakeThroughPoints({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 4, &doc.Points));
  EXPECT_EQ(line->VertexCount(), 0);
  TPickAbleObject::Free(line);

  // The centre found again from the vertices after it was lost.
  circle->SetCenter({1, 1, 1});
  // SetCenter has shifted all the vertices by (1, 1, 1). Putting back 0, 1 and 2 singly leaves the
  // stored centre wrong, which is the state RecomputeCenter has to repair.
  circle->Vertex(0)->SetPosition({3, 0, 0});
  circle->Vertex(1)->SetPosition({0, 3, 0});
  circle->Vertex(2)->SetPosition({-3, 0, 0});
  // Vertex 3 was not put back, so the expected origin has to follow from the first three vertices.
  circle->RecomputeCenter();
  ExpectNear(circle->Center(), {0, 0, 0});
}

TEST(CircleCornerDrag, ScalesAboutTheCentreAndTurnsTowardsThePointer) {
  // A square "circle" of radius 1 about the origin: (1,0) (0,1) (-1,0) (0,-1), vertex 0 dragged.
  struct TCase {
    const char* name;
    TVec3f offset;
    TVec3f vertex0, vertex1;
  };
  // The pointer's distance from the centre over the radius gives the scale, and its direction
  // gives the turn. In the last row vertex 0 goes to (0, 3): scale 3 and a quarter turn, which
  // takes vertex 1 from (0, 1) to (-3, 0).
  const TCase cases[] = {
      {"outwards", {1, 0, 0}, {2, 0, 0}, {0, 2, 0}},
      {"around", {-1, 1, 0}, {0, 1, 0}, {-1, 0, 0}},
      {"around backwards", {-1, -1, 0}, {0, -1, 0}, {1, 0, 0}},
      {"out and around", {-1, 3, 0}, {0, 3, 0}, {-3, 0, 0}},
  };
  for (const TCase& c : cases) {
    TLineDocument doc;
    TCircleGL* circle = NewCircle(doc, {0, 0, 0}, 1, 4);
    circle->SetEditState(edit::Partial);
    circle->Vertex(0)->SetEditState(edit::Primary);
    const TMat4f drag = circle->CornerDragMatrix(TranslationMatrix(c.offset));
    ExpectNear(TransformPoint(circle->Vertex(0)->Position(), drag), c.vertex0, c.name);
    ExpectNear(TransformPoint(circle->Vertex(1)->Position(), drag), c.vertex1, c.name);
    ExpectNear(TransformPoint(circle->Center(), drag), {0, 0, 0}, c.name);
  }
  // Without a primary vertex there is nothing to follow.
  TLineDocument doc;
  TCircleGL* circle = NewCircle(doc, {0, 0, 0}, 1, 4);
  // Complete is a different state from Primary and does not make the vertex the one to follow, so
  // the result is exactly the identity.
  circle->Vertex(0)->SetEditState(edit::Complete);
  EXPECT_EQ(circle->CornerDragMatrix(TranslationMatrix({1, 0, 0})), IdentityMatrix());
}

TEST(CircleImage, WritesTheFiftyTwoBytesOfTheLayout) {
  OptionsRecord().SetDefaultOptions();
  TCircleGL circle;
  circle.SetName("c");
  circle.SetWidth(2);
  circle.SetColor({1, 2, 3});
  circle.SetCenter({1.0f, -2.0f, 0.5f});
  // The setters above raise change flags, and those are part of the image; cleared, their byte is
  // 0 as expected below.
  circle.ClearChangeFlags();
  std::array<std::uint8_t, kCircleImageSize> bytes{};
  // A nonzero filler exposes any byte that WriteImage skips: spare bytes and pointer slots must be
  // written as zero, not left as they were.
  bytes.fill(0xAA);
  circle.WriteImage(bytes);
  // Floats are stored low byte first: 1.0 is 0x3F800000, hence 0, 0, 0x80, 0x3F. The name's length
  // byte is at offset 12, the segment count at 36 and the centre at 40 to 51. The test never sets
  // a segment count, so 24 is what a new circle starts with.
  const std::array<std::uint8_t, kCircleImageSize> expected{
      16, 0,   0,    0,                 // kind, undo state, change flags, edit state
      0,  0,   0,    0,                 // owner slot
      0,  0,   0,    0,                 // state bits, group bits, use count
      1,  'c', 0,    0,    0, 0, 0, 0,  // name
      0,  0,   0,    0,                 // tag slot
      2,  1,   0xFF, 0xFF,              // width, factor, pattern
      1,  2,   3,    0,                 // colour, spare
      0,  0,   0,    0,                 // vertex-list slot
      24, 0,   0,    0,                 // segments, spare
      0,  0,   0x80, 0x3F,              // centre x 1.0
      0,  0,   0,    0xC0,              // y -2.0
      0,  0,   0,    0x3F};             // z 0.5
  EXPECT_EQ(bytes, expected);

  TCircleGL read;
  read.ReadImage(expected);
  EXPECT_EQ(read.Kind(), TObjectKind::Circle);
  EXPECT_EQ(read.Segments(), 24);
  EXPECT_EQ(read.Center(), Vec3(1, -2, 0.5f));
  EXPECT_EQ(read.Name(), "c");

  // Hostile records: a segment count outside 3..36 is brought into it, a NaN centre refused
  // with the circle left as it was.
  std::array<std::uint8_t, kCircleImageSize> bad = expected;
  bad[36] = 200;
  read.ReadImage(bad);
  EXPECT_EQ(read.Segments(), 36);
  bad[36] = 0;
  read.ReadImage(bad);
  EXPECT_EQ(read.Segments(), 3);
  bad[36] = 24;
  // The record now names the circle "cx" and asks for 24 segments, so a reader that stored fields
  // before checking the centre would be caught by the last two checks.
  bad[12] = 2;
  bad[14] = 'x';
  // Bytes 40 to 43 become 0, 0, 0xC0, 0x7F, which is the float 0x7FC00000.
  bad[43] = 0x7F;
  bad[42] = 0xC0;  // x = NaN
  EXPECT_THROW(read.ReadImage(bad), EReadError);
  EXPECT_EQ(read.Name(), "c");
  EXPECT_EQ(read.Segments(), 3);
}

// ---- property protocol ----

TEST(ShapeProperties, CaptionsKindsAndSetters) {
  OptionsRecord().SetDefaultOptions();
  TLineDocument doc;
  TRectGL* rect = NewRect(doc, {{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}});
  TCircleGL* circle = NewCircle(doc, {0, 0, 0}, 1, 6);
  struct TExpected {
    TPropertyKind kind;
    const char* caption;
  };
  const TExpected common[] = {{TPropertyKind::Text, "名称"},
                              {TPropertyKind::Choice, "颜色"},
                              {TPropertyKind::Choice, "线型"},
                              {TPropertyKind::Integer, "线型比例"},
                              {TPropertyKind::Integer, "线宽"}};
  const TExpected rectOwn[] = {{TPropertyKind::Length, "宽"}, {TPropertyKind::Length, "高"}};
  const TExpected circleOwn[] = {
      {TPropertyKind::Integer, "段数"}, {TPropertyKind::Length, "半径"}, {TPropertyKind::Point, "圆心"}};
  ASSERT_EQ(rect->PropertyCount(), 7);
  ASSERT_EQ(circle->PropertyCount(), 8);
  for (int i = 1; i <= 8; ++i) {
    // Properties count from 1: five shared ones, then the shape's own from 6. The rectangle has no
    // eighth, so asking for it must give kind None and an empty caption instead of reading past
    // the end.
    const TExpected& r =
        i <= 5 ? common[i - 1] : (i <= 7 ? rectOwn[i - 6] : TExpected{TPropertyKind::None, ""});
    const TExpected& c = i <= 5 ? common[i - 1] : circleOwn[i - 6];
    TPropertyInfo info;
    rect->GetProperty(i, info);
    EXPECT_EQ(info.Kind, r.kind) << "rect " << i;
    EXPECT_EQ(rect->GetPropertyKind(i), r.kind) << "rect " << i;
    // Captions are held in GBK, so the literals are converted before the comparison.
    EXPECT_EQ(info.Caption, Gbk(r.caption)) << "rect " << i;
    circle->GetProperty(i, info);
    EXPECT_EQ(info.Kind, c.kind) << "circle " << i;
    EXPECT_EQ(circle->GetPropertyKind(i), c.kind) << "circle " << i;
    EXPECT_EQ(info.Caption, Gbk(c.caption)) << "circle " << i;
  }

  TPropertyInfo info;
  rect->GetProperty(6, info);
  EXPECT_DOUBLE_EQ(info.Number, 4);
  info.Number = 2;
  rect->SetProperty(6, info);
  EXPECT_NEAR(rect->Width(), 2, kNear);
  rect->GetProperty(5, info);
  info.Value = 3;
  rect->SetProperty(5, info);
  // The rectangle's own Width() is its side length and hides the line width, which therefore needs
  // the qualified call.
  EXPECT_EQ(rect->TLineGL::Width(), 3);
  // A line width set through the property also becomes the stored style for rectangles, so it
  // outlives this object in the shared options.
  EXPECT_EQ(OptionsRecord().LineStyle(kStyleRectangles).width, 3);
  std::string choices, lineChoices;
  rect->GetChoices(2, choices);
  TLineGL plain;
  plain.GetChoices(3, lineChoices);
  // Colour is property 2 of a rectangle, while a plain line offers the same choices under 3; the
  // numbers are not interchangeable between the classes.
  EXPECT_EQ(choices, lineChoices);

  circle->GetProperty(7, info);
  info.Number = 0.5;
  circle->SetProperty(7, info);
  EXPECT_NEAR(circle->Radius(), 0.5f, kNear);
  circle->GetProperty(8, info);
  info.Vector = {1, 2, 3, 0};
  circle->SetProperty(8, info);
  EXPECT_EQ(circle->Center(), Vec3(1, 2, 3));
  // Radius 0.5 from the step before puts vertex 0 at 1 + 0.5 on x.
  ExpectNear(circle->Vertex(0)->Position(), {1.5f, 2, 3});
  TPropertyInfo wrong = TPropertyInfo::Make(TPropertyKind::Text, "x");
  // 9 would be a valid segment count, so only the mismatched kind can be the reason the circle
  // keeps 6.
  wrong.Value = 9;
  circle->SetProperty(6, wrong);
  EXPECT_EQ(circle->Segments(), 6);
}

TEST(ShapeDefaults, NamesAndStyleGroups) {
  OptionsRecord().SetDefaultOptions();
  TLineStyle red;
  red.colour = {255, 0, 0};
  red.width = 2;
  // The style has to be stored before the shapes are built, because the constructor is what picks
  // it up. The rectangle belongs to another group and must stay black.
  OptionsRecord().SetLineStyle(kStyleCircles, red);
  TCircleGL circle(nullptr);
  TRectGL rect(nullptr);
  EXPECT_EQ(circle.Color(), (TRgb{255, 0, 0}));
  EXPECT_EQ(circle.TLineGL::Width(), 2);
  EXPECT_EQ(rect.Color(), (TRgb{0, 0, 0}));
  // rfind with position 0 can match only at the start, so this tests for a prefix; a suffix may
  // follow.
  EXPECT_EQ(circle.Name().rfind(Gbk("圆"), 0), 0u);
  EXPECT_EQ(rect.Name().rfind(Gbk("矩形"), 0), 0u);
  // The limit counts bytes, not characters, and each of these Chinese characters takes two bytes
  // in GBK.
  EXPECT_LE(rect.Name().size(), kNameBytes);
}

}  // namespace
}  // namespace homara::test
